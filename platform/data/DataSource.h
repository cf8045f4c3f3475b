#pragma once
// TDataSource: names one dataset for data-aware controls. Data links attach to a data source
// and hear, through it, every data event of its dataset; the data source also raises its own
// events for owners that are not links.

#include <functional>
#include <vector>

#include "Component.h"
#include "DBTypes.h"
#include "Events.h"

namespace vux {

class TDataLink;
class TDataSource;

using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    // Attaching a dataset tells every link its (new) state; a freed dataset detaches itself.
    void SetDataSet(TDataSet* dataSet);
    // A disabled data source shows its links an inactive dataset.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // With AutoEdit (the default) Edit() puts a browsing dataset into edit state.
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    // The dataset's state; dsInactive without a dataset or while disabled.
    TDataSetState State() const;
    void Edit();

    // deUpdateState: the state changed. deDataSetChange, deDataSetScroll, deRecordChange,
    // deFieldChange, deLayoutChange: the data changed (Field is the changed field or nullptr).
    // deUpdateRecord: controls are asked to write their values.
    const TNotifyEvent& OnStateChange() const { return onStateChange_; }
    void SetOnStateChange(TNotifyEvent handler) { onStateChange_ = std::move(handler); }
    const TDataChangeEvent& OnDataChange() const { return onDataChange_; }
    void SetOnDataChange(TDataChangeEvent handler) { onDataChange_ = std::move(handler); }
    const TNotifyEvent& OnUpdateData() const { return onUpdateData_; }
    void SetOnUpdateData(TNotifyEvent handler) { onUpdateData_ = std::move(handler); }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TDataLink;
    friend class TDataSet;
    void DataEvent(TDataEvent event, TField* field, int distance);
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);
    void NotifyLinksOfState();

    TDataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    bool autoEdit_ = true;
    std::vector<TDataLink*> links_;
    TNotifyEvent onStateChange_;
    TDataChangeEvent onDataChange_;
    TNotifyEvent onUpdateData_;
};

} // namespace vux
