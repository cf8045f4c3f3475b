#pragma once
// A grid-like consumer of a dataset for tests: a data link with a window of several rows that
// keeps a picture of the rows it would paint (the text of one field for every record of its
// window), the row of the cursor, and a log of the notifications it heard.

#include <string>
#include <vector>

#include "DataLink.h"
#include "DataSet.h"
#include "DataSource.h"

namespace vux::test {

class TGridProbe : public TDataLink {
public:
    TGridProbe(TDataSource& source, int rows, std::string fieldName) : fieldName_(std::move(fieldName)) {
        SetBufferCount(rows);
        SetDataSource(&source);
    }

    std::vector<std::string> rows;  // the texts of the window's records, top to bottom
    int activeRow = -1;             // the cursor's row in the window
    bool editing = false;
    std::vector<std::string> log;   // "active", "changed", "scrolled <n>", "record", "editing"

    // Re-reads the window the way a grid paints it: make each row's record active, read it,
    // restore the cursor's record.
    void Paint() {
        rows.clear();
        activeRow = Active() ? ActiveRecord() : -1;
        if (!Active()) return;
        TField* field = DataSet()->FindField(fieldName_);
        const int saved = ActiveRecord();
        for (int row = 0; row < RecordCount(); ++row) {
            SetActiveRecord(row);
            rows.push_back(field ? field->DisplayText() : std::string());
        }
        SetActiveRecord(saved);
    }

protected:
    void ActiveChanged() override { log.push_back("active"); Paint(); }
    void DataSetChanged() override { log.push_back("changed"); Paint(); }
    void DataSetScrolled(int distance) override {
        log.push_back("scrolled " + std::to_string(distance));
        Paint();
    }
    void RecordChanged(TField* field) override { log.push_back("record"); Paint(); }
    void EditingChanged() override {
        log.push_back("editing");
        editing = Editing();
    }

private:
    std::string fieldName_;
};

} // namespace vux::test
