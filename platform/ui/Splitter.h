#pragma once
// TSplitter: a bar aligned to an edge of its parent that resizes its neighbour when dragged.
//
// The neighbour is the visible control with the same alignment lying right against the bar:
// before it (its right or bottom edge on the bar's left or top edge) for alLeft and alTop,
// after it for alRight and alBottom. Dragging with the left button changes the neighbour's
// width (alLeft, alRight) or height (alTop, alBottom) as the pointer moves, keeping it at least
// MinSize and leaving at least MinSize for the rest of the parent; each change raises OnMoved.
// A bar without a neighbour (or aligned otherwise) does nothing when dragged.

#include "Controls.h"

namespace vux {

class TSplitter : public TControl {
public:
    // Aligned left, 3 pixels wide.
    explicit TSplitter(TComponent* owner);

    // The smallest size the neighbour and the rest of the parent keep (30); values below 1
    // count as 1.
    int MinSize() const { return minSize_; }
    void SetMinSize(int size) { minSize_ = size < 1 ? 1 : size; }
    const TNotifyEvent& OnMoved() const { return onMoved_; }
    void SetOnMoved(TNotifyEvent handler) { onMoved_ = std::move(handler); }

    // The control the bar resizes now, or nullptr.
    TControl* Neighbour() const;
    bool Horizontal() const { return Align() == alLeft || Align() == alRight; }

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;

private:
    int Along(TPoint screen) const { return Horizontal() ? screen.X : screen.Y; }
    int SizeOf(const TControl& control) const { return Horizontal() ? control.Width() : control.Height(); }
    // The neighbour's largest size: the parent's extent less every other control aligned on the
    // same axis and MinSize.
    int MaxSize(const TControl& neighbour) const;

    int minSize_ = 30;
    TControl* dragged_ = nullptr;
    int dragStart_ = 0;
    int startSize_ = 0;
    TNotifyEvent onMoved_;
};

} // namespace vux
