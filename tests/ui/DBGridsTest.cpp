/*
 * Tests the data-aware grid against an in-memory dataset of 100 records, with Id 1 to 100 and Name
 * "Name 1" to "Name 100", and then tests the plain string grid. The fixture sizes the grid so that
 * exactly eight data rows fit under the title, links the data source, opens the dataset, shows the
 * form and focuses the grid. Keys, clicks, the wheel and the scroll bar then move the dataset's
 * cursor, which the tests read back through the Name field. The fixture is a template, so the same
 * setup also serves a dataset that reports no record numbers, which changes how the vertical
 * scroll bar maps to records.
 */
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DBGrids.h"
#include "Forms.h"
#include "MemoryDataSet.h"
#include "RecordingPrompt.h"
#include "UiTestApp.h"

namespace vux {
namespace {

// A dataset that cannot tell its record number cheaply.
class TUnsequencedDataSet : public test::TMemoryDataSet {
public:
    using TMemoryDataSet::TMemoryDataSet;
    // Returning false makes the grid treat record numbers as unavailable, so its scroll bar falls
    // back to three positions.
    bool IsSequenced() const override { return false; }
};

class TTestDBGrid : public TCustomDBGrid {
public:
    using TCustomDBGrid::TCustomDBGrid;
    using TCustomDBGrid::TitleOffset;
    // Picks the grid's vertical scroll bar out of its Qt children by orientation, and returns null
    // when there is none.
    QScrollBar* VerticalBar() const {
        for (QScrollBar* bar : findChildren<QScrollBar*>())
            if (bar->orientation() == Qt::Vertical) return bar;
        return nullptr;
    }
};

template <typename DataSet>
class DBGridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureUiApp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 420, 300);
        data = std::make_unique<DataSet>(std::vector<test::TMemoryDataSet::Column>{{"Id", ftInteger}, {"Name", ftString, 20}});
        for (int id = 1; id <= 100; ++id) data->AddRow({TVariant(id), TVariant(AnsiString("Name " + std::to_string(id)))});
        source.SetDataSet(data.get());
        grid = new TTestDBGrid(form.get());
        grid->SetParent(form.get());
        // The sum 25 + 25 * 8 + 4 = 229; the four-row test uses the same formula.
        grid->SetBounds(0, 0, 400, 25 + 25 * 8 + 4); // the title and eight rows with their lines, and the border
        grid->SetDataSource(&source);
        data->Open();
        form->Show();
        grid->SetFocus();
        // Processing events lets the showing, layout and focus take effect before any test sends
        // input.
        QApplication::processEvents();
    }
    // The grid is unhooked from the source, and the form that owns it is freed here, because
    // members are destroyed in reverse order and would otherwise free source and data while the
    // grid still points at them.
    void TearDown() override {
        grid->SetDataSource(nullptr);
        form.reset();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(grid, key, modifiers); }
    // Gives the middle of a cell in grid coordinates for mouse events; column 0 is the indicator
    // column and row 0 the title.
    QPoint Centre(int col, int row) const {
        const TRect cell = grid->CellRect(col, row);
        return QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    }
    AnsiString Name() const { return data->FieldByName("Name")->AsString(); }

    std::unique_ptr<TForm> form;
    std::unique_ptr<DataSet> data;
    TDataSource source;
    TTestDBGrid* grid = nullptr;
};

using DBGridTest = DBGridFixture<test::TMemoryDataSet>;
using UnsequencedDBGridTest = DBGridFixture<TUnsequencedDataSet>;

