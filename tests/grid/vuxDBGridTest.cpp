/*
 * Drives the data grid through the shared fixture, which supplies the grid, its dataset, kRows and
 * the helpers Show, Paint, Key and Centre. The layout tests set options and read back defaults,
 * auto-fit widths, title and row heights, fixed columns, events, multi-select, memo text and
 * hints. The paint tests render the grid to an image with Paint and check single pixels at offsets
 * from CellRect. Most tests call Show before they read geometry or paint.
 */
#include "DBGridFixture.h"

#include <vector>

namespace vux {
namespace {

using test::PixelAt;

// Adds the indicator and both kinds of grid line to the fixture's options, so grid column 0 is the
// indicator and data columns start at 1, as the CellRect and Centre calls below expect.
class DBGridLayoutTest : public test::DBGridFixture {
protected:
    void SetUp() override {
        DBGridFixture::SetUp();
        grid->SetOptions(grid->Options() + TDBGridOptions{dgIndicator, dgColLines, dgRowLines});
    }
};

TEST_F(DBGridLayoutTest, ANewGridHasTheLibrarysDefaults) {
    // Built with no owner and never shown, so only the constructor's values are read.
    TvuxDBGrid fresh(nullptr);
    EXPECT_EQ(fresh.Options(), (TDBGridOptions{dgTitles, dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete,
                                               dgCancelOnExit}));
    EXPECT_EQ(fresh.ExOptions(), (TExOptions{eoAutoWidth, eoBooleanAsCheckBox, eoCellHint, eoDisableDelete,
                                             eoDisableInsert, eoKeepSelection, eoTitleLines, eoAutoEditDropDown}));
    EXPECT_EQ(fresh.GridLineColour(), clSilver);
    // 11 is the width with no check boxes; the check-box test below widens it to 23.
    EXPECT_EQ(fresh.WidthOfIndicator(), 11);
    EXPECT_TRUE(fresh.YesIsTick());
    EXPECT_EQ(fresh.AEFieldList(), TAEFields{aefAll});
    // Options that change nothing are still kept.
    fresh.SetExOptions(fresh.ExOptions() + TExOptions{eoDrawGraphicField, eoSelectedTitle});
    EXPECT_TRUE(fresh.ExOptions().Contains(eoSelectedTitle));
}

// Three columns of 100, 100 and 200 pixels in a grid whose cells are 600 pixels wide.
class AutoFitTest : public test::DBGridFixture {
protected:
    void SetUp() override {
        DBGridFixture::SetUp();
        // No border and no scroll bars, so the full 600 pixels are cell area, which the first test
        // checks.
        grid->SetBorderStyle(bsNone);
        grid->SetBounds(0, 0, 600, 300);
        grid->SetScrollBars(ssNone);
        // dgColumnResize allows the mouse drag below; without dgIndicator, grid column 0 is the
        // first data column.
        grid->SetOptions({dgTitles, dgRowLines, dgColumnResize, dgTabs});
        for (const char* name : {"Id", "Name", "Pic"}) grid->Columns().Add()->SetFieldName(name);
        grid->Columns().Items(0)->SetWidth(100);
        grid->Columns().Items(1)->SetWidth(100);
        grid->Columns().Items(2)->SetWidth(200);
        data->Open();
    }
    // Column widths in index order, as auto-fit has left them.
    std::vector<int> Widths() const {
        std::vector<int> widths;
        for (int index = 0; index < grid->Columns().Count(); ++index) widths.push_back(grid->Columns().Items(index)->Width());
        return widths;
    }
};

TEST_F(AutoFitTest, ColumnsShareTheWidthInTheirProportions) {
    Show();
    EXPECT_EQ(grid->CellArea().Width(), 600);
    // The 400 pixels of widths scale by 600 / 400, so 100, 100 and 200 become 150, 150 and 300.
    EXPECT_EQ(Widths(), (std::vector<int>{150, 150, 300}));
    // Dragging an edge makes the present widths the new proportions.
    const TRect first = grid->CellRect(0, 0);
    // Pressing on the first column's right edge in the title row starts a resize, and moving 30
    // pixels right makes that column 180.
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, QPoint(first.Right, first.Top + 4));
    QTest::mouseMove(grid, QPoint(first.Right + 30, first.Top + 4));
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, QPoint(first.Right + 30, first.Top + 4));
    const std::vector<int> widths = Widths();
    EXPECT_EQ(widths[0] + widths[1] + widths[2], 600);
    // The widths 180, 150 and 300 sum to 630 and are scaled back to 600 with integer division:
    // 108000 / 630 = 171 and 90000 / 630 = 142. The last column takes the rest, 600 - 171 - 142 =
    // 287, so the total stays 600.
    EXPECT_EQ(widths, (std::vector<int>{180 * 600 / 630, 150 * 600 / 630, 600 - 180 * 600 / 630 - 150 * 600 / 630}));
}

