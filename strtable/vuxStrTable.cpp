/*
 * Implements the string table: its settings, direct cell access, the row map, its own row
 * operations, the dataset cursor hooks and posting. Cells live in the stores, indexed by data row.
 * The row map lists data rows in display order, and position_ is the cursor into it. GetRecord
 * moves position_ and gives the fetched data row a bookmark number through BookmarkOf.
 * GetFieldData reads cells on demand, and InternalPost writes each data field back through
 * WriteFieldValue. Inserting, moving and deleting rows shift bookmarks_ in step with the cells and
 * mark the bookmark lookup stale.
 */
#include "vuxStrTable.h"

#include <algorithm>

#include "UserPrompt.h"
#include "vuxStrFieldValues.h"

namespace vux {

TvuxStrTable::TvuxStrTable(TComponent* owner) : TDataSet(owner) {
    // Calls the base setter directly, so the table's own override, which applies the filter on an
    // open table, is not involved during construction.
    TDataSet::SetFilterOptions({foCaseInsensitive, foNoPartialCompare});
}

// Marks the component as destroying, which InternalClose and EmptyTable test so that closing
// during destruction neither clears the cells nor reopens.
TvuxStrTable::~TvuxStrTable() { Destroying(); }

// --- Settings ---------------------------------------------------------------------------------

void TvuxStrTable::SetMaxColumns(int maxColumns) {
    if (maxColumns == maxColumns_) return;
    // Only values above 254 are refused; any lower value, zero or negative included, is stored as
    // given.
    if (maxColumns > kMaxColumnsLimit) {
        ShowMessage("Maximum number of datastores / columns allowed is 254");
        return;
    }
    maxColumns_ = maxColumns;
}

void TvuxStrTable::SetMaxRows(int maxRows) {
    if (maxRows == maxRows_) return;
    maxRows_ = maxRows;
    // The row map's growth is bounded by the same limit as the records.
    rowMap_.SetMaxCapacity(maxRows);
}

void TvuxStrTable::SetInitialCapacity(int capacity) {
    if (capacity == initialCapacity_) return;
    // The capacity is set before it is stored, so if the row map refuses it, initialCapacity_
    // keeps its old value.
    rowMap_.SetCapacity(capacity);
    initialCapacity_ = capacity;
}

void TvuxStrTable::Assign(const TPersistent& source) {
    const auto* table = dynamic_cast<const TvuxStrTable*>(&source);
    if (!table) {
        TDataSet::Assign(source);
        return;
    }
    readOnly_ = table->readOnly_;
    stores_.Assign(table->stores_);
    // MaxRows is set before InitialCapacity, so the capacity is checked against the new maximum
    // capacity rather than the old one.
    SetMaxRows(table->maxRows_);
    SetInitialCapacity(table->initialCapacity_);
    SetMaxColumns(table->maxColumns_);
    // The sort fields are copied as plain fields, not through SetSort or SetSorted, so no sort is
    // applied here and the row map keeps its order.
    sort_ = table->sort_;
    sorted_ = table->sorted_;
    liveSorting_ = table->liveSorting_;
    liveFiltering_ = table->liveFiltering_;
}

// --- Stores and cells -------------------------------------------------------------------------

AnsiString TvuxStrTable::AddDataStore(const AnsiString& name, TvuxStrType type, int size) {
    AnsiString caption = name;
    // Example: with "Name" and "Name1" in use, the loop tries "Name1" and then settles on "Name2".
    for (int suffix = 1; StoreIndexOf(caption) >= 0; ++suffix) caption = name + std::to_string(suffix);
    const bool wasOpen = Active();
    // While this flag is set, InternalClose keeps the cells despite EmptyOnClose, and EmptyTable
    // returns early.
    addingStore_ = true;
    try {
        Close();
        TvuxStrDataStore* store = stores_.AddStore();
        if (store) {
            store->caption_ = caption;
            store->sgType_ = type;
            store->size_ = size;
            FieldDefs().Add(caption, FieldTypeOfStore(type), size, false);
        }
        // Reopening runs InternalOpen, which rebuilds every field definition from the stores, the
        // new one included.
        if (wasOpen) Open();
        addingStore_ = false;
        return store ? caption : AnsiString();
    } catch (...) {
        // The flag is cleared before rethrowing, so a failed add does not leave later closes
        // keeping cells.
        addingStore_ = false;
        throw;
    }
}

AnsiString TvuxStrTable::GetCell(int store, int dataRow) const {
    if (Designing()) return {};
    // Rows are bounded by MaxRows, not by the store's length. Example: with MaxRows 1000 and a
    // 3-cell store, GetCell(0, 500) returns empty text.
    if (store < 0 || store >= stores_.Count() || dataRow < 0 || dataRow >= maxRows_)
        throw EDatabaseError("Cell index [" + std::to_string(store) + "," + std::to_string(dataRow) + "] out of bounds");
    return AnsiString(CellView(store, dataRow));
}

void TvuxStrTable::SetCell(int store, int dataRow, std::string_view text) {
    if (Designing()) return;
    if (store < 0 || store >= stores_.Count() || dataRow < 0 || dataRow >= maxRows_)
        throw EDatabaseError("Cell index out of bounds");
    TvuxStrColumn& cells = stores_[store].Data();
    // An existing cell is overwritten even with empty text. Beyond the end, Pad(dataRow) fills
    // cells 0 .. dataRow - 1, so Add places the text at dataRow. Example: 2 cells and dataRow 5
    // give empty cells 2 to 4 and the text at 5.
    if (dataRow < cells.Count()) {
        cells.Put(dataRow, text);
    } else if (!text.empty()) {
        cells.Pad(dataRow);
        cells.Add(text);
    }
}

AnsiString TvuxStrTable::GetCellByName(std::string_view caption, int dataRow) const {
    // A caption that names no store gives a negative index, which GetCell reports as out of
    // bounds.
    return GetCell(StoreIndexOf(caption), dataRow);
}

void TvuxStrTable::SetCellByName(std::string_view caption, int dataRow, std::string_view text) {
    SetCell(StoreIndexOf(caption), dataRow, text);
}

AnsiString TvuxStrTable::GetRedirectedCell(int store, int position) const {
    if (Designing()) return {};
    // Only the position is checked here; the store and the data row are checked by GetCell.
    if (position < 0 || position >= rowMap_.Count())
        throw EDatabaseError("Redirected cell index [" + std::to_string(store) + "," + std::to_string(position) + "] out of bounds");
    return GetCell(store, rowMap_.Items(position));
}

void TvuxStrTable::SetRedirectedCell(int store, int position, std::string_view text) {
    if (Designing()) return;
    if (position < 0 || position >= rowMap_.Count())
        throw EDatabaseError("Redirected cell index [" + std::to_string(store) + "," + std::to_string(position) + "] out of bounds");
    SetCell(store, rowMap_.Items(position), text);
}

int TvuxStrTable::DataRowCount() const {
    int count = 0;
    // Example: stores of 3 and 5 cells give 5 data rows.
    for (int store = 0; store < stores_.Count(); ++store) count = std::max(count, stores_[store].Data().Count());
    return count;
}

std::string_view TvuxStrTable::CellView(int store, int dataRow) const {
    const TvuxStrColumn& cells = stores_[store].Data();
    // A negative row or a row beyond the store reads as empty text.
    return dataRow >= 0 && dataRow < cells.Count() ? cells.View(dataRow) : std::string_view();
}

void TvuxStrTable::RaiseTableError(const AnsiString& message) const { DatabaseError(message, this); }

// --- Row map ----------------------------------------------------------------------------------

// The row map becomes 0, 1, ..., DataRowCount() - 1.
void TvuxStrTable::FillRowMap() {
    const int count = DataRowCount();
    const int room = std::max(count, initialCapacity_);
    // Capacity only grows, and never past the maximum. Example: with 1200 rows, InitialCapacity
    // 1000 and a maximum of 1000, the capacity stays as it is.
    if (room > rowMap_.Capacity() && room <= rowMap_.MaxCapacity()) rowMap_.SetCapacity(room);
    rowMap_.SetSequence(count);
}

void TvuxStrTable::ResetRowMap() {
    FillRowMap();
    // Keeps the cursor inside the new map. Example: position 7 with 5 records becomes 4; an empty
    // map gives -1, as InternalFirst does.
    position_ = std::clamp(position_, 0, std::max(rowMap_.Count() - 1, 0));
    if (rowMap_.Count() == 0) position_ = -1;
    ReadRecordsAgain();
}

// Re-reads the records shown around position_ (a pending change is posted or dropped first).
void TvuxStrTable::ReadRecordsAgain() {
    if (!Active()) return;
    // Posts or drops a pending change before the buffers are reread around the cursor.
    CheckBrowseMode();
    CursorPosChanged();
    Resync({});
}

int TvuxStrTable::DataRowAt(int position) const {
    // Returns -1 outside the map, which ReadFieldValue turns into an empty value.
    return position >= 0 && position < rowMap_.Count() ? rowMap_.Items(position) : -1;
}

// --- Own operations ---------------------------------------------------------------------------

void TvuxStrTable::Reindex() {
    FillRowMap();
    position_ = 0;
    if (Active()) {
        // The filter and sort are applied to the freshly filled map, so they start from every data
        // row.
        ReapplyFilterAndSort();
    } else {
        Open();
        // Set again because opening, through InternalOpen, resets position_ to -1.
        position_ = 0;
    }
    ReadRecordsAgain();
}

void TvuxStrTable::ClearCells() {
    // bookmarks_ is not touched, so bookmark numbers survive emptying.
    rowMap_.Clear();
    for (int store = 0; store < stores_.Count(); ++store) stores_[store].Data().Clear();
    position_ = -1;
}

void TvuxStrTable::EmptyTable() {
    const bool wasOpen = Active();
    Close();
    // During AddDataStore or destruction, the table stays closed with its cells kept.
    if (addingStore_ || ComponentState().Contains(csDestroying)) return;
    ClearCells();
    if (!wasOpen) return;
    Open();
    ReadRecordsAgain();
}

void TvuxStrTable::InsertBlankRow(bool after) {
    if (stores_.Count() == 0) return;
    // A pending change is posted first, so it lands in its own row before the cells shift.
    if (IsEditState(State())) Post();
    const int records = RecordCount();
    const int current = Active() ? RecNo() : 0;
    // A blank row "before" the current record takes the current record's index.
    const int index = std::max(after ? current + 1 : current, 0);
    // Example: on an empty table, after gives index 1, which is more than 0 records, so the row is
    // appended instead.
    if (index > records) {
        Append();
        Reindex();
        return;
    }
    for (int store = 0; store < stores_.Count(); ++store) {
        TvuxStrColumn& cells = stores_[store].Data();
        // Every store is padded to the record count, so the insert shifts the later cells of all
        // stores alike.
        cells.Pad(records);
        cells.Insert(index, {});
    }
    // Bookmarks shift with their rows. A bookmark list ending before the index needs no shift.
    if (index < static_cast<int>(bookmarks_.size())) bookmarks_.insert(bookmarks_.begin() + index, 0);
    bookmarkRowsStale_ = true;
    Reindex();
    position_ = index;
    ReadRecordsAgain();
}

void TvuxStrTable::MoveRow(int from, int to) {
    if (stores_.Count() == 0 || from < 0 || to < 0 || from == to) return;
    const int last = std::max(from, to);
    for (int store = 0; store < stores_.Count(); ++store) {
        TvuxStrColumn& cells = stores_[store].Data();
        // Both indices then exist in every store. Example: moving 2 to 6 in a 4-cell store pads it
        // to 7 cells first.
        cells.Pad(last + 1);
        cells.Move(from, to);
    }
    if (static_cast<int>(bookmarks_.size()) <= last) bookmarks_.resize(last + 1, 0);
    // The row's number, or 0 if it has none yet, moves with it.
    const std::int32_t moved = bookmarks_[from];
    bookmarks_.erase(bookmarks_.begin() + from);
    bookmarks_.insert(bookmarks_.begin() + to, moved);
    bookmarkRowsStale_ = true;
    Reindex();
    position_ = to;
    ReadRecordsAgain();
}

void TvuxStrTable::BeginBulkUpdate() {
    DisableControls();
    // While set, BookmarkOf hands out no numbers. Any field write also clears it.
    bulkUpdate_ = true;
}

void TvuxStrTable::EndBulkUpdate() {
    if (Active()) UpdateCursorPos();
    EnableControls();
    bulkUpdate_ = false;
    if (RecordCount() > 0) ReadRecordsAgain();
    // A closed table is opened instead of being re-filtered.
    if (Active()) ReapplyFilterAndSort();
    else Open();
}

// --- Dataset ----------------------------------------------------------------------------------

void TvuxStrTable::CheckActive() {
    // Opens before the base check, so a closed table opens instead of failing when AllowAutoOpen
    // is on.
    if (!Active() && allowAutoOpen_) Open();
    TDataSet::CheckActive();
}

void TvuxStrTable::InternalOpen() {
    position_ = -1;
    // With no stores, the field definitions are left as they are.
    if (stores_.Count() == 0) return;
    FieldDefs().Clear();
    // The definitions are built in store order, so field n maps to store n - 1, which StoreOfField
    // tries first.
    for (int store = 0; store < stores_.Count(); ++store)
        FieldDefs().Add(stores_[store].Caption(), FieldTypeOfStore(stores_[store].SGType()), stores_[store].Size(), false);
}

void TvuxStrTable::InternalClose() {
    // The sort's working memory is given back on every close; cells are cleared only in the cases
    // tested below.
    sortMemory_.Release();
    if (emptyOnClose_ && !Designing() && !addingStore_ && !OpenFailed() && !ComponentState().Contains(csDestroying))
        ClearCells();
}

int TvuxStrTable::RecNo() const {
    // GetRecord stores the position in recordId. Otherwise the cursor is used, floored at 0.
    if (Active() && !IsEmpty() && ActiveBuffer().bookmarkFlag == bfCurrent) return static_cast<int>(ActiveBuffer().recordId);
    return std::max(position_, 0);
}

void TvuxStrTable::SetRecNo(int recNo) {
    CheckActive();
    if (recNo < 0 || recNo >= RecordCount()) return;
    CheckBrowseMode();
    DoBeforeScroll();
    position_ = recNo;
    CursorPosChanged();
    Resync({rmCenter});
    DoAfterScroll();
}

std::int64_t TvuxStrTable::BookmarkOf(int dataRow) {
    // A row that already has a number keeps it. During a bulk update or an insert, 0 is returned
    // and nothing is recorded.
    if (dataRow < static_cast<int>(bookmarks_.size()) && bookmarks_[dataRow] != 0) return bookmarks_[dataRow];
    if (bulkUpdate_ || State() == dsInsert) return 0;
    if (static_cast<int>(bookmarks_.size()) <= dataRow) bookmarks_.resize(dataRow + 1, 0);
    bookmarks_[dataRow] = nextBookmark_++;
    // The lookup is extended only while it is current; once stale, it is rebuilt later as a whole.
    if (!bookmarkRowsStale_) rowOfBookmark_.push_back(dataRow);
    return bookmarks_[dataRow];
}

TGetResult TvuxStrTable::GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) {
    const int count = rowMap_.Count();
    // InternalLast sets position_ to the count, which is still allowed, so gmPrior from there
    // reaches the last record.
    if (count == 0 || position_ > count) return grEOF;
    switch (mode) {
    case gmNext:
        // Example: with 3 records, position 2 gives EOF, and position -1 (after InternalFirst)
        // moves to 0.
        if (position_ >= count - 1) return grEOF;
        ++position_;
        break;
    case gmPrior:
        if (position_ < 1) {
            position_ = 0;
            return grBOF;
        }
        --position_;
        break;
    case gmCurrent:
        if (position_ < 0 || position_ >= count) {
            if (doCheck) throw EDatabaseError("No Records");
            return grError;
        }
        break;
    }
    buffer.recordId = position_;
    const std::int64_t bookmark = BookmarkOf(rowMap_.Items(position_));
    // A zero number from BookmarkOf leaves the buffer's bookmark as it was.
    if (bookmark > 0) buffer.bookmark = BookmarkFromInt64(bookmark);
    return grOK;
}

