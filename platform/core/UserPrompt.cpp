/*
 * Keeps the installed TUserPrompt in a function-local static, created on first use with a silent
 * implementation, so UserPrompt always has one to call.
 */
#include "UserPrompt.h"

namespace vux {
namespace {

// Answers without showing anything: the first offered button, OK when it is offered.
class TSilentPrompt : public TUserPrompt {
public:
    void ShowMessage(const std::string&) override {}
    int MessageDlg(const std::string&, TMsgDlgType, TMsgDlgButtons buttons) override {
        if (buttons.Contains(mbOK)) return mrOk;
        if (buttons.Contains(mbYes)) return mrYes;
        if (buttons.Contains(mbNo)) return mrNo;
        if (buttons.Contains(mbCancel)) return mrCancel;
        return mrOk;
    }
    // Bits follow the header's layout: 4 is OK, 1 Yes, 2 No, 8 Cancel, checked in the same order
    // as MessageDlg's buttons.
    int Notifier(const std::string&, int, int buttons) override {
        if (buttons & 4) return mrOk;
        if (buttons & 1) return mrYes;
        if (buttons & 2) return mrNo;
        if (buttons & 8) return mrCancel;
        return mrOk;
    }
};

std::unique_ptr<TUserPrompt>& Current() {
    static std::unique_ptr<TUserPrompt> current = std::make_unique<TSilentPrompt>();
    return current;
}

} // namespace

TUserPrompt& UserPrompt() { return *Current(); }

// The swap leaves the new implementation installed and hands the previous one back to the caller,
// who may restore it later.
std::unique_ptr<TUserPrompt> SetUserPrompt(std::unique_ptr<TUserPrompt> prompt) {
    if (!prompt) prompt = std::make_unique<TSilentPrompt>();
    std::swap(prompt, Current());
    return prompt;
}

} // namespace vux
