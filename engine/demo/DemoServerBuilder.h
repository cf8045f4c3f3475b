#pragma once
// Builds the demonstration database "Demo" in a PostgreSQL database: the same tables, rows,
// keys and indexes as the SQLite file of DemoBuilder.h, the company notes' text index as a GIN
// full-text index (see DemoServerSchema.h for what the schema becomes on the server).

#include <string_view>

#include "DemoBuilder.h"

namespace vux {

// Builds into the database that connection names (see TPgConnection), from options'
// sourceFolder, companies and seed (its outputFolder and catalogue are not used). Tables of the
// demonstration's names already there are replaced. Everything happens in one transaction: a
// failure (EDatabaseError, or Exception for a missing source file) leaves the database as it
// was. Needs the right to create tables and, once per database, the extension citext.
void BuildDemoDatabaseOnServer(const TDemoOptions& options, std::string_view connection);

} // namespace vux
