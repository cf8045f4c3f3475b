#include "CalcExpression.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "Convert.h"

namespace vux {
namespace {

std::optional<double> ReadNumber(const AnsiString& text, const TFormatSettings& settings) {
    double value = 0;
    if (!TryStrToFloat(text, value, settings) || !std::isfinite(value)) return std::nullopt;
    return value;
}

// One step: a operator b, written in the general number format.
std::optional<AnsiString> Apply(char op, const AnsiString& left, const AnsiString& right,
                                const TFormatSettings& settings) {
    const auto a = ReadNumber(left, settings);
    const auto b = ReadNumber(right, settings);
    if (!a || !b) return std::nullopt;
    double result = 0;
    switch (op) {
    case '+': result = *a + *b; break;
    case '-': result = *a - *b; break;
    case '*': result = *a * *b; break;
    case '/':
        if (*b == 0) return std::nullopt;
        result = *a / *b;
        break;
    case '%':
        if (*b == 0) return std::nullopt;
        result = *a / *b * 100;
        break;
    case '@': result = *a * *b / 100; break;
    }
    if (!std::isfinite(result)) return std::nullopt;
    return FloatToStr(result, settings);
}

// A group's value as it goes back into the text around it: in plain decimal digits, without
// the exponent the general format gives very small and very large numbers ("1E-5"), whose sign
// would read as an operator. The digits are those of the general format (15 significant).
AnsiString PlainNumber(const AnsiString& general, const TFormatSettings& settings) {
    const auto value = ReadNumber(general, settings);
    if (!value || general.find_first_of("Ee") == AnsiString::npos) return general;
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(*value))));
    const int decimals = std::max(0, 14 - exponent);
    std::vector<char> digits(static_cast<std::size_t>(decimals) + 400);
    const auto written =
        std::to_chars(digits.data(), digits.data() + digits.size(), *value, std::chars_format::fixed, decimals);
    AnsiString plain(digits.data(), written.ptr);
    if (plain.find('.') != AnsiString::npos) {
        plain.erase(plain.find_last_not_of('0') + 1);
        if (plain.back() == '.') plain.pop_back();
    }
    std::replace(plain.begin(), plain.end(), '.', settings.DecimalSeparator);
    return plain;
}

// A text without brackets, left to right.
std::optional<AnsiString> EvaluateFlat(const AnsiString& text, const TFormatSettings& settings) {
    AnsiString left, right;
    char pending = 0;
    for (char c : text) {
        if (!IsCalcOperator(c)) {
            (pending ? right : left) += c;
            continue;
        }
        if (pending) {
            auto step = Apply(pending, left, right, settings);
            if (!step) return std::nullopt;
            left = *step;
            right.clear();
        }
        pending = c;
    }
    if (!pending) return left;
    return Apply(pending, left.empty() ? AnsiString("0") : left, right, settings);
}

} // namespace

std::optional<AnsiString> EvaluateExpression(std::string_view expression, const TFormatSettings& settings) {
    // Open groups are kept on a stack rather than by recursion, so that deep nesting in pasted
    // text cannot exhaust the call stack; the bottom entry is the text outside any group.
    std::vector<AnsiString> groups(1);
    for (char c : expression) {
        if (c == ' ' || c == '\r' || c == '\n') continue;
        if (c == '(') {
            groups.emplace_back();
        } else if (c == ')' && groups.size() > 1) {
            auto value = EvaluateFlat(groups.back(), settings);
            if (!value) return std::nullopt;
            groups.pop_back();
            groups.back() += PlainNumber(*value, settings);
        } else {
            groups.back() += c;
        }
    }
    // Groups never closed are dropped.
    const AnsiString& flat = groups.front();
    if (flat.empty() && groups.size() == 1) return AnsiString("0");
    auto value = EvaluateFlat(flat, settings);
    if (!value || !ReadNumber(*value, settings)) return std::nullopt;
    return value;
}

AnsiString FormatCalcNumber(double value, int decimalPlaces, const TFormatSettings& settings) {
    decimalPlaces = std::clamp(decimalPlaces, 0, 18);
    AnsiString format = "#,##0";
    if (decimalPlaces > 0) format += "." + AnsiString(decimalPlaces, '0');
    return FormatFloat(format, value, settings);
}

} // namespace vux