bool TvuxStrTable::BookmarkValid(const TBookmark& bookmark) const {
    // A deleted row's number maps to no data row, so its bookmark is invalid.
    return DataRowOfBookmark(BookmarkToInt64(bookmark)) >= 0;
}

// --- Field values -----------------------------------------------------------------------------

int TvuxStrTable::StoreOfField(const TField& field) const {
    const int store = field.FieldNo() - 1;
    // The field number is tried first and confirmed by caption, because the fields may not follow
    // store order. The search by name is the fallback.
    if (store >= 0 && store < stores_.Count() && SameText(stores_[store].Caption(), field.FieldName())) return store;
    return StoreIndexOf(field.FieldName());
}

TVariant TvuxStrTable::ReadFieldValue(const TField& field, int dataRow) const {
    const int store = StoreOfField(field);
    if (store < 0 || dataRow < 0) return TVariant();
    return CellToFieldValue(CellView(store, dataRow), field.DataType(), delimiters_.CRLFAlias());
}

TVariant TvuxStrTable::GetFieldData(const TField& field, const TRecordBuffer& buffer) const {
    // Pending values live in the edit buffer; the others are read from the cells when asked.
    if (field.FieldKind() != fkData || buffer.editing) return TDataSet::GetFieldData(field, buffer);
    return ReadFieldValue(field, DataRowAt(static_cast<int>(buffer.recordId)));
}

