#pragma once
// The engine's SQL written for PostgreSQL, on a database made as the demonstration builder
// makes it (case-insensitive text is citext, case-sensitive text compares bytes, a text index is
// a GIN index on PgWordDocument(column)). With TSqlTranslator(schema, PgDialect()) and the
// schema of ReadPgSchema:
//
// - typed literals stay typed (DATE '2008-02-01'), and CAST to DATE, TIME and TIMESTAMP stays;
//   GUID is VARCHAR(38);
// - a collation part that differs from the column's own casts the operand: ANSI_CI makes it
//   (operand)::citext, ANSI makes it (operand)::text COLLATE "C"; COLLATE ANSI is COLLATE "C";
// - LIKE without ESCAPE gets ESCAPE '': the server's LIKE would read a backslash as an escape;
// - word searches over a column with a text index ask the index (PgWordDocument(column) @@ a
//   query of the words joined by & or |) and, unless the search ignores case and its words are
//   ASCII, also scan the text; without an index they scan: a regular expression for each word
//   bounded by bytes that are not word bytes (TextSearch.h), folding A-Z only when the search
//   ignores case. DOES NOT ... is "column IS NULL OR NOT (...)";
// - IF(c, a, b) is CASE WHEN c THEN a ELSE b END;
// - the name Collation (a column of the information tables) is quoted: the server reserves it;
// - quoted identifiers are written as the schema spells the table or column of that name, or
//   else in lower case, as the server stores names created without quotes; output titles keep
//   their case in quotes;
// - a number compared with a BOOLEAN column is TRUE, or FALSE for 0;
// - sort terms put nulls first in ascending order and last in descending order;
// - Information.name is the temporary table of PgInformationSchema.h;
// - parameters are numbered: $1, $2, ... in the order of TSqlTranslation::parameters, a name
//   used twice has one number.
// String literals stay literals, quoted by the server's standard rules (quotes doubled, the
// backslash an ordinary character): the connection must keep standard_conforming_strings on.

#include "SqlDialect.h"

namespace vux {

const TSqlDialect& PgDialect();

} // namespace vux
