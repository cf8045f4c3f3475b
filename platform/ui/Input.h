#pragma once
// The mouse pointer's position and synthesised input. Synthesised clicks and key presses are
// queued like the user's own: they reach their target when the event loop next runs.

#include "KeyCodes.h"
#include "Types.h"

namespace vux {

// The pointer's position in screen coordinates, where it is now. On platforms that cannot move
// the pointer, SetMouseCursorPos still sets what MouseCursorPos reports, until the platform's
// pointer moves.
TPoint MouseCursorPos();
void SetMouseCursorPos(TPoint screenPos);

// A press and release of button at the screen position, handed to the window under it the way
// the platform hands the user's clicks: the window passes them to its control under the
// position, as it would a real click (nothing happens when no window lies there).
void PostMouseClick(TPoint screenPos, TMouseButton button = mbLeft);
// A key press and release delivered to the widget that has the focus (nothing when none has).
void PostKeyPress(TKey key, TShiftState shift = {});

} // namespace vux
