/*
 * Implements the dataset base: opening and closing, the sliding window of record buffers,
 * navigation, editing and the notifications to data sources. The window lives in buffers_, which
 * holds BufferCount buffers plus one spare at the end; new records are fetched from the subclass
 * into the spare or the next free buffer and rotated into place. activeRecord_ is the cursor's
 * buffer, and currentRecord_ tracks which buffer the subclass's own cursor sits on, so it is moved
 * only when needed. Every change ends in DataEvent, which forwards to the data sources unless
 * controls are disabled.
 */
#include "DataSet.h"

#include <algorithm>
#include <utility>

#include "DataLink.h"
#include "DataSource.h"
#include "TypedFields.h"

namespace vux {

TDataSet::TDataSet(TComponent* owner) : TComponent(owner), fieldDefs_(*this) {}

TDataSet::~TDataSet() {
    // A subclass has closed the dataset in its destructor (Destroying); what is left to do is
    // letting go of the data sources that point here.
    for (TDataSource* dataSource : std::vector<TDataSource*>(dataSources_)) dataSource->SetDataSet(nullptr);
}

void TDataSet::Destroying() {
    // Set before Close so that SetActive skips BeforeClose/AfterClose and SetBufferCount skips
    // fetching while the object is being torn down.
    TComponent::SetState(csDestroying, true);
    Close();
}

// --- Opening and closing ----------------------------------------------------------------------

void TDataSet::SetActive(bool active) {
    if (active == Active()) return;
    const bool quiet = ComponentState().Contains(csDestroying);
    if (active) {
        Fire(beforeOpen_);
        OpenCursor();
        SetState(dsBrowse);
        Fire(afterOpen_);
        // AfterScroll is fired only when opening found at least one record.
        if (!IsEmpty()) Fire(afterScroll_);
    } else {
        if (!quiet) Fire(beforeClose_);
        SetState(dsInactive);
        CloseCursor();
        if (!quiet) Fire(afterClose_);
    }
}

void TDataSet::OpenCursor() {
    try {
        InternalOpen();
        // Fields are generated only when none exist, so persistent fields made by CreateField
        // survive; CloseCursor frees only the generated ones.
        defaultFields_ = fields_.Count() == 0;
        if (defaultFields_) {
            for (int index = 0; index < fieldDefs_.Count(); ++index) {
                const TFieldDef& def = fieldDefs_[index];
                fields_.Add(NewField(*this, def.DataType(), def.Name(), fkData))->SetSize(def.Size());
                fields_[index]->SetRequired(def.Required());
            }
        }
        BindFields();
        // With one buffer and bufferCount_ 0, SetBufferCount(1) cannot return early: it sizes
        // buffers_ to 2 (window plus spare) and fetches the first record; UpdateBufferCount then
        // grows the window to the links' largest count.
        buffers_.assign(1, TRecordBuffer{});
        bufferCount_ = 0;
        recordCount_ = 0;
        ClearBuffers();
        // The state must differ from dsInactive while fetching, and it is set back at the end so
        // that SetActive's SetState(dsBrowse) is a real change and announces deUpdateState to the
        // links.
        state_ = dsBrowse; // quietly: the data links hear of it once the window is filled
        SetBufferCount(1);
        UpdateBufferCount();
        // ActivateBuffers cleared bof_ when the first record arrived; after opening the cursor is
        // at the start.
        bof_ = true;
        state_ = dsInactive;
    } catch (...) {
        state_ = dsInactive;
        // Lets InternalClose, through OpenFailed(), tell an undo of a failed open from a normal
        // close; a second error from it is swallowed so the rethrow reports the first.
        openFailed_ = true;
        try {
            CloseCursor();
        } catch (...) {
            // the open's own error is the one to report
        }
        openFailed_ = false;
        throw;
    }
}

void TDataSet::CloseCursor() {
    InternalClose();
    buffers_.clear();
    bufferCount_ = recordCount_ = activeRecord_ = 0;
    currentRecord_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    if (defaultFields_) {
        // Only fields made by OpenCursor are freed; persistent fields stay with their settings.
        fields_.Clear();
        defaultFields_ = false;
    }
}

void TDataSet::BindFields() {
    hasCalcFields_ = false;
    for (const auto& field : fields_) {
        field->fieldNo_ = 0;
        if (field->FieldKind() == fkData) {
            const int defIndex = fieldDefs_.IndexOf(field->FieldName());
            // FieldNo is one more than the definition's index (index 2 gives FieldNo 3), which is
            // what GetRecord uses to find a field's source value.
            field->fieldNo_ = defIndex + 1;
        } else {
            hasCalcFields_ = true;
        }
    }
}

TField* TDataSet::CreateField(const AnsiString& name, TFieldType type, int size, TFieldKind kind) {
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset", this);
    if (FindField(name)) DatabaseError("Duplicate field name '" + name + "'", this);
    TField* field = fields_.Add(NewField(*this, type, name, kind));
    field->SetSize(size);
    defaultFields_ = false;
    // Links hear of the new field as a layout change, so grids rebuild their columns.
    DataEvent(deLayoutChange);
    return field;
}

TField* TDataSet::FieldByName(std::string_view name) const {
    TField* field = FindField(name);
    if (!field) DatabaseError("Field '" + AnsiString(name) + "' not found", this);
    return field;
}

// --- Record buffers ---------------------------------------------------------------------------

void TDataSet::ClearBuffers() {
    recordCount_ = 0;
    activeRecord_ = 0;
    currentRecord_ = -1;
    bof_ = eof_ = true;
}

void TDataSet::ActivateBuffers() {
    recordCount_ = 1;
    activeRecord_ = 0;
    currentRecord_ = 0;
    bof_ = eof_ = false;
}

bool TDataSet::FetchInto(TRecordBuffer& buffer, TGetMode mode, bool doCheck) {
    // The buffer is reset to null values and bfCurrent before GetRecord, as the subclass contract
    // promises; calculated fields run only for a record that was actually read.
    buffer.values.assign(fields_.Count(), TVariant());
    buffer.bookmark.clear();
    buffer.bookmarkFlag = bfCurrent;
    buffer.recordId = -1;
    buffer.editing = false;
    if (GetRecord(buffer, mode, doCheck) != grOK) return false;
    CalculateFields(buffer);
    return true;
}

void TDataSet::SetCurrentRecord(int index) {
    // Skips the subclass call when its cursor is already on that buffer. A new record's buffer
    // flagged bfBOF or bfEOF maps to the dataset's start or end.
    if (currentRecord_ == index) return;
    const TRecordBuffer& buffer = buffers_[index];
    switch (buffer.bookmarkFlag) {
    case bfCurrent:
    case bfInserted: InternalSetToRecord(buffer); break;
    case bfBOF: InternalFirst(); break;
    case bfEOF: InternalLast(); break;
    }
    currentRecord_ = index;
}

void TDataSet::UpdateCursorPos() {
    if (recordCount_ > 0) SetCurrentRecord(activeRecord_);
}

// Fetches the record after the window's last into the spare buffer and appends it to the
// window, dropping the first record when the window is full.
bool TDataSet::GetNextRecord() {
    // Puts the subclass's cursor on the window's last record so that gmNext reads the one after
    // it.
    if (recordCount_ > 0) SetCurrentRecord(recordCount_ - 1);
    // Index recordCount_ is the next free buffer, or the spare when the window is full.
    if (!FetchInto(buffers_[recordCount_], gmNext, true)) {
        // A failed fetch leaves the subclass's cursor after the last record, which matches no
        // buffer.
        CursorPosChanged();
        return false;
    }
    if (recordCount_ == 0) ActivateBuffers();
    else if (recordCount_ < bufferCount_) ++recordCount_;
    else MoveBuffer(0, recordCount_);
    currentRecord_ = recordCount_ - 1;
    return true;
}

// Fetches the record before the window's first and puts it in front, dropping the last record
// when the window is full. While the window grows the active record keeps its record.
bool TDataSet::GetPriorRecord() {
    if (recordCount_ > 0) SetCurrentRecord(0);
    if (!FetchInto(buffers_[recordCount_], gmPrior, true)) {
        CursorPosChanged();
        return false;
    }
    if (recordCount_ == 0) {
        ActivateBuffers();
    } else {
        // The fetched buffer goes to the front: A B C N become N A B C; in a full window C drops
        // into the spare slot and activeRecord_ is left to the caller.
        MoveBuffer(recordCount_, 0);
        if (recordCount_ < bufferCount_) {
            ++recordCount_;
            // Growing the window shifts every record down one buffer, so the active index follows
            // its record.
            ++activeRecord_;
        }
    }
    currentRecord_ = 0;
    return true;
}

int TDataSet::GetNextRecords() {
    int fetched = 0;
    while (recordCount_ < bufferCount_ && GetNextRecord()) ++fetched;
    return fetched;
}

int TDataSet::GetPriorRecords() {
    int fetched = 0;
    while (recordCount_ < bufferCount_ && GetPriorRecord()) ++fetched;
    return fetched;
}

// Moves the buffer at from to index to, shifting the buffers between by one.
void TDataSet::MoveBuffer(int from, int to) {
    if (from == to) return;
    // Rotating [from, to] left by one moves buffer from to index to: MoveBuffer(0, 3) turns A B C
    // D into B C D A.
    if (from < to) std::rotate(buffers_.begin() + from, buffers_.begin() + from + 1, buffers_.begin() + to + 1);
    else std::rotate(buffers_.begin() + to, buffers_.begin() + from, buffers_.begin() + from + 1);
}

void TDataSet::UpdateBufferCount() {
    // buffers_ is empty only while closed; the window is sized again when the dataset opens.
    if (buffers_.empty()) return; // closed
    int count = 1;
    for (TDataSource* dataSource : dataSources_)
        for (TDataLink* link : dataSource->links_) count = std::max(count, link->BufferCount());
    SetBufferCount(count);
}

void TDataSet::SetBufferCount(int count) {
    if (count == bufferCount_) return;
    if (count < recordCount_) {
        // Keep the active record: drop the records before it first, then those after it.
        const int dropFront = std::max(0, activeRecord_ - count + 1);
        if (dropFront > 0) {
            std::rotate(buffers_.begin(), buffers_.begin() + dropFront, buffers_.begin() + recordCount_);
            activeRecord_ -= dropFront;
            recordCount_ -= dropFront;
            // Links' windows index the dataset's buffers, so they shift with the dropped front
            // records.
            MoveLinkWindows(-dropFront);
        }
        recordCount_ = std::min(recordCount_, count);
        // The subclass's cursor may have been on a dropped buffer or on one whose index changed.
        CursorPosChanged();
    }
    buffers_.resize(count + 1);
    bufferCount_ = count;
    if (ComponentState().Contains(csDestroying)) return;
    GetNextRecords();
    // When the end was reached before the window filled, earlier records are prepended; each one
    // moves the existing records down a buffer, so link windows move by the number fetched.
    if (recordCount_ < bufferCount_) MoveLinkWindows(GetPriorRecords());
}

void TDataSet::MoveLinkWindows(int distance) {
    if (distance == 0) return;
    for (TDataSource* dataSource : dataSources_)
        for (TDataLink* link : dataSource->links_)
            if (link->Active()) link->firstRecord_ = std::max(0, link->firstRecord_ + distance);
}

const TRecordBuffer* TDataSet::ActiveRecordBuffer() const {
    // While OnCalcFields runs, fields read the record being calculated, which need not be the
    // active buffer.
    if (state_ == dsCalcFields) return calcBuffer_;
    if (state_ == dsInactive || recordCount_ == 0) return nullptr;
    return &buffers_[activeRecord_];
}

TRecordBuffer& TDataSet::ActiveBuffer() {
    // Shares the const version's lookup and its error for a closed or empty dataset.
    return const_cast<TRecordBuffer&>(std::as_const(*this).ActiveBuffer());
}

const TRecordBuffer& TDataSet::ActiveBuffer() const {
    const TRecordBuffer* buffer = ActiveRecordBuffer();
    if (!buffer) DatabaseError(Active() ? "Cannot perform this operation on an empty dataset"
                                        : "Cannot perform this operation on a closed dataset", this);
    return *buffer;
}

// --- Field values -----------------------------------------------------------------------------

void TDataSet::ReadRecordTexts(const std::vector<TField*>& fields, const TRecordTextsVisitor& visit) {
    std::vector<AnsiString> texts(fields.size());
    std::vector<std::string_view> views(fields.size());
    // Walks the whole dataset through the public cursor, so the cursor ends after the last record
    // with Eof() set.
    for (First(); !Eof(); Next()) {
        for (size_t i = 0; i < fields.size(); ++i) {
            texts[i] = fields[i]->AsString();
            // The views point into texts, which keeps each string alive until the next record
            // overwrites it.
            views[i] = texts[i];
        }
        visit(views);
    }
}

TVariant TDataSet::GetFieldData(const TField& field, const TRecordBuffer& buffer) const {
    const int index = field.Index();
    // A buffer with fewer values than the fields, for example one filled before a field was added,
    // reads as null.
    return index < static_cast<int>(buffer.values.size()) ? buffer.values[index] : TVariant();
}

void TDataSet::SetFieldData(TField& field, const TVariant& value) {
    if (!IsEditState(state_) && state_ != dsCalcFields) DatabaseError("Dataset not in edit or insert mode", this);
    TRecordBuffer& buffer = ActiveBuffer();
    // Grows the values if fields were added since the buffer was filled, so the index below stays
    // in range.
    buffer.values.resize(fields_.Count());
    buffer.values[field.Index()] = value;
    // In dsCalcFields no deFieldChange is raised, so writing a calculated field neither sets
    // Modified() nor triggers another calculation.
    if (state_ != dsCalcFields) DataEvent(deFieldChange, &field);
}

void TDataSet::CalculateFields(TRecordBuffer& buffer) {
    if (!hasCalcFields_) return;
    for (const auto& field : fields_)
        if (field->Calculated()) buffer.values[field->Index()] = TVariant();
    if (!onCalcFields_) return;
    const TDataSetState saved = state_;
    // Saving the previous buffer and state lets calculations nest and both are restored even when
    // the handler throws.
    TRecordBuffer* savedBuffer = calcBuffer_;
    state_ = dsCalcFields;
    calcBuffer_ = &buffer;
    try {
        onCalcFields_(this);
    } catch (...) {
        state_ = saved;
        calcBuffer_ = savedBuffer;
        throw;
    }
    state_ = saved;
    calcBuffer_ = savedBuffer;
}

void TDataSet::CheckRequiredFields() const {
    for (const auto& field : fields_)
        if (field->FieldKind() == fkData && field->Required() && field->IsNull())
            DatabaseError("Field '" + field->DisplayLabel() + "' must have a value", this);
}

// --- Navigation -------------------------------------------------------------------------------

void TDataSet::CheckActive() {
    if (!Active()) DatabaseError("Cannot perform this operation on a closed dataset", this);
}

void TDataSet::First() {
    // Posts or cancels a pending change before the window is thrown away.
    CheckBrowseMode();
    Fire(beforeScroll_);
    ClearBuffers();
    try {
        InternalFirst();
        GetNextRecord();
        // The first record is fetched into buffer 0 and the rest of the window is filled after it;
        // an empty dataset leaves bof_ and eof_ both set from ClearBuffers.
        GetNextRecords();
    } catch (...) {
        bof_ = true;
        // The buffers were already cleared, so links must re-read even when fetching failed.
        DataEvent(deDataSetChange);
        throw;
    }
    bof_ = true;
    DataEvent(deDataSetChange);
    Fire(afterScroll_);
}

void TDataSet::Last() {
    CheckBrowseMode();
    Fire(beforeScroll_);
    ClearBuffers();
    try {
        InternalLast();
        GetPriorRecord();
        // Each prepended record raises activeRecord_, so the cursor stays on the last record at
        // the bottom of the window.
        GetPriorRecords();
    } catch (...) {
        eof_ = true;
        DataEvent(deDataSetChange);
        throw;
    }
    eof_ = true;
    DataEvent(deDataSetChange);
    Fire(afterScroll_);
}

int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    // Returns 0 without any event for distance 0, or when moving forward at Eof or backward at
    // Bof.
    if (!((distance > 0 && !eof_) || (distance < 0 && !bof_))) return 0;
    Fire(beforeScroll_);
    bof_ = eof_ = false;
    const int oldRecordCount = recordCount_;
    int scrolled = 0; // how far the window slid: negative towards the end
    int moved = 0;
    const auto announce = [&] {
        // A window that grew is a different set of rows, so links re-read everything instead of
        // scrolling.
        if (recordCount_ != oldRecordCount) DataEvent(deDataSetChange);
        else DataEvent(deDataSetScroll, nullptr, scrolled);
    };
    try {
        while (distance > 0) {
            if (activeRecord_ < recordCount_ - 1) {
                ++activeRecord_;
            } else {
                const bool full = recordCount_ == bufferCount_;
                if (!GetNextRecord()) {
                    eof_ = true;
                    break;
                }
                // The window slides only when it was full. Example: 3 buffers, 3 records, active
                // 2, MoveBy(2): two fetches make scrolled -2 and links hear deDataSetScroll with
                // -2.
                if (full) --scrolled;
                activeRecord_ = recordCount_ - 1;
            }
            --distance;
            ++moved;
        }
        while (distance < 0) {
            if (activeRecord_ > 0) {
                --activeRecord_;
            } else {
                const bool full = recordCount_ == bufferCount_;
                if (!GetPriorRecord()) {
                    bof_ = true;
                    break;
                }
                if (full) ++scrolled;
                activeRecord_ = 0;
            }
            ++distance;
            --moved;
        }
    } catch (...) {
        announce();
        throw;
    }
    announce();
    Fire(afterScroll_);
    return moved;
}

