/*
 * Splits statement text into tokens by trying the token shapes at each position in a fixed order
 * and taking the first one that matches. Each token keeps its exact slice of the text, so joining
 * the tokens gives the input back. Value undoes the quote doubling that SqlString and
 * SqlIdentifier apply.
 */
#include "SqlTokens.h"

#include "Exceptions.h"

namespace vux {

namespace {

// Bytes from 0x80 up count as letters, so a name with Windows-1252 letters stays one word.
bool IsWordStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsWordPart(unsigned char c) { return IsWordStart(c) || IsDigit(c) || c == '$'; }
bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Length of a quoted token starting at text[start] (the quote), or npos when it does not end.
size_t QuotedLength(std::string_view text, size_t start) {
    // Scans past the opening quote, and a doubled quote is content that is skipped as a pair. For
    // 'it''s' the pair at offsets 3 and 4 is passed over and the quote at 6 ends the token, giving
    // length 7.
    const char quote = text[start];
    for (size_t i = start + 1; i < text.size(); ++i) {
        if (text[i] != quote) continue;
        if (i + 1 < text.size() && text[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1 - start;
    }
    return std::string_view::npos;
}

// Reads digits, an optional fraction and an optional exponent. The exponent counts only when a
// digit follows its optional sign, so "1e" has length 1 and the "e" then starts a word, while
// "1.5E-3" has length 6.
size_t NumberLength(std::string_view text, size_t start) {
    size_t i = start;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        if (exponent < text.size() && IsDigit(text[exponent])) {
            i = exponent;
            while (i < text.size() && IsDigit(text[i])) ++i;
        }
    }
    return i - start;
}

size_t SymbolLength(std::string_view text, size_t start) {
    // Two-character symbols are tried first, so "<=" is not split into "<" and "=". A result of 0
    // means no symbol, and the tokenizer then throws.
    static constexpr std::string_view kTwoCharacter[] = {"<>", "<=", ">=", "!=", "||", "==", "<<", ">>"};
    const std::string_view rest = text.substr(start);
    for (std::string_view symbol : kTwoCharacter)
        if (rest.starts_with(symbol)) return 2;
    static constexpr std::string_view kOneCharacter = "(),.;=<>+-*/%&|~";
    return kOneCharacter.find(text[start]) != std::string_view::npos ? 1 : 0;
}

} // namespace

bool TSqlToken::IsWord(std::string_view keyword) const { return kind == tkWord && SameText(text, keyword); }

AnsiString TSqlToken::Value() const {
    if (kind != tkString && kind != tkQuoted) return text;
    const char quote = text.front();
    AnsiString value;
    // Copies the bytes between the quotes, so the text must hold both quotes. After copying a
    // quote the loop skips its partner, so 'it''s' gives it's.
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        value += text[i];
        if (text[i] == quote) ++i; // the second of a doubled quote
    }
    return value;
}

std::vector<TSqlToken> TokenizeSql(std::string_view text) {
    std::vector<TSqlToken> tokens;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = text[i];
        TSqlTokenKind kind;
        size_t length;
        if (IsSpace(c)) {
            kind = tkSpace;
            length = 1;
            while (i + length < text.size() && IsSpace(text[i + length])) ++length;
        } else if (text.substr(i).starts_with("--")) {
            kind = tkComment;
            const size_t end = text.find('\n', i);
            // A line comment stops before its line break, which then becomes a space token;
            // without a break the comment runs to the end of the text.
            length = (end == std::string_view::npos ? text.size() : end) - i;
        } else if (text.substr(i).starts_with("/*")) {
            kind = tkComment;
            const size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) throw EDatabaseError("Unterminated comment in statement");
            length = end + 2 - i;
        } else if (c == '\'' || c == '"') {
            kind = c == '\'' ? tkString : tkQuoted;
            length = QuotedLength(text, i);
            if (length == std::string_view::npos)
                throw EDatabaseError(c == '\'' ? "Unterminated string literal in statement"
                                               : "Unterminated quoted identifier in statement");
        } else if (IsWordStart(c)) {
            kind = tkWord;
            length = 1;
            while (i + length < text.size() && IsWordPart(text[i + length])) ++length;
        } else if (IsDigit(c) || (c == '.' && i + 1 < text.size() && IsDigit(text[i + 1]))) {
            kind = tkNumber;
            length = NumberLength(text, i);
        } else if (c == ':' && i + 1 < text.size() && IsWordStart(text[i + 1])) {
            kind = tkParam;
            length = 2;
            while (i + length < text.size() && IsWordPart(text[i + length])) ++length;
        } else if (c == '?') {
            kind = tkParam;
            length = 1;
            while (i + length < text.size() && IsDigit(text[i + length])) ++length;
        } else if ((length = SymbolLength(text, i)) > 0) {
            kind = tkSymbol;
        } else {
            throw EDatabaseError("Unexpected character '" + AnsiString(1, static_cast<char>(c)) + "' in statement");
        }
        tokens.push_back({kind, AnsiString(text.substr(i, length))});
        i += length;
    }
    return tokens;
}

AnsiString SqlString(std::string_view text) { return QuotedStr(text); }

AnsiString SqlIdentifier(std::string_view name) { return "\"" + StringReplace(name, "\"", "\"\"") + "\""; }

} // namespace vux
