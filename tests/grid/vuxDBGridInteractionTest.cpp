/*
 * Drives a multi-select data grid over the fixture's dataset data with synthetic mouse, key, wheel
 * and drag events, then checks the selection, current record, dataset state and row count. The
 * fixture's Click and Key address cells in grid coordinates, with column 0 the indicator and row 0
 * the titles, so Click(1, n) hits record n while nothing is scrolled. SetUp's options without
 * eoKeepSelection are the baseline, and each test switches single options to show what they gate.
 */
#include <QDragMoveEvent>
#include <QMimeData>
#include <QWheelEvent>

#include "DBGridFixture.h"
#include "RecordingPrompt.h"

namespace vux {
namespace {

// A multi-select grid without row selection, with the current record at the top.
class DBGridInteractionTest : public test::DBGridFixture {
protected:
    void SetUp() override {
        DBGridFixture::SetUp();
        grid->SetOptions({dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs, dgAlwaysShowSelection, dgConfirmDelete,
                          dgMultiSelect});
        grid->SetExOptions(grid->ExOptions() - TExOptions{eoKeepSelection});
        // Counts OnChangeSelection calls, which ShiftClickSelectsTheRangeInEitherDirection checks
        // fire.
        grid->SetOnChangeSelection([this](TObject*) { ++selectionChanges; });
        Show();
    }
    // Sends one wheel event at (50, 50) with a vertical angle delta; Qt counts 120 as one notch,
    // and negative values turn the wheel towards the user.
    void Wheel(int delta) {
        QWheelEvent event(QPointF(50, 50), grid->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid, &event);
    }
    // Drags the pointer with a button held from one point to another.
    void Drag(Qt::MouseButton button, QPoint from, QPoint to) {
        QTest::mousePress(grid, button, Qt::NoModifier, from);
        QTest::mouseMove(grid, to);
        QTest::mouseRelease(grid, button, Qt::NoModifier, to);
    }
    // A drag from another program entering the grid at its middle and moving to height y; true
    // when the grid took it. The drag leaves again, so that every call starts afresh.
    bool DragMoveAt(int y) {
        QMimeData mime;
        mime.setText("row");
        QDragEnterEvent enter(QPoint(100, grid->ClientHeight() / 2), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(grid, &enter);
        QDragMoveEvent move(QPoint(100, y), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(grid, &move);
        QDragLeaveEvent leave;
        QApplication::sendEvent(grid, &leave);
        // Both the enter and the move must be accepted for true, so a move refused by OnDragOver
        // gives false.
        return enter.isAccepted() && move.isAccepted();
    }
    int selectionChanges = 0;
};

TEST_F(DBGridInteractionTest, ShiftClickSelectsTheRangeInEitherDirection) {
    Click(1, 3);
    // The Shift-click from record 3 selects 3 to 6 and makes 6 current.
    Click(1, 6, Qt::ShiftModifier);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(Id(), 6);
    // A second Shift-click above them adds 2, and 4 to 6 stay selected.
    Click(1, 2, Qt::ShiftModifier);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(Id(), 2);
    EXPECT_GT(selectionChanges, 0);
}

TEST_F(DBGridInteractionTest, CtrlClickTogglesAndAPlainClickReplaces) {
    // The plain click selects record 2, which stays selected when the Ctrl-clicks add 4 and 5.
    Click(1, 2);
    Click(1, 4, Qt::ControlModifier);
    Click(1, 5, Qt::ControlModifier);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{2, 4, 5}));
    // A Ctrl-click on a selected row removes only that row.
    Click(1, 4, Qt::ControlModifier);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{2, 5}));
    // A plain click drops the earlier set and selects only 7.
    Click(1, 7);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{7}));
    // With eoKeepSelection a plain click leaves the selection as it was.
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoKeepSelection});
    Click(1, 3);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{7}));
}

TEST_F(DBGridInteractionTest, ShiftArrowsGrowAndShrinkARange) {
    // The unshifted Down moves from record 1 to 2 without selecting anything. Three Shift+Down
    // then select 2 to 5, including the starting row.
    Key(Qt::Key_Down);
    for (int step = 0; step < 3; ++step) Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{2, 3, 4, 5}));
    // Shift+Up gives back the last row, leaving 2 to 4 selected with 4 current.
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Id(), 4);
    // A move without Shift clears the selection.
    Key(Qt::Key_Down);
    EXPECT_TRUE(SelectedIds().empty());
}

