#pragma once
// A strict reader of RFC 4180 text, written apart from the program's writer so that a round trip
// checks the writer against the rules rather than against itself: fields separated by the given
// separator, records ended by CR LF, quoted fields with doubled quotes, line breaks inside quotes.
// A stray quote, a bare CR or LF outside quotes, or text after a closing quote fails the test.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vux::test {

using TCsvRows = std::vector<std::vector<std::string>>;

inline TCsvRows ReadCsv(std::string_view text, char separator = ',') {
    TCsvRows rows;
    std::vector<std::string> row;
    std::string field;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '"') {
            ++at;
            for (;;) {
                if (at >= text.size()) {
                    ADD_FAILURE() << "unclosed quote";
                    return rows;
                }
                if (text[at] == '"') {
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field += text[at++];
            }
        } else {
            while (at < text.size() && text[at] != separator && text[at] != '\r' && text[at] != '\n') {
                if (text[at] == '"') ADD_FAILURE() << "quote inside an unquoted field at " << at;
                field += text[at++];
            }
        }
        if (at < text.size() && text[at] == separator) {
            row.push_back(std::move(field));
            field.clear();
            ++at;
            continue;
        }
        if (text.substr(at, 2) != "\r\n") {
            ADD_FAILURE() << "a record does not end with CR LF at " << at;
            return rows;
        }
        at += 2;
        row.push_back(std::move(field));
        field.clear();
        rows.push_back(std::move(row));
        row.clear();
    }
    return rows;
}

} // namespace vux::test
