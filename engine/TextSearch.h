#pragma once
// Word search over text. A word is a run of letters and digits of the Windows-1252 code page
// (the same runs the full-text tables' tokenizer reads, so a search through a text index and a
// TextSearch over the same column find the same rows). Case-insensitive searches fold A-Z only,
// as "=" and LIKE compare without regard to case: "Émile" and "émile" are different words.
//
// The word-search operators and their meaning, for the words W of the search text:
//   "CONTAINS"             every word of W is in the text (true when W is empty)
//   "CONTAINS ANY"         some word of W is in the text
//   "DOES NOT CONTAIN"     not every word of W is in the text
//   "DOES NOT CONTAIN ANY" no word of W is in the text
// A null text is searched as an empty text.

#include <string_view>
#include <vector>

#include "AnsiString.h"

struct sqlite3;

namespace vux {

enum TWordSearch { wsContains, wsContainsAny, wsNotContains, wsNotContainsAny };

// The operator named by its text ("CONTAINS", ...; without regard to case and to repeated
// spaces). Raises EDatabaseError "Unknown word search operator '<text>'" for any other text.
TWordSearch WordSearchFromName(std::string_view name);
// True for wsNotContains and wsNotContainsAny.
bool IsNegated(TWordSearch search);
// The operator with its negation removed (wsNotContains -> wsContains).
TWordSearch Positive(TWordSearch search);

// Whether the byte belongs to words: a letter or digit of Windows-1252.
bool IsWordByte(unsigned char c);

std::vector<AnsiString> SearchWords(std::string_view text, bool caseInsensitive);
bool TextSearch(std::string_view text, std::string_view words, bool caseInsensitive, TWordSearch search);

// Registers the SQL function TextSearch(text, words, 'Y' or 'N', operator name) that returns
// 1 or 0; 'Y' (or 'y') asks for a case-insensitive search.
void RegisterTextSearch(sqlite3* db);

} // namespace vux
