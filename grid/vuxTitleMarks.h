#pragma once
// The 10 x 10 marks a column title shows for its sort and filter state, shared by the data grid
// and the record lookup's list. The pictures are loaded on first use and live as long as the
// program.

#include "Bitmap.h"
#include "Canvas.h"
#include "vuxGridSupport.h"

namespace vux {

inline constexpr int kTitleMarkSize = 10;

// The mark for a title state; nullptr for an unfiltered, unsorted column. Every mark's pixel at
// (9, 9) has the colour that counts as transparent when it is drawn.
TBitmap* TitleMark(bool filtered, TvuxSortType sortType);

// Draws the mark of a title state (nothing for none) transparently at (x, y).
void DrawTitleMark(TCanvas& canvas, int x, int y, bool filtered, TvuxSortType sortType);

} // namespace vux
