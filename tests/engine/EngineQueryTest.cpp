/*
 * Checks TEngineQuery against a private copy of the demonstration database, reached through
 * session S1 and alias DB set up by the TDemoDatabase fixture. Each test drives the query through
 * its public calls (text, Open, ExecSQL, Prepare, moves, bookmarks, ReadRecordTexts) and compares
 * what it shows with counts and values read straight from SQLite, so the engine's path and the raw
 * path check each other. Google Test builds a fresh fixture for every test, so each test works on
 * its own copy of the database and its writes never reach another test.
 */
#include <gtest/gtest.h>

#include "DataLink.h"
#include "DataSource.h"
#include "EngineFixture.h"
#include "EngineActivity.h"
#include "EngineQuery.h"
#include "Exceptions.h"

namespace vux::test {
namespace {

using Rows = std::vector<std::vector<AnsiString>>;

class Query : public testing::Test {
protected:
    void SetUp() override {
        query.SetSessionName("S1");
        query.SetDatabaseName("DB");
    }
    // Declared before query, so the database and its alias exist when the query is built and are
    // destroyed only after it.
    TDemoDatabase demo;
    TEngineQuery query;
};

TEST_F(Query, AnEmptyStatementFailsAndLeavesTheQueryClosed) {
    // Three texts with nothing to run: empty, only blanks and line breaks, only a line comment.
    // Each must fail with the same message before anything reaches SQLite.
    for (const char* text : {"", "  \r\n", "-- nothing but a comment"}) {
        query.SetSQLText(text);
        try {
            query.Open();
            ADD_FAILURE() << "opened: " << text;
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.Message(), "The statement is empty");
        }
        EXPECT_FALSE(query.Active());
        // ExecSQL refuses the same text, so neither way of running a statement can leave the query
        // active.
        EXPECT_THROW(query.ExecSQL(), EDatabaseError);
        EXPECT_FALSE(query.Active());
    }
}

// Opening runs only what reads: the prepared statement decides, not its first word, and
// nothing of a refused statement runs.
TEST_F(Query, OpeningRunsOnlyAStatementThatReads) {
    // Baselines taken before any refused statement is tried, so the checks after the loop can show
    // that none of them ran in part.
    const std::int64_t sites = demo.RawCount("SELECT count(*) FROM Sites");
    const AnsiString name = demo.Value("SELECT _Name FROM Companies WHERE _ID = 1");
    const char* refused[] = {
        "WITH x AS (SELECT 1) DELETE FROM Sites",
        "WITH x AS (SELECT 1) UPDATE Companies SET _Name = 'Changed' WHERE _ID = 1",
        "WITH x AS (SELECT 1) INSERT INTO Markets (_MktDesc) SELECT 'New' FROM x RETURNING _ID",
        "DELETE FROM Sites RETURNING _ID",
        "UPDATE Companies SET _Name = 'Changed' WHERE _ID = 1 RETURNING _Name",
        "/* a comment first */ DELETE FROM Sites",
        "PRAGMA journal_mode = DELETE",
        "PRAGMA user_version = 7",
        "BEGIN EXCLUSIVE",
        "ATTACH ':memory:' AS other",
        "CREATE TABLE Extra (x)",
        "EXPLAIN DELETE FROM Sites",
    };
    for (const char* sql : refused) {
        query.SetSQLText(sql);
        try {
            query.Open();
            ADD_FAILURE() << "opened: " << sql;
        } catch (const EDatabaseError& error) {
            // The message repeats the statement as it was set, trimmed of surrounding blanks.
            EXPECT_EQ(error.Message(), "Only a statement that reads can be run here: " + Trim(AnsiString(sql)));
        }
        EXPECT_FALSE(query.Active());
        // Field definitions cannot be had from a refused statement either.
        EXPECT_THROW(query.InitFieldDefs(), EDatabaseError) << sql;
    }
    // Each kind of write tried above is checked for an effect: the number of sites, the name of
    // company 1, no new market, and user_version still 0.
    EXPECT_EQ(demo.RawCount("SELECT count(*) FROM Sites"), sites);
    EXPECT_EQ(demo.Value("SELECT _Name FROM Companies WHERE _ID = 1"), name);
    EXPECT_EQ(demo.RawCount("SELECT count(*) FROM Markets WHERE _MktDesc = 'New'"), 0);
    EXPECT_EQ(demo.RawCount("PRAGMA user_version"), 0);

    // A second statement is refused before anything runs, whatever the first one is.
    query.SetSQLText("SELECT 1; DELETE FROM Sites");
    EXPECT_THROW(query.Open(), EDatabaseError);
    EXPECT_EQ(demo.RawCount("SELECT count(*) FROM Sites"), sites);

    // Reading statements in forms a first-word check could miss: lower case, WITH and WITH
    // RECURSIVE, VALUES, a leading comment and a trailing semicolon. A null value means the test
    // only asks for a row; the recursive case sums 1 to 10, which is 55.
    const struct {
        const char* sql;
        const char* value;
    } accepted[] = {
        {"SELECT count(*) FROM Sites WHERE _ID > 0", nullptr},
        {"select 'a' || 'b'", "ab"},
        {"WITH x(n) AS (SELECT 41) SELECT n + 1 FROM x", "42"},
        {"WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 10) SELECT sum(n) FROM c", "55"},
        {"VALUES (7)", "7"},
        {"/* why */ SELECT _Name FROM Companies WHERE _ID = 1;", nullptr},
    };
    for (const auto& c : accepted) {
        query.SetSQLText(c.sql);
        query.Open();
        EXPECT_FALSE(query.Eof()) << c.sql;
        if (c.value) {
            EXPECT_EQ(query.Fields()[0]->AsString(), c.value);
        }
        query.Close();
    }
}

// Stands for the program's event loop: lets a statement run for a few calls, then stops it.
class TStopAfter : public TEngineActivity {
public:
    // Registers itself as the engine's activity for as long as it lives and unregisters in its
    // destructor, so each loop pass below gets its own object with the count back at 0.
    explicit TStopAfter(TEngineConnection& connection) : connection_(connection) { SetEngineActivity(this); }
    ~TStopAfter() { SetEngineActivity(nullptr); }
    void ReadingHeld() override {}
    // Each call first tries another statement on the same connection and keeps the refusal
    // message. It then answers true for the first two calls and false for the third: calls goes 1,
    // 2, 3, and 3 < 3 fails, which is where the test expects the cancel.
    bool Continue(std::int64_t) override {
        // The connection is inside its statement: any call on it is refused.
        try {
            TSqliteStatement(connection_.Handle(), "SELECT 1").Step();
        } catch (const EDatabaseError& error) {
            refused = error.Message();
        }
        return ++calls < 3;
    }
    // Counted so the test can check that the end of a statement is reported exactly once, even
    // when it was cancelled.
    void Finished() override { ++finished; }

