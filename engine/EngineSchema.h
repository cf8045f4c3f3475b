#pragma once
// What the engine knows about one database's tables: columns with their declared types and
// collations, indexes and text indexes. Read from SQLite's own catalogue; the engine's internal
// tables (names starting "vux_" or "sqlite_") are left out.
//
// Type names are the declared base names in upper case (VARCHAR, CHAR, CLOB, GUID, INTEGER,
// FLOAT, DATE, TIME, TIMESTAMP, BOOLEAN). Text columns (VARCHAR, CHAR, CLOB, TEXT) carry the
// collation "ANSI" (case-sensitive) or "ANSI_CI" (case-insensitive); other columns none.

#include <cstdint>
#include <utility>
#include <vector>

#include "AnsiString.h"

struct sqlite3;

namespace vux {

struct TSchemaColumn {
    AnsiString name;
    AnsiString type;
    int length = 0;        // the size in the declared type, VARCHAR(40) -> 40; 0 when none
    AnsiString collation;  // "ANSI", "ANSI_CI" or empty
    bool nullable = true;
    AnsiString defaultExpr;
    AnsiString generated;  // "STORED" for a stored generated column, else empty
    AnsiString computed;   // "VIRTUAL" for a virtual generated column, else empty
    AnsiString identity;   // set for the integer key that the database numbers itself
    int ordinal = 0;       // position in the table, from 1

    bool IsText() const;
    bool CaseInsensitive() const;
};

// Index types: "Primary Key", "Unique", "Index", "Text Index".
struct TSchemaIndex {
    AnsiString name;
    AnsiString type;
    std::vector<AnsiString> columns;
    AnsiString searchTable; // text indexes: the full-text table that holds the words
};

struct TSchemaTable {
    AnsiString name;
    std::vector<TSchemaColumn> columns;
    std::vector<TSchemaIndex> indexes;

    // Look-ups ignore case; nullptr when there is none.
    const TSchemaColumn* FindColumn(std::string_view column) const;
    const TSchemaIndex* FindTextIndex(std::string_view column) const; // the first on the column
};

class TEngineSchema {
public:
    TEngineSchema() = default;
    explicit TEngineSchema(std::vector<TSchemaTable> tables) : tables_(std::move(tables)) {}

    // Reads the schema of the connection's main database.
    static TEngineSchema Read(sqlite3* db);

    const std::vector<TSchemaTable>& Tables() const { return tables_; }
    const TSchemaTable* FindTable(std::string_view name) const;

private:
    std::vector<TSchemaTable> tables_;
};

// Name of the engine's own table that lists the text indexes (Name, TableName, ColumnName,
// SearchTable).
inline constexpr const char* kTextIndexCatalogue = "vux_TextIndexes";

} // namespace vux
