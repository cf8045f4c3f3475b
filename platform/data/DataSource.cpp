/*
 * Connects one dataset to the data links attached to it and passes each of the dataset's data
 * events on to those links and to the owner's handlers. SetDataSet keeps the free notification and
 * the dataset's list of data sources in step with dataSet_. The enabled flag blocks data events
 * but not state updates. Every change that affects State() ends in NotifyLinksOfState, and each
 * link change makes the dataset recount its buffers.
 */
#include "DataSource.h"

#include <algorithm>

#include "DataLink.h"
#include "DataSet.h"

namespace vux {

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
    onStateChange_ = nullptr; // owners hear nothing from a data source being freed
    // Loops over a copy of links_, so a link leaving the list during the call does not break the
    // iteration.
    for (TDataLink* link : std::vector<TDataLink*>(links_)) link->SetDataSource(nullptr);
    SetDataSet(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) {
        // Detaches from the old dataset completely before attaching the new one, so the old
        // dataset stops sending events here.
        RemoveFreeNotification(dataSet_);
        dataSet_->RemoveDataSource(this);
    }
    dataSet_ = dataSet;
    if (dataSet_) {
        FreeNotification(dataSet_);
        dataSet_->AddDataSource(this);
    }
    // Runs even when the new dataset is null, so the links learn that the state is now dsInactive.
    NotifyLinksOfState();
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
    // Drops the pointer to a dataset that is being freed, so dataSet_ never dangles.
    if (operation == opRemove && component == dataSet_) SetDataSet(nullptr);
}

void TDataSource::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    NotifyLinksOfState();
}

TDataSetState TDataSource::State() const { return dataSet_ && enabled_ ? dataSet_->State() : dsInactive; }

void TDataSource::Edit() {
    // Acts only from dsBrowse. A disabled source reports dsInactive, so Edit does nothing while
    // disabled.
    if (autoEdit_ && State() == dsBrowse) dataSet_->Edit();
}

void TDataSource::NotifyLinksOfState() {
    for (TDataLink* link : std::vector<TDataLink*>(links_)) link->UpdateState();
    if (onStateChange_) onStateChange_(this);
}

void TDataSource::DataEvent(TDataEvent event, TField* field, int distance) {
    // State updates get through even while disabled, so links hear about Enabled changes and state
    // changes alike.
    if (event == deUpdateState) {
        NotifyLinksOfState();
        return;
    }
    if (!enabled_) return;
    for (TDataLink* link : std::vector<TDataLink*>(links_)) link->DataEvent(event, field, distance);
    switch (event) {
    case deFieldChange:
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        // Only field and record changes pass the field on; scroll, dataset and layout changes pass
        // nullptr.
        if (onDataChange_) onDataChange_(this, event == deFieldChange || event == deRecordChange ? field : nullptr);
        break;
    case deUpdateRecord:
        if (onUpdateData_) onUpdateData_(this);
        break;
    default: break;
    }
}

void TDataSource::AddLink(TDataLink* link) {
    links_.push_back(link);
    if (dataSet_) dataSet_->UpdateBufferCount();
}

void TDataSource::RemoveLink(TDataLink* link) {
    // Removes every copy of link; a link that is not in the list leaves it unchanged.
    std::erase(links_, link);
    if (dataSet_) dataSet_->UpdateBufferCount();
}

} // namespace vux
