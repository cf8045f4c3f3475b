#pragma once
// The check box frame drawn where the platform would use its system check-box image: a 13 x 13
// box (kCheckBoxSize) with a tick when checked. The flat look is a one-pixel dark-grey frame on
// white; the other look a sunken two-tone frame. A disabled box has a light-grey face and a grey
// tick.

#include "Canvas.h"
#include "Types.h"

namespace vux {

inline constexpr int kCheckBoxSize = 13;

// Draws the box in rect (of any size; the tick scales with it).
void DrawCheckBoxFrame(TCanvas& canvas, const TRect& rect, bool checked, bool flat, bool enabled = true);

} // namespace vux
