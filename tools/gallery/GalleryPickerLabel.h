#pragma once
// A line of text on the gallery's picker pages, whose text can change.

#include "Controls.h"

namespace vux {

// A line of text.
class TPickerLabel : public TControl {
public:
    TPickerLabel(TControl* parent, const AnsiString& text, int left, int top) : TControl(parent), text_(text) {
        SetParent(parent);
        SetBounds(left, top, 300, 16);
    }

    void SetText(const AnsiString& text) {
        text_ = text;
        Invalidate();
    }

protected:
    void Paint() override {
        Canvas().Brush().SetStyle(bsClear);
        Canvas().TextOut(0, 0, text_);
    }

private:
    AnsiString text_;
};

} // namespace vux
