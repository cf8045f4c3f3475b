#pragma once
// The program's way of asking the user: message boxes and message dialogs as Qt shows them,
// the notifier as the program's own notifier form. The program installs it at start with
// SetUserPrompt(MakeNotifierPrompt()).

#include <memory>

#include "UserPrompt.h"

namespace vux {

class TvuxNotifierPrompt : public TUserPrompt {
public:
    TvuxNotifierPrompt();

    void ShowMessage(const std::string& text) override;
    int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    int Notifier(const std::string& text, int kind, int buttons) override;

private:
    std::unique_ptr<TUserPrompt> boxes_;
};

std::unique_ptr<TUserPrompt> MakeNotifierPrompt();

} // namespace vux
