#pragma once
// TvuxCLOBEditForm: the drop-down for editing a long text (a memo field). A large plain-text
// area above a bar with the accept button (tick, left), the cancel button (cross) and, at the
// right edge, the spell-check button.
//
// The opener sets the text, the character case and the spelling checker, attaches its own
// handler to AcceptEdits (which reads Lines() and closes the form) and drops the form down.
// ForgetIt, Escape and a click outside close it without a result: the opener's text is left
// as it was.
//
// Character case: with ecUpperCase or ecLowerCase every typed character is converted (pasted
// text is not). Spell check: without a spelling checker DoSpellCheck is hidden; with one whose
// dictionary is missing it is shown disabled, its hint saying why; otherwise it checks the
// whole text in place.

#include "DropDownForm.h"
#include "StringList.h"

namespace vux {

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TvuxMemo;
class TvuxPGButton;
class TvuxButton;
class TvuxSpellChecker;

class TvuxCLOBEditForm : public TfmDropDown {
public:
    // 963 x 527.
    explicit TvuxCLOBEditForm(TComponent* owner);

    TStringList Lines() const;
    void SetLines(const TStringList& lines);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase charCase) { charCase_ = charCase; }
    TvuxSpellChecker* SpellChecker() const { return spellChecker_; }
    void SetSpellChecker(TvuxSpellChecker* checker);

    TvuxMemo* Editor() const { return editor_; }
    TControl* Panel1() const { return panel1_; }
    TControl* Panel2() const { return panel2_; }
    TvuxPGButton* AcceptEdits() const { return acceptEdits_; }
    TvuxPGButton* ForgetIt() const { return forgetIt_; }
    TvuxButton* DoSpellCheck() const { return doSpellCheck_; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void TypeInCase(char& key) const;

    TControl* panel1_;
    TControl* panel2_;
    TvuxMemo* editor_;
    TvuxPGButton* acceptEdits_;
    TvuxPGButton* forgetIt_;
    TvuxButton* doSpellCheck_;
    TEditCharCase charCase_ = ecNormal;
    TvuxSpellChecker* spellChecker_ = nullptr;
};

} // namespace vux
