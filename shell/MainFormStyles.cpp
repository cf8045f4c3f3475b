/*
 * Gives the main window's buttons and tabs their painted look: each state is one set of gradient
 * end colours, border colour and font colour, copied into a button or tab style by Apply.
 */
#include "MainFormStyles.h"

namespace vux {

namespace {

// The colours of one painted state, shared by buttons and tabs.
struct TStateLook {
    TColor from, to, border, font;
    // All five looks below keep this default direction.
    TFillDirection direction = fdTopToBottom;
};

constexpr TStateLook kUp{RGB(255, 255, 255), RGB(212, 222, 238), RGB(120, 135, 160), clBlack};
constexpr TStateLook kOver{RGB(255, 250, 232), RGB(255, 214, 140), RGB(190, 140, 50), clBlack};
constexpr TStateLook kDown{RGB(70, 100, 165), RGB(120, 150, 210), RGB(40, 60, 110), clWhite};
constexpr TStateLook kTabActive{RGB(255, 255, 255), RGB(218, 230, 250), RGB(50, 80, 140), clBlack};
constexpr TStateLook kTabUp{RGB(228, 228, 228), RGB(196, 196, 196), RGB(150, 150, 150), RGB(80, 80, 80)};

void Apply(TvuxBaseButtonStyle& style, const TStateLook& look) {
    style.SetDirection(look.direction);
    style.SetColorFrom(look.from);
    style.SetColorTo(look.to);
    style.SetBorderColor(look.border);
    style.SetFontColor(look.font);
}

} // namespace

void StyleMainButton(TvuxButton& button) {
    // This is the same rounding of 4 that the tabs get, so buttons and tabs share one corner
    // shape.
    button.SetCornerRounding(4);
    Apply(button.StyleUp(), kUp);
    Apply(button.StyleOver(), kOver);
    Apply(button.StyleDown(), kDown);
}

void StyleMainTabs(TvuxPageHolder& holder) {
    holder.Settings().SetCornerRounding(4);
    holder.Settings().SetColor(clBtnFace);
    Apply(holder.TabActive(), kTabActive);
    Apply(holder.TabUp(), kTabUp);
    // Fixed tabs share the grey of inactive tabs, and a hovered tab reuses the buttons' amber
    // hover look.
    Apply(holder.TabFixedUp(), kTabUp);
    Apply(holder.TabOver(), kOver);
}

} // namespace vux
