/*
 * Implements the tick box's state, painting and toggling. Every setter and Toggle keep checked_
 * and state_ in step, so Checked is true only in tiChecked. Paint draws the caption, then the box,
 * and records the box rect that TvuxTickBox::MouseDown tests for precise clicks. Until the first
 * paint that rect is empty, so a precise click then toggles nothing.
 */
#include "vuxTickBase.h"

#include "Actions.h"

namespace vux {

// ---- TvuxCustomTickBox ----

TvuxCustomTickBox::TvuxCustomTickBox(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TvuxCustomTickBox::SetChecked(bool on) {
    if (on == checked_) return;
    checked_ = on;
    // Setting Checked also drops a grey state.
    state_ = on ? tiChecked : tiUnchecked;
    Invalidate();
}

void TvuxCustomTickBox::SetState(TTickState state) {
    if (state == state_) return;
    state_ = state;
    // Grey counts as not checked.
    checked_ = state == tiChecked;
    Invalidate();
}

void TvuxCustomTickBox::SetAlignment(TLeftRight alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Invalidate();
}

void TvuxCustomTickBox::SetAlignmentV(TVerticalAlignment alignment) {
    if (alignment == alignmentV_) return;
    alignmentV_ = alignment;
    Invalidate();
}

void TvuxCustomTickBox::SetCaption(const AnsiString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Invalidate();
}

void TvuxCustomTickBox::ActionChange(const TAction& action) {
    TControl::ActionChange(action);
    SetCaption(action.Caption());
}

void TvuxCustomTickBox::Toggle() {
    if (tickControl_.AllowGrayed()) {
        // Indexed by the current state's value: entry i is the state that follows value i.
        static constexpr TTickState kNext[] = {tiGrayed, tiUnchecked, tiChecked}; // after each state
        state_ = kNext[state_];
        checked_ = state_ == tiChecked;
    } else {
        checked_ = !checked_;
        state_ = checked_ ? tiChecked : tiUnchecked;
    }
    Repaint();
}

void TvuxCustomTickBox::EraseBackground(TCanvas& canvas) {
    // The parent paints into this canvas, shifted by the control's position, so the parent shows
    // through.
    if (TControl* parent = Parent()) parent->PaintTo(canvas, -Left(), -Top());
    else TControl::EraseBackground(canvas);
}

void TvuxCustomTickBox::Paint() {
    TCanvas& canvas = Canvas();
    // The brush and pen are saved and restored at the end, because the caption and DrawTickBox
    // change them.
    const TBrush brush = canvas.Brush();
    const TPen pen = canvas.Pen();
    canvas.Brush().SetStyle(bsClear);
    if (!caption_.empty()) PaintCaption(canvas);
    // The box is always centred vertically, whatever AlignmentV is.
    const int top = (ClientHeight() - kTickBoxSize) / 2;
    const int left = alignment_ == taRightJustify ? Width() - kTickBoxSize : 0;
    DrawTickBox(canvas, left, top, tickControl_, state_, Enabled(), Font().Color());
    boxRect_ = Bounds(left, top, kTickBoxSize, kTickBoxSize);
    canvas.Brush() = brush;
    canvas.Pen() = pen;
}

void TvuxCustomTickBox::PaintCaption(TCanvas& canvas) {
    canvas.Font().Assign(Font());
    if (!Enabled()) canvas.Font().SetColor(clGrayText);
    const TSize text = canvas.TextExtent(caption_);
    int y = (ClientHeight() - text.cy) / 2;
    // Top and bottom alignment keep a 2-pixel margin.
    if (alignmentV_ == taAlignTop) y = 2;
    else if (alignmentV_ == taAlignBottom) y = ClientHeight() - text.cy - 2;
    const bool boxLeft = alignment_ != taRightJustify;
    int x = 0;
    switch (tickControl_.TextAlign()) {
    case tiOffset:
        // With the box on the left, the caption starts TextOffset past the box's right side; with
        // the box on the right, the layout is mirrored from the right edge.
        x = boxLeft ? tickControl_.TextOffset() + kTickBoxSize
                    : Width() - tickControl_.TextOffset() - text.cx - kTickBoxSize;
        break;
    case tiLeft: x = boxLeft ? kTickBoxSize : 0; break;
    case tiRight: x = boxLeft ? Width() - text.cx : Width() - text.cx - kTickBoxSize; break;
    }
    canvas.TextOut(x, y, caption_);
}

// ---- TvuxTickBox ----

void TvuxTickBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    const bool inside = BoxRect().Contains({x, y});
    // A disabled box never toggles. The toggle happens before the base MouseDown, so click
    // handlers already see the new state.
    if (button == mbLeft && Enabled() && (!TickControl().PreciseClick() || inside)) Toggle();
    TvuxCustomTickBox::MouseDown(button, shift, x, y);
}

void TvuxTickBox::KeyUp(TKey& key, TShiftState shift) {
    // The toggle happens on release of the space bar, and the base handler runs afterwards.
    if (key == VK_SPACE) Toggle();
    TvuxCustomTickBox::KeyUp(key, shift);
}

} // namespace vux
