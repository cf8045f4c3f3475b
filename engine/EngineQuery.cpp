#include "EngineQuery.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>

#include "EngineActivity.h"
#include "Exceptions.h"
#include "KeyMarks.h"
#include "RecordTexts.h"
#include "SqlTokens.h"

namespace vux {

namespace {

// A long move is made from a key (learning the keys first where they are not known yet) when
// stepping would pass more rows than this.
constexpr int kSteppedRows = 4096;
constexpr std::int64_t kFirstKey = INT64_MIN;
// Rows read before one reached from its key.
constexpr int kKeyedRowsBehind = 128;

// The lines of SQLite's query plan for a statement.
std::vector<AnsiString> QueryPlan(TEngineConnection& connection, const AnsiString& sql) {
    TSqliteStatement plan(connection.Handle(), AnsiToUtf8("EXPLAIN QUERY PLAN " + connection.TranslateStatement(sql)));
    std::vector<AnsiString> lines;
    while (plan.Step()) lines.push_back(plan.Text(3));
    return lines;
}

// Whether SQLite reads a statement's rows by walking its table from the first rowid to the last
// (not through an index, which a condition may make it choose).
bool WalksTheTable(TEngineConnection& connection, const AnsiString& sql, const AnsiString& table) {
    const std::vector<AnsiString> plan = QueryPlan(connection, sql);
    return std::any_of(plan.begin(), plan.end(), [&](const AnsiString& line) { return SameText(line, "SCAN " + table); });
}

// The statement without its last ORDER BY outside brackets (unless a LIMIT follows it), for
// counting its rows: SQLite would follow the order even there.
AnsiString WithoutOrder(const AnsiString& sql) {
    std::vector<TSqlToken> tokens;
    try {
        tokens = TokenizeSql(sql);
    } catch (const EDatabaseError&) {
        return sql;
    }
    size_t order = tokens.size();
    int depth = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].IsSymbol("(")) ++depth;
        if (tokens[i].IsSymbol(")")) --depth;
        if (depth != 0) continue;
        if (tokens[i].IsWord("ORDER")) order = i;
        if (tokens[i].IsWord("LIMIT")) order = tokens.size();
    }
    AnsiString text;
    for (size_t i = 0; i < order; ++i) text += tokens[i].text;
    return text;
}

bool Sorts(TEngineConnection& connection, const AnsiString& sql) {
    const std::vector<AnsiString> plan = QueryPlan(connection, sql);
    return std::any_of(plan.begin(), plan.end(), [](const AnsiString& line) { return line.find("TEMP B-TREE") != AnsiString::npos; });
}

} // namespace

TEngineQuery::TEngineQuery(TComponent* owner) : TEngineDataSet(owner) {}

TEngineQuery::~TEngineQuery() {
    Destroying();
    ReleaseStatement();
}

void TEngineQuery::SqlChanged() {
    Close();
    Unprepare();
    params_.ReadMarkers(sql_.Text());
}

void TEngineQuery::SetSQL(const TStringList& lines) {
    Close();
    sql_.Assign(lines);
    SqlChanged();
}

void TEngineQuery::SetSQLText(const AnsiString& text) {
    Close();
    sql_.SetText(text);
    SqlChanged();
}

void TEngineQuery::AddSQL(const AnsiString& line) {
    Close();
    sql_.Add(line);
    SqlChanged();
}

void TEngineQuery::ClearSQL() {
    Close();
    sql_.Clear();
    SqlChanged();
}

// A statement over one table's rows is read so that any of its rows can be reached from its key
// (TKeyedSelect) where that costs nothing on the way to the first screen: in rowid order without
// a condition (SQLite reads it so anyway, or through a covering index as fast), or with one
// where SQLite reads the statement as written by walking the table; in its own order, with the
// rowid last, where that makes SQLite sort no more than the statement as written.
TSqliteStatement& TEngineQuery::Statement() {
    if (statement_) return *statement_;
    TEngineConnection& connection = Connection();
    keyed_ = KeyedSelect(sql_.Text());
    if (keyed_) {
        try {
            const bool readable = keyed_->ordered ? !Sorts(connection, keyed_->reading) || Sorts(connection, sql_.Text())
                                                  : !keyed_->conditional || WalksTheTable(connection, sql_.Text(), keyed_->scanName);
            if (readable) {
                statement_ = std::make_unique<TSqliteStatement>(connection.Prepare(keyed_->reading));
                return *statement_;
            }
        } catch (const EDatabaseError&) {
            // Not a table with rowids (a view), or another shape SQLite refuses: the statement
            // as written gives its own error, if any.
        }
        keyed_.reset();
    }
    statement_ = std::make_unique<TSqliteStatement>(connection.Prepare(sql_.Text()));
    return *statement_;
}

