/*
 * Implements the single-byte string helpers: case folding of ASCII letters only, byte-wise
 * ordering, trimming, replacing, quoting and identifier checks. It also converts between
 * Windows-1252 and UTF-8. The ordering functions share CompareBytes. The conversions go through
 * the table of bytes 0x80..0x9F, the one range whose code points are looked up instead of taken
 * from the byte value.
 */
#include "AnsiString.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vux {

AnsiString UpperCase(std::string_view text) {
    AnsiString result(text);
    for (char& c : result) c = UpCaseChar(c);
    return result;
}

AnsiString LowerCase(std::string_view text) {
    AnsiString result(text);
    for (char& c : result) c = LowCaseChar(c);
    return result;
}

namespace {
// Compares the common prefix byte by byte, folding each byte and reading it as unsigned, then puts
// the shorter string first. "ab" sorts before "abc", and with UpCaseChar "abc" equals "ABC".
template <typename Fold>
int CompareBytes(std::string_view a, std::string_view b, Fold fold) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = static_cast<unsigned char>(fold(a[i]));
        const int cb = static_cast<unsigned char>(fold(b[i]));
        if (ca != cb) return ca - cb;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
} // namespace

int CompareStr(std::string_view a, std::string_view b) {
    // memcmp compares bytes as unsigned values, as the library orders text.
    const size_t common = std::min(a.size(), b.size());
    const int order = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common); // views may hold no pointer
    if (order != 0) return order;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int CompareText(std::string_view a, std::string_view b) { return CompareBytes(a, b, UpCaseChar); }

// Unequal lengths can never be equal, so they skip the comparison.
bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

bool StartsText(std::string_view prefix, std::string_view text) {
    // The size check keeps substr within text. An empty prefix starts every text.
    return prefix.size() <= text.size() && SameText(prefix, text.substr(0, prefix.size()));
}

bool ContainsText(std::string_view text, std::string_view part) {
    // Both sides are folded to upper case before the search, so an empty part is found in any
    // text.
    return UpperCase(text).find(UpperCase(part)) != AnsiString::npos;
}

namespace {
// Every byte up to 0x20 counts as blank, so tabs and line breaks are trimmed too. Bytes from 0x80
// on are not, because of the unsigned cast.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
} // namespace

AnsiString TrimLeft(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    return AnsiString(text.substr(start));
}

AnsiString TrimRight(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) --end;
    return AnsiString(text.substr(0, end));
}

AnsiString Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

// Matches are searched in a copy folded byte for byte, so positions line up with text. The pieces
// between matches are taken from the original and keep their case. The search resumes after each
// match, so matches do not overlap: replacing "aa" in "aaa" by "b" gives "ba". An empty from
// returns the text unchanged.
AnsiString StringReplace(std::string_view text, std::string_view from, std::string_view to, bool ignoreCase) {
    if (from.empty()) return AnsiString(text);
    const AnsiString haystack = ignoreCase ? UpperCase(text) : AnsiString(text);
    const AnsiString needle = ignoreCase ? UpperCase(from) : AnsiString(from);
    AnsiString result;
    size_t start = 0;
    for (size_t found; (found = haystack.find(needle, start)) != AnsiString::npos; start = found + needle.size()) {
        result.append(text.substr(start, found - start));
        result.append(to);
    }
    result.append(text.substr(start));
    return result;
}

AnsiString QuotedStr(std::string_view text) { return "'" + StringReplace(text, "'", "''") + "'"; }

// isAlpha includes "_", so "_1" is valid and "1a" is not. Bytes from 0x80 on never count as
// letters.
bool IsValidIdent(std::string_view text) {
    if (text.empty()) return false;
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!isAlpha(text[0])) return false;
    return std::all_of(text.begin(), text.end(), [&](char c) { return isAlpha(c) || isDigit(c); });
}

namespace {
// Unicode code points of bytes 0x80..0x9F in Windows-1252; undefined bytes map to themselves.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0x80..0x9F go through the table; every other byte is taken as its own code point.
char32_t CodePointOf(unsigned char byte) {
    return (byte >= 0x80 && byte <= 0x9F) ? kHighControls[byte - 0x80] : byte;
}

// Writes one code point as one, two or three bytes. Every value from CodePointOf is below 0x10000,
// so no four-byte form arises. For example, 0x20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The reverse of CodePointOf: ASCII and 0xA0..0xFF pass as their byte, the table is searched for
// the rest, and anything else becomes "?".
char AnsiByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}
} // namespace

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (char c : ansi) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    return out;
}

AnsiString Utf8ToAnsi(std::string_view utf8) {
    AnsiString out;
    Utf8ToAnsi(utf8, out);
    return out;
}

void Utf8ToAnsi(std::string_view utf8, AnsiString& out) {
    out.clear();
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        // Runs of ASCII, by far the most text, are copied as they stand.
        size_t ascii = i;
        while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) ++ascii;
        out.append(utf8.substr(i, ascii - i));
        i = ascii;
        if (i == utf8.size()) break;
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length: 110xxxxx gives 2, 1110xxxx gives 3 and 11110xxx gives 4.
        // A stray continuation byte, or a lead of 0xF8 or above, gives 0.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > utf8.size()) {
            out += '?';
            ++i;
            continue;
        }
        // Masking with 0x7F >> length keeps the lead's payload bits. For example, C3 A9 gives
        // 0x03, then (0x03 << 6) | 0x29 = 0xE9, which is written as byte 0xE9.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) { valid = false; break; }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Only the lead byte is replaced, and the next pass restarts at the byte after it.
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        out += AnsiByteOf(cp);
        i += length;
    }
}

// Text without CR or LF is returned unchanged. A CR LF pair makes one mark, so "a\r\nb" gives "a §
// b", while "a\n\nb" gives two marks.
AnsiString WithLineMarks(std::string_view text) {
    if (text.find_first_of("\r\n") == std::string_view::npos) return AnsiString(text);
    AnsiString result;
    for (size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        if (c != '\r' && c != '\n') {
            result += c;
            continue;
        }
        if (c == '\r' && index + 1 < text.size() && text[index + 1] == '\n') ++index;
        result += " \xA7 ";
    }
    return result;
}

} // namespace vux
