#pragma once
// The gallery's "Pickers" page: the two lookup edits (their buttons open the real pickers) and a
// pick-list launcher, with a sample date and time picker, a sample calculator and a sample
// multi-level pick list shown over the page as they drop down.

#include "Forms.h"

namespace vux {

class TGalleryPickersForm : public TForm {
public:
    explicit TGalleryPickersForm(TComponent* owner);

private:
    // Shows the sample pickers over the page, below the lookup edits.
    void ShowSamples();

    TForm* datePicker_;
    TForm* calculator_;
    TForm* pickList_;
};

} // namespace vux
