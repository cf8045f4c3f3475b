#pragma once
// The tick box: a check box that draws itself with a choice of marks and containers (TTickControl,
// vuxTickCommon.h), an optional grey state and an optional precise hit area.
//
// TvuxCustomTickBox holds the state and paints; TvuxTickBox adds the toggling: releasing the
// space bar, or a left press on the box (anywhere on the control unless
// TickControl().PreciseClick(), then only inside the box as last painted). A toggle cycles
// unchecked -> grey -> checked -> unchecked with AllowGrayed, else flips Checked. After a press
// the control's usual mouse handling follows, so a click raises OnClick whether or not it
// toggled; the space bar raises no OnClick.
//
// The control is transparent: its parent shows through around the box and the caption. A
// disabled tick box greys its caption as it greys its box.

#include "Controls.h"
#include "vuxTickCommon.h"

namespace vux {

class TvuxCustomTickBox : public TControl {
public:
    // 97 x 17, unchecked, the box at the left and centred vertically, a tab stop.
    explicit TvuxCustomTickBox(TComponent* owner);

    // True only in the checked state. Setting a new value sets State to tiChecked or
    // tiUnchecked and repaints.
    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    TTickState State() const { return state_; }
    void SetState(TTickState state);
    TTickControl& TickControl() { return tickControl_; }
    const TTickControl& TickControl() const { return tickControl_; }
    // Copies the settings.
    void SetTickControl(const TTickControl& settings) { tickControl_.Assign(settings); }
    // The box at the left (taLeftJustify) or the right (taRightJustify) of the caption.
    TLeftRight Alignment() const { return alignment_; }
    void SetAlignment(TLeftRight alignment);
    // Where the caption goes vertically.
    TVerticalAlignment AlignmentV() const { return alignmentV_; }
    void SetAlignmentV(TVerticalAlignment alignment);
    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    // The box as last painted (client coordinates); empty before the first paint.
    TRect BoxRect() const { return boxRect_; }

protected:
    // Moves to the next state (see above) and repaints at once.
    void Toggle();

    // Takes the action's caption besides what every control takes.
    void ActionChange(const TAction& action) override;
    void EraseBackground(TCanvas& canvas) override;
    void Paint() override;

private:
    void PaintCaption(TCanvas& canvas);

    bool checked_ = false;
    TTickState state_ = tiUnchecked;
    TTickControl tickControl_{this};
    TLeftRight alignment_ = taLeftJustify;
    TVerticalAlignment alignmentV_ = taVerticalCenter;
    AnsiString caption_;
    TRect boxRect_;
};

class TvuxTickBox : public TvuxCustomTickBox {
public:
    using TvuxCustomTickBox::TvuxCustomTickBox;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyUp(TKey& key, TShiftState shift) override;
};

} // namespace vux
