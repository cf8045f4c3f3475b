#include "vuxCsvText.h"

#include "AnsiString.h"

namespace vux {
namespace {

// Appends text, in quotes with each quote doubled when quoted.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

void AppendCsvField(std::string& out, std::string_view ansi) {
    bool quote = false, plain = true;
    for (const char c : ansi) {
        quote |= c == '"' || c == ',' || c == '\r' || c == '\n';
        plain &= static_cast<unsigned char>(c) < 0x80;
    }
    // ASCII is UTF-8 already: only other text is converted.
    const std::string converted = plain ? std::string() : AnsiToUtf8(ansi);
    const std::string_view text = plain ? ansi : std::string_view(converted);
    if (quote) AppendQuoted(out, text);
    else out += text;
}

void AppendTabField(std::string& out, std::string_view ansi) {
    if (ansi.find_first_of("\t\"\r\n") != std::string_view::npos) AppendQuoted(out, ansi);
    else out += ansi;
}

} // namespace vux
