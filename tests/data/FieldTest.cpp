/*
 * Tests the typed field classes over a nine-column in-memory dataset that covers every supported
 * type. The suite checks how default fields are created and how each type reads and writes text
 * under day-first format settings. It also covers nulls, conversion errors, read-only refusal,
 * text handlers and persistent fields. The fixture stores one full row and one all-null row, then
 * opens the dataset. FormatSettings is global state, so it is reset in both SetUp and TearDown.
 */
#include <gtest/gtest.h>

#include "DataSet.h"
#include "MemoryDataSet.h"
#include "TypedFields.h"

namespace vux {
namespace {

using test::TMemoryDataSet;

// Column order sets each field's FieldNo: Name is 1, Qty is 2, and so on.
std::vector<TMemoryDataSet::Column> AllTypes() {
    return {{"Name", ftString, 20},  {"Qty", ftInteger},    {"Price", ftFloat},  {"Amount", ftCurrency},
            {"Done", ftBoolean},     {"Day", ftDate},       {"At", ftTime},      {"Stamp", ftDateTime},
            {"Notes", ftMemo}};
}

class FieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Day-first settings make "31/01/2020" mean 31 January and set how dates print below.
        FormatSettings() = TFormatSettings::DayFirst();
        data.SetName("Mem");
        // Currency counts units of one ten-thousandth, so 125000 units read as 12.5.
        data.AddRow({TVariant("Ann"), TVariant(3), TVariant(2.5), TVariant(Currency{125000}), TVariant(true),
                     TVariant::FromDateTime(EncodeDate(2020, 1, 31)), TVariant::FromDateTime(EncodeTime(9, 30, 0, 0)),
                     TVariant::FromDateTime(EncodeDate(2020, 1, 31) + EncodeTime(9, 30, 0, 0)), TVariant("line1\r\nline2")});
        // Nine default variants are nine nulls, giving a second row where every field is null.
        data.AddRow(std::vector<TVariant>(9));
        data.Open();
    }
    void TearDown() override { FormatSettings() = TFormatSettings::DayFirst(); }

    TMemoryDataSet data{AllTypes()};
};

TEST_F(FieldTest, DefaultFieldsFollowTheDefinitionsWithTheClassOfTheirType) {
    ASSERT_EQ(data.FieldCount(), 9);
    EXPECT_TRUE(data.DefaultFields());
    // Looking up "name" finds the "Name" field, so field lookup ignores case.
    EXPECT_NE(dynamic_cast<TStringField*>(data.FieldByName("name")), nullptr);
    EXPECT_NE(dynamic_cast<TMemoField*>(data.FieldByName("Notes")), nullptr);
    EXPECT_NE(dynamic_cast<TDateField*>(data.FieldByName("Day")), nullptr);
    EXPECT_EQ(data.FieldByName("Name")->Size(), 20);
    // FieldNo counts from 1 in definition order.
    EXPECT_EQ(data.FieldByName("Qty")->FieldNo(), 2);
    EXPECT_EQ(data.Fields()[4]->DataType(), ftBoolean);
}

TEST_F(FieldTest, FieldByNameFailsForAnUnknownNameAndFindFieldReturnsNothing) {
    try {
        data.FieldByName("Nope");
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Mem: Field 'Nope' not found");
    }
    // FindField returns nullptr for an unknown name where FieldByName throws.
    EXPECT_EQ(data.FindField("Nope"), nullptr);
}

struct TextCase {
    const char* field;
    const char* asString;
    const char* display;
};

TEST_F(FieldTest, EachTypeHasItsTextDisplayTextAndEditText) {
    // A memo with a value shows the "(MEMO)" placeholder as display and edit text, while AsString
    // keeps the real text, line break included.
    const TextCase cases[] = {
        {"Name", "Ann", "Ann"},
        {"Qty", "3", "3"},
        {"Price", "2.5", "2.5"},
        {"Amount", "12.5", "12.5"},
        {"Done", "True", "True"},
        {"Day", "31/01/2020", "31/01/2020"},
        {"At", "09:30:00", "09:30:00"},
        {"Stamp", "31/01/2020 09:30:00", "31/01/2020 09:30:00"},
        {"Notes", "line1\r\nline2", "(MEMO)"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.field);
        TField* field = data.FieldByName(c.field);
        EXPECT_EQ(field->AsString(), c.asString);
        EXPECT_EQ(field->DisplayText(), c.display);
        EXPECT_EQ(field->Text(), c.display);
    }
}