TEST_F(DBGridInteractionTest, SelectAllUnselectAllAndInvertByKeysAndTheBox) {
    // Ctrl+A selects all rows, Ctrl+U none, and Ctrl+R inverts the selection, so one selected row
    // of kRows leaves kRows - 1.
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid->SelectedRows().Count(), kRows);
    Key(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(grid->SelectedRows().Count(), 0);
    Click(1, 2, Qt::ControlModifier);
    Key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(grid->SelectedRows().Count(), kRows - 1);
    // The select-all box clears a selection, then selects everything.
    Click(0, 0);
    EXPECT_EQ(grid->SelectedRows().Count(), 0);
    Click(0, 0);
    EXPECT_EQ(grid->SelectedRows().Count(), kRows);
    // With eoNoQuickSelectAll, the box no longer clears a full selection.
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoNoQuickSelectAll});
    Click(0, 0);
    EXPECT_EQ(grid->SelectedRows().Count(), kRows);
}

TEST_F(DBGridInteractionTest, CtrlDeleteRespectsTheProtectionAndTheSelection) {
    test::TScopedPrompt prompt;
    // eoDisableDelete is on by default: nothing is deleted and nothing asked.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(data->RowCount(), kRows);
    EXPECT_TRUE(prompt->shown.empty());
    grid->SetExOptions(grid->ExOptions() - TExOptions{eoDisableDelete});
    // One selected row (not the current one) is the row deleted.
    Click(1, 3);
    // Ctrl-clicking 5 adds it and Ctrl-clicking 3 removes 3 again, leaving 5 selected and 3
    // current.
    Click(1, 5, Qt::ControlModifier);
    Click(1, 3, Qt::ControlModifier);
    ASSERT_EQ(SelectedIds(), (std::vector<int>{5}));
    // Answers are used in order: the first Ctrl+Delete is refused with mrNo and the second
    // proceeds with mrYes.
    prompt->answers = {mrNo, mrYes};
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(data->RowCount(), kRows);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(data->RowCount(), kRows - 1);
    for (int index = 0; index < data->RowCount(); ++index) EXPECT_NE(data->Row(index)[0].AsInteger(), 5);
    // Several selected rows are asked about together.
    Click(1, 1);
    // Records 1 and 2 are selected, so one yes deletes both and the count falls to kRows - 3.
    Click(1, 2, Qt::ShiftModifier);
    prompt->answers = {mrYes};
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(data->RowCount(), kRows - 3);
    // Nothing selected: the current record; without dgConfirmDelete nothing is asked.
    grid->SetOptions(grid->Options() - TDBGridOptions{dgConfirmDelete});
    grid->UnselectAll();
    // With nothing selected, the current record is deleted without a prompt and another record
    // becomes current.
    const int current = Id();
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(data->RowCount(), kRows - 4);
    EXPECT_NE(Id(), current);
    // One selected row gets the single-record question, asked twice here, and the pair gets the
    // plural question.
    EXPECT_EQ(prompt->Texts(), (std::vector<std::string>{"Delete a record?", "Delete a record?",
                                                         "Do you really want to delete the selected records?"}));
}

TEST_F(DBGridInteractionTest, CtrlDeleteOnAnEmptyDatasetAsksAndReportsNothing) {
    test::TScopedPrompt prompt;
    grid->SetExOptions(grid->ExOptions() - TExOptions{eoDisableDelete});
    while (!data->IsEmpty()) data->Delete();
    // On the emptied dataset, Ctrl+Delete shows nothing and the dataset stays in browse state.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(prompt->shown.empty());
    EXPECT_EQ(data->State(), dsBrowse);
}

TEST_F(DBGridInteractionTest, DownOnTheLastRecordAppendsUnlessProtected) {
    grid->SetOptions(grid->Options() + TDBGridOptions{dgEditing});
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_Down); // eoDisableInsert is on by default
    EXPECT_EQ(data->State(), dsBrowse);
    // Insert is blocked by the same option.
    Key(Qt::Key_Insert);
    EXPECT_EQ(data->State(), dsBrowse);
    grid->SetExOptions(grid->ExOptions() - TExOptions{eoDisableInsert});
    // With inserts allowed, a read-only dataset still blocks the append.
    data->SetReadOnly(true);
    Key(Qt::Key_Down);
    EXPECT_EQ(data->State(), dsBrowse);
    data->SetReadOnly(false);
    Key(Qt::Key_Down);
    EXPECT_EQ(data->State(), dsInsert);
}

