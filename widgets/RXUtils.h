#pragma once
// The library's one gradient routine, its transparent bitmap drawing, and the gradient and
// button style objects that carry the colours of a painted state.

#include "Bitmap.h"
#include "Canvas.h"
#include "Colors.h"
#include "Component.h"
#include "Controls.h"
#include "Types.h"

namespace vux {

enum TFillDirection { fdNone, fdTopToBottom, fdBottomToTop, fdLeftToRight, fdRightToLeft };

// Multiplies a by b and divides by c, rounding to the nearest integer with halves away from
// zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

// Fills rect with a gradient of bands from startColor to endColor.
// - fdNone or an empty rectangle: nothing is drawn. Fewer than 2 colours: one fill in
//   startColor. colors is limited to 0..255.
// - Otherwise n = max(2, min(colors, size)) bands of size div n pixels each (size: the height
//   for the vertical directions, the width for the horizontal ones); band i has
//   base + MulDiv(i, total, n - 1) in each channel, where base is startColor and total
//   endColor - startColor for fdTopToBottom / fdLeftToRight, and the other way round for
//   fdBottomToTop / fdRightToLeft. The size mod n rows (columns) left at the bottom (right)
//   take endColor for the first two directions and startColor for the others.
// Leaves the pen solid in copy mode and the brush in the last colour used.
void GradientFill(TCanvas& canvas, const TRect& rect, TColor startColor, TColor endColor, TFillDirection direction,
                  int colors);

// Copies the source part of bitmap onto the canvas at the destination, stretched by dropping
// or repeating rows and columns (no blending), leaving the canvas unchanged where the bitmap has
// transparentColor. A destination width or height below 1 takes the bitmap's; a source width or
// height below 1 takes the whole bitmap from (0, 0). transparentColor clNone copies every pixel;
// clDefault means the colour of the bitmap's bottom-left pixel; a monochrome bitmap always has
// white as its transparent colour. The bitmap itself is not changed.
void StretchTransparentBitmap(TCanvas& canvas, TBitmap& bitmap, TColor transparentColor, int destX, int destY,
                              int destWidth, int destHeight, int sourceX, int sourceY, int sourceWidth,
                              int sourceHeight);
// The whole bitmap at its own size at (x, y).
void DrawTransparentBitmap(TCanvas& canvas, int x, int y, TBitmap& bitmap, TColor transparentColor);

// Gradient settings. The control given at construction (may be none) is repainted whenever a
// value changes to a different one.
class TvuxGradientDraw : public TPersistent {
public:
    explicit TvuxGradientDraw(TControl* control);

    TFillDirection Direction() const { return direction_; }
    void SetDirection(TFillDirection direction);
    TColor ColorFrom() const { return colorFrom_; }
    void SetColorFrom(TColor color);
    TColor ColorTo() const { return colorTo_; }
    void SetColorTo(TColor color);
    TControl* Control() const { return control_; }

    // Copies the direction and both colours of another gradient (or style); repaints once.
    void Assign(const TPersistent& source) override;

protected:
    void Changed();
    TControl* control_;

private:
    TFillDirection direction_ = fdTopToBottom;
    TColor colorFrom_ = clWhite;
    TColor colorTo_ = 0xDDDDDD;
};

// The colours and look of one painted state of a button or tab.
class TvuxBaseButtonStyle : public TvuxGradientDraw {
public:
    explicit TvuxBaseButtonStyle(TControl* control) : TvuxGradientDraw(control) {}

    // The parent's background shows through.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    // The fill when Direction is fdNone.
    TColor SolidColor() const { return solidColor_; }
    void SetSolidColor(TColor color);
    TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(TColor color);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    // The image-list image of this state; -1 for the button's own.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);

    // Every setting equal: direction, both colours, font, solid and border colours, border
    // style, transparency and image index.
    bool SameAs(const TvuxBaseButtonStyle& other) const;
    // Copies every setting of another style (only the gradient part of a plain gradient).
    void Assign(const TPersistent& source) override;

private:
    bool transparent_ = false;
    TColor solidColor_ = 0x808080;
    TColor borderColor_ = clBlack;
    TColor fontColor_ = clBlack;
    TBorderStyle borderStyle_ = bsSingle;
    int imageIndex_ = -1;
};

// The styles of the button kinds and of the tab bar; they share every setting.
class TvuxButtonStyle : public TvuxBaseButtonStyle {
    using TvuxBaseButtonStyle::TvuxBaseButtonStyle;
};
class TvuxPGButtonStyle : public TvuxBaseButtonStyle {
    using TvuxBaseButtonStyle::TvuxBaseButtonStyle;
};
class TvuxTabStyle : public TvuxBaseButtonStyle {
    using TvuxBaseButtonStyle::TvuxBaseButtonStyle;
};

} // namespace vux
