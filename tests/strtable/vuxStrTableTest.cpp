/*
 * Tests the string table's basic life cycle through the StrTableTest fixture: opening and Reindex,
 * cursor movement, editing, posting and cancelling, deleting, emptying, blank-row insertion, row
 * moves, bookmarks and bulk updates. Cells are read and written by (column, row); column 0 is Name
 * and column 1 is Qty, which the fixture fills with each row's 1-based position. The tests rely on
 * the row map, which lists the data row shown at each record position. Most tests read the result
 * back as the record list or the raw cells.
 */
#include "StrTableFixture.h"

namespace vux {
namespace {

using test::ExpectError;
using test::StrTableTest;
using Names = std::vector<std::string>;

TEST_F(StrTableTest, OpeningDoesNotRebuildTheRowMapReindexDoes) {
    // A cell written before opening is not seen by Open; only Reindex builds the row map from the
    // stores.
    table.SetCell(0, 0, "a");
    table.Open();
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_TRUE(table.Bof() && table.Eof());
    table.Reindex();
    EXPECT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(Name(), "a");
}

TEST_F(StrTableTest, ReindexOpensAClosedTableOnItsFirstRecord) {
    Fill({"a", "b", "c"});
    EXPECT_TRUE(table.Active());
    EXPECT_EQ(Name(), "a");
    EXPECT_EQ(table.RecNo(), 0);
    EXPECT_EQ(RowMap(), (std::vector<int>{0, 1, 2}));
}

TEST_F(StrTableTest, RecordNumbersCountFromZeroAndIgnoreOutOfRangeValues) {
    Fill({"a", "b"});
    EXPECT_EQ(table.RecNo(), 0);
    // With two records, 2 is past the end and -1 is before the start; both are ignored and the
    // cursor stays on a.
    table.SetRecNo(2);
    EXPECT_EQ(Name(), "a");
    table.SetRecNo(-1);
    EXPECT_EQ(Name(), "a");
    table.SetRecNo(1);
    EXPECT_EQ(Name(), "b");
    EXPECT_EQ(table.RecNo(), 1);
}

TEST_F(StrTableTest, CursorWalksTheRowMap) {
    Fill({"a", "b", "c"});
    std::string walked;
    for (table.First(); !table.Eof(); table.Next()) walked += Name();
    EXPECT_EQ(walked, "abc");
    table.Last();
    EXPECT_EQ(Name(), "c");
    // Starting from c, two Priors reach a; the third sets Bof and leaves the cursor on a.
    table.Prior();
    table.Prior();
    table.Prior();
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(Name(), "a");
}

TEST_F(StrTableTest, OperationsOpenAClosedTableUnlessAutoOpenIsOff) {
    table.First();
    EXPECT_TRUE(table.Active());
    table.Close();
    table.SetAllowAutoOpen(false);
    ExpectError<EDatabaseError>([&] { table.First(); }, "tbl: Cannot perform this operation on a closed dataset");
}

TEST_F(StrTableTest, InsertedRecordsAlwaysGoToTheEnd) {
    Fill({"a", "b", "c"});
    // Insert is called with the cursor on a, yet the new record is posted after c.
    table.Insert();
    table.FieldByName("Name")->SetAsString("new");
    table.Post();
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(Name(), "new");
    EXPECT_EQ(Records(), (Names{"a", "b", "c", "new"}));
    // The inserted record's Qty cell is empty because no Qty was set.
    EXPECT_EQ(table.GetCell(1, 3), "");
    table.Append();
    table.FieldByName("Qty")->SetAsInteger(5);
    table.Post();
    EXPECT_EQ(table.RecNo(), 4);
    EXPECT_EQ(table.GetCell(1, 4), "5");
}

TEST_F(StrTableTest, NewRecordsWithOnlyEmptyFieldsStillGetRowsOfTheirOwn) {
    table.Open();
    for (int i = 0; i < 2; ++i) {
        table.Append();
        table.FieldByName("Name")->SetAsString("");
        table.Post();
    }
    // Each blank append gets its own data row, and the cursor stays on the second so that Edit
    // changes row 1.
    EXPECT_EQ(RowMap(), (std::vector<int>{0, 1}));
    EXPECT_EQ(table.DataRowCount(), 2);
    table.Edit();
    table.FieldByName("Name")->SetAsString("second");
    table.Post();
    EXPECT_EQ(Records(), (Names{"", "second"}));
}

TEST_F(StrTableTest, CancelLeavesNoTrace) {
    Fill({"a", "b"});
    table.Edit();
    table.FieldByName("Name")->SetAsString("changed");
    EXPECT_EQ(Name(), "changed");
    // Until Post, the edit is shown through the field while the data cell still holds the old
    // value.
    EXPECT_EQ(table.GetCell(0, 0), "a");
    table.Cancel();
    EXPECT_EQ(Name(), "a");
    table.Append();
    table.FieldByName("Name")->SetAsString("gone");
    table.Cancel();
    // A cancelled append leaves neither a row-map entry nor a data row.
    EXPECT_EQ(RowMap(), (std::vector<int>{0, 1}));
    EXPECT_EQ(table.DataRowCount(), 2);
}

TEST_F(StrTableTest, FieldsCannotBeWrittenOutsideEditing) {
    Fill({"a"});
    ExpectError<EDatabaseError>([&] { table.FieldByName("Name")->SetAsString("x"); }, "Table is not in edit mode");
}

TEST_F(StrTableTest, PostingANewRecordAtMaxRowsShowsTheMessageAndDropsIt) {
    table.SetMaxRows(2);
    Fill({"a", "b"});
    int afterPost = 0;
    table.SetAfterPost([&](TDataSet*) { ++afterPost; });
    table.Append();
    table.FieldByName("Name")->SetAsString("c");
    table.Post();
    // At the limit of 2 rows, Post of a third record shows this text. AfterPost still runs once,
    // the table returns to browse and nothing is stored.
    EXPECT_EQ(prompt->Texts(), Names{"Maximum row count exceeded. Data will not be included"});
    EXPECT_EQ(afterPost, 1);
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.DataRowCount(), 2);
    EXPECT_EQ(Records(), (Names{"a", "b"}));
}

TEST_F(StrTableTest, UniqueFirstStoreRefusesDuplicatesWithoutRegardToCase) {
    table.SetUniqueStoreZero(true);
    Fill({"a", "b"});
    table.Next();
    table.Edit();
    table.FieldByName("Name")->SetAsString("A");
    // "A" clashes with "a" in row 0 because the check ignores case; the table stays in edit so the
    // value can be corrected.
    ExpectError<EDatabaseError>([&] { table.Post(); }, "tbl: \"A\" duplicates an entry already in store <Name>");
    EXPECT_EQ(table.State(), dsEdit);
    // A record may keep its own value: "b" clashes only with itself.
    table.FieldByName("Name")->SetAsString("b");
    table.Post();
    EXPECT_EQ(table.GetCell(0, 1), "b");
    table.Append();
    table.FieldByName("Name")->SetAsString("B");
    EXPECT_THROW(table.Post(), EDatabaseError);
    EXPECT_EQ(table.State(), dsInsert);
}

TEST_F(StrTableTest, UniqueFirstStoreChecksBeforeBeforePost) {
    table.SetUniqueStoreZero(true);
    Fill({"a", ""});
    bool beforePost = false;
    table.SetBeforePost([&](TDataSet*) { beforePost = true; });
    // The appended record's Name is empty, which clashes with row 1's empty Name.
    table.Append(); // an empty value is a duplicate of the empty one
    EXPECT_THROW(table.Post(), EDatabaseError);
    // The uniqueness check runs before BeforePost, which never fires here.
    EXPECT_FALSE(beforePost);
}

TEST_F(StrTableTest, RequiredFieldsMustNotBeEmpty) {
    table.InitFieldDefs();
    table.FieldDefs()[0].CreateField()->SetRequired(true);
    table.FieldDefs()[1].CreateField();
    bool beforePost = false;
    table.SetBeforePost([&](TDataSet*) { beforePost = true; });
    table.Open();
    table.Append();
    table.FieldByName("Qty")->SetAsInteger(1);
    ExpectError<EDatabaseError>([&] { table.Post(); }, "Required field: Name is empty");
    // Unlike the uniqueness check, the required-field check runs after BeforePost, and no data row
    // is written.
    EXPECT_TRUE(beforePost);
    EXPECT_EQ(table.State(), dsInsert);
    EXPECT_EQ(table.DataRowCount(), 0);
}

TEST_F(StrTableTest, ReadOnlyTablesRefuseChanges) {
    Fill({"a"});
    table.SetReadOnly(true);
    EXPECT_FALSE(table.CanModify());
    EXPECT_THROW(table.Edit(), EDatabaseError);
    EXPECT_THROW(table.Append(), EDatabaseError);
    EXPECT_THROW(table.Delete(), EDatabaseError);
    EXPECT_EQ(Records(), Names{"a"});
}

TEST_F(StrTableTest, DeleteRemovesTheDataRowAndShowsTheNextRecord) {
    Fill({"a", "b", "c", "d"});
    table.SetRecNo(1);
    table.Delete();
    EXPECT_EQ(Name(), "c");
    EXPECT_EQ(Records(), (Names{"a", "c", "d"}));
    EXPECT_EQ(RowMap(), (std::vector<int>{0, 1, 2}));
    // After b is removed, c's cells move up to data row 1, so its Qty 3 is read at row 1.
    EXPECT_EQ(table.GetCell(1, 1), "3");
    table.Last();
    table.Delete();
    // Deleting the last record moves the cursor back to the one before it.
    EXPECT_EQ(Name(), "c");
    table.Delete();
    table.Delete();
    EXPECT_TRUE(table.IsEmpty());
}

TEST_F(StrTableTest, DeleteOnlyShortensStoresThatReachTheRow) {
    Fill({"a", "b", "c"});
    table.SetCell(1, 2, "");
    // Store 1 is shortened to two cells, so it no longer reaches row 2.
    table.DataStores()[1].Data().Delete(2);
    table.Last();
    table.Delete();
    EXPECT_EQ(table.DataStores()[0].Data().Count(), 2);
    // Deleting row 2 removes a cell only from store 0; store 1 keeps its two cells.
    EXPECT_EQ(table.DataStores()[1].Data().Count(), 2);
}

TEST_F(StrTableTest, CloseEmptiesTheTableUnlessEmptyOnCloseIsOff) {
    Fill({"a", "b"});
    table.Close();
    table.Open();
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_EQ(table.DataRowCount(), 0);
    Fill({"a", "b"});
    table.SetEmptyOnClose(false);
    table.Close();
    table.Open();
    EXPECT_EQ(Records(), (Names{"a", "b"}));
    EXPECT_EQ(Name(), "a");
}

TEST_F(StrTableTest, AFailedOpenKeepsTheCells) {
    table.SetCell(0, 0, "a");
    table.InitFieldDefs();
    table.FieldDefs()[0].CreateField();
    table.CreateField("Calc", ftInteger, 0, fkCalculated);
    // The calculated field's handler throws, so Reindex fails while opening.
    table.SetOnCalcFields([](TDataSet*) { throw EConvertError("'x' is not a valid integer value"); });
    EXPECT_THROW(table.Reindex(), EConvertError);
    EXPECT_FALSE(table.Active());
    // The failed open leaves the table closed and the cells untouched.
    EXPECT_EQ(table.GetCell(0, 0), "a");
}

TEST_F(StrTableTest, EmptyTableRemovesEveryCellAndKeepsTheStores) {
    Fill({"a", "b"});
    table.EmptyTable();
    EXPECT_TRUE(table.Active());
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.DataRowCount(), 0);
    EXPECT_EQ(table.DataStores().Count(), 2);
    table.Close();
    // Emptying a closed table does not open it.
    table.EmptyTable();
    EXPECT_FALSE(table.Active());
}

