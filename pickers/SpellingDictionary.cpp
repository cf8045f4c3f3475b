/*
 * Says whether a word is spelt right and what it could be instead, from a Hunspell dictionary plus
 * the words added or ignored. The constructor checks that both dictionary files exist; otherwise
 * it records the problem and leaves hunspell_ null, which each lookup tests. Added words go into
 * Hunspell and are appended to the personal word list, which the constructor reads back in a later
 * run.
 */
#include "SpellingDictionary.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <hunspell.hxx>

#include "Exceptions.h"

namespace vux {
namespace {

constexpr const char* kSystemDictionary = "/usr/share/hunspell/en_GB";

} // namespace

TSpellingDictionary::TSpellingDictionary(const std::string& affixFile, const std::string& dictionaryFile,
                                         const std::string& personalWordList)
    : personalWordList_(personalWordList) {
    // The first missing file is the one named in problem_; when either is missing hunspell_ stays
    // null.
    for (const std::string& file : {affixFile, dictionaryFile}) {
        if (std::filesystem::is_regular_file(file)) continue;
        problem_ = "Spell checking is not available: the dictionary file " + Utf8ToAnsi(file) +
                   " is missing (the package hunspell-en-gb installs it).";
        return;
    }
    hunspell_ = std::make_unique<Hunspell>(affixFile.c_str(), dictionaryFile.c_str());
    LoadPersonalWords();
}

TSpellingDictionary::~TSpellingDictionary() = default;

std::unique_ptr<TSpellingDictionary> TSpellingDictionary::Default() {
    return std::make_unique<TSpellingDictionary>(std::string(kSystemDictionary) + ".aff",
                                                 std::string(kSystemDictionary) + ".dic", DefaultPersonalWordList());
}

std::string TSpellingDictionary::DefaultPersonalWordList() {
    std::filesystem::path folder;
    // A variable that is set but empty is treated like one that is unset.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) folder = config;
    else if (const char* home = std::getenv("HOME"); home && *home) folder = std::filesystem::path(home) / ".config";
    else folder = std::filesystem::temp_directory_path();
    return (folder / "vux" / "personal-words.txt").string();
}

void TSpellingDictionary::LoadPersonalWords() {
    std::ifstream in(personalWordList_);
    std::string line;
    while (std::getline(in, line)) {
        // Strips the carriage return of lines written with CRLF endings, so the word still
        // matches.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) hunspell_->add(line);
    }
}

bool TSpellingDictionary::IsKnown(const AnsiString& word) const {
    // Ignored words are checked first, so they count as known even without a dictionary.
    if (ignored_.count(word)) return true;
    return hunspell_ && hunspell_->spell(AnsiToUtf8(word));
}

std::vector<AnsiString> TSpellingDictionary::Suggestions(const AnsiString& word) const {
    std::vector<AnsiString> suggestions;
    if (!hunspell_) return suggestions;
    for (const std::string& suggestion : hunspell_->suggest(AnsiToUtf8(word))) {
        AnsiString text = Utf8ToAnsi(suggestion);
        // A suggestion the code page cannot hold would put "?" into the text.
        if (text.find('?') == AnsiString::npos) suggestions.push_back(std::move(text));
    }
    return suggestions;
}

void TSpellingDictionary::AddWord(const AnsiString& word) {
    if (word.empty()) return;
    const std::string utf8 = AnsiToUtf8(word);
    // Without a dictionary the word goes into ignored_ instead, so it is still known in this run;
    // it is written to the file either way.
    if (hunspell_) hunspell_->add(utf8);
    else ignored_.insert(word);
    std::error_code ignoredError;
    // A failure to create the folder is not reported here; it surfaces as the open or write
    // failure tested below.
    std::filesystem::create_directories(std::filesystem::path(personalWordList_).parent_path(), ignoredError);
    std::ofstream out(personalWordList_, std::ios::app);
    out << utf8 << '\n';
    // Flushing first makes a failed write set the stream state before it is tested.
    out.flush();
    if (!out) throw Exception("Cannot save the personal word list " + Utf8ToAnsi(personalWordList_) + ".");
}

} // namespace vux
