#pragma once
// A TUserPrompt for tests: records every text it is shown and answers from a queue of results
// (or with a default answer). Install it for the scope of a test with TScopedPrompt.

#include <deque>
#include <string>
#include <vector>

#include "UserPrompt.h"

namespace vux::test {

struct TPromptRecord {
    std::string kind; // "message", "dialog" or "notifier"
    std::string text;
};

class TRecordingPrompt : public TUserPrompt {
public:
    std::vector<TPromptRecord> shown;
    std::deque<int> answers; // consumed front first; when empty, defaultAnswer is returned
    int defaultAnswer = mrOk;

    void ShowMessage(const std::string& text) override { shown.push_back({"message", text}); }
    int MessageDlg(const std::string& text, TMsgDlgType, TMsgDlgButtons) override {
        shown.push_back({"dialog", text});
        return Next();
    }
    int Notifier(const std::string& text, int, int) override {
        shown.push_back({"notifier", text});
        return Next();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& record : shown) texts.push_back(record.text);
        return texts;
    }

private:
    int Next() {
        if (answers.empty()) return defaultAnswer;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Installs a recording prompt for its lifetime and restores the previous one afterwards.
class TScopedPrompt {
public:
    TScopedPrompt() {
        auto owned = std::make_unique<TRecordingPrompt>();
        prompt_ = owned.get();
        previous_ = SetUserPrompt(std::move(owned));
    }
    ~TScopedPrompt() { SetUserPrompt(std::move(previous_)); }
    TRecordingPrompt* operator->() { return prompt_; }
    TRecordingPrompt& operator*() { return *prompt_; }

private:
    TRecordingPrompt* prompt_;
    std::unique_ptr<TUserPrompt> previous_;
};

} // namespace vux::test
