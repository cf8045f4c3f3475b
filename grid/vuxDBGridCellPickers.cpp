// TvuxDBCellEditor: opening the pickers of the editor kinds, placing them beside the cell, and
// writing their results into the record they were opened for.
#include "vuxDBGridCellEditor.h"

#include <QCoreApplication>
#include <QEvent>
#include <map>

#include "Desktop.h"
#include "Forms.h"
#include "QtBridge.h"
#include "vuxCLOBEdit.h"
#include "vuxButtons.h"

namespace vux {
namespace {

std::map<TvuxEditors, TCellPickerFactory>& Pickers() {
    static std::map<TvuxEditors, TCellPickerFactory> pickers;
    return pickers;
}

// The rest of the click that opened a picker must not reach it.
void DiscardPendingMouseEvents() {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick})
        QCoreApplication::removePostedEvents(nullptr, type);
}

// The lines as one text, joined by line breaks (none after the last).
AnsiString JoinLines(const TStringList& lines) {
    AnsiString text = lines.Text();
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    return text;
}

} // namespace

void RegisterCellPicker(TvuxEditors kind, TCellPickerFactory factory) {
    if (factory) Pickers()[kind] = std::move(factory);
    else Pickers().erase(kind);
}

void TvuxDBCellEditor::OpenPicker(int left, int top) {
    if (!params_.Continue()) return grid_.HideEditor();
    // One picker at a time: keys typed into the cell while one is open do not open another.
    if (pickerOpen_) return;
    charCase_ = ecNormal;
    pickerRecord_.Capture(params_.Field());
    pickerWrote_ = false;
    switch (params_.CellEditor()) {
    case vuxEdAlpha: OpenAlpha(); break;
    case vuxEdMemo: OpenMemoEditor(left, top); break;
    case vuxEdProg: OpenProgram(); break;
    case vuxEdDefault: break;
    default: {
        const auto found = Pickers().find(params_.CellEditor());
        if (found == Pickers().end()) break;
        if (TfmDropDown* picker = found->second(*this)) DropPicker(*picker, left, top);
        break;
    }
    }
    feeding_ = false;
}

void TvuxDBCellEditor::DropPicker(TfmDropDown& picker, int left, int top) {
    // Beside the cell and inside the work area: right edges aligned when it would pass the
    // right edge, moved up to end at the bottom when it would pass that.
    const TPoint cell = grid_.ClientToScreen({left, top});
    const TRect work = WorkAreaAt(cell);
    TPoint place = cell;
    if (place.X + picker.Width() > work.Right) place.X += width() - picker.Width();
    if (place.Y + picker.Height() > work.Bottom) place.Y = work.Bottom - picker.Height();
    if (place.X < 0) place.X = 1;
    if (place.Y < 0) place.Y = 1;
    DiscardPendingMouseEvents();
    pickerOpen_ = true;
    try {
        picker.DropDown(GetParentForm(&grid_), place.X, place.Y, -1, -1);
    } catch (...) {
        pickerOpen_ = false;
        throw;
    }
    pickerOpen_ = false;
}

TField* TvuxDBCellEditor::PickerField() const { return pickerRecord_.Field(grid_.ActiveDataSet()); }

void TvuxDBCellEditor::RaiseEditResult(TField& field, AnsiString& result, AnsiString& additional) const {
    if (params_.OnEditResult()) params_.OnEditResult()(&field, result, additional);
}

// ---- kinds without a picker of their own ----

void TvuxDBCellEditor::OpenAlpha() {
    charCase_ = params_.Simple().CharCase();
    dropDownRequested_ = false;
}

void TvuxDBCellEditor::OpenProgram() {
    grid_.SetFocus();
    DiscardPendingMouseEvents();
    if (params_.EditProg()) params_.EditProg()(&grid_, params_.Field(), params_);
}

// ---- the long text editor ----

void TvuxDBCellEditor::OpenMemoEditor(int left, int top) {
    auto* form = new TvuxCLOBEditForm(Application());
    if (params_.Simple().EnableSpelling()) form->SetSpellChecker(params_.SpellChecker());
    form->SetCharCase(params_.Simple().CharCase());
    TField* field = params_.Field();
    form->SetLines(TStringList(field ? field->AsString() : AnsiString()));
    form->SetBounds(form->Left(), form->Top(), std::max(params_.ColumnWidth(), 200), grid_.Height());
    form->AcceptEdits()->SetOnClick([this, form](TObject*) { LongTextResult(*form); });
    DropPicker(*form, left, top);
}

void TvuxDBCellEditor::LongTextResult(TvuxCLOBEditForm& form) {
    feeding_ = true;
    clear();
    if (TField* field = PickerField()) {
        AnsiString text = JoinLines(form.Lines());
        AnsiString additional;
        RaiseEditResult(*field, text, additional);
        if (grid_.DataLink().Edit()) {
            field->SetAsString(text);
            pickerWrote_ = true;
        }
        SetText(grid_.GetEditText(grid_.Col(), grid_.Row()));
    }
    form.Close();
    grid_.SetFocus();
    HideButton();
}

// ---- typing a result into the cell ----

void TvuxDBCellEditor::TypeIntoCell(const AnsiString& text) {
    if (!PickerField()) return;
    feeding_ = true;
    clear();
    if (text.empty()) return;
    // The value replaces whatever the cell showed, a memo's display form included.
    setReadOnly(false);
    grid_.SetFocus();
    for (char c : text) grid_.KeyPress(c);
    // Written now, while the dataset is on the picker's record.
    grid_.UpdateData();
    loadedText_ = Text();
    pickerWrote_ = true;
}

void TvuxDBCellEditor::PickListResult(const AnsiString& caption, const AnsiString& path, int /*tag*/) {
    TField* field = PickerField();
    if (!field) return;
    AnsiString text = caption, itemPath = path;
    RaiseEditResult(*field, text, itemPath);
    // Typing may prepare the cell again; the names are read first.
    const TMLPickParams pathFields = params_.PickList();
    TypeIntoCell(text);
    for (const AnsiString& name : {pathFields.DataFld(), pathFields.TagFld()}) {
        if (name.empty()) continue;
        TDataSet* dataSet = field->DataSet();
        if (!IsEditState(dataSet->State())) dataSet->Edit();
        dataSet->FieldByName(name)->SetAsString(itemPath);
    }
    HideButton();
}

} // namespace vux
