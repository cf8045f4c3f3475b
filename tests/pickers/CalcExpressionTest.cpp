/*
 * Tests EvaluateExpression, which works out a typed arithmetic expression under given format
 * settings and returns the result as text, or no value when it cannot. Also tests
 * FormatCalcNumber, which writes a number with thousand grouping and a fixed count of decimals.
 * The cases fix left-to-right evaluation with no operator precedence, brackets worked out first,
 * failure on bad or incomplete input, and results written with the settings' decimal separator.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CalcExpression.h"

namespace vux {
namespace {

struct TCalcCase {
    const char* expression;
    const char* value; // nullptr: cannot be evaluated
};

TEST(CalcExpressionTest, WorksOutExpressionsLeftToRightWithBracketsFirst) {
    const TFormatSettings settings = TFormatSettings::DayFirst();
    // "2+3*4" is (2+3)*4 = 20, since operators are applied in order. "50%200" is 50 as a
    // percentage of 200 and "10@250" is 10 percent of 250, both 25. A minus sign before a number
    // works only when that number stands alone: "-5" gives -5, while "-5+3", "5*-3" and "(0-5)*2"
    // fail. "0.1+0.2" must give exactly "0.3".
    const TCalcCase cases[] = {
        {"", "0"},
        {" \r\n ", "0"},
        {"7", "7"},
        {"12+3", "15"},
        {"12-30", "-18"},
        {"6*7", "42"},
        {"7/2", "3.5"},
        {"2+3*4", "20"},
        {"2+(3*4)", "14"},
        {"((1+2)*3)", "9"},
        {"50%200", "25"},
        {"10@250", "25"},
        {"-5", "-5"},
        {"0.1+0.2", "0.3"},
        {"1.1*3", "3.3"},
        {"12\r\n+ 3\r\n* 2", "30"},
        {"(1+2", nullptr},   // a group never closed is dropped, leaving no number
        {"4+(1+2", nullptr}, // "4+" and nothing to its right
        {"5*-3", nullptr},
        {"-5+3", nullptr},
        {"(0-5)*2", nullptr},
        {"1/0", nullptr},
        {"1%0", nullptr},
        {"1++2", nullptr},
        {"12a+1", nullptr},
        {"abc", nullptr},
        {"2)", nullptr},
        {"1E300*1E300", nullptr},
    };
    for (const TCalcCase& c : cases) {
        SCOPED_TRACE(c.expression);
        const auto value = EvaluateExpression(c.expression, settings);
        if (c.value == nullptr) {
            EXPECT_FALSE(value.has_value()) << *value;
        } else {
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(*value, c.value);
        }
    }
}

// A bracket group takes the place of its value, however small or large that value is: every
// expression evaluates with brackets as it does without them.
TEST(CalcExpressionTest, BracketGroupsOfAnySizeGiveTheValueTheyGiveWithoutBrackets) {
    // The cases give results far below and far above 1, so any loss of precision in a group's
    // value shows as a difference from the flat form.
    TFormatSettings settings = TFormatSettings::DayFirst();
    const std::pair<const char*, const char*> cases[] = {
        {"(1/100000)*3", "1/100000*3"},
        {"(1/20000)+1", "1/20000+1"},
        {"(0.5/10000)*10000", "0.5/10000*10000"},
        {"2*(3/1000000)", "2*3/1000000"},
        {"((1/100000)/100000)*100000", "1/100000/100000*100000"},
        {"(1/3)*3", "1/3*3"},
        {"(123456789*1000000000)+1", "123456789*1000000000+1"},
        {"(1E20*10)+1", "1E20*10+1"},
    };
    for (const char decimal : {'.', ','}) {
        settings.DecimalSeparator = decimal;
        // The thousand separator is always the other character. Both texts get the decimal swapped
        // in, so under the comma the first case reads "(1/100000)*3" unchanged but
        // "(0.5/10000)*10000" becomes "(0,5/10000)*10000".
        settings.ThousandSeparator = decimal == '.' ? ',' : '.';
        for (auto [bracketed, flat] : cases) {
            AnsiString withBrackets = bracketed, without = flat;
            std::replace(withBrackets.begin(), withBrackets.end(), '.', decimal);
            std::replace(without.begin(), without.end(), '.', decimal);
            SCOPED_TRACE(withBrackets);
            const auto expected = EvaluateExpression(without, settings);
            ASSERT_TRUE(expected.has_value());
            // Comparing the whole optionals requires the bracketed text to succeed too and to give
            // the identical string.
            EXPECT_EQ(EvaluateExpression(withBrackets, settings), expected);
        }
    }
}

TEST(CalcExpressionTest, ReadsAndWritesTheLocaleDecimalSeparator) {
    TFormatSettings settings = TFormatSettings::DayFirst();
    settings.DecimalSeparator = ',';
    settings.ThousandSeparator = '.';
    EXPECT_EQ(EvaluateExpression("1,5+1,25", settings), AnsiString("2,75"));
    // With ',' as the decimal separator, "1.5+1" fails, because the point is not read as a decimal
    // point there.
    EXPECT_FALSE(EvaluateExpression("1.5+1", settings).has_value());
    EXPECT_EQ(FormatCalcNumber(1234.5, 2, settings), "1.234,50");
}

// Halves round away from zero: 0.125 is exact in binary and gives "0.13", and -1234.5 gives
// "-1,235".
TEST(CalcExpressionTest, FormatsWithThousandsAndDecimalPlacesRoundingHalvesAway) {
    const TFormatSettings settings = TFormatSettings::DayFirst();
    EXPECT_EQ(FormatCalcNumber(1234.5, 2, settings), "1,234.50");
    EXPECT_EQ(FormatCalcNumber(-1234.5, 0, settings), "-1,235");
    EXPECT_EQ(FormatCalcNumber(0.125, 2, settings), "0.13");
    EXPECT_EQ(FormatCalcNumber(0.1 + 0.2, 2, settings), "0.30");
    EXPECT_EQ(FormatCalcNumber(1234567.891, 3, settings), "1,234,567.891");
}

TEST(CalcExpressionTest, DeepNestingIsWorkedOutWithoutRecursion) {
    // 100000 opening brackets around "1+2" must still give "3".
    const std::string deep = std::string(100000, '(') + "1+2" + std::string(100000, ')');
    EXPECT_EQ(EvaluateExpression(deep, TFormatSettings::DayFirst()), AnsiString("3"));
}

} // namespace
} // namespace vux