TEST_F(StrTableTest, InsertBlankRowAfterTheCurrentRecord) {
    Fill({"A", "B", "C"});
    table.SetRecNo(1);
    table.InsertBlankRow(true);
    EXPECT_EQ(Records(), (Names{"A", "B", "", "C"}));
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(table.GetCell(1, 3), "3");
    // With false, the blank row goes in at the cursor's position (before the current blank), and
    // the cursor stays at 2 on the new row.
    table.InsertBlankRow(false);
    EXPECT_EQ(Records(), (Names{"A", "B", "", "", "C"}));
    EXPECT_EQ(table.RecNo(), 2);
}

TEST_F(StrTableTest, InsertBlankRowPostsAPendingEditFirst) {
    Fill({"A", "B"});
    table.Edit();
    table.FieldByName("Name")->SetAsString("A2");
    table.InsertBlankRow(true);
    // The edit to A2 is posted before the blank row is inserted after it.
    EXPECT_EQ(Records(), (Names{"A2", "", "B"}));
}

TEST_F(StrTableTest, InsertBlankRowOnAnEmptyTableAddsNoRowUnlessOnNewRecordFillsOne) {
    table.Open();
    // On an empty table the blank row adds no record; once OnNewRecord sets Qty, one record is
    // added with that cell.
    table.InsertBlankRow(true);
    EXPECT_EQ(table.RecordCount(), 0);
    table.SetOnNewRecord([](TDataSet* dataSet) { dataSet->FieldByName("Qty")->SetAsInteger(1); });
    table.InsertBlankRow(true);
    EXPECT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(table.GetCell(1, 0), "1");
}

