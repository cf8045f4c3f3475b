/*
 * Checks how a string table's fields turn cell text into typed values and write typed values back
 * as cell text. The fixture adds nine stores, one per store type, and gives a width of 10 only to
 * the string store. Row fills data row 0 store by store, then reindexes so the fields see it. Each
 * test reads or writes through fields looked up by caption, with Edit and Post around every write,
 * and compares the cell text that results. Format settings are reset to day-first before and after
 * each test, so a test that changes the decimal separator does not affect the others.
 */
#include "StrTableFixture.h"
#include "TypedFields.h"
#include "vuxStrFieldValues.h"

namespace vux {
namespace {

using test::ExpectError;

// One store of every type, each with one cell in data row 0.
class StrFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Day-first order makes "31/01/2020" read as 31 January, and the written dates below
        // follow the same order.
        FormatSettings() = TFormatSettings::DayFirst();
        const std::pair<const char*, TvuxStrType> stores[] = {
            {"Text", sgString}, {"Flag", sgBoolean}, {"Count", sgInteger}, {"Ratio", sgFloat}, {"Money", sgCurrency},
            {"Notes", sgMemo},  {"Stamp", sgDateTime}, {"Day", sgDate},   {"At", sgTime}};
        // Store indexes follow this array, so tests address cells as store 0 (Text) through store
        // 8 (At).
        for (const auto& [name, type] : stores) table.AddDataStore(name, type, type == sgString ? 10 : 0);
    }
    void TearDown() override { FormatSettings() = TFormatSettings::DayFirst(); }
    void Row(const std::vector<std::string>& cells) {
        // Only the first cells.size() stores are written; a shorter vector leaves the later stores
        // untouched, and Reindex runs once after all the writes.
        for (int store = 0; store < static_cast<int>(cells.size()); ++store) table.SetCell(store, 0, cells[store]);
        table.Reindex();
    }
    TField* F(const char* name) { return table.FieldByName(name); }

    test::TScopedPrompt prompt;
    TvuxStrTable table;
};

TEST_F(StrFieldsTest, OpeningBuildsOneDefinitionPerStore) {
    table.Open();
    // Opening builds one definition per store, in store order, from the stores alone.
    ASSERT_EQ(table.FieldDefs().Count(), 9);
    const TFieldType types[] = {ftString, ftBoolean, ftInteger, ftFloat, ftCurrency, ftMemo, ftDateTime, ftDate, ftTime};
    for (int index = 0; index < 9; ++index) {
        EXPECT_EQ(table.FieldDefs()[index].DataType(), types[index]);
        EXPECT_FALSE(table.FieldDefs()[index].Required());
        EXPECT_EQ(table.Fields()[index]->FieldName(), table.DataStores()[index].Caption());
    }
    // Only the string store was given a width, and its definition carries it as the size.
    EXPECT_EQ(table.FieldDefs()[0].Size(), 10);
}

TEST_F(StrFieldsTest, CellsReadAsTypedValues) {
    // The memo text is split into two literals so the hex escape ends after A7 and does not take
    // the b as another hex digit.
    Row({"hello", "Y", "42", "2.5", "3.25", "a\xA7" "b", "31/01/2020 09:30:00", "31/01/2020", "09:30:00"});
    EXPECT_EQ(F("Text")->AsString(), "hello");
    EXPECT_TRUE(F("Flag")->AsBoolean());
    EXPECT_EQ(F("Count")->AsInteger(), 42);
    EXPECT_DOUBLE_EQ(F("Ratio")->AsFloat(), 2.5);
    // Currency is read as a scaled integer: 3.25 becomes 32500 units, four decimal places.
    EXPECT_EQ(F("Money")->AsCurrency().units, 32500);
    // The \xA7 byte in the memo cell reads back as a CRLF pair.
    EXPECT_EQ(F("Notes")->AsString(), "a\r\nb");
    EXPECT_DOUBLE_EQ(F("Stamp")->AsDateTime(), EncodeDate(2020, 1, 31) + EncodeTime(9, 30, 0, 0));
    EXPECT_DOUBLE_EQ(F("Day")->AsDateTime(), EncodeDate(2020, 1, 31));
    EXPECT_NEAR(F("At")->AsDateTime(), EncodeTime(9, 30, 0, 0), 1e-9);
}