void TEngineQuery::ReleaseStatement() {
    statement_.reset();
    lookup_.reset();
    keyed_.reset();
    Detach();
}

void TEngineQuery::Prepare() {
    if (prepared_) return;
    Statement();
    prepared_ = true;
}

void TEngineQuery::Unprepare() {
    if (Active()) Close();
    prepared_ = false;
    ReleaseStatement();
}

void TEngineQuery::CloseForDisconnect() {
    Unprepare();
    TEngineDataSet::CloseForDisconnect();
}

void TEngineQuery::ExecSQL() {
    Close();
    Connection().CheckFile();
    const AnsiString text = sql_.Text();
    if (TEngineConnection::IsEngineStatement(text)) {
        rowsAffected_ = Connection().Execute(text);
        if (!prepared_) ReleaseStatement();
        return;
    }
    try {
        TSqliteStatement& statement = Statement();
        if (statement.ColumnCount() > 0) {
            executing_ = true;
            try {
                Open();
            } catch (...) {
                executing_ = false;
                throw;
            }
            executing_ = false;
            return;
        }
        statement.Reset();
        params_.Bind(statement);
        statement.Run();
        rowsAffected_ = sqlite3_changes64(Connection().Handle());
        statement.Reset();
    } catch (...) {
        if (!prepared_) ReleaseStatement();
        throw;
    }
    if (!prepared_) ReleaseStatement();
}

void TEngineQuery::CheckReading() {
    if (!executing_) TEngineConnection::CheckReading(Statement(), sql_.Text());
}

// Forgets what was read: the window, the count, the position and the keys learned.
void TEngineQuery::ForgetRows() {
    window_.clear();
    windowStart_ = streamed_ = 0;
    complete_ = released_ = false;
    count_ = -1;
    position_ = -1;
    ranks_.reset();
    orderedKeys_.reset();
    lookingUp_ = false;
}

// Runs the statement from its start with the current parameter values.
void TEngineQuery::Start() {
    TSqliteStatement& statement = Statement();
    statement.Reset();
    params_.Bind(statement);
    BindFrom(statement, kFirstKey);
    ForgetRows();
    // Several grid screens, so that moving back and forth near the cursor reads nothing again;
    // a statement that writes keeps every row, as running it again would write again.
    windowRows_ = sqlite3_stmt_readonly(statement.Handle()) ? kWindowRows : INT32_MAX;
}

void TEngineQuery::BindFrom(TSqliteStatement& statement, std::int64_t key) const {
    if (!keyed_) return;
    if (const int parameter = statement.ParameterIndex(kKeyedFromParameter)) statement.BindInt64(parameter, key);
}

