/*
 * Tests the conversions between text and numbers: integers in decimal and hexadecimal, floating
 * point in the general form and in the locale's notation, and currency held as exact
 * ten-thousandths. It also tests FormatFloat's format strings, with sections, optional digits,
 * grouping, exponents and rounding. Failures go through ExpectConvertError, which requires the
 * conversion error that names the text and the kind of value.
 */
#include "Convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Exceptions.h"

namespace vux {
namespace {

TFormatSettings CommaDecimal() {
    // Starts from the day-first settings and swaps the separators, so the comma marks decimals and
    // the dot groups thousands.
    TFormatSettings settings = TFormatSettings::DayFirst();
    settings.DecimalSeparator = ',';
    settings.ThousandSeparator = '.';
    return settings;
}

template <typename Convert>
void ExpectConvertError(const char* text, Convert convert, const std::string& what) {
    try {
        convert(text);
        ADD_FAILURE() << "accepted " << text;
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'" + std::string(text) + "' is not a valid " + what);
    }
}

TEST(Convert, IntegersReadDecimalAndHexadecimal) {
    // Spaces around the number and a plus sign are allowed. "$" or "0x" marks hexadecimal and may
    // follow a minus sign, so "-$10" is -16.
    const std::pair<const char*, int> cases[] = {
        {"12", 12}, {" -7 ", -7}, {"+3", 3}, {"$1F", 31}, {"0x1f", 31}, {"-$10", -16},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()}, {"007", 7},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(StrToInt(text), value) << text;
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(StrToIntDef("x", -1), -1);
    EXPECT_EQ(IntToStr(-42), "-42");
}

TEST(Convert, MalformedIntegersGiveAnErrorNamingTheText) {
    // A tab is not skipped the way spaces are, one past the int range on either side overflows,
    // and a bare "0x" or "$" has no digits.
    for (const char* text : {"", " ", "1.5", "12a", "2147483648", "-2147483649", "$", "--1", "+", "1 2", "99999999999999999999", "0x", "\t1"})
        ExpectConvertError(text, [](std::string_view t) { return StrToInt(t); }, "integer value");
    ExpectConvertError("9223372036854775808", [](std::string_view t) { return StrToInt64(t); }, "integer value");
}

TEST(Convert, UntrimmedIntegersAcceptLeadingSpacesOnly) {
    const std::pair<const char*, std::int64_t> cases[] = {{"1", 1}, {"  2", 2}, {" -3", -3}, {" $1F", 31}};
    // Only leading spaces are allowed; a trailing space or tab fails.
    for (const auto& [text, value] : cases) EXPECT_EQ(StrToInt64Untrimmed(text), value) << text;
    for (const char* text : {"1 ", " 2 ", "", " ", "1\t", "1.0"})
        ExpectConvertError(text, [](std::string_view t) { return StrToInt64Untrimmed(t); }, "integer value");
}

TEST(Convert, FloatToStrUsesTheGeneralForm) {
    // Up to 15 significant digits: 1/3 shows 15 threes and 0.1+0.2 rounds to 0.3. 1e15 needs 16
    // digits and switches to "1E15", while the 15-digit 123456789012345 stays plain. 1.5e-7 takes
    // an exponent where 0.0001 does not.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},       {1.5, "1.5"},       {-123.456, "-123.456"}, {0.1, "0.1"},          {1e20, "1E20"},
        {1.5e-7, "1.5E-7"}, {0.0001, "0.0001"}, {1e15, "1E15"},     {123456789012345.0, "123456789012345"},
        {100, "100"},   {1.0 / 3, "0.333333333333333"}, {0.1 + 0.2, "0.3"}, {0.9999999999999999, "1"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FloatToStr(value), text) << text;
    EXPECT_EQ(FloatToStr(-2.25, CommaDecimal()), "-2,25");
    // NaN is written as "NAN" rather than raising.
    EXPECT_EQ(FloatToStr(std::nan("")), "NAN");
}

TEST(Convert, FloatsRoundTripInTheLocalesNotation) {
    const double values[] = {0, 1.5, -123.456, 0.1, 1e20, 1.5e-7, 123456789012345.0, -0.000123, 2.5e300};
    for (const TFormatSettings& settings : {TFormatSettings::DayFirst(), CommaDecimal()})
        for (double value : values) EXPECT_EQ(StrToFloat(FloatToStr(value, settings), settings), value) << value;
    // Surrounding spaces, an exponent, and a point with digits on only one side are all accepted.
    EXPECT_EQ(StrToFloat(" 1e3 "), 1000);
    EXPECT_EQ(StrToFloat(".5"), 0.5);
    EXPECT_EQ(StrToFloat("5."), 5);
    EXPECT_EQ(StrToFloat("1e-400"), 0); // too small to hold
    double untouched = 7;
    EXPECT_FALSE(TryStrToFloat("1" + std::string(400, '0') + ".5", untouched)); // too large, though the exponent is negative
    // A failed TryStrToFloat leaves its output as it was.
    EXPECT_EQ(untouched, 7);
}

TEST(Convert, MalformedFloatsGiveAnErrorNamingTheText) {
    // The comma is refused under the default settings, 1e999 overflows, and nan, inf and
    // hexadecimal are not read as numbers.
    for (const char* text : {"", ".", "1,5", "1e", "e5", "1..2", "1e999", "nan", "inf", "0x10", "1.5x", "- 1", "1 000"})
        ExpectConvertError(text, [](std::string_view t) { return StrToFloat(t); }, "floating point value");
    // Under CommaDecimal the dot no longer marks decimals, so "1.5" fails.
    ExpectConvertError("1.5", [](std::string_view t) { return StrToFloat(t, CommaDecimal()); }, "floating point value");
}

TEST(Convert, CurrencyKeepsFourDecimalsExactly) {
    // 12.50 is 12.5 × 10000 = 125000 units.
    EXPECT_EQ(StrToCurr("12.50").units, 125000);
    // -3.00005 is -30000.5 units, which rounds away from zero to -30001.
    EXPECT_EQ(StrToCurr("-3.00005").units, -30001); // half away from zero
    EXPECT_EQ(StrToCurr("0.1").units, 1000);
    EXPECT_EQ(StrToCurr("1e2").units, 1000000);
    // The largest int64 count of units is the largest amount; one unit more, tested below, is
    // refused.
    EXPECT_EQ(StrToCurr("922337203685477.5807").units, std::numeric_limits<std::int64_t>::max());
    // Trailing zeros are dropped: 125000 units are 12.5000, shown as "12.5".
    EXPECT_EQ(CurrToStr(Currency{125000}), "12.5");
    EXPECT_EQ(CurrToStr(Currency{30000}), "3");
    EXPECT_EQ(CurrToStr(Currency{-1}), "-0.0001");
    EXPECT_EQ(CurrToStr(Currency{std::numeric_limits<std::int64_t>::min()}), "-922337203685477.5808");
    EXPECT_EQ(CurrToStr(StrToCurr("7,25", CommaDecimal()), CommaDecimal()), "7,25");
    EXPECT_EQ(Currency::FromDouble(0.1).units, 1000);
    EXPECT_THROW(Currency::FromDouble(std::nan("")), EConvertError);
    // 1e20 would be 1e24 units, beyond int64.
    for (const char* text : {"", "1.2.3", "1e20", "abc", "922337203685477.5808"})
        ExpectConvertError(text, [](std::string_view t) { return StrToCurr(t); }, "currency value");
}

// One FormatFloat expectation: the format, the value, and the text it must give.
struct FormatCase {
    const char* format;
    double value;
    const char* text;
};

// The documented table: each format on a positive, a negative, a fraction and zero.
TEST(Convert, FormatFloatMatchesTheDocumentedExamples) {
    // A format has up to three sections, positive;negative;zero, and an empty negative section
    // falls back to the first with a minus sign. '0' forces a digit, and '#' prints one only when
    // needed, so zero under "#.##" is empty. ',' groups thousands. "E+" always signs the exponent,
    // while "E-" signs only negative ones.
    const FormatCase cases[] = {
        {"", 1234, "1234"},                           {"", -1234, "-1234"},
        {"", 0.5, "0.5"},                             {"", 0, "0"},
        {"0", 1234, "1234"},                          {"0", -1234, "-1234"},
        {"0", 0.5, "1"},                              {"0", 0, "0"},
        {"0.00", 1234, "1234.00"},                    {"0.00", -1234, "-1234.00"},
        {"0.00", 0.5, "0.50"},                        {"0.00", 0, "0.00"},
        {"#.##", 1234, "1234"},                       {"#.##", -1234, "-1234"},
        {"#.##", 0.5, ".5"},                          {"#.##", 0, ""},
        {"#,##0.00", 1234, "1,234.00"},               {"#,##0.00", -1234, "-1,234.00"},
        {"#,##0.00", 0.5, "0.50"},                    {"#,##0.00", 0, "0.00"},
        {"#,##0.00;(#,##0.00)", 1234, "1,234.00"},    {"#,##0.00;(#,##0.00)", -1234, "(1,234.00)"},
        {"#,##0.00;(#,##0.00)", 0.5, "0.50"},         {"#,##0.00;(#,##0.00)", 0, "0.00"},
        {"#,##0.00;;Zero", 1234, "1,234.00"},         {"#,##0.00;;Zero", -1234, "-1,234.00"},
        {"#,##0.00;;Zero", 0.5, "0.50"},              {"#,##0.00;;Zero", 0, "Zero"},
        {"0.000E+00", 1234, "1.234E+03"},             {"0.000E+00", -1234, "-1.234E+03"},
        {"0.000E+00", 0.5, "5.000E-01"},              {"0.000E+00", 0, "0.000E+00"},
        {"#.###E-0", 1234, "1.234E3"},                {"#.###E-0", -1234, "-1.234E3"},
        {"#.###E-0", 0.5, "5E-1"},                    {"#.###E-0", 0, "0E0"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " " << c.value;
}

// Halves round away from zero, judged on the number as typed (0.125 is not 0.12499999...).
TEST(Convert, FormatFloatRoundsHalvesAwayFromZero) {
    // 1.005 and 2.675 are stored slightly below the half yet round up, while 0.49999999999999994
    // and 0.004999 stay down. 99995 under "#.###E-0" is 9.9995E4; rounding to three decimals makes
    // it 10.000E4, which is renormalised to 1E5, and '#' drops the zeros.
    const FormatCase cases[] = {
        {"0", 0.5, "1"},                        {"0", 2.5, "3"},                     {"0", -0.5, "-1"},
        {"0", -2.5, "-3"},                      {"0", 1.5, "2"},                     {"0", 0.49999999999999994, "0"},
        {"0.00", 0.125, "0.13"},                {"0.00", -0.125, "-0.13"},           {"0.00", 1.005, "1.01"},
        {"0.00", 2.675, "2.68"},                {"0.00", 0.995, "1.00"},             {"0.00", 0.004999, "0.00"},
        {"#.##", 0.005, ".01"},                 {"#.##", 0.0049, ""},                {"#.##", 9.995, "10"},
        {"#,##0.00", 999.995, "1,000.00"},      {"#,##0.00", -1234.565, "-1,234.57"},
        {"#,##0.00;(#,##0.00)", -0.125, "(0.13)"}, {"#,##0.00;(#,##0.00)", 1234.565, "1,234.57"},
        {"0.000E+00", 1.2345, "1.235E+00"},     {"0.000E+00", -9.9995, "-1.000E+01"}, {"0.000E+00", 0.00012345, "1.235E-04"},
        {"#.###E-0", 1.0005, "1.001E0"},        {"#.###E-0", 99995, "1E5"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST(Convert, FormatFloatFollowsThePlaceholders) {
    // The section is chosen after rounding: under "0.0;-0.0;'zero'", -0.04 rounds to zero and
    // takes the zero section, and -0.001 under "0.00" shows no minus sign. Quoted text is copied,
    // and an empty first section still prints the value plainly. 2.5e18 under "0" falls back to
    // the general form. Two '0's before the point keep two integer digits in the mantissa, so
    // 12345 gives 12.3E+3.
    const FormatCase cases[] = {
        {"0.00", 1.5, "1.50"},           {"#,##0.00", 1234567.891, "1,234,567.89"}, {"#,##0", 999, "999"},
        {"#,##0", -1000, "-1,000"},      {"0.##", 2, "2"},                          {"0.##", 2.5, "2.5"},
        {"000", 7, "007"},               {"0.00E+00", 12345, "1.23E+04"},           {"0.0E-0", 0.00012, "1.2E-4"},
        {"0.0E+0", 9.99, "1.0E+1"},      {"#.##;(#.##)", -0.5, "(.5)"},             {"0.0;-0.0;'zero'", 0, "zero"},
        {"0.0;-0.0;'zero'", -0.04, "zero"}, {"0.00", -0.001, "0.00"},               {"'$'0.00", 3.1, "$3.10"},
        {"0", 2.5e18, "2.5E18"},         {"0.0E+0", 2.5e18, "2.5E+18"},             {";(0)", 5, "5"},
        {";(0)", -5, "(5)"},             {"0.00;", -1.5, "-1.50"},                  {"0.0E+00", 5e-324, "5.0E-324"},
        {"00.0E+0", 12345, "12.3E+3"},   {"0.0#.#", 1.25, "1.25"},                  {"#,##0", 1e17, "100,000,000,000,000,000"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " " << c.value;
    // The decimal and grouping marks come from the settings, so the comma-decimal settings write
    // 1.234,50.
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, CommaDecimal()), "1.234,50");
    // A 500-digit fraction pattern is followed in full.
    EXPECT_EQ(FormatFloat("0." + std::string(500, '0'), 0.5), "0.5" + std::string(499, '0'));
    // Infinity is written as "INF" whatever the format.
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::infinity()), "INF");
}

} // namespace
} // namespace vux
