#pragma once
// What the tick box is drawn from: its states, the shapes of its marks and containers, the
// settings object TTickControl, and the routine that draws one box.

#include "Canvas.h"
#include "Colors.h"
#include "Component.h"
#include "Controls.h"

namespace vux {

enum TTickState { tiUnchecked, tiChecked, tiGrayed };
enum TYesTick { tiTick, tiDiamond, tiSquare, tiBlob, tiStar };
enum TNoTick { tiEmpty, tiCross };
enum TYesNoContainer { tiNone, tiBox, tiCircle };
enum TTextAlign { tiOffset, tiLeft, tiRight };

// The side of a box.
inline constexpr int kTickBoxSize = 13;

// The look and behaviour settings of a tick box. The control given at construction is
// repainted whenever a setting changes to a new value.
class TTickControl : public TPersistent {
public:
    explicit TTickControl(TControl* control) : control_(control) {}

    // Fill of the container (clWindow); clNone leaves it unfilled.
    TColor Box() const { return box_; }
    void SetBox(TColor colour);
    // Clicks cycle through unchecked, grey and checked.
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool on);
    // Only a press inside the box toggles.
    bool PreciseClick() const { return preciseClick_; }
    void SetPreciseClick(bool on);
    TYesTick YesTick() const { return yesTick_; }
    void SetYesTick(TYesTick tick);
    TNoTick NoTick() const { return noTick_; }
    void SetNoTick(TNoTick tick);
    TYesNoContainer Container() const { return container_; }
    void SetContainer(TYesNoContainer container);
    // The gap between box and caption with TextAlign tiOffset (5).
    int TextOffset() const { return textOffset_; }
    void SetTextOffset(int offset);
    TTextAlign TextAlign() const { return textAlign_; }
    void SetTextAlign(TTextAlign align);

    void Assign(const TPersistent& source) override;

private:
    template <typename T>
    void Change(T& field, T value);

    TControl* control_;
    TColor box_ = clWindow;
    bool allowGrayed_ = false;
    bool preciseClick_ = false;
    TYesTick yesTick_ = tiTick;
    TNoTick noTick_ = tiEmpty;
    TYesNoContainer container_ = tiBox;
    int textOffset_ = 5;
    TTextAlign textAlign_ = tiOffset;
};

// Draws a 13 x 13 box with its top-left corner at (x, y): filled with 0xEFEFEF when grey or
// disabled, else with the settings' Box (nothing for clNone); the container outlined in
// penColour (grey when disabled); then the mark of the state. Leaves pen and brush changed.
void DrawTickBox(TCanvas& canvas, int x, int y, const TTickControl& settings, TTickState state, bool enabled,
                 TColor penColour);

} // namespace vux
