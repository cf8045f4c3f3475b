/*
 * Tests the string table's filtering, sorting, live filtering and sorting, bookmarks and Locate,
 * all through the shared StrTableTest fixture. Each test fills the table, changes the cursor or
 * the filter and sort settings, and checks the visible record list and the cursor position. The
 * fixture fills column 0 (Name) and column 1 (Qty, the 1-based fill position); any further column
 * is added with AddDataStore before filling. The last two tests are property checks: bookmarks
 * after a series of mixed changes, and a sorted-column Locate compared with a plain scan.
 */
#include <algorithm>
#include <map>
#include <set>

#include "StrTableFixture.h"

namespace vux {
namespace {

using test::ExpectError;
using test::StrTableTest;
using Names = std::vector<std::string>;

TEST_F(StrTableTest, FilterShowsThePassingRowsAndKeepsTheCursorNearItsRecord) {
    // Rows 0 to 3; the filter keeps Johnson and John, and the cursor set on John stays on John
    // once filtering starts.
    Fill({"Johnson", "Sonja", "John", "Mary"});
    table.SetRecNo(2); // John
    table.SetFilter("Name like 'jo%'");
    table.SetFiltered(true);
    EXPECT_EQ(Records(), (Names{"Johnson", "John"}));
    EXPECT_EQ(Name(), "John");

    table.SetRecNo(0);
    table.SetFilter("Name like '%a'"); // Johnson gone: the nearest earlier passing row
    EXPECT_EQ(Records(), (Names{"Sonja"}));
    EXPECT_EQ(Name(), "Sonja");

    table.SetFiltered(false);
    EXPECT_EQ(Records(), (Names{"Johnson", "Sonja", "John", "Mary"}));
}

TEST_F(StrTableTest, FilterErrorsCarryTheTableNameAndLeaveTheTableUsable) {
    Fill({"a", "b"});
    table.SetFiltered(true);
    // A bad filter text raises an error prefixed with the table name, and the table shows no
    // records until a valid filter is set.
    ExpectError<EDatabaseError>([&] { table.SetFilter("(A = 1)"); }, "tbl: Column [(A = 1)] not found");
    EXPECT_EQ(table.RecordCount(), 0);
    table.SetFilter("Qty = 2");
    EXPECT_EQ(Records(), (Names{"b"}));
}

TEST_F(StrTableTest, LiveFilteringHidesAPostedRecordThatNoLongerPasses) {
    table.AddDataStore("Status", sgString, 10);
    Fill({"a", "b", "c"});
    // Column 2 is the added Status store, so every row starts out passing the filter.
    for (int row = 0; row < 3; ++row) table.SetCell(2, row, "open");
    table.SetLiveFiltering(true);
    table.SetFilter("Status = 'open'");
    table.SetFiltered(true);
    table.SetRecNo(1);
    table.Edit();
    table.FieldByName("Status")->SetAsString("closed");
    table.Post();
    EXPECT_EQ(Records(), (Names{"a", "c"}));
    // The edit reaches the data row even though the record is now hidden.
    EXPECT_EQ(table.GetCell(2, 1), "closed");
    table.SetFiltered(false);
    EXPECT_EQ(Records(), (Names{"a", "b", "c"}));
}

TEST_F(StrTableTest, SortingReordersRecordsAndKeepsTheCursorOnItsRecord) {
    Fill({"b", "C", "a"});
    table.SetRecNo(1); // C
    table.SetSort("Name DESC");
    table.SetSorted(true);
    // C, b, a is the order without regard to case; byte order would give b, a, C.
    EXPECT_EQ(Records(), (Names{"C", "b", "a"}));
    EXPECT_EQ(Name(), "C");
    EXPECT_EQ(table.RecNo(), 0);

    // Qty is the fill position (b 1, C 2, a 3), so descending Qty gives a, C, b; Name only breaks
    // ties.
    table.SetSort("Qty DESC;Name");
    EXPECT_EQ(Records(), (Names{"a", "C", "b"}));
    table.SetSorted(false);
    EXPECT_EQ(Records(), (Names{"b", "C", "a"}));

    // An unknown sort column is reported when sorting is switched on.
    ExpectError<EDatabaseError>([&] { table.SetSort("Nope"); table.SetSorted(true); }, "tbl: Invalid column reference: Nope");
}

TEST_F(StrTableTest, SettingTheSortTextWithSpacesSortsAgain) {
    Fill({"b", "c", "a"});
    table.SetSort("Name");
    table.SetSorted(true);
    table.SetFilter("Name <> 'x'");
    table.SetFiltered(true); // the filter puts the records back in data-row order
    ASSERT_EQ(Records(), (Names{"b", "c", "a"}));
    // The trimmed text equals the current sort, yet setting it sorts again and stores it without
    // the spaces.
    table.SetSort(" Name ");
    EXPECT_EQ(table.Sort(), "Name");
    EXPECT_EQ(Records(), (Names{"a", "b", "c"}));
}

TEST_F(StrTableTest, SortingOneRecordTurnsSortedOff) {
    Fill({"only"});
    table.SetSort("Name");
    table.SetSorted(true);
    // With one record there is nothing to order, and Sorted reads false.
    EXPECT_FALSE(table.Sorted());
    EXPECT_EQ(Name(), "only");
}

TEST_F(StrTableTest, DeletingFromASortedTableShowsTheFollowingRecord) {
    Fill({"a", "b", "c"});
    table.SetSort("Name DESC");
    table.SetSorted(true);
    // RowMap maps each position to a data row: under DESC, position 0 shows data row 2 (c).
    ASSERT_EQ(RowMap(), (std::vector<int>{2, 1, 0}));
    table.SetRecNo(1);
    table.Delete();
    // Deleting b (data row 1) shifts c down to data row 1, so the map becomes {1, 0} and the
    // cursor moves to a.
    EXPECT_EQ(RowMap(), (std::vector<int>{1, 0}));
    EXPECT_EQ(Name(), "a");
}

TEST_F(StrTableTest, LiveSortingMovesThePostedRecordAndTheCursorFollows) {
    Fill({"a", "b", "c"});
    table.SetLiveSorting(true);
    table.SetSort("Name");
    table.SetSorted(true);
    table.First();
    table.Edit();
    table.FieldByName("Name")->SetAsString("z");
    table.Post();
    EXPECT_EQ(Records(), (Names{"b", "c", "z"}));
    EXPECT_EQ(Name(), "z");
    // With live sorting, Post re-sorts: a renamed to z moves from position 0 to position 2, and
    // the cursor goes with it.
    EXPECT_EQ(table.RecNo(), 2);
}

TEST_F(StrTableTest, BookmarksFindTheirRecordInASortedTable) {
    Fill({"a", "b", "c"});
    table.SetRecNo(2);
    TBookmark mark = table.GetBookmark();
    table.SetSort("Name DESC");
    table.SetSorted(true);
    table.Last();
    table.GotoBookmark(mark);
    EXPECT_EQ(Name(), "c");
    // The bookmark was taken on data row 2 (c) before sorting; under DESC that row is at position
    // 0.
    EXPECT_EQ(table.RecNo(), 0);
}

TEST_F(StrTableTest, LocateFindsTheFirstMatchInRowMapOrder) {
    table.AddDataStore("City", sgString, 20);
    Fill({"John", "jonas", "Mary", "John"});
    table.SetCell(2, 0, "Leeds");
    table.SetCell(2, 3, "Paris");
    table.Reindex();

    // Partial and case-insensitive, so "jo" matches John at row 0, the first in row-map order.
    EXPECT_TRUE(table.Locate("Name", TVariant("jo"), {loCaseInsensitive, loPartialKey}));
    EXPECT_EQ(table.RecNo(), 0);
    // Without loPartialKey no whole name equals "jo", so Locate returns false and the cursor does
    // not move.
    EXPECT_FALSE(table.Locate("Name", TVariant("jo"), {loCaseInsensitive}));
    EXPECT_EQ(table.RecNo(), 0); // the cursor stays
    // Several fields take an array of values in the same order; only row 3 has both John and
    // Paris.
    EXPECT_TRUE(table.Locate("Name;City", TVariant::Array({"John", "Paris"}), {}));
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_TRUE(table.Locate("Qty", TVariant(3), {}));
    EXPECT_EQ(Name(), "Mary");
    // A string value is compared with the Qty cell's text, so "2" finds row 1 (jonas).
    EXPECT_TRUE(table.Locate("Qty", TVariant("2"), {}));
    EXPECT_EQ(Name(), "jonas");
    table.SetCell(2, 2, "75001");
    EXPECT_TRUE(table.Locate("City", TVariant(75), {loPartialKey})); // a number searches by its text
    EXPECT_EQ(Name(), "Mary");

    table.SetSort("Name DESC");
    table.SetSorted(true);
    EXPECT_TRUE(table.Locate("Name", TVariant("john"), {loCaseInsensitive}));
    // Mary, jonas, John, John under case-insensitive DESC, so the first John is at position 2.
    EXPECT_EQ(table.RecNo(), 2); // Mary, jonas, then the Johns
}

TEST_F(StrTableTest, LocateRefusesBadRequests) {
    Fill({"a"});
    struct Case {
        const char* fields;
        TVariant values;
        const char* message;
    };
    // Each case lists the field text, the values and the exact error text Locate must raise; a
    // single non-array value, an empty array and a space after the semicolon are all refused.
    const Case cases[] = {
        {" ", TVariant("a"), "tbl: One or more column names must be supplied"},
        {"Name", TVariant(), "tbl: No criteria supplied for Find"},
        {"Name;Qty", TVariant("a"), "tbl: A different number of columns and criteria specified"},
        {"Name;Qty", TVariant::Array({"a"}), "tbl: A different number of columns and criteria specified"},
        {"Name;Qty;Name;Qty", TVariant::Array({"a", 1, "a", 1}), "tbl: To many columns specified for find operation"},
        {"Name", TVariant::Array({"a", "b"}), "tbl: More criteria than columns specified"},
        {"Name", TVariant::Array(std::vector<TVariant>{}), "tbl: A different number of columns and criteria specified"},
        {"Name; Qty", TVariant::Array({"a", 1}), "tbl: Invalid column name \" Qty\" supplied for Find"},
    };
    for (const Case& c : cases) ExpectError<EDatabaseError>([&] { table.Locate(c.fields, c.values, {}); }, c.message);
}

// Every bookmark handed out leads back to its record, whatever happened to the rows since;
// the bookmark of a deleted row is no longer valid.
TEST_F(StrTableTest, BookmarksAndRecordNumbersStayRightThroughDeletesInsertsMovesFiltersAndSorts) {
    Fill({"a", "b", "c", "d", "e", "f"});
    std::map<std::string, TBookmark> marks;
    // Takes a bookmark for every record while walking from first to last.
    for (table.First(); !table.Eof(); table.Next()) marks[Name()] = table.GetBookmark();
    // Checks every mark: a deleted record's mark is invalid, a filtered-out record's mark stays
    // valid but is not followed, and any other mark must lead to its name at the position where
    // Records lists it.
    const auto expectMarksLead = [&](const std::set<std::string>& gone) {
        const std::vector<std::string> records = Records();
        for (const auto& [name, mark] : marks) {
            SCOPED_TRACE(name);
            if (gone.count(name)) {
                EXPECT_FALSE(table.BookmarkValid(mark));
                continue;
            }
            EXPECT_TRUE(table.BookmarkValid(mark));
            const auto shown = std::find(records.begin(), records.end(), name);
            if (shown == records.end()) continue; // filtered out: the cursor does not move
            table.GotoBookmark(mark);
            EXPECT_EQ(Name(), name);
            EXPECT_EQ(table.RecNo(), shown - records.begin());
        }
    };
    table.SetRecNo(1);
    table.Delete(); // b
    expectMarksLead({"b"});
    table.SetRecNo(0);
    // A blank row goes in after a, giving a, "", c, d, e, f; MoveRow(4, 0) then brings e to the
    // front.
    table.InsertBlankRow(true);
    table.MoveRow(4, 0); // e to the front
    EXPECT_EQ(Records(), (std::vector<std::string>{"e", "a", "", "c", "d", "f"}));
    expectMarksLead({"b"});
    table.Append();
    table.FieldByName("Name")->SetAsString("g");
    table.Post();
    // The appended record's bookmark is taken after Post, while the cursor is still on it.
    marks["g"] = table.GetBookmark();
    table.SetFilter("Name > 'b'");
    table.SetFiltered(true);
    // Name > 'b' leaves c, d, e, f and g; the blank row and a fail.
    EXPECT_EQ(table.RecordCount(), 5);
    expectMarksLead({"b"});
    table.SetSort("Name DESC");
    table.SetSorted(true);
    expectMarksLead({"b"});
    table.SetFiltered(false);
    // Locate puts the cursor on d so that Delete removes d.
    table.Locate("Name", TVariant("d"), {});
    table.Delete();
    expectMarksLead({"b", "d"});
}

// Locate on the column the table is sorted by searches by halving; it must find exactly what
// a scan of the records in row-map order finds, and still do so once the order is stale.
TEST_F(StrTableTest, LocateOnASortedColumnFindsWhatAScanFinds) {
    const std::vector<std::string> pool = {"", "a", "A", "ab", "Ab", "abc", "abd", "b", "B", "ba", "bab", "c", "\xE9t\xE9"};
    std::vector<std::string> names;
    // Picks pool entries in a repeating but irregular order; for example row 6 gives (42 + 1) % 13
    // = 4, which is "Ab".
    for (int row = 0; row < 120; ++row) names.push_back(pool[(row * 7 + row / 5) % pool.size()]);
    // Raises the row limit so that all 120 filled rows are kept.
    table.SetMaxRows(1000);
    Fill(names);
    std::vector<std::string> searches = pool;
    // Adds searches that fall between or after the stored names, so misses are checked as well as
    // hits.
    searches.insert(searches.end(), {"aa", "abz", "bb", "C", "z"});

    // The expected position is the first record in row-map order whose text equals the search, or
    // starts with it for a partial search. An empty search never matches partially. Locate must
    // return the same result and land on the same position.
    const auto expectLikeAScan = [&] {
        const std::vector<std::string> records = Records();
        for (const bool caseInsensitive : {false, true})
            for (const bool partial : {false, true})
                for (const std::string& search : searches) {
                    TLocateOptions options;
                    if (caseInsensitive) options.Include(loCaseInsensitive);
                    if (partial) options.Include(loPartialKey);
                    const std::string wanted = caseInsensitive ? std::string(LowerCase(search)) : search;
                    int expected = -1;
                    for (int position = 0; position < static_cast<int>(records.size()) && expected < 0; ++position) {
                        const std::string text = caseInsensitive ? std::string(LowerCase(records[position])) : records[position];
                        if (partial ? !wanted.empty() && text.rfind(wanted, 0) == 0 : text == wanted) expected = position;
                    }
                    // Each search starts from record 0, so a failed search is not judged by where
                    // the previous one left the cursor.
                    table.SetRecNo(0);
                    EXPECT_EQ(table.Locate("Name", TVariant(search), options), expected >= 0)
                        << search << " ci " << caseInsensitive << " partial " << partial;
                    if (expected >= 0) {
                        EXPECT_EQ(table.RecNo(), expected) << search;
                    }
                }
    };
    // The sort ignores case when foCaseInsensitive is set, so each sort text is checked under both
    // comparisons against searches of both kinds.
    for (const bool caseInsensitiveSort : {true, false}) {
        TFilterOptions filterOptions;
        if (caseInsensitiveSort) filterOptions.Include(foCaseInsensitive);
        table.SetFilterOptions(filterOptions);
        for (const char* sort : {"Name", "Name DESC", "Name;Qty DESC"}) {
            SCOPED_TRACE(sort);
            // Sorting is switched off first so that switching it back on sorts anew with the new
            // text.
            table.SetSorted(false);
            table.SetSort(sort);
            table.SetSorted(true);
            expectLikeAScan();
        }
    }
    // An edit without live sorting leaves the records out of order.
    table.SetRecNo(0);
    table.Edit();
    table.FieldByName("Name")->SetAsString("zz");
    table.Post();
    // Record 0 now holds zz but stays at position 0, so the search must still find it there.
    searches.push_back("zz");
    expectLikeAScan();
}

} // namespace
} // namespace vux
