/*
 * Implements TUserPrompt with modal QMessageBox dialogs. MessageDlg translates the library's
 * button set and dialog type into Qt buttons and an icon. Notifier decodes its integer kind and
 * button bits and then calls MessageDlg. Every path ends in Ask, which runs the box and maps the
 * pressed Qt button back to a modal result. MakeQtUserPrompt returns a new instance owned by the
 * caller.
 */
#include "QtUserPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <array>
#include <utility>

#include "Forms.h"
#include "QtBridge.h"

namespace vux {
namespace {

constexpr std::array<std::pair<TMsgDlgBtn, QMessageBox::StandardButton>, 11> kButtons = {{
    {mbYes, QMessageBox::Yes},
    {mbNo, QMessageBox::No},
    {mbOK, QMessageBox::Ok},
    {mbCancel, QMessageBox::Cancel},
    {mbAbort, QMessageBox::Abort},
    {mbRetry, QMessageBox::Retry},
    {mbIgnore, QMessageBox::Ignore},
    {mbAll, QMessageBox::YesToAll},
    {mbNoToAll, QMessageBox::NoToAll},
    {mbYesToAll, QMessageBox::YesToAll},
    {mbHelp, QMessageBox::Help},
}};

// Buttons without a modal result of their own, such as Help, fall to mrCancel, as does closing the
// box in a way not listed here.
int ResultOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Abort: return mrAbort;
    case QMessageBox::Retry: return mrRetry;
    case QMessageBox::Ignore: return mrIgnore;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::YesToAll: return mrYesToAll;
    case QMessageBox::NoToAll: return mrNoToAll;
    default: return mrCancel;
    }
}

// mtCustom and any other type show no icon.
QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

// Uses the application's title when an Application exists and a fixed name otherwise.
QString Title() { return ToQString(Application() ? Application()->Title() : AnsiString("vux")); }

int Ask(const std::string& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons) {
    // A box needs at least one button; an empty set becomes a single Ok.
    if (!buttons) buttons = QMessageBox::Ok;
    // The box is parented to the active window, which may be null, and exec blocks until a button
    // closes it. exec returns the pressed StandardButton.
    QMessageBox box(icon, Title(), ToQString(text), buttons, QApplication::activeWindow());
    return ResultOf(static_cast<QMessageBox::StandardButton>(box.exec()));
}

class TQtUserPrompt : public TUserPrompt {
public:
    void ShowMessage(const std::string& text) override { Ask(text, QMessageBox::NoIcon, QMessageBox::Ok); }

    int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override {
        QMessageBox::StandardButtons qtButtons;
        // Every library button in the set adds its Qt counterpart, and the flags are combined with
        // OR.
        for (const auto& [button, qtButton] : kButtons)
            if (buttons.Contains(button)) qtButtons |= qtButton;
        return Ask(text, IconOf(type), qtButtons);
    }

    // Notifier kinds 0..3 are warning, error, information and confirmation; the button bits
    // Yes, No, OK, Cancel, Abort, Retry.
    int Notifier(const std::string& text, int kind, int buttons) override {
        static constexpr std::array<TMsgDlgType, 4> kKinds = {mtWarning, mtError, mtInformation, mtConfirmation};
        static constexpr std::array<TMsgDlgBtn, 6> kBits = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry};
        TMsgDlgButtons set;
        // Bit i selects kBits[i]. For example, buttons = 5 (bits 0 and 2) gives Yes and OK. Bits
        // from 6 upwards are ignored.
        for (std::size_t bit = 0; bit < kBits.size(); ++bit)
            if (buttons & (1 << bit)) set.Include(kBits[bit]);
        // A kind outside 0..3, for example 7, becomes mtCustom and so shows no icon.
        const TMsgDlgType type = kind >= 0 && kind < 4 ? kKinds[kind] : mtCustom;
        return MessageDlg(text, type, set);
    }
};

} // namespace

std::unique_ptr<TUserPrompt> MakeQtUserPrompt() { return std::make_unique<TQtUserPrompt>(); }

} // namespace vux
