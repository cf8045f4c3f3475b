/*
 * Keeps equally sized ARGB images in a vector and draws them by index. Add and AddMasked convert a
 * bitmap to ARGB, make its masked pixels fully transparent and pass it to AddStrip, which cuts it
 * into Width-wide tiles appended at the end. Draw and GetBitmap read one stored tile, greying it
 * for disabled drawing or flattening it onto white.
 */
#include "ImageList.h"

#include <QImage>
#include <QPainter>
#include <string>

#include "Exceptions.h"
#include "QtBridge.h"

namespace vux {

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

TImageList::~TImageList() = default;

void TImageList::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    Clear();
}

int TImageList::AddStrip(const QImage& argb) {
    const int first = Count();
    // A 40-pixel-wide bitmap with width_ 16 gives 2 tiles and leaves its last 8 columns unused; a
    // bitmap narrower than width_ still gives 1 tile, padded with transparency.
    const int count = std::max(1, argb.width() / width_);
    for (int index = 0; index < count; ++index) {
        auto image = std::make_unique<QImage>(width_, height_, QImage::Format_ARGB32);
        image->fill(Qt::transparent);
        QPainter painter(image.get());
        // Source mode copies each pixel's alpha unchanged instead of blending it onto the
        // transparent fill.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), argb, QRect(index * width_, 0, width_, height_));
        painter.end();
        images_.push_back(std::move(image));
    }
    return first;
}

int TImageList::Add(const TBitmap& bitmap, const TBitmap* mask) {
    QImage argb = bitmap.Image().convertToFormat(QImage::Format_ARGB32);
    if (mask) {
        const QImage& maskImage = mask->Image();
        // Only the area covered by both images is masked; a pure white mask pixel (its alpha
        // ignored) turns the pixel into transparent black.
        for (int y = 0; y < argb.height() && y < maskImage.height(); ++y)
            for (int x = 0; x < argb.width() && x < maskImage.width(); ++x)
                if ((maskImage.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) argb.setPixel(x, y, 0);
    }
    return AddStrip(argb);
}

int TImageList::AddMasked(const TBitmap& bitmap, TColor maskColor) {
    // An empty bitmap has no bottom-left pixel, so white is the key then.
    if (maskColor == clDefault) maskColor = bitmap.Empty() ? clWhite : bitmap.Pixel(0, bitmap.Height() - 1);
    QImage argb = bitmap.Image().convertToFormat(QImage::Format_ARGB32);
    // Alpha is dropped on both sides of the comparison, so only the RGB values must match.
    const QRgb key = ToQColor(maskColor).rgb() & 0xFFFFFF;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if ((argb.pixel(x, y) & 0xFFFFFF) == key) argb.setPixel(x, y, 0);
    return AddStrip(argb);
}

void TImageList::Delete(int index) {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    images_.erase(images_.begin() + index);
}

void TImageList::Clear() { images_.clear(); }

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
    if (index < 0 || index >= Count() || !canvas.IsAttached()) return;
    // A copy, so the greying below never changes the stored image.
    QImage image = *images_[index];
    if (!enabled) {
        // Grey, lightened halfway to white.
        for (int row = 0; row < image.height(); ++row)
            for (int column = 0; column < image.width(); ++column) {
                const QRgb pixel = image.pixel(column, row);
                if (qAlpha(pixel) == 0) continue;
                // Example: black gives (0 + 255) / 2 = 127 and white stays 255; alpha is kept, so
                // soft edges keep their shape.
                const int grey = (qGray(pixel) + 255) / 2;
                image.setPixel(column, row, qRgba(grey, grey, grey, qAlpha(pixel)));
            }
    }
    QPainter& painter = canvas.Painter();
    painter.drawImage(QPoint(x, y), image);
}

void TImageList::GetBitmap(int index, TBitmap& bitmap) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    // RGB32 has no alpha, so the tile is blended over the white fill and its transparent pixels
    // come out white.
    QImage image(width_, height_, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), *images_[index]);
    painter.end();
    bitmap.SetImage(image);
}

} // namespace vux
