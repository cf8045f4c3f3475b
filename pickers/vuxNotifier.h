#pragma once
// TvuxNotifierForm: the program's own message dialog. A white header with the icon and title
// of the kind of message, the message text word-wrapped below it, and a chosen set of buttons
// placed from the right edge leftwards. It sees keys before its buttons: Escape cancels (or
// aborts) when a Cancel (or Abort) button is offered, Enter answers OK when OK is the only
// button.

#include <array>

#include "Forms.h"
#include "vuxButtons.h"

namespace vux {

// The notifier's buttons; a button set has the bit (1 << value) for each button.
enum TNotifierButton { nbYes, nbNo, nbOK, nbCancel, nbAbort, nbRetry };

class TNotifierHeader;
class TNotifierText;

class TvuxNotifierForm : public TForm {
public:
    // 424 x 159, without border or caption, pale yellow, titled "Warning" with no icon and no
    // button shown. Centred on its owner form when it has one, else on the main form (or the
    // screen when there is none).
    explicit TvuxNotifierForm(TComponent* owner);

    // Kinds 0 to 3 (warning, error, information, confirmation) set the icon, the title and the
    // header colour; any other kind changes nothing.
    void ApplyKind(int kind);
    // Shows the buttons whose bits are set, hides the others, and places the shown ones from
    // the right edge leftwards in the order Abort, Retry, Cancel, OK, No, Yes, 5 pixels apart.
    void ApplyButtons(int buttons);

    const AnsiString& Msg() const;
    void SetMsg(const AnsiString& text);
    // The title in the header.
    const AnsiString& Overview() const;
    bool IconShown() const;
    TControl* OverviewPanel() const;
    TvuxButton* Button(TNotifierButton button) const { return buttons_[button]; }

    // Shows a notifier without owner for text, kind and buttons, modally, and returns the
    // result of the button pressed (or of the key that closed it). A set without any known
    // button offers OK, so that the notifier can always be closed.
    static int ShowNotifier(const AnsiString& text, int kind, int buttons);

protected:
    void KeyDown(TKey& key, TShiftState shift) override;

private:
    bool Offered(TNotifierButton button) const { return (buttonSet_ & (1 << button)) != 0; }

    TNotifierHeader* overviewPanel_;
    TNotifierText* overview_;
    TNotifierText* msg_;
    std::array<TvuxButton*, 6> buttons_{};
    int buttonSet_ = 0;
};

} // namespace vux
