/*
 * Defines seven small pixel pictures that share one five-entry palette, and registers them as
 * bitmap resources under fixed names. Each array follows the XPM layout: a header string, then one
 * string per palette entry, then one string per pixel row. RegisterButtonGlyphs guards the
 * registration with a function-local static, so only the first call registers, and C++ makes
 * concurrent first calls wait for that one. TvuxPGButton::LoadGlyph calls it before loading a
 * glyph by name, so the resources exist at that point.
 */
#include "vuxButtonGlyphs_p.h"

#include "Bitmap.h"

namespace vux {
namespace {

// Olive background, dark green tick, red cross, navy arrows, black plus and minus.
#define VUX_GLYPH_COLOURS "o c #808000", "g c #008000", "r c #C00000", "b c #000080", "k c #000000"

// The header gives width 13, height 11, 5 colours and 1 character per pixel, so each following row
// string must hold exactly 13 characters.
const char* const kPost[] = {
    "13 11 5 1", VUX_GLYPH_COLOURS,
    "ooooooooooooo",
    "ooooooooooogo",
    "ooooooooooggo",
    "oooooooooggoo",
    "oogoooooggooo",
    "ooggoooggoooo",
    "oogggogggoooo",
    "ooogggggooooo",
    "oooogggoooooo",
    "ooooogooooooo",
    "ooooooooooooo",
};

const char* const kCancel[] = {
    "11 11 5 1", VUX_GLYPH_COLOURS,
    "ooooooooooo",
    "orrooooorro",
    "orrrooorrro",
    "oorrrorrroo",
    "ooorrrrrooo",
    "oooorrroooo",
    "ooorrrrrooo",
    "oorrrorrroo",
    "orrrooorrro",
    "orrooooorro",
    "ooooooooooo",
};

const char* const kBack[] = {
    "13 13 5 1", VUX_GLYPH_COLOURS,
    "ooooooooooooo",
    "ooooooooooooo",
    "ooooobooooooo",
    "oooobbooooooo",
    "ooobbbbbbbboo",
    "oobbbbbbbbboo",
    "obbbbbbbbbboo",
    "oobbbbbbbbboo",
    "ooobbbbbbbboo",
    "oooobbooooooo",
    "ooooobooooooo",
    "ooooooooooooo",
    "ooooooooooooo",
};

const char* const kTickPlus[] = {
    "13 11 5 1", VUX_GLYPH_COLOURS,
    "okooooooooooo",
    "kkkoooooooogo",
    "okooooooooggo",
    "oooooooooggoo",
    "oogoooooggooo",
    "ooggoooggoooo",
    "oogggogggoooo",
    "ooogggggooooo",
    "oooogggoooooo",
    "ooooogooooooo",
    "ooooooooooooo",
};

const char* const kInsert[] = {
    "11 11 5 1", VUX_GLYPH_COLOURS,
    "ooooooooooo",
    "oooookooooo",
    "oooookooooo",
    "oooookooooo",
    "oooookooooo",
    "okkkkkkkkko",
    "oooookooooo",
    "oooookooooo",
    "oooookooooo",
    "oooookooooo",
    "ooooooooooo",
};

// This picture is only 5 rows high, unlike the others, so its drawn position is centred for a
// shorter height.
const char* const kDelete[] = {
    "11 5 5 1", VUX_GLYPH_COLOURS,
    "ooooooooooo",
    "ooooooooooo",
    "okkkkkkkkko",
    "ooooooooooo",
    "ooooooooooo",
};

const char* const kForward[] = {
    "13 13 5 1", VUX_GLYPH_COLOURS,
    "ooooooooooooo",
    "ooooooooooooo",
    "ooooooobooooo",
    "ooooooobboooo",
    "oobbbbbbbbooo",
    "oobbbbbbbbboo",
    "oobbbbbbbbbbo",
    "oobbbbbbbbboo",
    "oobbbbbbbbooo",
    "ooooooobboooo",
    "ooooooobooooo",
    "ooooooooooooo",
    "ooooooooooooo",
};

#undef VUX_GLYPH_COLOURS

} // namespace

void RegisterButtonGlyphs() {
    // The lambda runs only once, when the static is first initialised; later calls find it
    // initialised and do nothing.
    static const bool registered = [] {
        RegisterBitmapResource("DBBPOST", kPost);
        RegisterBitmapResource("DBBCANCEL", kCancel);
        RegisterBitmapResource("PGBBACK", kBack);
        RegisterBitmapResource("PGBTICKPLUS", kTickPlus);
        RegisterBitmapResource("DBBINSERT", kInsert);
        RegisterBitmapResource("DBBDELETE", kDelete);
        RegisterBitmapResource("PGBFORWARD", kForward);
        return true;
    }();
    (void)registered;
}

} // namespace vux
