/*
 * Answers the program's prompts: message boxes and dialogs go to the Qt prompt made once in the
 * constructor, the notifier to TvuxNotifierForm.
 */
#include "NotifierPrompt.h"

#include "QtUserPrompt.h"
#include "vuxNotifier.h"

namespace vux {

TvuxNotifierPrompt::TvuxNotifierPrompt() : boxes_(MakeQtUserPrompt()) {}

void TvuxNotifierPrompt::ShowMessage(const std::string& text) { boxes_->ShowMessage(text); }

int TvuxNotifierPrompt::MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return boxes_->MessageDlg(text, type, buttons);
}

int TvuxNotifierPrompt::Notifier(const std::string& text, int kind, int buttons) {
    // The static form call leaves boxes_ unused here.
    return TvuxNotifierForm::ShowNotifier(text, kind, buttons);
}

std::unique_ptr<TUserPrompt> MakeNotifierPrompt() { return std::make_unique<TvuxNotifierPrompt>(); }

} // namespace vux
