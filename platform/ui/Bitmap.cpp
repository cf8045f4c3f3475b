#include "Bitmap.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <map>

#include "Canvas.h"
#include "QtBridge.h"

namespace vux {
namespace {

std::map<AnsiString, const char* const*>& Resources() {
    // The function-local static is built on first use, so units may register resources while their
    // own statics are being initialised, whatever the order.
    static std::map<AnsiString, const char* const*> resources;
    return resources;
}

QImage BlankImage(int width, int height) {
    // Negative sizes are clamped to 0, and every pixel starts white.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

void RegisterBitmapResource(const AnsiString& name, const char* const* xpm) { Resources()[UpperCase(name)] = xpm; }

TBitmap::TBitmap() : image_(std::make_unique<QImage>(BlankImage(0, 0))) {}

TBitmap::TBitmap(int width, int height) : image_(std::make_unique<QImage>(BlankImage(width, height))) {}

TBitmap::TBitmap(const TBitmap& other)
    : TPersistent(), image_(std::make_unique<QImage>(other.Image().copy())), monochrome_(other.monochrome_),
      transparent_(other.transparent_), transparentColor_(other.transparentColor_) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    Assign(other);
    return *this;
}

TBitmap::~TBitmap() {
    // Painting is ended while the image still exists, before the canvas is destroyed.
    ReleasePainter();
    canvas_.reset();
}

int TBitmap::Width() const { return image_->width(); }

int TBitmap::Height() const { return image_->height(); }

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // When the size does not change, nothing happens, and any canvas drawing in progress
    // continues.
    if (width == Width() && height == Height()) return;
    ReleasePainter();
    QImage resized = BlankImage(width, height);
    {
        QPainter painter(&resized);
        // Source mode copies the old pixels as they are over the white image. Growing a 10x10
        // bitmap to 20x5 keeps its top 10x5 block and leaves the rest white.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), *image_);
    }
    *image_ = resized;
}

TCanvas& TBitmap::Canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>();
        // The canvas is created on first use and is attached with no offset and no base clip.
        canvas_->Attach(*this);
    }
    return *canvas_;
}

TColor TBitmap::Pixel(int x, int y) const {
    const QImage& image = Image();
    // Coordinates outside the image give clNone rather than a colour.
    if (!image.rect().contains(x, y)) return clNone;
    return FromQColor(QColor(image.pixel(x, y)));
}

void TBitmap::SetMonochrome(bool on) {
    monochrome_ = on;
    // Switching monochrome off only clears the flag and leaves the pixels as they are.
    if (!on) return;
    ReleasePainter();
    for (int y = 0; y < image_->height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
        for (int x = 0; x < image_->width(); ++x)
            line[x] = (line[x] & 0xFFFFFF) == 0xFFFFFF ? 0xFFFFFFFF : 0xFF000000;
    }
}

TColor TBitmap::TransparentColor() const {
    if (transparentColor_ != clDefault) return transparentColor_;
    // An unset colour means the bottom-left pixel, or white for an empty bitmap, which has no
    // pixels to read.
    return Empty() ? clWhite : Pixel(0, Height() - 1);
}

void TBitmap::LoadFromResourceName(const AnsiString& name) {
    const auto found = Resources().find(UpperCase(name));
    if (found == Resources().end()) throw EResNotFound("Resource " + name + " not found");
    // The stored pointer is handed to QImage's XPM constructor, and SetImage converts the result
    // to RGB32.
    SetImage(QImage(found->second));
}

void TBitmap::Assign(const TPersistent& source) {
    const auto* bitmap = dynamic_cast<const TBitmap*>(&source);
    if (!bitmap) {
        // Any source that is not a TBitmap is handed to the base class.
        TPersistent::Assign(source);
        return;
    }
    // Copying a bitmap onto itself is skipped.
    if (bitmap == this) return;
    SetImage(bitmap->Image());
    monochrome_ = bitmap->monochrome_;
    transparent_ = bitmap->transparent_;
    transparentColor_ = bitmap->transparentColor_;
}

const QImage& TBitmap::Image() const {
    ReleasePainter();
    return *image_;
}

void TBitmap::SetImage(const QImage& image) {
    ReleasePainter();
    *image_ = image.convertToFormat(QImage::Format_RGB32);
}

void TBitmap::ClaimPainter(TCanvas* canvas) const {
    // Claiming again by the canvas that is already painting does nothing, so its QPainter stays
    // active.
    if (painting_ == canvas) return;
    ReleasePainter();
    painting_ = canvas;
}

void TBitmap::ReleasePainter() const {
    if (!painting_) return;
    TCanvas* canvas = painting_;
    // painting_ is cleared before the canvas is told to end, so the bitmap never refers to a
    // canvas whose painter has stopped.
    painting_ = nullptr;
    canvas->EndPainting();
}

} // namespace vux
