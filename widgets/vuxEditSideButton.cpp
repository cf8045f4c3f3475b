/*
 * Implements the edit side button. Its setters store a colour and repaint. The mouse handlers
 * track hot (the pointer is inside) and pressed (the left button is held), and Paint picks the
 * colour pair from those two flags. Resize keeps the button square.
 */
#include "vuxEditSideButton.h"

#include <utility>

#include "RXUtils.h"

namespace vux {

TvuxEditSideButton::TvuxEditSideButton(TComponent* owner) : TControl(owner) { SetTabStop(false); }

void TvuxEditSideButton::SetColorBegin(TColor colour) {
    colorBegin_ = colour;
    Invalidate();
}

void TvuxEditSideButton::SetColorEnd(TColor colour) {
    colorEnd_ = colour;
    Invalidate();
}

void TvuxEditSideButton::SetHotColorBegin(TColor colour) {
    hotColorBegin_ = colour;
    Invalidate();
}

void TvuxEditSideButton::SetHotColorEnd(TColor colour) {
    hotColorEnd_ = colour;
    Invalidate();
}

void TvuxEditSideButton::Paint() {
    TCanvas& canvas = Canvas();
    TColor begin = hot_ ? hotColorBegin_ : colorBegin_;
    TColor end = hot_ ? hotColorEnd_ : colorEnd_;
    // While pressed, the end colour goes to the top, so the gradient shows the other way up.
    if (pressed_) std::swap(begin, end);
    // The sunk face is the client rectangle moved one pixel right and down, while the frame below
    // is still drawn on the unmoved rectangle.
    const TRect face = pressed_ && sinksWhenPressed_ ? ClientRect().Offset(1, 1) : ClientRect();
    GradientFill(canvas, face, begin, end, fdTopToBottom, 256);
    canvas.Brush().SetColor(FrameColour());
    canvas.FrameRect(ClientRect());
    canvas.Pen().SetColor(EdgeColour());
    // The line is drawn after the frame, so the frame's left column shows the edge colour.
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, Height());
}

void TvuxEditSideButton::Resize() {
    // The width always follows the height: a height of 17 gives a width of 17.
    if (Width() != Height()) SetWidth(Height());
    TControl::Resize();
}

void TvuxEditSideButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        pressed_ = true;
        Invalidate();
    }
    TControl::MouseDown(button, shift, x, y);
}

void TvuxEditSideButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        pressed_ = false;
        Invalidate();
    }
    TControl::MouseUp(button, shift, x, y);
}

void TvuxEditSideButton::MouseEnter() {
    hot_ = true;
    Invalidate();
    TControl::MouseEnter();
}

void TvuxEditSideButton::MouseLeave() {
    hot_ = false;
    Invalidate();
    TControl::MouseLeave();
}

} // namespace vux
