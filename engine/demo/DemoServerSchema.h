#pragma once
// The demonstration schema (Demo.sql, DemoIndexes.sql, written in the engine's dialect) as
// PostgreSQL statements. Only what differs is rewritten:
// - a case-insensitive column (COLLATE ANSI_CI) becomes citext, which compares and sorts with
//   A-Z folded as ANSI_CI does; a VARCHAR keeps its length as a check;
// - COLLATE ANSI becomes COLLATE "C" (byte order, as ANSI); CLOB becomes text; GUID
//   VARCHAR(38), the braced text the rows hold;
// - an INTEGER PRIMARY KEY numbers new rows itself (an identity column), as SQLite's does;
// - a text index (CREATE TEXT INDEX) becomes a GIN index on the column's word document;
// - a column's REFERENCES becomes a foreign key added after the rows are written, which checks
//   them all at once instead of one by one.

#include <vector>

#include "AnsiString.h"

namespace vux {

struct TServerSchema {
    std::vector<AnsiString> tables;                  // in the order they are created
    std::vector<AnsiString> statements;              // the rewritten statements, in order
    std::vector<std::pair<AnsiString, AnsiString>> identities; // table and column numbered by the server
    std::vector<AnsiString> references;              // ALTER TABLE ... ADD FOREIGN KEY, for after the rows
};

// Rewrites statements of the engine's dialect; a form of them this rewrite does not know raises
// EDatabaseError naming it.
TServerSchema ServerSchema(const std::vector<AnsiString>& statements);

} // namespace vux