TEST_F(DBGridInteractionTest, EnterLikeTabMovesThroughColumnsAndAppendsAtTheEnd) {
    grid->SetOptions(grid->Options() + TDBGridOptions{dgEditing});
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoENTERlikeTAB} - TExOptions{eoDisableInsert});
    // Ctrl+End leaves the grid in column 1, and each Return moves one column to the right.
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->Col(), 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->Col(), 2);
    for (int step = 0; step < 3; ++step) Key(Qt::Key_Return);
    EXPECT_EQ(grid->Col(), grid->ColCount() - 1);
    // Return in the last column of the last record appends a record and returns to column 1.
    Key(Qt::Key_Return);
    EXPECT_EQ(data->State(), dsInsert);
    EXPECT_EQ(grid->Col(), 1);
}

// A grid that does not edit its records (no dgEditing, or ReadOnly) adds none at their end.
TEST_F(DBGridInteractionTest, AGridThatDoesNotEditAddsNoRecordAtTheEnd) {
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoENTERlikeTAB} - TExOptions{eoDisableInsert});
    // readOnly sets the grid's ReadOnly, not the dataset's.
    struct Case {
        bool editing, readOnly;
        Qt::Key key;
    };
    for (const Case& c : {Case{false, false, Qt::Key_Down}, Case{false, false, Qt::Key_Return},
                          Case{true, true, Qt::Key_Down}, Case{true, true, Qt::Key_Return}}) {
        // SCOPED_TRACE labels any failure with its case.
        SCOPED_TRACE(testing::Message() << "editing " << c.editing << " read-only " << c.readOnly << " key " << c.key);
        TDBGridOptions options = grid->Options();
        if (c.editing) options.Include(dgEditing);
        else options.Exclude(dgEditing);
        grid->SetOptions(options);
        grid->SetReadOnly(c.readOnly);
        // Each case starts in the last column of the last record, where either key would otherwise
        // append.
        Key(Qt::Key_End, Qt::ControlModifier);
        grid->SetCol(grid->ColCount() - 1);
        Key(c.key);
        EXPECT_EQ(data->State(), dsBrowse);
        EXPECT_EQ(data->RowCount(), kRows);
    }
}

TEST_F(DBGridInteractionTest, SpaceAndClicksToggleBooleanCells) {
    // The click on Active of record 1 already toggles it, so it now reads true.
    Click(3, 1); // Active of record 1: false
    EXPECT_TRUE(data->FieldByName("Active")->AsBoolean());
    Key(Qt::Key_Space);
    EXPECT_FALSE(data->FieldByName("Active")->AsBoolean());
    // Items(2) is the Active column shown in grid column 3; once it is read-only, Space leaves the
    // value alone.
    grid->Columns().Items(2)->SetReadOnly(true);
    Key(Qt::Key_Space);
    EXPECT_FALSE(data->FieldByName("Active")->AsBoolean());
}

TEST_F(DBGridInteractionTest, RightClicksRaiseOnlyTheirEvents) {
    int rightClicks = 0;
    TvuxDBColumn* clicked = nullptr;
    grid->SetOnRightClick([&](TvuxDBColumn* column) {
        ++rightClicks;
        clicked = column;
    });
    // A click on the title row raises nothing. The data cell in grid column 2 reports column index
    // 1 because of the indicator offset.
    QTest::mouseClick(grid, Qt::RightButton, Qt::NoModifier, Centre(2, 0));
    EXPECT_EQ(rightClicks, 0);
    QTest::mouseClick(grid, Qt::RightButton, Qt::NoModifier, Centre(2, 3));
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(clicked, grid->Columns().Items(1));
}

TEST_F(DBGridInteractionTest, OneWheelNotchMovesOneRecord) {
    // Each notch of -120 moves down one record: 1 to 2, then to 3, and back to 2 with +120.
    Wheel(-120);
    EXPECT_EQ(Id(), 2);
    Wheel(-120);
    Wheel(120);
    EXPECT_EQ(Id(), 2);
    bool handled = false;
    // A handler that sets Handled stops the grid from moving.
    grid->SetOnMouseWheelDown([&](TObject*, TShiftState, TPoint, bool& Handled) { Handled = handled = true; });
    Wheel(-120);
    EXPECT_TRUE(handled);
    EXPECT_EQ(Id(), 2);
}

