#pragma once
// TTextPanel: a plain area that shows one line of text in its own font and colour, placed by
// Alignment and centred vertically; used for the lookup's labels and panels.

#include "Controls.h"

namespace vux {

class TTextPanel : public TControl {
public:
    explicit TTextPanel(TComponent* owner);

    const AnsiString& Caption() const { return caption_; }
    // Repaints on change.
    void SetCaption(const AnsiString& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    // The width the caption needs in the control's font.
    int CaptionWidth();

protected:
    void Paint() override;

private:
    AnsiString caption_;
    TAlignment alignment_ = taLeftJustify;
};

} // namespace vux
