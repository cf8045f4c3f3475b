#include "TextSearch.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <memory>

#include "Exceptions.h"

namespace vux {

namespace {

// Letters and digits of Windows-1252 beyond ASCII: f-hook, S/s, OE/oe, Z/z with caron, Y with
// diaeresis, feminine and masculine ordinals, superscripts, micro, fractions and the accented
// letters from 0xC0 (without the multiplication and division signs).
constexpr bool WordByte(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    switch (c) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
    case 0xAA: case 0xB2: case 0xB3: case 0xB5: case 0xB9: case 0xBA: case 0xBC: case 0xBD: case 0xBE:
        return true;
    default:
        return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    }
}

// Scans of large tables test every byte: a table answers at once.
constexpr auto kWordBytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = WordByte(static_cast<unsigned char>(c));
    return table;
}();

// Case folding touches A-Z only, as everywhere in the engine ("=" and LIKE included).
char FoldByte(unsigned char c) { return LowCaseChar(static_cast<char>(c)); }

// A search made ready once: its distinct words, folded when the search ignores case.
class TPreparedSearch {
public:
    TPreparedSearch(std::string_view words, bool caseInsensitive, TWordSearch search)
        : caseInsensitive_(caseInsensitive), search_(search) {
        for (AnsiString& word : SearchWords(words, caseInsensitive))
            if (std::find(words_.begin(), words_.end(), word) == words_.end()) words_.push_back(std::move(word));
        for (const AnsiString& word : words_) longest_ = std::max(longest_, word.size());
    }

    // One pass over the text that stops as soon as the outcome is known.
    bool Matches(std::string_view text) const {
        const bool any = Positive(search_) == wsContainsAny;
        thread_local std::vector<char> found;
        found.assign(words_.size(), 0);
        size_t missing = words_.size();
        bool outcome = missing == 0 ? !any : false;
        size_t i = 0;
        while (i < text.size() && !outcome) {
            while (i < text.size() && !IsWordByte(static_cast<unsigned char>(text[i]))) ++i;
            const size_t start = i;
            while (i < text.size() && IsWordByte(static_cast<unsigned char>(text[i]))) ++i;
            if (i == start || i - start > longest_) continue;
            const std::string_view word = text.substr(start, i - start);
            for (size_t w = 0; w < words_.size(); ++w) {
                if (found[w] || !SameWord(word, words_[w])) continue;
                found[w] = 1;
                outcome = any || --missing == 0;
                break;
            }
        }
        return IsNegated(search_) ? !outcome : outcome;
    }

private:
    bool SameWord(std::string_view word, std::string_view wanted) const {
        if (word.size() != wanted.size()) return false;
        if (!caseInsensitive_) return word == wanted;
        for (size_t i = 0; i < word.size(); ++i)
            if (FoldByte(static_cast<unsigned char>(word[i])) != wanted[i]) return false;
        return true;
    }

    std::vector<AnsiString> words_;
    size_t longest_ = 0;
    bool caseInsensitive_;
    TWordSearch search_;
};

std::string_view ArgumentView(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(value))) : std::string_view();
}

// The search of one call, kept with the statement while its words, flag and operator stay the
// same (they are constants in every statement the generator writes), so that a scan of a large
// table reads the words once.
struct TCallSearch {
    std::string flag, name;
    TPreparedSearch search;
};

void TextSearchFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const std::string_view flag = ArgumentView(argv[2]), name = ArgumentView(argv[3]);
    auto* kept = static_cast<TCallSearch*>(sqlite3_get_auxdata(context, 1));
    std::unique_ptr<TCallSearch> made;
    try {
        if (!kept || kept->flag != flag || kept->name != name) {
            const bool caseInsensitive = !flag.empty() && UpCaseChar(flag.front()) == 'Y';
            made = std::make_unique<TCallSearch>(TCallSearch{
                std::string(flag), std::string(name),
                TPreparedSearch(Utf8ToAnsi(ArgumentView(argv[1])), caseInsensitive, WordSearchFromName(Utf8ToAnsi(name)))});
            kept = made.get();
        }
        // Text is read in the code page, into a buffer that each call reuses.
        thread_local AnsiString text;
        Utf8ToAnsi(ArgumentView(argv[0]), text);
        sqlite3_result_int(context, kept->search.Matches(text));
    } catch (const Exception& error) {
        return sqlite3_result_error(context, AnsiToUtf8(error.Message()).c_str(), -1);
    }
    if (made) sqlite3_set_auxdata(context, 1, made.release(), [](void* search) { delete static_cast<TCallSearch*>(search); });
}

} // namespace

bool IsWordByte(unsigned char c) { return kWordBytes[c]; }

TWordSearch WordSearchFromName(std::string_view name) {
    AnsiString normal;
    for (char c : Trim(name)) {
        if (c == ' ' && !normal.empty() && normal.back() == ' ') continue;
        normal += UpCaseChar(c);
    }
    if (normal == "CONTAINS") return wsContains;
    if (normal == "CONTAINS ANY") return wsContainsAny;
    if (normal == "DOES NOT CONTAIN") return wsNotContains;
    if (normal == "DOES NOT CONTAIN ANY") return wsNotContainsAny;
    throw EDatabaseError("Unknown word search operator '" + AnsiString(name) + "'");
}

bool IsNegated(TWordSearch search) { return search == wsNotContains || search == wsNotContainsAny; }

TWordSearch Positive(TWordSearch search) {
    if (search == wsNotContains) return wsContains;
    if (search == wsNotContainsAny) return wsContainsAny;
    return search;
}

std::vector<AnsiString> SearchWords(std::string_view text, bool caseInsensitive) {
    std::vector<AnsiString> words;
    AnsiString word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool part = i < text.size() && IsWordByte(static_cast<unsigned char>(text[i]));
        if (part) {
            word += caseInsensitive ? FoldByte(static_cast<unsigned char>(text[i])) : text[i];
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    return words;
}

bool TextSearch(std::string_view text, std::string_view words, bool caseInsensitive, TWordSearch search) {
    return TPreparedSearch(words, caseInsensitive, search).Matches(text);
}

void RegisterTextSearch(sqlite3* db) {
    sqlite3_create_function_v2(db, "TextSearch", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, TextSearchFunction,
                               nullptr, nullptr, nullptr);
}

} // namespace vux
