/*
 * Tests the variant value type's conversions. Null reads as zero, false and empty text. Text
 * parses by the global FormatSettings, and unreadable text raises EConvertError quoting it.
 * Equality compares numeric kinds by value but keeps dates and text apart. One test changes the
 * decimal separator, so the fixture resets the global settings around every test.
 */
#include <gtest/gtest.h>

#include "Exceptions.h"
#include "Variant.h"

namespace vux {
namespace {

class VariantTest : public ::testing::Test {
protected:
    void SetUp() override { FormatSettings() = TFormatSettings::DayFirst(); }
    void TearDown() override { FormatSettings() = TFormatSettings::DayFirst(); }
};

TEST_F(VariantTest, NullReadsAsZeroFalseAndEmptyText) {
    const TVariant null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null.AsString(), "");
    EXPECT_EQ(null.AsInteger(), 0);
    EXPECT_FALSE(null.AsBoolean());
    EXPECT_EQ(null.AsFloat(), 0.0);
}

TEST_F(VariantTest, TextIsReadInTheLocaleNotation) {
    EXPECT_EQ(TVariant("42").AsInteger(), 42);
    EXPECT_DOUBLE_EQ(TVariant("2.5").AsFloat(), 2.5);
    // Currency keeps four decimal places, so "12.3456" is 123456 units.
    EXPECT_EQ(TVariant("12.3456").AsCurrency().units, 123456);
    EXPECT_TRUE(TVariant("TRUE").AsBoolean());
    EXPECT_DOUBLE_EQ(TVariant("31/12/2020").AsDateTime(), EncodeDate(2020, 12, 31));
    // The separator setting governs both reading and writing: "2,5" parses and 2.5 prints with a
    // comma.
    FormatSettings().DecimalSeparator = ',';
    EXPECT_DOUBLE_EQ(TVariant("2,5").AsFloat(), 2.5);
    EXPECT_EQ(TVariant(2.5).AsString(), "2,5");
}

TEST_F(VariantTest, UnreadableTextRaisesTheConversionErrorNamingIt) {
    try {
        TVariant("abc").AsInteger();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_NE(e.Message().find("'abc'"), std::string::npos);
    }
}

TEST_F(VariantTest, DatesStayApartFromNumbersAndNumbersCompareByValue) {
    const TVariant date = TVariant::FromDateTime(EncodeDate(2021, 3, 4));
    EXPECT_EQ(date.VarType(), varDate);
    EXPECT_EQ(date.AsString(), "04/03/2021");
    // A date does not equal a float with the same number, while integer, float and currency
    // compare by value (Currency{20000} is 2).
    EXPECT_FALSE(date == TVariant(date.AsFloat()));
    EXPECT_TRUE(TVariant(2) == TVariant(2.0));
    EXPECT_TRUE(TVariant(Currency{20000}) == TVariant(2));
    // Equality does not convert text, so "2" differs from 2.
    EXPECT_FALSE(TVariant("2") == TVariant(2));
    EXPECT_TRUE(TVariant() == TVariant());
}

TEST_F(VariantTest, HugeFloatsHaveNoIntegerValue) {
    EXPECT_THROW(TVariant(1e300).AsInteger(), EConvertError);
    // A huge float has no integer value and throws, while -2.9 truncates toward zero to -2.
    EXPECT_EQ(TVariant(-2.9).AsInteger(), -2);
}

TEST_F(VariantTest, ArraysHoldTheirElementsInOrder) {
    const TVariant array = TVariant::Array({TVariant("a"), TVariant(1)});
    ASSERT_TRUE(array.IsArray());
    ASSERT_EQ(array.Elements().size(), 2u);
    EXPECT_EQ(array.Elements()[0].AsString(), "a");
    // A non-array variant has no elements, and an array cannot be read as text.
    EXPECT_TRUE(TVariant("x").Elements().empty());
    EXPECT_THROW(array.AsString(), EConvertError);
}

} // namespace
} // namespace vux
