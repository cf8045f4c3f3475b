/*
 * Google Test checks of TvuxStringGrid's painting (text placement, title gradient, stripes,
 * highlight colours, images), how FitColumns shares width, cell hints, column headers, fixed
 * widths and deletions. StringGridTest::SetUp builds a 400 x 300 form holding a 340 x 130 grid of
 * 5 columns and 8 rows 20 pixels high. A test sets properties, calls Show, grabs the grid with
 * Shot and compares pixels with positions derived from CellRect and from the same text measured on
 * a bitmap. GridInteractionTest enlarges the grid to 30 rows and 8 columns with scroll bars,
 * counts OnClick calls and focuses the shown grid before driving it with keys, mouse and wheel
 * events.
 */
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "Forms.h"
#include "ImageList.h"
#include "UiTestApp.h"
#include "vuxStringGrid.h"

namespace vux {
namespace {

// Background expected on the top visible row (TopRow) and on every second row after it when
// stripes are on; the rows in between are expected in clCream, so the pattern moves with TopRow
// rather than with the row index.
constexpr TColor kEven = 0xE5E5E5;

class StringGridTest : public ::testing::Test {
protected:
    // Border and scroll bars are off, and the tests read the grabbed image at CellRect
    // coordinates; a black non-antialiased font makes text pixels exactly clBlack, which InkOf
    // relies on to find glyphs by colour.
    void SetUp() override {
        test::EnsureUiApp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        // The form is passed as owner and parent; the fixture keeps only a raw pointer to the
        // grid.
        grid = new TvuxStringGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(10, 10, 340, 130);
        grid->SetBorderStyle(bsNone);
        grid->SetScrollBars(ssNone);
        grid->SetColCount(5);
        grid->SetRowCount(8);
        grid->SetDefaultRowHeight(20);
        grid->Font().SetName("Arial");
        grid->Font().SetHeight(11);
        grid->Font().SetColor(clBlack);
        grid->Font().SetQuality(fqNonAntialiased);
    }
    // Waits until the form is the active window, so the grid has been shown before a test grabs it
    // or sends it events.
    void Show() {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Grabs the grid as it is drawn now; tests grab again after each change instead of reusing an
    // older image.
    QImage Shot() { return test::Grab(*grid); }
    // The bounding box of the pixels of colour inside area (empty when there are none).
    static TRect InkOf(const QImage& image, const TRect& area, TColor colour = clBlack) {
        // The box starts inside out (Left at area.Right, Right at area.Left), so the first
        // matching pixel sets all four edges through min and max; with no match it stays inverted
        // and reads as empty. Example: in area (0, 0, 10, 10) a single pixel at (3, 4) gives (3,
        // 4, 4, 5), right and bottom exclusive.
        TRect box{area.Right, area.Bottom, area.Left, area.Top};
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (test::PixelAt(image, x, y) == colour)
                    box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
        return box;
    }
    // Where the ink of text drawn at (0, 0) in font lies, and the text's extent.
    static TRect InkOfText(const TFont& font, const AnsiString& text, TSize& extent) {
        // The text is drawn with a clear brush at the bitmap's origin, so the ink box returned is
        // the glyphs' own offset from the text origin; the tests add that offset to where the grid
        // places text.
        TBitmap bitmap(200, 40);
        bitmap.Canvas().Font().Assign(font);
        bitmap.Canvas().Brush().SetStyle(bsClear);
        bitmap.Canvas().TextOut(0, 0, text);
        extent = bitmap.Canvas().TextExtent(text);
        QImage image = bitmap.Image();
        return InkOf(image, Rect(0, 0, 200, 40), font.Color());
    }
    // Sends the hint request Qt sends when the pointer rests on the cell; returns the hint shown
    // (empty for none).
    QString HintOver(int col, int row) {
        // A tip that is going away stays visible a while; this one goes at once.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "qtooltip_label") widget->hide();
        const TRect cell = grid->CellRect(col, row);
        // A point three pixels inside the cell's top-left corner, clear of the grid lines; the
        // help event carries it in both grid and screen coordinates.
        const QPoint at(cell.Left + 3, cell.Top + 3);
        QHelpEvent help(QEvent::ToolTip, at, grid->mapToGlobal(at));
        QApplication::sendEvent(grid, &help);
        // The answer is read back from QToolTip, so an empty string stands for no hint shown.
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    std::unique_ptr<TForm> form;
    TvuxStringGrid* grid = nullptr;
};

TEST_F(StringGridTest, FixedRowAndColumnTextsAreAlignedAndBold) {
    struct TCase {
        int col, row;
        AnsiString text;
        int alignment; // 0 left, 2 centre
        bool bold;
    };
    // Row 0 and column 0 are the fixed header row and column and are expected bold; a text wider
    // than its column takes the clipped branch below.
    const std::vector<TCase> cases = {
        {1, 0, "Head", 2, true},    {3, 0, "Wide header text", 2, true}, {0, 0, "Cor", 0, true},
        {0, 2, "Month", 0, true},   {2, 3, "Cell", 0, false},            {4, 5, "x", 0, false},
    };
    for (const TCase& test : cases) grid->SetCells(test.col, test.row, test.text);
    Show();
    const QImage image = Shot();
    for (const TCase& test : cases) {
        TFont font(grid->Font());
        if (test.bold) font.SetStyle(TFontStyles{fsBold});
        TSize extent;
        const TRect ink = InkOfText(font, test.text, extent);
        const TRect cell = grid->CellRect(test.col, test.row);
        // Placement the test expects: text wider than the cell is given the cell width less 6,
        // left text starts 2 pixels in, centred text at half the spare width, all text centred
        // vertically. Example: 30-pixel text with a 13-pixel height in a 64 x 20 cell centres at x
        // = 17, y = 3.
        const int textWidth = extent.cx > cell.Width() ? cell.Width() - 6 : extent.cx;
        const int x = test.alignment == 2 ? (cell.Width() - textWidth) / 2 : 2;
        const int y = (cell.Height() - extent.cy) / 2;
        const TRect shown = InkOf(image, cell);
        // The reference ink offset is added because glyph pixels do not start exactly at the text
        // origin.
        EXPECT_EQ(shown.Left, cell.Left + x + ink.Left) << test.text;
        EXPECT_EQ(shown.Top, cell.Top + y + ink.Top) << test.text;
        // The reference is measured in the bold font for bold cells, so matching widths also show
        // the text was drawn bold; clipped text is checked only for reaching the cell's last
        // column, InkOf's right edge being exclusive.
        if (textWidth == extent.cx) EXPECT_EQ(shown.Width(), ink.Width()) << test.text; // bold is wider
        else EXPECT_EQ(shown.Right, cell.Right) << test.text;                           // clipped
    }
}

TEST_F(StringGridTest, FixedCellsShowTheTitleGradientLessTheirBottomRow) {
    Show();
    const QImage image = Shot();
    const TRect cell = grid->CellRect(1, 0); // 64 x 20: 20 bands from white to DD grey over 19 rows
    EXPECT_EQ(test::PixelAt(image, cell.Left + 30, cell.Top), clWhite);
    EXPECT_EQ(test::PixelAt(image, cell.Left + 30, cell.Bottom - 2), 0xDDDDDDu);
    // The gradient stops one row short: the cell's last pixel row is in the grid's own Color.
    EXPECT_EQ(test::PixelAt(image, cell.Left + 30, cell.Bottom - 1), ColorToRGB(grid->Color()));
    EXPECT_EQ(test::PixelAt(image, cell.Left + 30, cell.Bottom), clBlack); // the fixed line
}

TEST_F(StringGridTest, StripesFollowTheVisibleTopRow) {
    grid->GridStyle().SetUseStripes(true);
    Show();
    auto background = [&](int row) {
        const TRect cell = grid->CellRect(3, row);
        // Samples near the cell's top-right corner, inside the cell but away from text and grid
        // lines, from a fresh grab each time.
        return test::PixelAt(Shot(), cell.Right - 2, cell.Top + 1);
    };
    // One fixed row, so the first scrolled row, 1, is on top at the start.
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(background(1), kEven);
    EXPECT_EQ(background(2), clCream);
    EXPECT_EQ(background(3), kEven);
    // Scrolling down one row swaps the expected colours: row 2, now on top, gets kEven.
    grid->SetTopRow(2);
    ASSERT_EQ(grid->TopRow(), 2);
    EXPECT_EQ(background(2), kEven);
    EXPECT_EQ(background(3), clCream);
}

TEST_F(StringGridTest, ClearedGradientOnAFixedCellTakesTheRowColours) {
    grid->SetColor(clLime);
    // The handler receives each cell's column, row and properties; dropping the gradient of fixed
    // cell (0, 2) should leave it in the row background, here the grid's clLime, while (0, 3)
    // keeps a gradient starting at white and (3, 4) is filled red.
    grid->SetOnGetCellParams([](TObject*, int col, int row, TCellProperties& props) {
        if (col == 0 && row == 2) props.Gradient = false;
        if (col == 3 && row == 4) props.Background = clRed;
    });
    Show();
    const QImage image = Shot();
    const TRect cleared = grid->CellRect(0, 2), kept = grid->CellRect(0, 3), painted = grid->CellRect(3, 4);
    EXPECT_EQ(test::PixelAt(image, cleared.Right - 2, cleared.Top), clLime);
    EXPECT_EQ(test::PixelAt(image, kept.Right - 2, kept.Top), clWhite);
    EXPECT_EQ(test::PixelAt(image, painted.Right - 2, painted.Top), clRed);

    // Turning stripes on changes the row background, and the gradient-free fixed cell follows it
    // instead of staying lime.
    grid->GridStyle().SetUseStripes(true);
    EXPECT_EQ(test::PixelAt(Shot(), cleared.Right - 2, cleared.Top), clCream); // row 2 is odd from the top row 1
}

TEST_F(StringGridTest, SelectedCellAndCurrentRowTakeTheHighlightingColours) {
    Show();
    auto background = [&](int col, int row) {
        const TRect cell = grid->CellRect(col, row);
        return test::PixelAt(Shot(), cell.Right - 2, cell.Top + 1);
    };
    EXPECT_EQ(background(1, 1), clAqua);                  // the current cell is selected
    EXPECT_EQ(background(2, 1), ColorToRGB(clWindow));    // the rest of its row: plain
    // With goRowSelect the whole current row takes the row highlight colour, where before only the
    // selected cell had clAqua.
    grid->SetOptions(grid->Options() + TGridOptions{goRowSelect});
    EXPECT_EQ(background(2, 1), clYellow);
    EXPECT_EQ(background(4, 1), clYellow);
    EXPECT_EQ(background(2, 2), ColorToRGB(clWindow));
    // Bold text in the current row.
    grid->SetCells(2, 1, "Cell");
    grid->SetCells(2, 2, "Cell");
    const QImage image = Shot();
    // Both cells hold the same text, so the wider ink in row 1, the current row, shows it is drawn
    // bold.
    EXPECT_GT(InkOf(image, grid->CellRect(2, 1)).Width(), InkOf(image, grid->CellRect(2, 2)).Width());
}

TEST_F(StringGridTest, ImagesGoToTheRightOfLeftAlignedText) {
    TImageList images(nullptr);
    // A one-image list whose index 0 is an 8 x 8 red square, so any red ink in a cell is the drawn
    // image.
    images.SetSize(8, 8);
    TBitmap red(8, 8);
    red.Canvas().Brush().SetColor(clRed);
    red.Canvas().FillRect(Rect(0, 0, 8, 8));
    images.Add(red);
    grid->SetImages(&images);
    grid->SetOnGetCellParams([](TObject*, int col, int row, TCellProperties& props) {
        if (row == 3) props.ImageIndex = col == 4 ? 7 : 0; // 7 is outside the list
        if (col == 1) props.GraphicAlignment = 2;
    });
    Show();
    const QImage image = Shot();
    const TRect left = grid->CellRect(2, 3), centred = grid->CellRect(1, 3);
    // Left-aligned text puts the image against the cell's right edge, centred vertically (20 - 8)
    // / 2 = 6 rows down.
    EXPECT_EQ(InkOf(image, left, clRed), Bounds(left.Right - 8, left.Top + 6, 8, 8));
    // GraphicAlignment 2 centres it horizontally as well: (64 - 8) / 2 = 28 in a default 64-pixel
    // column.
    EXPECT_EQ(InkOf(image, centred, clRed), Bounds(centred.Left + 28, centred.Top + 6, 8, 8));
    // Index 7 has no image, and nothing red is drawn.
    EXPECT_TRUE(InkOf(image, grid->CellRect(4, 3), clRed).IsEmpty());
}

TEST_F(StringGridTest, FitColumnsSharesTheWidthInProportion) {
    grid->SetColCount(3);
    grid->SetColWidths(0, 74);
    grid->SetColWidths(1, 19);
    grid->SetColWidths(2, 19);
    grid->SetWidth(300);
    grid->SetOptions(grid->Options() - TGridOptions{goVertLine, goFixedVertLine});
    grid->FitColumns();
    // With no lines, border or scroll bar all 300 pixels go to the columns: fixed column 0 keeps
    // 74 and the 226 left are shared by the 19 : 19 widths, 113 each.
    EXPECT_EQ(grid->ColWidths(0), 74);
    EXPECT_EQ(grid->ColWidths(1), 113);
    EXPECT_EQ(grid->ColWidths(2), 113);

    // Border (4), lines (2 x 1) and a vertical scroll bar (17): 203 for 2 x 19; 101 each and
    // the pixel left over to column 0.
    grid->SetColWidths(1, 19);
    grid->SetColWidths(2, 19);
    grid->SetBorderStyle(bsSingle);
    grid->SetOptions(grid->Options() + TGridOptions{goVertLine});
    grid->SetScrollBars(ssVertical);
    grid->SetRowCount(40);
    grid->FitColumns();
    EXPECT_EQ(grid->ColWidths(0), 75);
    EXPECT_EQ(grid->ColWidths(1), 101);
    EXPECT_EQ(grid->ColWidths(2), 101);

    grid->SetColCount(1);
    grid->SetCtl3D(false);
    grid->SetScrollBars(ssNone);
    grid->FitColumns();
    // One column and no scroll bar: the column receives 298 of the 300 pixels inside the single
    // non-3-D border.
    EXPECT_EQ(grid->ColWidths(0), 298);
}

TEST_F(StringGridTest, FitColumnsLeavesZeroWidthColumnsAlone) {
    grid->SetColCount(3);
    grid->SetColWidths(1, 0);
    grid->SetColWidths(2, 0);
    // Columns at width 0 keep it, so FitColumns does not reveal hidden columns.
    grid->FitColumns();
    EXPECT_EQ(grid->ColWidths(1), 0);
    EXPECT_EQ(grid->ColWidths(2), 0);
}

TEST_F(StringGridTest, HintsShowTextsThatDoNotFit) {
    grid->SetShowHint(true);
    grid->SetHint("grid hint");
    grid->SetCells(2, 2, "ab");
    grid->SetCells(0, 2, "fixed");
    Show();
    // Neither forced nor asked: every cell has the grid's own hint.
    EXPECT_EQ(HintOver(2, 2), "grid hint");

    std::vector<THintInfo> asked;
    // The handler only records the THintInfo it is given and changes neither text nor force, so
    // the grid's own rule decides whether a hint shows.
    grid->SetOnGetCellHint([&](TObject*, int, int, AnsiString&, THintInfo& info, bool&) { asked.push_back(info); });
    EXPECT_EQ(HintOver(2, 2), ""); // "ab" fits
    // Fixed cells are not passed to the handler and show the grid's hint.
    EXPECT_EQ(HintOver(0, 2), "grid hint");
    ASSERT_EQ(asked.size(), 1u); // fixed cells do not ask
    const TRect cell = grid->CellRect(2, 2);
    // The hint area is the cell grown by one pixel on each side, and the hint is placed at the
    // cell's top-left corner in screen coordinates.
    EXPECT_EQ(asked[0].CursorRect, cell.Inflate(1, 1));
    EXPECT_EQ(asked[0].HintPos, grid->ClientToScreen(cell.TopLeft()));
    EXPECT_EQ(asked[0].HintStr, "ab");

    // The boundary: text + "XXXXX" exactly as wide as the widened cell shows; a pixel more room
    // does not.
    TCanvas measure;
    measure.Font().Assign(grid->Font());
    const AnsiString text = "Some longer text";
    grid->SetCells(2, 2, text);
    grid->SetColWidths(2, measure.TextWidth(text + "XXXXX") - 2);
    EXPECT_EQ(HintOver(2, 2), QString("Some longer text"));
    grid->SetColWidths(2, measure.TextWidth(text + "XXXXX") - 1);
    EXPECT_EQ(HintOver(2, 2), "");

    // Forcing shows the hint even though the text fits the widened column.
    grid->SetForceHintDisplay(true);
    EXPECT_EQ(HintOver(2, 2), QString("Some longer text"));
}

TEST_F(StringGridTest, HintHandlerCanChangeTheTextAndForceTheDisplay) {
    grid->SetShowHint(true);
    grid->SetCells(2, 2, "ab");
    Show();
    grid->SetOnGetCellHint([](TObject*, int col, int row, AnsiString& text, THintInfo&, bool& force) {
        text = "cell " + std::to_string(col) + "," + std::to_string(row);
        force = true;
    });
    EXPECT_EQ(HintOver(2, 2), "cell 2,2");
    // The handler's force flag is written back to the grid's ForceHintDisplay property, which
    // stays set after the call.
    EXPECT_TRUE(grid->ForceHintDisplay());

    // The test expects an exception thrown by the handler to be caught inside the grid, with no
    // hint shown.
    grid->SetOnGetCellHint([](TObject*, int, int, AnsiString&, THintInfo&, bool&) { throw std::runtime_error("no"); });
    EXPECT_EQ(HintOver(2, 2), "");
}

TEST_F(StringGridTest, ColumnHeadersFillRowZero) {
    grid->SetColCount(3);
    grid->SetCells(2, 0, "old");
    TStringList two;
    two.Add("A");
    two.Add("B");
    // Headers go into the fixed row 0, and a column with no header is cleared, so "old" in column
    // 2 becomes an empty string.
    grid->SetColumnHeaders(two);
    EXPECT_EQ(grid->Cells(0, 0), "A");
    EXPECT_EQ(grid->Cells(1, 0), "B");
    EXPECT_EQ(grid->Cells(2, 0), "");

    TStringList five("one\ntwo\nthree\nfour\nfive");
    grid->SetColumnHeaders(five);
    EXPECT_EQ(grid->Cells(2, 0), "three");
    // The property keeps all five headers though only three columns exist to show them.
    EXPECT_EQ(grid->ColumnHeaders().Count(), 5);

    grid->SetFixedRows(0);
    grid->SetCells(0, 0, "kept");
    // Without a fixed row the headers are not written to row 0: the hand-set cell stays, and
    // column 1 still holds "two" from the five-header list.
    grid->SetColumnHeaders(two);
    EXPECT_EQ(grid->Cells(0, 0), "kept");
    EXPECT_EQ(grid->Cells(1, 0), "two");
}

TEST_F(StringGridTest, DefaultFixedColWidthSizesTheFixedColumns) {
    grid->SetFixedCols(2);
    // Only the two fixed columns take the new width; column 2 keeps the default 64.
    grid->SetDefaultFixedColWidth(40);
    EXPECT_EQ(grid->ColWidths(0), 40);
    EXPECT_EQ(grid->ColWidths(1), 40);
    EXPECT_EQ(grid->ColWidths(2), 64);
    // 40 + 1 + 40 + 1: each fixed column followed by its one-pixel line.
    EXPECT_EQ(grid->CellRect(2, 1).Left, 82); // two fixed columns and their lines
}

TEST_F(StringGridTest, DeletingRowsAndColumnsMovesTheCellsUp) {
    // Each cell holds its column digit followed by its row digit, e.g. "23" at column 2, row 3.
    for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 8; ++row) grid->SetCells(col, row, std::to_string(col) + std::to_string(row));
    grid->DeleteRow(2);
    grid->DeleteColumn(1);
    EXPECT_EQ(grid->RowCount(), 7);
    EXPECT_EQ(grid->ColCount(), 4);
    // After removing row 2 and column 1, cell (1, 2) holds what was at (2, 3).
    EXPECT_EQ(grid->Cells(1, 2), "23");
    EXPECT_EQ(grid->Cells(0, 1), "01");
    EXPECT_EQ(grid->Cells(3, 6), "47");
    // Only rows 0 to 6 remain, so deleting row 7 is out of range.
    EXPECT_THROW(grid->DeleteRow(7), EInvalidGridOperation);
}

// ---- the platform grid underneath: layout, keys, mouse, scrolling ----

class GridInteractionTest : public StringGridTest {
protected:
    // 30 rows and 8 columns no longer fit the 340 x 130 grid, so both scroll bars show; OnClick is
    // counted and the grid focused before each test.
    void SetUp() override {
        StringGridTest::SetUp();
        grid->SetRowCount(30);
        grid->SetColCount(8);
        grid->SetScrollBars(ssBoth);
        grid->SetOnClick([this](TObject*) { ++clicks; });
        Show();
        grid->SetFocus();
        // Processes pending events so the focus change and painting have taken effect before the
        // test sends input.
        QApplication::processEvents();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(grid, key, modifiers); }
    // The middle of a cell in grid coordinates, used as a mouse position.
    QPoint Centre(int col, int row) {
        const TRect cell = grid->CellRect(col, row);
        return QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    }
    int clicks = 0;
};

TEST_F(GridInteractionTest, ScrollBarsShowWhenTheCellsDoNotFit) {
    // Both scroll bars take kScrollBarSize from the cell area; with 3 x 3 cells everything fits
    // and the bars go.
    EXPECT_EQ(grid->CellArea(), Rect(0, 0, 340 - kScrollBarSize, 130 - kScrollBarSize));
    grid->SetRowCount(3);
    grid->SetColCount(3);
    EXPECT_EQ(grid->CellArea(), Rect(0, 0, 340, 130));
}

TEST_F(GridInteractionTest, ArrowsPagesAndHomeEndMoveTheCurrentCell) {
    // Starting at (1, 1), each arrow key moves the current cell once and fires OnClick.
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(clicks, 2);
    // End goes to the last column and scrolls it into view; Home returns to column 1, the first
    // non-fixed one.
    Key(Qt::Key_End);
    EXPECT_EQ(grid->Col(), 7);
    EXPECT_GT(grid->LeftCol(), 1); // scrolled into view
    Key(Qt::Key_Home);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->LeftCol(), 1);
    // PageDown moves both the current row and the top row by one visible page.
    const int page = grid->VisibleRowCount();
    Key(Qt::Key_PageDown);
    EXPECT_EQ(grid->Row(), 2 + page);
    EXPECT_EQ(grid->TopRow(), 1 + page);
    // Ctrl+End goes to the last cell, column 7, row 29.
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->Row(), 29);
    EXPECT_EQ(grid->Col(), 7);
    const TRect last = grid->CellRect(7, 29);
    EXPECT_LE(last.Bottom, grid->CellArea().Bottom); // shown whole
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->TopRow(), 1);
    Key(Qt::Key_Up);
    EXPECT_EQ(grid->Row(), 1); // never into the fixed row
}

