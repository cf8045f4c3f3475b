/*
 * Copies an engine schema into three per-connection temporary tables so the server can answer
 * queries on the engine's information tables. Inside one transaction the tables are created when
 * missing and emptied. Then each table of the schema adds one row per column, one per index and
 * one per indexed column. PgInformationTable gives the schema-qualified name that statements use,
 * while creation uses the bare name.
 */
#include "PgInformationSchema.h"

#include "PgConnection.h"

namespace vux {

namespace {

// An empty text binds SQL NULL, so an empty collation or expression reads as null. Returns params
// so calls can be chained.
TPgParams& Optional(TPgParams& params, const AnsiString& value) { return value.empty() ? params.Null() : params.Text(value); }

// LowerCase matches the name PostgreSQL stores for an unquoted identifier: "TableColumns" is
// created as vux_information_tablecolumns, which the qualified name then finds.
AnsiString TemporaryName(std::string_view table) { return "vux_information_" + LowerCase(table); }

} // namespace

// pg_temp names the connection's own temporary schema, so a permanent table of the same name
// elsewhere on the search path is never reached instead.
AnsiString PgInformationTable(std::string_view table) { return "pg_temp." + TemporaryName(table); }

void WritePgInformationSchema(TPgConnection& connection, const TEngineSchema& schema) {
    const AnsiString columns = PgInformationTable("TableColumns"), indexes = PgInformationTable("Indexes"),
                     indexColumns = PgInformationTable("IndexColumns");
    // Creating, emptying and filling form one transaction, so a failure leaves the previous rows
    // in place.
    connection.InTransaction([&] {
        connection.Execute("CREATE TEMPORARY TABLE IF NOT EXISTS " + TemporaryName("TableColumns") +
                           " (TableName citext, Name citext, OrdinalPos integer, Type citext, Length integer,"
                           " \"collation\" citext, Nullable boolean, DefaultExpr text, Generated text, Computed text,"
                           " Identity text)");
        connection.Execute("CREATE TEMPORARY TABLE IF NOT EXISTS " + TemporaryName("Indexes") +
                           " (TableName citext, Name citext, Type citext)");
        connection.Execute("CREATE TEMPORARY TABLE IF NOT EXISTS " + TemporaryName("IndexColumns") +
                           " (TableName citext, IndexName citext, ColumnName citext, OrdinalPos integer)");
        // IF NOT EXISTS keeps the tables of an earlier call on this connection, so their old rows
        // must go first.
        for (const AnsiString& table : {columns, indexes, indexColumns}) connection.Execute("DELETE FROM " + table);
        for (const TSchemaTable& table : schema.Tables()) {
            for (const TSchemaColumn& c : table.columns) {
                TPgParams params;
                params.Text(table.name).Text(c.name).Int64(c.ordinal).Text(c.type).Int64(c.length);
                Optional(params, c.collation).Boolean(c.nullable);
                // Binds $8 to $11 in column order: defaultExpr, generated, computed, identity.
                Optional(Optional(Optional(Optional(params, c.defaultExpr), c.generated), c.computed), c.identity);
                connection.Execute("INSERT INTO " + columns + " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)", params);
            }
            for (const TSchemaIndex& index : table.indexes) {
                connection.Execute("INSERT INTO " + indexes + " VALUES ($1, $2, $3)",
                                   TPgParams().Text(table.name).Text(index.name).Text(index.type));
                // OrdinalPos counts from 1: the first column of an index, at position 0, is stored
                // as 1.
                for (size_t position = 0; position < index.columns.size(); ++position)
                    connection.Execute("INSERT INTO " + indexColumns + " VALUES ($1, $2, $3, $4)",
                                       TPgParams().Text(table.name).Text(index.name).Text(index.columns[position])
                                           .Int64(static_cast<std::int64_t>(position) + 1));
            }
        }
    });
}

} // namespace vux