TEST_F(AutoFitTest, FixedWidthColumnsKeepTheirWidthAndTheLastTakesTheRest) {
    // Column 0 keeps its 100 pixels; the other two share the remaining 500, and the split between
    // them is not checked.
    grid->Columns().Items(0)->SetFixedWidth(true);
    Show();
    EXPECT_EQ(Widths()[0], 100);
    EXPECT_EQ(Widths()[1] + Widths()[2], 500);
}

TEST_F(AutoFitTest, WhenEveryColumnHasAFixedWidthTheLastStillTakesTheRest) {
    for (int index = 0; index < 3; ++index) grid->Columns().Items(index)->SetFixedWidth(true);
    Show();
    // No column may grow, yet the width must be filled, so the last column goes from 200 to 400
    // despite its fixed width.
    EXPECT_EQ(Widths(), (std::vector<int>{100, 100, 400}));
}

TEST_F(DBGridLayoutTest, TitleAndRowHeightsFollowTheRules) {
    Show();
    grid->GridStyle().SetTitleHeight(12);
    // A height below 20 is stored as 20.
    EXPECT_EQ(grid->GridStyle().TitleHeight(), 20);
    grid->GridStyle().SetTitleHeight(26);
    Paint(); // the next paint brings the title row to the style's height
    EXPECT_EQ(grid->RowHeights(0), 26);
    grid->SetDefaultRowHeight(0);
    // Zero is not kept: the default row height falls back to 24.
    EXPECT_EQ(grid->DefaultRowHeight(), 24);
    grid->SetDefaultRowHeight(30);
    EXPECT_EQ(grid->RowHeights(1), 30);
    // Changing the data row height leaves the title row at the style's 26.
    EXPECT_EQ(grid->RowHeights(0), 26);
    // Without row lines, title lines make the title row one line taller.
    grid->SetOptions(grid->Options() - TDBGridOptions{dgRowLines});
    EXPECT_EQ(grid->RowHeights(0), 27);
}

TEST_F(DBGridLayoutTest, FixedColumnsAreLimitedAndTheIndicatorWidensForCheckBoxes) {
    Show();
    grid->SetFixedCols(10);
    // The request for 10 is clamped in the base grid to ColCount() - 1, which leaves one column
    // unfixed.
    EXPECT_EQ(grid->TCustomGrid::FixedCols(), grid->ColCount() - 1);
    grid->SetFixedCols(1);
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(grid->WidthOfIndicator(), 11);
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoCheckBoxSelect});
    // Check-box selection widens the indicator to hold the 13-pixel box: 13 + 6 + 4 = 23.
    EXPECT_EQ(grid->WidthOfIndicator(), 13 + 6 + 4);
    grid->SetExOptions(grid->ExOptions() - TExOptions{eoCheckBoxSelect});
    EXPECT_EQ(grid->WidthOfIndicator(), 11);
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoFixedLikeColumn});
    grid->SetWidthOfIndicator(5);
    // With eoFixedLikeColumn a request for 5 reads back as 20, and the paint test below gets 20
    // for 12 as well.
    EXPECT_EQ(grid->WidthOfIndicator(), 20);
}

