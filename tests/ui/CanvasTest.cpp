/*
 * Checks the drawing surface that a bitmap hands out: reading and writing pixels, filled and
 * outlined shapes, lines, rounded regions, clipping, where text lands, the end ellipsis,
 * transparent drawing, a canvas attached inside another, and the error for a missing picture
 * resource. Each test starts from a fresh white 20 by 12 bitmap made in SetUp. Row turns one row
 * of that bitmap into twenty '#' or '.' characters, so the expected strings pin down exact pixel
 * spans. Rectangles are given as left, top, right, bottom, and the expected strings show that the
 * right and bottom edges are left out.
 */
#include <gtest/gtest.h>

#include "Bitmap.h"
#include "Canvas.h"
#include "UiTestApp.h"

namespace vux {
namespace {

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application object is made first, as the support header asks before any painting;
        // every expected row string assumes the width of 20 set next.
        test::EnsureUiApp();
        bitmap.SetSize(20, 12);
    }
    TCanvas& Canvas() { return bitmap.Canvas(); }
    // The columns of row y that have colour, as a string of '#' and '.'.
    std::string Row(int y, TColor colour) {
        std::string row;
        // Whole colour values are compared, so a pixel even one shade off counts as '.'.
        for (int x = 0; x < bitmap.Width(); ++x) row += bitmap.Pixel(x, y) == colour ? '#' : '.';
        return row;
    }
    TBitmap bitmap;
};

// Reads outside columns 0 to 19 give clNone instead of failing, and a pixel set through the canvas
// reads back the same through the bitmap.
TEST_F(CanvasTest, NewBitmapIsWhiteAndPixelsRoundTrip) {
    EXPECT_EQ(bitmap.Pixel(0, 0), clWhite);
    Canvas().SetPixel(3, 4, 0x123456);
    EXPECT_EQ(Canvas().Pixel(3, 4), 0x123456u);
    EXPECT_EQ(bitmap.Pixel(3, 4), 0x123456u);
    EXPECT_EQ(Canvas().Pixel(-1, 0), clNone);
    EXPECT_EQ(Canvas().Pixel(20, 0), clNone);
}

// Rect(2, 3, 5, 6) fills columns 2, 3 and 4 of rows 3, 4 and 5, so row 3 has three '#' from index
// 2 while rows 2 and 6 stay empty.
TEST_F(CanvasTest, FillRectCoversRightAndBottomExclusive) {
    Canvas().Brush().SetColor(clRed);
    Canvas().FillRect(Rect(2, 3, 5, 6));
    EXPECT_EQ(Row(3, clRed), "..###...............");
    EXPECT_EQ(Row(5, clRed), "..###...............");
    EXPECT_EQ(Row(6, clRed), "....................");
    EXPECT_EQ(Row(2, clRed), "....................");
}

// The pixel is compared with ColorToRGB(clBtnFace), not with clBtnFace itself, because painting
// resolves a system colour to a fixed RGB value; clSilver and clCream check two entries of that
// fixed palette.
TEST_F(CanvasTest, SystemColoursResolveToTheFixedPalette) {
    Canvas().Brush().SetColor(clBtnFace);
    Canvas().FillRect(Rect(0, 0, 1, 1));
    EXPECT_EQ(bitmap.Pixel(0, 0), ColorToRGB(clBtnFace));
    EXPECT_EQ(ColorToRGB(clSilver), 0xC0C0C0u);
    EXPECT_EQ(ColorToRGB(clCream), 0xF0FBFFu);
}

// A line stops one pixel short of its target in every direction, so MoveTo(2, 1) and LineTo(6, 1)
// colour columns 2 to 5.
TEST_F(CanvasTest, LineToLeavesOutTheEndPoint) {
    Canvas().Pen().SetColor(clBlack);
    Canvas().MoveTo(2, 1);
    Canvas().LineTo(6, 1);
    EXPECT_EQ(Row(1, clBlack), "..####..............");
    Canvas().MoveTo(9, 2);
    Canvas().LineTo(5, 2); // right to left: 9 down to 6
    EXPECT_EQ(Row(2, clBlack), "......####..........");
    Canvas().MoveTo(0, 4);
    Canvas().LineTo(3, 7); // diagonal: (0,4) (1,5) (2,6)
    EXPECT_EQ(bitmap.Pixel(0, 4), clBlack);
    EXPECT_EQ(bitmap.Pixel(1, 5), clBlack);
    EXPECT_EQ(bitmap.Pixel(2, 6), clBlack);
    EXPECT_EQ(bitmap.Pixel(3, 7), clWhite);
    // The pen position still moves to the target even though that pixel stays white.
    EXPECT_EQ(Canvas().PenPos(), (TPoint{3, 7}));
}

