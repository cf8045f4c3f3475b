#pragma once
// TDataSet: the record-set abstraction behind every grid, data source and field: an ordered set
// of records with a cursor, states (inactive, browse, edit, insert), field definitions and
// fields, bookmarks, filtering settings and the Before/After events.
//
// Window of record buffers
// ------------------------
// The dataset never needs all records in memory. It keeps a window of BufferCount record
// buffers (at least 1; the largest BufferCount of the data links attached through data
// sources), holding consecutive records, one of them the active record (the cursor). Moving
// the cursor inside the window costs nothing; moving past its edge fetches the next or prior
// record from the subclass and slides the window. Fields read the active buffer. Data links
// (DataLink.h) see the window, so a grid can read the records of its rows.
//
// Subclass interface (a concrete dataset implements the pure virtual functions)
// ---------------------------------------------------------------------------------
// The subclass keeps its own cursor over its records. The base moves it only through:
//   InternalOpen()      make the records reachable; fill FieldDefs() (when they are not kept
//                       by the caller); leave the cursor before the first record. The base then
//                       creates default fields from FieldDefs() when there are no fields yet,
//                       binds the fields and fetches the first window.
//   InternalClose()     release the records. Also called when opening failed (OpenFailed()
//                       is then true), to undo what InternalOpen did.
//   InternalFirst()     cursor before the first record.   InternalLast(): after the last.
//   GetRecord(buffer, mode, doCheck)
//                       gmNext / gmPrior: move the cursor one record on / back and fill the
//                       buffer with that record, or answer grEOF / grBOF (cursor then after the
//                       last / before the first record). gmCurrent: fill the buffer with the
//                       record under the cursor; grError when there is none (raise an
//                       EDatabaseError instead when doCheck is set).
//                       Filling means: buffer.bookmark (a bookmark for the record, see
//                       BookmarkFromInt64), buffer.recordId (free for the subclass, e.g. a row
//                       or position), and buffer.values[field->Index()] for every data field
//                       with FieldNo() > 0 (the value of definition FieldNo() - 1); the base
//                       has set all values to null and bookmarkFlag to bfCurrent before.
//                       A subclass that reads values lazily overrides GetFieldData instead.
//   InternalSetToRecord(buffer)
//                       cursor onto the buffer's record. Also called for a new record's buffer
//                       (bookmarkFlag bfInserted): it carries the bookmark and recordId of the
//                       record that was current when Insert began.
//   InternalGotoBookmark(bookmark)   cursor onto the bookmarked record.
//   InternalInitRecord(buffer)       blank values of a new record (default: all null).
//   InternalEdit()      before the state becomes dsEdit; the cursor is on the active record.
//   InternalInsert()    after a new record's buffer was made (Insert and Append).
//   InternalPost()      store the active buffer's values (buffer.values, or GetFieldData of
//                       each field): dsEdit: the record under the cursor; dsInsert: a new
//                       record, before the record under the cursor (buffer flag bfInserted),
//                       first (bfBOF) or at the end (bfEOF, Append). Leave the cursor on the
//                       stored record. The base version checks required fields; call it first.
//   InternalCancel()    drop a pending change (the base re-reads the window afterwards).
//   InternalDelete()    delete the record under the cursor; leave the cursor on the record
//                       that followed it (or the new last one).
//   InternalRefresh()   re-read the records from their source.
//   RecordCount(), RecNo(), SetRecNo(), BookmarkValid(), and optionally IsSequenced(),
//   CompareBookmarks(), CanModify(), GetFieldData(), SetFieldData(), InternalInitFieldDefs(), and the filter setters.
// The subclass's destructor calls Destroying() so that an open dataset is closed while the
// subclass still exists.
//
// Errors are EDatabaseError with the dataset's name in front ("Table1: ..."), through
// DatabaseError(). Failing operations leave the state as it was.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Component.h"
#include "DBTypes.h"
#include "Field.h"
#include "FieldDefs.h"
#include "Variant.h"