TEST_F(DBGridLayoutTest, SortAndTitleEventsNameTheirColumns) {
    Show();
    TvuxDBColumn* sorted = nullptr;
    // The handler stores the column the event passes, so the check proves the event names column 1
    // and not merely that it fired.
    grid->SetOnSortChanged([&](TObject*, TvuxDBColumn* column) { sorted = column; });
    grid->Columns().Items(1)->SetSortType(stDescending);
    EXPECT_EQ(sorted, grid->Columns().Items(1));
    // Copying a column takes the platform settings and the sort, tag and ellipsis only.
    TvuxDBColumn* copy = static_cast<TvuxDBColumn*>(grid->Columns().Items(4));
    grid->Columns().Items(1)->SetTag(7);
    grid->Columns().Items(1)->SetUseImages(true);
    copy->Assign(*grid->Columns().Items(1));
    EXPECT_EQ(copy->SortType(), stDescending);
    EXPECT_EQ(copy->Tag(), 7);
    // UseImages is false on the target although the source has it set.
    EXPECT_FALSE(copy->UseImages());
    EXPECT_EQ(copy->FieldName(), "Name");
    std::vector<int> titleColumns;
    grid->SetOnDrawColumnTitle([&](TObject*, const TRect&, int DataCol, TvuxDBColumn* column, TGridDrawState) {
        // A title without a column is stored as -DataCol - 1, so DataCol 0 becomes -1 and cannot
        // be mistaken for a real column 0.
        titleColumns.push_back(column ? DataCol : -DataCol - 1);
    });
    Paint();
    ASSERT_GE(titleColumns.size(), 3u);
    EXPECT_EQ(titleColumns[0], -1); // the indicator's title, without a column
    // The first data title follows the indicator's and has DataCol 1.
    EXPECT_EQ(titleColumns[1], 1);
}

TEST_F(DBGridLayoutTest, MultiSelectStaysWithTheGrid) {
    grid->SetOptions(grid->Options() + TDBGridOptions{dgMultiSelect});
    // The flag is kept in the grid's own options, and the base TCustomDBGrid never holds
    // dgMultiSelect.
    EXPECT_TRUE(grid->Options().Contains(dgMultiSelect));
    EXPECT_FALSE(grid->TCustomDBGrid::Options().Contains(dgMultiSelect));
    Show();
    grid->SelectAll();
    // SelectAll marks every one of the fixture's kRows records.
    EXPECT_EQ(grid->SelectedRows().Count(), kRows);
    grid->SetOptions(grid->Options() - TDBGridOptions{dgMultiSelect});
    // Turning multi-select off empties the selection.
    EXPECT_EQ(grid->SelectedRows().Count(), 0);
}

TEST_F(DBGridLayoutTest, MemoCellsShowTheirTextByDisplayMode) {
    // Edits the first record so that its memo has a 120-character first line and a second line;
    // row 1 shows that record.
    data->Open();
    data->Edit();
    data->FieldByName("Notes")->SetAsString(std::string(120, 'a') + "\r\nsecond");
    data->Post();
    Show();
    AnsiString shown;
    grid->SetOnGetCellParams([&](TObject*, TField* field, int, int ARow, TDBCellProperties& props) {
        // Keeps the text the grid will draw for that memo cell, refreshed on each paint.
        if (field && field->FieldName() == "Notes" && ARow == 1) shown = props.Text;
    });
    auto* notes = grid->Columns().Items(3);
    // mtdCropped cuts at 100 characters, mtdLine1 keeps the whole first line, mtdFull keeps the
    // line break, mtdPMark joins the lines with a spaced marker, and mtdStandard shows a fixed
    // placeholder.
    const struct {
        TMemoTextDisplay mode;
        AnsiString text;
    } cases[] = {
        {mtdCropped, std::string(100, 'a')},
        {mtdLine1, std::string(120, 'a')},
        {mtdFull, std::string(120, 'a') + "\r\nsecond"},
        {mtdPMark, std::string(120, 'a') + " \xA7 second"},
        {mtdStandard, "(MEMO)"},
    };
    for (const auto& item : cases) {
        notes->SetMemoTextDisplay(item.mode);
        // Paint calls OnGetCellParams for the mode just set; the mode is streamed into any failure
        // message.
        Paint();
        EXPECT_EQ(shown, item.text) << item.mode;
    }
}