TEST_F(FieldTest, NullValuesReadAsEmptyTextExceptTheMemoPlaceholder) {
    // Next moves to the all-null second row.
    data.Next();
    for (const auto& field : data.Fields()) {
        SCOPED_TRACE(field->FieldName());
        EXPECT_TRUE(field->IsNull());
        EXPECT_EQ(field->AsString(), "");
        EXPECT_EQ(field->AsInteger(), 0);
        EXPECT_FALSE(field->AsBoolean());
    }
    EXPECT_EQ(data.FieldByName("Notes")->DisplayText(), "(Memo)");
    EXPECT_EQ(data.FieldByName("Notes")->Text(), "(Memo)");
    EXPECT_EQ(data.FieldByName("Name")->DisplayText(), "");
}

TEST_F(FieldTest, WritingTextConvertsToTheFieldsType) {
    data.Edit();
    // The spaces around " 42 " are trimmed. "3.14159" is rounded to four places, giving 31416
    // units. "no" reads as a non-null false. "17:05" gains zero seconds.
    data.FieldByName("Qty")->SetAsString(" 42 ");
    data.FieldByName("Price")->SetAsString("1.25");
    data.FieldByName("Amount")->SetAsString("3.14159");
    data.FieldByName("Done")->SetAsString("no");
    data.FieldByName("Day")->SetAsString("02/03/2021");
    data.FieldByName("At")->SetAsString("17:05");
    data.FieldByName("Stamp")->SetAsDateTime(EncodeDate(2021, 3, 2));
    EXPECT_EQ(data.FieldByName("Qty")->Value(), TVariant(42));
    EXPECT_DOUBLE_EQ(data.FieldByName("Price")->AsFloat(), 1.25);
    EXPECT_EQ(data.FieldByName("Amount")->AsCurrency().units, 31416);
    EXPECT_FALSE(data.FieldByName("Done")->AsBoolean());
    EXPECT_FALSE(data.FieldByName("Done")->IsNull());
    EXPECT_DOUBLE_EQ(data.FieldByName("Day")->AsDateTime(), EncodeDate(2021, 3, 2));
    EXPECT_EQ(data.FieldByName("At")->AsString(), "17:05:00");
    // A date-time whose time part is zero prints only the date.
    EXPECT_EQ(data.FieldByName("Stamp")->AsString(), "02/03/2021");
    data.Post();
    EXPECT_EQ(data.Row(0)[1], TVariant(42));
}

TEST_F(FieldTest, DateAndTimeFieldsKeepOnlyTheirPart) {
    data.Edit();
    const TDateTime moment = EncodeDate(2022, 5, 6) + EncodeTime(7, 8, 9, 0);
    data.FieldByName("Day")->SetAsDateTime(moment);
    data.FieldByName("At")->SetAsDateTime(moment);
    // Day keeps only the date part and At only the time of day. The time is a fraction of a day,
    // so it is compared within a tolerance.
    EXPECT_DOUBLE_EQ(data.FieldByName("Day")->AsDateTime(), EncodeDate(2022, 5, 6));
    EXPECT_NEAR(data.FieldByName("At")->AsDateTime(), EncodeTime(7, 8, 9, 0), 1e-9);
}

TEST_F(FieldTest, EmptyTextClearsTypedFieldsButStaysTextInTextFields) {
    data.Edit();
    data.FieldByName("Qty")->SetAsString("");
    data.FieldByName("Name")->SetAsString("");
    // Empty text clears a typed field to null, while the string field stores an actual empty
    // string.
    EXPECT_TRUE(data.FieldByName("Qty")->Value().IsNull());
    EXPECT_EQ(data.FieldByName("Name")->Value(), TVariant(""));
    // An empty text counts as null while EmptyStringIsNull is set.
    EXPECT_TRUE(data.FieldByName("Name")->IsNull());
    data.SetEmptyStringIsNull(false);
    EXPECT_FALSE(data.FieldByName("Name")->IsNull());
}

