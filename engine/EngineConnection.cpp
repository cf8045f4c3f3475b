#include "EngineConnection.h"

#include <sqlite3.h>

#include <cctype>

#include "EngineActivity.h"
#include "Exceptions.h"
#include "InformationSchema.h"
#include "KeyMarks.h"
#include "LikeMatch.h"
#include "SqlTokens.h"
#include "SqlTranslator.h"
#include "TextIndex.h"
#include "TextSearch.h"

namespace vux {

namespace {
// Virtual machine steps between calls of the progress handler: a fraction of a millisecond.
constexpr int kProgressSteps = 4000;

// The first word of a statement, after spaces and comments (without reading the rest).
std::string_view FirstWord(std::string_view sql) {
    size_t start = 0;
    while (start < sql.size()) {
        if (static_cast<unsigned char>(sql[start]) <= ' ') {
            ++start;
        } else if (sql.substr(start, 2) == "--") {
            start = sql.find('\n', start);
        } else if (sql.substr(start, 2) == "/*") {
            start = sql.find("*/", start + 2);
            if (start != std::string_view::npos) start += 2;
        } else {
            break;
        }
    }
    if (start >= sql.size()) return {};
    size_t end = start;
    while (end < sql.size() && (std::isalpha(static_cast<unsigned char>(sql[end])) || sql[end] == '_')) ++end;
    return sql.substr(start, end - start);
}
} // namespace

TEngineConnection::TEngineConnection(const AnsiString& path, bool create) : path_(path) {
    // Connections are used from one thread only, so SQLite's own locking is not needed.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(AnsiToUtf8(path).c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const AnsiString reason = db_ ? Utf8ToAnsi(sqlite3_errmsg(db_)) : AnsiString("out of memory");
        sqlite3_close(db_);
        throw EDatabaseError("Cannot open the database file " + path + ": " + reason);
    }
    try {
        sqlite3_extended_result_codes(db_, 1);
        // Another program's write holds this one's writes (and, on a rollback journal, its
        // reads) for at most a second; then EDatabaseBusy says so and the window goes on.
        sqlite3_busy_timeout(db_, kBusyWaitMs);
        // Other programs share the file. With write-ahead logging readers never wait for a
        // writer, nor a writer for readers; a file that cannot be switched (read-only, or held
        // by another program just now) keeps its journal.
        try {
            ExecuteSql(db_, "PRAGMA journal_mode = WAL");
        } catch (const EDatabaseError&) {
        }
        // Double quotes always mean identifiers: an unknown quoted name is an error, never a string.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        ExecuteSql(db_, "PRAGMA foreign_keys = ON");
        // Rows are read by rowid all over large tables (word searches, counts): map the file
        // instead of copying its pages, and keep more of them.
        ExecuteSql(db_, "PRAGMA mmap_size = 1073741824");
        ExecuteSql(db_, "PRAGMA cache_size = -32768");
        // Long statements can be watched and stopped (TEngineActivity).
        sqlite3_progress_handler(db_, kProgressSteps, EngineProgress, nullptr);
        RegisterTextSearch(db_);
        RegisterLikeMatch(db_);
        RegisterKeyMarks(db_);
        AttachInformationSchema(db_);
        // Reading the schema also proves the file is a database.
        Schema();
    } catch (...) {
        versionStatement_.reset();
        dataVersionStatement_.reset();
        sqlite3_close(db_);
        throw;
    }
}

TEngineConnection::~TEngineConnection() {
    versionStatement_.reset();
    dataVersionStatement_.reset();
    sqlite3_close(db_);
}

bool TEngineConnection::FileHasMoved() const {
    int moved = 0;
    return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

void TEngineConnection::CheckFile() const {
    if (FileHasMoved()) throw EDatabaseGone(path_);
}

std::int64_t TEngineConnection::SchemaVersion() {
    if (!versionStatement_) versionStatement_ = std::make_unique<TSqliteStatement>(db_, "PRAGMA main.schema_version");
    versionStatement_->Step();
    const std::int64_t version = versionStatement_->Int64(0);
    versionStatement_->Reset();
    return version;
}

TEngineConnection::TDataVersion TEngineConnection::DataVersion() {
    if (!dataVersionStatement_) dataVersionStatement_ = std::make_unique<TSqliteStatement>(db_, "PRAGMA main.data_version");
    dataVersionStatement_->Step();
    const std::int64_t others = dataVersionStatement_->Int64(0);
    dataVersionStatement_->Reset();
    return {sqlite3_total_changes64(db_), others};
}

const TEngineSchema& TEngineConnection::Schema() {
    const std::int64_t version = SchemaVersion();
    if (version != schemaVersion_) {
        schema_ = TEngineSchema::Read(db_);
        schemaVersion_ = version;
    }
    return schema_;
}

TSqliteStatement TEngineConnection::Prepare(std::string_view sql) {
    const TSqlTranslation translation = TSqlTranslator(Schema()).Statement(sql);
    if (translation.readsInformation && informationVersion_ != schemaVersion_) {
        WriteInformationSchema(db_, schema_);
        informationVersion_ = schemaVersion_;
    }
    return TSqliteStatement(db_, AnsiToUtf8(translation.text));
}

TSqliteStatement TEngineConnection::PrepareReading(std::string_view sql) {
    TSqliteStatement statement = Prepare(sql);
    CheckReading(statement, sql);
    return statement;
}

void TEngineConnection::CheckReading(const TSqliteStatement& statement, std::string_view sql) {
    const std::string_view first = FirstWord(sql);
    const bool select = SameText(first, "SELECT") || SameText(first, "WITH") || SameText(first, "VALUES");
    // What SQLite prepared decides: a WITH clause may lead to a DELETE, and a first word
    // alone says nothing about what follows it.
    if (select && sqlite3_stmt_readonly(statement.Handle()) && statement.ColumnCount() > 0) return;
    throw EDatabaseError("Only a statement that reads can be run here: " + Trim(AnsiString(sql)));
}

bool TEngineConnection::IsEngineStatement(std::string_view sql) { return IsCreateTextIndex(TokenizeSql(sql)); }

std::int64_t TEngineConnection::Execute(std::string_view sql) {
    CheckFile();
    const std::vector<TSqlToken> tokens = TokenizeSql(sql);
    if (IsCreateTextIndex(tokens)) {
        CreateTextIndex(db_, Schema(), tokens);
        return 0;
    }
    TSqliteStatement statement = Prepare(sql);
    statement.Run();
    return sqlite3_stmt_readonly(statement.Handle()) ? 0 : sqlite3_changes64(db_);
}

AnsiString TEngineConnection::TranslateFilter(std::string_view filter, std::string_view table) {
    return TSqlTranslator(Schema()).Filter(filter, table);
}

AnsiString TEngineConnection::TranslateStatement(std::string_view sql) {
    return TSqlTranslator(Schema()).Statement(sql).text;
}

} // namespace vux
