/*
 * Supplies five 10 x 10 sort and filter marks as bitmaps built from the XPM pictures in this file.
 * Each picture is registered as a named resource and loaded once into a static array. TitleMark
 * maps a filtered flag and a sort type to an index into that array. DrawTitleMark draws the chosen
 * bitmap using its bottom-right pixel's colour as the transparent one.
 */
#include "vuxTitleMarks.h"

#include <array>

#include "RXUtils.h"

namespace vux {
namespace {

// "." is the transparent key colour (also the pixel at (9, 9)), "#" the arrow, "+" the funnel.
#define VUX_MARK_COLOURS "10 10 3 1", ". c #FF00FF", "# c #000000", "+ c #000080"
// The last row of every picture is all '.', so the pixel at (9, 9) that DrawTitleMark reads always
// has the key colour.
const char* const kArrowAsc[] = {VUX_MARK_COLOURS,
    "..........", "..........", "....##....", "...####...", "..######..",
    ".########.", "##########", "..........", "..........", ".........."};
const char* const kArrowDesc[] = {VUX_MARK_COLOURS,
    "..........", "..........", "##########", ".########.", "..######..",
    "...####...", "....##....", "..........", "..........", ".........."};
const char* const kFilter[] = {VUX_MARK_COLOURS,
    "++++++++++", ".++++++++.", "..++++++..", "...++++...", "....++....",
    "....++....", "....++....", "....++....", "....++....", ".........."};
const char* const kFilterAsc[] = {VUX_MARK_COLOURS,
    "+++++.....", ".+++......", "..+....#..", "..+...###.", "..+..#####",
    "..+.......", "..+.......", "..........", "..........", ".........."};
const char* const kFilterDesc[] = {VUX_MARK_COLOURS,
    "+++++.....", ".+++......", "..+..#####", "..+...###.", "..+....#..",
    "..+.......", "..+.......", "..........", "..........", ".........."};
#undef VUX_MARK_COLOURS

struct TNamedMark {
    const char* name;
    const char* const* xpm;
};

// In the order of Index() below.
constexpr std::array<TNamedMark, 5> kMarks = {{
    {"VUX_ARROWASC", kArrowAsc},
    {"VUX_ARROWDESC", kArrowDesc},
    {"VUX_FILTER", kFilter},
    {"VUX_FILTERASC", kFilterAsc},
    {"VUX_FILTERDESC", kFilterDesc},
}};

// Unfiltered, stNone gives -1 (no mark) and other sort types give their offset from stAscending,
// which picks the two arrows. Filtered, the index is 2 plus the sort type's value, which picks
// from the filter marks at slot 2 onwards.
int Index(bool filtered, TvuxSortType sortType) {
    if (!filtered) return sortType == stNone ? -1 : sortType - stAscending;
    return 2 + sortType;
}

std::array<TBitmap, 5>& Marks() {
    // A function-local static is initialised once, on the first call, and C++ makes that
    // initialisation thread-safe. Later calls return the same bitmaps, so the pointers TitleMark
    // hands out stay valid.
    static std::array<TBitmap, 5> marks = [] {
        std::array<TBitmap, 5> loaded;
        for (std::size_t index = 0; index < kMarks.size(); ++index) {
            RegisterBitmapResource(kMarks[index].name, kMarks[index].xpm);
            loaded[index].LoadFromResourceName(kMarks[index].name);
        }
        return loaded;
    }();
    return marks;
}

} // namespace

TBitmap* TitleMark(bool filtered, TvuxSortType sortType) {
    const int index = Index(filtered, sortType);
    return index < 0 ? nullptr : &Marks()[static_cast<std::size_t>(index)];
}

void DrawTitleMark(TCanvas& canvas, int x, int y, bool filtered, TvuxSortType sortType) {
    TBitmap* mark = TitleMark(filtered, sortType);
    if (!mark) return;
    // kTitleMarkSize - 1 is 9, the bottom-right pixel.
    DrawTransparentBitmap(canvas, x, y, *mark, mark->Pixel(kTitleMarkSize - 1, kTitleMarkSize - 1));
}

} // namespace vux