void TDataSet::Resync(TResyncMode mode) {
    CheckActive();
    // The spare buffer, or the next free one, receives the record under the subclass's cursor.
    TRecordBuffer& spare = buffers_[recordCount_];
    if (mode.Contains(rmExact)) {
        // The subclass's cursor was moved outside the base (as by GotoBookmark), so the tracked
        // buffer is forgotten before fetching.
        CursorPosChanged();
        if (!FetchInto(spare, gmCurrent, true)) DatabaseError("Record not found", this);
    } else if (!FetchInto(spare, gmCurrent, false) && !FetchInto(spare, gmNext, false) &&
               !FetchInto(spare, gmPrior, false)) {
        ClearBuffers();
        DataEvent(deDataSetChange);
        return;
    }
    // rmCenter with 5 buffers puts 2 records before the current one; otherwise the current record
    // keeps the row the active record had.
    int before = mode.Contains(rmCenter) ? (bufferCount_ - 1) / 2 : activeRecord_;
    MoveBuffer(recordCount_, 0);
    // The fetched buffer becomes a window of one record; the old buffers are discarded and
    // refilled.
    ActivateBuffers();
    try {
        while (before > 0 && GetPriorRecord()) --before;
        GetNextRecords();
        GetPriorRecords();
    } catch (...) {
        DataEvent(deDataSetChange);
        throw;
    }
    DataEvent(deDataSetChange);
}

