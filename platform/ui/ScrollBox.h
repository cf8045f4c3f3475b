#pragma once
// TScrollBox: a control that shows a larger sheet through its client area, with a scroll bar
// for each direction in which the sheet does not fit (and none where it does). Controls are put
// on Sheet(), in the sheet's coordinates; SetSheetSize gives its extent. The sheet takes the
// box's colour and font. The wheel scrolls the sheet when the control under the pointer does
// not use the turn itself, and a control on the sheet that takes the focus is scrolled into view.

#include "Controls.h"

class QScrollBar;

namespace vux {

class TScrollBox : public TControl {
public:
    explicit TScrollBox(TComponent* owner);
    ~TScrollBox() override;

    TControl* Sheet() const { return sheet_; }
    // Negative sizes count as 0.
    void SetSheetSize(int width, int height);
    // The sheet's point at the box's top-left corner.
    TPoint ScrollPos() const;
    // Scrolls so that the sheet's point (x, y) is at the top-left corner, as far as the sheet
    // reaches.
    void ScrollTo(int x, int y);
    // Scrolls as little as needed to show the control, which lies on the sheet.
    void ScrollInView(const TControl& control);
    // The width of the vertical scroll bar (and the height of the horizontal one).
    int BarThickness() const;

protected:
    void Resize() override;
    bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

private:
    void Arrange();
    void FollowBars();

    TControl* sheet_;
    QScrollBar* vertical_;
    QScrollBar* horizontal_;
    int sheetWidth_ = 0;
    int sheetHeight_ = 0;
    QMetaObject::Connection focusWatch_;
};

} // namespace vux
