/*
 * Checks the drawing helpers and button styles by painting into small bitmaps, which start white,
 * and reading single pixels back. MulDiv comes first because the gradient expectations follow its
 * rounding: band i of n gets the colour interpolated with MulDiv, and rows or columns left over go
 * to the last band. The transparent-copy tests share the 3 x 2 picture from Picture().
 * TPaintCounter counts repaints, which only arrive after QCoreApplication::processEvents.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RXUtils.h"
#include "UiTestApp.h"

namespace vux {
namespace {

class RXUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureUiApp(); }
};

// Expects the result rounded to nearest, with halves moved away from zero: 1*3/2 = 1.5 gives 2,
// -1.5 gives -2, and 23*-34/24 = -32.58 gives -33. A zero divisor yields -1. 2^20 * 2^20 / 2^20
// must give 2^20, so the product cannot be held in an int.
TEST_F(RXUtilsTest, MulDivRoundsHalvesAwayFromZero) {
    struct TCase {
        int a, b, c, expected;
    };
    const std::vector<TCase> cases = {{1, 3, 2, 2},   {1, -3, 2, -2}, {-1, 3, 2, -2}, {2, 5, 4, 3},  {1, 1, 3, 0},
                                      {2, 1, 3, 1},   {8, 255, 16, 128}, {1, -34, 24, -1}, {23, -34, 24, -33},
                                      {5, 7, 0, -1}, {1 << 20, 1 << 20, 1 << 20, 1 << 20}};
    for (const TCase& test : cases)
        EXPECT_EQ(MulDiv(test.a, test.b, test.c), test.expected) << test.a << "*" << test.b << "/" << test.c;
}

// Red channel of column x (vertical gradients use x = 0) or of row y.
int RedAt(TBitmap& bitmap, int x, int y) { return GetRValue(bitmap.Pixel(x, y)); }

// With more colours than rows, each of the 17 rows gets its own band, and band i has red MulDiv(i,
// 255, 16). Row 4 is band 1, and 255/16 = 15.94 rounds to 16. Row 11 is band 8, and 127.5 rounds
// to 128. The right and bottom edges are exclusive, so column 8 and row 20 stay white.
TEST_F(RXUtilsTest, SeventeenRowsWith255ColoursGiveOneBandPerRowAndNothingOutside) {
    TBitmap bitmap(10, 25);
    GradientFill(bitmap.Canvas(), Rect(2, 3, 8, 20), RGB(0, 0, 0), RGB(255, 0, 0), fdTopToBottom, 255);
    EXPECT_EQ(RedAt(bitmap, 2, 3), 0);
    EXPECT_EQ(RedAt(bitmap, 2, 4), 16);
    EXPECT_EQ(RedAt(bitmap, 2, 11), 128);
    EXPECT_EQ(RedAt(bitmap, 7, 19), 255);
    // Outside the rectangle: untouched white.
    for (const TPoint p : {TPoint{1, 3}, TPoint{8, 3}, TPoint{2, 2}, TPoint{2, 20}})
        EXPECT_EQ(bitmap.Pixel(p.X, p.Y), clWhite) << p.X << "," << p.Y;
}

// In every direction the bands are laid from the top or left, and the leftover row or column is
// the last one. The reversed directions only swap the end colours, so there the leftover holds the
// start colour, 0.
TEST_F(RXUtilsTest, BandsAndRemainderRowsFollowTheDirection) {
    // Ten rows (or columns) in three colours: bands of 3 and one remainder row.
    struct TCase {
        TFillDirection direction;
        std::vector<int> reds; // per row or column
    };
    const std::vector<TCase> cases = {
        {fdTopToBottom, {0, 0, 0, 100, 100, 100, 200, 200, 200, 200}},
        {fdBottomToTop, {200, 200, 200, 100, 100, 100, 0, 0, 0, 0}},
        {fdLeftToRight, {0, 0, 0, 100, 100, 100, 200, 200, 200, 200}},
        {fdRightToLeft, {200, 200, 200, 100, 100, 100, 0, 0, 0, 0}},
    };
    for (const TCase& test : cases) {
        TBitmap bitmap(10, 10);
        GradientFill(bitmap.Canvas(), Rect(0, 0, 10, 10), RGB(0, 0, 0), RGB(200, 0, 0), test.direction, 3);
        const bool vertical = test.direction == fdTopToBottom || test.direction == fdBottomToTop;
        std::vector<int> reds;
        for (int i = 0; i < 10; ++i) reds.push_back(vertical ? RedAt(bitmap, 5, i) : RedAt(bitmap, i, 5));
        EXPECT_EQ(reds, test.reds) << "direction " << test.direction;
    }
}

// 100 columns / 30 colours gives 3 columns per band, so column x < 90 is band x / 3 with red
// MulDiv(x / 3, 29, 29) = x / 3. The ten leftover columns keep the end colour, 29.
TEST_F(RXUtilsTest, HundredColumnsInThirtyColoursLeaveTenEndColumns) {
    TBitmap bitmap(100, 4);
    GradientFill(bitmap.Canvas(), Rect(0, 0, 100, 4), RGB(0, 0, 0), RGB(29, 0, 0), fdLeftToRight, 30);
    for (int x = 0; x < 90; ++x) EXPECT_EQ(RedAt(bitmap, x, 0), x / 3) << x;
    for (int x = 90; x < 100; ++x) EXPECT_EQ(RedAt(bitmap, x, 0), 29) << x;
}

// A single colour fills with the start colour alone. The pen is set to clear and XOR beforehand to
// show that GradientFill leaves it solid and in copy mode. fdNone and a zero-width rectangle both
// leave the lower half white.
TEST_F(RXUtilsTest, OneColourFillsNoDirectionDrawsNothingAndThePenIsLeftSolid) {
    TBitmap bitmap(6, 6);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen().SetStyle(psClear);
    canvas.Pen().SetMode(pmXor);
    GradientFill(canvas, Rect(0, 0, 6, 3), clRed, clBlue, fdTopToBottom, 1);
    EXPECT_EQ(bitmap.Pixel(0, 0), clRed);
    EXPECT_EQ(bitmap.Pixel(5, 2), clRed);
    EXPECT_EQ(canvas.Pen().Style(), psSolid);
    EXPECT_EQ(canvas.Pen().Mode(), pmCopy);
    GradientFill(canvas, Rect(0, 3, 6, 6), clRed, clBlue, fdNone, 255);
    GradientFill(canvas, Rect(0, 3, 0, 6), clRed, clBlue, fdTopToBottom, 255);
    EXPECT_EQ(bitmap.Pixel(0, 4), clWhite);
    // System colours are resolved first.
    GradientFill(canvas, Rect(0, 3, 6, 6), clBtnFace, clBtnFace, fdLeftToRight, 255);
    EXPECT_EQ(bitmap.Pixel(2, 4), ColorToRGB(clBtnFace));
}

// A 3 x 2 picture: olive background with a red and a blue pixel on the top row.
TBitmap Picture() {
    TBitmap picture(3, 2);
    picture.Canvas().Brush().SetColor(clOlive);
    picture.Canvas().FillRect(Rect(0, 0, 3, 2));
    picture.Canvas().SetPixel(0, 0, clRed);
    picture.Canvas().SetPixel(2, 0, clBlue);
    return picture;
}

// The picture is drawn with its top-left at (1,1). The olive pixel at (2,1) and the all-olive
// bottom row are skipped, so the white target shows through there.
TEST_F(RXUtilsTest, TransparentCopyLeavesTheCanvasWhereTheBitmapHasTheTransparentColour) {
    TBitmap target(8, 8);
    TBitmap picture = Picture();
    DrawTransparentBitmap(target.Canvas(), 1, 1, picture, clOlive);
    EXPECT_EQ(target.Pixel(1, 1), clRed);
    EXPECT_EQ(target.Pixel(2, 1), clWhite);
    EXPECT_EQ(target.Pixel(3, 1), clBlue);
    EXPECT_EQ(target.Pixel(1, 2), clWhite);
    // clDefault takes the bottom-left pixel (olive); clNone copies everything.
    TBitmap second(8, 8);
    DrawTransparentBitmap(second.Canvas(), 0, 0, picture, clDefault);
    EXPECT_EQ(second.Pixel(1, 0), clWhite);
    DrawTransparentBitmap(second.Canvas(), 0, 4, picture, clNone);
    EXPECT_EQ(second.Pixel(1, 4), clOlive);
    // The bitmap itself is unchanged.
    EXPECT_FALSE(picture.Transparent());
    EXPECT_EQ(picture.Pixel(1, 0), clOlive);
}

// Arguments after the colour are taken here as destination x, y, width, height, then source x, y,
// width, height. The source's 2 x 1 into 4 x 2 doubles each pixel, so red covers 2..3 both ways.
// The olive at 4..5 is skipped, and 6 lies past the destination.
TEST_F(RXUtilsTest, StretchedCopyRepeatsPixelsAndTakesTheSourcePart) {
    TBitmap target(12, 8);
    TBitmap picture = Picture();
    // The top row's left two pixels (red, olive) stretched to 4 x 2.
    StretchTransparentBitmap(target.Canvas(), picture, clOlive, 2, 2, 4, 2, 0, 0, 2, 1);
    EXPECT_EQ(target.Pixel(2, 2), clRed);
    EXPECT_EQ(target.Pixel(3, 3), clRed);
    EXPECT_EQ(target.Pixel(4, 2), clWhite);
    EXPECT_EQ(target.Pixel(6, 2), clWhite);
    // Sizes below 1 take the whole bitmap at its own size.
    StretchTransparentBitmap(target.Canvas(), picture, clNone, 8, 5, 0, 0, 1, 1, 0, 0);
    // The source origin (1,1) is ignored along with the zero sizes, since (8,5) shows the red
    // pixel from the picture's (0,0).
    EXPECT_EQ(target.Pixel(8, 5), clRed);
    EXPECT_EQ(target.Pixel(10, 5), clBlue);
    EXPECT_EQ(target.Pixel(9, 6), clOlive);
}

// Pixel 1 of the mask is never painted, so it stays white. Once the bitmap is monochrome, white is
// transparent whatever colour is passed, so lime shows there.
TEST_F(RXUtilsTest, AMonochromeBitmapIsTransparentWhereWhite) {
    TBitmap mask(2, 1);
    mask.Canvas().SetPixel(0, 0, clBlack);
    mask.SetMonochrome(true);
    TBitmap target(4, 4);
    target.Canvas().Brush().SetColor(clLime);
    target.Canvas().FillRect(Rect(0, 0, 4, 4));
    DrawTransparentBitmap(target.Canvas(), 0, 0, mask, clBlack); // the colour given is overruled
    EXPECT_EQ(target.Pixel(0, 0), clBlack);
    EXPECT_EQ(target.Pixel(1, 0), clLime);
}

// Counts its paints, to see which changes repaint.
class TPaintCounter : public TControl {
public:
    using TControl::TControl;
    int paints = 0;

protected:
    void Paint() override { ++paints; }
};

// SetColorFrom and SetBorderColor get values the test expects to match the current ones, so no
// paint is counted. SetSolidColor(clRed) changes a value and queues exactly one repaint.
TEST_F(RXUtilsTest, StylesRepaintTheirControlOnlyWhenAValueChanges) {
    TForm form(nullptr);
    auto* control = new TPaintCounter(&form);
    control->SetParent(&form);
    control->SetBounds(0, 0, 10, 10);
    form.Show();
    QCoreApplication::processEvents();
    TvuxBaseButtonStyle style(control);
    EXPECT_EQ(style.Direction(), fdTopToBottom);
    EXPECT_EQ(style.ColorFrom(), 16777215u);
    EXPECT_EQ(style.ColorTo(), 14540253u);
    EXPECT_EQ(style.SolidColor(), 8421504u);
    EXPECT_EQ(style.BorderStyle(), bsSingle);
    EXPECT_EQ(style.ImageIndex(), -1);

    const int before = control->paints;
    style.SetColorFrom(clWhite);
    style.SetBorderColor(clBlack);
    QCoreApplication::processEvents();
    EXPECT_EQ(control->paints, before);
    style.SetSolidColor(clRed);
    QCoreApplication::processEvents();
    EXPECT_EQ(control->paints, before + 1);
}

// SameAs compares every setting, so a single differing ImageIndex breaks equality. Assigning a
// TvuxGradientDraw copies only its gradient settings: ColorTo and Direction take the gradient's
// values, while Transparent keeps the true copied earlier.
TEST_F(RXUtilsTest, StylesCompareAndCopyEverySetting) {
    TvuxButtonStyle a(nullptr), b(nullptr);
    EXPECT_TRUE(a.SameAs(b));
    b.SetImageIndex(2);
    EXPECT_FALSE(a.SameAs(b));
    b.SetTransparent(true);
    b.SetDirection(fdLeftToRight);
    a.Assign(b);
    EXPECT_TRUE(a.SameAs(b));
    TvuxGradientDraw gradient(nullptr);
    gradient.SetColorTo(clRed);
    a.Assign(gradient); // only the gradient part
    EXPECT_EQ(a.ColorTo(), clRed);
    EXPECT_EQ(a.Direction(), fdTopToBottom);
    EXPECT_TRUE(a.Transparent());
}

} // namespace
} // namespace vux
