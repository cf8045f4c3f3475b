/*
 * Wraps one SQLite prepared statement for the engine. The constructor prepares the text and
 * rejects any second statement after the first. Step runs the statement as engine work and turns
 * failures into the engine's exceptions through TFailure. Bind and column calls convert between
 * the program's ANSI text and SQLite's UTF-8, and skip the conversion for pure ASCII. Preparing
 * and stepping both refuse to run from inside the engine's progress handler.
 */
#include "SqliteStatement.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <utility>

#include "EngineActivity.h"
#include "Exceptions.h"

namespace vux {

namespace {
// The connection's last error, taken before anything else can replace it.
struct TFailure {
    explicit TFailure(sqlite3* db)
        : code(sqlite3_extended_errcode(db)), message(Utf8ToAnsi(sqlite3_errmsg(db))), file(Utf8ToAnsi(sqlite3_db_filename(db, "main"))) {}
    [[noreturn]] void Raise() const {
        // Masking with 0xff reduces an extended code to its primary code, so every extended
        // variant of SQLITE_BUSY becomes EDatabaseBusy.
        if ((code & 0xff) == SQLITE_BUSY) throw EDatabaseBusy();
        if (code == SQLITE_INTERRUPT) throw EStatementCancelled();
        // This compares the full extended code, so other read-only failures fall through to
        // EDatabaseError.
        if (code == SQLITE_READONLY_DBMOVED) throw EDatabaseGone(file);
        throw EDatabaseError(message);
    }
    int code;
    AnsiString message;
    AnsiString file;
};

[[noreturn]] void Fail(sqlite3* db) { TFailure(db).Raise(); }

// SQLite allows no call on a connection from inside its progress handler, where the program may
// be handling events.
void CheckNotInsideProgress() {
    if (InsideEngineProgress()) throw EDatabaseError("The database is busy with a statement that is still running");
}
} // namespace

// Eight bytes at a time: a byte at or above 0x80 sets a top bit.
bool IsAscii(std::string_view text) {
    // Each byte of an eight-byte word contributes its top bit to this mask.
    constexpr std::uint64_t kTopBits = 0x8080808080808080u;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // memcpy allows a read at any alignment, and byte order does not matter because every
        // byte's top bit is tested.
        std::memcpy(&word, text.data() + i, sizeof word);
        if (word & kTopBits) return false;
    }
    // The last 0 to 7 bytes are checked one at a time: 13 bytes are one word, then 5 bytes. Empty
    // text is ASCII.
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

TSqliteStatement::TSqliteStatement(sqlite3* db, std::string_view utf8Sql) : db_(db) {
    CheckNotInsideProgress();
    const char* tail = nullptr;
    // The length is passed, so the SQL needs no terminator. On success stmt_ stays null when the
    // text holds only spaces or comments.
    if (sqlite3_prepare_v2(db, utf8Sql.data(), static_cast<int>(utf8Sql.size()), &stmt_, &tail) != SQLITE_OK) Fail(db);
    if (!stmt_) throw EDatabaseError("The statement is empty");
    // The rest may hold only spaces, comments and semicolons.
    const char* end = utf8Sql.data() + utf8Sql.size();
    // Each pass prepares the next piece of the remainder. A piece of only whitespace, comments or
    // semicolons yields no statement and SQLITE_OK.
    while (tail && tail < end) {
        sqlite3_stmt* next = nullptr;
        const char* nextTail = nullptr;
        const int rc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &next, &nextTail);
        if (next) {
            sqlite3_finalize(next);
            // The first statement is finalized here, because the destructor does not run when a
            // constructor throws.
            sqlite3_finalize(std::exchange(stmt_, nullptr));
            throw EDatabaseError("Only one statement can be run at a time");
        }
        if (rc != SQLITE_OK) {
            // The failure is captured before finalize runs, so the error raised is the one from
            // the remainder's prepare.
            const TFailure failure(db);
            sqlite3_finalize(std::exchange(stmt_, nullptr));
            failure.Raise();
        }
        // If the remainder makes no progress, the loop ends instead of spinning.
        if (nextTail == tail) break;
        tail = nextTail;
    }
}

