/*
 * Connects the dataset framework to a TTableCursor. Opening looks the table up in the connection's
 * schema, builds the column list and fields, and creates a cursor with the filter translated to
 * SQL; navigation, counts and record numbers are then answered by that cursor, with each bookmark
 * holding a rowid. Posts and deletes run SQL directly on the connection's handle after BeforeWrite
 * releases open readers, then report the written rowid, or none after a delete, to the cursor
 * through AfterWrite. A filter change builds its new cursor before swapping it in.
 */
#include "EngineTable.h"

#include "Exceptions.h"
#include "SqlTokens.h"
#include "TableCursor.h"

namespace vux {

TEngineTable::TEngineTable(TComponent* owner) : TEngineDataSet(owner) {}

TEngineTable::~TEngineTable() { Destroying(); }

void TEngineTable::SetTableName(const AnsiString& name) {
    if (name == tableName_) return;
    // An open dataset is closed before the name changes, and the old field definitions are dropped
    // so the next open defines fields from the new table.
    Close();
    tableName_ = name;
    FieldDefs().Clear();
}

void TEngineTable::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    // A pending edit or insert is settled through CheckBrowseMode before CanModify starts
    // answering differently.
    if (Active()) CheckBrowseMode();
    readOnly_ = readOnly;
}

void TEngineTable::ReadColumns() {
    TEngineConnection& connection = Connection();
    const TSchemaTable* table = connection.Schema().FindTable(tableName_);
    if (!table) throw EDatabaseError("Table " + tableName_ + " does not exist");
    // FindTable ignores case, so the name used in SQL is the schema's own spelling rather than the
    // one the caller typed.
    storedName_ = table->name;
    columns_.clear();
    for (const TSchemaColumn& column : table->columns) {
        const bool computed = !column.generated.empty() || !column.computed.empty();
        // The declared text is rebuilt for ColumnTypeOf: VARCHAR with length 40 becomes
        // "VARCHAR(40)" and gives ftString 40, while CLOB with length 0 stays "CLOB" and gives
        // ftMemo.
        const AnsiString declared = column.length ? column.type + "(" + std::to_string(column.length) + ")" : column.type;
        // A column must be filled in only when the database cannot supply a value itself: a NOT
        // NULL INTEGER with no default is required, but the same column as the identity key is
        // not.
        const bool required = !column.nullable && column.defaultExpr.empty() && column.identity.empty() && !computed;
        columns_.push_back({column.name, ColumnTypeOf(declared, !column.identity.empty()), required, !computed});
    }
}

void TEngineTable::InternalInitFieldDefs() {
    // Field definitions can be read while the dataset is closed; a connection that was not
    // attached on entry is detached again whether reading succeeds or throws.
    const bool attached = Attached();
    try {
        ReadColumns();
    } catch (...) {
        if (!attached) Detach();
        throw;
    }
    if (!attached) Detach();
    DefineFields();
}

std::unique_ptr<TTableCursor> TEngineTable::MakeCursor(const AnsiString& filter, bool filtered) {
    TEngineConnection& connection = Connection();
    // The rows are read afresh: not from a file that has gone.
    connection.CheckFile();
    // A filter that is blank or only spaces adds no WHERE clause, so every row is shown even while
    // filtering is on.
    const AnsiString where = filtered && !Trim(filter).empty() ? connection.TranslateFilter(filter, tableName_) : "";
    std::vector<AnsiString> names;
    for (const TColumn& column : columns_) names.push_back(column.name);
    return std::make_unique<TTableCursor>(connection, storedName_, names, ColumnTypes(), where);
}

void TEngineTable::InternalOpen() {
    ReadColumns();
    DefineFields();
    cursor_ = MakeCursor(Filter(), Filtered());
}

void TEngineTable::InternalClose() {
    cursor_.reset();
    Detach();
}

