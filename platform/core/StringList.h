#pragma once
// TStringList: an ordered list of AnsiString lines, each with an optional object pointer.
//
// Look-up (IndexOf, IndexOfName, Find) ignores case unless CaseSensitive is set. A sorted list
// keeps its lines in order (CompareText, or CompareStr when case-sensitive): Add inserts at the
// sorted place and, with Duplicates = dupIgnore, silently drops a line equal to one already held
// (dupError raises EListError "String list does not allow duplicates"). Insert and Put on a
// sorted list raise EListError "Operation not allowed on sorted list". Indexes outside the list
// raise EListError "List index out of bounds (<index>)".

#include <string>
#include <string_view>
#include <vector>

#include "AnsiString.h"

namespace vux {

class TObject;

enum TDuplicates { dupIgnore, dupAccept, dupError };

// Calls visit(line) for every line of text, split as TStringList::SetText splits it: at CR LF,
// a lone LF or a lone CR; a final line break adds no empty line. The views point into text.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        visit(text.substr(start, end - start));
        if (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] == '\n') ++end;
        start = end;
    }
}

class TStringList {
public:
    TStringList() = default;
    explicit TStringList(std::string_view text) { SetText(text); }

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    const AnsiString& Strings(int index) const;
    const AnsiString& operator[](int index) const { return Strings(index); }
    void Put(int index, const AnsiString& text);
    TObject* Objects(int index) const;
    void PutObject(int index, TObject* object);

    // Returns the index of the new line (its sorted place in a sorted list; for an ignored
    // duplicate, the index of the line already held).
    int Add(AnsiString text, TObject* object = nullptr);
    // Room for count lines without growing.
    void Reserve(int count) { items_.reserve(static_cast<size_t>(count)); }
    void AddStrings(const TStringList& other);
    void Insert(int index, const AnsiString& text, TObject* object = nullptr);
    void Delete(int index);
    void Move(int from, int to);
    void Exchange(int a, int b);
    void Clear();
    void Assign(const TStringList& other); // lines and objects; keeps this list's settings

    int IndexOf(std::string_view text) const;
    // Binary search of a sorted list: true and the index when found; otherwise false and the
    // index where the text would go.
    bool Find(std::string_view text, int& index) const;

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted); // sorting an unsorted list keeps duplicates that are already there
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool caseSensitive);
    void Sort();

    // Every line followed by carriage return and line feed.
    AnsiString Text() const;
    // Replaces the lines: the text is split at CR LF, a lone LF or a lone CR; a final line break
    // does not add an empty line.
    void SetText(std::string_view text);
    // Lines separated by commas; lines holding spaces, commas or quotes are double-quoted.
    AnsiString CommaText() const;
    void SetCommaText(std::string_view text);

    // "name=value" lines.
    AnsiString Names(int index) const;
    AnsiString ValueFromIndex(int index) const;
    int IndexOfName(std::string_view name) const;
    AnsiString Values(std::string_view name) const;
    void SetValue(std::string_view name, const AnsiString& value); // empty value deletes the line

    // Bytes of the file as they stand (no code-page conversion); the path is Windows-1252, as
    // the program names files (FilePath.h). Loading a file that cannot be opened raises
    // Exception "Cannot open file \"<path>\""; saving replaces the file as SaveFileSafely does
    // (SafeSave.h) and raises its EFileError.
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

    bool operator==(const TStringList& other) const;

private:
    struct Item {
        AnsiString text;
        TObject* object = nullptr;
    };
    int Compare(std::string_view a, std::string_view b) const;
    void CheckIndex(int index) const;

    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    TDuplicates duplicates_ = dupIgnore;
};

} // namespace vux
