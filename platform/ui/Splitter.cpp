/*
 * Implements the drag behaviour of an edge-aligned bar. A left-button press picks the neighbour
 * through Neighbour and records the pointer's screen position and the neighbour's size. Each later
 * move with the left button held resizes the neighbour within MinSize and MaxSize and raises
 * OnMoved. Releasing the button ends the drag, and MouseEnter refreshes the cursor for the current
 * alignment.
 */
#include "Splitter.h"

#include <algorithm>

namespace vux {

TSplitter::TSplitter(TComponent* owner) : TControl(owner) {
    SetAlign(alLeft);
    SetBounds(0, 0, 3, 100);
    SetCursor(crHSplit);
}

TControl* TSplitter::Neighbour() const {
    const TControl* parent = Parent();
    if (!parent) return nullptr;
    // The parent's controls are scanned in order, and the first visible control with the same
    // alignment whose edge meets the bar is returned. Alignments other than the four edges never
    // touch.
    for (int index = 0; index < parent->ControlCount(); ++index) {
        TControl* control = parent->Controls(index);
        if (control == this || !control->Visible() || control->Align() != Align()) continue;
        bool touching = false;
        switch (Align()) {
        case alLeft: touching = control->Left() + control->Width() == Left(); break;
        case alRight: touching = control->Left() == Left() + Width(); break;
        case alTop: touching = control->Top() + control->Height() == Top(); break;
        case alBottom: touching = control->Top() == Top() + Height(); break;
        default: break;
        }
        if (touching) return control;
    }
    return nullptr;
}

int TSplitter::MaxSize(const TControl& neighbour) const {
    // Called only with a neighbour found through a non-null parent.
    const TControl* parent = Parent();
    int free = Horizontal() ? parent->ClientWidth() : parent->ClientHeight();
    for (int index = 0; index < parent->ControlCount(); ++index) {
        const TControl* control = parent->Controls(index);
        if (control == &neighbour || !control->Visible()) continue;
        const TAlign align = control->Align();
        // The splitter itself is not skipped, so its own thickness is subtracted too. For example,
        // a parent 400 wide, this bar 3, an alRight panel 100 and MinSize 30 leave 400 − 3 − 100 −
        // 30 = 267.
        if (Horizontal() ? (align == alLeft || align == alRight) : (align == alTop || align == alBottom))
            free -= SizeOf(*control);
    }
    return free - minSize_;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    dragged_ = Neighbour();
    if (!dragged_) return;
    // Screen coordinates are used because the bar moves with the neighbour, which would shift
    // client coordinates during the drag.
    dragStart_ = Along(ClientToScreen({x, y}));
    startSize_ = SizeOf(*dragged_);
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
    TControl::MouseMove(shift, x, y);
    if (!dragged_ || !shift.Contains(ssLeft)) return;
    int moved = Along(ClientToScreen({x, y})) - dragStart_;
    // For right or bottom bars the neighbour lies after the bar, so moving toward it shrinks it.
    // For example, a start of 150 and +40 gives 190 for alLeft but 110 for alRight.
    if (Align() == alRight || Align() == alBottom) moved = -moved;
    // The upper bound is raised to at least minSize_ so that clamp's bounds stay ordered when the
    // parent is too small.
    const int size = std::clamp(startSize_ + moved, minSize_, std::max(minSize_, MaxSize(*dragged_)));
    // An unchanged size neither resizes the neighbour nor raises OnMoved.
    if (size == SizeOf(*dragged_)) return;
    if (Horizontal()) dragged_->SetWidth(size);
    else dragged_->SetHeight(size);
    if (onMoved_) onMoved_(this);
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // The drag ends before the base handler runs, so that handler already sees no drag in
    // progress.
    if (button == mbLeft) dragged_ = nullptr;
    TControl::MouseUp(button, shift, x, y);
}

void TSplitter::MouseEnter() {
    // The alignment may have changed since construction, so the cursor is chosen again on each
    // entry.
    SetCursor(Horizontal() ? crHSplit : crVSplit);
    TControl::MouseEnter();
}

} // namespace vux