    int calls = 0, finished = 0;
    AnsiString refused;

private:
    TEngineConnection& connection_;
};

TEST_F(Query, ARecursiveStatementThatNeverEndsIsCancelledAndTheDatabaseGoesOn) {
    const char* endless = "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c) ";
    // Two endless results: an aggregate whose single row needs the whole recursion, and a plain
    // row stream that runs only as far as the query is asked to read.
    for (const AnsiString& sql : {AnsiString(endless) + "SELECT count(*) FROM c", AnsiString(endless) + "SELECT n FROM c"}) {
        TStopAfter stop(demo.Connection());
        query.SetSQLText(sql);
        try {
            query.Open();
            query.Last(); // a result without end: stepping to its last row, or counting it
            ADD_FAILURE() << "ended: " << sql;
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.Message(), "The statement was cancelled.");
        }
        // Three calls exactly: the third answer false stopped the statement.
        EXPECT_EQ(stop.calls, 3);
        EXPECT_EQ(stop.finished, 1);
        EXPECT_EQ(stop.refused, "The database is busy with a statement that is still running");
        query.Close();
    }
    // A plain statement afterwards shows that the connection still works after the cancel.
    EXPECT_EQ(demo.Value("SELECT count(*) FROM Markets WHERE _ID = 1"), "1");
}