void TDataSet::Refresh() {
    Fire(beforeRefresh_);
    CheckBrowseMode();
    // The subclass's cursor is put on the active record first, so Resync re-reads around the same
    // record.
    UpdateCursorPos();
    InternalRefresh();
    Resync({});
    Fire(afterRefresh_);
}

// --- Bookmarks --------------------------------------------------------------------------------

TBookmark TDataSet::GetBookmark() const {
    const TRecordBuffer* buffer = ActiveRecordBuffer();
    // A new record's buffer (flag bfInserted, bfBOF or bfEOF) has no bookmark of its own, so it
    // yields an empty one.
    if (!buffer || state_ == dsCalcFields || buffer->bookmarkFlag != bfCurrent) return {};
    return buffer->bookmark;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    if (bookmark.empty()) return;
    CheckBrowseMode();
    Fire(beforeScroll_);
    InternalGotoBookmark(bookmark);
    Resync({rmExact, rmCenter});
    Fire(afterScroll_);
}

int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
    // Orders by TBookmark's operator<.
    if (a < b) return -1;
    return b < a ? 1 : 0;
}

// --- Changing records -------------------------------------------------------------------------

void TDataSet::CheckCanModify() const {
    if (!CanModify()) DatabaseError("Cannot modify a read-only dataset", this);
}