TEST_F(DBGridLayoutTest, HintsShowTheFilterOnTitlesAndTheHintFieldOnCells) {
    grid->SetShowHint(true);
    Show();
    THintInfo info;
    // The point is in the title cell of grid column 2.
    const QPoint title = Centre(2, 0);
    info.CursorPos = {title.x(), title.y()};
    ASSERT_TRUE(grid->GetHintInfo(info));
    // No filter is set, so the title hint is the prefix alone.
    EXPECT_EQ(info.HintStr, "Filter: ");
    grid->SetHintField("Name");
    const QPoint cell = Centre(1, 3);
    info.CursorPos = {cell.x(), cell.y()};
    // With HintField set, the cell hint for row 3 reads "Name 3", taken from that field and not
    // from the cell under the cursor.
    grid->Columns().Items(0)->SetForceHint(true);
    ASSERT_TRUE(grid->GetHintInfo(info));
    EXPECT_EQ(info.HintStr, "Name 3");
    // Over the indicator no hint.
    const QPoint indicator = Centre(0, 3);
    info.CursorPos = {indicator.x(), indicator.y()};
    EXPECT_FALSE(grid->GetHintInfo(info));
}

// ---- painting ----

class DBGridPaintTest : public test::DBGridFixture {
protected:
    void SetUp() override {
        DBGridFixture::SetUp();
        // Each paint test starts from this fixed option set, with titles, the indicator, both grid
        // lines and no row selection.
        grid->SetOptions({dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs, dgAlwaysShowSelection, dgConfirmDelete});
    }
    // Reads one pixel inside the top-left corner, clear of the grid lines drawn on the cell's
    // right and bottom edges.
    TColor Background(const QImage& image, int col, int row) {
        const TRect cell = grid->CellRect(col, row);
        return PixelAt(image, cell.Left + 1, cell.Top + 1);
    }
    // The top-left corner of the 13 x 13 check box in a left-aligned cell.
    QPoint BoxOrigin(int col, int row) {
        const TRect cell = grid->CellRect(col, row);
        // The box starts one pixel in and is centred vertically; in a 24-pixel cell its top is at
        // (24 - 13) / 2 = 5.
        return QPoint(cell.Left + 1, cell.Top + (cell.Height() - 13) / 2);
    }
    // Scans the half-open rectangle with Right and Bottom excluded, and stops at the first pixel
    // of the colour.
    bool AnyPixel(const QImage& image, const TRect& area, TColor colour) {
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (PixelAt(image, x, y) == colour) return true;
        return false;
    }
};

TEST_F(DBGridPaintTest, TheCurrentRowIsYellowAndItsFocusedCellAqua) {
    Show();
    const QImage image = Paint();
    // Row 1 is the current record, so its other cells are yellow and the focused cell in column 1
    // is aqua.
    EXPECT_EQ(Background(image, 2, 1), clYellow);
    EXPECT_EQ(Background(image, 1, 1), clAqua);
    // clWindow goes through ColorToRGB before it is compared with the image's RGB value.
    EXPECT_EQ(Background(image, 1, 2), ColorToRGB(clWindow));
    // Lines after every cell in the grid line colour.
    const TRect cell = grid->CellRect(2, 2);
    // Grid lines lie on Right and Bottom, just outside the cell rectangle.
    EXPECT_EQ(PixelAt(image, cell.Right, cell.Top + 3), clSilver);
    EXPECT_EQ(PixelAt(image, cell.Left + 3, cell.Bottom), clSilver);
    // With row selection the whole row is yellow.
    grid->SetOptions(grid->Options() + TDBGridOptions{dgRowSelect});
    // dgRowSelect removes the separate colour of the focused cell.
    EXPECT_EQ(Background(Paint(), 1, 1), clYellow);
}

TEST_F(DBGridPaintTest, StripesFollowTheScreenRows) {
    grid->GridStyle().SetUseStripes(true);
    Show();
    grid->clearFocus(); // no focus frame over the title's top edge
    QImage image = Paint();
    EXPECT_EQ(Background(image, 2, 2), clCream);   // one row below the first: odd
    EXPECT_EQ(Background(image, 2, 3), 0xE5E5E5u); // even
    // Title cells keep the gradient: white at the top.
    const TRect title = grid->CellRect(2, 0);
    EXPECT_EQ(PixelAt(image, title.Left + 1, title.Top), clWhite);
}