void TvuxStrTable::SetFieldData(TField& field, const TVariant& value) {
    if (!IsEditState(State()) && State() != dsCalcFields) throw EDatabaseError("Table is not in edit mode");
    TDataSet::SetFieldData(field, value);
}

void TvuxStrTable::InternalEdit() {
    TRecordBuffer& buffer = ActiveBuffer();
    const int dataRow = DataRowAt(position_);
    // Copies the current cells into the edit buffer, which GetFieldData reads from while editing.
    for (const auto& field : Fields())
        if (field->FieldKind() == fkData) buffer.values[field->Index()] = ReadFieldValue(*field, dataRow);
}

// --- Posting ----------------------------------------------------------------------------------

void TvuxStrTable::DoBeforePost() {
    CheckUniqueStoreZero();
    TDataSet::DoBeforePost();
}

// The first field's value must not equal (without regard to case) the first store's cell of
// any other data row, filtered-out rows included.
void TvuxStrTable::CheckUniqueStoreZero() {
    if (!uniqueStoreZero_ || stores_.Count() == 0 || FieldCount() == 0) return;
    const TField& first = *Fields()[0];
    const AnsiString text = FieldValueToCell(first.Value(), first.DataType(), delimiters_.CRLFAlias());
    // A new record has no row of its own yet, so -1 matches no row.
    const int ownRow = State() == dsInsert ? -1 : DataRowAt(static_cast<int>(ActiveBuffer().recordId));
    const int rows = DataRowCount();
    for (int dataRow = 0; dataRow < rows; ++dataRow) {
        // The first row whose cell matches decides: the record's own row ends the check, and any
        // other row raises the error.
        if (!SameText(CellView(0, dataRow), text)) continue;
        if (dataRow == ownRow) return;
        RaiseTableError("\"" + text + "\" duplicates an entry already in store <" + stores_[0].Caption() + ">");
    }
}