void TDataSet::CheckOperation(void (TDataSet::*operation)(), const TDataSetErrorEvent& onError) {
    for (;;) {
        try {
            (this->*operation)();
            return;
        } catch (EAbort&) {
            throw;
        } catch (EDatabaseError& error) {
            TDataAction action = daFail;
            if (onError) onError(this, error, action);
            if (action == daFail) throw;
            // daFail rethrows and daAbort raises a silent EAbort; any other action runs the
            // operation again. An EAbort thrown by the operation passes through without the
            // handler.
            if (action == daAbort) throw EAbort();
        }
    }
}

void TDataSet::Edit() {
    if (IsEditState(state_)) return;
    CheckActive();
    // An empty dataset has no record to edit, so a new one is inserted instead.
    if (recordCount_ == 0) {
        Insert();
        return;
    }
    CheckBrowseMode();
    CheckCanModify();
    Fire(beforeEdit_);
    // InternalEdit expects the subclass's cursor on the active record.
    UpdateCursorPos();
    CheckOperation(&TDataSet::InternalEdit, onEditError_);
    ActiveBuffer().editing = true;
    CalculateFields(ActiveBuffer());
    // SetState resets modified_, so the edit starts unmodified; deRecordChange with no field makes
    // controls re-read the whole record.
    SetState(dsEdit);
    DataEvent(deRecordChange);
    Fire(afterEdit_);
}

