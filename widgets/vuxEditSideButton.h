#pragma once
// The small square button at the right end of an edit (the lookup edits' button, the grid cell
// editor's drop-down button): its width follows its height, it takes no tab stop, and it paints
// a vertical gradient from the begin colour (top) to the end colour, the hot pair under the
// pointer and the pair swapped while pressed, inside a one-pixel frame, with a one-pixel line
// down its left edge so that it joins the edit. Owners give the frame and edge colours.

#include "Controls.h"

namespace vux {

class TvuxEditSideButton : public TControl {
public:
    explicit TvuxEditSideButton(TComponent* owner);

    TColor ColorBegin() const { return colorBegin_; }
    void SetColorBegin(TColor colour);
    TColor ColorEnd() const { return colorEnd_; }
    void SetColorEnd(TColor colour);
    TColor HotColorBegin() const { return hotColorBegin_; }
    void SetHotColorBegin(TColor colour);
    TColor HotColorEnd() const { return hotColorEnd_; }
    void SetHotColorEnd(TColor colour);
    bool Hot() const { return hot_; }
    bool Pressed() const { return pressed_; }

protected:
    // The frame round the button and the line down its left edge.
    virtual TColor FrameColour() const = 0;
    virtual TColor EdgeColour() const = 0;
    // Whether a press also sinks the gradient face by a pixel.
    void SetSinksWhenPressed(bool sinks) { sinksWhenPressed_ = sinks; }

    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    TColor colorBegin_ = clSilver, colorEnd_ = clWhite;
    TColor hotColorBegin_ = clRed, hotColorEnd_ = clWhite;
    bool sinksWhenPressed_ = false;
    bool hot_ = false;
    bool pressed_ = false;
};

} // namespace vux