TEST_F(GridInteractionTest, TabStepsThroughTheCellsOnlyWithGoTabs) {
    grid->SetOptions(grid->Options() + TGridOptions{goTabs});
    grid->SetCol(7);
    // Tab at the last column wraps to column 1 of the next row, Shift+Tab from there goes back,
    // and focus stays in the grid.
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 2);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->Col(), 7);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_TRUE(grid->Focused());
}

TEST_F(GridInteractionTest, ShiftExtendsTheSelectionWithRangeSelect) {
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    // TGridRect is Left, Top, Right, Bottom: two Shift moves from (1, 1) span columns 1 to 2 and
    // rows 1 to 2.
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 2}));
    Key(Qt::Key_Down);
    // A plain move collapses the selection to the new current cell, column 2, row 3.
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 3, 2, 3}));
    grid->SetOptions(grid->Options() - TGridOptions{goRangeSelect});
    Key(Qt::Key_Down, Qt::ShiftModifier);
    // Without goRangeSelect Shift no longer extends, and the selection is just the new cell.
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 4, 2, 4}));
}

TEST_F(GridInteractionTest, RefusedCellsStayUnselected) {
    std::vector<std::pair<int, int>> asked;
    // Records every cell the grid asks about and refuses column 3.
    grid->SetOnSelectCell([&](TObject*, int col, int row, bool& canSelect) {
        asked.emplace_back(col, row);
        canSelect = col != 3;
    });
    grid->SetCol(2);
    grid->SetCol(3);
    EXPECT_EQ(grid->Col(), 2);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, Centre(3, 4));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 1);
    // Asked three times: (2, 1), (3, 1) and (3, 4) for the click; row 1 stays because the click
    // was refused.
    EXPECT_EQ(asked.size(), 3u);
    // Row 0 is fixed and column 8 is past the last column, so both setters throw.
    EXPECT_THROW(grid->SetRow(0), EInvalidGridOperation);
    EXPECT_THROW(grid->SetCol(8), EInvalidGridOperation);
}