TEST_F(Query, EngineErrorsCarryTheEngineMessageAndChangeNothing) {
    // A result left open beside the failing queries, to show that another query's engine error
    // neither closes it nor moves it.
    query.SetSQLText("SELECT _Name FROM Companies WHERE _ID = 1");
    query.Open();
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"SELECT * FROM NoSuchTable", "no such table: NoSuchTable"},
        {"SELECT _Nmae FROM Companies", "no such column: _Nmae"},
        {"SELECT FROM WHERE", "near \"FROM\": syntax error"},
        {"SELECT * FROM Companies WHERE \"_Nmae\" = 1", "no such column: _Nmae"},
    };
    for (const auto& c : cases) {
        TEngineQuery other;
        other.SetSessionName("S1");
        other.SetDatabaseName("DB");
        other.SetSQLText(c.sql);
        try {
            other.Open();
            ADD_FAILURE() << c.sql;
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        EXPECT_FALSE(other.Active());
    }
    EXPECT_TRUE(query.Active());
    EXPECT_EQ(query.Fields()[0]->AsString(), demo.Value("SELECT _Name FROM Companies WHERE _ID = 1"));
}

TEST_F(Query, ReplacingTheStatementClosesAndTheNewOneGivesItsOwnResult) {
    query.SetSQLText("SELECT _MktDesc FROM Markets WHERE _ID = 1");
    // ExecSQL on a statement that reads opens it as Open does, leaving the query active on its
    // first row.
    query.ExecSQL();
    EXPECT_TRUE(query.Active());
    EXPECT_EQ(query.Fields()[0]->AsString(), "Manufacturing");
    query.SetSQLText("SELECT _Description, _ID FROM OrgType WHERE _ID IN (2, 3) ORDER BY _ID DESC");
    // Setting new text closes the open result at once.
    EXPECT_FALSE(query.Active());
    query.ExecSQL();
    EXPECT_EQ(TDemoDatabase::RowsOf(query), (Rows{{"Partnership", "3"}, {"Public limited company", "2"}}));
    EXPECT_EQ(query.RecordCount(), 2);
    query.Last();
    EXPECT_EQ(query.RecNo(), 2);
    // A query result is read only: CanModify is false and Edit throws.
    EXPECT_FALSE(query.CanModify());
    EXPECT_THROW(query.Edit(), EDatabaseError);
}

TEST_F(Query, PreparedStatementRunsAgainWithNewParameterValues) {
    // Four parameters counted by name as written; From and From2 are distinct names.
    query.SetSQLText("SELECT count(*) AS N FROM Companies WHERE _Created >= :From AND _Created < :To AND _Active = :Active"
                     " AND _Name <> :From2");
    EXPECT_EQ(query.ParamCount(), 4);
    query.Prepare();
    struct Case {
        int fromYear, toYear;
    };
    for (const Case c : {Case{2003, 2005}, Case{2005, 2009}, Case{2009, 2011}}) {
        // Parameter names match regardless of case: from and TO find :From and :To.
        query.ParamByName("from").SetAsDate(EncodeDate(c.fromYear, 1, 1));
        query.ParamByName("TO").SetAsDate(EncodeDate(c.toYear, 1, 1));
        query.ParamByName("Active").SetAsBoolean(true);
        query.ParamByName("From2").SetAsString("x");
        query.Open();
        // The raw count leaves out the From2 condition, so the test expects no company named x.
        // The three year windows adjoin: 2003 to 2005, 2005 to 2009, 2009 to 2011.
        EXPECT_EQ(query.FieldByName("N")->AsLargeInt(),
                  demo.RawCount("SELECT count(*) FROM Companies WHERE _Active = 1 AND _Created >= '" + std::to_string(c.fromYear) +
                                "-01-01' AND _Created < '" + std::to_string(c.toYear) + "-01-01'"));
        // count(*) comes back as an integer field.
        EXPECT_EQ(query.FieldByName("N")->DataType(), ftInteger);
        query.Close();
        // Close keeps the prepared statement, so the next pass reruns it with only the new values
        // bound.
        EXPECT_TRUE(query.Prepared());
    }
    EXPECT_THROW(query.ParamByName("Nope"), EDatabaseError);
    // Any change of text, even adding an empty line, drops the prepared statement but keeps the
    // parameter values; From still holds the last pass's 2009-01-01.
    query.AddSQL("");
    EXPECT_FALSE(query.Prepared());
    EXPECT_EQ(query.ParamByName("From").Value().AsDateTime(), EncodeDate(2009, 1, 1)); // values survive the change
}

