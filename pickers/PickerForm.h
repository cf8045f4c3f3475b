#pragma once
// The form the pickers of this layer derive from, and how an opener shows one beside a control.

#include "Forms.h"

namespace vux {

// FIXME: the pickers become drop-downs (TfmDropDown) once the drop-down base is in the tree;
// until then they are plain forms shown modally.
using TPickerForm = TForm;

// Shows the picker at the screen position (left, top) for the control's form and returns when
// it has ended. The picker is freed afterwards (or, as a drop-down, frees itself on closing).
void DropPicker(TPickerForm* picker, TControl* control, int left, int top);

} // namespace vux