void TEngineTable::ChangeFilter(const AnsiString& text, bool filtered) {
    // While closed, the filter is only stored; it is translated when the table opens.
    if (!Active()) {
        TDataSet::SetFilter(text);
        TDataSet::SetFiltered(filtered);
        return;
    }
    if (text == Filter() && filtered == Filtered()) return;
    CheckBrowseMode();
    // The cursor is built before the filter properties change, so a filter the engine rejects
    // throws with the old filter and cursor still in place.
    std::unique_ptr<TTableCursor> cursor = MakeCursor(text, filtered);
    TDataSet::SetFilter(text);
    TDataSet::SetFiltered(filtered);
    cursor_ = std::move(cursor);
    First();
}

void TEngineTable::SetFilter(const AnsiString& text) { ChangeFilter(text, Filtered()); }

void TEngineTable::SetFiltered(bool filtered) { ChangeFilter(Filter(), filtered); }

void TEngineTable::InternalFirst() { cursor_->First(); }

void TEngineTable::InternalLast() { cursor_->Last(); }

TGetResult TEngineTable::GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) {
    std::optional<TTableCursor::TRow> row;
    switch (mode) {
    case gmNext:
        row = cursor_->Next();
        if (!row) return grEOF;
        break;
    case gmPrior:
        row = cursor_->Prior();
        if (!row) return grBOF;
        break;
    case gmCurrent:
        row = cursor_->Current();
        if (!row) {
            // A missing current row raises "Record not found" only when the caller asked for a
            // check; otherwise it is reported as grError.
            if (doCheck) DatabaseError("Record not found", this);
            return grError;
        }
        break;
    }
    // The bookmark and the record id both come from the cursor's key, the row's rowid.
    buffer.bookmark = BookmarkFromInt64(cursor_->Key());
    buffer.recordId = cursor_->Key();
    FillBuffer(buffer, std::move(*row));
    return grOK;
}

void TEngineTable::InternalSetToRecord(const TRecordBuffer& buffer) {
    // A buffer with no bookmark has no row to return to, so the cursor goes to the first row.
    if (buffer.bookmark.empty()) cursor_->First();
    else cursor_->GoTo(BookmarkToInt64(buffer.bookmark));
}

void TEngineTable::InternalGotoBookmark(const TBookmark& bookmark) { cursor_->GoTo(BookmarkToInt64(bookmark)); }

int TEngineTable::RecordCount() const { return Active() ? cursor_->Count() : 0; }

int TEngineTable::RecNo() const {
    // Nothing is numbered while closed, while inserting or when no row is shown, so RecNo answers
    // 0 then.
    if (!Active() || State() == dsInsert || IsEmpty()) return 0;
    return cursor_->RecNoOf(BookmarkToInt64(ActiveBuffer().bookmark));
}

// A closed table, having no cursor, reports itself as sequenced.
bool TEngineTable::IsSequenced() const { return !cursor_ || cursor_->Sequenced(); }

void TEngineTable::SetRecNo(int recNo) {
    CheckBrowseMode();
    if (recNo == RecNo()) return;
    // When the cursor cannot reach that number, the dataset stays where it was and nothing is
    // resynchronised.
    if (!cursor_->SetRecNo(recNo)) return;
    Resync({rmCenter});
}

bool TEngineTable::BookmarkValid(const TBookmark& bookmark) const {
    const std::int64_t key = BookmarkToInt64(bookmark);
    return Active() && key >= 0 && cursor_->Valid(key);
}

int TEngineTable::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
    // Non-empty bookmarks are compared as rowids by number, so rowid 3 sorts before rowid 12.
    if (a.empty() || b.empty()) return TDataSet::CompareBookmarks(a, b);
    const std::int64_t left = BookmarkToInt64(a), right = BookmarkToInt64(b);
    return left < right ? -1 : left > right ? 1 : 0;
}

