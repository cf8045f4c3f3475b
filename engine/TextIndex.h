#pragma once
// Text indexes: word indexes over one text column, kept in an SQLite full-text (FTS5) table
// whose rows are the table's rows by rowid. Triggers keep the words in step with every insert,
// update and delete; the engine's catalogue table lists each index with its column.
//
// Statement: CREATE TEXT INDEX name ON table (column)

#include <string_view>
#include <vector>

#include "EngineSchema.h"
#include "SqlTokens.h"
#include "TextSearch.h"

struct sqlite3;

namespace vux {

// Whether the statement's first words are CREATE TEXT INDEX.
bool IsCreateTextIndex(const std::vector<TSqlToken>& tokens);

// Creates and fills the index, all or nothing. Fails with EDatabaseError for a statement not of
// the form above, an index name already in use, an unknown table or column, or a column that
// does not hold text.
void CreateTextIndex(sqlite3* db, const TEngineSchema& schema, const std::vector<TSqlToken>& tokens);

// An SQL condition that is true for the rows (rowReference: the table or its alias, as written
// in the statement) whose column holds the words, searched case-insensitively through the index.
AnsiString TextIndexCondition(const TSchemaIndex& index, std::string_view rowReference, std::string_view words,
                              TWordSearch search);

} // namespace vux