namespace vux {

class TDataLink;
class TDataSource;

// One record as the dataset holds it in its window.
struct TRecordBuffer {
    std::vector<TVariant> values; // one per field, by TField::Index()
    TBookmark bookmark;
    TBookmarkFlag bookmarkFlag = bfCurrent;
    std::int64_t recordId = -1; // the subclass's own locator of the record
    bool editing = false;       // holds the pending values of an edit or insert
};

class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* owner = nullptr);
    ~TDataSet() override;

    // --- Opening --------------------------------------------------------------------------
    bool Active() const { return state_ != dsInactive; }
    // Opening fires BeforeOpen, opens (cursor on the first record) and fires AfterOpen. Closing
    // fires BeforeClose, drops any pending change without posting it, closes (default fields
    // are freed, persistent fields stay) and fires AfterClose.
    void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return state_; }

    // --- Cursor ---------------------------------------------------------------------------
    // Bof: the cursor reached the start (also right after opening and First). Eof: the cursor
    // tried to move past the end. Both at once: the dataset is empty.
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool IsEmpty() const { return recordCount_ == 0; }
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    // Moves by distance records (a pending change is posted first); returns the distance moved.
    int MoveBy(int distance);
    virtual int RecordCount() const = 0;
    // The active record's number; its meaning (from 0 or from 1) is the subclass's. -1 when the
    // dataset does not know it cheaply (only where IsSequenced() is false).
    virtual int RecNo() const = 0;
    virtual void SetRecNo(int recNo) = 0;
    // Whether RecNo, SetRecNo and RecordCount are cheap at every position, so that a scroll bar
    // can show and set the position by record number. When false (for example a large table
    // under a filter), a grid shows a scroll bar of three positions instead: first record,
    // somewhere between, last record; it moves with First, MoveBy and Last.
    virtual bool IsSequenced() const { return true; }

    // --- Changing records -----------------------------------------------------------------
    // Edit on an empty dataset inserts. Refused with "Cannot modify a read-only dataset" when
    // CanModify() is false.
    void Edit();
    // A new record before the active one / at the end, in dsInsert. OnNewRecord runs after it
    // was made; values it sets count as modifications (an unmodified new record is dropped
    // by CheckBrowseMode instead of being posted).
    void Insert();
    void Append();
    // Fails with "Dataset not in edit or insert mode" in browse state.
    void Post();
    void Cancel();
    // Fails with "Cannot perform this operation on an empty dataset". Deleting a new record
    // cancels it.
    void Delete();
    // Posts a modified pending change, cancels an unmodified one.
    void CheckBrowseMode();
    // Asks the data links to write their pending control values into the fields.
    void UpdateRecord();
    bool Modified() const { return modified_; }
    virtual bool CanModify() const { return true; }

    // --- Fields ---------------------------------------------------------------------------
    TFieldDefs& FieldDefs() { return fieldDefs_; }
    const TFieldDefs& FieldDefs() const { return fieldDefs_; }
    // Brings FieldDefs() up to date without opening (InternalInitFieldDefs).
    void InitFieldDefs() { InternalInitFieldDefs(); }
    const TFields& Fields() const { return fields_; }
    int FieldCount() const { return fields_.Count(); }
    // Fails with "Field '<name>' not found".
    TField* FieldByName(std::string_view name) const;
    TField* FindField(std::string_view name) const { return fields_.FindField(name); }
    // Creates a persistent field (calculated fields: kind fkCalculated, filled in OnCalcFields).
    // Fails while the dataset is open and when a field of that name exists.
    TField* CreateField(const AnsiString& name, TFieldType type, int size = 0, TFieldKind kind = fkData);
    // True while the fields were made by opening (and go away with closing).
    bool DefaultFields() const { return defaultFields_; }
    // A text or memo field whose value is empty text reports IsNull() while this is set.
    bool EmptyStringIsNull() const { return emptyStringIsNull_; }
    void SetEmptyStringIsNull(bool value) { emptyStringIsNull_ = value; }

    // --- Bookmarks ------------------------------------------------------------------------
    // The active record's bookmark; empty when there is none (empty dataset, new record).
    TBookmark GetBookmark() const;
    // Moves to the bookmarked record (a pending change is posted first); an empty bookmark
    // does nothing.
    void GotoBookmark(const TBookmark& bookmark);
    void FreeBookmark(TBookmark& bookmark) const { bookmark.clear(); }
    virtual bool BookmarkValid(const TBookmark& bookmark) const = 0;
    // < 0, 0, > 0; an empty bookmark orders first. The base compares the bytes.
    virtual int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;

    // --- Reading everything ---------------------------------------------------------------
    // Calls visit once for every record, from the first, with the texts of fields (as AsString
    // reads them) in that order. The default walks the records, leaving the cursor after the
    // last; a dataset that can read its source straight through overrides it and leaves the
    // cursor where it was. The views are valid during the call only.
    using TRecordTextsVisitor = std::function<void(const std::vector<std::string_view>& texts)>;
    virtual void ReadRecordTexts(const std::vector<TField*>& fields, const TRecordTextsVisitor& visit);

    // --- Bound controls -------------------------------------------------------------------
    // While disabled (calls nest), data links hear nothing; enabling tells them the state
    // change (if any) and that the data changed.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }
    // Re-reads the records (BeforeRefresh / AfterRefresh); a pending change is posted first.
    void Refresh();
    // Re-fills the window around the subclass's cursor. rmExact: that record must exist
    // ("Record not found"); rmCenter: it goes to the middle of the window.
    void Resync(TResyncMode mode);

    // --- Filtering settings (subclasses apply them) ---------------------------------------
    const AnsiString& Filter() const { return filterText_; }
    virtual void SetFilter(const AnsiString& text) { filterText_ = text; }
    bool Filtered() const { return filtered_; }
    virtual void SetFiltered(bool filtered) { filtered_ = filtered; }
    TFilterOptions FilterOptions() const { return filterOptions_; }
    virtual void SetFilterOptions(TFilterOptions options) { filterOptions_ = options; }

    // --- Events ---------------------------------------------------------------------------
    const TDataSetNotifyEvent& BeforeOpen() const { return beforeOpen_; }
    void SetBeforeOpen(TDataSetNotifyEvent handler) { beforeOpen_ = std::move(handler); }
    const TDataSetNotifyEvent& AfterOpen() const { return afterOpen_; }
    void SetAfterOpen(TDataSetNotifyEvent handler) { afterOpen_ = std::move(handler); }
    const TDataSetNotifyEvent& BeforeClose() const { return beforeClose_; }
    void SetBeforeClose(TDataSetNotifyEvent handler) { beforeClose_ = std::move(handler); }
    const TDataSetNotifyEvent& AfterClose() const { return afterClose_; }
    void SetAfterClose(TDataSetNotifyEvent handler) { afterClose_ = std::move(handler); }
    const TDataSetNotifyEvent& BeforeInsert() const { return beforeInsert_; }
    void SetBeforeInsert(TDataSetNotifyEvent handler) { beforeInsert_ = std::move(handler); }
    const TDataSetNotifyEvent& AfterInsert() const { return afterInsert_; }
    void SetAfterInsert(TDataSetNotifyEvent handler) { afterInsert_ = std::move(handler); }
    const TDataSetNotifyEvent& BeforeEdit() const { return beforeEdit_; }
    void SetBeforeEdit(TDataSetNotifyEvent handler) { beforeEdit_ = std::move(handler); }
    const TDataSetNotifyEvent& AfterEdit() const { return afterEdit_; }
    void SetAfterEdit(TDataSetNotifyEvent handler) { afterEdit_ = std::move(handler); }
    const TDataSetNotifyEvent& BeforePost() const { return beforePost_; }
    void SetBeforePost(TDataSetNotifyEvent handler) { beforePost_ = std::move(handler); }
    const TDataSetNotifyEvent& AfterPost() const { return afterPost_; }
    void SetAfterPost(TDataSetNotifyEvent handler) { afterPost_ = std::move(handler); }
    const TDataSetNotifyEvent& BeforeCancel() const { return beforeCancel_; }
    void SetBeforeCancel(TDataSetNotifyEvent handler) { beforeCancel_ = std::move(handler); }
    const TDataSetNotifyEvent& AfterCancel() const { return afterCancel_; }
    void SetAfterCancel(TDataSetNotifyEvent handler) { afterCancel_ = std::move(handler); }
    const TDataSetNotifyEvent& BeforeDelete() const { return beforeDelete_; }
    void SetBeforeDelete(TDataSetNotifyEvent handler) { beforeDelete_ = std::move(handler); }
    const TDataSetNotifyEvent& AfterDelete() const { return afterDelete_; }
    void SetAfterDelete(TDataSetNotifyEvent handler) { afterDelete_ = std::move(handler); }
    const TDataSetNotifyEvent& BeforeScroll() const { return beforeScroll_; }
    void SetBeforeScroll(TDataSetNotifyEvent handler) { beforeScroll_ = std::move(handler); }
    const TDataSetNotifyEvent& AfterScroll() const { return afterScroll_; }
    void SetAfterScroll(TDataSetNotifyEvent handler) { afterScroll_ = std::move(handler); }
    const TDataSetNotifyEvent& BeforeRefresh() const { return beforeRefresh_; }
    void SetBeforeRefresh(TDataSetNotifyEvent handler) { beforeRefresh_ = std::move(handler); }
    const TDataSetNotifyEvent& AfterRefresh() const { return afterRefresh_; }
    void SetAfterRefresh(TDataSetNotifyEvent handler) { afterRefresh_ = std::move(handler); }
    const TDataSetNotifyEvent& OnNewRecord() const { return onNewRecord_; }
    void SetOnNewRecord(TDataSetNotifyEvent handler) { onNewRecord_ = std::move(handler); }
    // Runs for every record read into the window (state dsCalcFields); it writes the
    // calculated fields.
    const TDataSetNotifyEvent& OnCalcFields() const { return onCalcFields_; }
    void SetOnCalcFields(TDataSetNotifyEvent handler) { onCalcFields_ = std::move(handler); }
    // Run when Post / Edit / Delete fails with an EDatabaseError; the handler may ask to retry
    // or to abort silently (EAbort) instead of raising the error.
    const TDataSetErrorEvent& OnPostError() const { return onPostError_; }
    void SetOnPostError(TDataSetErrorEvent handler) { onPostError_ = std::move(handler); }
    const TDataSetErrorEvent& OnEditError() const { return onEditError_; }
    void SetOnEditError(TDataSetErrorEvent handler) { onEditError_ = std::move(handler); }
    const TDataSetErrorEvent& OnDeleteError() const { return onDeleteError_; }
    void SetOnDeleteError(TDataSetErrorEvent handler) { onDeleteError_ = std::move(handler); }