TEST_F(DBGridPaintTest, AnOrangeFrameShowsWhileTheGridOrItsEditorHasTheFocus) {
    constexpr TColor kFocusMark = 0x008CFF;
    Show();
    // One pixel on each edge: top and bottom at mid-width, left and right at mid-height.
    const auto edgePixels = [&] {
        const QImage image = Paint();
        return std::vector<TColor>{PixelAt(image, grid->Width() / 2, 0), PixelAt(image, grid->Width() / 2, grid->Height() - 2),
                                   PixelAt(image, 1, grid->Height() / 2), PixelAt(image, grid->Width() - 1, grid->Height() / 2)};
    };
    const std::vector<TColor> framed(4, kFocusMark);
    // After Show the grid has the focus, so all four pixels carry the mark.
    EXPECT_EQ(edgePixels(), framed);
    grid->SetOptions(grid->Options() + TDBGridOptions{dgEditing});
    // dgEditing lets ShowEditor open the in-place editor, and processEvents lets the focus move to
    // it before the next paint.
    grid->ShowEditor();
    ASSERT_TRUE(grid->EditorMode());
    QApplication::processEvents();
    // The frame stays while the editor, not the grid, has the focus.
    EXPECT_EQ(edgePixels(), framed);
    grid->HideEditor();
    grid->clearFocus();
    // Once the editor is hidden and the focus cleared, no edge pixel keeps the mark.
    for (const TColor pixel : edgePixels()) EXPECT_NE(pixel, kFocusMark);
}

TEST_F(DBGridPaintTest, BooleanCellsShowTickSquareOrNothing) {
    Show();
    Key(Qt::Key_Down); // the current row is now the second (Active true)
    QImage image = Paint();
    // Grid column 3 is the boolean column checked here.
    QPoint box = BoxOrigin(3, 2);
    EXPECT_EQ(PixelAt(image, box.x(), box.y()), clBlack);         // the frame
    EXPECT_EQ(PixelAt(image, box.x() + 5, box.y() + 8), clBlack); // the tick's short stroke
    box = BoxOrigin(3, 3);                                        // Active false
    // A false value has no tick, so the same pixel shows the window colour.
    EXPECT_EQ(PixelAt(image, box.x() + 5, box.y() + 8), ColorToRGB(clWindow));
    // With YesIsTick off, a true value draws a different mark, checked at two other pixels.
    grid->SetYesIsTick(false);
    image = Paint();
    box = BoxOrigin(3, 2);
    EXPECT_EQ(PixelAt(image, box.x() + 6, box.y() + 6), clBlack);
    EXPECT_EQ(PixelAt(image, box.x() + 2, box.y() + 10), clBlack);
    grid->SetEnabled(false);
    image = Paint();
    // A disabled grid draws the mark in grey.
    EXPECT_EQ(PixelAt(image, box.x() + 6, box.y() + 6), clGray);
}

TEST_F(DBGridPaintTest, AHandlerMayDrawTheNullStateOnAnyColumn) {
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoShowNullCheckState});
    grid->SetOnGetCellParams([](TObject*, TField* field, int, int, TDBCellProperties& props) {
        // Only the Pic column is drawn as a check box.
        if (field && field->FieldName() == "Pic") props.CellKind = ckCheckBox;
    });
    Show();
    const QImage image = Paint();
    const QPoint box = BoxOrigin(5, 3);
    // In grid column 5, the Pic column, the box interior is filled with 0xEFEFEF, with a black
    // mark at (5, 6) and fill again at (5, 3).
    EXPECT_EQ(PixelAt(image, box.x() + 1, box.y() + 1), 0xEFEFEFu);
    EXPECT_EQ(PixelAt(image, box.x() + 5, box.y() + 6), clBlack);
    EXPECT_EQ(PixelAt(image, box.x() + 5, box.y() + 3), 0xEFEFEFu);
}

