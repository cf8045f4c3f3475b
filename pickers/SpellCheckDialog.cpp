/*
 * Shows one unknown word at a time from a TSpellingSession and feeds the user's answers back to
 * it. The constructor builds two edits, a TSuggestionList and one button per TSpellAnswer, then
 * calls ShowWord for the word the session already stands at. Each button, and a double click in
 * the list, ends in Answer, which hands the answer to the session, calls Next() and either
 * refreshes the controls or ends the modal loop. Choosing a suggestion only copies it into the
 * Change to edit.
 */
#include "SpellCheckDialog.h"

#include "SpellingSession.h"
#include "UserPrompt.h"
#include "vuxButtons.h"
#include "vuxEditsSource.h"

namespace vux {

// The suggestions, one per line; a click chooses one, a double click answers Change with it.
class TSuggestionList : public TControl {
public:
    // Height in pixels of one suggestion line; Paint and MouseDown both use it, so the row a click
    // picks matches the row drawn.
    static constexpr int kLineHeight = 16;

    explicit TSuggestionList(TComponent* owner) : TControl(owner) { SetColor(clWindow); }

    const std::vector<AnsiString>& Items() const { return items_; }
    // Clears the choice because an index into the previous word's list may not exist in the new
    // one.
    void SetItems(std::vector<AnsiString> items) {
        items_ = std::move(items);
        chosen_ = -1;
        Invalidate();
    }
    void Choose(int index) {
        // Out-of-range indices, such as a click below the last line, are ignored without calling
        // onChoose_.
        if (index < 0 || index >= static_cast<int>(items_.size())) return;
        chosen_ = index;
        Invalidate();
        if (onChoose_) onChoose_(items_[index]);
    }
    void SetOnChoose(std::function<void(const AnsiString&)> handler) { onChoose_ = std::move(handler); }

protected:
    void Paint() override {
        TCanvas& canvas = Canvas();
        canvas.Brush().SetColor(clBtnShadow);
        canvas.FrameRect(ClientRect());
        for (int index = 0; index < static_cast<int>(items_.size()); ++index) {
            // Rows start one pixel in from the frame drawn above them: row 2 starts at y 33 and is
            // 16 pixels high.
            const TRect line = Bounds(1, 1 + index * kLineHeight, Width() - 2, kLineHeight);
            const bool chosen = index == chosen_;
            canvas.Brush().SetColor(chosen ? clHighlight : Color());
            canvas.Font().SetColor(chosen ? clHighlightText : clWindowText);
            canvas.TextRect(line, line.Left + 3, line.Top + 1, items_[index]);
        }
    }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        // A click at y 40 gives (40 - 1) / 16 = 2, the third line; a click below the items gives
        // an index Choose rejects.
        if (button == mbLeft) Choose((y - 1) / kLineHeight);
        TControl::MouseDown(button, shift, x, y);
    }

private:
    std::vector<AnsiString> items_;
    int chosen_ = -1;
    std::function<void(const AnsiString&)> onChoose_;
};

namespace {

// Ten lines fill the list's height: 10 * 16 + 2 frame pixels = 162.
constexpr int kMaxSuggestions = 10;

struct TAnswerButton {
    TSpellAnswer answer;
    const char* caption;
    int top;
};

// One entry per TSpellAnswer value, so the constructor's loop fills every slot of buttons_; top is
// each button's vertical position.
constexpr TAnswerButton kAnswers[] = {
    {saIgnore, "Ignore", 28},      {saIgnoreAll, "Ignore all", 58}, {saChange, "Change", 96},
    {saChangeAll, "Change all", 126}, {saAdd, "Add", 164},          {saClose, "Close", 252},
};

} // namespace

TSpellCheckDialog::TSpellCheckDialog(TComponent* owner, TSpellingSession& session)
    : TForm(owner), session_(session) {
    SetBorderStyle(bsDialog);
    SetCaption("Spelling");
    SetPosition(poMainFormCenter);
    SetClientSize(420, 290);

    notFound_ = new TvuxEdit(this);
    notFound_->SetBounds(10, 28, 280, 21);
    notFound_->SetReadOnly(true);
    notFound_->Font().SetColor(clRed);
    notFound_->SetParent(this);

    changeTo_ = new TvuxEdit(this);
    changeTo_->SetBounds(10, 78, 280, 21);
    changeTo_->SetTabStop(true);
    changeTo_->SetParent(this);

    suggestions_ = new TSuggestionList(this);
    suggestions_->SetBounds(10, 126, 280, kMaxSuggestions * TSuggestionList::kLineHeight + 2);
    suggestions_->SetParent(this);
    suggestions_->SetOnChoose([this](const AnsiString& suggestion) { changeTo_->SetText(suggestion); });
    // The first press of a double click has already run Choose through MouseDown, so Answer reads
    // the clicked suggestion from changeTo_.
    suggestions_->SetOnDblClick([this](TObject*) { Answer(saChange); });

    for (const TAnswerButton& answer : kAnswers) {
        auto* button = new TvuxButton(this);
        button->SetCaption(answer.caption);
        button->SetBounds(300, answer.top, 110, 25);
        button->SetParent(this);
        button->SetOnClick([this, which = answer.answer](TObject*) { Answer(which); });
        buttons_[answer.answer] = button;
    }
    ShowWord();
}

const AnsiString& TSpellCheckDialog::Word() const { return session_.Word(); }

const std::vector<AnsiString>& TSpellCheckDialog::Suggestions() const { return suggestions_->Items(); }

void TSpellCheckDialog::ChooseSuggestion(int index) { suggestions_->Choose(index); }

void TSpellCheckDialog::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(10, 10, "Not in the dictionary:");
    canvas.TextOut(10, 60, "Change to:");
    canvas.TextOut(10, 108, "Suggestions:");
}

void TSpellCheckDialog::ShowWord() {
    std::vector<AnsiString> suggestions = session_.Suggestions();
    // The list shows only kMaxSuggestions lines, so further suggestions are dropped.
    if (suggestions.size() > kMaxSuggestions) suggestions.resize(kMaxSuggestions);
    notFound_->SetText(session_.Word());
    changeTo_->SetText(suggestions.empty() ? session_.Word() : suggestions.front());
    suggestions_->SetItems(std::move(suggestions));
}

void TSpellCheckDialog::Answer(TSpellAnswer answer) {
    // Close ends the dialog without calling Next(), leaving the session at the current word.
    if (answer == saClose) return SetModalResult(mrCancel);
    try {
        switch (answer) {
        case saIgnore: session_.Ignore(); break;
        case saIgnoreAll: session_.IgnoreAll(); break;
        case saChange: session_.Change(changeTo_->Text()); break;
        case saChangeAll: session_.ChangeAll(changeTo_->Text()); break;
        case saAdd: session_.Add(); break;
        case saClose: break;
        }
    } catch (const std::exception& error) {
        // Reported here, so that the check and whatever opened it go on: a word that could not
        // be saved to the personal word list is still known until the program ends.
        MessageDlg(error.what(), mtError, {mbOK});
    }
    // Each answer leaves the session's position behind the word or its replacement, so Next()
    // looks only at the text after it.
    if (session_.Next()) ShowWord();
    else SetModalResult(mrOk);
}

} // namespace vux
