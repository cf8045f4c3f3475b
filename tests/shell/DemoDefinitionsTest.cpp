/*
 * Checks the demonstration definitions that LoadDemoDefinitions fills in: the target table,
 * session, database, the single joined table and its join columns, and 34 fields. Every per-field
 * list must have one entry per field. Each field must name a known table in its TAC, a known
 * editor kind and catalogued tests, and have five-character permissions and at least 11
 * edit-parameter positions. A last test pins down particular fields whose settings differ from the
 * rest.
 */
#include <gtest/gtest.h>

#include "DemoDefinitions.h"
#include "vuxEUQGTests.h"

namespace vux::test {
namespace {

class DemoDefinitions : public testing::Test {
protected:
    void SetUp() override { LoadDemoDefinitions(defs); }
    TvuxEUQGDefs defs;
    // Read-only access to the field lists that every test below inspects.
    const TFieldData& fields() const { return defs.FieldList(); }
    int Field(const char* caption) const { return fields().IndexOfCaption(caption); }
};

TEST_F(DemoDefinitions, NameTheTargetTheJoinAndThirtyFourFields) {
    EXPECT_EQ(defs.Target(), "Companies");
    EXPECT_EQ(defs.SessionName(), "S1");
    EXPECT_EQ(defs.DatabaseName(), "DB");
    ASSERT_EQ(defs.TableList().Count(), 1);
    // The joined table's _fkCompanies column links to the target's _ID.
    EXPECT_EQ(defs.TableList().SlaveField()[0], "_fkCompanies");
    EXPECT_EQ(defs.TableList().MasterField()[0], "_ID");
    EXPECT_EQ(EntryOf(defs.TableList().ComplexJoin(), 0), "");

    ASSERT_EQ(fields().Count(), 34);
    // Each per-field list must hold exactly one entry per field.
    for (const TStringList* list : {&fields().Caption(), &fields().Permissions(), &fields().Tests(),
                                    &fields().Editor(), &fields().EditParams()})
        EXPECT_EQ(list->Count(), 34);
    // These two lists are empty, so no demonstration field uses a select code or a cast.
    EXPECT_EQ(fields().SelectCode().Count(), 0);
    EXPECT_EQ(fields().CastAS().Count(), 0);
    EXPECT_EQ(fields().TAC()[Field("Name (companies)")], "Companies\\_Name");
}

TEST_F(DemoDefinitions, EveryFieldIsConsistentWithTheCatalogueAndTheTables) {
    for (int field = 0; field < fields().Count(); ++field) {
        const AnsiString& tac = fields().TAC()[field];
        // A TAC is "table\column" with exactly one backslash.
        ASSERT_EQ(std::count(tac.begin(), tac.end(), '\\'), 1) << tac;
        const AnsiString table = tac.substr(0, tac.find('\\'));
        // The table part must be the target or a caption in the table list.
        EXPECT_TRUE(table == defs.Target() || defs.TableList().IndexOfCaption(table) >= 0) << tac;
        EXPECT_GE(EditorKindIndex(fields().Editor()[field]), 0) << field;
        EXPECT_EQ(fields().Permissions()[field].size(), 5u) << field;
        TStringList tests;
        std::string_view rest = fields().Tests()[field];
        // Tests are separated by semicolons, and the last name runs to the end because find gives
        // npos: "is exactly;is in list;is between" yields three lookups.
        while (!rest.empty()) {
            const size_t semicolon = rest.find(';');
            EXPECT_GE(TvuxTestCatalogue::Instance().IndexOf(rest.substr(0, semicolon)), 0) << rest;
            rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        }
        EXPECT_EQ(EditParamPositions(fields().EditParams()[field]).Count() >= 11, true) << field;
    }
}

TEST_F(DemoDefinitions, EdgeFields) {
    // Address lines are offered only in the select list.
    for (const char* caption : {"Address1 (sites)", "Address2 (sites)"}) {
        // Only the second of the five permission places is set.
        EXPECT_EQ(fields().Permissions()[Field(caption)], ".S...");
        EXPECT_EQ(fields().Tests()[Field(caption)], "");
    }
    // IndexOf finds the first "integer" editor, so ID is the first field to use it.
    EXPECT_EQ(fields().Editor().IndexOf("integer"), Field("ID (companies)"));
    EXPECT_EQ(fields().Tests()[Field("ID (companies)")], "is exactly;is in list;is between");

    // 31 template entries: only field 30 has one; fields 31 to 33 have none.
    ASSERT_EQ(fields().WhereCode().Count(), 31);
    EXPECT_EQ(fields().WhereCode()[30], "REPLACE(' ','',$F) $T REPLACE(' ','',$V)");
    // Fields 31 to 33 lie past the list's 31 entries, so they are read through EntryOf.
    for (int field = 31; field < 34; ++field) EXPECT_EQ(EntryOf(fields().WhereCode(), field), "");

    // Edit parameters use the single byte 0xA7 and name the lookup by position.
    const TStringList market = EditParamPositions(fields().EditParams()[Field("Main market (companies)")]);
    // Positions 7, 8 and 9 name the lookup's table and two of its columns.
    EXPECT_EQ(market[7], "Markets");
    EXPECT_EQ(market[8], "_ID");
    EXPECT_EQ(market[9], "_MktDesc");
    EXPECT_EQ(market[11], "Yes");
    const TStringList parent = EditParamPositions(fields().EditParams()[Field("Parent (companies)")]);
    // Position 10 holds a statement, compared only on its first 16 characters.
    EXPECT_EQ(parent[10].substr(0, 16), "SELECT\\DISTINCT ");
    EXPECT_EQ(fields().Tests()[Field("Year end (companies)")], "is empty;is not empty;is exactly;is not");
}

} // namespace
} // namespace vux::test
