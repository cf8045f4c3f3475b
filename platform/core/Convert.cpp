#include "Convert.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "Exceptions.h"

namespace vux {

namespace {

[[noreturn]] void ThrowNotValid(std::string_view text, const char* what) {
    throw EConvertError("'" + AnsiString(text) + "' is not a valid " + what);
}

// The text without leading and trailing spaces.
std::string_view Stripped(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    const char upper = UpCaseChar(c);
    if (upper >= 'A' && upper <= 'F') return upper - 'A' + 10;
    return -1;
}

// A number in decimal notation taken apart: sign, the significant digits and the power of ten
// that the last digit stands for (digits "125", exponent -2 means 1.25).
struct DecimalText {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
};

// Reads [sign] digits [separator digits] [E [sign] digits]; at least one mantissa digit.
bool ReadDecimal(std::string_view text, char decimalSeparator, DecimalText& result) {
    text = Stripped(text);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) result.negative = text[i++] == '-';
    bool anyDigit = false;
    for (; i < text.size() && IsDigit(text[i]); ++i, anyDigit = true) result.digits += text[i];
    if (i < text.size() && text[i] == decimalSeparator) {
        for (++i; i < text.size() && IsDigit(text[i]); ++i, anyDigit = true) {
            result.digits += text[i];
            --result.exponent;
        }
    }
    if (!anyDigit) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i == text.size() || !IsDigit(text[i])) return false;
        std::int64_t exponent = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        result.exponent += negativeExponent ? -exponent : exponent;
    }
    return i == text.size();
}

} // namespace

// --- Integers ---------------------------------------------------------------------------------

AnsiString IntToStr(std::int64_t value) { return std::to_string(value); }

bool TryStrToInt64(std::string_view text, std::int64_t& result) {
    std::string_view rest = Stripped(text);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    int base = 10;
    if (!rest.empty() && rest.front() == '$') {
        base = 16;
        rest.remove_prefix(1);
    } else if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        base = 16;
        rest.remove_prefix(2);
    }
    if (rest.empty()) return false;
    // Accumulate the magnitude as unsigned so that the most negative value can be read too.
    constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::uint64_t limit = negative ? kLimit + 1 : kLimit;
    std::uint64_t magnitude = 0;
    for (char c : rest) {
        const int digit = base == 16 ? HexDigit(c) : (IsDigit(c) ? c - '0' : -1);
        if (digit < 0) return false;
        if (magnitude > (limit - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base)) return false;
        magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    if (negative) result = magnitude == kLimit + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    else result = static_cast<std::int64_t>(magnitude);
    return true;
}

