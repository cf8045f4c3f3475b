/*
 * Converts specification text between its plain tagged form and its stored form, and finds tagged
 * sections in plain text. Encode cuts the joined plain lines into kChunkLength-byte chunks,
 * scrambles each chunk with the key restarted and writes it as one Base64 line. Decode undoes this
 * line by line through DecodeLine and Unscramble, and ReadPlainText feeds it a file's bytes.
 * BoundsOf finds the tag lines whose offsets HasSection and Section then use.
 */
#include "vuxEUQGFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "Base64.h"
#include "FilePath.h"

namespace vux::SpecFile {

namespace {

constexpr std::uint16_t kSeed = 0x5A17;
constexpr std::uint16_t kMultiplier = 0x6F35;
constexpr std::uint16_t kAddend = 0x2B69;

// The next key depends on the scrambled byte, not the plain one, so Scramble and Unscramble, which
// both see that byte, step through the same key sequence.
std::uint16_t NextKey(std::uint16_t key, unsigned char scrambled) {
    return static_cast<std::uint16_t>((scrambled + key) * kMultiplier + kAddend);
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

AnsiString DecodeLine(std::string_view line) {
    std::string clean;
    for (char c : line)
        if (IsBase64Char(c)) clean += c;
    // A remainder of one character carries only six bits, less than a byte, so it is dropped;
    // remainders of two or three are padded, e.g. 58 characters become 60 with "==".
    if (clean.size() % 4 == 1) clean.pop_back();
    while (clean.size() % 4 != 0) clean += '=';
    return Base64Decode(clean);
}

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
    // Every chunk restarts the key, so each stored line decodes on its own; e.g. 100 bytes of text
    // give chunks of 45, 45 and 10 bytes and lines of 60, 60 and 16 characters.
    for (size_t start = 0; start < text.size(); start += kChunkLength)
        stored.Add(Base64Encode(Scramble(std::string_view(text).substr(start, kChunkLength))));
    return stored;
}

AnsiString ReadPlainText(const AnsiString& path, std::uintmax_t maxSize) {
    const std::filesystem::path file = FileSystemPath(path);
    std::error_code error;
    // With the error_code overload, a missing or inaccessible path gives false here instead of
    // throwing, so it ends in this same error.
    if (!std::filesystem::is_regular_file(file, error)) throw EFileError("Cannot read \"" + path + "\"");
    if (std::filesystem::file_size(file, error) > maxSize)
        throw EFileError("\"" + path + "\" is too large to be a specification file");
    std::ifstream input(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    if (!input) throw EFileError("Cannot read \"" + path + "\"");
    return Decode(bytes);
}

AnsiString Decode(std::string_view fileText) {
    // Only the first line is compared, case-sensitively; with no line break at all, the whole text
    // is that line.
    if (fileText.substr(0, fileText.find_first_of("\r\n")) == "<WHERE>") return AnsiString(fileText);
    AnsiString text;
    // Base64 gives three bytes per four characters, so this roughly matches the decoded size.
    text.reserve(fileText.size() / 4 * 3);
    ForEachLine(fileText, [&](std::string_view line) { text += Unscramble(DecodeLine(line)); });
    return text;
}

namespace {
AnsiString OpeningTag(std::string_view name) { return "<" + AnsiString(name) + ">"; }
AnsiString ClosingTag(std::string_view name) { return "</" + AnsiString(name) + ">"; }

// Where the first "<name>" line ends (the start of the line after it) and where the first
// "</name>" line starts; npos for a tag not found.
struct TSectionBounds {
    size_t contentStart = std::string_view::npos;
    size_t closingStart = std::string_view::npos;
};

TSectionBounds BoundsOf(std::string_view plain, std::string_view name) {
    const AnsiString opening = OpeningTag(name), closing = ClosingTag(name);
    TSectionBounds bounds;
    bool afterOpening = false;
    ForEachLine(plain, [&](std::string_view line) {
        // Offsets come from pointer arithmetic, so this relies on ForEachLine handing out views
        // into plain itself.
        const size_t start = static_cast<size_t>(line.data() - plain.data());
        if (afterOpening) {
            bounds.contentStart = start;
            afterOpening = false;
        }
        if (bounds.contentStart == std::string_view::npos && SameText(line, opening)) {
            afterOpening = true;
            bounds.contentStart = plain.size(); // until a next line shows where it starts
        }
        // Only the first closing tag counts, even one lying before the opening tag, in which case
        // Encloses rejects the pair.
        if (bounds.closingStart == std::string_view::npos && SameText(line, closing)) bounds.closingStart = start;
    });
    return bounds;
}

bool Encloses(const TSectionBounds& bounds) {
    // E.g. "<WHERE>\r\na\r\n</WHERE>\r\n" gives contentStart 9 and closingStart 12, so Section
    // returns "a\r\n"; a closing tag right after the opening one makes the two equal, which still
    // counts as a section with empty content.
    return bounds.contentStart != std::string_view::npos && bounds.closingStart != std::string_view::npos &&
           bounds.closingStart >= bounds.contentStart;
}
} // namespace

void AddSection(TStringList& plain, std::string_view name, const TStringList& lines) {
    plain.Add(OpeningTag(name));
    plain.AddStrings(lines);
    plain.Add(ClosingTag(name));
}

bool HasSection(std::string_view plain, std::string_view name) { return Encloses(BoundsOf(plain, name)); }

std::string_view Section(std::string_view plain, std::string_view name) {
    const TSectionBounds bounds = BoundsOf(plain, name);
    if (!Encloses(bounds)) return {};
    return plain.substr(bounds.contentStart, bounds.closingStart - bounds.contentStart);
}

bool IsSectionTag(std::string_view line, std::span<const char* const> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) {
        return SameText(line, OpeningTag(name)) || SameText(line, ClosingTag(name));
    });
}

} // namespace vux::SpecFile