void TvuxStrTable::InternalPost() {
    // Required fields are checked before any cell is written.
    for (const auto& field : Fields())
        if (field->Required() && field->AsString().empty())
            throw EDatabaseError("Required field: " + field->FieldName() + " is empty");
    if (State() == dsInsert) {
        if (RecordCount() >= maxRows_) {
            // The record is not written, and the message box is the only sign of this.
            ShowMessage("Maximum row count exceeded. Data will not be included");
            // The new record is dropped; the cursor returns to the last existing record.
            position_ = RecordCount() - 1;
            CursorPosChanged();
            return;
        }
        inserting_ = true;
        // The position one past the end makes the first WriteFieldValue append a new entry to the
        // row map.
        position_ = RecordCount();
    }
    const TRecordBuffer& buffer = ActiveBuffer();
    for (const auto& field : Fields())
        if (field->FieldKind() == fkData) WriteFieldValue(*field, buffer.values[field->Index()]);
    // A new record of which only memo fields were written is not re-filtered or re-sorted.
    if (!inserting_) RefilterPostedRecord();
    CursorPosChanged();
}

// A new record's data row is the next one after every store's cells. It is reserved at once
// (an empty first-store cell) so that a record posted with only empty fields still has a row
// of its own and the next new record gets the row after it.
int TvuxStrTable::NewDataRow() {
    // Example: stores of 4 and 6 cells give new row 6, and padding store 0 to 7 cells makes
    // DataRowCount 7.
    const int dataRow = DataRowCount();
    if (stores_.Count() > 0) stores_[0].Data().Pad(dataRow + 1);
    return dataRow;
}

