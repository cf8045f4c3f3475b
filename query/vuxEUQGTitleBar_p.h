#pragma once
// The generator's title bar: a plain strip showing one line of bold text.

#include "Controls.h"

namespace vux {

class TEUQGTitleBar : public TControl {
public:
    static constexpr int kHeight = 19;

    explicit TEUQGTitleBar(TComponent* owner);

    const AnsiString& Text() const { return text_; }
    void SetText(const AnsiString& text);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

protected:
    void Paint() override;

private:
    AnsiString text_;
    TAlignment alignment_ = taLeftJustify;
};

} // namespace vux
