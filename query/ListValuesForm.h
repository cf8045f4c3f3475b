#pragma once
// TListValuesForm: the picker of a criterion's list of values ("is in list"). The items stand one
// per row in a data grid over a string table with the single store "_Items", typed by the value
// kind: dates and times (sgDate, sgTime or sgDateTime by the edit parameters' DateTime.Kind),
// numbers (sgInteger or sgFloat by Numbers.IsInteger) or text (sgString). Each item is edited in
// the grid's cell editor with the kind's editor and the edit parameters' settings.
//
// The cell's text split at every " .or. " gives the items; an empty text gives one empty item.
// When an item cannot be read as the kind's type, the items are kept as text, so that nothing
// is lost. Enter posts the item being edited and appends a new empty one. The result is every
// item that is not empty, in order, joined by the separator: no separator stands before the
// first or after the last, whatever items were left empty. An item the store's type cannot read
// is refused when it is posted (the string table's message).

#include <memory>

#include "ValuesFormBase.h"
#include "vuxStrTypes.h"

namespace vux {

class TDataSource;
class TEnterKeys;
class TvuxDBGrid;
class TvuxStrTable;

class TListValuesForm : public TValuesFormBase {
public:
    // The separator " .or. "; the grid 161 x 257 above the tick and the cross.
    explicit TListValuesForm(TComponent* owner);
    ~TListValuesForm() override;

    TvuxStrTable* Values() const { return values_; }
    TDataSource* DataSource1() const { return dataSource1_; }
    TvuxDBGrid* vuxDBGrid1() const { return vuxDBGrid1_; }

    // Enter in the grid or its cell editor: the item being edited is written and posted, and a
    // new empty item is appended and made current.
    void vuxDBGrid1KeyPress(char& key);
    // Whether the current item is the last one (or a new one): Down there adds an item as Enter
    // does.
    bool OnLastItem() const;

protected:
    void ShowValues(const AnsiString& text) override;
    bool ResultValues(std::vector<AnsiString>& values, AnsiString& refusal) override;

private:
    TvuxStrType ItemType() const;
    void vuxDBGrid1GetEditParams(TvuxDBEditParams& EditProps, bool& Continue);
    // Writes the cell editor's text and posts a pending change.
    void PostItem();

    TvuxStrTable* values_;
    TDataSource* dataSource1_;
    TvuxDBGrid* vuxDBGrid1_;
    std::unique_ptr<TEnterKeys> enterKeys_;
};

} // namespace vux