TEST_F(Query, ExecSqlRunsChangesAndTimesAndTimestampsRoundTrip) {
    query.SetSQLText("UPDATE Sites SET _OpensAt = :At WHERE _fkCompanies = 1");
    // A time-only value; the TIME '07:45' match below shows how it was stored.
    query.ParamByName("At").SetAsTime(EncodeTime(7, 45, 0, 0));
    query.ExecSQL();
    // RowsAffected equals the number of sites of company 1, and a write without RETURNING leaves
    // the query inactive.
    EXPECT_EQ(query.RowsAffected(), demo.RawCount("SELECT count(*) FROM Sites WHERE _fkCompanies = 1"));
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(demo.Value("SELECT count(*) FROM Sites WHERE _fkCompanies = 1 AND _OpensAt = TIME '07:45'"),
              std::to_string(query.RowsAffected()));

    query.SetSQLText("UPDATE Companies SET _LastContact = :At WHERE _ID = 2");
    query.ParamByName("At").SetAsDateTime(EncodeDate(2010, 5, 6) + EncodeTime(14, 30, 0, 0));
    query.ExecSQL();
    // The TIMESTAMP literal must find the value just written, and it reads back as a date-time
    // equal to what was bound.
    query.SetSQLText("SELECT _LastContact FROM Companies WHERE _LastContact = TIMESTAMP '2010-05-06 14:30'");
    query.Open();
    EXPECT_EQ(query.Fields()[0]->DataType(), ftDateTime);
    EXPECT_EQ(query.Fields()[0]->AsDateTime(), EncodeDate(2010, 5, 6) + EncodeTime(14, 30, 0, 0));
}

TEST_F(Query, DuplicateColumnNamesGetDistinctFieldNames) {
    query.SetSQLText("SELECT C._ID, S._ID, C._Notes, S._Notes FROM Companies C JOIN Sites S ON S._fkCompanies = C._ID WHERE C._ID = 1");
    query.Open();
    std::vector<AnsiString> names;
    for (const auto& field : query.Fields()) names.push_back(field->FieldName());
    // The second column of a name gets the suffix _1; the first keeps its own name.
    EXPECT_EQ(names, (std::vector<AnsiString>{"_ID", "_ID_1", "_Notes", "_Notes_1"}));
    // The renamed _Notes keeps its memo type.
    EXPECT_EQ(query.Fields()[2]->DataType(), ftMemo);
}

