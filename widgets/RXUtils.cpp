/*
 * Provides a rounding multiply-divide, a banded gradient fill, transparent bitmap drawing, and two
 * persistent settings classes whose changes repaint an attached control. GradientFill uses MulDiv
 * to spread each colour channel evenly over its bands. DrawTransparentBitmap passes zero sizes to
 * StretchTransparentBitmap, so every size falls back to the bitmap's own. Every setter and Assign
 * of TvuxGradientDraw ends in Changed, which invalidates the control when one was given.
 * TvuxBaseButtonStyle copies its own fields first and then calls the base Assign, so a whole copy
 * costs one repaint.
 */
#include "RXUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vux {

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    // The product is taken in 64 bits, so a * b cannot overflow before the division.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = std::llabs(product), divisor = std::llabs(static_cast<std::int64_t>(c));
    // This rounds the magnitudes half up, and the sign is applied afterwards, so halves go away
    // from zero: 1 * 5 / 2 gives (10 + 2) / 4 = 3, and -5 / 2 gives -3.
    const std::int64_t rounded = (2 * magnitude + divisor) / (2 * divisor);
    return static_cast<int>(negative ? -rounded : rounded);
}

void GradientFill(TCanvas& canvas, const TRect& rect, TColor startColor, TColor endColor, TFillDirection direction,
                  int colors) {
    if (direction == fdNone || rect.IsEmpty()) return;
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetMode(pmCopy);
    // After clamping, any request below 2 (including negatives) takes the single flat fill below.
    colors = std::clamp(colors, 0, 255);
    if (colors < 2) {
        canvas.Brush().SetColor(startColor);
        canvas.FillRect(rect);
        return;
    }
    const TColor start = ColorToRGB(startColor), end = ColorToRGB(endColor);
    const bool forward = direction == fdTopToBottom || direction == fdLeftToRight;
    const bool vertical = direction == fdTopToBottom || direction == fdBottomToTop;
    // Swapping the colours for the backward directions keeps band 0 at the top or left; only which
    // colour sits there changes.
    const TColor base = forward ? start : end, other = forward ? end : start;
    const int totalRed = GetRValue(other) - GetRValue(base);
    const int totalGreen = GetGValue(other) - GetGValue(base);
    const int totalBlue = GetBValue(other) - GetBValue(base);

    const int size = vertical ? rect.Height() : rect.Width();
    // Capping the band count at the size keeps each band at least one pixel when the size is 2 or
    // more. When the size is 1, bands is 2 and band is 0, so the loop is skipped and the remainder
    // fill covers the pixel.
    const int bands = std::max(2, std::min(colors, size));
    const int band = size / bands;
    if (band > 0) {
        for (int index = 0; index < bands; ++index) {
            // The first band is exactly base and the last exactly other. For red going from 0 to
            // 255 over 255 bands, band 127 gets 127 * 255 / 254 = 127.5, which rounds to 128.
            canvas.Brush().SetColor(RGB(GetRValue(base) + MulDiv(index, totalRed, bands - 1),
                                        GetGValue(base) + MulDiv(index, totalGreen, bands - 1),
                                        GetBValue(base) + MulDiv(index, totalBlue, bands - 1)));
            const int from = index * band, to = (index + 1) * band;
            canvas.FillRect(vertical ? TRect{rect.Left, rect.Top + from, rect.Right, rect.Top + to}
                                     : TRect{rect.Left + from, rect.Top, rect.Left + to, rect.Bottom});
        }
    }
    // For example, a height of 600 with 255 colours gives bands of 2 pixels covering 510 rows, and
    // the remaining 90 rows are filled here.
    const int covered = bands * band;
    if (covered < size) {
        // This colour equals other, the last band's colour, so the leftover strip continues the
        // final band.
        canvas.Brush().SetColor(forward ? end : start);
        canvas.FillRect(vertical ? TRect{rect.Left, rect.Top + covered, rect.Right, rect.Bottom}
                                 : TRect{rect.Left + covered, rect.Top, rect.Right, rect.Bottom});
    }
}