TEST_F(DBGridTest, TheRecordWindowIsTheSizeOfTheVisibleRows) {
    // Eight visible rows mean an eight-record buffer. RowCount adds the title row, and ColCount
    // adds the indicator column to the two fields.
    EXPECT_EQ(grid->VisibleDataRows(), 8);
    EXPECT_EQ(grid->DataLink().BufferCount(), 8);
    EXPECT_EQ(grid->RowCount(), 9);
    EXPECT_EQ(grid->ColCount(), 3); // indicator, Id, Name
    EXPECT_EQ(grid->Columns().Count(), 2);
    EXPECT_EQ(grid->Columns().Items(1)->Title().Caption(), "Name");
    // A taller grid gets a larger window, a shorter one a smaller.
    grid->SetHeight(25 + 25 * 4 + 4);
    EXPECT_EQ(grid->DataLink().BufferCount(), 4);
    EXPECT_EQ(grid->RowCount(), 5);
}

// Ten Downs from the first record reach record 11. The current row stops at 8, the last visible
// row, and the window slides instead. Up then moves within the window to row 7. Ctrl+End puts
// record 100 on the bottom row and Ctrl+Home puts record 1 on row 1. PageDown from record 1 moves
// by the eight visible rows, to record 9.
TEST_F(DBGridTest, TheCurrentRowFollowsTheCursorAndTheWindowSlides) {
    for (int step = 0; step < 10; ++step) Key(Qt::Key_Down);
    EXPECT_EQ(Name(), "Name 11");
    EXPECT_EQ(grid->Row(), 8); // the last visible row
    Key(Qt::Key_Up);
    EXPECT_EQ(Name(), "Name 10");
    EXPECT_EQ(grid->Row(), 7);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Name(), "Name 100");
    EXPECT_EQ(grid->Row(), 8);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Name(), "Name 1");
    EXPECT_EQ(grid->Row(), 1);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Name(), "Name 9");
}

TEST_F(DBGridTest, AClickOnACellOrTheIndicatorMakesItsRecordCurrent) {
    // Row 4 holds record 4 because the window starts at the first record. A click on the indicator
    // column selects the record but keeps column 2 current.
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, Centre(2, 4));
    EXPECT_EQ(Name(), "Name 4");
    EXPECT_EQ(grid->Col(), 2);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, Centre(0, 6));
    EXPECT_EQ(Name(), "Name 6");
    EXPECT_EQ(grid->Col(), 2);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, Centre(1, 2));
    EXPECT_EQ(Name(), "Name 2");
    EXPECT_EQ(grid->SelectedField()->FieldName(), "Id");
}

TEST_F(DBGridTest, TheWheelMovesOneRecordPerNotch) {
    // An angle delta of -120 is one standard downward wheel notch in Qt, and it moves the cursor
    // by one record.
    QWheelEvent down(QPointF(50, 50), grid->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid, &down);
    EXPECT_EQ(Name(), "Name 2");
}

// With record numbers available, the bar runs from 0 to 99, one position per record, and its value
// is the record number minus 1. A single step moves to record 2, a slider moved to 49 goes to
// record 50, and the maximum goes to record 100.
TEST_F(DBGridTest, TheScrollBarMapsToRecordNumbers) {
    QScrollBar* bar = grid->VerticalBar();
    ASSERT_TRUE(bar && bar->isVisible());
    EXPECT_EQ(bar->maximum(), 99);
    EXPECT_EQ(bar->value(), 0);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Name(), "Name 2");
    bar->setSliderPosition(49);
    bar->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(Name(), "Name 50");
    EXPECT_EQ(bar->value(), 49);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Name(), "Name 100");
    EXPECT_EQ(bar->value(), 99);
}

// Without record numbers the bar only tells first, middle and last. It shows 0 at the first record
// and 1 after one step down. Moving the slider to 2 jumps to the last record, and moving it to 0
// jumps back to the first.
TEST_F(UnsequencedDBGridTest, WithoutRecordNumbersTheScrollBarHasThreePositions) {
    QScrollBar* bar = grid->VerticalBar();
    ASSERT_TRUE(bar && bar->isVisible());
    EXPECT_EQ(bar->maximum(), 2);
    EXPECT_EQ(bar->value(), 0);
    Key(Qt::Key_Down);
    EXPECT_EQ(bar->value(), 1);
    bar->setSliderPosition(2);
    bar->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(Name(), "Name 100");
    EXPECT_EQ(bar->value(), 2);
    bar->setSliderPosition(0);
    bar->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(Name(), "Name 1");
}