TEST_F(FieldTest, UnreadableTextRaisesTheConversionErrorAndWritesNothing) {
    data.Edit();
    // Each text is unreadable for its type: 31 February does not exist and 25:00 is no hour. The
    // error message must quote the text.
    const char* bad[][2] = {{"Qty", "x1"}, {"Price", "1..2"}, {"Done", "maybe"}, {"Day", "31/02/2020"}, {"At", "25:00"}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c[0]);
        const TVariant before = data.FieldByName(c[0])->Value();
        try {
            data.FieldByName(c[0])->SetAsString(c[1]);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_NE(e.Message().find(std::string("'") + c[1] + "'"), std::string::npos) << e.Message();
        }
        // A failed conversion leaves the earlier value in place.
        EXPECT_EQ(data.FieldByName(c[0])->Value(), before);
    }
}

TEST_F(FieldTest, ClearAndAssignCopyValuesIncludingNull) {
    data.Edit();
    // Assign converts between types: the integer 3 becomes the text "3". Assigning from a null
    // field clears the target.
    data.FieldByName("Name")->Assign(*data.FieldByName("Qty"));
    EXPECT_EQ(data.FieldByName("Name")->AsString(), "3");
    data.FieldByName("Qty")->Clear();
    EXPECT_TRUE(data.FieldByName("Qty")->IsNull());
    data.FieldByName("Price")->Assign(*data.FieldByName("Qty"));
    EXPECT_TRUE(data.FieldByName("Price")->IsNull());
}

TEST_F(FieldTest, WritingOutsideEditFailsAndReadOnlyFieldsRefuse) {
    try {
        // Writing outside edit or insert fails with the dataset's name as prefix.
        data.FieldByName("Name")->SetAsString("x");
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Mem: Dataset not in edit or insert mode");
    }
    // A read-only field refuses writes even in edit mode and keeps its value 3.
    data.FieldByName("Qty")->SetReadOnly(true);
    EXPECT_FALSE(data.FieldByName("Qty")->CanModify());
    data.Edit();
    EXPECT_THROW(data.FieldByName("Qty")->SetAsInteger(1), EDatabaseError);
    EXPECT_EQ(data.FieldByName("Qty")->AsInteger(), 3);
}

TEST_F(FieldTest, GetTextAndSetTextHandlersReplaceTheFieldsOwnText) {
    TField* name = data.FieldByName("Name");
    // The display flag tells DisplayText from Text. AsString bypasses the handler and still reads
    // "Ann".
    name->SetOnGetText([](TField*, std::string& text, bool display) { text = (display ? "<" : "[") + text + (display ? ">" : "]"); });
    // SetText goes through this handler, which writes with SetAsString. Since the stored result is
    // "BOB", that write does not pass through the handler again.
    name->SetOnSetText([](TField* field, const std::string& text) { field->SetAsString(UpperCase(text)); });
    EXPECT_EQ(name->DisplayText(), "<Ann>");
    EXPECT_EQ(name->Text(), "[Ann]");
    EXPECT_EQ(name->AsString(), "Ann");
    data.Edit();
    name->SetText("bob");
    EXPECT_EQ(name->AsString(), "BOB");
}

TEST(PersistentFieldTest, FieldsCreatedFromDefinitionsStayAcrossCloseAndReadNullWhileClosed) {
    TMemoryDataSet data(AllTypes());
    // AddRow pads the two given values with nulls up to nine columns.
    data.AddRow({TVariant("Ann"), TVariant(3)});
    data.InitFieldDefs();
    // A field created from its definition before Open is persistent, and it reads null while the
    // dataset is closed.
    TField* qty = data.FieldDefs()[1].CreateField();
    TField* total = data.CreateField("Total", ftInteger, 0, fkCalculated);
    EXPECT_TRUE(qty->IsNull());
    // A second field named Qty is refused.
    EXPECT_THROW(data.FieldDefs()[1].CreateField(), EDatabaseError); // duplicate name
    data.Open();
    EXPECT_FALSE(data.DefaultFields());
    ASSERT_EQ(data.FieldCount(), 2);
    EXPECT_EQ(qty->AsInteger(), 3);
    EXPECT_EQ(qty->FieldNo(), 2);
    // A calculated field has no column, so its FieldNo is 0.
    EXPECT_EQ(total->FieldNo(), 0);
    // Fields cannot be created while the dataset is open.
    EXPECT_THROW(data.CreateField("Late", ftString), EDatabaseError);
    data.Close();
    // Persistent fields survive Close, unlike default fields. Only their values go null.
    EXPECT_EQ(data.FieldCount(), 2);
    EXPECT_TRUE(qty->IsNull());
}

} // namespace
} // namespace vux
