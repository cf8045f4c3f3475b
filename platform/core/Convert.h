#pragma once
// Text <-> number conversions in the locale's notation (TFormatSettings::DecimalSeparator).
// The throwing forms raise EConvertError naming the text: "'<text>' is not a valid integer
// value" / "... floating point value" / "... currency value"; the Try forms return false and
// leave the result unchanged.
//
// Blanks (only the space character counts; a tab or any other byte is refused):
// - StrToFloat, StrToCurr and their Try forms accept leading and trailing spaces, as the
//   platform's readers do.
// - StrToInt, StrToInt64, StrToIntDef and their Try forms also accept both, more lenient than the
//   platform, so that typed values and cells read the same with or without a stray space.
// - StrToInt64Untrimmed reads as the platform's integer conversion does: leading spaces only, so
//   "  12" is 12 and "12 " is refused. It is meant for pieces of a text that are converted
//   without trimming, where a trailing blank makes the piece invalid.

#include <cstdint>
#include <string_view>

#include "AnsiString.h"
#include "DateTime.h"

namespace vux {

// Currency: fixed point with four decimals, kept as a count of ten-thousandths.
struct Currency {
    std::int64_t units = 0; // value * 10000
    static Currency FromDouble(double value);
    double ToDouble() const { return static_cast<double>(units) / 10000.0; }
    bool operator==(const Currency&) const = default;
    auto operator<=>(const Currency&) const = default;
};

AnsiString IntToStr(std::int64_t value);
bool TryStrToInt(std::string_view text, int& result);     // also "$1F" hexadecimal
bool TryStrToInt64(std::string_view text, std::int64_t& result);
int StrToInt(std::string_view text);
std::int64_t StrToInt64(std::string_view text);
int StrToIntDef(std::string_view text, int fallback);
std::int64_t StrToInt64Untrimmed(std::string_view text);

// General form with up to 15 significant digits, no thousand separators, exponent when needed
// (1E20, 1.5E-7), the locale's decimal separator.
AnsiString FloatToStr(double value, const TFormatSettings& settings = FormatSettings());
bool TryStrToFloat(std::string_view text, double& result, const TFormatSettings& settings = FormatSettings());
double StrToFloat(std::string_view text, const TFormatSettings& settings = FormatSettings());

// General form of the amount: at most four decimals, trailing zeros dropped ("12.5", "3").
AnsiString CurrToStr(Currency value, const TFormatSettings& settings = FormatSettings());
bool TryStrToCurr(std::string_view text, Currency& result, const TFormatSettings& settings = FormatSettings());
Currency StrToCurr(std::string_view text, const TFormatSettings& settings = FormatSettings());

// Delphi-style numeric format. Sections "positive;negative;zero": the negative section is written
// without a sign, the zero section serves values that round to zero; an empty or missing negative
// or zero section falls back to the positive one, an empty positive section (or format) gives
// FloatToStr. In a section: "0" a digit always shown, "#" a digit shown when significant, the
// first "." the decimal separator, "," anywhere before it groups thousands, "E+"/"E-"/"e+"/"e-"
// and the "0"s after them scientific notation with that many exponent digits at least ("+" also
// signs positive exponents), text in '...' or "..." and any other character copied as it stands.
// Digits the integer placeholders have no room for are written before the first of them.
// The value is rounded half away from zero on its shortest decimal form, the digits that read
// back as the same double, so that 0.125 gives "0.13" with "0.00" and 2.5 gives "3" with "0".
// Without scientific notation, values of 1E18 and more take FloatToStr; so do infinities and NaN.
AnsiString FormatFloat(std::string_view format, double value, const TFormatSettings& settings = FormatSettings());

} // namespace vux