void TEngineQuery::ReadColumns() {
    TSqliteStatement& statement = Statement();
    if (statement.ColumnCount() == 0) throw EDatabaseError("The statement returns no rows; run it with ExecSQL");
    // Expressions have no declared type: their first value tells.
    const bool first = statement.Step();
    // Read while the statement holds its read lock, so the check of the schema's version is cheap.
    const TEngineSchema& schema = Connection().Schema();
    columns_.clear();
    for (int i = 0; i < statement.ColumnCount(); ++i) {
        TColumn column;
        column.name = statement.ColumnName(i);
        for (int n = 1; std::any_of(columns_.begin(), columns_.end(), [&](const TColumn& c) { return SameText(c.name, column.name); }); ++n)
            column.name = statement.ColumnName(i) + "_" + std::to_string(n);
        const char* table = sqlite3_column_table_name(statement.Handle(), i);
        const char* origin = sqlite3_column_origin_name(statement.Handle(), i);
        const TSchemaTable* source = table ? schema.FindTable(Utf8ToAnsi(table)) : nullptr;
        const TSchemaColumn* sourceColumn = source && origin ? source->FindColumn(Utf8ToAnsi(origin)) : nullptr;
        if (sourceColumn) {
            const AnsiString declared = sourceColumn->length ? sourceColumn->type + "(" + std::to_string(sourceColumn->length) + ")"
                                                             : sourceColumn->type;
            column.type = ColumnTypeOf(declared, !sourceColumn->identity.empty());
        } else if (!statement.DeclaredType(i).empty()) {
            column.type = ColumnTypeOf(statement.DeclaredType(i));
        } else if (first && statement.IsInteger(i)) {
            column.type = {ftInteger, 0};
        } else if (first && statement.IsFloat(i)) {
            column.type = {ftFloat, 0};
        } else {
            column.type = {ftString, 255};
        }
        column.writable = false;
        columns_.push_back(column);
    }
    types_ = ColumnTypes();
    // The row stepped to is the result's first: running the statement again would cost a
    // second run, and write twice for a statement that writes.
    if (first) {
        window_.push_back(ReadRow(statement, 0, types_));
        streamed_ = 1;
        NoteReadingHeld();
    } else {
        complete_ = true;
        count_ = 0;
    }
}

void TEngineQuery::InternalOpen() {
    CheckReading();
    Start();
    ReadColumns();
    DefineFields();
}

void TEngineQuery::InternalClose() {
    ForgetRows();
    if (lookup_) lookup_->Reset();
    // A prepared statement keeps its connection.
    if (statement_) statement_->Reset();
    if (!prepared_) ReleaseStatement();
}

void TEngineQuery::InternalInitFieldDefs() {
    if (Active()) return;
    try {
        CheckReading();
        Start();
        ReadColumns();
    } catch (...) {
        InternalClose();
        throw;
    }
    DefineFields();
    InternalClose();
}

void TEngineQuery::ReadRecordTexts(const std::vector<TField*>& fields, const TRecordTextsVisitor& visit) {
    CheckActive();
    TSqliteStatement statement = Connection().Prepare(keyed_ ? keyed_->reading : sql_.Text());
    params_.Bind(statement);
    BindFrom(statement, kFirstKey);
    TRecordTexts texts(statement, fields, types_);
    const TEngineWork work;
    while (statement.Step()) visit(texts.Read());
}


void TEngineQuery::Restart(int start) const {
    const TEngineWork work;
    statement_->Reset();
    window_.clear();
    complete_ = released_ = false;
    if (start > 0 && ByKey(start)) {
        if (!StartAtKey(start)) {
            complete_ = true;
            count_ = streamed_ = KeyCount();
        }
        windowStart_ = streamed_;
        return;
    }
    lookingUp_ = false;
    BindFrom(*statement_, kFirstKey);
    windowStart_ = streamed_ = 0;
    while (streamed_ < start && statement_->Step()) ++streamed_;
    windowStart_ = streamed_;
    if (streamed_ < start) complete_ = true;
}

bool TEngineQuery::ByKey(int distance) const {
    if (!keyed_ || (!ranks_ && !orderedKeys_ && distance <= kSteppedRows)) return false;
    LearnKeys();
    return true;
}

void TEngineQuery::LearnKeys() const {
    TEngineConnection& connection = const_cast<TEngineQuery*>(this)->Connection();
    const TEngineConnection::TDataVersion version = connection.DataVersion();
    if ((ranks_ || orderedKeys_) && version == keysVersion_) return;
    const TEngineWork work;
    ranks_.reset();
    orderedKeys_.reset();
    if (keyed_->ordered) {
        TSqliteStatement keys = connection.Prepare(keyed_->keys);
        params_.Bind(keys);
        std::vector<std::int64_t> ordered;
        while (keys.Step()) ordered.push_back(keys.Int64(0));
        orderedKeys_ = std::move(ordered);
    } else {
        const auto number = [&](const AnsiString& sql) {
            TSqliteStatement statement = connection.Prepare(sql);
            statement.Step();
            return statement.Int64(0);
        };
        const std::int64_t rows = number(keyed_->tableRows);
        const std::int64_t lowest = rows > 0 ? number(keyed_->lowestKey) : 1;
        const std::int64_t highest = rows > 0 ? number(keyed_->highestKey) : 0;
        if (!keyed_->conditional && highest - lowest + 1 == rows) {
            ranks_ = TKeyRanks::Range(lowest, highest);
        } else {
            TSqliteStatement marking = connection.Prepare(keyed_->keys);
            params_.Bind(marking);
            ranks_ = MarkKeys(marking, lowest, highest, rows);
        }
    }
    keysVersion_ = version;
}

