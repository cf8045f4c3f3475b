/*
 * Builds the demonstration database in a temporary file beside the final one, and moves it into
 * place only after every step has succeeded. BuildDemoDatabase opens a connection on the build
 * file and runs Demo.sql. It then hands a TSqliteTarget to WriteDemoRows inside one transaction,
 * and afterwards runs DemoIndexes.sql and ANALYZE. The target gives the row writer one
 * TSqliteInsert per table: a prepared INSERT whose parameters are bound one by one in column order
 * and run once per row. Any exception deletes the build file and its side files before it
 * propagates.
 */
#include "DemoBuilder.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "ConfigStore.h"
#include "DemoRows.h"
#include "EngineConnection.h"
#include "Exceptions.h"
#include "FilePath.h"

namespace vux {

namespace {

namespace fs = std::filesystem;

// Runs every statement of an SQL file of the demonstration.
void RunScript(TEngineConnection& connection, const AnsiString& path) {
    // Statements run one at a time in file order, so a later statement can use the tables that
    // earlier ones create.
    for (const AnsiString& statement : ReadDemoScript(path)) connection.Execute(statement);
}

// Values go to parameters 1, 2, ... in the order of the columns given to the constructor; each
// Bind call takes the next number.
class TSqliteInsert : public TDemoInsert {
public:
    TSqliteInsert(TEngineConnection& connection, const AnsiString& table, const std::vector<AnsiString>& columns)
        : statement_(connection.Prepare(Sql(table, columns))) {}

protected:
    void BindNull() override { statement_.BindNull(++index_); }
    void BindText(std::string_view value) override { statement_.BindText(++index_, value); }
    void BindInt(std::int64_t value) override { statement_.BindInt64(++index_, value); }
    void BindFloat(double value) override { statement_.BindDouble(++index_, value); }
    void BindBoolean(bool value) override { statement_.BindInt64(++index_, value ? 1 : 0); }
    void InsertRow() override {
        statement_.Run();
        statement_.Reset();
        // Back to zero so that the next row binds from parameter 1 again.
        index_ = 0;
    }

private:
    static AnsiString Sql(const AnsiString& table, const std::vector<AnsiString>& columns) {
        AnsiString names, markers;
        for (size_t i = 0; i < columns.size(); ++i) {
            names += (i ? ", " : "") + columns[i];
            // Numbered markers: for columns {a, b} of table T this gives "INSERT INTO T (a, b)
            // VALUES (?1, ?2)".
            markers += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        return "INSERT INTO " + table + " (" + names + ") VALUES (" + markers + ")";
    }

    TSqliteStatement statement_;
    int index_ = 0;
};

class TSqliteTarget : public TDemoTarget {
public:
    explicit TSqliteTarget(TEngineConnection& connection) : connection_(connection) {}
    std::unique_ptr<TDemoInsert> Insert(const AnsiString& table, const std::vector<AnsiString>& columns) override {
        return std::make_unique<TSqliteInsert>(connection_, table, columns);
    }

private:
    // Held by reference, so the connection must outlive the target and every insert it hands out.
    TEngineConnection& connection_;
};

void RemoveDatabaseFiles(const AnsiString& path) {
    // The main file plus the journal, WAL and shared-memory files SQLite may leave; a file that is
    // not there is skipped.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(FileSystemPath(path + suffix));
}

} // namespace

void BuildDemoDatabase(const TDemoOptions& options) {
    fs::create_directories(FileSystemPath(options.outputFolder));
    const AnsiString finalPath = JoinPath(options.outputFolder, "Demo.db");
    const AnsiString buildPath = finalPath + ".building";
    RemoveDatabaseFiles(buildPath);
    try {
        TEngineConnection connection(buildPath, true);
        // Any failure deletes the whole build file, so nothing needs the journal or disk syncs to
        // recover it.
        ExecuteSql(connection.Handle(), "PRAGMA journal_mode = OFF");
        ExecuteSql(connection.Handle(), "PRAGMA synchronous = OFF");
        RunScript(connection, JoinPath(options.sourceFolder, "Demo.sql"));
        connection.InTransaction([&] {
            TSqliteTarget target(connection);
            WriteDemoRows(target, options.sourceFolder, options.seed, options.companies);
        });
        // Runs only once every row is written.
        RunScript(connection, JoinPath(options.sourceFolder, "DemoIndexes.sql"));
        ExecuteSql(connection.Handle(), "ANALYZE");
    } catch (...) {
        RemoveDatabaseFiles(buildPath);
        throw;
    }
    // The connection was closed at the end of the try block, so the finished file can be renamed
    // over the place of the removed old database.
    RemoveDatabaseFiles(finalPath);
    fs::rename(FileSystemPath(buildPath), FileSystemPath(finalPath));
    if (!options.catalogue) return;
    TConfigStore config(options.outputFolder);
    // ALTER when DatabaseFolder reports a folder for Demo, CREATE otherwise, so a rebuild updates
    // the catalogue entry instead of adding a second one.
    const char* verb = config.DatabaseFolder("Demo") ? "ALTER" : "CREATE";
    config.Execute(AnsiString(verb) + " DATABASE Demo PATH " + QuotedStr(options.outputFolder));
}

} // namespace vux
