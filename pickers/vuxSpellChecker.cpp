/*
 * Runs a spelling check over a flat edit's text. The dictionary is created on first use unless one
 * was set. The chosen part of the text goes through a session, and a modal dialog handles the
 * words the session finds. Any change the session made replaces the control's whole text in one
 * step.
 */
#include "vuxSpellChecker.h"

#include "SpellCheckDialog.h"
#include "SpellingSession.h"
#include "UserPrompt.h"
#include "vuxEditsSource.h"

namespace vux {

TvuxSpellChecker::TvuxSpellChecker(TComponent* owner) : TComponent(owner) {}

TvuxSpellChecker::~TvuxSpellChecker() = default;

TSpellingDictionary& TvuxSpellChecker::Dictionary() {
    if (!dictionary_) dictionary_ = TSpellingDictionary::Default();
    return *dictionary_;
}

void TvuxSpellChecker::SetDictionary(std::unique_ptr<TSpellingDictionary> dictionary) {
    dictionary_ = std::move(dictionary);
}

// Without a loaded dictionary it shows Problem and stops. For example, sctSelection with SelStart
// 4 and SelLength 3 checks positions 4 to 7, sctFromCaret leaves end at -1, and sctAll checks from
// 0 with end -1.
void TvuxSpellChecker::CheckWinControl(TvuxFlatEdit& control, TSpellCheckType type) {
    if (!Available()) {
        ShowMessage(Problem());
        return;
    }
    // Positions in the control count a line break as one character, as "\n" does.
    const AnsiString text = StringReplace(StringReplace(control.Text(), "\r\n", "\n"), "\r", "\n");
    int start = 0, end = -1;
    if (type == sctSelection) {
        start = control.SelStart();
        end = start + control.SelLength();
    } else if (type == sctFromCaret) {
        start = control.SelStart();
    }
    TSpellingSession session(Dictionary(), text, start, end);
    bool finished = true;
    if (session.Next()) {
        TSpellCheckDialog dialog(nullptr, session);
        finished = dialog.ShowModal() == mrOk;
    }
    // The text is put back through the selection even when the dialog was cancelled, so
    // corrections made before stopping are kept.
    if (session.Text() != text) {
        control.SelectAll();
        control.SetSelText(session.Text());
    }
    // The message shows when the session found nothing or the dialog ended with OK.
    if (finished) ShowMessage("The spelling check is complete.");
}

} // namespace vux
