#pragma once
// A prepared SQLite statement that owns its handle, reads and writes Windows-1252 text (UTF-8
// only inside SQLite) and turns every SQLite failure into EDatabaseError with SQLite's message,
// except the ones a user can act on, which get messages of their own: another program holding
// the database's write lock longer than the connection waits (EDatabaseBusy), and a database
// file deleted or moved while it was open (EDatabaseGone), a statement the user stopped
// (EStatementCancelled). Each step is engine work (TEngineWork).

#include <cstdint>
#include <string_view>

#include "AnsiString.h"
#include "Exceptions.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vux {

// Another program is writing to the database: nothing was done, and the same call may succeed
// a moment later.
class EDatabaseBusy : public EDatabaseError {
public:
    static constexpr const char* kMessage = "Another program is writing to the database. Try again in a moment.";
    explicit EDatabaseBusy(const AnsiString& message = kMessage) : EDatabaseError(message) {}
};

// The user stopped a statement that ran long (TEngineActivity).
class EStatementCancelled : public EDatabaseError {
public:
    EStatementCancelled() : EDatabaseError("The statement was cancelled.") {}
};

// The database file was deleted or moved away while the program had it open.
class EDatabaseGone : public EDatabaseError {
public:
    explicit EDatabaseGone(const AnsiString& path)
        : EDatabaseError("The database file " + path + " is gone: it was deleted or moved while the program ran.") {}
};

class TSqliteStatement {
public:
    // Prepares utf8Sql, which must hold exactly one statement: an empty text (or one of
    // comments only) fails with "The statement is empty", and any further statement after the
    // first fails with "Only one statement can be run at a time"; nothing runs in either case.
    TSqliteStatement(sqlite3* db, std::string_view utf8Sql);
    ~TSqliteStatement();
    TSqliteStatement(TSqliteStatement&& other) noexcept;
    TSqliteStatement& operator=(TSqliteStatement&& other) noexcept;
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    // Runs to the next row: true when a row is ready, false when the statement is done.
    bool Step();
    // Steps until done (for statements that return no rows).
    void Run();
    // Makes the statement ready to run again; bound values stay.
    void Reset();

    int ParameterCount() const;
    // Index (from 1) of the parameter written ":name"; 0 when the statement has none of that name.
    int ParameterIndex(std::string_view name) const;
    AnsiString ParameterName(int index) const; // without its ":"
    void BindNull(int index);
    void BindText(int index, std::string_view ansi);
    void BindInt64(int index, std::int64_t value);
    void BindDouble(int index, double value);
    void ClearBindings();

    int ColumnCount() const;
    AnsiString ColumnName(int column) const;
    AnsiString DeclaredType(int column) const; // empty for an expression
    bool IsNull(int column) const;
    bool IsInteger(int column) const;
    bool IsFloat(int column) const;
    AnsiString Text(int column) const;
    std::int64_t Int64(int column) const;
    double Double(int column) const;

    sqlite3_stmt* Handle() const { return stmt_; }

private:
    void Check(int resultCode) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs one UTF-8 statement that returns no rows.
void ExecuteSql(sqlite3* db, std::string_view utf8Sql);

// Plain ASCII text, by far the most stored text, is the same in both encodings.
bool IsAscii(std::string_view text);

} // namespace vux
