#pragma once
// The data grid's cell editor opens the pickers of this library through kinds registered with
// it (vuxDBGridCellEditor.h), as the grid lies below them. RegisterCellPickers registers the
// pickers built here; the program calls it once at start, before any grid edits a cell.
//
//   vuxEdPickList   the multi-level pick list over the column's pick list and the grid's
//                   images, placed at the pointer; an empty pick list opens nothing.
//   vuxEdDateTime   the date and time picker.
//   vuxEdNumeric    the calculator.
//   vuxEdLookup     the record lookup with the cell's Lookup settings.
//   vuxEdMultiPick  the record lookup over the column's pick list, several items ticked.
//
// The date and time picker and the calculator open only when the user asked for the drop-down
// (a key that does, a double click, the editor's button) or when typing does not go into the
// cell (AllowedInput other than akpAllow).
//
// Date and time: the picker wants the date unless the cell's kind is vuxkTime and the time
// unless it is vuxkDate; it starts from the cell's text read as a date and time, or from now.
// "Set" writes the picked value: empty for zero; otherwise date and time, the date alone or the
// time alone by what the kind wants and the picker returns (a date-and-time cell takes what the
// picker returns).
//
// Numbers: the calculator starts from the expression a typed operator began, or else from the
// cell's text, with IsInteger's 0 or Decimals decimal places. "=" writes the result reduced to
// its digits, signs and decimal separator (cut at the decimal separator for integers), unless
// its sign is not allowed: then the calculator stays open. Zero, and a result that is no number,
// are always allowed.
//
// Lookups: a multiple choice (and every multiple pick) starts with the entries of the field's
// value ticked; the entries chosen come back joined by the parameters' MultiDelim. The key goes
// into the field, the display text into the field Map names third (when it does), and the
// editor shows the display text when Lookup.ShowTextAs is ludCol1, else the key. A lookup that
// cannot load (an engine error, a refused setting) is freed and the error reaches the
// application's handler.
//
// A date, number or lookup result goes through the column's OnEditResult and is written only
// into the record the picker was opened for (TvuxDBCellEditor::PickerField).

namespace vux {

void RegisterCellPickers();

} // namespace vux
