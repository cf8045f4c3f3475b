/*
 * Tests the grid style on its own: default values, the title-height floor, the colours and font
 * chosen by ApplyHighlighting and ApplyRowColours, copying with Assign, and the repaints of a
 * control that owns a style. Each test fills a TCellColouring that describes one cell, passes it
 * with output variables to the style, and checks what the style wrote back.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "UiTestApp.h"
#include "vuxGridSupport.h"

namespace vux {
namespace {

class GridStyleTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureUiApp(); }

    // A cell three rows down with the top row at 1, in the current row and editable, with white
    // and navy as the plain colours the style falls back to.
    TCellColouring CurrentRowCell(bool focused) {
        TCellColouring cell;
        cell.GridRow = 3;
        cell.TopRow = 1;
        cell.GridColor = clWhite;
        cell.GridFontColor = clNavy;
        cell.CurrentRow = true;
        cell.FocusedCell = focused;
        cell.Editable = true;
        return cell;
    }

    // Constructed with no owner, so its changes have no control to repaint.
    TvuxDBGridStyle style{nullptr};
};

TEST_F(GridStyleTest, DefaultsAreAsDocumented) {
    EXPECT_FALSE(style.UseStripes());
    EXPECT_EQ(style.Title().Direction(), fdTopToBottom);
    EXPECT_EQ(style.Title().ColorFrom(), clWhite);
    EXPECT_EQ(style.Title().ColorTo(), 0xDDDDDDu);
    EXPECT_TRUE(style.Highlighting().UseSelected());
    EXPECT_EQ(style.Highlighting().Selected().Color(), 0xFFFF00u);
    EXPECT_EQ(style.Highlighting().Selected().FontColor(), clBlack);
    EXPECT_EQ(style.Highlighting().Active().Color(), 0x00FFFFu);
    EXPECT_TRUE(style.Highlighting().Active().Bold());
    EXPECT_EQ(style.Stripes().OddRows().Color(), 0xF0FBFFu);
    EXPECT_EQ(style.Stripes().EvenRows().Color(), 0xE5E5E5u);
    EXPECT_EQ(style.TitleHeight(), 20);
    EXPECT_FALSE(style.VScroller());
}

TEST_F(GridStyleTest, TitleHeightBelowTwentyIsStoredAsTwenty) {
    // 12 is raised to the floor of 20, while 26 is above the floor and kept.
    style.SetTitleHeight(12);
    EXPECT_EQ(style.TitleHeight(), 20);
    style.SetTitleHeight(26);
    EXPECT_EQ(style.TitleHeight(), 26);
}

TEST_F(GridStyleTest, TheCurrentRowIsYellowBoldAndItsFocusedCellAquaPlain) {
    TColor background = clNone;
    TFont font;
    bool editable = false, highlighted = true;
    // The unfocused cell of the current row takes the Active colours and bold, and the style
    // clears both highlighted and editable even though the cell is editable.
    style.ApplyHighlighting(CurrentRowCell(false), background, font, editable, highlighted);
    EXPECT_EQ(background, clYellow);
    EXPECT_EQ(font.Color(), clBlack);
    EXPECT_TRUE(font.Style().Contains(fsBold));
    EXPECT_FALSE(highlighted);
    EXPECT_FALSE(editable);

    // A fresh font, so bold left over from the first call cannot hide whether the focused cell
    // drops it.
    TFont focusedFont;
    // With UseSelected on, the focused cell gets its own colour without bold, and editable comes
    // back true.
    style.ApplyHighlighting(CurrentRowCell(true), background, focusedFont, editable, highlighted);
    EXPECT_EQ(background, clAqua);
    EXPECT_FALSE(focusedFont.Style().Contains(fsBold));
    EXPECT_TRUE(editable);

    // With row selection, or UseSelected off, the focused cell is painted like its row.
    TCellColouring rowSelect = CurrentRowCell(true);
    rowSelect.RowSelect = true;
    // focusedFont is reused, so only the background is checked here.
    style.ApplyHighlighting(rowSelect, background, focusedFont, editable, highlighted);
    EXPECT_EQ(background, clYellow);
    style.Highlighting().SetUseSelected(false);
    style.ApplyHighlighting(CurrentRowCell(true), background, font, editable, highlighted);
    EXPECT_EQ(background, clYellow);
}

TEST_F(GridStyleTest, ActiveBoldOffKeepsTheFontStyle) {
    style.Highlighting().Active().SetBold(false);
    TColor background = clNone;
    TFont font;
    font.SetStyle(TFontStyles{fsItalic});
    bool editable = false, highlighted = false;
    style.ApplyHighlighting(CurrentRowCell(false), background, font, editable, highlighted);
    // With Active bold off, the caller's italic passes through unchanged.
    EXPECT_EQ(font.Style(), TFontStyles{fsItalic});
}

TEST_F(GridStyleTest, SelectedOrHighlightedRowsTakeTheActiveColoursOthersThePlainOnes) {
    TCellColouring cell = CurrentRowCell(false);
    cell.CurrentRow = false;
    TColor background = clNone;
    TFont font;
    bool editable = false, highlighted = false;
    style.ApplyHighlighting(cell, background, font, editable, highlighted);
    // A plain row gets the cell's own GridColor and GridFontColor.
    EXPECT_EQ(background, clWhite);
    EXPECT_EQ(font.Color(), clNavy);

    cell.RecordSelected = true;
    style.ApplyHighlighting(cell, background, font, editable, highlighted);
    // RecordSelected alone, or Highlighted alone, gives the same yellow as the current row, and
    // Highlighted is passed back through the output flag.
    EXPECT_EQ(background, clYellow);
    cell.RecordSelected = false;
    cell.Highlighted = true;
    style.ApplyHighlighting(cell, background, font, editable, highlighted);
    EXPECT_EQ(background, clYellow);
    EXPECT_TRUE(highlighted);
}

TEST_F(GridStyleTest, StripesFollowTheScreenRowsNotTheRecords) {
    style.SetUseStripes(true);
    TColor background = clNone;
    TFont font;
    // Parity comes from the distance to TopRow: 1 - 1 = 0 is even and 2 - 1 = 1 is odd, so 3 - 2 =
    // 1 is odd as well.
    auto colourOf = [&](int gridRow, int topRow) {
        TCellColouring cell;
        cell.GridRow = gridRow;
        cell.TopRow = topRow;
        style.ApplyRowColours(cell, background, font);
        return background;
    };
    EXPECT_EQ(colourOf(1, 1), 0xE5E5E5u); // the first row on screen is even
    EXPECT_EQ(colourOf(2, 1), clCream);
    // Scrolled by one row: the same grid rows swap colours.
    EXPECT_EQ(colourOf(2, 2), 0xE5E5E5u);
    EXPECT_EQ(colourOf(3, 2), clCream);
}

TEST_F(GridStyleTest, AssigningCopiesEverySetting) {
    // Every setting changed on other differs from its default, so each check below proves the
    // value was copied.
    TvuxDBGridStyle other(nullptr);
    other.SetUseStripes(true);
    other.SetTitleHeight(30);
    other.SetVScroller(true);
    other.Title().SetDirection(fdLeftToRight);
    other.Highlighting().SetUseSelected(false);
    other.Highlighting().Active().SetBold(false);
    other.Stripes().OddRows().SetColor(clRed);
    style.Assign(other);
    EXPECT_TRUE(style.UseStripes());
    EXPECT_EQ(style.TitleHeight(), 30);
    EXPECT_TRUE(style.VScroller());
    EXPECT_EQ(style.Title().Direction(), fdLeftToRight);
    EXPECT_FALSE(style.Highlighting().UseSelected());
    EXPECT_FALSE(style.Highlighting().Active().Bold());
    EXPECT_EQ(style.Stripes().OddRows().Color(), clRed);

    TvuxGradientDraw title(nullptr);
    title.SetColorTo(clBlue);
    // The style's title then reports the gradient's ColorTo.
    style.SetTitle(title);
    EXPECT_EQ(style.Title().ColorTo(), clBlue);
}

TEST_F(GridStyleTest, SettingsRepaintTheGridButUseSelectedNotWhileDesigning) {
    // A control that counts its Paint calls and is used as the style's owner.
    struct TCounter : TControl {
        using TControl::TControl;
        int paints = 0;
        void Paint() override { ++paints; }
    };
    TForm form(nullptr);
    auto* grid = new TCounter(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 10, 10);
    // Shown and given processed events, so the control is on screen before counting starts.
    form.Show();
    QCoreApplication::processEvents();
    TvuxDBGridStyle owned(grid);
    int before = grid->paints;
    owned.SetUseStripes(true);
    // Events are processed so that any queued repaint is counted.
    QCoreApplication::processEvents();
    EXPECT_GT(grid->paints, before);

    // At design time a UseSelected change does not repaint.
    grid->SetDesigning(true);
    before = grid->paints;
    owned.Highlighting().SetUseSelected(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->paints, before);
}

} // namespace
} // namespace vux
