#pragma once
// TflProgInfoForm: the borderless strip of 250 x 20 pixels that shows how far a lookup has got
// while it loads. Its one panel, Bumph, shows the text white on black (Tahoma 8). The strip
// frees itself when it is closed.
//
// A strip given a cancel handler (SetOnCancel) also shows a button "Cancel" at its right end and
// keeps the rest of the program from input while it is shown: Pump lets the strip's own button,
// and Escape, reach it while the work goes on.

#include "Forms.h"
#include "TextPanel.h"

namespace vux {

class TflProgInfoForm : public TForm {
public:
    explicit TflProgInfoForm(TComponent* owner);

    TTextPanel* Bumph;

    // Puts the strip at the screen position; a strip that would reach the work area's bottom
    // (right) edge moves up (left) by its own height (width), or by half of it when that would
    // leave it less than 1 pixel inside.
    void PlaceAt(TPoint screenPos);
    // Shows the text and paints it at once: the loading it reports does not return to the
    // message loop in between.
    void ShowText(const AnsiString& text);

    const TNotifyEvent& OnCancel() const { return onCancel_; }
    // Shows the button "Cancel", which (as Escape does) raises the handler; set before the strip
    // is first shown.
    void SetOnCancel(TNotifyEvent handler);
    // Handles the events that are waiting, the user's input to the strip included; for work
    // that runs without returning to the message loop.
    void Pump();

protected:
    void DoClose(TCloseAction& action) override;
    void KeyDown(TKey& key, TShiftState shift) override;

private:
    TNotifyEvent onCancel_;
};

} // namespace vux
