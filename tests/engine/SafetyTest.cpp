// Outside text reaches the engine only as parameters or as properly quoted literals: the right
// rows come back and nothing else runs.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "EngineQuery.h"
#include "EngineTable.h"
#include "Exceptions.h"

namespace vux::test {
namespace {

// The values mix quotes, comment markers, statement separators, the LIKE wildcards % and _, a
// backslash and non-ASCII bytes; each is stored and then searched for.
const AnsiString kHostile[] = {
    "O'Neil; DROP TABLE Companies; --",
    "x' OR '1'='1",
    "/* not a comment",
    "-- not a comment either",
    "\xA7 section \xA7",                     // "§"
    "Caf\xE9 \x80uro \x8A\x9F \xFF",         // Windows-1252 letters and signs
    "\"double\" quotes",
    "50% off_now \\",
    "') OR (1 = 1",
};

// Tables counts the entries in sqlite_schema, so a table dropped or created by an injected
// statement would change the count between the start of a test and its end.
class Safety : public testing::Test {
protected:
    std::int64_t Tables() { return demo.RawCount("SELECT count(*) FROM sqlite_schema"); }
    TDemoDatabase demo;
};

TEST_F(Safety, HostileValuesRoundTripAndFindExactlyTheirRows) {
    const std::int64_t tables = Tables();
    TEngineTable table;
    table.SetSessionName("S1");
    table.SetDatabaseName("DB");
    table.SetTableName("Companies");
    table.Open();
    std::vector<std::int64_t> ids;
    for (const AnsiString& value : kHostile) {
        table.Append();
        table.FieldByName("_Name")->SetAsString(value);
        table.FieldByName("_Website")->SetAsString(value);
        table.FieldByName("_Notes")->SetAsString("About " + value);
        table.Post();
        // The number assigned at Post is kept, so each later search can be checked against the row
        // it should find.
        ids.push_back(table.FieldByName("_ID")->AsLargeInt());
    }

    TEngineQuery query;
    query.SetSessionName("S1");
    query.SetDatabaseName("DB");
    for (size_t i = 0; i < std::size(kHostile); ++i) {
        const AnsiString& value = kHostile[i];
        const AnsiString id = std::to_string(ids[i]);
        // Quoted into a filter.
        table.SetFilter(" _Name  = " + QuotedStr(value) + " AND  _Website  LIKE " + QuotedStr(value));
        table.SetFiltered(true);
        EXPECT_EQ(TDemoDatabase::RowsOf(table).size(), 1u) << value;
        EXPECT_EQ(table.FieldByName("_ID")->AsString(), id) << value;
        EXPECT_EQ(table.FieldByName("_Name")->AsString(), value);
        // Quoted into a statement, in a word search and a case-sensitive LIKE.
        query.SetSQLText("SELECT _ID FROM Companies WHERE _Website LIKE " + QuotedStr(value) + " AND TextSearch(_Notes, " +
                         QuotedStr(value) + ", 'N', 'CONTAINS') AND _Notes CONTAINS " + QuotedStr("about " + value));
        query.Open();
        EXPECT_EQ(TDemoDatabase::RowsOf(query), (std::vector<std::vector<AnsiString>>{{id}})) << value;
        // As a parameter.
        query.SetSQLText("SELECT _Name FROM Companies WHERE _Name = :Name AND _Website = :Name");
        query.ParamByName("Name").SetAsString(value);
        query.Open();
        EXPECT_EQ(TDemoDatabase::RowsOf(query), (std::vector<std::vector<AnsiString>>{{value}})) << value;
    }
    table.SetFiltered(false);
    // The original 3000 companies plus one appended row per hostile value.
    EXPECT_EQ(table.RecordCount(), 3000 + static_cast<int>(std::size(kHostile)));
    EXPECT_EQ(Tables(), tables);
}

// Each text holds two statements joined by a semicolon. ExecSQL must refuse it as a whole, so
// nothing is deleted, while a comment after the last semicolon still counts as a single statement.
TEST_F(Safety, ASecondStatementNeverRuns) {
    const std::int64_t sites = demo.RawCount("SELECT count(*) FROM Sites");
    TEngineQuery query;
    query.SetSessionName("S1");
    query.SetDatabaseName("DB");
    for (const char* sql : {"SELECT 1; DELETE FROM Sites", "DELETE FROM Sites WHERE 0; DELETE FROM Sites",
                            "SELECT 1;\r\nDROP TABLE Sites;"}) {
        query.SetSQLText(sql);
        try {
            query.ExecSQL();
            ADD_FAILURE() << sql;
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.Message(), "Only one statement can be run at a time");
        }
    }
    query.SetSQLText("SELECT 1 AS One; -- a comment after the statement");
    query.Open();
    EXPECT_EQ(query.Fields()[0]->AsInteger(), 1);
    EXPECT_EQ(demo.RawCount("SELECT count(*) FROM Sites"), sites);
}

TEST_F(Safety, FoldersAreStoredExactlyAsGiven) {
    TTempFolder config;
    TEngineSession session;
    session.SetLocalConfigPath(config.Path());
    for (const AnsiString& value : kHostile) {
        const AnsiString folder = "/tmp/" + value;
        // The database is created at the configuration path and then moved, so that the hostile
        // text arrives through ALTER. It is dropped each round, so the same name can be created
        // again.
        session.Execute("CREATE DATABASE Other PATH " + QuotedStr(config.Path()));
        session.Execute("ALTER DATABASE Other PATH " + QuotedStr(folder));
        EXPECT_EQ(TConfigStore(config.Path()).DatabaseFolder("Other"), folder);
        session.Execute("DROP DATABASE Other");
    }
}

} // namespace
} // namespace vux::test
