#pragma once
// TSpellCheckDialog: the spelling dialog of TvuxSpellChecker. It shows the word the session
// stopped at and the dictionary's suggestions; "Change to" starts with the first suggestion (or
// the word itself when there is none) and takes a suggestion when one is clicked. Each answer
// goes to the session, which then moves on; the dialog ends with mrOk when the session reaches
// the end of the text and with mrCancel on "Close". A suggestion double-clicked is a Change.

#include <vector>

#include "Forms.h"

namespace vux {

class TSpellingSession;
class TSuggestionList;
class TvuxButton;
class TvuxEdit;

enum TSpellAnswer { saIgnore, saIgnoreAll, saChange, saChangeAll, saAdd, saClose };

class TSpellCheckDialog : public TForm {
public:
    // The session must stand at an unknown word (its Next() returned true).
    TSpellCheckDialog(TComponent* owner, TSpellingSession& session);

    // The word shown, the suggestions offered and the replacement typed or chosen.
    const AnsiString& Word() const;
    const std::vector<AnsiString>& Suggestions() const;
    TvuxEdit* ChangeTo() const { return changeTo_; }
    TvuxButton* Button(TSpellAnswer answer) const { return buttons_[answer]; }
    // Chooses suggestion index, as a click on it does.
    void ChooseSuggestion(int index);

protected:
    void Paint() override;

private:
    void ShowWord();
    void Answer(TSpellAnswer answer);

    TSpellingSession& session_;
    TvuxEdit* notFound_;
    TvuxEdit* changeTo_;
    TSuggestionList* suggestions_;
    TvuxButton* buttons_[saClose + 1];
};

} // namespace vux
