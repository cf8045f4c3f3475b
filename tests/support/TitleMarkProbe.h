#pragma once
// Finding a title mark (vuxTitleMarks.h) in a painted image.

#include <QImage>

#include "UiTestApp.h"
#include "vuxTitleMarks.h"

namespace vux::test {

// Whether the image shows the mark of the title state with its top-left corner at (x, y): every
// pixel the mark does not leave transparent matches, and there is at least one.
inline bool ShowsTitleMark(const QImage& image, int x, int y, bool filtered, TvuxSortType sortType) {
    TBitmap* mark = TitleMark(filtered, sortType);
    if (!mark) return false;
    const TColor transparent = mark->Pixel(kTitleMarkSize - 1, kTitleMarkSize - 1);
    int ink = 0;
    for (int my = 0; my < kTitleMarkSize; ++my)
        for (int mx = 0; mx < kTitleMarkSize; ++mx) {
            if (mark->Pixel(mx, my) == transparent) continue;
            if (PixelAt(image, x + mx, y + my) != mark->Pixel(mx, my)) return false;
            ++ink;
        }
    return ink > 0;
}

} // namespace vux::test
