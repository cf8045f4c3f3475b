#pragma once
// The looks of the main window's buttons and tabs. A button shows three distinct states: up
// (white to pale blue), hovered (pale to warm amber) and pressed (deep blue with white text, dark
// at the top as if pushed in). The active tab is white over pale blue with a dark blue border and
// stands out from the grey tabs of the other pages; a hovered tab turns amber.

#include "vuxButtons.h"
#include "vuxPageHolder.h"

namespace vux {

void StyleMainButton(TvuxButton& button);
void StyleMainTabs(TvuxPageHolder& holder);

} // namespace vux
