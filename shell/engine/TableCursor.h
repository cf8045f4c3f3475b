#pragma once
// TTableCursor: a position in a table's rows in natural (rowid) order, optionally limited by a
// filter expression (already in SQLite's dialect). It reads rows on demand through streaming
// statements, so opening a table of a million rows and reading its first screen costs the same
// as for a small one; counting and record numbers are worked out only when asked for.
//
// The position is before the first row (Bof), on a row (its key, the rowid) or after the last
// row (Eof). Rows are read as the values of the named columns.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "AnsiString.h"
#include "DBTypes.h"
#include "SqliteStatement.h"
#include "Variant.h"

namespace vux {

class TEngineConnection;

class TTableCursor {
public:
    using TRow = std::vector<TVariant>;

    // Prepares the first statement, so a filter the database cannot run fails here
    // (EDatabaseError with the engine's message).
    TTableCursor(TEngineConnection& connection, const AnsiString& table, const std::vector<AnsiString>& columns,
                 std::vector<TFieldType> types, const AnsiString& filter);
    ~TTableCursor();

    void First();
    void Last();
    // Moves to the next / prior row that passes the filter and reads it; at the end the
    // position becomes Eof / Bof and the result is nothing.
    std::optional<TRow> Next();
    std::optional<TRow> Prior();
    // The row at the position, read again (whether or not it passes the filter); nothing when
    // the position is not on a row that exists.
    std::optional<TRow> Current();
    void GoTo(std::int64_t key);
    bool OnRow() const { return where_ == wKey; }
    std::int64_t Key() const { return key_; }

    // Whether the row exists and passes the filter.
    bool Valid(std::int64_t key);
    // Rows that pass the filter (counted once until Invalidate).
    int Count();
    // The number of the row with that key among the rows, from 1 (the rows before it are
    // counted unless the cursor has kept count on its way there).
    int RecNoOf(std::int64_t key);
    // Moves to the row with that number; false (position unchanged) when there is none.
    bool SetRecNo(int recNo);

    // Call before writing to the table: every reading statement stops and counts are forgotten.
    void Invalidate();
    // After the row under the position was deleted: the position moves to the row that
    // followed it, or else the one before it, or else Bof.
    void AfterDelete();

private:
    enum TWhere { wBof, wKey, wEof };
    enum TStream { sNone, sForward, sBackward };

    // A statement of the cursor, prepared on first use.
    struct TLazyStatement {
        AnsiString sql;
        std::unique_ptr<TSqliteStatement> statement;
    };
    TSqliteStatement& Ready(TLazyStatement& lazy);
    std::optional<TRow> Step(TSqliteStatement& statement, TStream direction);
    int CountOf(TLazyStatement& lazy, const std::optional<std::int64_t>& key);

    TEngineConnection& connection_;
    std::vector<TFieldType> types_;
    TWhere where_ = wBof;
    std::int64_t key_ = 0;
    TStream stream_ = sNone;            // the direction of the statement that read the row at the position
    TSqliteStatement* active_ = nullptr; // that statement
    int recNo_ = -1;         // known record number of the position, -1 when not known
    std::int64_t countedKey_ = 0; // the last key counted by RecNoOf, and its number
    int countedRecNo_ = -1;
    int count_ = -1;

    TLazyStatement forwardFromStart_, forwardAfter_, backwardFromEnd_, backwardBefore_;
    TLazyStatement byKey_, valid_, countAll_, countUpTo_, keyAt_;
};

} // namespace vux
