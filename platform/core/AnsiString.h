#pragma once
// AnsiString: single-byte text in the Windows-1252 code page, held in a std::string. "§" is the
// byte 0xA7 and "¬" the byte 0xAC. Case folding touches the ASCII letters A-Z / a-z only, and
// comparisons are byte-wise (bytes compared as unsigned). UTF-8 appears only at the edges (Qt,
// SQLite, file names) through AnsiToUtf8 / Utf8ToAnsi.

#include <cstdint>
#include <string>
#include <string_view>

namespace vux {

using AnsiString = std::string;

inline constexpr char kSectionSign = '\xA7'; // "§"
inline constexpr char kNotSign = '\xAC';     // "¬"

// Case folding of A-Z / a-z only; every other byte is left as it is.
inline char UpCaseChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline char LowCaseChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
AnsiString UpperCase(std::string_view text);
AnsiString LowerCase(std::string_view text);

// Byte-wise comparison: < 0, 0 or > 0. CompareText folds A-Z first.
int CompareStr(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
bool StartsText(std::string_view prefix, std::string_view text); // without regard to case
bool ContainsText(std::string_view text, std::string_view part); // without regard to case

// Trimming removes bytes at or below the space (control characters and spaces).
AnsiString Trim(std::string_view text);
AnsiString TrimLeft(std::string_view text);
AnsiString TrimRight(std::string_view text);

// Replaces every occurrence of from by to (from must not be empty); ignoreCase folds A-Z.
AnsiString StringReplace(std::string_view text, std::string_view from, std::string_view to, bool ignoreCase = false);
// The text for a cell of one line: every line break (CR LF, CR or LF) shown as " \xA7 " ("§"),
// so that the lines of a value do not run together. For display only.
AnsiString WithLineMarks(std::string_view text);
// Text in single quotes with every single quote inside doubled: O'Neil -> 'O''Neil'.
AnsiString QuotedStr(std::string_view text);
// Letters, digits and "_", not starting with a digit, not empty.
bool IsValidIdent(std::string_view text);

// Windows-1252 <-> UTF-8. Bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D (undefined in the code page) map to
// the control characters of the same value. Characters that Windows-1252 cannot hold become "?";
// malformed UTF-8 sequences become "?" one byte at a time.
std::string AnsiToUtf8(std::string_view ansi);
AnsiString Utf8ToAnsi(std::string_view utf8);
// The same into out (replacing what it held), so that a reused buffer needs no new allocation.
void Utf8ToAnsi(std::string_view utf8, AnsiString& out);

} // namespace vux
