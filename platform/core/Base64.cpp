/*
 * Encodes bytes three at a time into four alphabet characters and decodes them back, packing each
 * group into a 24-bit integer. Decoding skips whitespace, accepts "=" only in the closing places
 * of the last group, and reports every other fault through ThrowInvalid.
 */
#include "Base64.h"

#include "Exceptions.h"

namespace vux {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSkipped(char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; }

[[noreturn]] void ThrowInvalid() { throw EConvertError("Invalid Base64 text"); }

} // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // (n + 2) / 3 * 4 is the exact output length: 4 bytes give 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned group = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                               static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += kAlphabet[group >> 6 & 63];
        out += kAlphabet[group & 63];
    }
    // One or two leftover bytes are filled with zero bits. One byte gives two characters and "==",
    // and two bytes give three characters and "=". For example, "M" (0x4D << 16) encodes as
    // "TQ==".
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned group = 0;
    int count = 0;   // characters of the current group of four, padding included
    int padding = 0; // "=" seen so far; only more "=" may follow
    for (char c : text) {
        if (IsSkipped(c)) continue;
        if (c == '=') {
            // Padding fills the third and fourth place of the last group only.
            if (count < 2) ThrowInvalid();
            ++padding;
            ++count;
            // Each "=" still shifts in six zero bits, so the real bytes keep their place; padding
            // then limits how many bytes the group writes.
            group <<= 6;
        } else {
            const int value = ValueOf(c);
            // padding is never reset, so any alphabet character after a "=" fails, and "=" can
            // close only the final group.
            if (value < 0 || padding > 0) ThrowInvalid();
            group = group << 6 | static_cast<unsigned>(value);
            ++count;
        }
        if (count == 4) {
            out += static_cast<char>(group >> 16 & 0xFF);
            if (padding < 2) out += static_cast<char>(group >> 8 & 0xFF);
            if (padding < 1) out += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // A group left short after whitespace is skipped fails. Empty or all-whitespace text decodes
    // to an empty string.
    if (count != 0) ThrowInvalid();
    return out;
}

} // namespace vux
