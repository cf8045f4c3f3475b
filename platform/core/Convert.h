#pragma once
// Text <-> number conversions in the locale's notation (TFormatSettings::DecimalSeparator).
// The throwing forms raise EConvertError naming the text: "'<text>' is not a valid integer
// value" / "... floating point value" / "... currency value"... Leading and trailing spaces are
// accepted; anything else that is not part of the number is refused.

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

// General form with up to 15 significant digits, no thousand separators, exponent when needed
// (1E20, 1.5E-7), the locale's decimal separator.
AnsiString FloatToStr(double value, const TFormatSettings& settings = FormatSettings());
bool TryStrToFloat(std::string_view text, double& result, const TFormatSettings& settings = FormatSettings());
double StrToFloat(std::string_view text, const TFormatSettings& settings = FormatSettings());

// General form of the amount: at most four decimals, trailing zeros dropped ("12.5", "3").
AnsiString CurrToStr(Currency value, const TFormatSettings& settings = FormatSettings());
bool TryStrToCurr(std::string_view text, Currency& result, const TFormatSettings& settings = FormatSettings());
Currency StrToCurr(std::string_view text, const TFormatSettings& settings = FormatSettings());

// Delphi-style numeric format: "0", "#", ".", ",", "E+", ";" sections (FormatFloat("0.00", 1.5) = "1.50").
AnsiString FormatFloat(std::string_view format, double value, const TFormatSettings& settings = FormatSettings());

} // namespace vux