TEST_F(DBGridPaintTest, AnOverlongTextEndsWithAnEllipsisBeforeTheCellsEdge) {
    // Without eoAutoWidth the 30-pixel width is kept and not stretched to fill the grid.
    grid->SetExOptions(grid->ExOptions() - TExOptions{eoAutoWidth});
    data->Open();
    grid->Columns().Items(1)->SetWidth(30);
    Show();
    const QImage image = Paint();
    const TRect cell = grid->CellRect(2, 3);
    // The last two pixels of the cell stay free of text, and the ellipsis falls in the 12 pixels
    // before them.
    const TRect tail = Rect(cell.Right - 2, cell.Top, cell.Right, cell.Bottom);
    const TRect dots = Rect(cell.Right - 14, cell.Top, cell.Right - 2, cell.Bottom);
    EXPECT_FALSE(AnyPixel(image, tail, clBlack));
    EXPECT_TRUE(AnyPixel(image, dots, clBlack));
}

TEST_F(DBGridPaintTest, WithoutActiveDataOnlyTheTitlesAndTheMessageArePainted) {
    Show();
    data->Close();
    grid->clearFocus(); // no focus frame over the title's top edge
    QImage image = Paint();
    const TRect title = grid->CellRect(2, 0);
    EXPECT_EQ(PixelAt(image, title.Left + 1, title.Top), clWhite);
    // A 120 by 16 pixel box at the grid's centre, where the no-data message must show black text.
    const TRect middle = Rect(grid->Width() / 2 - 60, grid->Height() / 2 - 8, grid->Width() / 2 + 60, grid->Height() / 2 + 8);
    EXPECT_TRUE(AnyPixel(image, middle, clBlack));
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoHideNoDataMsg});
    image = Paint();
    EXPECT_FALSE(AnyPixel(image, middle, clBlack));
    // Without a data source nothing but the title row.
    grid->SetDataSource(nullptr);
    image = Paint();
    // (100, 100) lies below the title row and shows only the window colour.
    EXPECT_EQ(PixelAt(image, 100, 100), ColorToRGB(clWindow));
}

TEST_F(DBGridPaintTest, TheIndicatorShowsTheStateOfTheCurrentRow) {
    Show();
    QImage image = Paint();
    // Any black pixel in the indicator cell counts as a mark.
    auto marked = [&](int row) {
        const TRect cell = grid->CellRect(0, row);
        return AnyPixel(image, cell, clBlack);
    };
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(2));
    data->Insert();
    image = Paint();
    // After Insert the mark stays on row 1 and none appears on row 2.
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(2));
    bool drawnByHandler = false;
    grid->SetOnGetIndicator([&](TObject*, TBitmap*& bitmap, TvuxIndicatorType type) {
        drawnByHandler = type == indInsert;
        // A null bitmap suppresses the mark; the handler is called with indInsert while the
        // inserted record is current.
        bitmap = nullptr;
    });
    image = Paint();
    EXPECT_TRUE(drawnByHandler);
    EXPECT_FALSE(marked(1));
}

TEST_F(DBGridPaintTest, BorderBarsFrameTheCurrentRow) {
    grid->SetOnGetCellParams([this](TObject*, TField* field, int ACol, int ARow, TDBCellProperties& props) {
        // Only data cells in the current row get a border; the indicator cell has no field.
        if (!field || ARow != grid->Row()) return;
        props.DrawBorder = true;
        props.BorderWidth = 2;
        props.BorderColour = clRed;
        props.BorderTop = props.BorderBottom = true;
        // The left bar goes on the first data column and the right bar on the last, so the bars
        // frame the row as one box.
        props.BorderLeft = ACol == 1;
        props.BorderRight = ACol == grid->ColCount() - 1;
    });
    Show();
    const QImage image = Paint();
    const TRect first = grid->CellRect(1, 1);
    EXPECT_EQ(PixelAt(image, first.Left, first.Top + 10), clRed);
    EXPECT_EQ(PixelAt(image, first.Left + 1, first.Top + 10), clRed);
    // A 2-pixel bar covers Left and Left + 1 only.
    EXPECT_NE(PixelAt(image, first.Left + 2, first.Top + 10), clRed);
    EXPECT_EQ(PixelAt(image, first.Left + 10, first.Top + 1), clRed);
    // The bottom bar reaches the Bottom line, outside the cell rectangle.
    EXPECT_EQ(PixelAt(image, first.Left + 10, first.Bottom), clRed);
    const TRect second = grid->CellRect(1, 2);
    // Row 2 is not current and has no bar.
    EXPECT_NE(PixelAt(image, second.Left, second.Top + 10), clRed);
}