bool TryStrToInt(std::string_view text, int& result) {
    std::int64_t value = 0;
    if (!TryStrToInt64(text, value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    result = static_cast<int>(value);
    return true;
}

int StrToInt(std::string_view text) {
    int result = 0;
    if (!TryStrToInt(text, result)) ThrowNotValid(text, "integer value");
    return result;
}

std::int64_t StrToInt64(std::string_view text) {
    std::int64_t result = 0;
    if (!TryStrToInt64(text, result)) ThrowNotValid(text, "integer value");
    return result;
}

int StrToIntDef(std::string_view text, int fallback) {
    int result = fallback;
    return TryStrToInt(text, result) ? result : fallback;
}

std::int64_t StrToInt64Untrimmed(std::string_view text) {
    std::int64_t result = 0;
    if ((!text.empty() && text.back() == ' ') || !TryStrToInt64(text, result)) ThrowNotValid(text, "integer value");
    return result;
}

// --- Floating point ---------------------------------------------------------------------------

namespace {

// A non-negative number as decimal digits: value = 0.<digits> x 10^pointPos, with no leading or
// trailing zeros in digits (1.5 is "15", 1; 0.05 is "5", -1). Zero has no digits.
struct DecimalDigits {
    std::string digits;
    int pointPos = 0;
    bool IsZero() const { return digits.empty(); }
    // The digit standing for 10^-(place + 1), '0' outside the stored digits (place 0 is the first
    // decimal; negative places reach left of the point).
    char DigitAfterPoint(int place) const {
        const int index = pointPos + place;
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
    }
};

// The shortest digits that read back as the same double: the number as it was typed or computed
// in decimal (0.125 is "125", 0), not the binary value's longer expansion (0.1249999...).
DecimalDigits ShortestDigits(double magnitude) {
    DecimalDigits number;
    if (magnitude == 0) return number;
    char buffer[64];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
    const std::string_view text(buffer, static_cast<size_t>(end - buffer)); // "1.25e-01"
    const size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (IsDigit(c)) number.digits += c;
    const size_t exponentStart = e + (text[e + 1] == '+' ? 2 : 1);
    int exponent = 0;
    std::from_chars(text.data() + exponentStart, text.data() + text.size(), exponent);
    number.pointPos = exponent + 1;
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    return number;
}

// Keeps the first `count` digits, rounding half away from zero. A carry past the first digit
// leaves a 1 one place further left (0.999 kept to two digits is 1); a count of zero keeps only
// such a carry and a negative count nothing, so the number may become zero.
void RoundDigits(DecimalDigits& number, int count) {
    if (count >= static_cast<int>(number.digits.size())) return;
    const bool roundUp = count >= 0 && number.digits[static_cast<size_t>(count)] >= '5';
    number.digits.resize(static_cast<size_t>(count < 0 ? 0 : count));
    if (roundUp) {
        while (!number.digits.empty() && number.digits.back() == '9') number.digits.pop_back();
        if (number.digits.empty()) {
            number.digits = "1";
            ++number.pointPos;
        } else {
            ++number.digits.back();
        }
    }
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    if (number.digits.empty()) number.pointPos = 0;
}

} // namespace

AnsiString FloatToStr(double value, const TFormatSettings& settings) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";
    constexpr int kPrecision = 15;
    DecimalDigits number = ShortestDigits(std::fabs(value));
    RoundDigits(number, kPrecision);
    const std::string& digits = number.digits;
    const int pointPos = number.pointPos;
    AnsiString out = value < 0 ? "-" : "";
    if (pointPos > kPrecision || pointPos < -3) {
        // Scientific: one digit, the rest after the separator, E and the exponent.
        out += digits[0];
        if (digits.size() > 1) {
            out += settings.DecimalSeparator;
            out.append(digits, 1);
        }
        out += "E" + std::to_string(pointPos - 1);
        return out;
    }
    if (pointPos <= 0) {
        out += '0';
        out += settings.DecimalSeparator;
        out.append(static_cast<size_t>(-pointPos), '0');
        out += digits;
        return out;
    }
    if (static_cast<int>(digits.size()) <= pointPos) {
        out += digits;
        out.append(pointPos - digits.size(), '0');
        return out;
    }
    out.append(digits, 0, pointPos);
    out += settings.DecimalSeparator;
    out.append(digits, pointPos);
    return out;
}

bool TryStrToFloat(std::string_view text, double& result, const TFormatSettings& settings) {
    DecimalText decimal;
    if (!ReadDecimal(text, settings.DecimalSeparator, decimal)) return false;
    // Hand the parts to the C++ reader in its own notation, which no locale changes.
    const std::string plain = decimal.digits + "e" + std::to_string(decimal.exponent);
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is not a value. The leading digit stands for
        // 10^(magnitude - 1).
        const size_t first = decimal.digits.find_first_not_of('0');
        const std::int64_t magnitude = static_cast<std::int64_t>(decimal.digits.size() - first) + decimal.exponent;
        if (magnitude > 0) return false;
        value = 0;
    } else if (error != std::errc()) {
        return false;
    }
    if (!std::isfinite(value)) return false;
    result = decimal.negative ? -value : value;
    return true;
}

double StrToFloat(std::string_view text, const TFormatSettings& settings) {
    double result = 0;
    if (!TryStrToFloat(text, result, settings)) ThrowNotValid(text, "floating point value");
    return result;
}

// --- Currency ---------------------------------------------------------------------------------

namespace {
constexpr double kCurrencyLimit = 922337203685477.0; // largest whole amount of an int64 of ten-thousandths
} // namespace

Currency Currency::FromDouble(double value) {
    if (!std::isfinite(value) || std::fabs(value) > kCurrencyLimit)
        throw EConvertError("'" + FloatToStr(value) + "' is not a valid currency value");
    return Currency{std::llround(value * 10000.0)};
}

