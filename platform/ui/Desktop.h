#pragma once
// The desktop as a pop-up window sees it: which of the program's windows lies under a screen
// position, and the work area (the screen less the system's panels) around a position.

#include "Types.h"

namespace vux {

class TControl;

// The program's top-level window (form) under the screen position, or nullptr when there is
// none or it is not one of the library's controls (a menu, a system dialog).
TControl* WindowAt(TPoint screenPos);

// The work area of the screen that holds the position (the primary screen's when the position
// lies on none).
TRect WorkAreaAt(TPoint screenPos);

} // namespace vux