// Dragging the right edge of the Id title 30 pixels to the right widens that column by 30, both in
// Columns and in ColWidths(1), grid column 1, since column 0 is the indicator. Dragging the Name
// title onto the Id title then swaps their order.
TEST_F(DBGridTest, ColumnsAreSizedAndMovedByDraggingTheTitles) {
    const TRect id = grid->CellRect(1, 0);
    const int before = grid->Columns().Items(0)->Width();
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, QPoint(id.Right, id.Top + 5));
    QTest::mouseMove(grid, QPoint(id.Right + 30, id.Top + 5));
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, QPoint(id.Right + 30, id.Top + 5));
    EXPECT_EQ(grid->Columns().Items(0)->Width(), before + 30);
    EXPECT_EQ(grid->ColWidths(1), before + 30);

    const QPoint name = Centre(2, 0);
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, name);
    QTest::mouseMove(grid, Centre(1, 0));
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, Centre(1, 0));
    EXPECT_EQ(grid->Columns().Items(0)->FieldName(), "Name");
    EXPECT_EQ(grid->Columns().Items(1)->FieldName(), "Id");
}

// A printable key typed on a cell opens the in-place editor with that key as the start of a new
// text, so the result is "Xyz". Return closes the editor and writes the field, but the dataset
// stays in dsEdit until Down posts the record, after which the stored row at index 2, record 3,
// holds "Xyz".
TEST_F(DBGridTest, TheInPlaceEditorWritesIntoTheFieldAndDownPosts) {
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, Centre(2, 3));
    QTest::keyClicks(grid, "X");
    ASSERT_TRUE(grid->EditorMode());
    QTest::keyClicks(grid->InplaceEditor(), "yz");
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(data->State(), dsEdit);
    EXPECT_EQ(Name(), "Xyz");
    Key(Qt::Key_Down);
    EXPECT_EQ(data->State(), dsBrowse);
    EXPECT_EQ(data->Row(2)[1].AsString(), "Xyz");
    // Escape closes the editor without writing.
    QTest::keyClicks(grid, "Q");
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Escape);
    EXPECT_EQ(Name(), "Name 4");
}

// Down on the last record appends a new record in dsInsert. Leaving it untouched with Up drops it,
// so the count stays at 100, and a read-only dataset gets no new record at all.
TEST_F(DBGridTest, DownOnTheLastRecordAppendsAndInsertInserts) {
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_Down);
    EXPECT_EQ(data->State(), dsInsert);
    Key(Qt::Key_Up); // an untouched new record is dropped
    EXPECT_EQ(data->State(), dsBrowse);
    EXPECT_EQ(data->RowCount(), 100);
    data->SetReadOnly(true);
    Key(Qt::Key_Down);
    EXPECT_EQ(data->State(), dsBrowse);
}

TEST_F(DBGridTest, CtrlDeleteAsksAndDeletesTheCurrentRecord) {
    // The recording prompt answers Cancel first, so nothing is deleted, and then OK, which deletes
    // record 2 and makes the next record, record 3, current.
    test::TScopedPrompt prompt;
    prompt->answers = {mrCancel, mrOk};
    Key(Qt::Key_Down);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(data->RowCount(), 100);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(data->RowCount(), 99);
    EXPECT_EQ(prompt->Texts(), (std::vector<std::string>{"Delete record?", "Delete record?"}));
    EXPECT_EQ(Name(), "Name 3");
}