TSqliteStatement::~TSqliteStatement() { sqlite3_finalize(stmt_); }

// The moved-from object keeps a null handle, and finalizing a null handle does nothing in SQLite.
TSqliteStatement::TSqliteStatement(TSqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

TSqliteStatement& TSqliteStatement::operator=(TSqliteStatement&& other) noexcept {
    if (this != &other) {
        // The self-assignment check keeps the object from finalizing the very handle it would then
        // keep.
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

void TSqliteStatement::Check(int resultCode) const {
    if (resultCode != SQLITE_OK) Fail(db_);
}

bool TSqliteStatement::Step() {
    CheckNotInsideProgress();
    // Held for the whole of sqlite3_step, so the step counts as engine work.
    const TEngineWork work;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const TFailure failure(db_);
    // Reset after the failure is captured, so the statement can be stepped again later.
    sqlite3_reset(stmt_);
    failure.Raise();
}

// Any rows the statement returns are stepped past and discarded.
void TSqliteStatement::Run() {
    while (Step()) {
    }
}

void TSqliteStatement::Reset() { sqlite3_reset(stmt_); }

int TSqliteStatement::ParameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

int TSqliteStatement::ParameterIndex(std::string_view name) const {
    // With the ":" prefix only parameters written ":name" match. For example, "id" looks up ":id".
    const std::string marker = ":" + AnsiToUtf8(name);
    return sqlite3_bind_parameter_index(stmt_, marker.c_str());
}

AnsiString TSqliteStatement::ParameterName(int index) const {
    const char* name = sqlite3_bind_parameter_name(stmt_, index);
    // The first character, the parameter's prefix, is dropped. A nameless "?" parameter gives null
    // here and so an empty name.
    return name ? Utf8ToAnsi(name + 1) : AnsiString();
}

void TSqliteStatement::BindNull(int index) { Check(sqlite3_bind_null(stmt_, index)); }

void TSqliteStatement::BindText(int index, std::string_view ansi) {
    const std::string utf8 = IsAscii(ansi) ? std::string(ansi) : AnsiToUtf8(ansi);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // this method returns.
    Check(sqlite3_bind_text(stmt_, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
}

void TSqliteStatement::BindInt64(int index, std::int64_t value) { Check(sqlite3_bind_int64(stmt_, index, value)); }

void TSqliteStatement::BindDouble(int index, double value) { Check(sqlite3_bind_double(stmt_, index, value)); }

void TSqliteStatement::ClearBindings() { sqlite3_clear_bindings(stmt_); }

int TSqliteStatement::ColumnCount() const { return sqlite3_column_count(stmt_); }

AnsiString TSqliteStatement::ColumnName(int column) const { return Utf8ToAnsi(sqlite3_column_name(stmt_, column)); }

AnsiString TSqliteStatement::DeclaredType(int column) const {
    const char* type = sqlite3_column_decltype(stmt_, column);
    return type ? AnsiString(type) : AnsiString();
}

bool TSqliteStatement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
bool TSqliteStatement::IsInteger(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER; }
bool TSqliteStatement::IsFloat(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_FLOAT; }

AnsiString TSqliteStatement::Text(int column) const {
    // A NULL column gives a null pointer and so empty text. sqlite3_column_bytes is read after the
    // text, so it gives the UTF-8 byte length.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) return AnsiString();
    const std::string_view utf8(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
    return IsAscii(utf8) ? AnsiString(utf8) : Utf8ToAnsi(utf8);
}

std::int64_t TSqliteStatement::Int64(int column) const { return sqlite3_column_int64(stmt_, column); }
double TSqliteStatement::Double(int column) const { return sqlite3_column_double(stmt_, column); }

// The temporary statement is finalized at the end of this expression, and text holding two
// statements throws before anything runs.
void ExecuteSql(sqlite3* db, std::string_view utf8Sql) { TSqliteStatement(db, utf8Sql).Run(); }

} // namespace vux