TEST_F(StrTableTest, MoveRowMovesCellsAndPutsTheCursorThere) {
    Fill({"A", "B", "C"});
    table.MoveRow(0, 2);
    EXPECT_EQ(Records(), (Names{"B", "C", "A"}));
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(Name(), "A");
    // A's Qty of 1 moves with it to row 2.
    EXPECT_EQ(table.GetCell(1, 2), "1");
    table.MoveRow(2, 2);
    // A move onto its own row and a move from -1 change nothing.
    table.MoveRow(-1, 0);
    EXPECT_EQ(Records(), (Names{"B", "C", "A"}));
    table.MoveRow(0, 4); // beyond the rows: the stores are padded first
    // Rows are padded to B, C, A, "", ""; B is then taken out and put in at position 4, giving C,
    // A, "", "", B.
    EXPECT_EQ(Records(), (Names{"C", "A", "", "", "B"}));
}

TEST_F(StrTableTest, BookmarksAreNumbersThatTravelWithTheirRows) {
    Fill({"A", "B", "C"});
    table.Last();
    const TBookmark c = table.GetBookmark();
    table.First();
    const TBookmark a = table.GetBookmark();
    // Numbers are handed out as rows are first fetched: A, then C (B was never fetched).
    EXPECT_EQ(BookmarkToInt64(a), 1);
    EXPECT_EQ(BookmarkToInt64(c), 2);
    table.MoveRow(2, 0); // C, A, B
    table.GotoBookmark(a);
    EXPECT_EQ(Name(), "A");
    table.SetRecNo(2);
    table.Delete();      // C, A
    // With C, A, B, deleting position 2 removes B, so c still leads to C at position 0.
    table.GotoBookmark(c);
    EXPECT_EQ(Name(), "C");
    // The blank row goes in after C, so A moves to position 2 and its bookmark follows it.
    table.InsertBlankRow(true); // C, blank, A
    table.GotoBookmark(a);
    EXPECT_EQ(Name(), "A");
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_TRUE(table.BookmarkValid(a));
    EXPECT_FALSE(table.BookmarkValid(BookmarkFromInt64(99)));
    // An unknown bookmark is invalid, and going to it leaves the cursor on A.
    table.GotoBookmark(BookmarkFromInt64(99));
    EXPECT_EQ(Name(), "A");
}

