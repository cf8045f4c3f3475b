#pragma once
// A SELECT over one table that can be read from any of its rows on: "SELECT list FROM table
// [[AS] alias] [WHERE condition] [ORDER BY terms]", without DISTINCT, grouping, aggregates,
// window functions, limits or compounds, so that its rows are the table's rows that pass the
// condition, one each, and a row is known by its rowid.
//
// Without ORDER BY the statement is read in rowid order, and a row's place in the result is the
// rank of its rowid among the rowids that pass (TKeyRanks); the rows from any place on come from
// one statement. With ORDER BY (whose terms must be expressions of the table's columns, not the
// select list's by number or name) the rowid orders rows the terms leave equal, so that the
// order is the same however the result is read; a row's place is found in the list of rowids in
// that order, and rows are read one by one from their rowids. (Whether SQLite reads the
// statement so without more work is for the caller to ask.)
//
// The texts are in the engine's dialect, with the statement's own parameters left as written.

#include <optional>
#include <string_view>

#include "AnsiString.h"

namespace vux {

struct TKeyedSelect {
    bool ordered = false;     // the statement has ORDER BY
    bool conditional = false; // the statement has a WHERE clause
    AnsiString scanName;      // the name SQLite's query plan gives the table (its alias, if any)
    // The statement's rows from the first on (in rowid order, or with the rowid last in ORDER BY).
    AnsiString reading;
    // In rowid order: the rows from the one whose rowid is bound to :vux_from on (reading with
    // the lowest key). Ordered: the row whose rowid is bound to :vux_from.
    AnsiString fromKey;
    // In rowid order: marks the rowids of the statement's rows (MarkKeys). Ordered: the rowids of
    // its rows in order.
    AnsiString keys;
    // The number of the statement's rows.
    AnsiString count;
    // The table's count of rows, lowest and highest rowid.
    AnsiString tableRows, lowestKey, highestKey;
};

// The parameter fromKey reads from.
inline constexpr const char* kKeyedFromParameter = "vux_from";

// The keyed texts of a statement of that shape; nothing for any other statement (or one the
// tokenizer refuses).
std::optional<TKeyedSelect> KeyedSelect(std::string_view sql);

} // namespace vux
