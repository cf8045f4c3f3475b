/*
 * Turns three pixel maps held in this file into pictures and loads them into an image list in the
 * order back arrow, sub-level arrow, tick mark. This order gives them the indices that
 * TMLPickGlyph names. Each map is registered as a named bitmap resource, read back through a
 * TBitmap, and added with white masked out.
 */
#include "vuxMLPickGlyphs_p.h"

#include "Bitmap.h"

namespace vux {
namespace {

// "." is white (transparent), "#" navy, "g" dark green.
#define VUX_MLPICK_COLOURS ". c #FFFFFF", "# c #000080", "g c #008000"

// The XPM header gives 12 by 12 pixels, 3 colours and one character per pixel. This agrees with
// the 12 x 12 size set on the image list.
const char* const kBack[] = {
    "12 12 3 1", VUX_MLPICK_COLOURS,
    "............",
    ".....#......",
    "....##......",
    "...###......",
    "..#########.",
    ".##########.",
    ".##########.",
    "..#########.",
    "...###......",
    "....##......",
    ".....#......",
    "............",
};

const char* const kSubLevel[] = {
    "12 12 3 1", VUX_MLPICK_COLOURS,
    "............",
    "....#.......",
    "....##......",
    "....###.....",
    "....####....",
    "....#####...",
    "....#####...",
    "....####....",
    "....###.....",
    "....##......",
    "....#.......",
    "............",
};

const char* const kTick[] = {
    "12 12 3 1", VUX_MLPICK_COLOURS,
    "............",
    "..........g.",
    ".........gg.",
    "........ggg.",
    ".g.....ggg..",
    ".gg...ggg...",
    ".ggg.ggg....",
    "..ggggg.....",
    "...ggg......",
    "....g.......",
    "............",
    "............",
};

} // namespace

void LoadMLPickGlyphs(TImageList& glyphs) {
    glyphs.SetSize(12, 12);
    // The order of this table decides the image indices 0, 1 and 2 that mgBack, mgSubLevel and
    // mgTick stand for, so reordering it makes the painter draw the wrong glyphs.
    const std::pair<const char*, const char* const*> pictures[] = {
        {"VUX_MLPICK_BACK", kBack}, {"VUX_MLPICK_SUBLEVEL", kSubLevel}, {"VUX_MLPICK_TICK", kTick}};
    for (const auto& [name, xpm] : pictures) {
        // Registering the map under its name is what lets LoadFromResourceName find it on the next
        // lines.
        RegisterBitmapResource(name, xpm);
        TBitmap bitmap;
        bitmap.LoadFromResourceName(name);
        // White pixels, the "." colour of the maps, become transparent.
        glyphs.AddMasked(bitmap, clWhite);
    }
}

} // namespace vux
