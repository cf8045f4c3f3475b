/*
 * Builds a fixed set of SQL texts from the table, the columns and the filter, and prepares each
 * one only on first use. A move keeps stepping the statement that read the current row while the
 * direction stays the same; otherwise it starts a new statement bounded by the current rowid.
 * Record numbers are tracked while known and counted in SQL otherwise.
 */
#include "TableCursor.h"

#include "EngineConnection.h"
#include "EngineValues.h"
#include "SqlTokens.h"

namespace vux {

TTableCursor::TTableCursor(TEngineConnection& connection, const AnsiString& table, const std::vector<AnsiString>& columns,
                           std::vector<TFieldType> types, const AnsiString& filter)
    : connection_(connection), types_(std::move(types)) {
    // Column 0 of each row statement is the rowid, so the named columns are read from index 1.
    AnsiString select = "SELECT rowid";
    for (const AnsiString& column : columns) select += ", " + SqlIdentifier(column);
    const AnsiString from = " FROM " + SqlIdentifier(table);
    select += from;
    // The filter stands on lines of its own, so a comment at its end cannot reach the rest.
    const AnsiString filtered = Trim(filter).empty() ? AnsiString() : "(\n" + filter + "\n)";
    const AnsiString where = filtered.empty() ? "" : " WHERE " + filtered;
    // The bracketed filter follows the rowid bound with AND, so an OR inside the filter cannot
    // escape that bound.
    const AnsiString and_ = filtered.empty() ? "" : " AND " + filtered;
    forwardFromStart_.sql = select + where + " ORDER BY rowid";
    forwardAfter_.sql = select + " WHERE rowid > ?1" + and_ + " ORDER BY rowid";
    backwardFromEnd_.sql = select + where + " ORDER BY rowid DESC";
    backwardBefore_.sql = select + " WHERE rowid < ?1" + and_ + " ORDER BY rowid DESC";
    byKey_.sql = select + " WHERE rowid = ?1";
    valid_.sql = "SELECT 1" + from + " WHERE rowid = ?1" + and_;
    countAll_.sql = "SELECT count(*)" + from + where;
    countUpTo_.sql = "SELECT count(*)" + from + " WHERE rowid <= ?1" + and_;
    keyAt_.sql = "SELECT rowid" + from + where + " ORDER BY rowid LIMIT 1 OFFSET ?1";
    Ready(forwardFromStart_);
}

TTableCursor::~TTableCursor() = default;

TSqliteStatement& TTableCursor::Ready(TLazyStatement& lazy) {
    // The statement is reset on every reuse, so a read left part-way on it starts over.
    if (!lazy.statement) lazy.statement = std::make_unique<TSqliteStatement>(connection_.Handle(), AnsiToUtf8(lazy.sql));
    lazy.statement->Reset();
    return *lazy.statement;
}

std::optional<TTableCursor::TRow> TTableCursor::Step(TSqliteStatement& statement, TStream direction) {
    // With no row left the stream is dropped, so the next move starts a fresh bounded statement.
    if (!statement.Step()) {
        statement.Reset();
        stream_ = sNone;
        active_ = nullptr;
        return std::nullopt;
    }
    key_ = statement.Int64(0);
    where_ = wKey;
    stream_ = direction;
    active_ = &statement;
    return ReadRow(statement, 1, types_);
}

void TTableCursor::First() {
    where_ = wBof;
    stream_ = sNone;
    recNo_ = 0;
}

void TTableCursor::Last() {
    where_ = wEof;
    stream_ = sNone;
    // Eof is number count+1 when the rows have been counted, so stepping back from it gives count;
    // otherwise the number is unknown.
    recNo_ = count_ >= 0 ? count_ + 1 : -1;
}

std::optional<TTableCursor::TRow> TTableCursor::Next() {
    if (where_ == wEof) return std::nullopt;
    // Only a live forward stream is stepped on; otherwise reading starts from the beginning at
    // Bof, or else just after the current key.
    TSqliteStatement* statement = stream_ == sForward ? active_ : nullptr;
    if (!statement && where_ == wBof) {
        statement = &Ready(forwardFromStart_);
    } else if (!statement) {
        statement = &Ready(forwardAfter_);
        statement->BindInt64(1, key_);
    }
    const int recNo = recNo_;
    std::optional<TRow> row = Step(*statement, sForward);
    if (!row) where_ = wEof;
    // A known number grows by one per row (0 at Bof gives 1 on the first row); an unknown number
    // stays -1.
    recNo_ = row && recNo >= 0 ? recNo + 1 : -1;
    return row;
}

std::optional<TTableCursor::TRow> TTableCursor::Prior() {
    if (where_ == wBof) return std::nullopt;
    TSqliteStatement* statement = stream_ == sBackward ? active_ : nullptr;
    if (!statement && where_ == wEof) {
        statement = &Ready(backwardFromEnd_);
    } else if (!statement) {
        statement = &Ready(backwardBefore_);
        statement->BindInt64(1, key_);
    }
    const int recNo = recNo_;
    std::optional<TRow> row = Step(*statement, sBackward);
    if (!row) where_ = wBof;
    // Going back from record 5 gives 4; from 1 or from an unknown number it becomes -1; running
    // off the start gives 0, Bof's number.
    recNo_ = !row ? 0 : recNo > 1 ? recNo - 1 : -1;
    return row;
}

std::optional<TTableCursor::TRow> TTableCursor::Current() {
    if (where_ != wKey) return std::nullopt;
    TSqliteStatement& statement = Ready(byKey_);
    statement.BindInt64(1, key_);
    // The row is read by key without the filter; a deleted row gives nothing.
    if (!statement.Step()) return std::nullopt;
    TRow row = ReadRow(statement, 1, types_);
    statement.Reset();
    return row;
}

void TTableCursor::GoTo(std::int64_t key) {
    if (where_ == wKey && key_ == key) return; // keeps the reading statement going
    where_ = wKey;
    key_ = key;
    stream_ = sNone;
    active_ = nullptr;
    // The next move starts a bounded statement from this key, and the record number has to be
    // counted again.
    recNo_ = -1;
}

bool TTableCursor::Valid(std::int64_t key) {
    TSqliteStatement& statement = Ready(valid_);
    statement.BindInt64(1, key);
    const bool found = statement.Step();
    statement.Reset();
    return found;
}

int TTableCursor::CountOf(TLazyStatement& lazy, const std::optional<std::int64_t>& key) {
    TSqliteStatement& statement = Ready(lazy);
    if (key) statement.BindInt64(1, *key);
    statement.Step();
    const int count = static_cast<int>(statement.Int64(0));
    statement.Reset();
    return count;
}

int TTableCursor::Count() {
    if (count_ < 0) count_ = CountOf(countAll_, std::nullopt);
    return count_;
}

int TTableCursor::RecNoOf(std::int64_t key) {
    // A number kept on the walk to this key is used as is; otherwise the rows up to the key are
    // counted once and cached for that key.
    if (where_ == wKey && key == key_ && recNo_ >= 0) return recNo_;
    if (countedRecNo_ < 0 || countedKey_ != key) {
        countedRecNo_ = CountOf(countUpTo_, key);
        countedKey_ = key;
    }
    return countedRecNo_;
}

bool TTableCursor::SetRecNo(int recNo) {
    if (recNo < 1) return false;
    TSqliteStatement& statement = Ready(keyAt_);
    // OFFSET skips recNo - 1 rows, so record 3 skips 2.
    statement.BindInt64(1, recNo - 1);
    const bool found = statement.Step();
    const std::int64_t key = found ? statement.Int64(0) : 0;
    statement.Reset();
    if (!found) return false;
    GoTo(key);
    recNo_ = recNo;
    return true;
}

void TTableCursor::Invalidate() {
    for (TLazyStatement* lazy : {&forwardFromStart_, &forwardAfter_, &backwardFromEnd_, &backwardBefore_, &byKey_,
                                 &valid_, &countAll_, &countUpTo_, &keyAt_})
        if (lazy->statement) lazy->statement->Reset();
    stream_ = sNone;
    active_ = nullptr;
    count_ = -1;
    recNo_ = -1;
    countedRecNo_ = -1;
}

void TTableCursor::AfterDelete() {
    Invalidate();
    if (where_ != wKey) return;
    // With the stream dropped, Next reads after the deleted key; failing that, the position is Eof
    // and Prior reads the last row, ending at Bof when no rows are left.
    if (!Next()) Prior();
}

} // namespace vux