// The query keeps only a window of its rows: records far behind it are read again, so every
// move must land on the right row with the right number.
TEST_F(Query, RecordNumbersCountsAndBookmarksStayRightBeyondTheWindowOfRows) {
    // Q holds _ID 1 to 3000, read in descending order, so record r holds _ID 3001 - r, which is
    // what first + 1 - recNo gives.
    demo.database.Execute("CREATE TABLE Q (_ID INTEGER PRIMARY KEY, _Name VARCHAR(20))");
    demo.database.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                          "INSERT INTO Q SELECT i, 'Row ' || i FROM n");
    TDataSource source;
    source.SetDataSet(&query);
    TDataLink link;
    // The link asks for 20 buffers, as a grid of 20 rows would; moves of 1500 and 800 records go
    // far past that many.
    link.SetBufferCount(20);
    link.SetDataSource(&source);
    query.SetSQLText("SELECT _ID, _Name FROM Q ORDER BY _ID DESC");
    query.Open();
    // Record r shows _ID = first + 1 - r.
    int first = 3000;
    const auto expectAt = [&](int recNo) {
        EXPECT_EQ(query.RecNo(), recNo);
        EXPECT_EQ(query.FieldByName("_ID")->AsInteger(), first + 1 - recNo) << "record " << recNo;
    };
    EXPECT_EQ(query.RecordCount(), 3000);
    expectAt(1);
    query.Last();
    expectAt(3000);
    EXPECT_EQ(query.MoveBy(-1500), -1500);
    expectAt(1500);
    // 800 single steps back from record 1500 land on 700.
    for (int step = 1; step <= 800; ++step) query.Prior();
    expectAt(700);
    query.SetRecNo(10);
    expectAt(10);
    query.SetRecNo(2900);
    const TBookmark mark = query.GetBookmark();
    query.First();
    query.GotoBookmark(mark);
    expectAt(2900);
    // For these 3000 records a bookmark made from the number 2999 is valid and one from 3000 is
    // not.
    EXPECT_TRUE(query.BookmarkValid(BookmarkFromInt64(2999)));
    EXPECT_FALSE(query.BookmarkValid(BookmarkFromInt64(3000)));

    // Rows deleted and inserted elsewhere: the refreshed query counts and numbers them anew.
    demo.database.Execute("DELETE FROM Q WHERE _ID > 2900");
    demo.database.Execute("INSERT INTO Q (_ID, _Name) VALUES (0, 'Zero')");
    query.Refresh();
    first = 2900;
    EXPECT_EQ(query.RecordCount(), 2901);
    query.Last();
    expectAt(2901);
    query.SetRecNo(1200);
    // Record 1200 moved back 1100 is record 100, holding _ID 2801.
    query.MoveBy(-1100);
    expectAt(100);
}

