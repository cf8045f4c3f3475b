#pragma once
// The library's one interface for asking the user something: plain message boxes, message
// dialogs with an icon kind and buttons, and the notifier. The data side only ever calls the
// free functions below; the program installs an implementation that shows real dialogs, and
// tests install one that answers and records the texts.

#include <memory>
#include <string>
#include <vector>

#include "SetOf.h"

namespace vux {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

// Dialog results, with the platform's values.
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10
};

class TUserPrompt {
public:
    virtual ~TUserPrompt() = default;
    // A plain message box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A message box with the icon of type and the given buttons; returns the button's result.
    virtual int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) = 0;
    // The notifier dialog: kind 0 warning, 1 error, 2 information, 3 confirmation; buttons is a
    // bit set Yes (bit 0), No, OK, Cancel, Abort, Retry (bit 5). Returns the button's result.
    virtual int Notifier(const std::string& text, int kind, int buttons) = 0;
};

// The implementation in use. Until one is installed, a silent one answers every question with
// its first offered button (OK where offered) and shows nothing.
TUserPrompt& UserPrompt();
// Installs an implementation; returns the previous one. Passing nullptr restores the silent one.
std::unique_ptr<TUserPrompt> SetUserPrompt(std::unique_ptr<TUserPrompt> prompt);

inline void ShowMessage(const std::string& text) { UserPrompt().ShowMessage(text); }
inline int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return UserPrompt().MessageDlg(text, type, buttons);
}
inline int ShowNotifier(const std::string& text, int kind, int buttons) {
    return UserPrompt().Notifier(text, kind, buttons);
}

} // namespace vux