TEST_F(GridInteractionTest, MouseSelectsACellAndDraggingARange) {
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, Centre(2, 3));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
    // A single click moves the current cell and fires OnClick once.
    EXPECT_EQ(clicks, 1);
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, Centre(1, 1));
    QTest::mouseMove(grid, Centre(2, 2));
    QTest::mouseMove(grid, Centre(3, 4));
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, Centre(3, 4));
    // Pressing at (1, 1) and dragging to (3, 4) selects the range between both corners.
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 3, 4}));
    QTest::mouseClick(grid, Qt::LeftButton, Qt::ShiftModifier, Centre(2, 3));
    // Shift-click keeps the anchor at (1, 1) and moves the other corner to (2, 3).
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 3}));
    // A press on a fixed cell changes nothing.
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, Centre(0, 3));
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 3}));
}

TEST_F(GridInteractionTest, TheWheelMovesTheCurrentRow) {
    QWheelEvent down(QPointF(50, 50), grid->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // A delta of -120 is one wheel notch down; two notches move the current row from 1 to 3.
    QApplication::sendEvent(grid, &down);
    QApplication::sendEvent(grid, &down);
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(GridInteractionTest, ScrollingByTheScrollBarMovesTheTopRow) {
    int changes = 0;
    grid->SetOnTopLeftChanged([&](TObject*) { ++changes; });
    // TopRow 5 scrolls rows 1 to 4 out, so they get an empty CellRect, and row 5 sits under the
    // fixed row and its line at 20 + 1 = 21.
    grid->SetTopRow(5);
    EXPECT_EQ(grid->TopRow(), 5);
    EXPECT_EQ(grid->CellRect(1, 4), TRect{});
    EXPECT_EQ(grid->CellRect(1, 5).Top, 21);
    // Far past the end, TopRow stops where row 29 is shown whole.
    grid->SetTopRow(100);
    EXPECT_LT(grid->TopRow(), 30);
    EXPECT_LE(grid->CellRect(1, 29).Bottom, grid->CellArea().Bottom);
    // Two changes of the top row, two OnTopLeftChanged calls.
    EXPECT_EQ(changes, 2);
    // y = 25 falls in the first scrolled row, just below the fixed row and its line.
    EXPECT_EQ(grid->MouseCoord(5, 25).Y, grid->TopRow());
}

TEST_F(GridInteractionTest, WrongCountsAreRefusedWithTheirMessages) {
    try {
        // 30 fixed rows out of 30 are refused, as fixed rows must be fewer than rows; the same
        // holds for columns.
        grid->SetFixedRows(30);
        FAIL();
    } catch (const EInvalidGridOperation& error) {
        EXPECT_EQ(error.Message(), "Fixed row count must be less than row count");
    }
    try {
        grid->SetFixedCols(8);
        FAIL();
    } catch (const EInvalidGridOperation& error) {
        EXPECT_EQ(error.Message(), "Fixed column count must be less than column count");
    }
    try {
        grid->SetCells(8, 0, "x");
        FAIL();
    } catch (const EInvalidGridOperation& error) {
        EXPECT_EQ(error.Message(), "Grid index out of range");
    }
    // Reading an out-of-range cell returns an empty string instead of throwing.
    EXPECT_EQ(grid->Cells(8, 0), "");
    grid->SetRowCount(1);
    // Cutting RowCount to 1 lowers FixedRows to 0 so fixed rows stay fewer than rows.
    EXPECT_EQ(grid->FixedRows(), 0);
}

} // namespace
} // namespace vux
