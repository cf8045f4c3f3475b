#pragma once
// The calculator's arithmetic: an expression of numbers, brackets and six operators worked out
// strictly from left to right, and the formatting of its result. Numbers are read and written
// with the locale's decimal separator.
//
// Operators: "+", "-", "*", "/", "%" (a as a percentage of b: a / b x 100) and "@" (a percent
// of b: a x b / 100). There is no precedence: "2+3*4" is 20. Bracket groups are worked out
// first and their value takes their place ("2+(3*4)" is 14); a group that is never closed is
// dropped. A leading operator applies to 0 ("-5" is -5); an empty operand anywhere else cannot
// be read, so "5*-3" and "-5+3" fail. Each step's result is kept in the general number format
// (15 significant digits), so decimal input gives the decimal answer: "0.1+0.2" is 0.3.

#include <optional>
#include <string_view>

#include "AnsiString.h"
#include "DateTime.h"

namespace vux {

// The value of the expression as a plain number text ("0" for an expression that is empty once
// spaces and line breaks are removed), or nothing when it cannot be evaluated: a number that
// cannot be read, a division by zero, a result beyond the range of numbers.
std::optional<AnsiString> EvaluateExpression(std::string_view expression,
                                             const TFormatSettings& settings = FormatSettings());

// The number with thousands separators and the given decimal places (0 to 18), rounded half
// away from zero: 1234.5 with 2 places is "1,234.50".
AnsiString FormatCalcNumber(double value, int decimalPlaces, const TFormatSettings& settings = FormatSettings());

// The operators of the calculator, in the order of its buttons.
inline constexpr std::string_view kCalcOperators = "+-/*%@";
inline bool IsCalcOperator(char c) { return c != 0 && kCalcOperators.find(c) != std::string_view::npos; }

} // namespace vux
