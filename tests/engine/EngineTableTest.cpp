/*
 * Checks TEngineTable over the demonstration Companies table and over small tables each test
 * builds: field types from the schema, moving and counting, bookmarks, filters, writes through
 * Edit, Append, Insert and Delete, read-only mode, and what happens when its database object is
 * freed first. The Numbers fixture adds a 200-row table T, opened behind a ten-row data link, and
 * two helpers that compare record numbers, counts and moves with SQLite's own counting of the
 * passing rows in rowid order. These checks run before and after filters, index-answered filters,
 * and changes made through the table and through the database.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DataLink.h"
#include "DataSource.h"
#include "EngineFixture.h"
#include "EngineQuery.h"
#include "EngineTable.h"
#include "Exceptions.h"

namespace vux::test {
namespace {

class Table : public testing::Test {
protected:
    void SetUp() override {
        table.SetSessionName("S1");
        table.SetDatabaseName("DB");
        table.SetTableName("Companies");
    }
    TDemoDatabase demo;
    TEngineTable table;
};

TEST_F(Table, OpensOnTheFirstRecordInNaturalOrderWithTypedFields) {
    table.Open();
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(table.FieldByName("_ID")->AsInteger(), 1);
    EXPECT_EQ(table.FieldByName("_Name")->AsString(), demo.Value("SELECT _Name FROM Companies WHERE _ID = 1"));
    struct Case {
        const char* field;
        TFieldType type;
        int size;
    };
    // Only the string columns carry a size (60 and 38); _ID is auto-increment and not required,
    // while _Name is required.
    const Case cases[] = {{"_ID", ftAutoInc, 0},      {"_Name", ftString, 60},   {"_Notes", ftMemo, 0},
                          {"_Created", ftDate, 0},    {"_Active", ftBoolean, 0}, {"_CreditLimit", ftFloat, 0},
                          {"_LastContact", ftDateTime, 0}, {"_Ref", ftString, 38}};
    for (const Case& c : cases) {
        EXPECT_EQ(table.FieldByName(c.field)->DataType(), c.type) << c.field;
        EXPECT_EQ(table.FieldByName(c.field)->Size(), c.size) << c.field;
    }
    EXPECT_TRUE(table.FieldDefs().Find("_Name")->Required());
    EXPECT_FALSE(table.FieldDefs().Find("_ID")->Required());
    EXPECT_THROW(table.FieldByName("_Nope"), EDatabaseError);
    EXPECT_EQ(table.FindField("_Nope"), nullptr);
    // Dates read as dates.
    TSqliteStatement raw(demo.Connection().Handle(), "SELECT _Created FROM Companies WHERE _ID = 1");
    raw.Step();
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", table.FieldByName("_Created")->AsDateTime()), raw.Text(0));
}

TEST_F(Table, MovesCountsAndReturnsToBookmarks) {
    table.Open();
    EXPECT_EQ(table.RecordCount(), 3000);
    // From record 1, a move of 9 lands on record 10.
    table.MoveBy(9);
    EXPECT_EQ(table.RecNo(), 10);
    const TBookmark mark = table.GetBookmark();
    const std::int64_t id = table.FieldByName("_ID")->AsLargeInt();
    table.Last();
    // Last sets Eof while the current record is still the last one, _ID 3000.
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.FieldByName("_ID")->AsInteger(), 3000);
    EXPECT_EQ(table.RecNo(), 3000);
    table.Prior();
    EXPECT_EQ(table.FieldByName("_ID")->AsInteger(), 2999);
    EXPECT_TRUE(table.BookmarkValid(mark));
    table.GotoBookmark(mark);
    EXPECT_EQ(table.FieldByName("_ID")->AsLargeInt(), id);
    table.SetRecNo(2500);
    EXPECT_EQ(table.FieldByName("_ID")->AsInteger(), 2500);
    EXPECT_EQ(table.RecNo(), 2500);
    table.First();
    // From the first record nothing lies behind, so MoveBy answers 0 records moved and sets Bof.
    EXPECT_EQ(table.MoveBy(-5), 0);
    EXPECT_TRUE(table.Bof());
}

TEST_F(Table, FilterShowsOnlyMatchingRowsAndABadFilterChangesNothing) {
    table.Open();
    // The filter uses DATE literals; the raw count compares the same range against the stored ISO
    // text.
    table.SetFilter(" _Created  BETWEEN DATE '2008-02-01' AND DATE '2008-03-31' ");
    table.SetFiltered(true);
    const std::int64_t expected =
        demo.RawCount("SELECT count(*) FROM Companies WHERE _Created BETWEEN '2008-02-01' AND '2008-03-31'");
    EXPECT_EQ(table.RecordCount(), expected);
    int walked = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        const AnsiString created = FormatDateTime("yyyy-mm-dd", table.FieldByName("_Created")->AsDateTime());
        EXPECT_TRUE(created >= "2008-02-01" && created <= "2008-03-31") << created;
        ++walked;
    }
    EXPECT_EQ(walked, expected);
    table.First();
    table.Next();
    const std::int64_t current = table.FieldByName("_ID")->AsLargeInt();

    // An unknown column, an unfinished condition, 30 February, a second statement, a parenthesis
    // that would break out of the condition, and text for the integer key. Each must throw from
    // SetFilter itself and leave the count, the current row and the old filter text as they were.
    const char* bad[] = {" _Nmae  = 'x' ", " _Name  = ", " _Created  = DATE '2008-02-30' ", "_Name = 'a'; DELETE FROM Sites",
                         "_Name = 'a') OR (1 = 1", " _ID  = 'abc' "};
    for (const char* filter : bad) {
        EXPECT_THROW(table.SetFilter(filter), EDatabaseError) << filter;
        EXPECT_EQ(table.RecordCount(), expected) << filter;
        EXPECT_EQ(table.FieldByName("_ID")->AsLargeInt(), current) << filter;
        EXPECT_EQ(table.Filter(), " _Created  BETWEEN DATE '2008-02-01' AND DATE '2008-03-31' ");
    }
    // An empty filter shows all 3000 rows while Filtered stays true.
    table.SetFilter("");
    EXPECT_EQ(table.RecordCount(), 3000);
    // A filter set while Filtered is false shows nothing until Filtered is set again; _ID > 2990
    // leaves 2991 to 3000, ten rows.
    table.SetFilter(" _ID  > 2990 ");
    table.SetFiltered(false);
    EXPECT_EQ(table.RecordCount(), 3000);
    table.SetFiltered(true);
    EXPECT_EQ(table.RecordCount(), 10);
    table.Last();
    table.Prior();
    EXPECT_EQ(table.FieldByName("_ID")->AsInteger(), 2999);
}

TEST_F(Table, EditsInsertsAndDeletesWriteThrough) {
    table.Open();
    table.SetRecNo(5);
    table.Edit();
    // A byte above 127 in the name, checked to come back unchanged.
    table.FieldByName("_Name")->SetAsString("Renamed \xA7 Sons");
    table.FieldByName("_Created")->SetAsDateTime(EncodeDate(2001, 2, 3));
    table.FieldByName("_Notes")->SetAsString("Talked about zeppelins");
    table.Post();
    EXPECT_EQ(table.RecNo(), 5);
    EXPECT_EQ(demo.Rows("SELECT _Name, _Created FROM Companies WHERE _ID = 5"),
              (std::vector<std::vector<AnsiString>>{{"Renamed \xA7 Sons", "03/02/2001"}}));
    EXPECT_EQ(demo.Value("SELECT _ID FROM Companies WHERE _Notes CONTAINS 'zeppelins'"), "5");

    table.Append();
    table.FieldByName("_Name")->SetAsString("Brand New Ltd");
    table.Post();
    // The appended key is one past the highest, 3001.
    EXPECT_EQ(table.FieldByName("_ID")->AsInteger(), 3001);
    EXPECT_TRUE(table.FieldByName("_Active")->AsBoolean()); // the column's default
    EXPECT_EQ(table.RecordCount(), 3001);

    table.Insert();
    EXPECT_THROW(table.Post(), EDatabaseError); // _Name is required
    // A failed Post leaves the record in insert state, so Cancel is still needed to leave it.
    EXPECT_EQ(table.State(), dsInsert);
    table.Cancel();

    table.SetRecNo(5);
    // The sites and child companies that refer to company 5 are removed first, so its deletion is
    // not refused.
    demo.database.Execute("DELETE FROM Sites WHERE _fkCompanies = 5");
    demo.database.Execute("UPDATE Companies SET _fkCompanies_Parent = NULL WHERE _fkCompanies_Parent = 5");
    table.Delete();
    // The cursor moves on to the next row, _ID 6, and the count is back to 3000 after the earlier
    // append.
    EXPECT_EQ(table.FieldByName("_ID")->AsInteger(), 6);
    EXPECT_EQ(table.RecordCount(), 3000);
    EXPECT_EQ(demo.Value("SELECT count(*) FROM Companies WHERE _Notes CONTAINS 'zeppelins'"), "0");

    // A row still referred to cannot go: the engine's error, and the row stays.
    table.First();
    const AnsiString refused = demo.Value("SELECT min(_fkCompanies) FROM Sites");
    table.SetRecNo(std::stoi(refused));
    EXPECT_THROW(table.Delete(), EDatabaseError);
    EXPECT_EQ(table.FieldByName("_ID")->AsString(), refused);
}

TEST_F(Table, ReadOnlyRefusesChangesAndClosingTheDatabaseClosesTheTable) {
    // ReadOnly is set before Open, so the open table refuses Edit.
    table.SetReadOnly(true);
    table.Open();
    EXPECT_FALSE(table.CanModify());
    EXPECT_THROW(table.Edit(), EDatabaseError);
    // Closing the database closes the table with it.
    demo.database.Close();
    EXPECT_FALSE(table.Active());
    table.SetTableName("NoSuchTable");
    try {
        table.Open();
        ADD_FAILURE();
    } catch (const EDatabaseError& error) {
        // Open after the database was closed still reaches the schema: the message names the
        // missing table.
        EXPECT_EQ(error.Message(), "Table NoSuchTable does not exist");
    }
    EXPECT_FALSE(table.Active());
}

TEST(EngineLifetime, ADatabaseFreedFirstClosesItsDatasets) {
    TDemoDatabase demo;
    // A second alias, Other, for the same database Demo in session S1, held by a unique_ptr so it
    // can be freed while its table and query still exist.
    auto database = std::make_unique<TEngineDatabase>();
    database->SetDatabaseName("Other");
    database->SetDatabase("Demo");
    database->SetSessionName("S1");
    TEngineTable table;
    table.SetSessionName("S1");
    table.SetDatabaseName("Other");
    table.SetTableName("Markets");
    table.Open();
    TEngineQuery query;
    query.SetSessionName("S1");
    query.SetDatabaseName("Other");
    query.SetSQLText("SELECT * FROM Markets WHERE _ID = :ID");
    query.Prepare();
    // Freeing it closes the table and drops the query's prepared statement; the alias goes with
    // the object, so opening the table again fails.
    database.reset();
    EXPECT_FALSE(table.Active());
    EXPECT_FALSE(query.Prepared());
    EXPECT_THROW(table.Open(), EDatabaseError); // the alias is gone
}

TEST_F(Table, AGridWindowScrollsBothWays) {
    TDataSource source;
    source.SetDataSet(&table);
    TDataLink link;
    link.SetBufferCount(40);
    link.SetDataSource(&source);
    table.Open();
    // The link holds 40 records, at the start and again at the end.
    EXPECT_EQ(link.RecordCount(), 40);
    // 1 + 100 is _ID 101, and 60 back from there is _ID 41.
    table.MoveBy(100);
    EXPECT_EQ(table.FieldByName("_ID")->AsInteger(), 101);
    table.MoveBy(-60);
    EXPECT_EQ(table.FieldByName("_ID")->AsInteger(), 41);
    table.Last();
    EXPECT_EQ(link.RecordCount(), 40);
    // Last is _ID 3000, and 45 back is 2955, outside the 40 records held near the end.
    table.MoveBy(-45);
    EXPECT_EQ(table.FieldByName("_ID")->AsInteger(), 2955);
}

// A table T of 200 rows (_ID 1 .. 200, _Qty = _ID mod 5) shown in a grid-sized window.
class Numbers : public testing::Test {
protected:
    // Each test gets its own table T. The table opens last, after the link is attached, so it
    // starts with the ten-record window in place.
    void SetUp() override {
        demo.database.Execute("CREATE TABLE T (_ID INTEGER PRIMARY KEY, _Name VARCHAR(20), _Qty INTEGER)");
        demo.database.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                              "INSERT INTO T SELECT i, 'Row ' || i, i % 5 FROM n");
        table.SetSessionName("S1");
        table.SetDatabaseName("DB");
        table.SetTableName("T");
        source.SetDataSet(&table);
        link.SetBufferCount(10);
        link.SetDataSource(&source);
        table.Open();
    }
    int Id() const { return table.FieldByName("_ID")->AsInteger(); }
    // Record numbers, the count and positioning agree with SQLite's own counting of the rows
    // that pass where.
    void ExpectNumbersRight(const AnsiString& where) {
        // The condition is pasted into raw SQL, so it must read the same in SQLite as in the
        // table's filter.
        const int count = static_cast<int>(demo.RawCount("SELECT count(*) FROM T WHERE " + where));
        EXPECT_EQ(table.RecordCount(), count);
        for (int recNo : {1, 2, count / 2, count - 1, count}) {
            // Small counts make count / 2 or count - 1 fall below 1; those positions are skipped.
            if (recNo < 1) continue;
            table.SetRecNo(recNo);
            EXPECT_EQ(table.RecNo(), recNo);
            // RawCount returns the first column of the first row, here the rowid at that offset
            // rather than a count.
            EXPECT_EQ(Id(), demo.RawCount("SELECT rowid FROM T WHERE " + where + " ORDER BY rowid LIMIT 1 OFFSET " +
                                          std::to_string(recNo - 1)));
        }
        table.Last();
        EXPECT_EQ(table.RecNo(), count);
        // Relative moves from both ends: count - 3 from the last record, and 1 + 12 = 13 from the
        // first, which needs at least 13 records.
        table.MoveBy(-3);
        EXPECT_EQ(table.RecNo(), count - 3);
        table.First();
        EXPECT_EQ(table.RecNo(), 1);
        table.MoveBy(12);
        EXPECT_EQ(table.RecNo(), 13);
    }
    // Walking forward from the first record and back from the last, and reaching records by
    // number and by bookmark, every record has the number SQLite's row_number() gives it in
    // rowid order among the rows that pass where.
    void ExpectNumberedBothWays(const AnsiString& where) {
        // The passing keys in rowid order; a key's record number is its position in this list plus
        // one, found by a linear search.
        const std::vector<std::int64_t> keys = demo.RawIntegers("SELECT _ID FROM T WHERE " + where + " ORDER BY rowid");
        const auto number = [&](std::int64_t key) {
            return static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin()) + 1;
        };
        ASSERT_EQ(table.RecordCount(), static_cast<int>(keys.size()));
        int seen = 0;
        for (table.First(); !table.Eof(); table.Next(), ++seen) ASSERT_EQ(table.RecNo(), number(Id())) << Id();
        EXPECT_EQ(seen, static_cast<int>(keys.size()));
        for (table.Last(); !table.Bof(); table.Prior()) ASSERT_EQ(table.RecNo(), number(Id())) << Id();
        // Every seventh record from the end. MoveBy(-2) stops at record 1 and MoveBy(3) stops at
        // the last; for a count of 10 and record 3, back gives 1 and forward gives 4.
        for (int recNo = static_cast<int>(keys.size()); recNo >= 1; recNo -= 7) {
            table.SetRecNo(recNo);
            ASSERT_EQ(Id(), keys[static_cast<size_t>(recNo - 1)]);
            table.MoveBy(-2);
            EXPECT_EQ(table.RecNo(), std::max(recNo - 2, 1));
            table.MoveBy(3);
            EXPECT_EQ(table.RecNo(), std::min(std::max(recNo - 2, 1) + 3, static_cast<int>(keys.size())));
        }
    }
    TDemoDatabase demo;
    TEngineTable table;
    TDataSource source;
    TDataLink link;
};

// Filters SQLite answers through an index find their matches in index order, not in rowid
// order; the table has gaps in its rowids. The numbers stay those of rowid order, at any depth
// and through the table's own changes.
TEST_F(Numbers, AFilterAnsweredThroughAnIndexNumbersItsRowsAlikeInBothDirections) {
    demo.database.Execute("CREATE INDEX T_Name ON T (_Name)");
    demo.database.Execute("CREATE INDEX T_Qty ON T (_Qty)");
    // Deleting the multiples of 7 leaves 172 of the 200 rows, with gaps in the rowids; Refresh
    // makes the table read the change.
    demo.database.Execute("DELETE FROM T WHERE _ID % 7 = 0");
    table.Refresh();
    for (const char* where : {"_Name BETWEEN 'Row 13' AND 'Row 5'", "_Qty IN (1, 3)", "_Name > 'Row 2' AND _Qty <> 4"}) {
        SCOPED_TRACE(where);
        // With the filter off, the walk starts at record 100 and steps forward until a raw count
        // says the row passes; its bookmark is taken before the filter is on.
        table.SetFiltered(false);
        table.SetRecNo(100);
        while (!table.Eof() && demo.RawCount("SELECT count(*) FROM T WHERE _ID = " + std::to_string(Id()) + " AND " + where) == 0)
            table.Next();
        const TBookmark deep = table.GetBookmark();
        const std::int64_t deepKey = Id();
        table.SetFilter(where);
        table.SetFiltered(true);
        // Here the table reports itself sequenced under the filter, unlike the _Qty = 0 filter on
        // the plain table in the test below.
        EXPECT_TRUE(table.IsSequenced());
        // A record reached by bookmark, before anything was counted, knows its number.
        table.GotoBookmark(deep);
        // Since _ID is the rowid, the record's number is the count of passing rows whose rowid is
        // at most its key.
        EXPECT_EQ(table.RecNo(), demo.RawCount("SELECT count(*) FROM T WHERE rowid <= " + std::to_string(deepKey) + " AND " + where));
        ExpectNumberedBothWays(where);
        ExpectNumbersRight(where);
    }
    // An edit that takes a row out of the filter, one that brings a row in, an append and a
    // deletion.
    const AnsiString where = "_Qty IN (1, 3)";
    // Record 10 leaves the filter and record 150, reached with the filter off, joins it; then a
    // passing row is appended and record 20 is deleted, and the numbering is checked over all of
    // these changes.
    table.SetFilter(where);
    table.SetRecNo(10);
    table.Edit();
    table.FieldByName("_Qty")->SetAsInteger(2);
    table.Post();
    table.SetFiltered(false);
    table.SetRecNo(150);
    table.Edit();
    table.FieldByName("_Qty")->SetAsInteger(3);
    table.Post();
    table.SetFiltered(true);
    table.Append();
    table.FieldByName("_Name")->SetAsString("New");
    table.FieldByName("_Qty")->SetAsInteger(1);
    table.Post();
    table.SetRecNo(20);
    table.Delete();
    ExpectNumberedBothWays(where);
}

TEST_F(Numbers, RecordNumbersAndCountsStayRightThroughInsertsDeletesAndChangesMadeElsewhere) {
    EXPECT_TRUE(table.IsSequenced());
    // A condition of 1 passes every row.
    ExpectNumbersRight("1");

    table.Append();
    table.FieldByName("_Name")->SetAsString("Appended");
    table.Post();
    // The appended row gets _ID 201 and, being last in rowid order, record 201.
    EXPECT_EQ(Id(), 201);
    EXPECT_EQ(table.RecNo(), 201);
    ExpectNumbersRight("1");

    table.SetRecNo(50);
    table.Delete();
    // After record 50 is deleted, the cursor is on the next row, _ID 51, which now has number 50.
    EXPECT_EQ(Id(), 51);
    EXPECT_EQ(table.RecNo(), 50);
    ExpectNumbersRight("1");

    // A new key far beyond the others moves the record to the end.
    table.SetRecNo(10);
    table.Edit();
    // Since _ID is an INTEGER PRIMARY KEY, the new value changes the rowid, and with it the row's
    // place in rowid order.
    table.FieldByName("_ID")->SetAsInteger(5000);
    table.Post();
    EXPECT_EQ(table.RecNo(), table.RecordCount());
    ExpectNumbersRight("1");

    // Rows changed through another dataset of the same database are counted afresh.
    table.SetRecNo(100);
    const TBookmark mark = table.GetBookmark();
    // Record 100 holds _ID 102 at this point, inside the deleted range, so its bookmark no longer
    // finds a row.
    demo.database.Execute("DELETE FROM T WHERE _ID BETWEEN 90 AND 110");
    demo.database.Execute("INSERT INTO T (_ID, _Name, _Qty) VALUES (7000, 'Elsewhere', 2)");
    EXPECT_FALSE(table.BookmarkValid(mark));
    ExpectNumbersRight("1");
}

TEST_F(Numbers, AFilteredTableCountsRightAndSaysWhereItDoesNotKnowTheNumber) {
    table.SetRecNo(180);
    const TBookmark far = table.GetBookmark(); // _ID 180, _Qty 0
    table.SetFilter("_Qty = 0");
    table.SetFiltered(true);
    // IsSequenced is false under this filter; it is true again once the filter is off at the end.
    EXPECT_FALSE(table.IsSequenced());
    // Not counted from either end yet.
    table.GotoBookmark(far);
    EXPECT_EQ(Id(), 180);
    // -1 means the record's number is not known yet.
    EXPECT_EQ(table.RecNo(), -1);
    ExpectNumbersRight("_Qty = 0");
    table.GotoBookmark(far);
    // _Qty is 0 for _ID 5, 10 and so on up to 200, and 180 is the 36th of these;
    // ExpectNumbersRight counted the way there.
    EXPECT_EQ(table.RecNo(), 36); // counted on the way

    // An edit that takes a row out of the filter, an insert that passes and one that does not,
    // and a deletion.
    table.SetRecNo(3);
    table.Edit();
    table.FieldByName("_Qty")->SetAsInteger(1);
    table.Post();
    // 40 rows had _Qty 0; moving the third of them out leaves 39.
    EXPECT_EQ(table.RecordCount(), 39);
    for (int qty : {0, 4}) {
        table.Append();
        table.FieldByName("_Name")->SetAsString("New");
        table.FieldByName("_Qty")->SetAsInteger(qty);
        table.Post();
    }
    // Of the two appends only the one with _Qty 0 passes: 39 + 1 = 40.
    EXPECT_EQ(table.RecordCount(), 40);
    table.SetRecNo(5);
    // OFFSET 5 is the sixth passing row, the one just after record 5. It is read before the
    // Delete, and it becomes record 5 afterwards.
    const int following = static_cast<int>(
        demo.RawCount("SELECT rowid FROM T WHERE _Qty = 0 ORDER BY rowid LIMIT 1 OFFSET 5"));
    table.Delete();
    EXPECT_EQ(Id(), following);
    EXPECT_EQ(table.RecNo(), 5);
    ExpectNumbersRight("_Qty = 0");

    table.SetFiltered(false);
    EXPECT_TRUE(table.IsSequenced());
    ExpectNumbersRight("1");
}

} // namespace
} // namespace vux::test
