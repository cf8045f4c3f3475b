/*
 * Builds and combines pixel regions stored as rectangle lists. RoundRectSpans computes a rounded
 * rectangle's row spans, which FromRoundRect packs into rectangles. The set operations convert
 * both operands to QRegion, combine them there and convert back, so their rectangles are Qt's
 * decomposition. Contains, Bounds and Translated work directly on the stored rectangles.
 */
#include "Region.h"

#include <QRegion>
#include <algorithm>
#include <cmath>

#include "QtBridge.h"

namespace vux {

std::vector<TSpan> RoundRectSpans(const TRect& rect, int radius, TRoundCorners corners) {
    std::vector<TSpan> spans;
    if (rect.IsEmpty()) return spans;
    const int height = rect.Height();
    // The radius is capped at half the smaller side. For example, a 10×6 rect asked for radius 5
    // gets 3, so the top and bottom corner rows never overlap.
    radius = std::min(radius, std::min(rect.Width(), height) / 2);
    // Every row starts as the full width, and only the first and last radius rows are then
    // indented.
    spans.assign(height, TSpan{rect.Left, rect.Right});
    if (radius < 1) return spans;
    // Row k of a corner (k counted from the rounded edge) is indented by the first pixel whose
    // centre lies inside the corner's circle.
    for (int k = 0; k < radius; ++k) {
        const double dy = radius - (k + 0.5);
        const double reach = std::sqrt(static_cast<double>(radius) * radius - dy * dy);
        // Worked for radius 4: k = 0 gives dy 3.5, reach √3.75 ≈ 1.94 and indent ceil(1.56) = 2.
        // Then k = 1 gives 1, and k = 2 and k = 3 give 0. The max with 0 guards against negative
        // ceilings.
        const int indent = std::max(0, static_cast<int>(std::ceil(radius - reach - 0.5)));
        TSpan& top = spans[k];
        TSpan& bottom = spans[height - 1 - k];
        // Each corner is indented only if it is in the set, so unnamed corners stay square.
        if (corners.Contains(rcTopLeft)) top.Left = rect.Left + indent;
        if (corners.Contains(rcTopRight)) top.Right = rect.Right - indent;
        if (corners.Contains(rcBottomLeft)) bottom.Left = rect.Left + indent;
        if (corners.Contains(rcBottomRight)) bottom.Right = rect.Right - indent;
    }
    return spans;
}

TRegion TRegion::FromRect(const TRect& rect) {
    TRegion region;
    if (!rect.IsEmpty()) region.rects_.push_back(rect);
    return region;
}

TRegion TRegion::FromRoundRect(const TRect& rect, int radius, TRoundCorners corners) {
    TRegion region;
    const auto spans = RoundRectSpans(rect, radius, corners);
    for (int row = 0; row < static_cast<int>(spans.size()); ++row) {
        const TSpan& span = spans[row];
        const int y = rect.Top + row;
        // Rows with the same span merge into one rectangle.
        if (!region.rects_.empty()) {
            TRect& last = region.rects_.back();
            if (last.Bottom == y && last.Left == span.Left && last.Right == span.Right) {
                last.Bottom = y + 1;
                continue;
            }
        }
        // Rows whose span is empty add nothing.
        if (span.Right > span.Left) region.rects_.push_back({span.Left, y, span.Right, y + 1});
    }
    return region;
}

bool TRegion::Contains(TPoint point) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const TRect& r) { return r.Contains(point); });
}

TRect TRegion::Bounds() const {
    if (rects_.empty()) return {};
    TRect bounds = rects_.front();
    // Starting from the first rectangle and visiting it again is harmless. It avoids needing a
    // neutral starting value.
    for (const TRect& r : rects_) {
        bounds.Left = std::min(bounds.Left, r.Left);
        bounds.Top = std::min(bounds.Top, r.Top);
        bounds.Right = std::max(bounds.Right, r.Right);
        bounds.Bottom = std::max(bounds.Bottom, r.Bottom);
    }
    return bounds;
}

TRegion TRegion::Intersected(const TRegion& other) const {
    // Qt does the set arithmetic, so the rectangles of the result follow QRegion's own splitting,
    // not the operands' rectangles.
    return FromQRegion(ToQRegion(*this).intersected(ToQRegion(other)));
}

TRegion TRegion::United(const TRegion& other) const {
    return FromQRegion(ToQRegion(*this).united(ToQRegion(other)));
}

TRegion TRegion::Subtracted(const TRegion& other) const {
    return FromQRegion(ToQRegion(*this).subtracted(ToQRegion(other)));
}

// Shifts each rectangle only. Their number and order stay as they are.
TRegion TRegion::Translated(int dx, int dy) const {
    TRegion region;
    region.rects_.reserve(rects_.size());
    for (const TRect& r : rects_) region.rects_.push_back(r.Offset(dx, dy));
    return region;
}

QRegion ToQRegion(const TRegion& region) {
    QRegion result;
    // Adding to a QRegion unites the rectangles, so overlap among them would merge.
    for (const TRect& r : region.Rects()) result += ToQRect(r);
    return result;
}

TRegion FromQRegion(const QRegion& region) {
    TRegion result;
    // The friend declaration lets this write rects_ directly, taking QRegion's rectangles in its
    // iteration order.
    for (const QRect& r : region) result.rects_.push_back(FromQRect(r));
    return result;
}

} // namespace vux
