/*
 * Registers the tab bar's four arrow pictures as named bitmap resources, built from in-source
 * pixel tables that share one colour header.
 */
#include "vuxTabBarArrows_p.h"

#include "Bitmap.h"

namespace vux {
namespace {

// Colour entries shared by all four tables; the macro is undefined once they are built.
#define VUX_ARROW_COLOURS "o c #808000", "k c #000000"

const char* const kLeft[] = {
    "7 11 2 1", VUX_ARROW_COLOURS,
    "ooooooo",
    "oooooko",
    "ooookko",
    "oookkko",
    "ookkkko",
    "okkkkko",
    "ookkkko",
    "oookkko",
    "ooookko",
    "oooooko",
    "ooooooo",
};

const char* const kRight[] = {
    "7 11 2 1", VUX_ARROW_COLOURS,
    "ooooooo",
    "okooooo",
    "okkoooo",
    "okkkooo",
    "okkkkoo",
    "okkkkko",
    "okkkkoo",
    "okkkooo",
    "okkoooo",
    "okooooo",
    "ooooooo",
};

const char* const kUp[] = {
    "11 7 2 1", VUX_ARROW_COLOURS,
    "ooooooooooo",
    "oooookooooo",
    "ooookkkoooo",
    "oookkkkkooo",
    "ookkkkkkkoo",
    "okkkkkkkkko",
    "ooooooooooo",
};

const char* const kDown[] = {
    "11 7 2 1", VUX_ARROW_COLOURS,
    "ooooooooooo",
    "okkkkkkkkko",
    "ookkkkkkkoo",
    "oookkkkkooo",
    "ooookkkoooo",
    "oooookooooo",
    "ooooooooooo",
};

#undef VUX_ARROW_COLOURS

} // namespace

void RegisterTabBarArrows() {
    // A function-local static is initialised once, even with concurrent callers, so only the first
    // call registers; each bar's constructor can call this.
    static const bool registered = [] {
        RegisterBitmapResource("SDLEFT", kLeft);
        RegisterBitmapResource("SDRIGHT", kRight);
        RegisterBitmapResource("SDUP", kUp);
        RegisterBitmapResource("SDDOWN", kDown);
        return true;
    }();
    (void)registered;
}

} // namespace vux
