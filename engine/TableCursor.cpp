#include "TableCursor.h"

#include <cmath>

#include "EngineActivity.h"
#include "EngineValues.h"
#include "KeyMarks.h"
#include "SqlTokens.h"

namespace vux {

namespace {
// Record numbers counted under a filter are remembered up to this many keys, then started afresh.
constexpr size_t kCountedKeys = 65536;
} // namespace

TTableCursor::TTableCursor(TEngineConnection& connection, const AnsiString& table, const std::vector<AnsiString>& columns,
                           std::vector<TFieldType> types, const AnsiString& filter)
    : connection_(connection), types_(std::move(types)), filtered_(!Trim(filter).empty()) {
    AnsiString select = "SELECT rowid";
    for (const AnsiString& column : columns) select += ", " + SqlIdentifier(column);
    const AnsiString from = " FROM " + SqlIdentifier(table);
    select += from;
    // The filter stands on lines of its own, so a comment at its end cannot reach the rest.
    const AnsiString filtered = filtered_ ? "(\n" + filter + "\n)" : AnsiString();
    const AnsiString where = filtered.empty() ? "" : " WHERE " + filtered;
    const AnsiString and_ = filtered.empty() ? "" : " AND " + filtered;
    lowestKey_.sql = "SELECT min(rowid)" + from; // each alone, so that SQLite reads it off the key's end
    highestKey_.sql = "SELECT max(rowid)" + from;
    // Rows are read in natural order. When SQLite would find a filter's rows through an index
    // and then sort them, every read would first gather all the matches; where the matches are
    // many, walking the table in natural order finds a screen of them sooner.
    const AnsiString reading = filtered_ && ManyMatchesThroughAnIndex(from, where) ? select + " NOT INDEXED" : select;
    throughIndex_ = filtered_ && MatchesThroughAnIndex(table, from, where);
    forwardFromStart_.sql = reading + where + " ORDER BY rowid";
    forwardAfter_.sql = reading + " WHERE rowid > ?1" + and_ + " ORDER BY rowid";
    backwardFromEnd_.sql = reading + where + " ORDER BY rowid DESC";
    backwardBefore_.sql = reading + " WHERE rowid < ?1" + and_ + " ORDER BY rowid DESC";
    byKey_.sql = select + " WHERE rowid = ?1";
    valid_.sql = "SELECT 1" + from + " WHERE rowid = ?1" + and_;
    // Without a filter SQLite counts through the table's smallest index.
    countAll_.sql = "SELECT count(*)" + from + where;
    tableRows_.sql = "SELECT count(*)" + from;
    markKeys_.sql = "SELECT vux_mark_keys(:" + AnsiString(kKeyMarksParameter) + ", rowid)" + from + where;
    Ready(forwardFromStart_);
}

TTableCursor::~TTableCursor() = default;

bool TTableCursor::ManyMatchesThroughAnIndex(const AnsiString& from, const AnsiString& where) {
    bool sorts = false;
    TSqliteStatement plan(connection_.Handle(), AnsiToUtf8("EXPLAIN QUERY PLAN SELECT rowid" + from + where + " ORDER BY rowid"));
    while (plan.Step()) sorts = sorts || plan.Text(3).find("TEMP B-TREE") != AnsiString::npos;
    if (!sorts) return false;
    // Through the index a screen costs sorting every match (m of them); in natural order it
    // costs walking about a screen's worth of rows for each, 40 * n / m of the table's n rows.
    // The walk is chosen when m * m >= 40 * n: matches are counted, the way SQLite chooses,
    // up to that bound.
    const std::int64_t span = Number(highestKey_, std::nullopt) - Number(lowestKey_, std::nullopt) + 1;
    const auto many = static_cast<std::int64_t>(std::ceil(std::sqrt(40.0 * static_cast<double>(span))));
    TSqliteStatement probe(connection_.Handle(),
                           AnsiToUtf8("SELECT count(*) FROM (SELECT 1" + from + where + " LIMIT " + std::to_string(many) + ")"));
    probe.Step();
    return probe.Int64(0) >= many;
}

bool TTableCursor::MatchesThroughAnIndex(const AnsiString& table, const AnsiString& from, const AnsiString& where) {
    TSqliteStatement plan(connection_.Handle(), AnsiToUtf8("EXPLAIN QUERY PLAN SELECT rowid" + from + where));
    const AnsiString scan = "SCAN " + table;
    while (plan.Step()) {
        const AnsiString step = plan.Text(3);
        if (SameText(step.substr(0, scan.size()), scan) && (step.size() == scan.size() || step[scan.size()] == ' ')) return false;
    }
    return true;
}

TSqliteStatement& TTableCursor::Ready(TLazyStatement& lazy) {
    if (!lazy.statement) lazy.statement = std::make_unique<TSqliteStatement>(connection_.Handle(), AnsiToUtf8(lazy.sql));
    lazy.statement->Reset();
    return *lazy.statement;
}

std::optional<TTableCursor::TRow> TTableCursor::Step(TSqliteStatement& statement, TStream direction) {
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
    NoteReadingHeld();
    return ReadRow(statement, 1, types_);
}

// --- Moving -------------------------------------------------------------------------------------

void TTableCursor::First() {
    where_ = wBof;
    stream_ = sNone;
    recNo_ = 0;
}

void TTableCursor::Last() {
    where_ = wEof;
    stream_ = sNone;
    recNo_ = count_ >= 0 ? count_ + 1 : -1;
}

std::optional<TTableCursor::TRow> TTableCursor::Next() {
    if (where_ == wEof) return std::nullopt;
    TSqliteStatement* statement = stream_ == sForward ? active_ : nullptr;
    if (!statement && where_ == wBof) {
        statement = &Ready(forwardFromStart_);
    } else if (!statement) {
        statement = &Ready(forwardAfter_);
        statement->BindInt64(1, key_);
    }
    const int recNo = recNo_;
    std::optional<TRow> row = Step(*statement, sForward);
    if (!row) {
        where_ = wEof;
        recNo_ = -1;
        return row;
    }
    recNo_ = recNo >= 0 ? recNo + 1 : CountedRecNo(key_);
    Counted(key_, recNo_);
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
    if (!row) {
        where_ = wBof;
        recNo_ = 0;
        return row;
    }
    recNo_ = recNo > 1 ? recNo - 1 : CountedRecNo(key_);
    Counted(key_, recNo_);
    return row;
}

std::optional<TTableCursor::TRow> TTableCursor::Current() {
    if (where_ != wKey) return std::nullopt;
    TSqliteStatement& statement = Ready(byKey_);
    statement.BindInt64(1, key_);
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
    recNo_ = CountedRecNo(key);
}

bool TTableCursor::Valid(std::int64_t key) {
    TSqliteStatement& statement = Ready(valid_);
    statement.BindInt64(1, key);
    const bool found = statement.Step();
    statement.Reset();
    return found;
}

// --- Counting -----------------------------------------------------------------------------------

std::int64_t TTableCursor::Number(TLazyStatement& lazy, const std::optional<std::int64_t>& key) {
    TSqliteStatement& statement = Ready(lazy);
    if (key) statement.BindInt64(1, *key);
    statement.Step();
    const std::int64_t number = statement.Int64(0);
    statement.Reset();
    return number;
}

void TTableCursor::CheckVersion() {
    const TEngineConnection::TDataVersion version = connection_.DataVersion();
    if (version == version_) return;
    version_ = version;
    ranks_.reset();
    count_ = -1;
    recNos_.clear();
    recNo_ = where_ == wBof ? 0 : -1;
}

// Learnt when first needed: a table whose rowids have no gaps is known from its count and its
// lowest and highest rowid (the count runs through the smallest index); otherwise, and under a
// filter, SQLite marks the keys in one pass.
TKeyRanks& TTableCursor::Ranks() {
    if (ranks_) return *ranks_;
    const TEngineWork work;
    const std::int64_t rows = Number(tableRows_, std::nullopt);
    const std::int64_t lowest = rows > 0 ? Number(lowestKey_, std::nullopt) : 1;
    const std::int64_t highest = rows > 0 ? Number(highestKey_, std::nullopt) : 0;
    if (!filtered_ && highest - lowest + 1 == rows) ranks_ = TKeyRanks::Range(lowest, highest);
    else ranks_ = MarkKeys(Ready(markKeys_), lowest, highest, rows);
    count_ = static_cast<int>(ranks_->Count());
    return *ranks_;
}

int TTableCursor::CountedRecNo(std::int64_t key) const {
    const auto found = recNos_.find(key);
    return found == recNos_.end() ? -1 : found->second;
}

void TTableCursor::Counted(std::int64_t key, int recNo) {
    if (!filtered_ || recNo < 0) return;
    if (recNos_.size() >= kCountedKeys) recNos_.clear();
    recNos_[key] = recNo;
}

int TTableCursor::Count() {
    CheckVersion();
    if (Sequenced() || ranks_) return static_cast<int>(Ranks().Count());
    if (count_ < 0) count_ = static_cast<int>(Number(countAll_, std::nullopt));
    return count_;
}

int TTableCursor::RecNoOf(std::int64_t key) {
    CheckVersion();
    if (Sequenced() || ranks_) return static_cast<int>(Ranks().RankOf(key));
    if (where_ == wKey && key == key_ && recNo_ >= 0) return recNo_;
    return CountedRecNo(key);
}

bool TTableCursor::SetRecNo(int recNo) {
    if (recNo < 1) return false;
    CheckVersion();
    std::int64_t key = 0;
    if (!Ranks().KeyAt(recNo, key)) return false;
    GoTo(key);
    recNo_ = recNo;
    Counted(key, recNo);
    return true;
}

// --- Writing ------------------------------------------------------------------------------------

void TTableCursor::Invalidate() {
    for (TLazyStatement* lazy : {&forwardFromStart_, &forwardAfter_, &backwardFromEnd_, &backwardBefore_, &byKey_, &valid_,
                                 &countAll_, &tableRows_, &lowestKey_, &highestKey_, &markKeys_})
        if (lazy->statement) lazy->statement->Reset();
    stream_ = sNone;
    active_ = nullptr;
}

void TTableCursor::Forget() {
    Invalidate();
    version_ = {};
    CheckVersion();
}

void TTableCursor::BeforeWrite(std::optional<std::int64_t> key) {
    Invalidate();
    CheckVersion();
    writtenKey_ = key;
    writtenRowPassed_ = key && Valid(*key);
}

void TTableCursor::AfterWrite(std::optional<std::int64_t> key) {
    Invalidate();
    const bool passes = key && Valid(*key);
    if (ranks_) {
        if (writtenRowPassed_) ranks_->Erase(*writtenKey_);
        if (passes) ranks_->Insert(*key);
    }
    if (count_ >= 0) count_ += (passes ? 1 : 0) - (writtenRowPassed_ ? 1 : 0);
    // Numbers counted under a filter shift; the position's own is kept for a deletion.
    const int recNo = recNo_;
    recNos_.clear();
    version_ = connection_.DataVersion();
    if (key) {
        where_ = wBof; // so that GoTo moves even when the key stayed the same
        GoTo(*key);
        return;
    }
    if (where_ != wKey) return;
    // The row that followed the deleted one takes its number.
    recNo_ = recNo > 0 ? recNo - 1 : -1;
    if (Next()) return;
    recNo_ = count_ >= 0 ? count_ + 1 : -1;
    Prior();
}

} // namespace vux
