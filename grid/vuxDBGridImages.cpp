/*
 * Builds the grid's indicator image list. Each picture in kIndicatorImages is registered as a
 * bitmap resource under its name, loaded back by that name into a bitmap and added to the list, so
 * the list's indices follow the table's order.
 */
#include "vuxDBGridImages_p.h"

#include <array>

namespace vux {
namespace {

// 6 x 11 pictures; "." is white (transparent), "#" black.
const char* const kArrow[] = {"6 11 2 1", ". c #FFFFFF", "# c #000000",
    "......", "......", "#.....", "##....", "###...", "####..", "###...", "##....", "#.....", "......", "......"};
const char* const kEdit[] = {"6 11 2 1", ". c #FFFFFF", "# c #000000",
    "......", "#####.", "..#...", "..#...", "..#...", "..#...", "..#...", "..#...", "..#...", "#####.", "......"};
const char* const kInsert[] = {"6 11 2 1", ". c #FFFFFF", "# c #000000",
    "......", "......", "..#...", "#.#.#.", ".###..", "#####.", ".###..", "#.#.#.", "..#...", "......", "......"};
const char* const kDot[] = {"6 11 2 1", ". c #FFFFFF", "# c #000000",
    "......", "......", "......", "......", ".##...", "####..", "####..", ".##...", "......", "......", "......"};
const char* const kDotArrow[] = {"6 11 2 1", ". c #FFFFFF", "# c #000000",
    "......", "#.....", "##....", "###...", "####..", "#####.", "####..", "###...", "##....", "#.....", "......"};

// Pairs a resource name with the lines of its picture.
struct TNamedImage {
    const char* name;
    const char* const* xpm;
};

// The position of each entry here is the index its image gets in the list.
constexpr std::array<TNamedImage, 5> kIndicatorImages = {{
    {"VUX_DBGARROW", kArrow},
    {"VUX_DBGEDIT", kEdit},
    {"VUX_DBGINSERT", kInsert},
    {"VUX_MSDOT", kDot},
    {"VUX_MSARROW", kDotArrow},
}};

} // namespace

// Each call builds and registers anew and hands the caller a list it owns.
std::unique_ptr<TImageList> LoadIndicatorImages() {
    auto images = std::make_unique<TImageList>(nullptr);
    images->SetSize(kIndicatorImageWidth, kIndicatorImageHeight);
    for (const TNamedImage& image : kIndicatorImages) {
        RegisterBitmapResource(image.name, image.xpm);
        TBitmap bitmap;
        bitmap.LoadFromResourceName(image.name);
        // White is the mask colour, so white pixels draw transparent.
        images->AddMasked(bitmap, clWhite);
    }
    return images;
}

} // namespace vux
