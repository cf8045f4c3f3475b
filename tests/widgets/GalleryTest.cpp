#include <gtest/gtest.h>

#include <set>

#include "GalleryForm.h"
#include "UiTestApp.h"

namespace vux {
namespace {

TEST(GalleryTest, TheGalleryRendersItsComponentsOffscreen) {
    test::EnsureUiApp();
    TGalleryForm gallery(nullptr);
    // On a sheet that scrolls inside the window.
    EXPECT_GT(gallery.findChildren<TControl*>().size(), 30);
    const QImage image = test::Grab(gallery);
    std::set<TColor> colours;
    int background = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const TColor colour = test::PixelAt(image, x, y);
            colours.insert(colour);
            if (colour == clWhite) ++background;
        }
    // Gradients, glyphs and text give many colours; the background is far from everything.
    EXPECT_GT(colours.size(), 100u);
    EXPECT_LT(background, image.width() * image.height() / 4 * 9 / 10);
    EXPECT_EQ(colours.count(0x00FFFF), 1u); // the current row of the grid style samples
}

} // namespace
} // namespace vux
