#pragma once
// TImageList: a list of small images of one size (Width x Height, 16 x 16 unless set) with
// their masks, drawn by index. Images are added from bitmaps; a bitmap wider than the list's
// width gives one image per Width columns (a strip), as on the platform.

#include <memory>
#include <vector>

#include "Bitmap.h"
#include "Canvas.h"
#include "Colors.h"
#include "Component.h"

class QImage;

namespace vux {

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* owner);
    ~TImageList() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Changing the size empties the list. Sizes below 1 count as 1.
    void SetSize(int width, int height);
    int Count() const { return static_cast<int>(images_.size()); }

    // Adds the images of bitmap; a pixel is transparent where mask (when given, of the same
    // size) is white. Returns the index of the first image added.
    int Add(const TBitmap& bitmap, const TBitmap* mask = nullptr);
    // Adds the images of bitmap with every pixel of maskColor transparent (clDefault: the colour
    // of the bitmap's bottom-left pixel). Returns the index of the first image added.
    int AddMasked(const TBitmap& bitmap, TColor maskColor);
    void Delete(int index);
    void Clear();

    // Draws image index with its top-left corner at (x, y); a disabled image is drawn as a pale
    // grey version of itself. Indices outside the list draw nothing.
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;
    // Copies image index, drawn on white, into bitmap (resized to the list's size). Throws
    // EListError "List index out of bounds (<index>)" outside the list.
    void GetBitmap(int index, TBitmap& bitmap) const;

private:
    int AddStrip(const QImage& argb);

    int width_ = 16;
    int height_ = 16;
    std::vector<std::unique_ptr<QImage>> images_; // ARGB, transparent pixels with alpha 0
};

} // namespace vux
