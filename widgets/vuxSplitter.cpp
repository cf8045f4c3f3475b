/*
 * Keeps the splitter's four gradient colours in TColours, which repaints the owning control only
 * when a value actually changes. TvuxSplitter tracks whether the pointer is over it from
 * MouseEnter and MouseLeave, except at design time. Each Paint picks the hover or normal colour
 * pair from that flag, fills the client area, and then draws the grip on top.
 */
#include "vuxSplitter.h"

#include "RXUtils.h"

namespace vux {

// ---- TColours ----

void TColours::Change(TColor& field, TColor colour) {
    // Setting the current value again returns here, so no repaint is triggered.
    if (field == colour) return;
    field = colour;
    if (control_) control_->Invalidate();
}

void TColours::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TColours*>(&source);
    // A source of another type goes to the base Assign.
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    normalFrom_ = other->normalFrom_;
    normalTo_ = other->normalTo_;
    overFrom_ = other->overFrom_;
    overTo_ = other->overTo_;
    if (control_) control_->Invalidate();
}

// ---- TvuxSplitter ----

void TvuxSplitter::MouseEnter() {
    TSplitter::MouseEnter();
    // In the designer the flag is left as it is and no repaint happens, so hovering there does not
    // switch to the hover colours.
    if (ComponentState().Contains(csDesigning)) return;
    hovered_ = true;
    Invalidate();
}

void TvuxSplitter::MouseLeave() {
    TSplitter::MouseLeave();
    if (ComponentState().Contains(csDesigning)) return;
    hovered_ = false;
    Invalidate();
}

void TvuxSplitter::Paint() {
    const TColor from = hovered_ ? colours_.OverFrom() : colours_.NormalFrom();
    const TColor to = hovered_ ? colours_.OverTo() : colours_.NormalTo();
    GradientFill(Canvas(), ClientRect(), from, to, Horizontal() ? fdLeftToRight : fdTopToBottom, 255);
    PaintGrip();
}

void TvuxSplitter::PaintGrip() {
    const bool across = Align() == alTop || Align() == alBottom;
    if (!across && !Horizontal()) return;
    TCanvas& canvas = Canvas();
    for (int dot = 0; dot < 9; ++dot) {
        // Nine dots 4 apart span 8 x 4 + 2 = 34 pixels, hence the 34. For a width of 100, the dots
        // start at x = 34 and the last ends at 67.
        const int x = across ? (Width() - 34) / 2 + 1 + 4 * dot : Width() / 2 - 1;
        const int y = across ? Height() / 2 : (Height() - 34) / 2 + 1 + 4 * dot;
        // The black square is drawn first. The white one, offset by a pixel, covers most of it and
        // leaves a dark edge on the top and left.
        canvas.Brush().SetColor(clBlack);
        canvas.FillRect(Bounds(x - 1, y - 1, 2, 2));
        canvas.Brush().SetColor(clWhite);
        canvas.FillRect(Bounds(x, y, 2, 2));
    }
}

} // namespace vux
