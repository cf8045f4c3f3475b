// The record lookup's statements over the demonstration database's schema: the lines sent, and
// the settings refused because they would change what a statement does.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Exceptions.h"
#include "vuxFileLookupSql.h"

namespace vux {
namespace {

class LookupSqlTest : public ::testing::Test {
protected:
    // Builds the select statement against the fixture's schema and copies the string list into a
    // vector, so that EXPECT_EQ compares whole statements and prints every line when they differ.
    std::vector<AnsiString> Lines(const AnsiString& table, const AnsiString& map, const AnsiString& sql) {
        const TStringList lines = LookupSelectStatement(db.Connection().Schema(), table, map, sql);
        std::vector<AnsiString> result;
        for (int index = 0; index < lines.Count(); ++index) result.push_back(lines[index]);
        return result;
    }
    // Google Test makes a new fixture for each test, so each test gets its own demonstration
    // database.
    test::TDemoDatabase db;
};

TEST_F(LookupSqlTest, StatementsAreBuiltFromTheSchemasOwnNames) {
    struct Case {
        const char* table;
        const char* map;
        const char* sql;
        std::vector<AnsiString> lines;
    };
    // Names match the schema whatever their case and come back in the schema's own spelling and
    // quotes; a map of "?" entries or a condition gives SELECT *; with no table, the text is sent
    // unchanged, trailing semicolon and leading comment included.
    const Case cases[] = {
        {"Markets", "_ID,_MktDesc", "", {"SELECT \"_ID\",\"_MktDesc\"", "FROM \"Markets\""}},
        {"markets", "_id, _mktdesc,Target", "", {"SELECT \"_ID\",\"_MktDesc\"", "FROM \"Markets\""}},
        {"Markets", "?,?", "", {"SELECT * ", "FROM \"Markets\""}},
        {"Markets", "_MktDesc", "_ID > 3", {"SELECT * ", "FROM \"Markets\"", "WHERE (_ID > 3)"}},
        {"Markets", "", "_MktDesc IN ('Retail', 'Charities')",
         {"SELECT * ", "FROM \"Markets\"", "WHERE (_MktDesc IN ('Retail', 'Charities'))"}},
        {"", "", "SELECT DISTINCT _Source FROM Companies WHERE _Source IS NOT NULL ORDER BY _Source",
         {"SELECT DISTINCT _Source FROM Companies WHERE _Source IS NOT NULL ORDER BY _Source"}},
        {"", "", "select _ID from Markets;", {"select _ID from Markets;"}},
        {"", "", " -- the markets\nWITH m AS (SELECT 1) SELECT * FROM m", {" -- the markets\nWITH m AS (SELECT 1) SELECT * FROM m"}},
        // A condition is told by its first word: "select" further on is a value or a subquery.
        {"Markets", "", "_MktDesc = 'Selected'", {"SELECT * ", "FROM \"Markets\"", "WHERE (_MktDesc = 'Selected')"}},
        {"Markets", "", "_MktDesc LIKE '%select%'", {"SELECT * ", "FROM \"Markets\"", "WHERE (_MktDesc LIKE '%select%')"}},
        {"Markets", "", "_ID IN (SELECT _fkMarkets FROM Companies)",
         {"SELECT * ", "FROM \"Markets\"", "WHERE (_ID IN (SELECT _fkMarkets FROM Companies))"}},
    };
    // Streaming the inputs makes a failure name the case that broke.
    for (const Case& c : cases) EXPECT_EQ(Lines(c.table, c.map, c.sql), c.lines) << c.table << " " << c.map << " " << c.sql;
}

TEST_F(LookupSqlTest, SettingsThatWouldChangeTheStatementAreRefused) {
    struct Case {
        const char* table;
        const char* map;
        const char* sql;
        const char* message;
    };
    // Each message repeats the rejected input word for word; a condition is refused when it holds
    // a semicolon, a comment marker or unbalanced parentheses, or could close the WHERE bracket
    // early.
    const Case cases[] = {
        {"Markets; DROP TABLE Markets", "", "", "Lookup table Markets; DROP TABLE Markets not found"},
        {"Nowhere", "", "", "Lookup table Nowhere not found"},
        {"Markets", "_ID,_MktDesc FROM Companies --", "", "Column _MktDesc FROM Companies -- not found in table Markets"},
        {"Markets", "1,_MktDesc", "", "Column 1 not found in table Markets"},
        {"Markets", "", "1=1) OR (1=1", "The lookup condition is not a single condition"},
        {"Markets", "", "_ID > 3; DELETE FROM Markets", "The lookup condition is not a single condition"},
        {"Markets", "", "_ID > 3; DROP TABLE Markets", "The lookup condition is not a single condition"},
        {"Markets", "", "_ID > 3 --", "The lookup condition is not a single condition"},
        {"Markets", "", "_ID > (3", "The lookup condition is not a single condition"},
    };
    for (const Case& c : cases) {
        // The test fails if no exception is thrown, and only EDatabaseError is caught, so an
        // exception of any other type also fails it.
        try {
            Lines(c.table, c.map, c.sql);
            ADD_FAILURE() << "accepted: " << c.table << " " << c.map << " " << c.sql;
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

TEST_F(LookupSqlTest, NewRecordsNameOnlyTheColumnsThatTakeEntryAndBindTheirValues) {
    // A lowercase name still finds the Companies table, as the select statements do.
    const TSchemaTable& companies = LookupTable(db.Connection().Schema(), "companies");
    EXPECT_FALSE(ColumnTakesEntry(*companies.FindColumn("_ID"))); // numbered by the database
    EXPECT_TRUE(ColumnTakesEntry(*companies.FindColumn("_Name")));
    // The INSERT lists columns in this vector's order and numbers their parameters by position, so
    // _Name binds to :V1 and _Created binds to :V2.
    std::vector<const TSchemaColumn*> columns{companies.FindColumn("_Name"), companies.FindColumn("_Created")};
    const TStringList insert = LookupInsertStatement(companies, columns);
    EXPECT_EQ(insert.Text(), "INSERT INTO \"Companies\"\r\n(\"_Name\",\"_Created\")\r\nVALUES\r\n(:V1,:V2)\r\n");
    // With no columns to enter, the statement falls back to DEFAULT VALUES; Text ends every line
    // with CRLF, the last line included.
    EXPECT_EQ(LookupInsertStatement(companies, {}).Text(), "INSERT INTO \"Companies\"\r\nDEFAULT VALUES\r\n");
}

} // namespace
} // namespace vux
