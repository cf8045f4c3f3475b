/*
 * Tests how InquireColumn and InquirePrimaryKey build their catalogue inquiries and read the
 * answers, using a fake engine in place of a database. FakeEngine hands back queued row sets in
 * order and records each statement's text, so a test can check both the result and the exact SQL
 * sent. The fixture loads the demonstration definitions before each test and finds fields by
 * caption. Each test queues one result set per inquiry it expects, and the order of the queue must
 * match the order in which the inquiries are made.
 */
#include <gtest/gtest.h>

#include "DemoDefinitions.h"
#include "vuxEUQGSchema.h"

namespace vux::test {
namespace {

using Rows = std::vector<std::vector<AnsiString>>;

// Answers inquiries from canned results, in order, and records the statements it was sent.
struct FakeEngine {
    std::vector<Rows> results;
    std::vector<AnsiString> statements;
    // The runner captures this, so the engine must outlive it, and each call consumes the front
    // result set.
    TvuxRunInquiry Runner() {
        return [this](const TStringList& statement) {
            statements.push_back(statement.Text());
            // An exhausted queue answers with no rows, the same as a query that found nothing.
            if (results.empty()) return Rows{};
            Rows rows = results.front();
            results.erase(results.begin());
            return rows;
        };
    }
};

class Inquiries : public testing::Test {
protected:
    void SetUp() override { LoadDemoDefinitions(defs); }
    int Field(const char* caption) { return defs.FieldList().IndexOfCaption(caption); }
    TvuxEUQGDefs defs;
    FakeEngine engine;
};

TEST_F(Inquiries, TextColumnAsksForTypeThenTextIndex) {
    // The first set answers the type inquiry with one row of type and collation, and the second
    // answers the text-index inquiry with one matching column.
    engine.results = {{{"VarChar", "ANSI_CI"}}, {{"_Notes"}}};
    const TvuxColumnInfo info = InquireColumn(defs, Field("Notes (companies)"), engine.Runner());
    // The engine's "VarChar" is expected back upper-cased.
    EXPECT_EQ(info.DataType, "VARCHAR");
    EXPECT_EQ(info.Collation, "ANSI_CI");
    EXPECT_TRUE(info.FTI);
    EXPECT_TRUE(info.Case);
    // The type inquiry comes first and the text-index inquiry second.
    ASSERT_EQ(engine.statements.size(), 2u);
    EXPECT_EQ(engine.statements[0],
              "SELECT Type, Collation\r\nFROM Information.TableColumns\r\nWHERE\r\nTableName = 'Companies'\r\nAND\r\n"
              "Name = '_Notes'\r\n");
    EXPECT_EQ(engine.statements[1],
              "SELECT C.ColumnName\r\nFROM\r\nInformation.IndexColumns C\r\n"
              "JOIN Information.Indexes I on C.TableName = I.TableName and C.IndexName = I.Name\r\nWHERE\r\n"
              "C.TableName = 'Companies'\r\nAND\r\nC.ColumnName = '_Notes'\r\nAND\r\nI.Type = 'Text Index'\r\n");
}

TEST_F(Inquiries, JoinedTablesAreAskedByTheirTableName) {
    engine.results = {{{"CLOB", "ANSI"}}, {{"_Notes"}, {"_Notes"}}};
    const TvuxColumnInfo info = InquireColumn(defs, Field("Notes (sites)"), engine.Runner());
    EXPECT_FALSE(info.FTI); // two text indexes are not one
    // A field of the joined Sites table is asked for under its own table, not the target's.
    EXPECT_NE(engine.statements[0].find("TableName = 'Sites'"), std::string::npos);
}

TEST_F(Inquiries, TypesWithoutCollation) {
    // Only one result is queued, and the statement count below expects that no text-index inquiry
    // follows for this type.
    engine.results = {{{"GUID", ""}}};
    TvuxColumnInfo info = InquireColumn(defs, Field("Name (companies)"), engine.Runner());
    EXPECT_TRUE(info.Case);
    EXPECT_EQ(info.Collation, "");
    EXPECT_EQ(engine.statements.size(), 1u);

    // One empty row set means the type inquiry finds nothing, so DataType stays empty and Case
    // false.
    engine.results = {{}}; // a column the schema does not know
    info = InquireColumn(defs, Field("Name (companies)"), engine.Runner());
    EXPECT_EQ(info.DataType, "");
    EXPECT_FALSE(info.Case);
}

TEST_F(Inquiries, AnswersWithoutAskingTheEngine) {
    // A CastAS entry for field 0 supplies the type directly.
    defs.FieldList().CastAS().Add("INTEGER");
    TvuxColumnInfo cast = InquireColumn(defs, 0, engine.Runner());
    EXPECT_EQ(cast.DataType, "INTEGER");
    EXPECT_FALSE(cast.Case);

    // A TAC naming a table outside the definitions falls back to "VarChar" without an inquiry.
    defs.FieldList().TAC().Put(1, "Elsewhere\\_Created");
    TvuxColumnInfo elsewhere = InquireColumn(defs, 1, engine.Runner());
    EXPECT_EQ(elsewhere.DataType, "VarChar");
    EXPECT_TRUE(elsewhere.Case);

    // A TAC starting with "$" takes its type from the field's editor kind.
    defs.FieldList().TAC().Put(1, "$Virtual");
    EXPECT_EQ(InquireColumn(defs, 1, engine.Runner()).DataType, "DATE"); // the editor kind's type
    EXPECT_EQ(InquireColumn(defs, -1, engine.Runner()).DataType, "VarChar");
    // None of the four calls above reached the runner.
    EXPECT_TRUE(engine.statements.empty());
}

TEST_F(Inquiries, PrimaryKeyInKeyOrder) {
    // One result set, two rows, returned in the order the engine gives them.
    engine.results = {{{"_ID"}, {"_Sub"}}};
    const TStringList keys = InquirePrimaryKey("Companies", engine.Runner());
    EXPECT_EQ(keys.Text(), "_ID\r\n_Sub\r\n");
    // ORDER BY OrdinalPos makes the returned list follow the key's column order.
    EXPECT_EQ(engine.statements[0],
              "SELECT  IC.ColumnName\r\nFROM\r\nInformation.Indexcolumns IC\r\n"
              "JOIN Information.Indexes I ON (I.Name = IC.IndexName) AND (I.TableName = IC.TableName)\r\nWHERE\r\n"
              "I.TableName = 'Companies'\r\nAND\r\nI.Type = 'Primary Key'\r\nORDER BY IC.OrdinalPos\r\n");
}

} // namespace
} // namespace vux::test