// Results far longer than the window of rows, over a table with gaps in its rowids and indexes
// SQLite may read a condition through (in another order than the rowids'). Whether a record is
// reached by walking from either end, by number at any depth, or again after the statement was
// let go, it is the row SQLite gives at that place of the order the query reads in: rowid order
// for one table's rows where SQLite walks the table, the statement's own order otherwise (with
// the rowid ordering rows its terms leave equal, for one table's rows).
TEST_F(Query, RecordsAreTheSameInBothDirectionsAndAtAnyDepth) {
    // 20000 rows minus every seventh (2857 rows) leaves 17143, with gaps in the rowids. _Qty
    // cycles 0 to 4, and the two indexes give SQLite other orders to walk in.
    demo.database.Execute("CREATE TABLE Q (_ID INTEGER PRIMARY KEY, _Name VARCHAR(20), _Qty INTEGER)");
    demo.database.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                          "INSERT INTO Q SELECT i, 'Row ' || i, i % 5 FROM n");
    demo.database.Execute("DELETE FROM Q WHERE _ID % 7 = 0");
    demo.database.Execute("CREATE INDEX Q_Name ON Q (_Name)");
    demo.database.Execute("CREATE INDEX Q_Qty ON Q (_Qty)");
    struct Case {
        const char* sql;
        const char* order; // the same rows in the order the query reads them, straight from SQLite
    };
    // Each case pairs a statement with a raw one giving its first column in the order the query
    // must show. Where SQLite walks the table the raw statement orders by rowid; where an index or
    // the statement's own ORDER BY, grouping or compound decides, it is left to SQLite's plan,
    // with rowid breaking ties. The + 0 on _Qty keeps SQLite from using the _Qty index.
    const Case cases[] = {
        {"SELECT * FROM Q", "SELECT _ID FROM Q ORDER BY rowid"},
        {"SELECT _ID, _Name FROM Q WHERE _Name >= 'Row 3'", "SELECT _ID FROM Q WHERE _Name >= 'Row 3'"}, // by its index
        {"select q._ID as \"Id\", q._Name from Q as q where q._Qty + 0 in (1, 4) -- a comment\n;",
         "SELECT _ID FROM Q WHERE _Qty IN (1, 4) ORDER BY rowid"},
        {"SELECT _ID FROM Q WHERE _Qty IN (1, 4)", "SELECT _ID FROM Q WHERE _Qty IN (1, 4)"},
        {"SELECT \"_ID\", _Qty FROM \"Q\" WHERE _Name LIKE '%1%'", "SELECT _ID FROM Q WHERE _Name LIKE '%1%' ORDER BY rowid"},
        {"SELECT _ID, _Name FROM Q ORDER BY _Name DESC", "SELECT _ID FROM Q ORDER BY _Name DESC"},
        {"SELECT _ID, _Qty FROM Q WHERE _ID > 100 ORDER BY _Qty", "SELECT _ID FROM Q WHERE _ID > 100 ORDER BY _Qty, rowid"},
        {"SELECT * FROM Q ORDER BY _Qty DESC", "SELECT _ID FROM Q ORDER BY _Qty DESC, rowid DESC"},
        {"SELECT _ID, _Name AS _Qty FROM Q ORDER BY _Qty", "SELECT _ID FROM Q ORDER BY _Name"},
        {"SELECT _ID, _Name FROM Q ORDER BY 2", "SELECT _ID FROM Q ORDER BY _Name"},
        {"SELECT _ID / 2 AS Pair, count(*) FROM Q GROUP BY _ID / 2", "SELECT _ID / 2 FROM Q GROUP BY _ID / 2"},
        {"SELECT _ID, sum(_Qty) OVER (ORDER BY _ID) FROM Q", "SELECT _ID FROM Q ORDER BY _ID"},
        {"SELECT DISTINCT _ID FROM Q", "SELECT DISTINCT _ID FROM Q"},
        {"SELECT _ID FROM Q LIMIT 9000 OFFSET 5000", "SELECT _ID FROM Q LIMIT 9000 OFFSET 5000"},
        {"SELECT a._ID FROM Q a JOIN Q b ON b._ID = a._ID + 1 ORDER BY b._Name", "SELECT a._ID FROM Q a JOIN Q b ON b._ID = a._ID + 1 ORDER BY b._Name"},
        {"SELECT _ID FROM Q UNION ALL SELECT _ID FROM Q WHERE _Qty = 2 ORDER BY 1 DESC LIMIT 15000",
         "SELECT _ID FROM Q UNION ALL SELECT _ID FROM Q WHERE _Qty = 2 ORDER BY 1 DESC LIMIT 15000"},
        {"SELECT _ID FROM (SELECT * FROM Q WHERE _Qty > 0)", "SELECT _ID FROM (SELECT * FROM Q WHERE _Qty > 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const std::vector<std::int64_t> ids = demo.RawIntegers(c.order);
        const int count = static_cast<int>(ids.size());
        query.SetSQLText(c.sql);
        query.Open();
        const auto expectAt = [&](int recNo) {
            ASSERT_EQ(query.RecNo(), recNo);
            ASSERT_EQ(query.Fields()[0]->AsInteger(), ids[static_cast<size_t>(recNo - 1)]) << "record " << recNo;
        };
        EXPECT_EQ(query.RecordCount(), count);
        query.Last();
        expectAt(count);
        // Jumps by number in no fixed order, deep into the result and back near its start.
        for (int recNo : {count / 2, count / 3 * 2, 5000, 1, count - 4500, 2}) {
            query.SetRecNo(recNo);
            expectAt(recNo);
        }
        // From the end back to the start, letting go of the statement now and then as the
        // program does whenever it waits for the user.
        query.Last();
        for (int recNo = count; recNo >= 1; --recNo, query.Prior()) {
            expectAt(recNo);
            // Releases at 2999, 5998 and so on, so the walk must pick up the same row after each
            // release.
            if (recNo % 2999 == 0) query.ReleaseReading();
        }
        EXPECT_TRUE(query.Bof());
        query.SetRecNo(count / 2);
        // A release right after a jump by number, before walking forward to the end.
        query.ReleaseReading();
        for (int recNo = count / 2; recNo <= count; ++recNo, query.Next()) expectAt(recNo);
        EXPECT_TRUE(query.Eof());
        query.Close();
    }
}