protected:
    // --- Subclass interface (see the top of this file) ------------------------------------
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    virtual void InternalInitFieldDefs() {}
    virtual void InternalFirst() = 0;
    virtual void InternalLast() = 0;
    virtual TGetResult GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) = 0;
    virtual void InternalSetToRecord(const TRecordBuffer& buffer) = 0;
    virtual void InternalGotoBookmark(const TBookmark& bookmark) = 0;
    virtual void InternalInitRecord(TRecordBuffer& buffer) {}
    virtual void InternalEdit() {}
    virtual void InternalInsert() {}
    virtual void InternalPost() { CheckRequiredFields(); }
    virtual void InternalCancel() {}
    virtual void InternalDelete() = 0;
    virtual void InternalRefresh() {}
    // The value of a field in a buffer; the base reads buffer.values.
    virtual TVariant GetFieldData(const TField& field, const TRecordBuffer& buffer) const;
    // Writes a field of the active record (the field has converted the value to its type).
    // The base refuses outside edit and insert (and dsCalcFields) with "Dataset not in edit or
    // insert mode", stores the value in the active buffer and announces the change.
    virtual void SetFieldData(TField& field, const TVariant& value);
    // Fires BeforePost; a subclass may check the record before (or after) it.
    virtual void DoBeforePost();
    void DoBeforeScroll() { Fire(beforeScroll_); }
    void DoAfterScroll() { Fire(afterScroll_); }

    // --- Helpers for subclasses -----------------------------------------------------------
    // "Field '<label>' must have a value" for the first required data field that is null.
    void CheckRequiredFields() const;
    // Fails with "Cannot perform this operation on a closed dataset"; a subclass may open
    // itself instead.
    virtual void CheckActive();
    // The active record's buffer: the record in OnCalcFields, the pending record while editing.
    // Fails outside an open dataset with a record.
    TRecordBuffer& ActiveBuffer();
    const TRecordBuffer& ActiveBuffer() const;
    // Puts the subclass's cursor on the active record.
    void UpdateCursorPos();
    // Forgets where the subclass's cursor is (call after moving it behind the base's back).
    void CursorPosChanged() { currentRecord_ = -1; }
    // Tells the data sources and links (unless controls are disabled).
    void DataEvent(TDataEvent event, TField* field = nullptr, int distance = 0);
    void SetState(TDataSetState state);
    // Closes an open dataset quietly (no Before/After events); for subclass destructors.
    void Destroying();
    // True while InternalClose undoes an open that failed.
    bool OpenFailed() const { return openFailed_; }

