#pragma once
// The statements of the record lookup, built so that what the opener and the user give never
// changes what a statement does: table and column names must be the schema's own and are
// written as quoted identifiers, values travel as parameters, a WHERE condition stays inside
// its own brackets, and a statement given whole is opened as a query, which runs only a
// statement that reads (TEngineQuery). Data side only (no Qt).
//
// Every refusal raises EDatabaseError with a message that names the fault.

#include <vector>

#include "AnsiString.h"
#include "EngineSchema.h"
#include "StringList.h"

namespace vux {

// The lines of the statement that reads the lookup's rows.
// - sql whose first word (after spaces and comments) is SELECT or WITH, in any case, is the
//   whole statement and is returned as it stands. A condition may hold the word anywhere else
//   ("_Status = 'Selected'", "_ID IN (SELECT ...)").
// - Otherwise "SELECT " + key + "," + display when map names two columns (neither "?"), else
//   "SELECT * "; "FROM " + the table; "WHERE (" + sql + ")" when sql is not empty. The table
//   must exist ("Lookup table <name> not found") and so must the two columns ("Column <name>
//   not found in table <table>"); the condition may hold no ";" and no comment, and its
//   brackets must pair ("The lookup condition is not a single condition").
TStringList LookupSelectStatement(const TEngineSchema& schema, const AnsiString& tableName, const AnsiString& map,
                                  const AnsiString& sql);

// Whether a column of the table takes a value from the user when a record is added: not
// generated or computed, not numbered by the database, and without a default (Booleans may
// have one).
bool ColumnTakesEntry(const TSchemaColumn& column);

// "INSERT INTO " + table, "(" + the columns + ")", "VALUES", "(:V1,:V2,...)": the columns
// quoted, one parameter per column in the same order; "DEFAULT VALUES" instead of the last
// three lines when there is no column.
TStringList LookupInsertStatement(const TSchemaTable& table, const std::vector<const TSchemaColumn*>& columns);

// The parts of text between the separators (one part, the whole text, when there is none).
std::vector<AnsiString> SplitAt(const AnsiString& text, char separator);

// The schema's table of that name (any case); raises "Lookup table <name> not found".
const TSchemaTable& LookupTable(const TEngineSchema& schema, const AnsiString& tableName);

} // namespace vux
