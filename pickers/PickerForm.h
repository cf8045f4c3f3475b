#pragma once
// The form the pickers of this layer derive from, and how an opener drops one down beside a
// control.

#include "DropDownForm.h"

namespace vux {

using TPickerForm = TfmDropDown;

// Drops the picker down at the screen position (left, top) for the form that holds the control,
// and returns when it has ended. The picker frees itself when it closes.
void DropPicker(TPickerForm* picker, TControl* control, int left, int top);

} // namespace vux
