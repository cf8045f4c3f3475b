/*
 * Tests how TDataSource passes a dataset's moves, edits and state changes to linked controls.
 * TGridProbe links to a source with a number of buffer rows and a field name. It records the shown
 * values in rows, the cursor's row in activeRow, the edit state in editing and the notifications
 * it hears in log. The fixture adds ten records and links source and grid before the dataset
 * opens, so each test starts with the grid inactive.
 */
#include <gtest/gtest.h>

#include "DataSource.h"
#include "GridProbe.h"
#include "MemoryDataSet.h"

namespace vux {
namespace {

using test::TGridProbe;
using test::TMemoryDataSet;
using Rows = std::vector<std::string>;

// Ten records "r0" .. "r9" shown by a grid of three rows.
class DataLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 10; ++i) data.AddRow({TVariant("r" + std::to_string(i))});
        source.SetDataSet(&data);
    }
    std::string Name() { return data.FieldByName("Name")->AsString(); }

    TMemoryDataSet data{{{"Name", ftString, 10}}};
    TDataSource source;
    // Members are built in declaration order, so the grid is created after the source it takes by
    // reference and is destroyed before it.
    TGridProbe grid{source, 3, "Name"};
};

TEST_F(DataLinkTest, OpeningShowsTheFirstWindowOfRecords) {
    EXPECT_FALSE(grid.Active());
    data.Open();
    EXPECT_TRUE(grid.Active());
    EXPECT_EQ(grid.rows, (Rows{"r0", "r1", "r2"}));
    EXPECT_EQ(grid.activeRow, 0);
    EXPECT_EQ(grid.RecordCount(), 3);
    data.Close();
    EXPECT_FALSE(grid.Active());
    EXPECT_TRUE(grid.rows.empty());
}

TEST_F(DataLinkTest, ScrollingMovesTheCursorInsideTheWindowThenSlidesTheWindow) {
    data.Open();
    data.Next();
    data.Next();
    EXPECT_EQ(grid.rows, (Rows{"r0", "r1", "r2"}));
    EXPECT_EQ(grid.activeRow, 2);
    grid.log.clear();
    // The cursor already sat on the bottom row, so this move slides the window down by one, logged
    // as "scrolled 1", and the cursor stays on row 2.
    data.Next();
    EXPECT_EQ(grid.rows, (Rows{"r1", "r2", "r3"}));
    EXPECT_EQ(grid.activeRow, 2);
    EXPECT_EQ(grid.log, (Rows{"scrolled 1"}));
    data.MoveBy(-3);
    EXPECT_EQ(grid.rows, (Rows{"r0", "r1", "r2"}));
    EXPECT_EQ(grid.activeRow, 0);
    data.Last();
    EXPECT_EQ(grid.rows, (Rows{"r7", "r8", "r9"}));
    EXPECT_EQ(grid.activeRow, 2);
    // From r9 the cursor lands on r5, above the window r7 to r9, so the window moves to start at
    // the cursor and shows it on row 0.
    data.MoveBy(-4);
    EXPECT_EQ(grid.rows, (Rows{"r5", "r6", "r7"}));
    EXPECT_EQ(grid.activeRow, 0);
    EXPECT_EQ(Name(), "r5");
    data.First();
    EXPECT_EQ(grid.rows, (Rows{"r0", "r1", "r2"}));
}

TEST_F(DataLinkTest, SettingTheActiveRecordReadsAnotherRowWithoutMovingTheCursor) {
    data.Open();
    data.Next();
    grid.SetActiveRecord(2);
    EXPECT_EQ(Name(), "r2");
    grid.SetActiveRecord(1);
    EXPECT_EQ(Name(), "r1");
    data.Next();
    EXPECT_EQ(Name(), "r2");
}