// Writes the active record (dsEdit: UPDATE of its row; dsInsert: INSERT) and returns its rowid.
std::int64_t TEngineTable::WriteRecord() {
    const TRecordBuffer& buffer = ActiveBuffer();
    const bool inserting = State() == dsInsert;
    AnsiString names, values;
    std::vector<std::pair<TVariant, TFieldType>> bound;
    for (const auto& field : Fields()) {
        // FieldNo counts from 1 into columns_; calculated and lookup fields, and fields with no
        // column, are skipped.
        const int definition = field->FieldNo() - 1;
        if (field->FieldKind() != fkData || definition < 0) continue;
        const TColumn& column = columns_[static_cast<size_t>(definition)];
        const TVariant& value = buffer.values[static_cast<size_t>(field->Index())];
        // Computed columns are never written, and an insert leaves null fields out so the column's
        // default applies.
        if (!column.writable || (inserting && value.IsNull())) continue;
        bound.emplace_back(value, column.type.type);
        // Markers are numbered in binding order: with Name and Age set, an insert gives "(Name,
        // Age) VALUES (?1, ?2)" and an update "Name = ?1, Age = ?2 WHERE rowid = ?3".
        const AnsiString marker = "?" + std::to_string(bound.size());
        if (inserting) {
            names += (names.empty() ? "" : ", ") + SqlIdentifier(column.name);
            values += (values.empty() ? "" : ", ") + marker;
        } else {
            names += (names.empty() ? "" : ", ") + SqlIdentifier(column.name) + " = " + marker;
        }
    }
    const AnsiString table = SqlIdentifier(storedName_);
    AnsiString sql;
    if (inserting)
        sql = names.empty() ? "INSERT INTO " + table + " DEFAULT VALUES" : "INSERT INTO " + table + " (" + names + ") VALUES (" + values + ")";
    else if (names.empty())
        return BookmarkToInt64(buffer.bookmark); // nothing to write
    else
        sql = "UPDATE " + table + " SET " + names + " WHERE rowid = ?" + std::to_string(bound.size() + 1);
    // RETURNING rowid yields the key of the inserted or updated row from the same statement.
    TSqliteStatement statement(Connection().Handle(), AnsiToUtf8(sql + " RETURNING rowid"));
    for (size_t i = 0; i < bound.size(); ++i) BindValue(statement, static_cast<int>(i) + 1, bound[i].first, bound[i].second);
    if (!inserting) statement.BindInt64(static_cast<int>(bound.size()) + 1, BookmarkToInt64(buffer.bookmark));
    // An update that returns no row means the row no longer exists.
    if (!statement.Step()) DatabaseError("Record not found", this);
    const std::int64_t key = statement.Int64(0);
    statement.Run();
    return key;
}

void TEngineTable::InternalPost() {
    TEngineDataSet::InternalPost();
    std::optional<std::int64_t> written;
    // An edit writes an existing row, so its rowid is passed on; an insert passes none.
    if (State() == dsEdit) written = BookmarkToInt64(ActiveBuffer().bookmark);
    BeforeWrite(written);
    try {
        cursor_->AfterWrite(WriteRecord());
    } catch (const EDatabaseBusy&) {
        // The record stays in its edit state, so the change is posted again as it stands.
        throw EDatabaseBusy(kPostBusyMessage);
    }
}

void TEngineTable::InternalDelete() {
    // The row deleted is the one at the cursor's current key.
    const std::int64_t key = cursor_->Key();
    BeforeWrite(key);
    TSqliteStatement statement(Connection().Handle(), AnsiToUtf8("DELETE FROM " + SqlIdentifier(storedName_) + " WHERE rowid = ?1"));
    statement.BindInt64(1, key);
    statement.Run();
    cursor_->AfterWrite(std::nullopt);
}

// A write begins from the database as it is now: a reading statement still open on this
// connection would tie it to an older state of the file, which write-ahead logging refuses at once.
void TEngineTable::BeforeWrite(std::optional<std::int64_t> key) {
    Connection().CheckFile();
    TEngineDatabase::ReleaseReading();
    cursor_->BeforeWrite(key);
}

void TEngineTable::ReleaseReading() {
    // A closed table has no cursor and nothing to release.
    if (cursor_) cursor_->Invalidate();
}

void TEngineTable::InternalRefresh() { cursor_->Forget(); }

} // namespace vux
