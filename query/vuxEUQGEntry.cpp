// Criteria value entry: what the criteria grid's test and value cells offer and how their cell
// editor is set up, per row, from the field's editor kind and edit parameters; the titles the
// sort and grouping grids offer; and where the choosing cells' results go.
#include "BetweenValuesForm.h"
#include "Desktop.h"
#include "ListValuesForm.h"
#include "vuxEUQG.h"
#include "vuxEUQGOffer.h"
#include "vuxEUQGTests.h"

namespace vux {

namespace {
// A field's edit parameters as its editor reads them; a missing position reads as empty.
class TPositions {
public:
    explicit TPositions(std::string_view entry) : positions_(EditParamPositions(entry)) {}
    bool None() const { return positions_.Count() == 0; }
    int Count() const { return positions_.Count(); }
    AnsiString At(int index) const { return index < positions_.Count() ? positions_[index] : AnsiString(); }
    bool Yes(int index) const { return At(index) == "Yes"; }

private:
    TStringList positions_;
};

// "U" upper case, "L" lower case, anything else as typed.
TEditCharCase CharCaseOf(const AnsiString& text) {
    if (text.empty()) return ecNormal;
    switch (UpCaseChar(text[0])) {
    case 'U': return ecUpperCase;
    case 'L': return ecLowerCase;
    default: return ecNormal;
    }
}

void SetTextEntry(TvuxDBEditParams& params, const TPositions& positions, TvuxEditors kind) {
    params.SetCellEditor(kind);
    if (kind == vuxEdAlpha) {
        params.SetAllowedInput(akpAllow);
        params.SetAutoEditType(vuxAETAlways);
    }
    params.Simple().SetCharCase(CharCaseOf(positions.At(0)));
    params.Simple().SetEnableSpelling(positions.Yes(1));
}

void SetNumberEntry(TvuxDBEditParams& params, const TPositions& positions, bool integer) {
    params.SetCellEditor(vuxEdNumeric);
    params.SetAllowedInput(akpAllow);
    params.Numbers().SetIsInteger(integer);
    int decimals = 0;
    if (!integer && !TryStrToInt(positions.At(2), decimals)) decimals = 2;
    params.Numbers().SetDecimals(decimals);
    params.Numbers().SetPositives(positions.At(3).empty() || positions.Yes(3));
    params.Numbers().SetNegatives(positions.None() || positions.Yes(4));
}

void SetDateEntry(TvuxDBEditParams& params, const TPositions& positions, TvuxDateTimeKind kind) {
    params.SetCellEditor(vuxEdDateTime);
    params.DateTime().SetSkipWeekends(positions.None() || positions.Yes(5));
    params.DateTime().SetKind(kind);
    // "+3d" stays an expression, worked out each time the criterion is produced.
    params.DateTime().SetKeepRelative(true);
}

// Map: key column, display column, and the column that shows the display text.
void SetLookupEntry(TvuxDBEditParams& params, const TPositions& positions, const TvuxEUQGDefs& defs, bool multiple) {
    params.SetCellEditor(vuxEdLookup);
    TLookupEditParams& lookup = params.Lookup();
    lookup.SetSessionName(defs.SessionName());
    lookup.SetDatabaseName(defs.DatabaseName());
    lookup.SetMultiSelect(multiple);
    lookup.SetAddRecord(false);
    lookup.SetTableName(positions.At(7));
    lookup.SetShowTextAs(positions.Yes(11) ? ludCol1 : ludCol0);
    const auto orUnknown = [](const AnsiString& text) { return text.empty() ? AnsiString("?") : text; };
    lookup.SetMap(orUnknown(positions.At(8)) + "," + orUnknown(positions.At(9)) + ",_UICriteria");
    if (positions.Count() >= 11) lookup.SetSQL(StringReplace(positions.At(10), "\\", "\r"));
}

AnsiString OperatorOf(const AnsiString& caption) {
    const TvuxTestCatalogue& catalogue = TvuxTestCatalogue::Instance();
    const int test = catalogue.IndexOf(caption);
    return test >= 0 ? catalogue.Operator(test) : AnsiString();
}
} // namespace

AnsiString TvuxEUQG::CriteriaText(const char* column) const {
    return core_->Table(tkCriteria).FieldByName(column)->AsString();
}

// The test and value cells need the row's field: the test cell offers the field's tests, the
// value cell the field's editor.
void TvuxEUQG::CriteriaEditParams(TvuxDBColumn& column, TvuxDBEditParams& params, bool& Continue) {
    const bool testCell = SameText(column.FieldName(), "_Test");
    if (!testCell && !SameText(column.FieldName(), "_UICriteria")) return;
    if (!core_->CanEditTestOrCriteria()) {
        Continue = false;
        return;
    }
    const int field = core_->FindField(CriteriaText("_Field"));
    if (testCell) {
        column.PickList() = OfferedTests(*Definitions(), field);
        params.ColumnPickList() = column.PickList();
        return;
    }
    const AnsiString test = CriteriaText("_Test");
    if (TestCaption::TakesNoValue(test)) {
        ClearCriteriaValue();
        Continue = false;
        return;
    }
    column.PickList().Clear();
    params.ColumnPickList().Clear();
    SetValueEditor(field, params, Continue);
    if (TestCaption::OpensBetweenPicker(test)) SetValuesPicker(field, true, params);
    else if (TestCaption::OpensListPicker(test)) SetValuesPicker(field, false, params);
    OpenPickerOnKey(params);
}

// A test that takes no value leaves none in the row.
void TvuxEUQG::ClearCriteriaValue() {
    if (CriteriaText("_UICriteria").empty()) return;
    TvuxStrTable& criteria = core_->Table(tkCriteria);
    if (!IsEditState(criteria.State())) criteria.Edit();
    criteria.FieldByName("_UICriteria")->Clear();
    criteria.FieldByName("_RealCriteria")->Clear();
}

void TvuxEUQG::SetValueEditor(int field, TvuxDBEditParams& params, bool& Continue) {
    const TvuxEUQGDefs& defs = *Definitions();
    const AnsiString editor = EntryOf(defs.FieldList().Editor(), field);
    if (editor.empty()) return;
    const TPositions positions(EntryOf(defs.FieldList().EditParams(), field));
    const AnsiString test = CriteriaText("_Test");
    // Several values for one criterion: the field allows them ("M") and so does the test.
    const TvuxTestCatalogue& catalogue = TvuxTestCatalogue::Instance();
    const int testIndex = catalogue.IndexOf(test);
    const bool multiple = EntryOf(defs.FieldList().Permissions(), field).find('M') != AnsiString::npos &&
                          testIndex >= 0 && catalogue.Multi(testIndex) == "Y";
    params.SetAllowedInput(akpIgnore);
    switch (EditorKindIndex(editor)) {
    case ekAlpha: {
        const bool plain = !TestCaption::OpensListPicker(test) && !TestTemplate::IsWordSearch(OperatorOf(test));
        SetTextEntry(params, positions, plain ? vuxEdAlpha : vuxEdMemo);
        break;
    }
    case ekMemo: SetTextEntry(params, positions, vuxEdMemo); break;
    case ekInteger: SetNumberEntry(params, positions, true); break;
    case ekNumber: SetNumberEntry(params, positions, false); break;
    case ekDate: SetDateEntry(params, positions, vuxkDate); break;
    case ekTime: params.DateTime().SetKind(vuxkTime); break;
    case ekTimestamp: SetDateEntry(params, positions, vuxkDateTime); break;
    case ekBoolean: Continue = false; break;
    case ekLookup:
        SetLookupEntry(params, positions, defs, multiple);
        // The keys go to _RealCriteria; the display text reaches _UICriteria through the map.
        params.SetField(core_->Table(tkCriteria).FieldByName("_RealCriteria"));
        break;
    case ekPicklist:
        // Several values are chosen in the record lookup's pick-list mode, one in the pick list.
        params.SetCellEditor(multiple ? vuxEdMultiPick : vuxEdPickList);
        if (positions.Count() >= 7) params.ColumnPickList() = TStringList(StringReplace(positions.At(6), "\\", "\n"));
        break;
    case ekSpecial: Continue = RunSpecialProg(field, params); break;
    default: break;
    }
}

// A cell that takes no typing opens its picker on a key, so that the keyboard alone can enter
// every value.
void TvuxEUQG::OpenPickerOnKey(TvuxDBEditParams& params) {
    if (params.AllowedInput() == akpIgnore && params.CellEditor() != vuxEdDefault && params.CellEditor() != vuxEdAlpha)
        params.SetAllowedInput(akpDropDown);
}

// The program's own editor for the value; its texts replace the row's unless it says not to,
// and it decides whether the cell editor opens.
bool TvuxEUQG::RunSpecialProg(int field, TvuxDBEditParams& params) {
    if (!onSpecialProg_) return false;
    AnsiString uiCriteria, realCriteria;
    bool doUpdate = true, goOn = false;
    onSpecialProg_(grids_[tkCriteria], params, Definitions()->Target(), CriteriaText("_Field"), CriteriaText("_Test"),
                   EntryOf(Definitions()->FieldList().Permissions(), field), uiCriteria, realCriteria, doUpdate, goOn);
    if (doUpdate) {
        TvuxStrTable& criteria = core_->Table(tkCriteria);
        if (!IsEditState(criteria.State())) criteria.Edit();
        criteria.FieldByName("_UICriteria")->SetAsString(uiCriteria);
        criteria.FieldByName("_RealCriteria")->SetAsString(realCriteria);
    }
    return goOn;
}

void TvuxEUQG::SetValuesPicker(int field, bool between, TvuxDBEditParams& params) {
    params.SetCellEditor(vuxEdProg);
    params.SetEditProg([this, field, between](TObject*, TField*, TvuxDBEditParams& editParams) {
        OpenValuesPicker(field, between, editParams);
    });
}

// At the pointer (or below the cell when the keyboard opened it), kept inside the work area; the picker's tick writes the joined values into
// the row's value.
void TvuxEUQG::OpenValuesPicker(int field, bool between, const TvuxDBEditParams& params) {
    TvuxDBGrid& grid = *grids_[tkCriteria];
    TPoint at = grid.PopupPointOfCell();
    if (grid.EditorMode()) grid.HideEditor();
    TValuesFormBase* picker = between ? static_cast<TValuesFormBase*>(new TBetweenValuesForm(Application()))
                                      : new TListValuesForm(Application());
    picker->Setup(params, ValueKindOfEditor(EntryOf(Definitions()->FieldList().Editor(), field)), picker->Separator(),
                  CriteriaText("_UICriteria"));
    picker->SetOnAccept([this, &grid](TObject*, const AnsiString& result) {
        if (grid.EditorMode()) grid.HideEditor();
        grid.SetFocus();
        TvuxStrTable& criteria = core_->Table(tkCriteria);
        if (!IsEditState(criteria.State())) criteria.Edit();
        criteria.FieldByName("_UICriteria")->SetAsString(result);
    });
    const TRect work = WorkAreaAt(at);
    if (at.X + picker->Width() > work.Right) at.X -= Width() - picker->Width();
    if (at.Y + picker->Height() > work.Bottom) at.Y -= picker->Height();
    at.X = std::max(at.X, 1);
    at.Y = std::max(at.Y, 1);
    picker->DropDown(GetParentForm(this), at.X, at.Y, -1, -1);
}

// The sort and grouping grids offer the titles of the select rows whose field may be sorted
// ("O") or grouped ("G"); without select rows there is nothing to choose.
void TvuxEUQG::TitleEditParams(TvuxEUQGTable kind, TvuxDBColumn& column, TvuxDBEditParams& params, bool& Continue) {
    if (!SameText(column.FieldName(), "_Field")) return;
    if (core_->Table(tkSelect).RecordCount() == 0 || !Definitions()) {
        Continue = false;
        return;
    }
    column.PickList() = OfferedTitles(*Definitions(), euqgType(), core_->Rows().select, kind == tkSort ? 'O' : 'G');
    params.ColumnPickList() = column.PickList();
    params.SetCellEditor(vuxEdPickList);
}

void TvuxEUQG::ConnectValueEntry(TvuxEUQGTable kind) {
    TvuxDBGrid& grid = *grids_[kind];
    if (kind == tkCriteria)
        grid.SetOnGetEditParams([this](TObject*, TvuxDBColumn*& column, int, int, TvuxDBEditParams& params, bool& go) {
            if (column) CriteriaEditParams(*column, params, go);
        });
    else if (kind != tkSelect)
        grid.SetOnGetEditParams([this, kind](TObject*, TvuxDBColumn*& column, int, int, TvuxDBEditParams& params, bool& go) {
            if (column) TitleEditParams(kind, *column, params, go);
        });
    // What a choosing cell returns goes to the core, which completes the row; the cell then
    // shows the caption as stored (with its table suffix back).
    const auto stored = [this, kind] { return core_->Table(kind).FieldByName("_Field")->AsString(); };
    ColumnOf(kind, "_Field")->SetOnEditResult([this, kind, stored](TField*, AnsiString& result, AnsiString& table) {
        switch (kind) {
        case tkCriteria: core_->ChooseField(result, table); break;
        case tkSelect: core_->ChooseSelectField(result, table); break;
        default: core_->ChooseTitle(kind, result, table); break;
        }
        result = stored();
    });
    if (kind != tkCriteria) return;
    ColumnOf(kind, "_Test")->SetOnEditResult([this](TField*, AnsiString& result, AnsiString&) { core_->ChooseTest(result); });
    ColumnOf(kind, "_UICriteria")->SetOnEditResult([this](TField* field, AnsiString& result, AnsiString& display) {
        // A lookup's keys go to _RealCriteria (the field it edits), its display text to the value;
        // the lookup then writes the display text into the value itself, so it gets the same text.
        if (field && SameText(field->FieldName(), "_RealCriteria")) {
            core_->ReceiveLookupValue(result, display);
            display = CriteriaText("_UICriteria");
        } else {
            result = LinesToSections(result);
        }
    });
}

} // namespace vux
