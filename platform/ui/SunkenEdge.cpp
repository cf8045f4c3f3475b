/*
 * Draws a two-pixel sunken frame as two nested rings. Each ring is drawn by Edge as a lighter or
 * darker top-left stroke followed by a bottom-right stroke, with the inner ring one pixel inside
 * the outer.
 */
#include "SunkenEdge.h"

namespace vux {
namespace {

void Edge(TCanvas& canvas, const TRect& r, TColor topLeft, TColor bottomRight) {
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(topLeft);
    // The first stroke runs from the bottom-left up to the top-right, and the second runs from
    // just inside the top-right down and back to the left.
    canvas.Polyline({{r.Left, r.Bottom - 1}, {r.Left, r.Top}, {r.Right, r.Top}});
    canvas.Pen().SetColor(bottomRight);
    canvas.Polyline({{r.Right - 1, r.Top + 1}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}});
}

} // namespace

void DrawSunkenEdge(TCanvas& canvas, const TRect& rect) {
    Edge(canvas, rect, clBtnShadow, clBtnHighlight);
    Edge(canvas, rect.Inflate(-1, -1), cl3DDkShadow, cl3DLight);
}

} // namespace vux
