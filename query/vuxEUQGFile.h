#pragma once
// Specification files: a generator's rows in tagged sections of string-table text ("<WHERE>" ...
// "</WHERE>", then SELECT, ORDER and GROUP in SQL mode). The stored form cuts the plain text into
// chunks of 45 characters, scrambles each chunk on its own with a 16-bit running key and writes
// it as one line of Base64 (60 characters, fewer for the last).

#include <cstdint>
#include <span>
#include <string_view>

#include "AnsiString.h"
#include "StringList.h"

namespace vux {

namespace SpecFile {

inline constexpr int kChunkLength = 45;

// One chunk, scrambled or unscrambled with the key restarted at the format's seed.
AnsiString Scramble(std::string_view chunk);
AnsiString Unscramble(std::string_view chunk);

// One stored line decoded from Base64: characters outside the alphabet, "=" included, are
// skipped; a dangling last character that cannot form a byte is dropped.
AnsiString DecodeLine(std::string_view line);

// The stored lines of a plain form (its lines each ended by CR LF).
TStringList Encode(const TStringList& plainLines);
// The plain text of a file's text. A file whose first line is exactly "<WHERE>" is plain
// already; otherwise every line is decoded (DecodeLine), unscrambled, and the results are
// joined. Lines are split as TStringList::SetText splits them.
AnsiString Decode(std::string_view fileText);

// The plain text (Decode) of the specification file at path (Windows-1252). EFileError naming
// the file when it is not a regular file (a folder, a pipe that would wait for a writer), is
// larger than maxSize, or cannot be read.
AnsiString ReadPlainText(const AnsiString& path, std::uintmax_t maxSize);

// Appends "<name>", the lines and "</name>" to plain.
void AddSection(TStringList& plain, std::string_view name, const TStringList& lines);
// True when plain holds a "<name>" line and, after it, a "</name>" line (without regard to case).
bool HasSection(std::string_view plain, std::string_view name);
// The lines between the first "<name>" line and the first "</name>" line of plain (tags
// compared without regard to case), as a view into plain that ends with the last line's line
// break; empty when either tag is missing or nothing lies between them.
std::string_view Section(std::string_view plain, std::string_view name);
// True when line reads as the opening or closing tag of one of the named sections.
bool IsSectionTag(std::string_view line, std::span<const char* const> names);

} // namespace SpecFile

} // namespace vux