int TEngineQuery::KeyCount() const {
    return static_cast<int>(orderedKeys_ ? static_cast<std::int64_t>(orderedKeys_->size()) : ranks_->Count());
}

bool TEngineQuery::KeyAt(int index, std::int64_t& key) const {
    if (!orderedKeys_) return ranks_->KeyAt(index + 1, key);
    if (index < 0 || index >= static_cast<int>(orderedKeys_->size())) return false;
    key = (*orderedKeys_)[static_cast<size_t>(index)];
    return true;
}

bool TEngineQuery::StartAtKey(int index) const {
    std::int64_t key = 0;
    statement_->Reset();
    lookingUp_ = false;
    if (!KeyAt(index, key)) return false;
    if (keyed_->ordered) lookingUp_ = true;
    else BindFrom(*statement_, key);
    streamed_ = index;
    return true;
}

bool TEngineQuery::StepRow() const {
    if (!lookingUp_) return statement_->Step();
    std::int64_t key = 0;
    if (!KeyAt(streamed_, key)) return false;
    if (!lookup_) lookup_ = std::make_unique<TSqliteStatement>(const_cast<TEngineQuery*>(this)->Connection().Prepare(keyed_->fromKey));
    lookup_->Reset();
    params_.Bind(*lookup_);
    BindFrom(*lookup_, key);
    return lookup_->Step();
}

// Half a window is read ahead of the position first, so that running the statement again (and
// stepping past everything read) is needed once in that many rows, not at every move.
void TEngineQuery::ReleaseReading() {
    // Rows read one by one from their keys hold nothing between them.
    if (lookup_) lookup_->Reset();
    if (!Active() || !statement_ || complete_ || released_ || lookingUp_) return;
    try {
        Reach(windowRows_ == INT32_MAX ? INT32_MAX - 1 : std::max(position_, 0) + windowRows_ / 2);
    } catch (const EDatabaseError&) {
        // Read on when next asked; the statement is let go all the same.
    }
    if (complete_) return;
    statement_->Reset();
    released_ = true;
}

void TEngineQuery::Resume() const {
    const TEngineWork work;
    released_ = false;
    statement_->Reset();
    if (streamed_ > 0 && ByKey(streamed_)) {
        // Rows deleted elsewhere since: the result ends where it now ends.
        if (!StartAtKey(streamed_)) {
            complete_ = true;
            count_ = streamed_;
        }
        return;
    }
    lookingUp_ = false;
    BindFrom(*statement_, kFirstKey);
    int skipped = 0;
    while (skipped < streamed_ && statement_->Step()) ++skipped;
    // Rows deleted elsewhere since: the result ends where it now ends.
    if (skipped < streamed_) {
        complete_ = true;
        count_ = streamed_;
    }
}

bool TEngineQuery::Reach(int index) const {
    if (index < 0 || (count_ >= 0 && index >= count_)) return false;
    if (index >= windowStart_ && index < streamed_) return true;
    // Moving back, or far ahead where the row is found from its key: run again so that the row
    // lands three quarters down the window; from a key, where a further move back costs as
    // little, a few screens down.
    const TEngineWork work;
    if (index < windowStart_ || (index - streamed_ >= windowRows_ && !complete_ && ByKey(index - streamed_)))
        Restart(std::max(0, index - (ByKey(index) ? kKeyedRowsBehind : windowRows_ * 3 / 4)));
    else if (released_ && !complete_) Resume();
    while (streamed_ <= index && !complete_) {
        if (!StepRow()) {
            complete_ = true;
            count_ = streamed_;
            break;
        }
        // Rows that would leave the window before the one wanted arrives are not read.
        if (streamed_ > index - windowRows_) {
            window_.push_back(ReadRow(lookingUp_ ? *lookup_ : *statement_, 0, types_));
            if (static_cast<int>(window_.size()) > windowRows_) window_.pop_front();
        } else {
            window_.clear();
        }
        ++streamed_;
        windowStart_ = streamed_ - static_cast<int>(window_.size());
    }
    if (!complete_) NoteReadingHeld();
    return index >= windowStart_ && index < streamed_;
}

