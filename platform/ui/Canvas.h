#pragma once
// TCanvas: the drawing surface of controls and bitmaps, over QPainter, pixel-exact.
//
// Coordinates are whole pixels. Shapes are drawn without anti-aliasing unless SetAntialiased
// asks for it, so every pixel a routine touches is predictable:
//   - FillRect(r) fills the pixels of r (right and bottom exclusive); FrameRect(r) draws a
//     one-pixel frame in the brush colour just inside r.
//   - Rectangle(r), RoundRect(r, radius) and Ellipse(r) outline the shape inside r with the pen
//     and fill its inside with the brush (bsClear leaves it alone, psClear draws no outline).
//     RoundRect's corners are the quarter circles of TRegion::FromRoundRect.
//   - MoveTo/LineTo draw from the pen position to the end point, leaving out the end point
//     itself, so that joined lines do not draw a shared point twice.
//   - Text is placed by the top-left corner of its cell (TextExtent's rectangle); with a solid
//     brush the cell is first filled with the brush colour, with bsClear only the glyphs are drawn.
//   - Clipping: SetClip* replaces the canvas's clip, IntersectClip* narrows it, ResetClip removes
//     it. A control's canvas is in addition always limited to the area being painted.
//   - Pixel reads the target's pixel whatever the clip (clNone outside the target); SetPixel
//     writes one pixel inside the clip.
// A canvas draws only while it is attached to a bitmap (a control's canvas is attached during
// its paint); drawing on a detached canvas does nothing and Pixel answers clNone.

#include <memory>
#include <vector>

#include "AnsiString.h"
#include "Colors.h"
#include "Font.h"
#include "Region.h"
#include "Types.h"

class QPainter;

namespace vux {

class TBitmap;

enum TPenStyle { psSolid, psDash, psDot, psClear };
// pmCopy draws the pen colour, pmNot inverts the pixels under the pen, pmXor combines them with
// the pen colour by exclusive or (drawing twice restores the original).
enum TPenMode { pmCopy, pmNot, pmXor };
enum TBrushStyle { bsSolid, bsClear };

class TPen {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    // At least 1; wider pens are drawn by Qt with round ends.
    int Width() const { return width_; }
    void SetWidth(int width) { width_ = width < 1 ? 1 : width; }
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style) { style_ = style; }
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode mode) { mode_ = mode; }

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
};

class TBrush {
public:
    TColor Color() const { return color_; }
    // Setting a colour makes the brush solid, as on the platform.
    void SetColor(TColor color) { color_ = color; style_ = bsSolid; }
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style) { style_ = style; }

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

enum TTextFormats {
    tfBottom, tfCalcRect, tfCenter, tfEndEllipsis, tfExpandTabs, tfNoClip, tfNoPrefix, tfRight,
    tfSingleLine, tfVerticalCenter, tfWordBreak
};
using TTextFormat = TSet<TTextFormats>;

class TCanvas {
public:
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    TFont& Font() { return font_; }
    bool Antialiased() const { return antialiased_; }
    void SetAntialiased(bool on) { antialiased_ = on; }

    // Attaching. Attach makes the canvas draw on bitmap with the canvas's (0, 0) at origin of the
    // bitmap, limited to baseClip (bitmap coordinates; an empty optional means the whole
    // bitmap). AttachInside makes it draw where another canvas draws, shifted by (dx, dy) of that
    // canvas's coordinates and limited to that canvas's clip. Attaching resets the clip; pen,
    // brush and font keep their settings.
    void Attach(TBitmap& bitmap, TPoint origin = {}, const TRegion* baseClip = nullptr);
    void AttachInside(TCanvas& other, int dx, int dy);
    void Detach();
    bool IsAttached() const;

    // Shapes.
    void FillRect(const TRect& rect);
    void FrameRect(const TRect& rect);
    // The mark of the control that has the keyboard focus: a dotted one-pixel frame just inside
    // rect, every other pixel in color (pen and brush unchanged).
    void DrawFocusRect(const TRect& rect, TColor color);
    void Rectangle(const TRect& rect);
    void RoundRect(const TRect& rect, int radius, TRoundCorners corners = kAllCorners);
    void Ellipse(const TRect& rect);
    void Polygon(const std::vector<TPoint>& points);
    void FillRegion(const TRegion& region);

    // Lines.
    TPoint PenPos() const { return penPos_; }
    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    void LineTo(int x, int y);
    void Polyline(const std::vector<TPoint>& points);

    // Text. The extent of a text is its advance width and the font's line height.
    TSize TextExtent(const AnsiString& text);
    int TextWidth(const AnsiString& text) { return TextExtent(text).cx; }
    int TextHeight(const AnsiString& text) { return TextExtent(text).cy; }
    void TextOut(int x, int y, const AnsiString& text);
    // TextOut at (x, y) clipped to rect (the brush fills rect first when solid).
    void TextRect(const TRect& rect, int x, int y, const AnsiString& text);
    // Text laid out in rect by format: left/top unless tfRight, tfCenter, tfBottom or
    // tfVerticalCenter; one line with tfSingleLine, wrapped at words with tfWordBreak; an
    // overlong single line ends in "..." with tfEndEllipsis; "&" marks the next character as an
    // accelerator unless tfNoPrefix; clipped to rect unless tfNoClip. With tfCalcRect nothing is
    // drawn and rect's right and bottom are set to fit the text.
    void DrawText(TRect& rect, const AnsiString& text, TTextFormat format);

    // Bitmaps. A bitmap marked Transparent leaves the canvas alone where it has its transparent
    // colour.
    void Draw(int x, int y, TBitmap& bitmap);
    void StretchDraw(const TRect& dest, TBitmap& bitmap);
    // Copies source's pixels in sourceRect to dest (stretched when the sizes differ).
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);

    // Pixels.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Clipping (canvas coordinates).
    void SetClipRect(const TRect& rect);
    void SetClipRegion(const TRegion& region);
    void IntersectClipRect(const TRect& rect);
    void IntersectClipRegion(const TRegion& region);
    void ResetClip();
    // The bounding rectangle of the area drawing can reach (the target's rectangle when
    // nothing limits it; empty when detached).
    TRect ClipRect() const;

    // The painter drawing on the target, set up with the canvas's origin and clip, for the
    // drawing code of the visual classes (.cpp files only). Only valid while attached.
    QPainter& Painter();

private:
    struct Target;
    void ApplyClip();
    // Called by the bitmap when another canvas starts drawing on it or its pixels are read.
    void EndPainting();

    TPen pen_;
    TBrush brush_;
    TFont font_;
    bool antialiased_ = false;
    TPoint penPos_;
    std::unique_ptr<Target> target_;

    friend class TBitmap;
};

} // namespace vux