TEST_F(Query, AStatementThatWritesIsNeverRunTwiceByMovingOrCounting) {
    // The INSERT copies every market into the same table and returns the new ids, so each run
    // doubles Markets and a second run would show in the count.
    query.SetSQLText("INSERT INTO Markets SELECT NULL, 'Copy of ' || _MktDesc FROM Markets RETURNING _ID");
    const std::int64_t before = demo.RawCount("SELECT count(*) FROM Markets");
    query.ExecSQL();
    ASSERT_TRUE(query.Active());
    // One returned row per copied market: as many as there were before.
    EXPECT_EQ(query.RecordCount(), before);
    query.Last();
    query.First();
    query.SetRecNo(static_cast<int>(before));
    EXPECT_EQ(query.RecNo(), before);
    // After Last, First, a jump by number and the count, Markets is exactly doubled, 2 * before.
    EXPECT_EQ(demo.RawCount("SELECT count(*) FROM Markets"), 2 * before);
}

// Copying a whole result hands over each value as the field's text, the same whether a stored
// date or number is met for the first time or again, for nulls, negative and non-ASCII values,
// and values whose stored kind differs from the column's.
TEST_F(Query, ReadingEveryRowGivesTheTextsTheFieldsShow) {
    for (const char* sql : {
             "SELECT _ID, _Name, _Created, _CreditLimit, _Active FROM Companies WHERE _ID <= 400 ORDER BY _Created",
             "SELECT _ID - 200 AS Shifted, _ID * 1.5 AS Scaled, CASE WHEN _ID % 3 = 0 THEN NULL ELSE _ID END AS Odd, "
             "'Café ' || (_ID % 7) AS Word, CASE WHEN _ID % 2 = 0 THEN 'x' ELSE _ID END AS Mixed FROM Companies "
             "WHERE _ID <= 400",
             // More distinct numbers than a column remembers texts for.
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
             "SELECT i * 0.25 AS Quarter, date(i, 'unixepoch') AS Day FROM n",
         }) {
        query.Close();
        query.SetSQLText(sql);
        query.Open();
        std::vector<TField*> fields;
        for (const auto& field : query.Fields()) fields.push_back(field.get());
        std::vector<std::vector<AnsiString>> read;
        // The callback gets each row's texts as string_views and copies them into AnsiStrings
        // before it returns.
        query.ReadRecordTexts(fields, [&](const std::vector<std::string_view>& texts) {
            read.emplace_back(texts.begin(), texts.end());
        });
        std::vector<std::vector<AnsiString>> shown;
        // The same rows walked the ordinary way, every value by AsString, are what the copied
        // texts must equal row for row.
        for (query.First(); !query.Eof(); query.Next()) {
            std::vector<AnsiString> row;
            for (TField* field : fields) row.push_back(field->AsString());
            shown.push_back(row);
        }
        // At least 400 rows shows that the comparison ran over real results and not over two empty
        // ones.
        EXPECT_GE(read.size(), 400u) << sql;
        EXPECT_EQ(read, shown) << sql;
    }
}

} // namespace
} // namespace vux::test
