#pragma once
// The gallery's pickers page: a window with the two lookup edits (their buttons open the real
// pickers), shown with the date and time picker and the calculator beside it as they drop down.

#include "Forms.h"

namespace vux {

class TGalleryPickersForm : public TForm {
public:
    explicit TGalleryPickersForm(TComponent* owner);

    // Shows this window and the two sample pickers at the screen position (left, top).
    void ShowAt(int left, int top);

private:
    TForm* datePicker_;
    TForm* calculator_;
};

} // namespace vux
