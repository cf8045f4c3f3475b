// TvuxDBGrid: the cell editor's side of the grid: creating and showing it, and preparing it for
// a cell from the column's edit parameters.
#include <algorithm>

#include "vuxDBGrid.h"
#include "vuxDBGridCellEditor.h"

namespace vux {
namespace {

// A text box's own largest length.
constexpr int kNoLengthLimit = 32767;

} // namespace

TvuxDBCellEditor* TvuxDBGrid::CellEditor() const { return static_cast<TvuxDBCellEditor*>(InplaceEditor()); }

std::unique_ptr<TInplaceEdit> TvuxDBGrid::CreateEditor() { return std::make_unique<TvuxDBCellEditor>(*this); }

bool TvuxDBGrid::GlyphField(const TField& field) const {
    // A long value that a glyph would stand for is edited only through text handlers of its own.
    if (!exOptions_.Contains(eoShowGlyphs) || field.DataType() != ftMemo || field.IsNull()) return false;
    return ReadOnly() || !field.CanModify() || !field.OnGetText() || !field.OnSetText();
}

bool TvuxDBGrid::CanEditShow() const {
    if (!TCustomDBGrid::CanEditShow()) return false;
    const auto* column = dynamic_cast<const TvuxDBColumn*>(ColumnAt(Col()));
    const TField* field = column ? column->Field() : nullptr;
    if (!field) return true;
    // Check-box columns are toggled, never typed into.
    return !IsCheckBoxColumn(column) && !GlyphField(*field) && field->DataType() != ftAutoInc;
}

void TvuxDBGrid::EditorShowing() {
    // Every cell the editor opens in is prepared first, however it was opened (a click, a key,
    // a typed character), so that the editor never filters by another cell's parameters.
    shownForDropDown_ = PrepareCellEditor(dynamic_cast<TvuxDBColumn*>(ColumnAt(Col())));
}

// ---- typed text and the record it belongs to ----

bool TvuxDBGrid::EditorOnItsRecord() const {
    const TvuxDBCellEditor* editor = CellEditor();
    return !editor || !EditorMode() || editor->CellField();
}

void TvuxDBGrid::CloseEditorLeftBehind() {
    // Typed text was written to its record when the dataset left it (the dataset's check
    // before a move); the editor does not carry it on to the record now current.
    if (EditorOnItsRecord()) return;
    HideEditor(true);
    if (TCustomGrid::Options().Contains(goAlwaysShowEditor)) ShowEditor();
}

void TvuxDBGrid::UpdateData() {
    if (EditorOnItsRecord()) TCustomDBGrid::UpdateData();
}

void TvuxDBGrid::SetEditText(int ACol, int ARow, const AnsiString& value) {
    if (EditorOnItsRecord()) TCustomDBGrid::SetEditText(ACol, ARow, value);
}

void TvuxDBGrid::Scrolled(int distance) {
    TCustomDBGrid::Scrolled(distance);
    CloseEditorLeftBehind();
}

void TvuxDBGrid::DataChanged() {
    TCustomDBGrid::DataChanged();
    CloseEditorLeftBehind();
}

void TvuxDBGrid::RecordChanged(TField* field) {
    CloseEditorLeftBehind();
    // A field changed in code shows in an editor the user has not typed into, as the cell's
    // edit text (a memo's as its display mode says, not the field's placeholder).
    TvuxDBCellEditor* editor = CellEditor();
    if (editor && EditorMode() && (!field || field == SelectedField()) && !editor->Modified())
        editor->LoadCell(GetEditText(Col(), Row()), SelectedField());
    Invalidate();
}

void TvuxDBGrid::ColExit() {
    TCustomDBGrid::ColExit();
    TvuxDBCellEditor* editor = CellEditor();
    if (!editor) return;
    editor->EditParams().SetContinue(false);
    editor->EditParams().SetField(nullptr);
    HideEditor();
}

void TvuxDBGrid::KeyPress(char& key) {
    TControl::KeyPress(key);
    // A character typed into the grid opens the editor (when it is not open) and reaches it as
    // typed, so that the editor's key filters see it too.
    if (static_cast<unsigned char>(key) < ' ' || !TCustomGrid::Options().Contains(goEditing)) return;
    if (!EditorMode()) ShowEditor();
    if (!EditorMode()) return;
    const char typed = key;
    key = 0;
    CellEditor()->TypeCharacter(typed);
}

// ---- preparing the editor for a cell ----

bool TvuxDBGrid::PrepareCellEditor(TvuxDBColumn* column) {
    TvuxDBCellEditor* editor = CellEditor();
    if (!editor) {
        lastEditorRow_ = lastEditorCol_ = -1;
        return false;
    }
    if (Row() < TitleOffset()) return false;
    lastEditorRow_ = Row();
    lastEditorCol_ = Col();
    editor->SetColorEditing(gridLineColour_);
    TvuxDBEditParams& params = editor->EditParams();
    // Nothing set for an earlier cell (by OnGetEditParams, say) carries over to this one.
    params.Reset();
    TField* field = column ? column->Field() : nullptr;
    // No earlier cell's limit cuts this cell's text.
    editor->setMaxLength(kNoLengthLimit);
    editor->LoadCell(GetEditText(Col(), Row()), field);
    bool go = field != nullptr;
    if (column) {
        params.SetOnEditResult(column->OnEditResult());
        params.SetCellEditor(column->EditorParams().CellEditor());
        params.SetAllowedInput(column->EditorParams().AllowedInput());
        params.SetColumnWidth(column->Width());
    }
    params.SetField(field);
    params.SetSpellChecker(addictSpell_);
    if (field) {
        if (column->EditorParams().CellEditor() == vuxEdDefault) ChooseDefaultKind(*column, *field);
        params.SetCellEditor(column->EditorParams().CellEditor());
        params.SetAllowedInput(column->EditorParams().AllowedInput());
        editor->SetButtonWanted(true);
        CopyKindSettings(*column, *field);
        if (params.AllowedInput() == akpDefault) params.SetAllowedInput(akpIgnore);
        go = AutoEditAllowed(*column, *field);
        TvuxDBColumn* editColumn = column;
        if (onGetEditParams_) onGetEditParams_(this, editColumn, Col(), Row(), params, go);
    }
    params.SetContinue(go);
    // The limit holds for typing; a longer text already in the cell is not cut.
    const int limit = params.Simple().MaxLength();
    editor->setMaxLength(limit > 0 ? std::max(limit, static_cast<int>(editor->Text().size())) : kNoLengthLimit);
    // Nothing reaches the text of a cell that may not be edited (keys, cutting, pasting), nor
    // a memo's display form, which written back would replace the whole memo.
    const bool displayForm = field && field->DataType() == ftMemo && editor->Text() != field->AsString();
    editor->setReadOnly(!go || displayForm);
    const bool dropDown = go && exOptions_.Contains(eoAutoEditDropDown);
    if (!dropDown) {
        lastEditorRow_ = lastEditorCol_ = -1;
        editor->SetButtonWanted(false);
        editor->SetColorEditing(GridStyle().Highlighting().Selected().Color());
        HideEditor();
    }
    return dropDown;
}

void TvuxDBGrid::ChooseDefaultKind(TvuxDBColumn& column, TField& field) {
    // The kind chosen is written into the column's own parameters and kept for next time.
    // Text, number and date columns stay open to typing through their kind's key filter, for
    // good (a column's akpDefault would refuse every key); a memo is edited in its picker, as
    // its cell shows only part of the text.
    TvuxDBEditParams& own = column.EditorParams();
    switch (field.DataType()) {
    case ftUnknown: case ftString:
        own.SetCellEditor(vuxEdAlpha);
        own.Simple().SetCharCase(ecNormal);
        own.Simple().SetEnableSpelling(addictSpell_ != nullptr);
        if (own.AllowedInput() != akpIgnore) own.SetAllowedInput(akpAllow);
        break;
    case ftInteger: case ftAutoInc: case ftFloat: case ftCurrency: {
        const bool whole = field.DataType() == ftInteger || field.DataType() == ftAutoInc;
        own.SetCellEditor(vuxEdNumeric);
        own.Numbers().SetIsInteger(whole);
        own.Numbers().SetPositives(true);
        own.Numbers().SetNegatives(true);
        if (!whole) own.Numbers().SetDecimals(2);
        if (own.AllowedInput() == akpDefault) own.SetAllowedInput(akpAllow);
        break;
    }
    case ftDate: case ftTime: case ftDateTime:
        own.SetCellEditor(vuxEdDateTime);
        own.DateTime().SetKind(field.DataType() == ftDate   ? vuxkDate
                               : field.DataType() == ftTime ? vuxkTime
                                                            : vuxkDateTime);
        // Time cells keep their own setting; it means nothing for a time of day.
        if (field.DataType() != ftTime) own.DateTime().SetSkipWeekends(false);
        if (own.AllowedInput() == akpDefault) own.SetAllowedInput(akpAllow);
        break;
    case ftMemo:
        own.SetCellEditor(vuxEdMemo);
        own.Simple().SetCharCase(ecNormal);
        own.Simple().SetEnableSpelling(true);
        break;
    default: break;
    }
}

void TvuxDBGrid::CopyKindSettings(TvuxDBColumn& column, TField& field) {
    const TvuxDBEditParams& own = column.EditorParams();
    TvuxDBCellEditor& editor = *CellEditor();
    TvuxDBEditParams& params = editor.EditParams();
    int maxLength = 0;
    switch (own.CellEditor()) {
    case vuxEdDateTime: params.DateTime() = own.DateTime(); break;
    case vuxEdNumeric: params.Numbers() = own.Numbers(); break;
    case vuxEdLookup:
        // The column's ShowTextAs applies too; OnGetEditParams may change it for the cell.
        params.SetMultiDelim(own.MultiDelim());
        params.Lookup() = own.Lookup();
        break;
    case vuxEdAlpha: case vuxEdMemo:
        params.Simple().SetCharCase(own.Simple().CharCase());
        params.Simple().SetEnableSpelling(own.Simple().EnableSpelling());
        if (own.CellEditor() == vuxEdAlpha) {
            maxLength = field.Size();
            // Text cells have no picker: without live spelling the button would do nothing.
            editor.SetButtonWanted(false);
        }
        params.Simple().SetMaxLength(maxLength);
        break;
    case vuxEdMultiPick:
        params.SetMultiDelim(own.MultiDelim());
        params.ColumnPickList().Assign(column.PickList());
        params.SetImages(images_);
        break;
    case vuxEdPickList:
        params.ColumnPickList().Assign(column.PickList());
        params.PickList() = own.PickList();
        params.SetImages(images_);
        break;
    case vuxEdProg: params.SetEditProg(column.EditProg()); break;
    default: break;
    }
}

bool TvuxDBGrid::AutoEditAllowed(const TvuxDBColumn& column, const TField& field) const {
    switch (column.EditorParams().AutoEditType()) {
    case vuxAETAlways: return true;
    case vuxAETNever: return false;
    case vuxAETField: break;
    }
    if (aeFieldList_.Contains(aefAll)) return true;
    switch (field.DataType()) {
    case ftString: return aeFieldList_.Contains(aefString);
    case ftInteger: return aeFieldList_.Contains(aefInteger);
    case ftFloat: case ftCurrency: return aeFieldList_.Contains(aefFloat);
    case ftDate: return aeFieldList_.Contains(aefDate);
    case ftTime: return aeFieldList_.Contains(aefTime);
    case ftDateTime: return aeFieldList_.Contains(aefDateTime);
    case ftMemo: return aeFieldList_.Contains(aefMemo);
    default: return false;
    }
}

} // namespace vux
