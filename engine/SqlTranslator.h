#pragma once
// The statement translator: reads a statement or filter written in the engine's SQL and writes
// the statement that means the same for one database, in the words of its dialect (SqlDialect.h).
// For SQLite (the dialect when none is given) it rewrites only what SQLite lacks and leaves every
// string literal and quoted identifier exactly as written:
//
// - typed literals DATE 'YYYY-MM-DD', TIME 'hh:nn[:ss]', TIMESTAMP 'YYYY-MM-DD hh:nn[:ss]'
//   become the ISO text the database stores (times with seconds);
// - CAST(x AS DATE | TIME | TIMESTAMP | GUID) casts to text;
// - a collation part between an operand and its comparison ("_CI", "ANSI_CI" or "ANSI")
//   becomes COLLATE NOCASE or COLLATE BINARY, and so do the collation names after COLLATE;
// - LIKE compares with the operand's collation: the collation part when there is one, else
//   the column's own collation; an expression compares case-sensitively;
// - the word-search operators CONTAINS, CONTAINS ANY, DOES NOT CONTAIN, DOES NOT CONTAIN ANY
//   between a column and a string literal search the column's text index; a column without
//   one is searched with TextSearch, and so is a TextSearch call over a column with literal
//   arguments, both behind LIKE scans for the words;
// - IN or NOT IN followed by a single literal ("IN 'Acme'") is a list of one;
// - a GROUP BY or ORDER BY item that is an output title ("AS title") names that output column,
//   even when a table of the query has a column of the same name;
// - REPLACE(search, replacement, text) becomes SQLite's replace(text, search, replacement);
// - IF( becomes IIF(.
//
// Columns are found in the tables that the statement names after FROM, JOIN, UPDATE and INTO
// (with their aliases), or in the filtered table.

#include <string_view>
#include <vector>

#include "AnsiString.h"
#include "EngineSchema.h"
#include "SqlDialect.h"

namespace vux {

struct TSqlTranslation {
    AnsiString text;
    bool readsInformation = false; // the statement names an Information.* table
    // The statement's parameters in the order of their numbers: the names of :name parameters
    // (once each, without the colon), an empty name for each "?".
    std::vector<AnsiString> parameters;
};

class TSqlTranslator {
public:
    explicit TSqlTranslator(const TEngineSchema& schema, const TSqlDialect& dialect = SqliteDialect())
        : schema_(schema), dialect_(dialect) {}

    // Raises EDatabaseError for text that cannot be read (unterminated literal, unbalanced
    // brackets, an invalid typed literal, a word search without a string of words), and for a
    // comparison of a column with a literal of another kind ("Type mismatch: ...": text with a
    // number, a number with text, a date with anything but a date or ISO date text).
    TSqlTranslation Statement(std::string_view sql) const;

    // A filter expression over table. Refuses with EDatabaseError text that could reach
    // beyond one expression (unbalanced brackets, a semicolon).
    AnsiString Filter(std::string_view filter, std::string_view table) const;

private:
    const TEngineSchema& schema_;
    const TSqlDialect& dialect_;
};

} // namespace vux
