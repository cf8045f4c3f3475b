#pragma once
// The mouse pointer's position and synthesised input. Synthesised clicks and key presses are
// queued like the user's own: they reach their target when the event loop next runs.

#include "KeyCodes.h"
#include "Types.h"

namespace vux {

// The pointer's position in screen coordinates. On platforms that cannot move the pointer,
// SetMouseCursorPos still sets what MouseCursorPos reports.
TPoint MouseCursorPos();
void SetMouseCursorPos(TPoint screenPos);

// A press and release of button at the screen position, delivered to the widget under it
// (nothing when there is none).
void PostMouseClick(TPoint screenPos, TMouseButton button = mbLeft);
// A key press and release delivered to the widget that has the focus (nothing when none has).
void PostKeyPress(TKey key, TShiftState shift = {});

} // namespace vux
