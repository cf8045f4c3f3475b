/*
 * Matches SQL LIKE patterns byte by byte on text converted to the ANSI code page, so case counts
 * and "_" stands for one ANSI character. LikeFunction unpacks SQLite's arguments for this matcher,
 * and RegisterLikeMatch installs it under kCaseSensitiveLike.
 */
#include "LikeMatch.h"

#include <sqlite3.h>

#include "AnsiString.h"

namespace vux {

bool LikeMatch(std::string_view text, std::string_view pattern, std::optional<char> escape) {
    // Greedy matching with one backtrack point: the position after the last "%" seen.
    size_t t = 0, p = 0;
    size_t starPattern = std::string_view::npos, starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '%') {
            // On a later mismatch, matching restarts just after this "%" with the text one
            // character further on. For example, "abc" against "a%c" first tries "c" at "b", then
            // matches it at "c".
            starPattern = ++p;
            starText = t;
            continue;
        }
        if (p < pattern.size()) {
            // An escape character at the pattern's end has nothing to escape and is compared as
            // itself.
            const bool escaped = escape && pattern[p] == *escape && p + 1 < pattern.size();
            const size_t literal = escaped ? p + 1 : p;
            if ((!escaped && pattern[p] == '_') || pattern[literal] == text[t]) {
                p = literal + 1;
                ++t;
                continue;
            }
        }
        if (starPattern == std::string_view::npos) return false;
        p = starPattern;
        t = ++starText;
    }
    while (p < pattern.size() && pattern[p] == '%') ++p;
    return p == pattern.size();
}

namespace {

std::string ArgumentText(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    // The byte count is read after the text so that it counts the UTF-8 form just produced.
    return text ? Utf8ToAnsi(std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(value)))) : std::string();
}

void LikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(context);
    std::optional<char> escape;
    if (argc == 3) {
        const std::string escapeText = ArgumentText(argv[2]);
        if (escapeText.size() != 1) return sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
        escape = escapeText.front();
    }
    // SQLite passes the pattern first (argv[0]) and the text second, hence the swapped order here.
    sqlite3_result_int(context, LikeMatch(ArgumentText(argv[1]), ArgumentText(argv[0]), escape));
}

} // namespace

void RegisterLikeMatch(sqlite3* db) {
    for (int argc : {2, 3})
        sqlite3_create_function_v2(db, kCaseSensitiveLike, argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   LikeFunction, nullptr, nullptr, nullptr);
}

} // namespace vux
