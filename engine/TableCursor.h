#pragma once
// TTableCursor: a position in a table's rows in natural (rowid) order, optionally limited by a
// filter expression (already in SQLite's dialect). It reads rows on demand through streaming
// statements, so opening a table of a million rows and reading its first screen costs the same
// as for a small one.
//
// Record numbers, the count and positioning by number come from the keys of the rows shown
// (TKeyRanks), learnt once when first asked and then answered in a few steps at any depth, kept
// up to date through the cursor's own writes. Without a filter the keys are known from the
// table's count and its lowest and highest rowid when the rowids have no gaps. Under a filter
// SQLite finds its matches' keys in one pass (through an index where the filter allows one),
// when the count is first asked for a filter answered through an index, and otherwise when a
// record is first reached by number; until then a filter that must read the table to find its
// matches counts them with count(*) and knows a record number only where the cursor has counted
// its way (from the first or the last row), answering -1 elsewhere. Any change to the database
// made elsewhere makes the cursor learn its answers again.
//
// The position is before the first row (Bof), on a row (its key, the rowid) or after the last
// row (Eof). Rows are read as the values of the named columns.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "AnsiString.h"
#include "DBTypes.h"
#include "EngineConnection.h"
#include "KeyRanks.h"
#include "SqliteStatement.h"
#include "Variant.h"

namespace vux {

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
    // Whether record numbers, the count and SetRecNo are cheap at every position: without a
    // filter, or under one SQLite answers through an index.
    bool Sequenced() const { return !filtered_ || throughIndex_; }
    // Rows that pass the filter.
    int Count();
    // The number of the row with that key among the rows, from 1; 0 when the row is not among
    // them; -1 when a filtered cursor does not know it cheaply.
    int RecNoOf(std::int64_t key);
    // Moves to the row with that number; false (position unchanged) when there is none.
    bool SetRecNo(int recNo);

    // Stops every reading statement (before the table is written, to read it afresh, or to let
    // go of the database between the user's actions); the position stays.
    void Invalidate();
    // Re-reads the table: everything learnt about its rows is forgotten.
    void Forget();
    // Bracket one write to the table through the cursor's connection: BeforeWrite with the
    // key of the row written (nothing for a new row), AfterWrite with the key it has afterwards,
    // or nothing when the row under the position was deleted. Counts and record numbers are
    // adjusted instead of learnt again. The position goes to the row written; after a deletion
    // to the row that followed it, or else the one before it, or else Bof.
    void BeforeWrite(std::optional<std::int64_t> key);
    void AfterWrite(std::optional<std::int64_t> key);

private:
    enum TWhere { wBof, wKey, wEof };
    enum TStream { sNone, sForward, sBackward };

    // A statement of the cursor, prepared on first use.
    struct TLazyStatement {
        AnsiString sql;
        std::unique_ptr<TSqliteStatement> statement;
    };
    // Whether SQLite would find the filter's rows through an index and sort them, and there are
    // so many that walking the table in natural order finds a screen of them sooner.
    bool ManyMatchesThroughAnIndex(const AnsiString& from, const AnsiString& where);
    // Whether SQLite finds the filter's matches without reading the whole table.
    bool MatchesThroughAnIndex(const AnsiString& table, const AnsiString& from, const AnsiString& where);
    TSqliteStatement& Ready(TLazyStatement& lazy);
    std::optional<TRow> Step(TSqliteStatement& statement, TStream direction);
    std::int64_t Number(TLazyStatement& lazy, const std::optional<std::int64_t>& key);
    // Forgets the answers when the database changed since they were learnt.
    void CheckVersion();
    // The keys of the rows shown, learnt when first asked.
    TKeyRanks& Ranks();
    // The number counted for a key on the way, or -1.
    int CountedRecNo(std::int64_t key) const;
    void Counted(std::int64_t key, int recNo);

    TEngineConnection& connection_;
    std::vector<TFieldType> types_;
    bool filtered_ = false;
    bool throughIndex_ = false;
    TWhere where_ = wBof;
    std::int64_t key_ = 0;
    TStream stream_ = sNone;            // the direction of the statement that read the row at the position
    TSqliteStatement* active_ = nullptr; // that statement
    int recNo_ = -1; // filtered: known record number of the position, -1 when not known

    // What is known about the rows, valid while the database's version is version_.
    TEngineConnection::TDataVersion version_;
    std::optional<TKeyRanks> ranks_;
    int count_ = -1;                                   // with a filter, before ranks_ are known
    std::unordered_map<std::int64_t, int> recNos_;     // with a filter: numbers counted so far
    std::optional<std::int64_t> writtenKey_;           // between BeforeWrite and AfterWrite
    bool writtenRowPassed_ = false;

    TLazyStatement forwardFromStart_, forwardAfter_, backwardFromEnd_, backwardBefore_;
    TLazyStatement byKey_, valid_, countAll_, tableRows_, lowestKey_, highestKey_, markKeys_;
};

} // namespace vux
