#pragma once
// A SELECT over one table that can be read from any of its rows on: "SELECT list FROM table
// [[AS] alias] [WHERE condition]", without DISTINCT, grouping, aggregates, window functions,
// ordering, limits or compounds, so that its rows are the table's rows that pass the condition,
// one each. Such a statement is read in rowid order, which SQLite follows without sorting, and a
// row's place in the result is the rank of its rowid among the rowids that pass (TKeyRanks): the
// row at any place is found from its key, however deep, in both directions alike. (Whether
// SQLite reads it in rowid order is for the caller to ask.)
//
// The texts are in the engine's dialect, with the statement's own parameters left as written.

#include <optional>
#include <string_view>

#include "AnsiString.h"

namespace vux {

struct TKeyedSelect {
    // The statement's rows from the row whose rowid is bound to :vux_from on, in rowid order.
    AnsiString fromKey;
    // Marks the rowids of the statement's rows (MarkKeys).
    AnsiString markKeys;
    // The table's count of rows, lowest and highest rowid.
    AnsiString tableRows, lowestKey, highestKey;
    bool conditional = false; // the statement has a WHERE clause
    AnsiString scanName;      // the name SQLite's query plan gives the table (its alias, if any)
};

// The parameter fromKey reads from.
inline constexpr const char* kKeyedFromParameter = "vux_from";

// The keyed texts of a statement of that shape; nothing for any other statement (or one the
// tokenizer refuses).
std::optional<TKeyedSelect> KeyedSelect(std::string_view sql);

} // namespace vux
