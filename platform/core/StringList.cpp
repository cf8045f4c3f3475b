/*
 * Holds lines as Item records in a vector. When sorted_ is set, the vector stays in Compare order
 * and Add, IndexOf and SetValue rely on Find's binary search. Compare uses CompareStr or
 * CompareText according to caseSensitive_, so changing that flag re-sorts a sorted list. Text and
 * SetText join and split at line breaks, CommaText and SetCommaText use commas with double quotes,
 * and the file methods read and write through them.
 */
#include "StringList.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Exceptions.h"
#include "FilePath.h"
#include "SafeSave.h"

namespace vux {

namespace {
[[noreturn]] void ThrowSortedListError() { throw EListError("Operation not allowed on sorted list"); }
} // namespace

int TStringList::Compare(std::string_view a, std::string_view b) const {
    return caseSensitive_ ? CompareStr(a, b) : CompareText(a, b);
}

void TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

const AnsiString& TStringList::Strings(int index) const {
    CheckIndex(index);
    return items_[index].text;
}

void TStringList::Put(int index, const AnsiString& text) {
    if (sorted_) ThrowSortedListError();
    CheckIndex(index);
    items_[index].text = text;
}

TObject* TStringList::Objects(int index) const {
    CheckIndex(index);
    return items_[index].object;
}

void TStringList::PutObject(int index, TObject* object) {
    CheckIndex(index);
    items_[index].object = object;
}

int TStringList::Add(AnsiString text, TObject* object) {
    if (!sorted_) {
        items_.push_back({std::move(text), object});
        return Count() - 1;
    }
    int index = 0;
    // Find leaves index at the first line not below text, so with dupAccept a new equal line goes
    // in front of the equal lines already held.
    if (Find(text, index)) {
        if (duplicates_ == dupIgnore) return index;
        if (duplicates_ == dupError) throw EListError("String list does not allow duplicates");
    }
    items_.insert(items_.begin() + index, Item{std::move(text), object});
    return index;
}

void TStringList::AddStrings(const TStringList& other) {
    // Adding from itself would read items_ while Add grows it and may reallocate; a copy gives a
    // fixed source.
    if (&other == this) {
        const TStringList copy = other;
        AddStrings(copy);
        return;
    }
    for (const Item& item : other.items_) Add(item.text, item.object);
}

void TStringList::Insert(int index, const AnsiString& text, TObject* object) {
    if (sorted_) ThrowSortedListError();
    // An index equal to Count is accepted, so Insert can append at the end.
    if (index != Count()) CheckIndex(index);
    items_.insert(items_.begin() + index, Item{text, object});
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    items_.erase(items_.begin() + index);
}

void TStringList::Move(int from, int to) {
    if (from == to) return;
    CheckIndex(from);
    CheckIndex(to);
    // Erase then insert: moving index 0 to 2 in [a, b, c] gives [b, c, a].
    Item item = std::move(items_[from]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
}

void TStringList::Exchange(int a, int b) {
    CheckIndex(a);
    CheckIndex(b);
    std::swap(items_[a], items_[b]);
}

void TStringList::Clear() { items_.clear(); }

void TStringList::Assign(const TStringList& other) {
    if (&other == this) return;
    Clear();
    AddStrings(other);
}

int TStringList::IndexOf(std::string_view text) const {
    if (sorted_) {
        int index = 0;
        return Find(text, index) ? index : -1;
    }
    // An unsorted list has no order to search, so each line is compared in turn.
    for (int index = 0; index < Count(); ++index)
        if (Compare(items_[index].text, text) == 0) return index;
    return -1;
}

bool TStringList::Find(std::string_view text, int& index) const {
    // Lower bound, so that among equal lines the first one is found.
    int low = 0, high = Count();
    while (low < high) {
        // Written this way rather than (low + high) / 2 so that the sum cannot overflow int.
        const int middle = low + (high - low) / 2;
        if (Compare(items_[middle].text, text) < 0) low = middle + 1;
        else high = middle;
    }
    index = low;
    // Example on [a, c]: searching "b" ends with low 1, returns false and index 1; searching "c"
    // returns true and index 1.
    return low < Count() && Compare(items_[low].text, text) == 0;
}

void TStringList::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    // Sorted before the flag is set, so a list that already held duplicates keeps them.
    if (sorted) Sort();
    sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive == caseSensitive_) return;
    caseSensitive_ = caseSensitive;
    // The order depends on Compare, so a sorted list is sorted again under the new comparison.
    if (sorted_) Sort();
}

