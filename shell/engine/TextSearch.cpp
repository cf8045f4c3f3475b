/*
 * Implements the SQL function TextSearch(text, words, flag, operator). Both texts are converted
 * from UTF-8 to ANSI, split into words of letter and digit bytes, and optionally case-folded; then
 * the words of the second are looked up among those of the first. WordSearchFromName turns the
 * operator text into a TWordSearch, and TextSearch applies it to the two word lists.
 * RegisterTextSearch must be called on a connection before SQL can use the function. IsNegated and
 * Positive map each negated operator to its positive counterpart.
 */
#include "TextSearch.h"

#include <sqlite3.h>

#include <algorithm>

#include "Exceptions.h"

namespace vux {

namespace {

// Letters and digits of Windows-1252 beyond ASCII: f-hook, S/s, OE/oe, Z/z with caron, Y with
// diaeresis, feminine and masculine ordinals, superscripts, micro, fractions and the accented
// letters from 0xC0 (without the multiplication and division signs).
bool IsWordByte(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    switch (c) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
    case 0xAA: case 0xB2: case 0xB3: case 0xB5: case 0xB9: case 0xBA: case 0xBC: case 0xBD: case 0xBE:
        return true;
    default:
        return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    }
}

// Folds case byte by byte: ASCII A..Z and 0xC0..0xDE except 0xD7 move up by 32, four further bytes
// map to the partners listed, and every other byte stays as it is, so both texts fold alike before
// comparison.
char FoldByte(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char>(c + 32);
    switch (c) {
    case 0x8A: return '\x9A';
    case 0x8C: return '\x9C';
    case 0x8E: return '\x9E';
    case 0x9F: return '\xFF';
    default: return static_cast<char>(c);
    }
}

// argv[0] is the text searched, argv[1] the wanted words, argv[2] the case flag and argv[3] the
// operator name; an SQL NULL reaches the lambda as a null pointer and becomes the empty string.
void TextSearchFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    auto text = [&](int index) -> std::string {
        const auto* value = reinterpret_cast<const char*>(sqlite3_value_text(argv[index]));
        return value ? Utf8ToAnsi(std::string_view(value, static_cast<size_t>(sqlite3_value_bytes(argv[index]))))
                     : std::string();
    };
    try {
        const AnsiString flag = text(2);
        // Only the first character counts: "yes" or "y" fold case, while "N", "no", NULL or empty
        // compare exactly.
        const bool caseInsensitive = !flag.empty() && UpCaseChar(flag.front()) == 'Y';
        sqlite3_result_int(context, TextSearch(text(0), text(1), caseInsensitive, WordSearchFromName(text(3))));
    } catch (const Exception& error) {
        sqlite3_result_error(context, AnsiToUtf8(error.Message()).c_str(), -1);
    }
}

} // namespace

TWordSearch WordSearchFromName(std::string_view name) {
    AnsiString normal;
    // Leading and trailing blanks go, inner runs of spaces shrink to one and letters are
    // upper-cased, so " does   not contain " matches "DOES NOT CONTAIN"; only spaces collapse, not
    // other blanks.
    for (char c : Trim(name)) {
        if (c == ' ' && !normal.empty() && normal.back() == ' ') continue;
        normal += UpCaseChar(c);
    }
    if (normal == "CONTAINS") return wsContains;
    if (normal == "CONTAINS ANY") return wsContainsAny;
    if (normal == "DOES NOT CONTAIN") return wsNotContains;
    if (normal == "DOES NOT CONTAIN ANY") return wsNotContainsAny;
    // The message quotes the name as given, before trimming and upper-casing.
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
    // Running to i == size treats the end as one more separator so the last word is flushed: "ab,
    // c" yields "ab" and "c", and a text with no word bytes yields no words.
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
    std::vector<AnsiString> have = SearchWords(text, caseInsensitive);
    // Sorted once so that each wanted word costs one binary search; repeated words in either text
    // change nothing.
    std::sort(have.begin(), have.end());
    const auto holds = [&](const AnsiString& word) { return std::binary_search(have.begin(), have.end(), word); };
    const std::vector<AnsiString> wanted = SearchWords(words, caseInsensitive);
    // With no wanted words, all is true and any is false, so "contains" matches, "contains any"
    // does not, and the negated forms do the reverse. With folding, text "Red car" and words "CAR
    // red" give have {car, red}, wanted {car, red}, and both all and any are true.
    const bool all = std::all_of(wanted.begin(), wanted.end(), holds);
    const bool any = std::any_of(wanted.begin(), wanted.end(), holds);
    switch (search) {
    case wsContains: return all;
    case wsContainsAny: return any;
    case wsNotContains: return !all;
    case wsNotContainsAny: return !any;
    }
    // Reached only by a value outside the four enumerators.
    return false;
}

void RegisterTextSearch(sqlite3* db) {
    // Four arguments with UTF-8 text; marked deterministic because the result depends on the
    // arguments alone.
    sqlite3_create_function_v2(db, "TextSearch", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, TextSearchFunction,
                               nullptr, nullptr, nullptr);
}

} // namespace vux
