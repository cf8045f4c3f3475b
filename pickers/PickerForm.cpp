/*
 * Drops a picker down relative to the form that holds a control.
 */
#include "PickerForm.h"

namespace vux {

void DropPicker(TfmDropDown* picker, TControl* control, int left, int top) {
    picker->DropDown(GetParentForm(control), left, top, -1, -1);
}

} // namespace vux
