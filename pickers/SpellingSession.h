#pragma once
// TSpellingSession: one spelling check over a text, word by word. Next() moves to the next word
// the dictionary does not know; the user's answer for that word is one of Change, ChangeAll,
// Ignore, IgnoreAll or Add, after which Next() goes on behind it. The session works on its own
// copy of the text; Text() is the corrected text.
//
// Words are runs of letters (A-Z, a-z and the letters of Windows-1252) with single apostrophes
// inside them ("don't"); runs that touch a digit ("A4", "2nd") are left alone.

#include <map>
#include <string>
#include <vector>

#include "AnsiString.h"

namespace vux {

class TSpellingDictionary;

class TSpellingSession {
public:
    // Checks the characters from start up to end (end < 0: to the end of the text).
    TSpellingSession(TSpellingDictionary& dictionary, AnsiString text, int start = 0, int end = -1);

    // Moves to the next unknown word and returns true, or returns false at the end. Words the
    // user chose to change everywhere are changed on the way.
    bool Next();
    // The unknown word Next() stopped at and its position in Text().
    const AnsiString& Word() const { return word_; }
    int WordStart() const { return static_cast<int>(wordStart_); }
    std::vector<AnsiString> Suggestions() const;

    // Puts replacement in place of the word.
    void Change(const AnsiString& replacement);
    // Puts replacement in place of the word and of its later occurrences.
    void ChangeAll(const AnsiString& replacement);
    // Leaves the word as it is, here only.
    void Ignore() {}
    // Leaves the word as it is everywhere while the program runs.
    void IgnoreAll();
    // Adds the word to the personal word list (see TSpellingDictionary::AddWord).
    void Add();

    const AnsiString& Text() const { return text_; }

private:
    void Replace(const AnsiString& replacement);

    TSpellingDictionary& dictionary_;
    AnsiString text_;
    std::size_t position_;
    std::size_t end_;
    AnsiString word_;
    std::size_t wordStart_ = 0;
    std::map<AnsiString, AnsiString> changeAll_;
};

} // namespace vux
