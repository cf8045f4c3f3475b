#pragma once
// How an opener drops a picker down beside a control.

#include "DropDownForm.h"

namespace vux {

// Drops the picker down at the screen position (left, top) for the form that holds the control,
// and returns when it has ended. The picker frees itself when it closes.
void DropPicker(TfmDropDown* picker, TControl* control, int left, int top);

} // namespace vux
