#pragma once
// TvuxSpellChecker: the spelling checker that text editors are given. It checks the text of an
// edit or memo in place: a dialog shows each word its dictionary does not know, with the
// dictionary's suggestions, and the user changes it (here or everywhere), ignores it (here or
// everywhere) or adds it to the personal word list; the corrections go into the control as one
// undoable edit, also when the user stops half-way.
//
// The dictionary is loaded on first use: the system's British English one with the user's
// personal word list, unless one was given with SetDictionary.

#include <memory>

#include "Component.h"
#include "SpellingDictionary.h"

namespace vux {

class TvuxFlatEdit;

// What CheckWinControl checks: the selection, the text from the caret on, or all of it.
enum TSpellCheckType { sctSelection, sctFromCaret, sctAll };

class TvuxSpellChecker : public TComponent {
public:
    explicit TvuxSpellChecker(TComponent* owner);
    ~TvuxSpellChecker() override;

    TSpellingDictionary& Dictionary();
    void SetDictionary(std::unique_ptr<TSpellingDictionary> dictionary);
    // The dictionary could be loaded; when not, Problem() says why.
    bool Available() { return Dictionary().Available(); }
    const AnsiString& Problem() { return Dictionary().Problem(); }

    // Checks the control's text (or part of it) with the spelling dialog and puts the
    // corrections into the control. Without a dictionary it shows Problem() and changes nothing.
    void CheckWinControl(TvuxFlatEdit& control, TSpellCheckType type);

private:
    std::unique_ptr<TSpellingDictionary> dictionary_;
};

} // namespace vux
