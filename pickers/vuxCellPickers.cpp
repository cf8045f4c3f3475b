#include "vuxCellPickers.h"

#include <memory>

#include "Convert.h"
#include "Forms.h"
#include "luCode.h"
#include "vuxCalc.h"
#include "vuxDBGridCellEditor.h"
#include "vuxDateTimePicker.h"
#include "vuxFileLookupForm.h"
#include "vuxMLPick.h"

namespace vux {
namespace {

TfmDropDown* NewPickList(TvuxDBCellEditor& editor) {
    const TvuxDBEditParams& params = editor.EditParams();
    if (params.ColumnPickList().Empty()) return nullptr;
    auto* form = new TvuxMLPickForm(Application());
    form->SetUserTopLeft(true);
    form->SetResultHandler([&editor](const AnsiString& caption, const AnsiString& path, int tag) {
        editor.PickListResult(caption, path, tag);
    });
    form->SetPlacePoint(editor.DBGrid().PopupPointOfCell());
    form->Setup(params.ColumnPickList(), params.Images(), false);
    // The character typed into the closed cell, which opened the list, starts its type-ahead.
    form->TypedBeforeOpening(editor.PendingExpression());
    editor.SetPendingExpression({});
    return form;
}


bool PickerWanted(const TvuxDBCellEditor& editor) {
    return editor.DropDownRequested() || editor.EditParams().AllowedInput() != akpAllow;
}

// Writes text into the field of the picker's record and shows it in the editor.
void WriteResult(TvuxDBCellEditor& editor, TField& field, const AnsiString& text) {
    if (!editor.DBGrid().DataLink().Edit()) return;
    field.SetAsString(text);
    // A memo's text is its placeholder ("(MEMO)"): the editor shows the value itself.
    editor.SetText(field.DataType() == ftMemo ? field.AsString() : field.Text());
    editor.HideButton();
}

AnsiString PickedText(const TvuxDateTimePickerForm& picker, TvuxDateTimeKind kind) {
    const TDateTime value = picker.PickedValue();
    if (value == 0) return {};
    const bool wantsTime = kind == vuxkTime || (kind == vuxkDateTime && picker.ReturnsTime());
    const bool wantsDate = kind == vuxkDate || (kind == vuxkDateTime && picker.ReturnsDate());
    if (wantsDate && wantsTime) return DateTimeToStr(value);
    if (wantsDate) return DateToStr(value);
    if (wantsTime) return TimeToStr(value);
    return {};
}

AnsiString FieldValue(const TvuxDBCellEditor& editor) {
    const TField* field = editor.EditParams().Field();
    return field ? field->AsString() : AnsiString();
}

// Where the picker starts: the cell's stored value (a relative expression worked out from now),
// or now when the cell holds none that reads.
TDateTime StartingValue(const TvuxDBCellEditor& editor, TvuxDateTimeKind kind) {
    const AnsiString stored = Trim(FieldValue(editor));
    TDateTime start = Now();
    AnsiString message;
    if (IsRelativeDateText(stored)) DateTimeFromText(kind, stored, start, message);
    else if (!TryStrToDateTime(stored, start)) TryStrToDateTime(editor.Text(), start);
    return start;
}

TfmDropDown* OpenDateTimePicker(TvuxDBCellEditor& editor) {
    if (!PickerWanted(editor)) return nullptr;
    const TvuxDateTimeKind kind = editor.EditParams().DateTime().Kind();
    auto* picker = new TvuxDateTimePickerForm(Application());
    picker->SetupPicker(kind != vuxkTime, kind != vuxkDate, StartingValue(editor, kind));
    picker->SetDateAndTime->SetOnClick([&editor, picker, kind](TObject*) {
        // A typed date that cannot be read stores nothing; the picker stays open to mend it.
        if (!picker->TakeTypedDate()) return;
        AnsiString text = PickedText(*picker, kind);
        const bool keepExpression = editor.EditParams().DateTime().KeepRelative() && kind == vuxkDate;
        if (keepExpression && !picker->PickedExpression().empty()) text = picker->PickedExpression();
        picker->Close();
        TField* field = editor.PickerField();
        if (!field) return;
        AnsiString additional;
        editor.RaiseEditResult(*field, text, additional);
        WriteResult(editor, *field, text);
    });
    return picker;
}

// Empty values and both signs allowed pass; otherwise the sign must be an allowed one, or the
// value zero (a text that is no number reads as zero).
bool SignAllowed(const AnsiString& value, const TNumericEditParams& numbers) {
    if (value.empty() || (numbers.Positives() && numbers.Negatives())) return true;
    const bool negative = value.front() == '-';
    if ((numbers.Positives() && !negative) || (numbers.Negatives() && negative)) return true;
    double number = 0;
    return !TryStrToFloat(value, number) || number == 0;
}

TfmDropDown* OpenCalculator(TvuxDBCellEditor& editor) {
    if (!PickerWanted(editor)) return nullptr;
    const TNumericEditParams& numbers = editor.EditParams().Numbers();
    AnsiString expression = editor.PendingExpression().empty() ? editor.Text() : editor.PendingExpression();
    editor.SetPendingExpression({});
    auto* calc = new TvuxCalcForm(Application());
    calc->Expression->SetText(expression);
    calc->Expression->SetSelStart(static_cast<int>(expression.size()));
    calc->SetDecimalPlaces(numbers.IsInteger() ? 0 : numbers.Decimals());
    calc->SetOnSaveValue([&editor, calc](TObject*) {
        TField* field = editor.PickerField();
        if (!field) return calc->Close();
        AnsiString value = calc->FormattedResult();
        AnsiString additional;
        editor.RaiseEditResult(*field, value, additional);
        value = ReducedNumber(value);
        const TNumericEditParams& numbers = editor.EditParams().Numbers();
        if (!SignAllowed(value, numbers)) return;
        if (numbers.IsInteger()) value = value.substr(0, value.find(FormatSettings().DecimalSeparator));
        WriteResult(editor, *field, value);
        calc->Close();
    });
    return calc;
}

// A record lookup's choice, also a multiple pick's: the key into the cell's field (the editor
// shows the key, or the display text when the cell asks for it) and the display text into the
// target field when the lookup names one.
void LookupResult(TvuxDBCellEditor& editor, TvuxFileLookupForm& lookup, const AnsiString& key,
                  const AnsiString& display, const AnsiString& target) {
    lookup.Close();
    TField* field = editor.PickerField();
    if (!field) return;
    // Read first: the result handler may prepare the cell again.
    const bool showDisplay = editor.EditParams().Lookup().ShowTextAs() == ludCol1;
    AnsiString keyText = key, displayText = display;
    editor.RaiseEditResult(*field, keyText, displayText);
    if (!editor.DBGrid().DataLink().Edit()) return;
    field->SetAsString(keyText);
    editor.SetText(showDisplay ? displayText : keyText);
    if (!target.empty()) {
        TDataSet& dataSet = *field->DataSet();
        if (!IsEditState(dataSet.State())) dataSet.Edit();
        dataSet.FieldByName(target)->SetAsString(displayText);
    }
    editor.HideButton();
}

std::unique_ptr<TvuxFileLookupForm> NewLookup(TvuxDBCellEditor& editor) {
    auto lookup = std::make_unique<TvuxFileLookupForm>(Application());
    lookup->SetMultiDelim(editor.EditParams().MultiDelim());
    lookup->SetOnChoice([&editor, form = lookup.get()](const AnsiString& key, const AnsiString& display,
                                                       const AnsiString& target) {
        LookupResult(editor, *form, key, display, target);
    });
    return lookup;
}

// A failing Setup (an engine error, a refused setting) frees the lookup and reaches the
// application's handler.
TfmDropDown* OpenLookup(TvuxDBCellEditor& editor) {
    const TLookupEditParams& settings = editor.EditParams().Lookup();
    auto lookup = NewLookup(editor);
    lookup->SetSettings(settings);
    // A multiple choice starts with the cell's present keys ticked.
    lookup->Setup(settings.MultiSelect() ? FieldValue(editor) : AnsiString());
    return lookup.release();
}

TfmDropDown* OpenMultiPick(TvuxDBCellEditor& editor) {
    auto lookup = NewLookup(editor);
    lookup->SetList(editor.EditParams().ColumnPickList());
    lookup->Setup(FieldValue(editor));
    return lookup.release();
}

} // namespace

void RegisterCellPickers() {
    RegisterCellPicker(vuxEdPickList, NewPickList);
    RegisterCellPicker(vuxEdDateTime, OpenDateTimePicker);
    RegisterCellPicker(vuxEdNumeric, OpenCalculator);
    RegisterCellPicker(vuxEdLookup, OpenLookup);
    RegisterCellPicker(vuxEdMultiPick, OpenMultiPick);
}

} // namespace vux
