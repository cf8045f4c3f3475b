#pragma once
// The schema of a server database as the engine's translator reads it (EngineSchema.h), from the
// server's catalogue: the tables, views and columns of the connection's current schema, and the
// text indexes. Types are named as the engine names them; text columns of type citext are
// case-insensitive ("ANSI_CI"), other text columns compare bytes ("ANSI"), as in a database of
// the C locale or with COLLATE "C". Case-insensitive text with a check of its length
// (char_length(column) <= n) is VARCHAR(n). Indexes: the primary key (named "PK_" and the
// table's name), unique and other indexes with their columns in order, and text indexes: a GIN
// index on PgWordDocument(column).

#include "EngineSchema.h"

namespace vux {

class TPgConnection;

TEngineSchema ReadPgSchema(TPgConnection& connection);

} // namespace vux