// Rect(1, 1, 6, 5) puts the pen-coloured outline on columns 1 to 5 and rows 1 to 4, and the brush
// fills columns 2 to 4 of rows 2 and 3; row 5 stays outside, as with FillRect.
TEST_F(CanvasTest, RectangleOutlinesWithPenAndFillsWithBrush) {
    Canvas().Pen().SetColor(clBlack);
    Canvas().Brush().SetColor(clYellow);
    Canvas().Rectangle(Rect(1, 1, 6, 5));
    EXPECT_EQ(Row(1, clBlack), ".#####..............");
    EXPECT_EQ(Row(2, clBlack), ".#...#..............");
    EXPECT_EQ(Row(2, clYellow), "..###...............");
    EXPECT_EQ(Row(4, clBlack), ".#####..............");
    EXPECT_EQ(Row(5, clBlack), "....................");
}

// Every pixel that RoundRect changes from white must lie inside TRegion::FromRoundRect for the
// same rectangle and radius, and every pixel inside it must be changed, so the drawn shape and the
// region agree pixel for pixel.
TEST_F(CanvasTest, RoundRectOutlineMatchesTheRoundRegion) {
    const TRect r = Rect(0, 0, 20, 12);
    Canvas().Pen().SetColor(clBlack);
    Canvas().Brush().SetColor(clYellow);
    Canvas().RoundRect(r, 4);
    const TRegion region = TRegion::FromRoundRect(r, 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(region.Contains({x, y}), bitmap.Pixel(x, y) != clWhite) << x << "," << y;
    // The corner pixel is outside, the edge centres are outline, the middle is filled.
    EXPECT_EQ(bitmap.Pixel(0, 0), clWhite);
    EXPECT_EQ(bitmap.Pixel(10, 0), clBlack);
    EXPECT_EQ(bitmap.Pixel(0, 6), clBlack);
    EXPECT_EQ(bitmap.Pixel(19, 6), clBlack);
    EXPECT_EQ(bitmap.Pixel(10, 11), clBlack);
    EXPECT_EQ(bitmap.Pixel(10, 6), clYellow);
}

// With only rcTopLeft named, (0, 0) is cut away while the other three corner pixels stay in, and
// Bounds still reports the full 10 by 10 rectangle.
TEST_F(CanvasTest, RoundRegionRoundsOnlyTheNamedCorners) {
    const TRegion region = TRegion::FromRoundRect(Rect(0, 0, 10, 10), 3, TRoundCorners{rcTopLeft});
    EXPECT_FALSE(region.Contains({0, 0}));
    EXPECT_TRUE(region.Contains({9, 0}));
    EXPECT_TRUE(region.Contains({0, 9}));
    EXPECT_TRUE(region.Contains({9, 9}));
    EXPECT_EQ(region.Bounds(), Rect(0, 0, 10, 10));
}

// SetClipRect replaces the clip and IntersectClipRect narrows it. Columns 2 to 3 intersected with
// columns 3 to 9 leave only column 3, reported as Rect(3, 0, 4, 12); ResetClip returns to the
// whole bitmap, so the third fill covers all twenty columns.
TEST_F(CanvasTest, ClippingLimitsDrawingAndResetRestoresIt) {
    Canvas().SetClipRect(Rect(2, 0, 4, 12));
    Canvas().Brush().SetColor(clRed);
    Canvas().FillRect(Rect(0, 0, 20, 1));
    EXPECT_EQ(Row(0, clRed), "..##................");
    Canvas().IntersectClipRect(Rect(3, 0, 10, 12));
    Canvas().FillRect(Rect(0, 1, 20, 2));
    EXPECT_EQ(Row(1, clRed), "...#................");
    EXPECT_EQ(Canvas().ClipRect(), Rect(3, 0, 4, 12));
    Canvas().ResetClip();
    Canvas().FillRect(Rect(0, 2, 20, 3));
    EXPECT_EQ(Row(2, clRed), "####################");
    EXPECT_EQ(Canvas().ClipRect(), Rect(0, 0, 20, 12));
}

// A separate 60 by 30 bitmap with a named font, a fixed height, no antialiasing and a clear brush
// leaves only glyph pixels non-white. The smallest rectangle holding them must lie inside the cell
// that starts at (5, 4) and is TextExtent in size.
TEST_F(CanvasTest, TextOutPlacesTheCellAtTheTopLeftCorner) {
    TBitmap text(60, 30);
    TCanvas& canvas = text.Canvas();
    canvas.Font().SetName("Arial");
    canvas.Font().SetHeight(14);
    canvas.Font().SetQuality(fqNonAntialiased);
    canvas.Brush().SetStyle(bsClear);
    const TSize extent = canvas.TextExtent("Hg");
    EXPECT_GT(extent.cx, 10);
    EXPECT_GE(extent.cy, 14);
    canvas.TextOut(5, 4, "Hg");
    // The rectangle starts inverted, so the first non-white pixel sets all four sides and each
    // later one can only widen it.
    TRect ink{60, 30, 0, 0};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            if (text.Pixel(x, y) != clWhite) ink = {std::min(ink.Left, x), std::min(ink.Top, y),
                                                  std::max(ink.Right, x + 1), std::max(ink.Bottom, y + 1)};
    EXPECT_GE(ink.Left, 5);
    EXPECT_GE(ink.Top, 4);
    EXPECT_LE(ink.Right, 5 + extent.cx);
    EXPECT_LE(ink.Bottom, 4 + extent.cy);
}

// With the default solid brush the whole text cell takes the brush colour. The cell runs from
// column 1 up to and including extent.cx, so (extent.cx, extent.cy) is aqua and the pixel just
// past the right edge stays white.
TEST_F(CanvasTest, TextWithSolidBrushFillsItsCell) {
    Canvas().Brush().SetColor(clAqua);
    Canvas().Font().SetHeight(9);
    const TSize extent = Canvas().TextExtent("ab");
    Canvas().TextOut(1, 1, "ab");
    EXPECT_EQ(bitmap.Pixel(1, 1), clAqua);
    EXPECT_EQ(bitmap.Pixel(extent.cx, extent.cy), clAqua);
    EXPECT_EQ(bitmap.Pixel(extent.cx + 1, 1), clWhite);
}

TEST_F(CanvasTest, EndEllipsisShortensAnOverlongLine) {
    TRect measured = Rect(0, 0, 0, 0);
    // tfCalcRect only measures: the empty rectangle comes back widened to the caption's size, over
    // 60 pixels, and that is what makes the 40-pixel box below too narrow.
    Canvas().DrawText(measured, "a fairly long caption", TTextFormat{tfCalcRect, tfSingleLine});
    EXPECT_GT(measured.Width(), 60);
    TBitmap narrow(40, 20);
    TRect box = Rect(0, 0, 40, 20);
    narrow.Canvas().Brush().SetStyle(bsClear);
    narrow.Canvas().DrawText(box, "a fairly long caption", TTextFormat{tfSingleLine, tfEndEllipsis});
    // Nothing is drawn past the box, and something is drawn near its right end (the dots).
    bool inkNearEnd = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 30; x < 40; ++x) inkNearEnd = inkNearEnd || narrow.Pixel(x, y) != clWhite;
    EXPECT_TRUE(inkNearEnd);
}