TEST_F(DBGridPaintTest, ImageCellsDrawTheirImageOrOnlyTheBackground) {
    TImageList images(nullptr);
    images.SetSize(8, 8);
    TBitmap red(8, 8);
    red.Canvas().Brush().SetColor(clRed);
    red.Canvas().FillRect(Rect(0, 0, 8, 8));
    images.Add(red);
    // The grid holds a pointer to this local list, which is cleared at the end before the list is
    // destroyed.
    grid->SetImages(&images);
    data->Open();
    // Items(4) is the Pic column, drawn at grid column 5 after the indicator.
    grid->Columns().Items(4)->SetUseImages(true);
    grid->SetOnGetCellParams([](TObject*, TField* field, int, int ARow, TDBCellProperties& props) {
        if (field && field->FieldName() == "Pic" && ARow == 2) props.ImageIndex = 0;
    });
    Show();
    const QImage image = Paint();
    EXPECT_TRUE(AnyPixel(image, grid->CellRect(5, 2), clRed));
    EXPECT_FALSE(AnyPixel(image, grid->CellRect(5, 3), clRed)); // "x" is no image index
    grid->SetImages(nullptr);
}

TEST_F(DBGridPaintTest, TheSelectAllBoxShowsWithMultiSelectUnlessSwitchedOff) {
    grid->SetOptions(grid->Options() + TDBGridOptions{dgMultiSelect});
    // fdNone turns the title gradient off.
    grid->GridStyle().Title().SetDirection(fdNone);
    Show();
    grid->clearFocus(); // no focus frame over the box at the left edge
    const TRect cell = grid->CellRect(0, 0);
    // The select-all box is 12 by 12, centred in the indicator's title cell.
    const int left = cell.Left + (cell.Width() - 12) / 2, top = cell.Top + (cell.Height() - 12) / 2;
    QImage image = Paint();
    // Its left edge is black and its centre is empty.
    EXPECT_EQ(PixelAt(image, left, top + 6), clBlack);
    EXPECT_EQ(PixelAt(image, left + 6, top + 6), ColorToRGB(clWindow));
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoNoQuickSelectAll});
    image = Paint();
    // eoNoQuickSelectAll removes the box.
    EXPECT_NE(PixelAt(image, left, top + 6), clBlack);
}

TEST_F(DBGridPaintTest, WithFixedLikeColumnTheIndicatorTakesTheRowColours) {
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoFixedLikeColumn});
    grid->GridStyle().SetUseStripes(true);
    Show();
    const QImage image = Paint();
    // The indicator follows its row: yellow for the current row, then the stripe colours.
    EXPECT_EQ(Background(image, 0, 1), clYellow);
    EXPECT_EQ(Background(image, 0, 2), clCream);
    EXPECT_EQ(Background(image, 0, 3), 0xE5E5E5u);
    EXPECT_EQ(grid->WidthOfIndicator(), 11);
    grid->SetWidthOfIndicator(12);
    // The default 11 is reported here with eoFixedLikeColumn on, yet setting 12 reads back 20.
    EXPECT_EQ(grid->WidthOfIndicator(), 20);
}

TEST_F(DBGridPaintTest, IndicatorCheckBoxesShowTheSelection) {
    grid->SetExOptions(grid->ExOptions() + TExOptions{eoCheckBoxSelect});
    Show();
    // Without multi-select only the current row's box can be checked.
    grid->ToggleCurrentRow();
    QImage image = Paint();
    auto ticked = [&](int row) {
        const TRect cell = grid->CellRect(0, row);
        // The same geometry as BoxOrigin; the tick's short stroke at (5, 8) is black only when the
        // box is checked.
        const int x = cell.Left + 1, y = cell.Top + (cell.Height() - 13) / 2;
        return PixelAt(image, x + 5, y + 8) == clBlack;
    };
    EXPECT_TRUE(ticked(1));
    EXPECT_FALSE(ticked(2));
}

} // namespace
} // namespace vux