TEST_F(StrFieldsTest, EmptyCellsAreNullExceptBooleanWhichReadsFalse) {
    Row({"", "", "", "", "", "", "", "", "x"});
    for (const char* name : {"Count", "Ratio", "Money", "Stamp", "Day"}) EXPECT_TRUE(F(name)->Value().IsNull()) << name;
    // An empty boolean cell is a value, false, not null.
    EXPECT_FALSE(F("Flag")->IsNull());
    EXPECT_FALSE(F("Flag")->AsBoolean());
    // Empty text and memo cells are empty text, reported as null while EmptyStringIsNull is set.
    EXPECT_EQ(F("Text")->Value(), TVariant(""));
    EXPECT_TRUE(F("Text")->IsNull());
    EXPECT_TRUE(F("Notes")->IsNull());
    // With the option off, the same empty text is no longer reported as null.
    table.SetEmptyStringIsNull(false);
    EXPECT_FALSE(F("Text")->IsNull());
}

TEST_F(StrFieldsTest, BooleanCellsReadStrictly) {
    // Only the listed true words read true; "maybe" and "11" read false rather than raising.
    const std::pair<const char*, bool> cases[] = {{"yes", true}, {"TRUE", true}, {"1", true}, {"t", true}, {"Y", true},
                                                  {"no", false}, {"false", false}, {"0", false}, {"maybe", false}, {"11", false}};
    for (const auto& [cell, expected] : cases) {
        // Store 1 is Flag, and Reindex runs after each new cell before it is read.
        table.SetCell(1, 0, cell);
        table.Reindex();
        EXPECT_EQ(F("Flag")->AsBoolean(), expected) << cell;
    }
}

TEST_F(StrFieldsTest, UnreadableCellsRaiseTheConversionErrorNamingTheText) {
    Row({"", "", "4x"});
    // The message quotes the cell text exactly as it is stored.
    ExpectError<EConvertError>([&] { F("Count")->AsInteger(); }, "'4x' is not a valid integer value");
    table.SetCell(2, 0, "4");
    // Day 32 is not a valid date under day-first order, so reading Day raises.
    table.SetCell(7, 0, "32/01/2020");
    // The replaced text is read without another Reindex.
    EXPECT_EQ(F("Count")->AsInteger(), 4);
    EXPECT_THROW(F("Day")->AsDateTime(), EConvertError);
}

TEST_F(StrFieldsTest, FieldValuesAreWrittenAsCellText) {
    Row({"x"});
    table.Edit();
    F("Text")->SetAsString("written");
    F("Flag")->SetAsBoolean(false);
    F("Count")->SetAsInteger(-7);
    // One third is written with 15 significant digits, giving "0.333333333333333".
    F("Ratio")->SetAsFloat(1.0 / 3.0);
    F("Money")->SetAsCurrency(Currency{123450});
    F("Notes")->SetAsString("line1\r\nline2");
    // A date-time with no time part is written as the date alone, the same text as the date store.
    F("Stamp")->SetAsDateTime(EncodeDate(2021, 2, 3));
    F("Day")->SetAsDateTime(EncodeDate(2021, 2, 3));
    F("At")->SetAsDateTime(EncodeTime(23, 59, 58, 0));
    table.Post();
    // Booleans are written as Yes and No, and the memo's CRLF is written back as the \xA7 byte.
    const std::vector<std::string> expected = {"written", "No", "-7", "0.333333333333333", "12.345",
                                               "line1\xA7line2", "03/02/2021", "03/02/2021", "23:59:58"};
    for (int store = 0; store < 9; ++store) EXPECT_EQ(table.GetCell(store, 0), expected[store]) << store;
    table.Edit();
    F("Stamp")->SetAsDateTime(EncodeDate(2021, 2, 3) + EncodeTime(8, 0, 0, 0));
    F("Flag")->SetAsBoolean(true);
    // A zero date is written as an empty cell, which then reads back as null.
    F("Day")->SetAsDateTime(0);
    F("Count")->Clear();
    table.Post();
    EXPECT_EQ(table.GetCell(6, 0), "03/02/2021 08:00:00");
    EXPECT_EQ(table.GetCell(1, 0), "Yes");
    EXPECT_EQ(table.GetCell(7, 0), "");
    EXPECT_TRUE(F("Day")->IsNull());
    EXPECT_EQ(table.GetCell(2, 0), "");
}