void TStringList::Sort() {
    // A stable sort keeps lines that compare equal in the order they already had.
    std::stable_sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) { return Compare(a.text, b.text) < 0; });
}

AnsiString TStringList::Text() const {
    AnsiString text;
    for (const Item& item : items_) {
        text += item.text;
        text += "\r\n";
    }
    return text;
}

void TStringList::SetText(std::string_view text) {
    Clear();
    ForEachLine(text, [&](std::string_view line) { Add(AnsiString(line)); });
}

AnsiString TStringList::CommaText() const {
    AnsiString out;
    for (int index = 0; index < Count(); ++index) {
        const AnsiString& line = items_[index].text;
        if (index > 0) out += ',';
        // An empty line or one holding a blank, control character, comma or quote is quoted, so
        // SetCommaText reads it back as one item: [a b, x] gives "a b",x.
        const bool quote = line.empty() || std::any_of(line.begin(), line.end(), [](char c) {
            return static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"' || c == '\'';
        });
        if (quote) out += '"' + StringReplace(line, "\"", "\"\"") + '"';
        else out += line;
    }
    return out;
}

void TStringList::SetCommaText(std::string_view text) {
    Clear();
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i])) ++i;
    };
    skipBlanks();
    // Items are separated by commas or blanks; a double-quoted item may hold both, with "" for
    // a quote. A comma at the very end stands for a last, empty item.
    while (i < text.size()) {
        AnsiString item;
        if (text[i] == '"') {
            for (++i; i < text.size(); ++i) {
                if (text[i] == '"') {
                    // A doubled quote inside a quoted item stands for one quote; a single quote
                    // ends the item.
                    if (i + 1 < text.size() && text[i + 1] == '"') ++i;
                    else break;
                }
                item += text[i];
            }
            if (i < text.size()) ++i; // closing quote
        } else {
            while (i < text.size() && !isBlank(text[i]) && text[i] != ',') item += text[i++];
        }
        Add(item);
        skipBlanks();
        if (i < text.size() && text[i] == ',') {
            // Example "a,b," gives a, b and a last empty item; without this the trailing comma
            // would be lost.
            if (i + 1 == text.size()) Add("");
            ++i;
            skipBlanks();
        }
    }
}

AnsiString TStringList::Names(int index) const {
    const AnsiString& line = Strings(index);
    // The line is split at its first '=', so "a=b=c" has name a and value b=c; a line without '='
    // has an empty name and value.
    const size_t equals = line.find('=');
    return equals == AnsiString::npos ? AnsiString() : line.substr(0, equals);
}

AnsiString TStringList::ValueFromIndex(int index) const {
    const AnsiString& line = Strings(index);
    const size_t equals = line.find('=');
    return equals == AnsiString::npos ? AnsiString() : line.substr(equals + 1);
}

int TStringList::IndexOfName(std::string_view name) const {
    for (int index = 0; index < Count(); ++index) {
        const AnsiString& line = items_[index].text;
        const size_t equals = line.find('=');
        // Names are compared with Compare, so without CaseSensitive "Key" finds "key=1".
        if (equals != AnsiString::npos && Compare(std::string_view(line).substr(0, equals), name) == 0) return index;
    }
    return -1;
}

AnsiString TStringList::Values(std::string_view name) const {
    const int index = IndexOfName(name);
    return index < 0 ? AnsiString() : ValueFromIndex(index);
}

void TStringList::SetValue(std::string_view name, const AnsiString& value) {
    const int index = IndexOfName(name);
    if (value.empty()) {
        if (index >= 0) Delete(index);
        return;
    }
    const AnsiString line = AnsiString(name) + "=" + value;
    // Add keeps a sorted list in order, so a new "name=value" line goes to its sorted place.
    if (index < 0) Add(line);
    else if (sorted_) {
        // A sorted list cannot change a line in place: take it out and add it again.
        Delete(index);
        Add(line);
    } else {
        items_[index].text = line;
    }
}

void TStringList::LoadFromFile(const std::string& path) {
    // The whole file is read as raw bytes and split by SetText.
    std::ifstream file(FileSystemPath(path), std::ios::binary);
    if (!file) throw Exception("Cannot open file \"" + path + "\"");
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    SetText(bytes);
}

void TStringList::SaveToFile(const std::string& path) const { SaveFileSafely(path, Text()); }

bool TStringList::operator==(const TStringList& other) const {
    // Only the texts are compared; objects, Sorted, Duplicates and CaseSensitive are ignored.
    return Count() == other.Count() &&
           std::equal(items_.begin(), items_.end(), other.items_.begin(), [](const Item& a, const Item& b) { return a.text == b.text; });
}

} // namespace vux