void TDataSet::InitRecord(TRecordBuffer& buffer) {
    buffer.values.assign(fields_.Count(), TVariant());
    buffer.bookmarkFlag = bfInserted;
    buffer.editing = true;
    InternalInitRecord(buffer);
    CalculateFields(buffer);
}

void TDataSet::BeginInsertAppend() {
    CheckBrowseMode();
    CheckCanModify();
    Fire(beforeInsert_);
    Fire(beforeScroll_);
}

void TDataSet::EndInsertAppend() {
    SetState(dsInsert);
    modified_ = false;
    try {
        Fire(onNewRecord_);
    } catch (...) {
        UpdateCursorPos();
        LeaveEditState();
        Resync({});
        throw;
    }
    DataEvent(deDataSetChange);
    Fire(afterInsert_);
    Fire(afterScroll_);
}

void TDataSet::Insert() {
    BeginInsertAppend();
    // The new record takes the active record's place and remembers it (InternalSetToRecord).
    TBookmark current;
    std::int64_t currentId = -1;
    if (recordCount_ > 0) {
        current = buffers_[activeRecord_].bookmark;
        currentId = buffers_[activeRecord_].recordId;
    }
    const bool empty = recordCount_ == 0;
    const bool full = recordCount_ == bufferCount_;
    // The spare moves to the active index and later records shift down; in a full window the last
    // record falls into the spare slot.
    MoveBuffer(recordCount_, activeRecord_);
    if (currentRecord_ >= activeRecord_) {
        // The subclass's record moved down one buffer, or out of a full window.
        if (full && currentRecord_ == recordCount_ - 1) CursorPosChanged();
        else ++currentRecord_;
    }
    if (!full) ++recordCount_;
    TRecordBuffer& buffer = buffers_[activeRecord_];
    buffer.bookmark = current;
    buffer.recordId = currentId;
    InitRecord(buffer);
    // In an empty dataset the new record goes first, so it is flagged bfBOF.
    if (empty) buffer.bookmarkFlag = bfBOF;
    InternalInsert();
    EndInsertAppend();
}

