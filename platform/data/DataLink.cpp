/*
 * Connects a view to a dataset through a data source and keeps a window of bufferCount_ records
 * starting at firstRecord_ within the dataset's record buffers. UpdateState derives active_ and
 * editing_ from the source's state; the data source passes dataset events to DataEvent, which
 * moves the window and calls the overridable hooks. RecordCount, ActiveRecord and SetActiveRecord
 * translate between window and dataset indexes.
 */
#include "DataLink.h"

#include <algorithm>

#include "DataSet.h"
#include "DataSource.h"

namespace vux {

TDataLink::~TDataLink() {
    // Unregisters so that the data source keeps no pointer to a destroyed link.
    if (dataSource_) dataSource_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* dataSource) {
    if (dataSource == dataSource_) return;
    if (dataSource_) dataSource_->RemoveLink(this);
    dataSource_ = dataSource;
    if (dataSource_) dataSource_->AddLink(this);
    UpdateState();
}

TDataSet* TDataLink::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

void TDataLink::SetBufferCount(int count) {
    // A window holds at least one record; any count below 1 is raised to 1.
    count = std::max(count, 1);
    if (count == bufferCount_) return;
    bufferCount_ = count;
    if (active_) UpdateRange();
    else if (TDataSet* dataSet = DataSet()) dataSet->UpdateBufferCount();
}

int TDataLink::RecordCount() const {
    if (!active_) return 0;
    // Records from firstRecord_ to the dataset's end, capped at the window size: 10 records, first
    // 8, window 5 gives 2.
    return std::clamp(DataSet()->recordCount_ - firstRecord_, 0, bufferCount_);
}

int TDataLink::ActiveRecord() const { return active_ ? DataSet()->activeRecord_ - firstRecord_ : 0; }

void TDataLink::SetActiveRecord(int record) {
    if (active_) DataSet()->activeRecord_ = record + firstRecord_;
}

bool TDataLink::Edit() {
    if (!readOnly_ && dataSource_) dataSource_->Edit();
    // Returns editing_ as it stands after the data source's Edit, or unchanged when the link is
    // read-only or has no source.
    return editing_;
}

int TDataLink::MoveBy(int distance) { return active_ ? DataSet()->MoveBy(distance) : 0; }

void TDataLink::UpdateRecord() {
    // While set, DataEvent ignores field and record changes caused by the link's own UpdateData;
    // it is cleared even when UpdateData throws.
    updating_ = true;
    try {
        UpdateData();
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
}

void TDataLink::UpdateState() {
    SetActive(dataSource_ && dataSource_->State() != dsInactive);
    SetEditing(active_ && IsEditState(dataSource_->State()));
}

void TDataLink::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (active_) UpdateRange();
    else firstRecord_ = 0;
    ActiveChanged();
}

void TDataLink::SetEditing(bool editing) {
    if (editing == editing_) return;
    editing_ = editing;
    EditingChanged();
}

// Places the window so that it holds the cursor and lies within the dataset's buffers, then
// lets the dataset size its buffers for the new count.
void TDataLink::UpdateRange() {
    TDataSet* dataSet = DataSet();
    const int lowest = std::max(0, dataSet->activeRecord_ - bufferCount_ + 1);
    const int highest = std::clamp(dataSet->bufferCount_ - bufferCount_, 0, dataSet->activeRecord_);
    // Example: dataset active record 5, dataset buffers 10, window 3: lowest 3, highest 5, so a
    // firstRecord_ of 0 becomes 3 and the window 3..5 holds the cursor.
    firstRecord_ = std::clamp(firstRecord_, lowest, std::max(lowest, highest));
    dataSet->UpdateBufferCount();
}

void TDataLink::DataEvent(TDataEvent event, TField* field, int distance) {
    if (!active_) return;
    switch (event) {
    case deFieldChange:
    case deRecordChange:
        if (!updating_) RecordChanged(field);
        break;
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange: {
        // Follow the records the window showed, then slide just enough to hold the cursor.
        const int active = DataSet()->activeRecord_;
        // Example: firstRecord_ 2, distance -1, window 3 gives first 1 and last 3; an active
        // record of 5 slides the window by 2 to start at 3, and DataSetScrolled receives 2.
        const int first = firstRecord_ + distance;
        const int last = first + bufferCount_ - 1;
        int slide = 0;
        if (active > last) slide = active - last;
        else if (active < first) slide = active - first;
        firstRecord_ = std::max(0, first + slide);
        if (event == deDataSetChange) DataSetChanged();
        else if (event == deDataSetScroll) DataSetScrolled(slide);
        else LayoutChanged();
        break;
    }
    case deUpdateRecord: UpdateRecord(); break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    case deUpdateState: break; // handled by the data source through UpdateState
    }
}

} // namespace vux
