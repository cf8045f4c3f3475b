/*
 * Parses settings text line by line into a map from each name to a TStringList. A one-value
 * setting is stored as a one-line list, so Value and List read the same entries. Errors go through
 * Fail, which names the 1-based line.
 */
#include "SettingsText.h"

#include "Exceptions.h"

namespace vux {

namespace {

[[noreturn]] void Fail(int lineNumber, const std::string& what) {
    throw EConvertError("Settings text line " + std::to_string(lineNumber) + ": " + what);
}

// Reads one quoted text that makes up the whole of the (trimmed) text.
AnsiString Quoted(std::string_view text, int lineNumber) {
    if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') Fail(lineNumber, "a quoted text is expected");
    std::string value;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '\'') {
            // A quote met before the last character must be followed by a second quote that is
            // itself not the closing one: 'it''s' gives it's, while 'a'' fails because its doubled
            // quote would swallow the closing quote.
            if (i + 2 >= text.size() || text[i + 1] != '\'') Fail(lineNumber, "a quote inside a text must be doubled");
            ++i;
        }
        value += text[i];
    }
    return Utf8ToAnsi(value);
}

} // namespace

TSettingsText TSettingsText::Parse(std::string_view utf8Text) {
    TSettingsText result;
    TStringList lines(utf8Text);
    // Points at the list being filled while a "(" list is open; lines up to ")" are then read only
    // as quoted items, so comments and blank lines are not allowed inside a list.
    TStringList* openList = nullptr;
    for (int index = 0; index < lines.Count(); ++index) {
        const int lineNumber = index + 1;
        const AnsiString line = Trim(lines[index]);
        if (openList) {
            if (line == ")") openList = nullptr;
            else openList->Add(Quoted(line, lineNumber));
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        const size_t equals = line.find('=');
        if (equals == AnsiString::npos) Fail(lineNumber, "\"name = value\" is expected");
        const AnsiString name = Trim(line.substr(0, equals));
        const AnsiString value = Trim(line.substr(equals + 1));
        if (name.empty()) Fail(lineNumber, "a setting needs a name");
        // Checked before operator[] creates the entry, so a second "Target = ..." is reported
        // rather than merged.
        if (result.settings_.count(name)) Fail(lineNumber, "\"" + name + "\" is set twice");
        TStringList& entry = result.settings_[name];
        if (value == "(") openList = &entry;
        else entry.Add(Quoted(value, lineNumber));
    }
    // An unclosed list is reported at the last line, where the closing ")" was expected.
    if (openList) Fail(lines.Count(), "a list is not closed with \")\"");
    return result;
}

bool TSettingsText::Has(std::string_view name) const { return settings_.find(name) != settings_.end(); }

AnsiString TSettingsText::Value(std::string_view name) const {
    const auto found = settings_.find(name);
    // For a list setting this gives its first line, and an empty list "( )" gives an empty text.
    return found == settings_.end() || found->second.Empty() ? AnsiString() : found->second[0];
}

TStringList TSettingsText::List(std::string_view name) const {
    const auto found = settings_.find(name);
    return found == settings_.end() ? TStringList() : found->second;
}

} // namespace vux