void TDataSet::Append() {
    BeginInsertAppend();
    ClearBuffers();
    // Buffer 0 starts a fresh window holding only the new record, flagged bfEOF so that it goes at
    // the end.
    TRecordBuffer& buffer = buffers_[0];
    buffer.bookmark.clear();
    buffer.recordId = -1;
    InitRecord(buffer);
    buffer.bookmarkFlag = bfEOF;
    recordCount_ = 1;
    bof_ = false;
    // SetCurrentRecord on the bfEOF buffer calls InternalLast, so the last records are prepended
    // above the new one, which stays active at the bottom.
    GetPriorRecords();
    InternalLast();
    // After InternalLast the subclass's cursor is after the last record, matching no buffer.
    CursorPosChanged();
    InternalInsert();
    EndInsertAppend();
}

void TDataSet::UpdateRecord() {
    if (!IsEditState(state_)) DatabaseError("Dataset not in edit or insert mode", this);
    // Links write their controls' pending values into the fields.
    DataEvent(deUpdateRecord);
}

void TDataSet::DoBeforePost() { Fire(beforePost_); }

void TDataSet::Post() {
    UpdateRecord();
    // Lets controls finish in-place editing before the record is checked and stored.
    DataEvent(deCheckBrowseMode);
    DoBeforePost();
    UpdateCursorPos();
    CheckOperation(&TDataSet::InternalPost, onPostError_);
    LeaveEditState();
    // The window is re-read around the subclass's cursor, which InternalPost leaves on the stored
    // record.
    Resync({});
    Fire(afterPost_);
}

