#pragma once
// The information schema: the tables Information.TableColumns, Information.Indexes and
// Information.IndexColumns, written from the engine's schema into an in-memory database that
// every connection attaches under the name "Information". Their text columns compare without
// regard to case, as identifiers do.
//
// TableColumns: TableName, Name, OrdinalPos, Type, Length, Collation, Nullable, DefaultExpr,
//               Generated, Computed, Identity (null when a column has no such property)
// Indexes:      TableName, Name, Type ("Primary Key", "Unique", "Index", "Text Index")
// IndexColumns: TableName, IndexName, ColumnName, OrdinalPos (from 1)

#include "EngineSchema.h"

struct sqlite3;

namespace vux {

inline constexpr const char* kInformationDatabase = "Information";

// Attaches the empty information database to the connection.
void AttachInformationSchema(sqlite3* db);
// Replaces the information tables' rows with the schema's.
void WriteInformationSchema(sqlite3* db, const TEngineSchema& schema);

} // namespace vux