AnsiString CurrToStr(Currency value, const TFormatSettings& settings) {
    const bool negative = value.units < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.units) : static_cast<std::uint64_t>(value.units);
    AnsiString out = negative ? "-" : "";
    out += std::to_string(magnitude / 10000);
    std::string fraction = std::to_string(magnitude % 10000);
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) {
        out += settings.DecimalSeparator;
        out += fraction;
    }
    return out;
}

bool TryStrToCurr(std::string_view text, Currency& result, const TFormatSettings& settings) {
    DecimalText decimal;
    if (!ReadDecimal(text, settings.DecimalSeparator, decimal)) return false;
    // Scale to ten-thousandths exactly: digits beyond the fourth decimal round half away from zero.
    const std::int64_t shift = decimal.exponent + 4;
    std::string& digits = decimal.digits;
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        result = Currency{0};
        return true;
    }
    digits.erase(0, first);
    std::string whole; // the count of ten-thousandths
    bool roundUp = false;
    if (shift >= 0) {
        if (static_cast<std::int64_t>(digits.size()) + shift > 19) return false;
        whole = digits + std::string(static_cast<size_t>(shift), '0');
    } else {
        const std::int64_t keep = static_cast<std::int64_t>(digits.size()) + shift;
        if (keep >= 0) { // otherwise the amount is below half a ten-thousandth
            whole = digits.substr(0, static_cast<size_t>(keep));
            roundUp = digits[static_cast<size_t>(keep)] >= '5';
        }
    }
    if (whole.size() > 19) return false;
    std::uint64_t units = 0;
    for (char c : whole) units = units * 10 + static_cast<std::uint64_t>(c - '0');
    if (roundUp) ++units;
    constexpr std::uint64_t kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (units > kMax) return false;
    result = Currency{decimal.negative ? -static_cast<std::int64_t>(units) : static_cast<std::int64_t>(units)};
    return true;
}

Currency StrToCurr(std::string_view text, const TFormatSettings& settings) {
    Currency result;
    if (!TryStrToCurr(text, result, settings)) ThrowNotValid(text, "currency value");
    return result;
}

// --- Numeric format strings -------------------------------------------------------------------

namespace {

// One section of a numeric format ("#,##0.00") and what its placeholders ask for.
struct NumberSection {
    std::string_view text;
    int integerPlaces = 0;   // "0" and "#" before the decimal point
    int integerZeros = 0;    // placeholders from the first "0" before the point on
    int decimalZeros = 0;    // decimals always shown (up to the last "0" after the point)
    int decimalPlaces = 0;   // decimals shown at most
    bool thousands = false;  // a "," before the point
    bool scientific = false; // "E+", "E-", "e+" or "e-"
    int exponentDigits = 0;
};

NumberSection Analyse(std::string_view text) {
    NumberSection section;
    section.text = text;
    bool afterPoint = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const size_t close = text.find(c, i + 1);
            if (close == std::string_view::npos) break;
            i = close;
        } else if (section.scientific) {
            if (c == '0') ++section.exponentDigits;
            else break;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++section.decimalPlaces;
                if (c == '0') section.decimalZeros = section.decimalPlaces;
            } else {
                ++section.integerPlaces;
                if (c == '0' && section.integerZeros == 0) section.integerZeros = 1;
                else if (section.integerZeros > 0) ++section.integerZeros;
            }
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',' && !afterPoint) {
            section.thousands = true;
        } else if ((c == 'E' || c == 'e') && i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-')) {
            section.scientific = true;
            ++i;
        }
    }
    return section;
}