void TDataSet::Cancel() {
    if (!IsEditState(state_)) return;
    DataEvent(deCheckBrowseMode);
    Fire(beforeCancel_);
    const bool wasInserting = state_ == dsInsert;
    // A cancelled new record leaves the window, so the cursor moves and scroll events are fired.
    if (wasInserting) Fire(beforeScroll_);
    UpdateCursorPos();
    InternalCancel();
    LeaveEditState();
    Resync({});
    Fire(afterCancel_);
    if (wasInserting) Fire(afterScroll_);
}

void TDataSet::Delete() {
    CheckActive();
    // A new record is not stored yet, so deleting it just cancels it.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (recordCount_ == 0) DatabaseError("Cannot perform this operation on an empty dataset", this);
    CheckCanModify();
    DataEvent(deCheckBrowseMode);
    Fire(beforeDelete_);
    Fire(beforeScroll_);
    UpdateCursorPos();
    CheckOperation(&TDataSet::InternalDelete, onDeleteError_);
    LeaveEditState();
    // InternalDelete left the cursor on the following record; re-reading puts that record in the
    // deleted one's row.
    Resync({});
    Fire(afterDelete_);
    Fire(afterScroll_);
}

void TDataSet::LeaveEditState() {
    if (recordCount_ > 0) buffers_[activeRecord_].editing = false;
    SetState(dsBrowse);
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    // Sent even in browse state, so controls always get the chance to finish in-place editing.
    DataEvent(deCheckBrowseMode);
    if (!IsEditState(state_)) return;
    UpdateRecord();
    // Modified() is set by data-field changes, so an untouched new record is dropped rather than
    // posted.
    if (modified_) Post();
    else Cancel();
}

// --- States and events ------------------------------------------------------------------------

void TDataSet::SetState(TDataSetState state) {
    if (state == state_) return;
    state_ = state;
    // Every state change starts unmodified.
    modified_ = false;
    DataEvent(deUpdateState);
}

void TDataSet::DataEvent(TDataEvent event, TField* field, int distance) {
    if (event == deFieldChange && field) {
        if (field->FieldKind() == fkData) {
            modified_ = true;
            // A changed data field makes the calculated fields of the active record out of date.
            if (recordCount_ > 0) CalculateFields(ActiveBuffer());
        }
        field->Change();
    }
    if (disableCount_ == 0) {
        // Iterates a copy so that handlers may attach or detach data sources while the event is
        // delivered.
        for (TDataSource* dataSource : std::vector<TDataSource*>(dataSources_)) dataSource->DataEvent(event, field, distance);
    } else if ((event == deUpdateState && state_ == dsInactive) || event == deLayoutChange) {
        // While disabled, only closing or a layout change is remembered, upgrading the final event
        // to deLayoutChange; other events are dropped and covered by that final event.
        enableEvent_ = deLayoutChange;
    }
}

void TDataSet::DisableControls() {
    if (disableCount_ == 0) {
        // Only the outermost call records the state and resets the event that EnableControls will
        // send.
        disableState_ = state_;
        enableEvent_ = deDataSetChange;
    }
    ++disableCount_;
}

void TDataSet::EnableControls() {
    // Extra calls beyond the matching DisableControls are ignored.
    if (disableCount_ == 0) return;
    if (--disableCount_ > 0) return;
    if (disableState_ != state_) DataEvent(deUpdateState);
    // No data event is sent when the dataset was closed before or is closed now.
    if (disableState_ != dsInactive && state_ != dsInactive) DataEvent(enableEvent_);
}

void TDataSet::AddDataSource(TDataSource* dataSource) {
    dataSources_.push_back(dataSource);
    // The window is resized to the largest BufferCount among the remaining links.
    UpdateBufferCount();
}

void TDataSet::RemoveDataSource(TDataSource* dataSource) {
    std::erase(dataSources_, dataSource);
    UpdateBufferCount();
}

} // namespace vux