private:
    friend class TDataLink;
    friend class TDataSource;
    friend class TField;

    const TRecordBuffer* ActiveRecordBuffer() const;
    void OpenCursor();
    void CloseCursor();
    void BindFields();
    void ClearBuffers();
    void ActivateBuffers();
    bool FetchInto(TRecordBuffer& buffer, TGetMode mode, bool doCheck);
    void SetCurrentRecord(int index);
    bool GetNextRecord();
    bool GetPriorRecord();
    int GetNextRecords();
    int GetPriorRecords();
    void MoveBuffer(int from, int to);
    void InitRecord(TRecordBuffer& buffer);
    void CalculateFields(TRecordBuffer& buffer);
    void BeginInsertAppend();
    void EndInsertAppend();
    void LeaveEditState();
    void CheckCanModify() const;
    void CheckOperation(void (TDataSet::*operation)(), const TDataSetErrorEvent& onError);
    void UpdateBufferCount();
    void SetBufferCount(int count);
    void MoveLinkWindows(int distance);
    void AddDataSource(TDataSource* dataSource);
    void RemoveDataSource(TDataSource* dataSource);
    void Fire(const TDataSetNotifyEvent& event) { if (event) event(this); }

    TFieldDefs fieldDefs_;
    TFields fields_;
    bool defaultFields_ = false;
    bool emptyStringIsNull_ = true;
    bool hasCalcFields_ = false;

    TDataSetState state_ = dsInactive;
    std::vector<TRecordBuffer> buffers_; // BufferCount window buffers and one spare at the end
    int bufferCount_ = 0;
    int recordCount_ = 0;   // buffers holding records
    int activeRecord_ = 0;  // buffer of the cursor
    int currentRecord_ = -1; // buffer the subclass's cursor is on; -1 when unknown
    TRecordBuffer* calcBuffer_ = nullptr;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    bool openFailed_ = false;

    int disableCount_ = 0;
    TDataSetState disableState_ = dsInactive;
    TDataEvent enableEvent_ = deDataSetChange;
    std::vector<TDataSource*> dataSources_;

    AnsiString filterText_;
    bool filtered_ = false;
    TFilterOptions filterOptions_;

    TDataSetNotifyEvent beforeOpen_, afterOpen_, beforeClose_, afterClose_;
    TDataSetNotifyEvent beforeInsert_, afterInsert_, beforeEdit_, afterEdit_;
    TDataSetNotifyEvent beforePost_, afterPost_, beforeCancel_, afterCancel_;
    TDataSetNotifyEvent beforeDelete_, afterDelete_, beforeScroll_, afterScroll_;
    TDataSetNotifyEvent beforeRefresh_, afterRefresh_, onNewRecord_, onCalcFields_;
    TDataSetErrorEvent onPostError_, onEditError_, onDeleteError_;
};

} // namespace vux
