#pragma once
// The engine's statement tokenizer. It reads Windows-1252 statement text into tokens that keep
// their exact source text, so a statement can be written back unchanged apart from the tokens a
// rewrite replaces. String literals ('...' with '' inside) and quoted identifiers ("..." with ""
// inside) are single tokens: nothing inside them is ever read as statement text.

#include <string>
#include <string_view>
#include <vector>

#include "AnsiString.h"

namespace vux {

enum TSqlTokenKind {
    tkSpace,      // spaces, tabs, line breaks
    tkComment,    // -- to the end of the line, or /* ... */
    tkWord,       // identifier or keyword: a letter, "_" or a byte >= 0x80, then also digits and "$"
    tkQuoted,     // "identifier", "" inside for one quote
    tkString,     // 'text', '' inside for one quote
    tkNumber,     // 12, 1.5, .5, 1E-3
    tkParam,      // :name, or ? and ?NNN
    tkSymbol      // operators and punctuation: ( ) , . ; = <> != < <= > >= || + - * / %
};

struct TSqlToken {
    TSqlTokenKind kind;
    AnsiString text; // exactly as written, quotes included

    bool IsSignificant() const { return kind != tkSpace && kind != tkComment; }
    // A word equal to keyword without regard to case.
    bool IsWord(std::string_view keyword) const;
    bool IsSymbol(std::string_view symbol) const { return kind == tkSymbol && text == symbol; }
    // The text of a string literal or quoted identifier without its quotes and with doubled
    // quotes made single; a word's text as it stands.
    AnsiString Value() const;
};

// Splits text into tokens. An unterminated string literal, quoted identifier or block comment,
// and a byte that starts no token, raise EDatabaseError naming the fault.
std::vector<TSqlToken> TokenizeSql(std::string_view text);

// Writes a string literal: the text in single quotes, single quotes inside doubled.
AnsiString SqlString(std::string_view text);
// Writes an identifier in double quotes, double quotes inside doubled.
AnsiString SqlIdentifier(std::string_view name);

} // namespace vux
