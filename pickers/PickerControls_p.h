#pragma once
// Building blocks the picker forms lay out their controls with.

#include "Controls.h"
#include "vuxButtons.h"

namespace vux::picker {

// A plain area that holds other controls.
inline TControl* MakePanel(TControl* parent, int left, int top, int width, int height) {
    auto* panel = new TControl(parent);
    panel->SetParent(parent);
    panel->SetBounds(left, top, width, height);
    return panel;
}

// A small rounded button with a caption, a tag and a hint.
inline TvuxButton* MakeButton(TControl* parent, const AnsiString& caption, int left, int top, int width,
                              int height, int tag = 0, const AnsiString& hint = {}) {
    auto* button = new TvuxButton(parent);
    button->SetParent(parent);
    button->SetBounds(left, top, width, height);
    button->SetCaption(caption);
    button->SetCornerRounding(3);
    button->SetLayout(gpNone);
    button->SetTag(tag);
    if (!hint.empty()) button->SetHint(hint);
    return button;
}

} // namespace vux::picker
