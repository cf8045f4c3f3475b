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
        grid->SetOnChangeSelection([this](TObject*) { ++selectionChanges; });
        Show();
    }
    void Wheel(int delta) {
        QWheelEvent event(QPointF(50, 50), grid->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid, &event);
    }
    int selectionChanges = 0;
};

TEST_F(DBGridInteractionTest, ShiftClickSelectsTheRangeInEitherDirection) {
    Click(1, 3);
    Click(1, 6, Qt::ShiftModifier);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(Id(), 6);
    Click(1, 2, Qt::ShiftModifier);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(Id(), 2);
    EXPECT_GT(selectionChanges, 0);
}

TEST_F(DBGridInteractionTest, CtrlClickTogglesAndAPlainClickReplaces) {
    Click(1, 2);
    Click(1, 4, Qt::ControlModifier);
    Click(1, 5, Qt::ControlModifier);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{2, 4, 5}));
    Click(1, 4, Qt::ControlModifier);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{2, 5}));
    Click(1, 7);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{7}));
    // With eoKeepSelection a plain click leaves the selection as it was.
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoKeepSelection});
    Click(1, 3);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{7}));
}

TEST_F(DBGridInteractionTest, ShiftArrowsGrowAndShrinkARange) {
    Key(Qt::Key_Down);
    for (int step = 0; step < 3; ++step) Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{2, 3, 4, 5}));
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Id(), 4);
    // A move without Shift clears the selection.
    Key(Qt::Key_Down);
    EXPECT_TRUE(SelectedIds().empty());
}

TEST_F(DBGridInteractionTest, SelectAllUnselectAllAndInvertByKeysAndTheBox) {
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
    Click(1, 5, Qt::ControlModifier);
    Click(1, 3, Qt::ControlModifier);
    ASSERT_EQ(SelectedIds(), (std::vector<int>{5}));
    prompt->answers = {mrNo, mrYes};
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(data->RowCount(), kRows);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(data->RowCount(), kRows - 1);
    for (int index = 0; index < data->RowCount(); ++index) EXPECT_NE(data->Row(index)[0].AsInteger(), 5);
    // Several selected rows are asked about together.
    Click(1, 1);
    Click(1, 2, Qt::ShiftModifier);
    prompt->answers = {mrYes};
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(data->RowCount(), kRows - 3);
    // Nothing selected: the current record; without dgConfirmDelete nothing is asked.
    grid->SetOptions(grid->Options() - TDBGridOptions{dgConfirmDelete});
    grid->UnselectAll();
    const int current = Id();
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(data->RowCount(), kRows - 4);
    EXPECT_NE(Id(), current);
    EXPECT_EQ(prompt->Texts(), (std::vector<std::string>{"Delete a record?", "Delete a record?",
                                                         "Do you really want to delete the selected records?"}));
}

TEST_F(DBGridInteractionTest, DownOnTheLastRecordAppendsUnlessProtected) {
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_Down); // eoDisableInsert is on by default
    EXPECT_EQ(data->State(), dsBrowse);
    Key(Qt::Key_Insert);
    EXPECT_EQ(data->State(), dsBrowse);
    grid->SetExOptions(grid->ExOptions() - TExOptions{eoDisableInsert});
    data->SetReadOnly(true);
    Key(Qt::Key_Down);
    EXPECT_EQ(data->State(), dsBrowse);
    data->SetReadOnly(false);
    Key(Qt::Key_Down);
    EXPECT_EQ(data->State(), dsInsert);
}

TEST_F(DBGridInteractionTest, EnterLikeTabMovesThroughColumnsAndAppendsAtTheEnd) {
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoENTERlikeTAB} - TExOptions{eoDisableInsert});
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->Col(), 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->Col(), 2);
    for (int step = 0; step < 3; ++step) Key(Qt::Key_Return);
    EXPECT_EQ(grid->Col(), grid->ColCount() - 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(data->State(), dsInsert);
    EXPECT_EQ(grid->Col(), 1);
}

TEST_F(DBGridInteractionTest, SpaceAndClicksToggleBooleanCells) {
    Click(3, 1); // Active of record 1: false
    EXPECT_TRUE(data->FieldByName("Active")->AsBoolean());
    Key(Qt::Key_Space);
    EXPECT_FALSE(data->FieldByName("Active")->AsBoolean());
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
    QTest::mouseClick(grid, Qt::RightButton, Qt::NoModifier, Centre(2, 0));
    EXPECT_EQ(rightClicks, 0);
    QTest::mouseClick(grid, Qt::RightButton, Qt::NoModifier, Centre(2, 3));
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(clicked, grid->Columns().Items(1));
}

TEST_F(DBGridInteractionTest, OneWheelNotchMovesOneRecord) {
    Wheel(-120);
    EXPECT_EQ(Id(), 2);
    Wheel(-120);
    Wheel(120);
    EXPECT_EQ(Id(), 2);
    bool handled = false;
    grid->SetOnMouseWheelDown([&](TObject*, TShiftState, TPoint, bool& Handled) { Handled = handled = true; });
    Wheel(-120);
    EXPECT_TRUE(handled);
    EXPECT_EQ(Id(), 2);
}

TEST_F(DBGridInteractionTest, IndicatorCheckBoxesToggleTheSelection) {
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoCheckBoxSelect});
    Click(0, 3);
    Click(0, 5);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{3, 5}));
    Click(0, 3);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{5}));
}

TEST_F(DBGridInteractionTest, WithAnInactiveDatasetKeysOnlyRaiseOnKeyDown) {
    int keys = 0;
    grid->SetOnKeyDown([&](TObject*, TKey& key, TShiftState) { keys += key != VK_CONTROL; });
    data->Close();
    Key(Qt::Key_Down);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(keys, 2);
    EXPECT_FALSE(data->Active());
}

TEST_F(DBGridInteractionTest, TitleButtonsKeepThePressAndClickOnRelease) {
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoTitleButtons});
    TColumn* titleClicked = nullptr;
    grid->SetOnTitleClick([&](TColumn* column) { titleClicked = column; });
    Click(3, 0);
    EXPECT_EQ(titleClicked, grid->Columns().Items(2));
}

} // namespace
} // namespace vux
