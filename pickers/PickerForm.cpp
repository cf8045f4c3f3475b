#include "PickerForm.h"

namespace vux {

void DropPicker(TPickerForm* picker, TControl* control, int left, int top) {
    // FIXME: a drop-down's own DropDown(GetParentForm(control), left, top, -1, -1) replaces the
    // modal showing once the pickers derive from the drop-down base.
    (void)control;
    picker->SetBounds(left, top, picker->Width(), picker->Height());
    picker->ShowModal();
    picker->Release();
}

} // namespace vux
