#pragma once
// Cell texts written as delimited text.
//
// CSV (RFC 4180): fields separated by ",", records ended by CR LF; a field that holds a quote, a
// comma, a CR or an LF is put in quotes with each quote doubled. The program's Windows-1252 text
// is written as UTF-8.
//
// Tab text (what spreadsheets paste into cells): fields separated by a tab, records ended by
// CR LF; a field that holds a tab, a quote, a CR or an LF is quoted the same way. It stays in the
// program's code page, as the clipboard takes it.

#include <string>
#include <string_view>

namespace vux {

// Appends one CSV field (no separator) for the Windows-1252 text.
void AppendCsvField(std::string& out, std::string_view ansi);
// Appends one tab-text field (no separator).
void AppendTabField(std::string& out, std::string_view ansi);

// The UTF-8 byte-order mark, which spreadsheet programs take as the sign of UTF-8 text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace vux