TEST_F(DBGridInteractionTest, IndicatorCheckBoxesToggleTheSelection) {
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoCheckBoxSelect});
    // With eoCheckBoxSelect, indicator clicks add and remove single rows, so the second click on 3
    // leaves only 5.
    Click(0, 3);
    Click(0, 5);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{3, 5}));
    Click(0, 3);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{5}));
}

TEST_F(DBGridInteractionTest, WithAnInactiveDatasetKeysOnlyRaiseOnKeyDown) {
    int keys = 0;
    // The Control key's own press is left out of the count, so the two keys give 2.
    grid->SetOnKeyDown([&](TObject*, TKey& key, TShiftState) { keys += key != VK_CONTROL; });
    data->Close();
    Key(Qt::Key_Down);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(keys, 2);
    // Neither key reopens the closed dataset.
    EXPECT_FALSE(data->Active());
}

TEST_F(DBGridInteractionTest, TitleButtonsKeepThePressAndClickOnRelease) {
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoTitleButtons});
    TColumn* titleClicked = nullptr;
    grid->SetOnTitleClick([&](TColumn* column) { titleClicked = column; });
    // A press and release on the title of grid column 3 reports Items(2).
    Click(3, 0);
    EXPECT_EQ(titleClicked, grid->Columns().Items(2));
}

TEST_F(DBGridInteractionTest, AnAcceptedDragNearAnEdgeScrollsOneLine) {
    // MoveBy(9) from record 1 makes record 10 current. Each accepted move closer to an edge than
    // half a row height scrolls one line and moves the current record by one.
    data->MoveBy(9);
    const int bottom = grid->ClientHeight() - 1;
    const int margin = grid->DefaultRowHeight() / 2;
    bool take = true;
    // The entry in the middle is always taken, so that the move reaches the grid.
    grid->SetOnDragOver(
        [&](TObject*, TObject*, int, int, TDragState state, bool& accept) { accept = take || state == dsDragEnter; });
    struct Case {
        int y;
        int idAfter;
    };
    // The cases run in order. y = 0 and margin - 1 step 10 to 9 to 8, while margin and the middle
    // do not scroll. ClientHeight - 1 and ClientHeight - margin + 1 step back to 10, while
    // ClientHeight - margin does not. With rows of 18 pixels, margin is 9, so y from 0 to 8
    // scrolls and 9 does not.
    for (const Case& c : {Case{0, 9}, Case{margin - 1, 8}, Case{margin, 8}, Case{grid->ClientHeight() / 2, 8},
                          Case{bottom, 9}, Case{grid->ClientHeight() - margin + 1, 10},
                          Case{grid->ClientHeight() - margin, 10}}) {
        EXPECT_TRUE(DragMoveAt(c.y));
        EXPECT_EQ(Id(), c.idAfter) << "y " << c.y;
    }
    // A refused move scrolls nothing.
    take = false;
    // The enter is still accepted, but the refused move makes DragMoveAt false and record 10 stays
    // current.
    EXPECT_FALSE(DragMoveAt(0));
    EXPECT_EQ(Id(), 10);
    // Nor does a drag over records that all fit.
    take = true;
    // Rows of 12 pixels let every record fit, so moves at the edges scroll nothing.
    grid->SetDefaultRowHeight(12);
    ASSERT_LT(data->RecordCount() * grid->DefaultRowHeight(), grid->ClientHeight());
    EXPECT_TRUE(DragMoveAt(0));
    EXPECT_TRUE(DragMoveAt(grid->ClientHeight() - 1));
    EXPECT_EQ(Id(), 10);
}