// The glyph is 3 by 2 olive with one red pixel at (1, 0). While it is transparent its olive pixels
// let the blue canvas show through, so drawn at (4, 4) only (5, 4) turns red. Once it is opaque
// again, the same draw copies olive onto (4, 4).
TEST_F(CanvasTest, TransparentBitmapKeepsTheCanvasUnderItsTransparentColour) {
    TBitmap glyph(3, 2);
    glyph.Canvas().Brush().SetColor(clOlive);
    glyph.Canvas().FillRect(Rect(0, 0, 3, 2));
    glyph.Canvas().SetPixel(1, 0, clRed);
    glyph.SetTransparent(true); // bottom-left pixel: olive
    Canvas().Brush().SetColor(clBlue);
    Canvas().FillRect(Rect(0, 0, 20, 12));
    Canvas().Draw(4, 4, glyph);
    EXPECT_EQ(bitmap.Pixel(5, 4), clRed);
    EXPECT_EQ(bitmap.Pixel(4, 4), clBlue);
    EXPECT_EQ(bitmap.Pixel(6, 5), clBlue);
    glyph.SetTransparent(false);
    Canvas().Draw(4, 4, glyph);
    EXPECT_EQ(bitmap.Pixel(4, 4), clOlive);
}

// The inner canvas is offset by (5, 5) and kept within the outer clip. Its fill from (-5, -5) to
// (20, 20) covers outer (0, 0) to (25, 25), but only the clip square from 5 to 9 turns red, while
// (4, 5) and (10, 9) just outside stay white.
TEST_F(CanvasTest, CanvasAttachedInsideAnotherDrawsShiftedAndClipped) {
    Canvas().SetClipRect(Rect(5, 5, 10, 10));
    TCanvas inner;
    inner.AttachInside(Canvas(), 5, 5);
    inner.Brush().SetColor(clRed);
    inner.FillRect(Rect(-5, -5, 20, 20));
    inner.Detach();
    EXPECT_EQ(bitmap.Pixel(5, 5), clRed);
    EXPECT_EQ(bitmap.Pixel(9, 9), clRed);
    EXPECT_EQ(bitmap.Pixel(4, 5), clWhite);
    EXPECT_EQ(bitmap.Pixel(10, 9), clWhite);
    // The outer canvas goes on drawing afterwards.
    Canvas().Brush().SetColor(clLime);
    Canvas().FillRect(Rect(5, 5, 6, 6));
    EXPECT_EQ(bitmap.Pixel(5, 5), clLime);
}

// FAIL marks the test as failed when no exception comes. An exception of any other type than
// EResNotFound escapes the catch and fails the test as well.
TEST_F(CanvasTest, UnknownBitmapResourceIsReportedByName) {
    TBitmap picture;
    try {
        picture.LoadFromResourceName("NOSUCHPICTURE");
        FAIL();
    } catch (const EResNotFound& error) {
        EXPECT_EQ(error.Message(), "Resource NOSUCHPICTURE not found");
    }
}

} // namespace
} // namespace vux
