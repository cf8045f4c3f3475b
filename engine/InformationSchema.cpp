/*
 * Gives each connection an in-memory attached database named Information whose three tables
 * describe every table's columns, its indexes and the columns of each index.
 * AttachInformationSchema creates the empty tables once; WriteInformationSchema replaces their
 * whole content from a TEngineSchema inside a savepoint, so a failure partway leaves the previous
 * content in place. Names are compared without regard to case.
 */
#include "InformationSchema.h"

#include "SqliteStatement.h"

namespace vux {

namespace {

// Empty strings are stored as NULL, so a missing collation, default or identity can be found with
// IS NULL.
void BindOptional(TSqliteStatement& statement, int index, const AnsiString& value) {
    if (value.empty())
        statement.BindNull(index);
    else
        statement.BindText(index, value);
}

} // namespace

void AttachInformationSchema(sqlite3* db) {
    // A ":memory:" database lives only as long as the connection and is never written to the
    // database file.
    ExecuteSql(db, "ATTACH DATABASE ':memory:' AS Information");
    ExecuteSql(db, "CREATE TABLE Information.TableColumns (TableName TEXT COLLATE NOCASE, Name TEXT COLLATE NOCASE,"
                   " OrdinalPos INTEGER, Type TEXT COLLATE NOCASE, Length INTEGER, Collation TEXT COLLATE NOCASE,"
                   " Nullable BOOLEAN, DefaultExpr TEXT, Generated TEXT, Computed TEXT, Identity TEXT)");
    ExecuteSql(db, "CREATE TABLE Information.Indexes (TableName TEXT COLLATE NOCASE, Name TEXT COLLATE NOCASE,"
                   " Type TEXT COLLATE NOCASE)");
    ExecuteSql(db, "CREATE TABLE Information.IndexColumns (TableName TEXT COLLATE NOCASE,"
                   " IndexName TEXT COLLATE NOCASE, ColumnName TEXT COLLATE NOCASE, OrdinalPos INTEGER)");
}

void WriteInformationSchema(sqlite3* db, const TEngineSchema& schema) {
    // A savepoint works whether or not a transaction is already open on the connection.
    ExecuteSql(db, "SAVEPOINT vux_information");
    try {
        for (const char* table : {"TableColumns", "Indexes", "IndexColumns"})
            ExecuteSql(db, std::string("DELETE FROM Information.") + table);
        // Each insert is prepared once and reused for every row, with Reset before the next
        // binding.
        TSqliteStatement column(db, "INSERT INTO Information.TableColumns VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
        TSqliteStatement index(db, "INSERT INTO Information.Indexes VALUES (?1, ?2, ?3)");
        TSqliteStatement indexColumn(db, "INSERT INTO Information.IndexColumns VALUES (?1, ?2, ?3, ?4)");
        for (const TSchemaTable& table : schema.Tables()) {
            for (const TSchemaColumn& c : table.columns) {
                column.BindText(1, table.name);
                column.BindText(2, c.name);
                column.BindInt64(3, c.ordinal);
                column.BindText(4, c.type);
                column.BindInt64(5, c.length);
                BindOptional(column, 6, c.collation);
                column.BindInt64(7, c.nullable);
                BindOptional(column, 8, c.defaultExpr);
                BindOptional(column, 9, c.generated);
                BindOptional(column, 10, c.computed);
                BindOptional(column, 11, c.identity);
                column.Run();
                column.Reset();
            }
            for (const TSchemaIndex& i : table.indexes) {
                index.BindText(1, table.name);
                index.BindText(2, i.name);
                index.BindText(3, i.type);
                index.Run();
                index.Reset();
                for (size_t position = 0; position < i.columns.size(); ++position) {
                    indexColumn.BindText(1, table.name);
                    indexColumn.BindText(2, i.name);
                    indexColumn.BindText(3, i.columns[position]);
                    // Index column positions are stored counting from 1.
                    indexColumn.BindInt64(4, static_cast<std::int64_t>(position) + 1);
                    indexColumn.Run();
                    indexColumn.Reset();
                }
            }
        }
    } catch (...) {
        // ROLLBACK TO undoes the work but keeps the savepoint open, so it is then released before
        // the error is rethrown.
        ExecuteSql(db, "ROLLBACK TO vux_information");
        ExecuteSql(db, "RELEASE vux_information");
        throw;
    }
    ExecuteSql(db, "RELEASE vux_information");
}

} // namespace vux
