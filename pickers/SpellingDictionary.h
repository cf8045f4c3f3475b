#pragma once
// TSpellingDictionary: the words a spelling check knows. A Hunspell dictionary (the British
// English one the system installs by default), the user's personal word list, and the words the
// user chose to ignore while the program runs.
//
// The personal word list is a text file of one word per line (UTF-8), kept in the user's
// configuration folder; AddWord appends to it at once, so an added word is known in later runs.
//
// A dictionary whose files are missing is not available: it knows no word, suggests nothing,
// and Problem() says what is missing; nothing else fails.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AnsiString.h"

class Hunspell;

namespace vux {

class TSpellingDictionary {
public:
    // affixFile and dictionaryFile are Hunspell's pair (.aff, .dic); personalWordList the path of
    // the personal list (it need not exist yet).
    TSpellingDictionary(const std::string& affixFile, const std::string& dictionaryFile,
                        const std::string& personalWordList);
    ~TSpellingDictionary();
    TSpellingDictionary(const TSpellingDictionary&) = delete;
    TSpellingDictionary& operator=(const TSpellingDictionary&) = delete;

    // The British English dictionary of the system with the user's personal word list.
    static std::unique_ptr<TSpellingDictionary> Default();
    // "<configuration folder>/vux/personal-words.txt": $XDG_CONFIG_HOME, else $HOME/.config.
    static std::string DefaultPersonalWordList();

    bool Available() const { return hunspell_ != nullptr; }
    // Why the dictionary is not available (empty when it is).
    const AnsiString& Problem() const { return problem_; }
    const std::string& PersonalWordList() const { return personalWordList_; }

    // The word is spelt right: the dictionary or the personal list knows it, or it is ignored.
    bool IsKnown(const AnsiString& word) const;
    // The dictionary's suggestions for the word, best first.
    std::vector<AnsiString> Suggestions(const AnsiString& word) const;
    // Adds the word to the personal word list and saves it. Throws Exception "Cannot save the
    // personal word list <path>." when the file cannot be written (the word is then known until
    // the program ends).
    void AddWord(const AnsiString& word);
    // The word counts as known until the program ends.
    void IgnoreWord(const AnsiString& word) { ignored_.insert(word); }

private:
    void LoadPersonalWords();

    std::unique_ptr<Hunspell> hunspell_;
    AnsiString problem_;
    std::string personalWordList_;
    std::set<AnsiString> ignored_;
};

} // namespace vux
