/*
 * Builds the engine's schema from two catalogue queries on the connection's current schema. The
 * first lists every column of tables, partitioned tables, views and materialized views, sorted by
 * table and then by position. Each of its rows becomes a TSchemaColumn in the table it names. The
 * second lists the GIN indexes. An index is kept as a text index once for each column of its table
 * whose word document appears in the index's definition.
 */
#include "PgSchema.h"

#include "PgConnection.h"
#include "PgTextSearch.h"
#include "SqlTokens.h"

namespace vux {

namespace {

// The engine's name of a server type (pg_type.typname), and the declared length of varchar.
AnsiString EngineType(const AnsiString& serverType) {
    // Names not listed here keep the server's spelling in upper case, so an unlisted type such as
    // uuid becomes UUID.
    if (serverType == "int2" || serverType == "int4" || serverType == "int8") return "INTEGER";
    if (serverType == "float4" || serverType == "float8" || serverType == "numeric") return "FLOAT";
    if (serverType == "bool") return "BOOLEAN";
    if (serverType == "date") return "DATE";
    if (serverType == "time") return "TIME";
    if (serverType == "timestamp" || serverType == "timestamptz") return "TIMESTAMP";
    if (serverType == "varchar") return "VARCHAR";
    if (serverType == "bpchar") return "CHAR";
    if (serverType == "text" || serverType == "citext") return "CLOB";
    return UpperCase(serverType);
}

TSchemaColumn ReadColumn(const TPgResult& rows, int row) {
    TSchemaColumn column;
    column.name = rows.Text(row, 1);
    const AnsiString serverType = rows.Text(row, 2);
    column.type = EngineType(serverType);
    // For varchar and bpchar, the server's type modifier also counts a 4-byte header: varchar(40)
    // has atttypmod 44, giving length 40. Without a declared length the modifier is -1, which is
    // kept at 0.
    if (serverType == "varchar" || serverType == "bpchar") column.length = std::max<int>(0, static_cast<int>(rows.Int64(row, 3)) - 4);
    column.nullable = !rows.Boolean(row, 4);
    column.ordinal = static_cast<int>(rows.Int64(row, 5));
    column.defaultExpr = rows.Text(row, 6);
    // attidentity is empty unless the column is an identity column.
    if (!rows.Text(row, 7).empty()) column.identity = "Yes";
    if (column.IsText()) column.collation = serverType == "citext" ? "ANSI_CI" : "ANSI";
    return column;
}

// Whether an index definition (pg_get_indexdef) is the word document of column: the server
// writes the document back with its constants typed, and without the cast for a text column.
bool IndexesWordsOf(const AnsiString& definition, const AnsiString& column) {
    const AnsiString document = "USING gin (to_tsvector('simple'::regconfig, regexp_replace(";
    return ContainsText(definition, document + "(" + column + ")::text, ") ||
           ContainsText(definition, document + column + ", ");
}

} // namespace

TEngineSchema ReadPgSchema(TPgConnection& connection) {
    std::vector<TSchemaTable> tables;
    const TPgResult columns = connection.Execute(
        "SELECT c.relname, a.attname, t.typname, a.atttypmod, a.attnotnull, a.attnum,"
        " coalesce(pg_get_expr(d.adbin, d.adrelid), ''), a.attidentity"
        " FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
        " JOIN pg_type t ON t.oid = a.atttypid"
        " LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum"
        " WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v', 'm')"
        " ORDER BY c.relname, a.attnum");
    for (int row = 0; row < columns.RowCount(); ++row) {
        // The ORDER BY groups the rows by table, so a new table begins whenever the name differs
        // from the previous row's.
        if (tables.empty() || tables.back().name != columns.Text(row, 0)) tables.push_back({columns.Text(row, 0), {}, {}});
        tables.back().columns.push_back(ReadColumn(columns, row));
    }
    const TPgResult indexes = connection.Execute(
        "SELECT c.relname, i.relname, pg_get_indexdef(x.indexrelid)"
        " FROM pg_index x JOIN pg_class c ON c.oid = x.indrelid JOIN pg_class i ON i.oid = x.indexrelid"
        " JOIN pg_am am ON am.oid = i.relam JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE n.nspname = current_schema() AND am.amname = 'gin' ORDER BY i.relname");
    for (int row = 0; row < indexes.RowCount(); ++row)
        for (TSchemaTable& table : tables)
            if (table.name == indexes.Text(row, 0))
                for (const TSchemaColumn& column : table.columns)
                    if (IndexesWordsOf(indexes.Text(row, 2), SqlIdentifier(column.name)) ||
                        IndexesWordsOf(indexes.Text(row, 2), column.name))
                        table.indexes.push_back({indexes.Text(row, 1), "Text Index", {column.name}, {}});
    return TEngineSchema(std::move(tables));
}

} // namespace vux
