#pragma once
// One open catalogue database: an SQLite connection with the engine's functions registered,
// the information schema attached, and the statement translator in front of every statement.
// The schema the translator and the information schema read is re-read whenever the database's
// schema has changed (by this connection or any other).

#include <cstdint>
#include <memory>
#include <string_view>

#include "AnsiString.h"
#include "EngineSchema.h"
#include "SqliteStatement.h"

struct sqlite3;

namespace vux {

class TEngineConnection {
public:
    // How long a statement waits for another program's lock before it fails with EDatabaseBusy.
    static constexpr int kBusyWaitMs = 1000;

    // Opens the database file (a Windows-1252 path). With create false a missing file fails
    // with EDatabaseError naming the file.
    explicit TEngineConnection(const AnsiString& path, bool create = false);
    ~TEngineConnection();
    TEngineConnection(const TEngineConnection&) = delete;
    TEngineConnection& operator=(const TEngineConnection&) = delete;

    const AnsiString& Path() const { return path_; }
    // Whether the database file was deleted or moved away since it was opened.
    bool FileHasMoved() const;
    // Raises EDatabaseGone when it was: called before every write, as write-ahead logging
    // would go on writing to a file that no longer has a name.
    void CheckFile() const;
    sqlite3* Handle() const { return db_; }
    const TEngineSchema& Schema();

    // Translates and prepares one statement (see TSqliteStatement for what is refused).
    TSqliteStatement Prepare(std::string_view sql);
    // As Prepare, for a statement run to read on the user's behalf: it must be one SELECT (or
    // WITH ... SELECT, or VALUES) that SQLite reports as changing nothing and that yields rows.
    // Anything else fails with EDatabaseError "Only a statement that reads can be run here: "
    // followed by the statement, and nothing of it runs.
    TSqliteStatement PrepareReading(std::string_view sql);
    // The check of PrepareReading on a statement prepared from sql.
    static void CheckReading(const TSqliteStatement& statement, std::string_view sql);
    // Runs one statement, the engine's own (CREATE TEXT INDEX) included; returns the number of
    // rows it changed.
    std::int64_t Execute(std::string_view sql);
    // Whether the statement is one that Execute runs itself instead of preparing it.
    static bool IsEngineStatement(std::string_view sql);

    // The SQLite expression for a filter over table.
    AnsiString TranslateFilter(std::string_view filter, std::string_view table);
    // The SQLite text of a statement, without preparing it.
    AnsiString TranslateStatement(std::string_view sql);

    // A token that differs whenever rows of the database may have changed since it was taken,
    // through this connection or any other; for answers kept about the rows (counts).
    struct TDataVersion {
        std::int64_t own = -1;
        std::int64_t others = -1;
        bool operator==(const TDataVersion&) const = default;
    };
    TDataVersion DataVersion();

    // Runs fn inside a transaction: committed when it returns, rolled back when it throws.
    template <typename Fn>
    void InTransaction(Fn&& fn) {
        ExecuteSql(db_, "SAVEPOINT vux_work");
        try {
            fn();
        } catch (...) {
            ExecuteSql(db_, "ROLLBACK TO vux_work");
            ExecuteSql(db_, "RELEASE vux_work");
            throw;
        }
        ExecuteSql(db_, "RELEASE vux_work");
    }

private:
    std::int64_t SchemaVersion();

    AnsiString path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<TSqliteStatement> versionStatement_;
    std::unique_ptr<TSqliteStatement> dataVersionStatement_;
    TEngineSchema schema_;
    std::int64_t schemaVersion_ = -1;
    std::int64_t informationVersion_ = -1;
};

} // namespace vux
