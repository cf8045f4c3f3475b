#pragma once
// The sunken two-pixel edge of three-dimensional text boxes and grids.

#include "Canvas.h"
#include "Types.h"

namespace vux {

// Draws the edge just inside rect: button shadow and dark shadow along the top and left,
// button highlight and light along the bottom and right. Leaves the pen changed.
void DrawSunkenEdge(TCanvas& canvas, const TRect& rect);

} // namespace vux
