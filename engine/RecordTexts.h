#pragma once
// TRecordTexts: the texts of the current row of a stepping statement as the given fields show
// them, for reading a whole result into another store. Every view stays valid until the next
// Read().
//
// What costs most is avoided: stored text of a text field and stored integers of an integer
// field are handed on as they are (integers written in decimal, as the field writes them; text
// converted to the program's code page only when it is not ASCII); any other value (dates,
// numbers of other fields, values stored with another type) is turned into the field's text once
// and remembered per column by its stored kind and bytes, since such values repeat down a column.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "AnsiString.h"
#include "DataSet.h"
#include "SqliteStatement.h"

struct sqlite3_value;

namespace vux {

// The texts made for one column's stored values: an open-addressed table of (kind, bytes) ->
// text, with the bytes and texts in one buffer. It holds at most kMaxValues values, none longer
// than kMaxBytes; other values are made afresh each time.
class TStoredTexts {
public:
    static constexpr std::size_t kMaxValues = 1 << 15;
    static constexpr std::size_t kMaxBytes = 1024;

    static std::uint64_t Hash(int kind, std::string_view bytes);

    // The text remembered for the stored value; false when there is none. The view stays valid
    // until the next Put.
    bool Find(int kind, std::string_view bytes, std::uint64_t hash, std::string_view& text) const;
    void Put(int kind, std::string_view bytes, std::uint64_t hash, std::string_view text);

private:
    struct TSlot {
        std::uint64_t hash = 0;
        std::uint32_t start = 0; // of the bytes in buffer_; the text follows them
        std::uint32_t bytes = 0;
        std::uint32_t textBytes = 0;
        int kind = 0;            // 0: an empty slot (stored kinds start at 1)
    };
    void Grow();
    // Places are searched from the hash's home onwards, wrapping at the end.
    std::size_t Home(std::uint64_t hash) const { return hash & (slots_.size() - 1); }
    std::size_t Next(std::size_t place) const { return (place + 1) & (slots_.size() - 1); }
    std::size_t FreePlace(std::uint64_t hash) const;

    std::vector<TSlot> slots_;
    std::string buffer_;
    std::size_t count_ = 0;
};

class TRecordTexts {
public:
    // fields are the statement's columns by their FieldNo(); storedTypes give each column's
    // declared type by column index.
    TRecordTexts(const TSqliteStatement& statement, const std::vector<TField*>& fields,
                 const std::vector<TFieldType>& storedTypes);

    // The current row's texts, one per field.
    const std::vector<std::string_view>& Read();

private:
    enum class TMode { text, integer, other };
    struct TColumn {
        const TField* field;
        int index;
        TFieldType storedType;
        TMode mode;
        AnsiString converted; // text that had to be converted or made
        char digits[24];
        TStoredTexts made;
    };
    std::string_view ReadColumn(TColumn& column);
    std::string_view MadeText(TColumn& column, sqlite3_value* value, int storage);

    const TSqliteStatement& statement_;
    std::vector<TColumn> columns_;
    std::vector<std::string_view> views_;
};

} // namespace vux
