/*
 * Checks the fixed tables and text helpers behind the generator. These cover the catalogue of
 * tests with its captions, operator templates and multi flags, and the predicates that classify
 * templates and captions. They also cover the fixed editor kinds and their data types, splitting
 * edit parameters on the section sign, copying definitions, and parsing the settings text with its
 * line-numbered errors.
 */
#include <gtest/gtest.h>

#include "Exceptions.h"
#include "vuxEUQGDefs.h"
#include "vuxEUQGTests.h"

namespace vux::test {
namespace {

TEST(TestCatalogue, LooksUpCaptionsWithoutRegardToCase) {
    const auto& catalogue = TvuxTestCatalogue::Instance();
    // Thirty-two tests. IndexOf ignores case and returns -1 for an unknown caption.
    ASSERT_EQ(catalogue.Count(), 32);
    EXPECT_EQ(catalogue.IndexOf("Is Exactly"), 2);
    EXPECT_EQ(catalogue.IndexOf("is not in list"), 5);
    EXPECT_EQ(catalogue.IndexOf("is roughly"), -1);
    EXPECT_EQ(catalogue.Operator(20), "LIKE\xAC?%");
    EXPECT_EQ(catalogue.Multi(3), "Y");
    EXPECT_EQ(catalogue.Caption(31), "does not contain the phrase");
    // "contains the phrase" shares its template with "contains the string".
    EXPECT_EQ(catalogue.Operator(catalogue.IndexOf("contains the phrase")),
              catalogue.Operator(catalogue.IndexOf("contains the string")));
}

TEST(TestCatalogue, TemplateAndCaptionRules) {
    using namespace TestTemplate;
    // A template takes no value when it already holds its operand, as "IS NULL" and "<> False" do.
    EXPECT_TRUE(TakesNoValue("IS NULL"));
    EXPECT_TRUE(TakesNoValue("<> False"));
    EXPECT_FALSE(TakesNoValue("="));
    EXPECT_TRUE(IsPattern("NOT LIKE\xAC%?"));
    EXPECT_TRUE(IsWordSearch("DOES NOT CONTAIN ANY"));
    EXPECT_TRUE(IsBetween("NOT BETWEEN"));
    EXPECT_TRUE(IsList("NOT IN"));
    EXPECT_FALSE(IsList("IS NOT NULL"));
    // The caption checks work on the user's wording, separately from the template checks above.
    EXPECT_TRUE(TestCaption::OpensBetweenPicker("is not between"));
    EXPECT_TRUE(TestCaption::OpensListPicker("is in list"));
    EXPECT_TRUE(TestCaption::TakesNoValue("is not True"));
    EXPECT_FALSE(TestCaption::TakesNoValue("is exactly"));
}

TEST(EditorKinds, HaveTheirFixedPositionsAndTypes) {
    // Eleven kinds. The name lookup ignores case ("Special" finds ekSpecial) and gives -1 for an
    // unknown name; -1 maps to VarChar.
    EXPECT_EQ(EditorKinds().Count(), 11);
    EXPECT_EQ(EditorKindIndex("lookup"), ekLookup);
    EXPECT_EQ(EditorKindIndex("Special"), ekSpecial);
    EXPECT_EQ(EditorKindIndex("colour"), -1);
    EXPECT_EQ(EditorKindDataType(ekTimestamp), "TIMESTAMP");
    EXPECT_EQ(EditorKindDataType(ekLookup), "VarChar");
    EXPECT_EQ(EditorKindDataType(-1), "VarChar");
}

TEST(EditParams, SplitIntoPositions) {
    struct Case {
        std::string entry;
        std::vector<std::string> positions;
    };
    const std::string s(1, kSectionSign);
    // Each section sign ends a position and any text after the last one forms a final position. So
    // "a§§b" gives three, a trailing sign adds nothing, and eleven signs give eleven empty
    // positions.
    const Case cases[] = {
        {"", {}},
        {"Mixed", {"Mixed"}},
        {"Mixed" + s, {"Mixed"}},                 // a trailing mark adds no position
        {"a" + s + s + "b", {"a", "", "b"}},
        {std::string(11, kSectionSign), std::vector<std::string>(11, "")},
    };
    for (const Case& c : cases) {
        const TStringList positions = EditParamPositions(c.entry);
        std::vector<std::string> actual;
        for (int i = 0; i < positions.Count(); ++i) actual.push_back(positions[i]);
        EXPECT_EQ(actual, c.positions) << c.entry;
    }
}

TEST(Definitions, AssignCopiesContentsNotReferences) {
    TvuxEUQGDefs source, copy;
    source.SetTarget("Companies");
    source.SetSessionName("S1");
    source.FieldList().Caption().Add("Name (companies)");
    source.FieldList().TAC().Add("Companies\\_Name");
    source.TableList().Table().Add("Sites");
    // After Assign, changing or clearing the source's lists must not reach the copy.
    copy.Assign(source);
    source.FieldList().Caption().Put(0, "Changed");
    source.TableList().Table().Clear();

    EXPECT_EQ(copy.Target(), "Companies");
    EXPECT_EQ(copy.SessionName(), "S1");
    EXPECT_EQ(copy.FieldList().Caption()[0], "Name (companies)");
    EXPECT_EQ(copy.FieldList().Count(), 1);
    EXPECT_EQ(copy.TableList().Count(), 1);
    // Reading past the end of a shorter list, here WhereCode with no entries, gives an empty
    // string.
    EXPECT_EQ(EntryOf(copy.FieldList().WhereCode(), 0), ""); // shorter lists read as empty

    TFieldData fields;
    // Assigning table data to field data is refused with EConvertError.
    EXPECT_THROW(fields.Assign(copy.TableList()), EConvertError);
}

TEST(SettingsText, ReadsValuesAndListsAndNamesTheBadLine) {
    // Lines starting with # are comments, values are single-quoted with a doubled quote standing
    // for one, and a list is written between parentheses, one quoted item per line.
    const auto settings = TSettingsText::Parse(
        "# comment\nTarget = 'Companies'\nList = (\n  'a''b'\n  ''\n  '\xC2\xA7'\n)\n");
    EXPECT_EQ(settings.Value("Target"), "Companies");
    const TStringList list = settings.List("List");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], "a'b");
    EXPECT_EQ(list[1], "");
    EXPECT_EQ(list[2], std::string(1, kSectionSign)); // UTF-8 "§" becomes the single byte 0xA7
    EXPECT_FALSE(settings.Has("Missing"));

    auto errorOf = [](const char* text) {
        try {
            TSettingsText::Parse(text);
        } catch (const EConvertError& error) {
            return error.Message();
        }
        return std::string("no error");
    };
    // Each error names its 1-based line: an unquoted value, an unclosed list, a key set twice, or
    // a lone quote inside a text.
    EXPECT_EQ(errorOf("A = 'x'\nB = unquoted"), "Settings text line 2: a quoted text is expected");
    EXPECT_EQ(errorOf("A = (\n'x'\n"), "Settings text line 2: a list is not closed with \")\"");
    EXPECT_EQ(errorOf("A = 'x'\nA = 'y'"), "Settings text line 2: \"A\" is set twice");
    EXPECT_EQ(errorOf("A = 'it's'"), "Settings text line 1: a quote inside a text must be doubled");
}

} // namespace
} // namespace vux::test
