/*
 * Tests that a grid probe on a TDataSource follows a string table of five records, A to E, as the
 * cursor moves and records are inserted, deleted, moved, emptied and edited. The probe lists in
 * rows the Name text of the three records it shows. Its activeRow is the cursor's place among
 * those rows, and editing is set while the table is in an edit state.
 */
#include "DataSource.h"
#include "GridProbe.h"
#include "StrTableFixture.h"

namespace vux {
namespace {

using test::TGridProbe;
using Rows = std::vector<std::string>;

// A grid of three rows over a string table of five records "A" .. "E".
class StrGridTest : public test::StrTableTest {
protected:
    void SetUp() override {
        StrTableTest::SetUp();
        source.SetDataSet(&table);
        Fill({"A", "B", "C", "D", "E"});
    }

    TDataSource source;
    TGridProbe grid{source, 3, "Name"};
};

TEST_F(StrGridTest, TheGridShowsTheFirstRecordsAndFollowsScrolling) {
    EXPECT_EQ(grid.rows, (Rows{"A", "B", "C"}));
    EXPECT_EQ(grid.activeRow, 0);
    // From A, three steps reach D, and the window scrolls only far enough to make D its last row.
    table.MoveBy(3);
    EXPECT_EQ(grid.rows, (Rows{"B", "C", "D"}));
    EXPECT_EQ(grid.activeRow, 2);
    table.Last();
    EXPECT_EQ(grid.rows, (Rows{"C", "D", "E"}));
    table.SetRecNo(0);
    EXPECT_EQ(grid.rows[grid.activeRow], "A");
}

TEST_F(StrGridTest, AnInsertedRecordAppearsAtTheEndWhenPosted) {
    table.Next();
    // Insert puts a blank row at the cursor, before B; Post then shows F after E, at the end.
    table.Insert();
    EXPECT_EQ(grid.rows, (Rows{"A", "", "B"}));
    EXPECT_TRUE(grid.editing);
    table.FieldByName("Name")->SetAsString("F");
    table.Post();
    EXPECT_EQ(grid.rows, (Rows{"D", "E", "F"}));
    EXPECT_EQ(grid.activeRow, 2);
    EXPECT_FALSE(grid.editing);
}

TEST_F(StrGridTest, DeletingCloseTheGapInTheGrid) {
    table.Next();
    table.Delete();
    EXPECT_EQ(grid.rows, (Rows{"A", "C", "D"}));
    EXPECT_EQ(grid.activeRow, 1);
    table.Last();
    EXPECT_EQ(grid.rows, (Rows{"C", "D", "E"}));
    // Deleting the last record, E, puts the cursor on D, which the window shows as its last row.
    table.Delete();
    EXPECT_EQ(grid.rows, (Rows{"A", "C", "D"}));
    EXPECT_EQ(grid.activeRow, 2);
}

TEST_F(StrGridTest, MoveRowAndInsertBlankRowShowInTheGrid) {
    table.MoveRow(0, 2);
    EXPECT_EQ(grid.rows[grid.activeRow], "A");
    grid.Paint();
    EXPECT_EQ(Records(), (Rows{"B", "C", "A", "D", "E"}));
    table.First();
    EXPECT_EQ(grid.rows, (Rows{"B", "C", "A"}));
    table.InsertBlankRow(true);
    // The cursor's row in the grid stays where it was; the blank record is now on it.
    EXPECT_EQ(grid.rows, (Rows{"", "C", "A"}));
    EXPECT_EQ(grid.activeRow, 0);
    table.Prior();
    EXPECT_EQ(grid.rows, (Rows{"B", "", "C"}));
}

TEST_F(StrGridTest, EmptyTableEmptiesTheGrid) {
    table.EmptyTable();
    EXPECT_TRUE(grid.Active());
    EXPECT_TRUE(grid.rows.empty());
    Fill({"X"});
    EXPECT_EQ(grid.rows, (Rows{"X"}));
}

TEST_F(StrGridTest, EditingACellShowsInTheGridRow) {
    table.Next();
    table.Edit();
    table.FieldByName("Name")->SetAsString("b!");
    EXPECT_EQ(grid.rows, (Rows{"A", "b!", "C"}));
    table.Post();
    EXPECT_EQ(grid.rows, (Rows{"A", "b!", "C"}));
}

} // namespace
} // namespace vux