// Counted by SQLite over the statement as a subquery; a statement that cannot be one (a
// PRAGMA) is stepped through on a statement of its own. A statement that writes is never run
// twice: its rows are all read (and all kept).
int TEngineQuery::CountRows() const {
    if (complete_) return streamed_;
    const TEngineWork work;
    if (windowRows_ == INT32_MAX) {
        Reach(INT32_MAX - 1);
        return streamed_;
    }
    TEngineConnection& connection = const_cast<TEngineQuery*>(this)->Connection();
    AnsiString text = TrimRight(sql_.Text());
    while (!text.empty() && text.back() == ';') text = TrimRight(text.substr(0, text.size() - 1));
    std::unique_ptr<TSqliteStatement> counter;
    try {
        // Rows are counted without their order, which SQLite would otherwise follow.
        counter = std::make_unique<TSqliteStatement>(
            connection.Prepare(keyed_ ? keyed_->count : "SELECT count(*) FROM (\n" + WithoutOrder(text) + "\n)"));
    } catch (const EDatabaseError&) {
        TSqliteStatement statement = connection.Prepare(sql_.Text());
        params_.Bind(statement);
        int rows = 0;
        while (statement.Step()) ++rows;
        return rows;
    }
    params_.Bind(*counter);
    counter->Step();
    return static_cast<int>(counter->Int64(0));
}

void TEngineQuery::InternalFirst() { position_ = -1; }

void TEngineQuery::InternalLast() { position_ = RecordCount(); }

TGetResult TEngineQuery::GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) {
    switch (mode) {
    case gmNext:
        if (!Reach(position_ + 1)) {
            position_ = RecordCount();
            return grEOF;
        }
        ++position_;
        break;
    case gmPrior:
        if (position_ <= 0) {
            position_ = -1;
            return grBOF;
        }
        if (!Reach(position_ - 1)) {
            position_ = -1;
            return grBOF;
        }
        --position_;
        break;
    case gmCurrent:
        if (!Reach(position_)) {
            if (doCheck) DatabaseError("Record not found", this);
            return grError;
        }
        break;
    }
    buffer.bookmark = BookmarkFromInt64(position_);
    buffer.recordId = position_;
    return grOK;
}

// Values are read from the window where the row lies, rather than copied into every buffer.
TVariant TEngineQuery::GetFieldData(const TField& field, const TRecordBuffer& buffer) const {
    const int definition = field.FieldNo() - 1;
    if (field.FieldKind() != fkData || definition < 0 || !Reach(static_cast<int>(buffer.recordId)))
        return TEngineDataSet::GetFieldData(field, buffer);
    const std::vector<TVariant>& row = Row(static_cast<int>(buffer.recordId));
    return definition < static_cast<int>(row.size()) ? row[static_cast<size_t>(definition)] : TVariant();
}

void TEngineQuery::InternalSetToRecord(const TRecordBuffer& buffer) { position_ = static_cast<int>(buffer.recordId); }

void TEngineQuery::InternalGotoBookmark(const TBookmark& bookmark) {
    position_ = static_cast<int>(BookmarkToInt64(bookmark));
}

void TEngineQuery::InternalDelete() { DatabaseError("Cannot modify a read-only dataset", this); }

void TEngineQuery::InternalRefresh() {
    const int position = position_;
    Start();
    position_ = position;
}

int TEngineQuery::RecordCount() const {
    if (!Active()) return 0;
    if (count_ < 0) count_ = CountRows();
    return count_;
}

int TEngineQuery::RecNo() const {
    if (!Active() || IsEmpty()) return 0;
    return static_cast<int>(ActiveBuffer().recordId) + 1;
}

void TEngineQuery::SetRecNo(int recNo) {
    CheckBrowseMode();
    if (recNo == RecNo() || !Reach(recNo - 1)) return;
    position_ = recNo - 1;
    Resync({rmCenter});
}

bool TEngineQuery::BookmarkValid(const TBookmark& bookmark) const {
    const std::int64_t index = BookmarkToInt64(bookmark);
    return Active() && index >= 0 && index < RecordCount();
}

} // namespace vux
