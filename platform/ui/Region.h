#pragma once
// TRegion: a set of pixels made of rectangles, used for clipping. Built from a rectangle or a
// rounded rectangle and combined with the usual set operations. An empty region contains no
// pixel.

#include <vector>

#include "SetOf.h"
#include "Types.h"

class QRegion;

namespace vux {

enum TRoundCorner { rcTopLeft, rcTopRight, rcBottomLeft, rcBottomRight };
using TRoundCorners = TSet<TRoundCorner>;
inline constexpr TRoundCorners kAllCorners{rcTopLeft, rcTopRight, rcBottomLeft, rcBottomRight};

class TRegion {
public:
    TRegion() = default;
    // The pixels of rect (right and bottom exclusive).
    static TRegion FromRect(const TRect& rect);
    // The pixels of rect whose centres lie inside the rectangle with the named corners rounded
    // to radius pixels; the radius is limited to half the smaller side, below 1 gives a plain
    // rectangle. This is the same shape that TCanvas::RoundRect outlines and fills.
    static TRegion FromRoundRect(const TRect& rect, int radius, TRoundCorners corners = kAllCorners);

    bool IsEmpty() const { return rects_.empty(); }
    bool Contains(TPoint point) const;
    // The smallest rectangle around every pixel (empty for an empty region).
    TRect Bounds() const;

    TRegion Intersected(const TRegion& other) const;
    TRegion United(const TRegion& other) const;
    TRegion Subtracted(const TRegion& other) const;
    TRegion Translated(int dx, int dy) const;

    // The region as non-overlapping rectangles.
    const std::vector<TRect>& Rects() const { return rects_; }

private:
    friend TRegion FromQRegion(const QRegion& region);
    std::vector<TRect> rects_;
};

// The rows of a rounded rectangle as pixel spans: for each row from rect.Top, the first pixel
// and the pixel after the last. Shared by TRegion and the canvas's RoundRect.
struct TSpan {
    int Left;
    int Right;
};
std::vector<TSpan> RoundRectSpans(const TRect& rect, int radius, TRoundCorners corners = kAllCorners);

} // namespace vux