TEST_F(DataLinkTest, InsertShowsTheNewRowAtTheCursorAndPostKeepsIt) {
    data.Open();
    data.Next();
    data.Insert();
    EXPECT_TRUE(grid.editing);
    // The blank record goes in at the cursor's row, pushing r1 down and r2 out of the three-row
    // window.
    EXPECT_EQ(grid.rows, (Rows{"r0", "", "r1"}));
    EXPECT_EQ(grid.activeRow, 1);
    data.FieldByName("Name")->SetAsString("new");
    EXPECT_EQ(grid.rows, (Rows{"r0", "new", "r1"}));
    data.Post();
    EXPECT_FALSE(grid.editing);
    EXPECT_EQ(grid.rows, (Rows{"r0", "new", "r1"}));
    EXPECT_EQ(grid.activeRow, 1);
    data.Next();
    data.Next();
    // The two moves reach r1 and then r2, and the window slides by one, so "new" stays between r0
    // and r1.
    EXPECT_EQ(grid.rows, (Rows{"new", "r1", "r2"}));
}

TEST_F(DataLinkTest, CancelledInsertLeavesTheRowsAsTheyWere) {
    data.Open();
    data.MoveBy(2);
    data.Insert();
    EXPECT_EQ(grid.rows, (Rows{"r0", "r1", ""}));
    data.Cancel();
    EXPECT_EQ(grid.rows, (Rows{"r0", "r1", "r2"}));
    EXPECT_EQ(grid.activeRow, 2);
}

TEST_F(DataLinkTest, AppendShowsTheNewRowBelowTheLastRecords) {
    data.Open();
    data.Append();
    EXPECT_EQ(grid.rows, (Rows{"r8", "r9", ""}));
    EXPECT_EQ(grid.activeRow, 2);
    data.FieldByName("Name")->SetAsString("r10");
    data.Post();
    EXPECT_EQ(grid.rows, (Rows{"r8", "r9", "r10"}));
    data.Prior();
    EXPECT_EQ(Name(), "r9");
}

TEST_F(DataLinkTest, DeleteCloseTheGap) {
    data.Open();
    data.Next();
    data.Delete();
    // Deleting r1 closes the gap with r3 from below, and the cursor moves to r2 on the same row.
    EXPECT_EQ(grid.rows, (Rows{"r0", "r2", "r3"}));
    EXPECT_EQ(grid.activeRow, 1);
    data.Last();
    data.Delete();
    // Deleting the last record leaves the cursor on r8, now the last record, so the window ends
    // there.
    EXPECT_EQ(grid.rows, (Rows{"r6", "r7", "r8"}));
    EXPECT_EQ(grid.activeRow, 2);
}

TEST_F(DataLinkTest, DeletingEveryRecordEmptiesTheGrid) {
    TMemoryDataSet small({{"Name", ftString, 10}});
    small.AddRow({TVariant("only")});
    TDataSource smallSource;
    smallSource.SetDataSet(&small);
    TGridProbe smallGrid(smallSource, 3, "Name");
    small.Open();
    EXPECT_EQ(smallGrid.rows, (Rows{"only"}));
    small.Delete();
    EXPECT_TRUE(smallGrid.rows.empty());
    EXPECT_TRUE(small.Bof() && small.Eof());
}

TEST_F(DataLinkTest, StateChangesReachTheLink) {
    data.Open();
    grid.log.clear();
    data.Edit();
    EXPECT_TRUE(grid.editing);
    data.FieldByName("Name")->SetAsString("x");
    data.Post();
    EXPECT_FALSE(grid.editing);
    // The link must hear its notifications in exactly this order: a state change on Edit, two
    // record notices, a state change on Post, then a data change.
    EXPECT_EQ(grid.log, (Rows{"editing", "record", "record", "editing", "changed"}));
}

TEST_F(DataLinkTest, DisabledControlsHearNothingUntilEnabled) {
    data.Open();
    grid.log.clear();
    data.DisableControls();
    // DisableControls nests, and each call needs its own EnableControls, so after the first enable
    // below the link is still silent.
    data.DisableControls();
    EXPECT_TRUE(data.ControlsDisabled());
    data.MoveBy(5);
    data.Edit();
    data.FieldByName("Name")->SetAsString("x");
    data.Post();
    data.EnableControls();
    EXPECT_TRUE(grid.log.empty());
    data.EnableControls();
    EXPECT_FALSE(data.ControlsDisabled());
    // The move, edit and post made while disabled reach the link only as one data change, on the
    // last enable.
    EXPECT_EQ(grid.log, (Rows{"changed"}));
    EXPECT_EQ(grid.rows[grid.activeRow], "x");
}

