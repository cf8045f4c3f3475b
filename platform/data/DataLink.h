#pragma once
// TDataLink: how a data-aware control follows a dataset through a data source. A control
// derives from it and overrides the notifications it needs.
//
// A link sees a window of BufferCount consecutive records of the dataset (a grid sets it to
// its number of rows). RecordCount is how many of them hold records, ActiveRecord (0 ..
// RecordCount - 1) which one is the cursor. Setting ActiveRecord makes another record of the
// window the one that fields read, without moving the cursor and without any event; a control
// that does so (to paint its rows) restores it before returning. The window follows the
// cursor: when the cursor moves outside it, it slides just enough to hold it again.

#include "DBTypes.h"

namespace vux {

class TDataSource;

class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* dataSource);
    // The data source's dataset, or nullptr.
    TDataSet* DataSet() const;
    // True while the data source is enabled and its dataset open.
    bool Active() const { return active_; }
    // True while active and the dataset is in edit or insert state.
    bool Editing() const { return editing_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    int BufferCount() const { return bufferCount_; }
    // At least 1; the dataset's window grows or shrinks to the largest count of its links.
    void SetBufferCount(int count);
    int RecordCount() const;
    int ActiveRecord() const;
    void SetActiveRecord(int record);

    // Puts the dataset into edit state through the data source (unless read-only); returns
    // Editing().
    bool Edit();
    int MoveBy(int distance);
    // Writes the control's pending value (UpdateData) without hearing its own field change.
    void UpdateRecord();

protected:
    // Active() changed.
    virtual void ActiveChanged() {}
    // The records changed (opened, re-read, record inserted or deleted...): re-read everything.
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    // The cursor moved and the window slid by distance records (negative: towards the start).
    virtual void DataSetScrolled(int distance) { DataSetChanged(); }
    // A field of the active record changed (nullptr: the whole record, e.g. Edit began).
    virtual void RecordChanged(TField* field) {}
    // Editing() changed.
    virtual void EditingChanged() {}
    // Fields were added, removed or changed their look.
    virtual void LayoutChanged() { DataSetChanged(); }
    // Write the control's pending value into its field.
    virtual void UpdateData() {}
    // The dataset is about to leave edit or insert state or move: finish in-place editing.
    virtual void CheckBrowseMode() {}

private:
    friend class TDataSource;
    friend class TDataSet;
    void DataEvent(TDataEvent event, TField* field, int distance);
    void UpdateState();
    void SetActive(bool active);
    void SetEditing(bool editing);
    void UpdateRange();

    TDataSource* dataSource_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
    bool readOnly_ = false;
    bool updating_ = false;
    int bufferCount_ = 1;
    int firstRecord_ = 0; // the dataset's buffer at the top of this link's window
};

} // namespace vux
