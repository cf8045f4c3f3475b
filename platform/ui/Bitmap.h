#pragma once
// TBitmap: an image of 24-bit pixels with a canvas to draw on it, an optional transparent colour
// and an optional monochrome flag. Copies are deep. A new bitmap, and the area a bitmap gains
// when it grows, is white.
//
// Bitmaps can be loaded by name from the program's built-in bitmap resources: units that own
// pictures register them (as XPM text) with RegisterBitmapResource before they load them.

#include <memory>

#include "AnsiString.h"
#include "Colors.h"
#include "Component.h"
#include "Exceptions.h"

class QImage;

namespace vux {

class TCanvas;

// A bitmap resource that is not registered: "Resource <name> not found".
class EResNotFound : public Exception { using Exception::Exception; };

class TBitmap : public TPersistent {
public:
    TBitmap();
    TBitmap(int width, int height);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    ~TBitmap() override;

    int Width() const;
    int Height() const;
    bool Empty() const { return Width() == 0 || Height() == 0; }
    // Keeps the pixels that still fit; new pixels are white. Negative sizes count as 0.
    void SetSize(int width, int height);

    // The canvas that draws on this bitmap; it lives as long as the bitmap.
    TCanvas& Canvas();
    TColor Pixel(int x, int y) const;

    // A monochrome bitmap holds only black and white: switching it on turns white pixels white
    // and every other pixel black.
    bool Monochrome() const { return monochrome_; }
    void SetMonochrome(bool on);
    // Drawn by TCanvas::Draw / StretchDraw, a transparent bitmap leaves the canvas alone where
    // its pixels have TransparentColor. TransparentColor is clDefault until set, which means the
    // colour of the bottom-left pixel.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on) { transparent_ = on; }
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color) { transparentColor_ = color; }

    // Replaces the picture with a registered resource; throws EResNotFound when there is none.
    void LoadFromResourceName(const AnsiString& name);
    // Copies another TBitmap (pixels and transparency settings).
    void Assign(const TPersistent& source) override;

    // The pixels, for the drawing code of platform/ui and the visual classes (.cpp files).
    // Reading them first finishes any drawing in progress on the bitmap's canvases.
    const QImage& Image() const;
    void SetImage(const QImage& image);

private:
    friend class TCanvas;
    // Only one canvas at a time draws on a bitmap: a canvas that starts drawing claims it, and
    // the one drawing before it finishes first.
    void ClaimPainter(TCanvas* canvas) const;
    void ReleasePainter() const;
    QImage& RawImage() const { return *image_; }

    std::unique_ptr<QImage> image_;
    std::unique_ptr<TCanvas> canvas_;
    mutable TCanvas* painting_ = nullptr;
    bool monochrome_ = false;
    bool transparent_ = false;
    TColor transparentColor_ = clDefault;
};

// Registers a bitmap resource under name (compared without regard to case); a later
// registration of the same name replaces the earlier one. xpm is XPM text that must stay alive
// for the life of the program (a static array).
void RegisterBitmapResource(const AnsiString& name, const char* const* xpm);

} // namespace vux