TEST_F(StrTableTest, EmptyingKeepsTheBookmarkNumbersOfTheDataRows) {
    Fill({"A", "B"});
    table.Next();
    const TBookmark second = table.GetBookmark();
    // Emptying keeps the numbers given to data rows, so the bookmark of data row 1 stays valid.
    table.EmptyTable();
    EXPECT_FALSE(table.BookmarkValid(BookmarkFromInt64(99)));
    EXPECT_TRUE(table.BookmarkValid(second));
    Fill({"X", "Y", "Z"});
    table.Last();
    // Z is at data row 2, which was never fetched before, so it gets the next number, 3.
    EXPECT_EQ(BookmarkToInt64(table.GetBookmark()), 3);
    table.GotoBookmark(second);
    // The old bookmark now leads to Y, the new cell at data row 1.
    EXPECT_EQ(Name(), "Y");
}

TEST_F(StrTableTest, BulkUpdatesHandOutNoBookmarksAndRefreshAtTheEnd) {
    Fill({"A"});
    table.BeginBulkUpdate();
    EXPECT_TRUE(table.ControlsDisabled());
    table.SetCell(0, 1, "B");
    table.Reindex();
    table.Last();
    // During a bulk update, cells and Reindex still work, but GetBookmark hands out an empty
    // bookmark.
    EXPECT_TRUE(table.GetBookmark().empty());
    table.EndBulkUpdate();
    EXPECT_FALSE(table.ControlsDisabled());
    table.Last();
    // After the update ends, B is fetched and gets number 2.
    EXPECT_EQ(BookmarkToInt64(table.GetBookmark()), 2);
    EXPECT_EQ(Records(), (Names{"A", "B"}));
}

TEST_F(StrTableTest, EndBulkUpdateOpensAClosedTable) {
    table.BeginBulkUpdate();
    table.EndBulkUpdate();
    EXPECT_TRUE(table.Active());
}

} // namespace
} // namespace vux
