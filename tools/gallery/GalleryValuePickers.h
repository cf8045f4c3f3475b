#pragma once
// The gallery's "Value-pickers" page: the between picker for dates, numbers and text and the
// list picker, shown over the page as they drop down, and a button that drops a list picker
// down for real and shows what it gives back.

#include <vector>

#include "Forms.h"

namespace vux {

class TGalleryValuePickersForm : public TForm {
public:
    explicit TGalleryValuePickersForm(TComponent* owner);

private:
    void ShowSamples();

    std::vector<TForm*> samples_;
};

} // namespace vux