void StretchTransparentBitmap(TCanvas& canvas, TBitmap& bitmap, TColor transparentColor, int destX, int destY,
                              int destWidth, int destHeight, int sourceX, int sourceY, int sourceWidth,
                              int sourceHeight) {
    if (bitmap.Empty()) return;
    // Sizes below 1 (the zeros DrawTransparentBitmap passes) mean the bitmap's own size; the
    // destination and the source fall back separately.
    if (destWidth < 1) destWidth = bitmap.Width();
    if (destHeight < 1) destHeight = bitmap.Height();
    if (sourceWidth < 1 || sourceHeight < 1) {
        sourceX = sourceY = 0;
        sourceWidth = bitmap.Width();
        sourceHeight = bitmap.Height();
    }
    // The clDefault colour is read at x 0 on the bottom row, the bitmap's bottom-left pixel.
    if (bitmap.Monochrome()) transparentColor = clWhite;
    else if (transparentColor == clDefault) transparentColor = bitmap.Pixel(0, bitmap.Height() - 1);

    // A work copy of the source part carries the transparency, so the bitmap stays as it is.
    TBitmap part(sourceWidth, sourceHeight);
    part.Canvas().CopyRect(Rect(0, 0, sourceWidth, sourceHeight), bitmap.Canvas(),
                           Bounds(sourceX, sourceY, sourceWidth, sourceHeight));
    // clNone turns transparency off, so every pixel of the part is drawn.
    part.SetTransparent(transparentColor != clNone);
    part.SetTransparentColor(transparentColor);
    canvas.StretchDraw(Bounds(destX, destY, destWidth, destHeight), part);
}

void DrawTransparentBitmap(TCanvas& canvas, int x, int y, TBitmap& bitmap, TColor transparentColor) {
    // All sizes are 0, so the whole bitmap is drawn from (0, 0) at its own size.
    StretchTransparentBitmap(canvas, bitmap, transparentColor, x, y, 0, 0, 0, 0, 0, 0);
}

// ---- TvuxGradientDraw ----

TvuxGradientDraw::TvuxGradientDraw(TControl* control) : control_(control) {}

// control_ may be null, and then changes repaint nothing.
void TvuxGradientDraw::Changed() {
    if (control_) control_->Invalidate();
}

void TvuxGradientDraw::SetDirection(TFillDirection direction) {
    if (direction == direction_) return;
    direction_ = direction;
    Changed();
}

void TvuxGradientDraw::SetColorFrom(TColor color) {
    if (color == colorFrom_) return;
    colorFrom_ = color;
    Changed();
}

void TvuxGradientDraw::SetColorTo(TColor color) {
    if (color == colorTo_) return;
    colorTo_ = color;
    Changed();
}

void TvuxGradientDraw::Assign(const TPersistent& source) {
    // Any TvuxGradientDraw, including a button style, supplies the gradient; other types go to
    // TPersistent::Assign.
    const auto* gradient = dynamic_cast<const TvuxGradientDraw*>(&source);
    if (!gradient) {
        TPersistent::Assign(source);
        return;
    }
    direction_ = gradient->direction_;
    colorFrom_ = gradient->colorFrom_;
    colorTo_ = gradient->colorTo_;
    // The fields are written directly and Changed runs once, rather than once per setter.
    Changed();
}

// ---- TvuxBaseButtonStyle ----

void TvuxBaseButtonStyle::SetTransparent(bool on) {
    if (on == transparent_) return;
    transparent_ = on;
    Changed();
}

void TvuxBaseButtonStyle::SetSolidColor(TColor color) {
    if (color == solidColor_) return;
    solidColor_ = color;
    Changed();
}

void TvuxBaseButtonStyle::SetBorderColor(TColor color) {
    if (color == borderColor_) return;
    borderColor_ = color;
    Changed();
}

void TvuxBaseButtonStyle::SetFontColor(TColor color) {
    if (color == fontColor_) return;
    fontColor_ = color;
    Changed();
}

void TvuxBaseButtonStyle::SetBorderStyle(TBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    Changed();
}

void TvuxBaseButtonStyle::SetImageIndex(int index) {
    if (index == imageIndex_) return;
    imageIndex_ = index;
    Changed();
}

bool TvuxBaseButtonStyle::SameAs(const TvuxBaseButtonStyle& other) const {
    // The gradient fields are private to the base class, so they are compared through its getters.
    return Direction() == other.Direction() && ColorFrom() == other.ColorFrom() && ColorTo() == other.ColorTo() &&
           fontColor_ == other.fontColor_ && solidColor_ == other.solidColor_ &&
           borderColor_ == other.borderColor_ && borderStyle_ == other.borderStyle_ &&
           transparent_ == other.transparent_ && imageIndex_ == other.imageIndex_;
}

void TvuxBaseButtonStyle::Assign(const TPersistent& source) {
    // The style fields are copied without Changed. The base Assign below copies the gradient and
    // repaints once, and a plain gradient source copies only that part.
    if (const auto* style = dynamic_cast<const TvuxBaseButtonStyle*>(&source)) {
        transparent_ = style->transparent_;
        solidColor_ = style->solidColor_;
        borderColor_ = style->borderColor_;
        fontColor_ = style->fontColor_;
        borderStyle_ = style->borderStyle_;
        imageIndex_ = style->imageIndex_;
    }
    TvuxGradientDraw::Assign(source);
}

} // namespace vux
