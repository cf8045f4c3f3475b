#include "vuxEUQGFile.h"

#include <algorithm>
#include <cstdint>

#include "Base64.h"

namespace vux::SpecFile {

namespace {

constexpr std::uint16_t kSeed = 0x5A17;
constexpr std::uint16_t kMultiplier = 0x6F35;
constexpr std::uint16_t kAddend = 0x2B69;

std::uint16_t NextKey(std::uint16_t key, unsigned char scrambled) {
    return static_cast<std::uint16_t>((scrambled + key) * kMultiplier + kAddend);
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Decodes the Base64 characters of a line, skipping everything else; a dangling last character
// that cannot form a byte is dropped.
std::string DecodeLenient(std::string_view line) {
    std::string clean;
    for (char c : line)
        if (IsBase64Char(c)) clean += c;
    if (clean.size() % 4 == 1) clean.pop_back();
    while (clean.size() % 4 != 0) clean += '=';
    return Base64Decode(clean);
}

} // namespace

AnsiString Scramble(std::string_view chunk) {
    AnsiString result(chunk.size(), '\0');
    std::uint16_t key = kSeed;
    for (size_t i = 0; i < chunk.size(); ++i) {
        const auto scrambled = static_cast<unsigned char>(static_cast<unsigned char>(chunk[i]) ^ (key >> 8));
        result[i] = static_cast<char>(scrambled);
        key = NextKey(key, scrambled);
    }
    return result;
}

AnsiString Unscramble(std::string_view chunk) {
    AnsiString result(chunk.size(), '\0');
    std::uint16_t key = kSeed;
    for (size_t i = 0; i < chunk.size(); ++i) {
        const auto scrambled = static_cast<unsigned char>(chunk[i]);
        result[i] = static_cast<char>(scrambled ^ (key >> 8));
        key = NextKey(key, scrambled);
    }
    return result;
}

TStringList Encode(const TStringList& plainLines) {
    const AnsiString text = plainLines.Text();
    TStringList stored;
    for (size_t start = 0; start < text.size(); start += kChunkLength)
        stored.Add(Base64Encode(Scramble(std::string_view(text).substr(start, kChunkLength))));
    return stored;
}

TStringList Decode(const TStringList& fileLines) {
    if (fileLines.Count() > 0 && fileLines[0] == "<WHERE>") return fileLines;
    AnsiString text;
    for (int i = 0; i < fileLines.Count(); ++i) text += Unscramble(DecodeLenient(fileLines[i]));
    return TStringList(text);
}

namespace {
AnsiString OpeningTag(std::string_view name) { return "<" + AnsiString(name) + ">"; }
AnsiString ClosingTag(std::string_view name) { return "</" + AnsiString(name) + ">"; }
} // namespace

bool HasSection(const TStringList& plain, std::string_view name) {
    const int open = plain.IndexOf(OpeningTag(name));
    return open >= 0 && plain.IndexOf(ClosingTag(name)) > open;
}

bool IsSectionTag(std::string_view line, std::span<const char* const> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) {
        return SameText(line, OpeningTag(name)) || SameText(line, ClosingTag(name));
    });
}

void AddSection(TStringList& plain, std::string_view name, const TStringList& lines) {
    plain.Add(OpeningTag(name));
    plain.AddStrings(lines);
    plain.Add(ClosingTag(name));
}

TStringList Section(const TStringList& plain, std::string_view name) {
    const int open = plain.IndexOf(OpeningTag(name));
    const int close = plain.IndexOf(ClosingTag(name));
    TStringList lines;
    for (int i = open + 1; open >= 0 && i < close; ++i) lines.Add(plain[i]);
    return lines;
}

} // namespace vux::SpecFile