void TvuxStrTable::WriteFieldValue(const TField& field, const TVariant& value) {
    if (position_ > maxRows_) RaiseTableError("Maximum number of rows exceeded");
    // Only the first field write of an insert appends an entry; later writes find it in place.
    if (position_ >= rowMap_.Count()) rowMap_.Add(NewDataRow());
    const int store = StoreOfField(field);
    if (store < 0) throw EDatabaseError("Invalid store [" + field.FieldName() + ": " + std::to_string(store) + "]");
    SetCell(store, rowMap_.Items(position_), FieldValueToCell(value, field.DataType(), delimiters_.CRLFAlias()));
    if (field.DataType() != ftMemo) inserting_ = false;
    bulkUpdate_ = false;
}

void TvuxStrTable::InternalDelete() {
    // The data row is taken before the row map entry is removed.
    const int dataRow = rowMap_.Items(position_);
    for (int store = 0; store < stores_.Count(); ++store) {
        TvuxStrColumn& cells = stores_[store].Data();
        if (cells.Count() > dataRow) cells.Delete(dataRow);
    }
    // The row's bookmark number goes with it; the bookmarks of later rows move down one.
    if (static_cast<int>(bookmarks_.size()) > dataRow) bookmarks_.erase(bookmarks_.begin() + dataRow);
    bookmarkRowsStale_ = true;
    rowMap_.Delete(position_);
    // Data rows above the deleted one moved down, so their entries do too. Example: map [2,0,3]
    // with position 0 deleted becomes [0,3] and then [0,2].
    for (int position = 0; position < rowMap_.Count(); ++position) {
        const int entry = rowMap_.Items(position);
        if (entry > dataRow) rowMap_.SetItems(position, entry - 1);
    }
    CursorPosChanged();
}

} // namespace vux