TEST_F(StrFieldsTest, FloatAndCurrencyFollowTheLocaleSeparator) {
    // The comma separator lasts only until TearDown restores the day-first settings.
    FormatSettings().DecimalSeparator = ',';
    Row({"", "", "", "1,5", "2,25"});
    EXPECT_DOUBLE_EQ(F("Ratio")->AsFloat(), 1.5);
    table.Edit();
    F("Ratio")->SetAsFloat(0.75);
    table.Post();
    EXPECT_EQ(table.GetCell(3, 0), "0,75");
}

TEST_F(StrFieldsTest, MemoCellsKeepTheAliasAndShowThePlaceholder) {
    Row({"", "", "", "", "", "a\xA7" "b"});
    TField* notes = F("Notes");
    EXPECT_EQ(notes->AsString(), "a\r\nb");
    // DisplayText shows a fixed placeholder rather than the memo text.
    EXPECT_EQ(notes->DisplayText(), "(MEMO)");
    table.Edit();
    // Writing back the text that was read restores the \xA7 byte, so the round trip leaves the
    // cell unchanged.
    notes->SetAsString(notes->AsString());
    table.Post();
    EXPECT_EQ(table.GetCell(5, 0), "a\xA7" "b");
    // Once the alias is another character, \xA7 is plain text and no longer reads as CRLF.
    table.Delimiters().SetCRLFAlias('|');
    EXPECT_EQ(notes->AsString(), "a\xA7" "b");
}

TEST_F(StrFieldsTest, FieldsWithoutAStoreReadNullAndCannotBeWritten) {
    TvuxStrTable other;
    other.SetName("other");
    other.AddDataStore("A", sgString, 5);
    other.InitFieldDefs();
    other.FieldDefs()[0].CreateField();
    // Ghost matches no store; the error at Post names it with store index -1.
    TField* ghost = other.CreateField("Ghost", ftString, 5);
    other.SetCell(0, 0, "a");
    other.Reindex();
    EXPECT_TRUE(ghost->Value().IsNull());
    other.Edit();
    // Setting the value is accepted, and the lack of a store is only reported when Post writes the
    // row.
    ghost->SetAsString("boo");
    ExpectError<EDatabaseError>([&] { other.Post(); }, "Invalid store [Ghost: -1]");
}

TEST_F(StrFieldsTest, CalculatedFieldsAreNeverWrittenToTheStores) {
    TvuxStrTable other;
    other.AddDataStore("A", sgInteger, 0);
    other.InitFieldDefs();
    other.FieldDefs()[0].CreateField();
    // A calculated field gets its value from the OnCalcFields handler on each read, not from a
    // store.
    other.CreateField("Twice", ftInteger, 0, fkCalculated);
    other.SetOnCalcFields([](TDataSet* dataSet) {
        dataSet->FieldByName("Twice")->SetAsInteger(dataSet->FieldByName("A")->AsInteger() * 2);
    });
    other.SetCell(0, 0, "4");
    other.Reindex();
    EXPECT_EQ(other.FieldByName("Twice")->AsInteger(), 8);
    other.Edit();
    other.FieldByName("A")->SetAsInteger(5);
    other.Post();
    EXPECT_EQ(other.FieldByName("Twice")->AsInteger(), 10);
    // Posting writes only A: the calculated field adds no store, and the edit adds no row.
    EXPECT_EQ(other.DataStores().Count(), 1);
    EXPECT_EQ(other.DataRowCount(), 1);
}

TEST(StrFieldValuesTest, StoreTypesOfferTheirFieldTypes) {
    EXPECT_EQ(FieldTypeOfStore(sgString), ftString);
    EXPECT_EQ(FieldTypeOfStore(sgCurrency), ftCurrency);
    EXPECT_EQ(FieldTypeOfStore(sgTime), ftTime);
    // A null value converts to empty cell text, not to No, even for a boolean field.
    EXPECT_EQ(FieldValueToCell(TVariant(), ftBoolean, '\xA7'), "");
}

} // namespace
} // namespace vux
