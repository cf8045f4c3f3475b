#pragma once
// The information schema on the server: the tables the engine's statements name
// Information.TableColumns, Information.Indexes and Information.IndexColumns (InformationSchema.h
// lists their columns), kept as temporary tables of the connection and written from the schema
// ReadPgSchema reads. Their text columns are citext: they compare without regard to case, as
// identifiers do. The PostgreSQL dialect (PgTranslator.h) writes Information.Name as the
// temporary table of that name.

#include <string_view>

#include "EngineSchema.h"

namespace vux {

class TPgConnection;

// The temporary table that holds the information table of that name.
AnsiString PgInformationTable(std::string_view table);

// Creates the tables on the connection when it has none, and replaces their rows with the
// schema's, all or nothing. Needs the extension citext in the database.
void WritePgInformationSchema(TPgConnection& connection, const TEngineSchema& schema);

} // namespace vux