// Splits a format into its sections at ";" outside quoted literals.
std::vector<std::string_view> Sections(std::string_view format) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '"' || c == '\'') {
            const size_t close = format.find(c, i + 1);
            if (close == std::string_view::npos) break;
            i = close;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

class NumberFormatter {
public:
    NumberFormatter(const NumberSection& section, double magnitude, const TFormatSettings& settings)
        : section_(section), settings_(settings) {
        DecimalDigits number = ShortestDigits(magnitude);
        if (section.scientific) {
            // The integer placeholders hold the leading digits; rounding may carry into the
            // exponent (9.99 -> 1.0E+1). Zero shows one "0" before the point, also under "#".
            const int leading = section.integerPlaces > 0 ? section.integerPlaces : 1;
            RoundDigits(number, leading + section.decimalPlaces);
            zero_ = number.IsZero();
            if (zero_) {
                integer_ = "0";
            } else {
                exponent_ = number.pointPos - leading;
                number.pointPos = leading;
                for (int place = -leading; place < 0; ++place) integer_ += number.DigitAfterPoint(place);
            }
        } else {
            RoundDigits(number, number.pointPos + section.decimalPlaces);
            zero_ = number.IsZero();
            for (int place = -number.pointPos; place < 0; ++place) integer_ += number.DigitAfterPoint(place);
        }
        for (int place = 0; place < section.decimalPlaces; ++place) fraction_ += number.DigitAfterPoint(place);
        while (static_cast<int>(fraction_.size()) > section.decimalZeros && fraction_.back() == '0') fraction_.pop_back();
        if (static_cast<int>(integer_.size()) < section.integerZeros)
            integer_.insert(0, section.integerZeros - integer_.size(), '0');
    }

    bool IsZero() const { return zero_; }

    AnsiString Format() const {
        AnsiString out;
        const std::string_view text = section_.text;
        int integerPlace = 0, decimalPlace = 0;
        bool afterPoint = false;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"' || c == '\'') {
                const size_t close = text.find(c, i + 1);
                const size_t end = close == std::string_view::npos ? text.size() : close;
                out.append(text.substr(i + 1, end - i - 1));
                i = end;
            } else if ((c == '0' || c == '#') && !afterPoint) {
                AppendIntegerDigits(integerPlace++, out);
            } else if ((c == '0' || c == '#') && afterPoint) {
                if (decimalPlace < static_cast<int>(fraction_.size())) out += fraction_[decimalPlace];
                ++decimalPlace;
            } else if (c == '.') {
                if (!afterPoint && !fraction_.empty()) out += settings_.DecimalSeparator;
                afterPoint = true;
            } else if (c == ',') {
                // Grouping is done with the integer digits.
            } else if ((c == 'E' || c == 'e') && i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-')) {
                out += c;
                if (exponent_ < 0) out += '-';
                else if (text[i + 1] == '+') out += '+';
                std::string digits = std::to_string(exponent_ < 0 ? -exponent_ : exponent_);
                if (static_cast<int>(digits.size()) < section_.exponentDigits)
                    digits.insert(0, section_.exponentDigits - digits.size(), '0');
                out += digits;
                i += 1 + section_.exponentDigits;
            } else {
                out += c;
            }
        }
        return out;
    }

private:
    // Placeholder k of the integer part shows the digit aligned with it from the right; the first
    // placeholder also shows every digit there is no placeholder for.
    void AppendIntegerDigits(int place, AnsiString& out) const {
        const int count = static_cast<int>(integer_.size());
        const int last = count - section_.integerPlaces + place; // index of the digit of this place
        if (last < 0) return;
        const int first = place == 0 ? 0 : last;
        for (int index = first; index <= last; ++index) {
            out += integer_[index];
            const int remaining = count - index - 1;
            if (section_.thousands && remaining > 0 && remaining % 3 == 0) out += settings_.ThousandSeparator;
        }
    }

    const NumberSection& section_;
    const TFormatSettings& settings_;
    std::string integer_, fraction_;
    int exponent_ = 0;
    bool zero_ = false;
};

} // namespace

AnsiString FormatFloat(std::string_view format, double value, const TFormatSettings& settings) {
    if (!std::isfinite(value)) return FloatToStr(value, settings);
    const std::vector<std::string_view> sections = Sections(format);
    // Sections: positive (and the default); negative, written without a sign; zero.
    const bool negativeSection = value < 0 && sections.size() > 1 && !sections[1].empty();
    const NumberSection section = Analyse(sections[negativeSection ? 1 : 0]);
    const double magnitude = std::fabs(value);
    // Values a fixed layout cannot show take the general form.
    if (section.text.empty() || (!section.scientific && magnitude >= 1e18)) return FloatToStr(value, settings);
    const NumberFormatter formatter(section, magnitude, settings);
    if (formatter.IsZero() && sections.size() > 2 && !sections[2].empty()) {
        const NumberSection zeroSection = Analyse(sections[2]);
        return NumberFormatter(zeroSection, 0.0, settings).Format();
    }
    AnsiString out = formatter.Format();
    if (value < 0 && !negativeSection && !formatter.IsZero()) out.insert(0, "-");
    return out;
}

} // namespace vux