TEST_F(DBGridInteractionTest, ThePointerNamesTheColumnRowAndRecordUnderIt) {
    data->MoveBy(14);
    // Moves the real cursor to a point given in grid coordinates, which the queries below read.
    const auto pointAt = [&](QPoint point) { QCursor::setPos(grid->mapToGlobal(point)); };
    // The grid has scrolled: the record under the pointer is not the row number.
    const int recordInRow2 = data->RecNo() - (grid->Row() - 2);
    ASSERT_GT(recordInRow2, 2);
    pointAt(Centre(3, 2));
    // Data columns and rows leave out the indicator and the title, so grid cell (3, 2) is data
    // column 2 and data row 1.
    EXPECT_EQ(grid->MouseDataColumn(), 2);
    EXPECT_EQ(grid->MouseDataRow(), 1);
    // RecNoAtMouse finds the record under the pointer but leaves record 15 current.
    EXPECT_EQ(grid->RecNoAtMouse(), recordInRow2);
    EXPECT_EQ(Id(), 15); // the current record is restored
    pointAt(Centre(0, 2));
    // The indicator column, the title row, a point below the grid and a closed dataset each give
    // -1.
    EXPECT_EQ(grid->MouseDataColumn(), -1);
    pointAt(Centre(2, 0));
    EXPECT_EQ(grid->RecNoAtMouse(), -1);
    pointAt(QPoint(100, grid->Height() + 40));
    EXPECT_EQ(grid->RecNoAtMouse(), -1);
    pointAt(Centre(3, 2));
    data->Close();
    EXPECT_EQ(grid->RecNoAtMouse(), -1);
}

TEST_F(DBGridInteractionTest, IndicatorClicksReportButtonAndRowUnlessItHoldsCheckBoxes) {
    std::vector<std::pair<TMouseButton, int>> clicks;
    grid->SetOnIndicatorClick([&](TObject*, TMouseButton button, int row) { clicks.emplace_back(button, row); });
    // A right click on indicator row 2 is reported as (mbRight, 2).
    QTest::mouseClick(grid, Qt::RightButton, Qt::NoModifier, Centre(0, 2));
    // A left release there is the fixed-cell click, a release on a data cell is none either.
    Click(0, 4);
    Click(2, 3);
    EXPECT_EQ(clicks, (std::vector<std::pair<TMouseButton, int>>{{mbRight, 2}}));
    clicks.clear();
    // With eoCheckBoxSelect, indicator clicks toggle the selection and OnIndicatorClick is not
    // raised.
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoCheckBoxSelect});
    Click(0, 5);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(DBGridInteractionTest, TitleButtonsMoveColumnsWithTheRightButton) {
    grid->SetOptions(grid->Options() + TDBGridOptions{dgColumnResize});
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoTitleButtons});
    int titleClicks = 0;
    grid->SetOnTitleClick([&](TColumn*) { ++titleClicks; });
    // A right-button drag from title 2 to title 1 swaps the first two columns, putting Name before
    // Id.
    Drag(Qt::RightButton, Centre(2, 0), Centre(1, 0));
    EXPECT_EQ(grid->Columns().Items(0)->FieldName(), "Name");
    EXPECT_EQ(grid->Columns().Items(1)->FieldName(), "Id");
    // Without title buttons the right button moves nothing.
    grid->SetExOptions(grid->ExOptions() - TExOptions{eoTitleButtons});
    // Without eoTitleButtons the same drag leaves Name first, and neither drag raised
    // OnTitleClick.
    Drag(Qt::RightButton, Centre(2, 0), Centre(1, 0));
    EXPECT_EQ(grid->Columns().Items(0)->FieldName(), "Name");
    EXPECT_EQ(titleClicks, 0);
}

TEST_F(DBGridInteractionTest, RowSizingLetsTheIndicatorEdgeResizeARow) {
    const TRect row2 = grid->CellRect(0, 2);
    const int before = grid->RowHeights(2);
    // Without eoRowSizing, dragging the indicator's bottom edge of row 2 down 10 pixels changes
    // nothing.
    Drag(Qt::LeftButton, QPoint(5, row2.Bottom), QPoint(5, row2.Bottom + 10));
    EXPECT_EQ(grid->RowHeights(2), before);
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoRowSizing});
    Click(1, 1);
    Drag(Qt::LeftButton, QPoint(5, row2.Bottom), QPoint(5, row2.Bottom + 10));
    // With eoRowSizing, row 2 grows by exactly the 10 pixels dragged.
    EXPECT_EQ(grid->RowHeights(2), before + 10);
    EXPECT_EQ(Id(), 1); // sizing does not move the cursor
    grid->SetExOptions(grid->ExOptions() - TExOptions{eoRowSizing});
    // Once the option is off again, row 3 keeps the height row 2 started with.
    Drag(Qt::LeftButton, QPoint(5, grid->CellRect(0, 3).Bottom), QPoint(5, grid->CellRect(0, 3).Bottom + 10));
    EXPECT_EQ(grid->RowHeights(3), before);
}

} // namespace
} // namespace vux