TEST_F(DataLinkTest, GrowingAndShrinkingTheGridKeepsTheCursorRecord) {
    data.Open();
    data.MoveBy(4);
    grid.SetBufferCount(6);
    grid.Paint();
    EXPECT_EQ(grid.rows.size(), 6u);
    EXPECT_EQ(grid.rows[grid.activeRow], "r4");
    grid.SetBufferCount(2);
    grid.Paint();
    EXPECT_EQ(grid.rows.size(), 2u);
    EXPECT_EQ(grid.rows[grid.activeRow], "r4");
    EXPECT_EQ(Name(), "r4");
}

TEST_F(DataLinkTest, TwoLinksWithDifferentWindowsEachFollowTheCursor) {
    TGridProbe tall(source, 5, "Name");
    data.Open();
    data.MoveBy(6);
    EXPECT_EQ(grid.rows[grid.activeRow], "r6");
    EXPECT_EQ(tall.rows[tall.activeRow], "r6");
    EXPECT_EQ(grid.rows.size(), 3u);
    EXPECT_EQ(tall.rows.size(), 5u);
    data.MoveBy(-6);
    EXPECT_EQ(grid.rows, (Rows{"r0", "r1", "r2"}));
    EXPECT_EQ(tall.rows, (Rows{"r0", "r1", "r2", "r3", "r4"}));
}

TEST_F(DataLinkTest, DataSourceRaisesItsEventsAndCanBeDisabled) {
    int stateChanges = 0;
    int dataChanges = 0;
    source.SetOnStateChange([&](TObject*) { ++stateChanges; });
    source.SetOnDataChange([&](TObject*, TField*) { ++dataChanges; });
    data.Open();
    EXPECT_EQ(stateChanges, 1);
    data.Next();
    // Opening raises one state change and no data change; this Next raises the first data change.
    EXPECT_EQ(dataChanges, 1);
    // Disabling the source makes its links inactive and its State dsInactive while the dataset
    // stays open, and events stop reaching the handlers.
    source.SetEnabled(false);
    EXPECT_FALSE(grid.Active());
    EXPECT_EQ(source.State(), dsInactive);
    data.Next();
    EXPECT_EQ(dataChanges, 1);
    source.SetEnabled(true);
    EXPECT_TRUE(grid.Active());
    EXPECT_EQ(grid.rows[grid.activeRow], "r2");
}

TEST_F(DataLinkTest, LinkEditUsesTheDataSourcesAutoEdit) {
    data.Open();
    source.SetAutoEdit(false);
    // Edit through the link needs both the source's AutoEdit and a link that is not read-only;
    // only then does the dataset enter dsEdit.
    EXPECT_FALSE(grid.Edit());
    source.SetAutoEdit(true);
    grid.SetReadOnly(true);
    EXPECT_FALSE(grid.Edit());
    grid.SetReadOnly(false);
    EXPECT_TRUE(grid.Edit());
    EXPECT_EQ(data.State(), dsEdit);
}

// The source and the grid outlive the dataset in the inner block; destroying the dataset must
// clear the source's DataSet and make the link inactive.
TEST(DataSourceLifetimeTest, FreeingTheDatasetDetachesItsDataSources) {
    TDataSource source;
    TGridProbe grid(source, 2, "Name");
    {
        TMemoryDataSet data({{"Name", ftString, 10}});
        data.AddRow({TVariant("a")});
        source.SetDataSet(&data);
        data.Open();
        EXPECT_TRUE(grid.Active());
    }
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_FALSE(grid.Active());
}

} // namespace
} // namespace vux