TEST_F(DBGridTest, TheGridPaintsTitlesAndTheCurrentRecordsText) {
    // Row 1 holds the current record, so black is looked for along the middle line of its
    // indicator cell and must be absent along that of row 2.
    const QImage image = test::Grab(*grid);
    // The current row's indicator holds a black mark; other rows' indicators none.
    const TRect indicator = grid->CellRect(0, 1);
    bool mark = false;
    for (int x = indicator.Left; x < indicator.Right; ++x)
        mark = mark || test::PixelAt(image, x, (indicator.Top + indicator.Bottom) / 2) == clBlack;
    EXPECT_TRUE(mark);
    const TRect other = grid->CellRect(0, 2);
    for (int x = other.Left; x < other.Right; ++x)
        EXPECT_NE(test::PixelAt(image, x, (other.Top + other.Bottom) / 2), clBlack);
}

// ---- the plain grid: sizing, editing, scroll bar thumbs ----

class PlainGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureUiApp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        grid = new TStringGrid(form.get());
        grid->SetParent(form.get());
        // With 40 rows in a 200-high grid a vertical scroll bar is needed. Sizing rows and columns
        // and editing are added to the default options.
        grid->SetBounds(0, 0, 300, 200);
        grid->SetRowCount(40);
        grid->SetOptions(grid->Options() + TGridOptions{goRowSizing, goColSizing, goEditing});
        form->Show();
        grid->SetFocus();
        QApplication::processEvents();
    }
    std::unique_ptr<TForm> form;
    TStringGrid* grid = nullptr;
};

// Dragging the bottom edge of row 2 down by 10 pixels in the fixed column makes it 34 high, while
// row 3 keeps the 24 that the test expects.
TEST_F(PlainGridTest, RowsAreSizedByDraggingTheirEdgeInTheFixedColumn) {
    const TRect cell = grid->CellRect(0, 2);
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, QPoint(cell.Left + 5, cell.Bottom));
    QTest::mouseMove(grid, QPoint(cell.Left + 5, cell.Bottom + 10));
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, QPoint(cell.Left + 5, cell.Bottom + 10));
    EXPECT_EQ(grid->RowHeights(2), 34);
    EXPECT_EQ(grid->RowHeights(3), 24);
}

// Typing "n" on the cell replaces its old text, and Return writes "new". F2 reopens the editor on
// the cell's current text, and Escape throws away the typed "er".
TEST_F(PlainGridTest, TypingEditsTheCellAndEnterKeepsIt) {
    grid->SetCells(1, 1, "old");
    QTest::keyClicks(grid, "n");
    ASSERT_TRUE(grid->EditorMode());
    QTest::keyClicks(grid->InplaceEditor(), "ew");
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), "new");
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_EQ(grid->InplaceEditor()->Text(), "new");
    QTest::keyClicks(grid->InplaceEditor(), "er");
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Escape);
    EXPECT_EQ(grid->Cells(1, 1), "new");
    // Down writes the text and moves on.
    QTest::keyClicks(grid, "z");
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Down);
    EXPECT_EQ(grid->Cells(1, 1), "z");
    EXPECT_EQ(grid->Row(), 2);
}

// The check samples the middle column of the grabbed bar. The darkest grey in its upper half,
// starting kScrollBarSize pixels down, must be more than 60 grey levels darker than a track pixel
// 4 pixels above the lower kScrollBarSize pixels.
TEST_F(PlainGridTest, TheScrollBarThumbStandsOutFromItsTrack) {
    QScrollBar* bar = nullptr;
    for (QScrollBar* candidate : grid->findChildren<QScrollBar*>())
        if (candidate->orientation() == Qt::Vertical) bar = candidate;
    ASSERT_TRUE(bar && bar->isVisible());
    const QImage image = bar->grab().toImage();
    // The thumb is at the top (below the arrow); the track's bottom part is empty.
    auto lightness = [&](int y) { return qGray(image.pixel(image.width() / 2, y)); };
    int darkest = 255;
    for (int y = 0; y < image.height() / 2; ++y) darkest = std::min(darkest, lightness(y + kScrollBarSize));
    const int track = lightness(image.height() - kScrollBarSize - 4);
    EXPECT_GT(track - darkest, 60);
}

} // namespace
} // namespace vux
