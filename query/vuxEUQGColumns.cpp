// The generator's grids: their common set-up, their columns, and the fields their choosing
// cells offer.
#include "vuxEUQG.h"

#include <algorithm>

#include "Canvas.h"
#include "vuxEUQGOffer.h"

namespace vux {

namespace {
constexpr TColor kGridLineColour = 0x808080;
constexpr int kIndicatorWidth = 27;
// Room beside the widest text of a small column: the cell's text margins and its grid line.
constexpr int kSmallColumnMargin = 8;

enum TTitleLook { tlBold, tlPlain };
// How a cell is entered: chosen from a pick list, typed, or neither (a check box).
enum TCellEntry { cePickList, ceTyped, ceNone };

struct TColumnSpec {
    const char* field;
    const char* title;
    int width;
    TTitleLook look;
    bool fixed;
    TAlignment alignment;
    TCellEntry entry;
    // The choices of a small column, one per line; empty for the others.
    const char* choices;
};

// The columns each grid shows, in order. The criteria table's columns after _Case are kept by
// the generator and not shown.
const std::vector<TColumnSpec>& ColumnSpecs(TvuxEUQGTable kind) {
    static const std::vector<TColumnSpec> criteria = {
        {"_lb", "(", 17, tlPlain, true, taCenter, cePickList, " \n("},
        {"_Not", "Not", 35, tlPlain, true, taCenter, cePickList, " \nNOT"},
        {"_Field", "Field", 155, tlBold, false, taLeftJustify, cePickList, ""},
        {"_Test", "Test", 142, tlBold, false, taLeftJustify, cePickList, ""},
        {"_UICriteria", "Criteria", 200, tlBold, false, taLeftJustify, ceNone, ""},
        {"_rb", ")", 17, tlPlain, true, taCenter, cePickList, " \n)"},
        {"_Link", "Link", 35, tlPlain, true, taCenter, cePickList, " \nAND\nOR"},
        {"_Case", "A=a", 30, tlPlain, true, taCenter, ceNone, ""},
    };
    static const std::vector<TColumnSpec> select = {
        {"_Field", "Select List", 155, tlBold, false, taLeftJustify, cePickList, ""},
        {"_AS", "Title for Report", 155, tlBold, false, taLeftJustify, ceTyped, ""},
    };
    static const std::vector<TColumnSpec> sort = {
        {"_Field", "Sort Order", 155, tlBold, false, taLeftJustify, cePickList, ""},
        {"_Dir", "ASC", 30, tlBold, true, taCenter, ceNone, ""},
    };
    static const std::vector<TColumnSpec> group = {
        {"_Field", "Group By", 155, tlBold, false, taLeftJustify, cePickList, ""},
    };
    switch (kind) {
    case tkCriteria: return criteria;
    case tkSelect: return select;
    case tkSort: return sort;
    default: return group;
    }
}
// The width of a small (fixed) column: its design width, or more when its title or one of its
// choices ("AND", "NOT") would not fit at the fonts in use.
int SmallColumnWidth(const TColumnSpec& spec, TvuxDBColumn& column) {
    TCanvas measure;
    measure.Font().Assign(column.Title().Font());
    int widest = measure.TextWidth(spec.title);
    measure.Font().Assign(column.Font());
    const TStringList choices(spec.choices);
    for (int index = 0; index < choices.Count(); ++index) widest = std::max(widest, measure.TextWidth(choices[index]));
    return std::max(spec.width, widest + kSmallColumnMargin);
}
} // namespace

void TvuxEUQG::SetupGrid(TvuxEUQGTable kind, TControl& parent, TAlign align, int width, int height) {
    TvuxDBGrid& grid = *grids_[kind];
    grid.SetParent(&parent);
    grid.SetBounds(0, 0, width, height);
    grid.SetAlign(align);
    grid.SetGridLineColour(kGridLineColour);
    TExOptions exOptions = grid.ExOptions() - TExOptions{eoDisableDelete, eoDisableInsert, eoHideNoDataMsg};
    if (!singleClickDropDown_) exOptions.Exclude(eoAutoEditDropDown);
    grid.SetExOptions(exOptions);
    grid.SetOptions({dgEditing, dgTitles, dgIndicator, dgColLines, dgRowLines, dgAlwaysShowSelection, dgCancelOnExit});
    grid.TitleFont().SetStyle({fsBold});
    grid.SetWidthOfIndicator(kIndicatorWidth);
    // The sort and grouping grids mark their current row by the frame alone.
    if (kind == tkSort || kind == tkGroup) grid.GridStyle().Highlighting().SetUseSelected(false);
    ConnectGridEvents(grid);
    AddColumns(kind);
    ConnectValueEntry(kind);
    grid.SetDataSource(&core_->Source(kind));
}

void TvuxEUQG::AddColumns(TvuxEUQGTable kind) {
    TvuxDBGrid& grid = *grids_[kind];
    grid.Columns().BeginUpdate();
    for (const TColumnSpec& spec : ColumnSpecs(kind)) {
        auto* column = static_cast<TvuxDBColumn*>(grid.Columns().Add());
        column->SetFieldName(spec.field);
        column->Title().SetCaption(spec.title);
        column->SetWidth(spec.width);
        column->SetFixedWidth(spec.fixed);
        column->SetAlignment(spec.alignment);
        column->Title().SetAlignment(spec.alignment);
        column->SetTextEllipsis(teEnd);
        if (spec.look == tlPlain) {
            column->Title().Font().Assign(grid.TitleFont());
            column->Title().Font().SetStyle({});
        }
        if (*spec.choices) column->PickList() = TStringList(spec.choices);
        if (spec.fixed) column->SetWidth(SmallColumnWidth(spec, *column));
        TvuxDBEditParams& params = column->EditorParams();
        params.SetAllowedInput(akpIgnore);
        if (spec.entry == cePickList) {
            // A key opens the list, so that the keyboard alone can choose.
            params.SetCellEditor(vuxEdPickList);
            params.SetAllowedInput(akpDropDown);
        } else if (spec.entry == ceTyped) {
            params.SetCellEditor(vuxEdAlpha);
            params.SetAllowedInput(akpAllow);
            params.SetAutoEditType(vuxAETAlways);
        }
        if (AnsiString(spec.field) == "_UICriteria") column->SetMemoTextDisplay(mtdPMark);
    }
    grid.Columns().EndUpdate();
}

TvuxDBColumn* TvuxEUQG::ColumnOf(TvuxEUQGTable kind, const char* fieldName) const {
    TvuxDBGridColumns& columns = grids_[kind]->Columns();
    for (int index = 0; index < columns.Count(); ++index)
        if (SameText(columns.Items(index)->FieldName(), fieldName)) return columns.Items(index);
    return nullptr;
}

// The criteria grid offers the fields that may be tested, the select grid those that may be
// selected; the sort and grouping grids offer the select titles when a cell is edited.
void TvuxEUQG::OfferFields() {
    for (int kind = 0; kind < kEUQGTableCount; ++kind)
        if (TvuxDBColumn* column = ColumnOf(static_cast<TvuxEUQGTable>(kind), "_Field")) column->PickList().Clear();
    const TvuxEUQGDefs* defs = Definitions();
    if (!defs || defs->FieldList().Count() == 0) return;
    ColumnOf(tkCriteria, "_Field")->PickList() = OfferedFields(*defs, euqgType(), AddRemoveTableName(), 'W');
    if (TvuxDBColumn* select = ColumnOf(tkSelect, "_Field"); select && euqgType() == euqgSQL)
        select->PickList() = OfferedFields(*defs, euqgType(), AddRemoveTableName(), 'S');
}

} // namespace vux
