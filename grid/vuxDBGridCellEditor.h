#pragma once
// The data grid's cell editor and its edit parameters.
//
// TvuxDBEditParams says what the editor does in a cell: the editor kind (plain text, date and
// time, number, record lookup, long text, multiple pick, multi-level pick list, program), what
// a typed character does (AllowedInput), whether the cell may be edited through the editor at
// all (AutoEditType) and the settings per kind. Every column carries its own; when the editor
// is prepared for a cell the grid copies them into the editor's own object, fills in a default
// kind from the field type and raises OnGetEditParams, which may change anything for that cell
// (TvuxDBGrid::PrepareCellEditor).
//
// TvuxDBCellEditor is the grid's in-place text box. It filters typed characters by kind
// (numbers, dates with relative expressions such as "+3d", times, lookups), reloads the cell on
// Escape, shows a drop-down button while the pointer is over it, and opens the kind's picker
// (OpenPicker) from its button, a double click or a key. Files: vuxDBGridCellEditor.cpp holds
// the text box, its keys and its button; vuxDBGridCellPickers.cpp the pickers and how their
// results reach the record; vuxDBEditParams.cpp the parameters.
//
// Keys (with AllowedInput akpAllow): numbers take digits, one decimal separator when Decimals
// allows, and a sign as Positives and Negatives allow; an operator after a number opens the
// calculator with the number and the operator (PendingExpression). Dates and times take
// digits, at most two date and two time separators ("." becomes the time separator) and
// relative expressions ("+3d", "-2w", "i5"); Enter writes the converted value into the field,
// Tab does so and moves on. Lookups take only "/" and "?", which open the lookup. A printable
// key in a pick-list cell opens the pick list. Escape reloads the cell's text and closes the
// editor without writing. A cell that may not be edited through the editor is read-only:
// keys, cutting and clearing change nothing and no picker opens. So is a memo cell that shows
// less than the whole memo (a placeholder, its first line, paragraph marks): its text is edited
// in the long text editor only.
//
// Typed text is written when the editor is left, and only when the user changed the text; it
// goes to the record and field of the cell it was typed in. When the dataset leaves that record
// while the editor is open, the text has been written there on the way out (the dataset's
// check before a move) and the editor closes instead of carrying it to another record.
//
// Pickers above the grid (the multi-level pick list, dates, the calculator, the record lookup)
// are registered per kind with RegisterCellPicker; a kind without a registered picker opens
// nothing. A picker's result is written to the record the picker was opened for, or not at all:
// when the dataset has moved to another record (or closed) while the picker was open, the
// result is dropped.

#include <functional>
#include <memory>

#include "DataSet.h"
#include "Grids.h"
#include "StringList.h"
#include "vuxCellEditCommons.h"
#include "vuxDBGrid.h"
#include "vuxEditSideButton.h"

namespace vux {

class TfmDropDown;
class TImageList;
class TvuxCLOBEditForm;

enum TvuxEditors {
    vuxEdDefault, vuxEdDateTime, vuxEdNumeric, vuxEdLookup, vuxEdAlpha, vuxEdMemo, vuxEdMultiPick, vuxEdPickList,
    vuxEdProg
};
// What a typed character does: opens the picker, is filtered by kind, is refused, or (only when
// set by OnGetEditParams) is typed unfiltered. A column's akpDefault reads as akpIgnore.
enum TAfterKeyPress { akpDropDown, akpAllow, akpIgnore, akpDefault };
// Whether the cell may be edited through the editor: by the grid's AEFieldList, always, never.
enum TAutoEditType { vuxAETField, vuxAETAlways, vuxAETNever };

class TvuxDBEditParams : public TPersistent {
public:
    TAfterKeyPress AllowedInput() const { return allowedInput_; }
    void SetAllowedInput(TAfterKeyPress input) { allowedInput_ = input; }
    TAutoEditType AutoEditType() const { return autoEditType_; }
    void SetAutoEditType(TAutoEditType type) { autoEditType_ = type; }
    TvuxEditors CellEditor() const { return cellEditor_; }
    void SetCellEditor(TvuxEditors kind) { cellEditor_ = kind; }
    TDateTimeEditParams& DateTime() { return dateTime_; }
    const TDateTimeEditParams& DateTime() const { return dateTime_; }
    TLookupEditParams& Lookup() { return lookup_; }
    const TLookupEditParams& Lookup() const { return lookup_; }
    TNumericEditParams& Numbers() { return numbers_; }
    const TNumericEditParams& Numbers() const { return numbers_; }
    TSimpleEditParams& Simple() { return simple_; }
    const TSimpleEditParams& Simple() const { return simple_; }
    TMLPickParams& PickList() { return pickList_; }
    const TMLPickParams& PickList() const { return pickList_; }
    // The delimiter between the entries of a multiple choice (carriage return + line feed).
    const AnsiString& MultiDelim() const { return multiDelim_; }
    void SetMultiDelim(const AnsiString& delimiter) { multiDelim_ = delimiter; }

    // Copies the published settings (not the per-cell part). Other sources raise EConvertError.
    void Assign(const TPersistent& source) override;
    // Back to the defaults, the per-cell part included.
    void Reset() { *this = TvuxDBEditParams(); }

    // --- The per-cell part, filled when the editor is prepared for a cell ------------------
    // The cell may be edited through the editor and its picker opened.
    bool Continue() const { return continue_; }
    void SetContinue(bool on) { continue_ = on; }
    TvuxSpellChecker* SpellChecker() const { return spellChecker_; }
    void SetSpellChecker(TvuxSpellChecker* checker) { spellChecker_ = checker; }
    int ColumnWidth() const { return columnWidth_; }
    void SetColumnWidth(int width) { columnWidth_ = width; }
    TField* Field() const { return field_; }
    void SetField(TField* field) { field_ = field; }
    TStringList& ColumnPickList() { return columnPickList_; }
    const TStringList& ColumnPickList() const { return columnPickList_; }
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images) { images_ = images; }
    const TvuxEditProg& EditProg() const { return editProg_; }
    void SetEditProg(TvuxEditProg handler) { editProg_ = std::move(handler); }
    const TvuxEditResult& OnEditResult() const { return onEditResult_; }
    void SetOnEditResult(TvuxEditResult handler) { onEditResult_ = std::move(handler); }

private:
    TAfterKeyPress allowedInput_ = akpDefault;
    TAutoEditType autoEditType_ = vuxAETField;
    TvuxEditors cellEditor_ = vuxEdDefault;
    TDateTimeEditParams dateTime_;
    TLookupEditParams lookup_;
    TNumericEditParams numbers_;
    TSimpleEditParams simple_;
    TMLPickParams pickList_;
    AnsiString multiDelim_ = "\r\n";

    bool continue_ = false;
    TvuxSpellChecker* spellChecker_ = nullptr;
    int columnWidth_ = 0;
    TField* field_ = nullptr;
    TStringList columnPickList_;
    TImageList* images_ = nullptr;
    TvuxEditProg editProg_;
    TvuxEditResult onEditResult_;
};

// The record and field a cell's text belongs to: taken when the editor loads a cell or opens a
// picker, so that what the user typed or picked is written there or nowhere.
class TCellRecord {
public:
    // Takes the field's record: the current one, or the new record being inserted (in an empty
    // dataset, the one that typing will insert).
    void Capture(TField* field);
    // The field while dataSet is still on the taken record (and is the field's dataset);
    // nullptr when it has moved, closed, left or finished the insert, or lost the field.
    TField* Field(TDataSet* dataSet) const;

private:
    TDataSet* dataSet_ = nullptr;
    AnsiString fieldName_;
    TBookmark record_;
    bool onNewRecord_ = false;
};

class TvuxDBCellEditor;

// The editor's drop-down button: silver to white, red to silver under the pointer, the face
// sunk by a pixel while pressed, the line down its left edge in the editor's colour.
class TedButton : public TvuxEditSideButton {
public:
    explicit TedButton(TvuxDBCellEditor& editor);

    void SetFrameColour(TColor colour);

protected:
    TColor FrameColour() const override { return frameColour_; }
    TColor EdgeColour() const override;

private:
    TvuxDBCellEditor& editor_;
    TColor frameColour_ = clSilver;
};

// Creates the picker of an editor kind for the editor's current cell and sets it up, its
// result handler included; nullptr when there is nothing to open. The editor places the form
// beside the cell and drops it down.
using TCellPickerFactory = std::function<TfmDropDown*(TvuxDBCellEditor& editor)>;
// Registers (or, with an empty factory, removes) the picker of a kind for every grid.
void RegisterCellPicker(TvuxEditors kind, TCellPickerFactory factory);

class TvuxDBCellEditor : public TInplaceEdit {
public:
    explicit TvuxDBCellEditor(TvuxDBGrid& grid);
    ~TvuxDBCellEditor() override;

    TvuxDBGrid& DBGrid() const { return grid_; }
    // The parameters of the cell the editor was last prepared for.
    TvuxDBEditParams& EditParams() { return params_; }
    const TvuxDBEditParams& EditParams() const { return params_; }

    TColor Color() const { return color_; }
    void SetColor(TColor colour);
    // Kept for the column's settings; the text is always left-aligned.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment) { alignment_ = alignment; }
    // The one-pixel frame inside the editor and around its button.
    TColor ColorEditing() const { return colorEditing_; }
    void SetColorEditing(TColor colour);
    // Whether the cell offers the button; it shows only while the pointer is over the editor.
    bool ButtonWanted() const { return buttonWanted_; }
    void SetButtonWanted(bool wanted);
    TedButton& Button() const { return *button_; }

    // Opens the current kind's picker at the grid position (left, top), or hides the editor
    // when the cell may not be edited through it. Returns when the picker has ended.
    void OpenPicker(int left, int top);
    // The request to open a picker that a key, a double click or the button made.
    bool DropDownRequested() const { return dropDownRequested_; }
    // The expression an operator typed into a numeric cell starts the calculator with.
    const AnsiString& PendingExpression() const { return pendingExpression_; }
    void SetPendingExpression(const AnsiString& expression) { pendingExpression_ = expression; }

    // Loads a cell's text for the field (nullptr for a cell without one): what the user then
    // types belongs to that field of the current record, and nothing typed or pending for an
    // earlier cell remains.
    void LoadCell(const AnsiString& text, TField* field);
    // The field of the loaded cell while the dataset is still on its record; nullptr when the
    // record is no longer current.
    TField* CellField() const { return cellRecord_.Field(grid_.ActiveDataSet()); }
    // The user has changed the text since the cell was loaded.
    bool UserChangedText() const { return Modified() && Text() != loadedText_; }

    // --- For pickers' result handlers -----------------------------------------------------
    // The field of the cell the open picker belongs to, while the dataset is still on the
    // record it was opened for; nullptr when it has moved, closed or lost the field.
    TField* PickerField() const;
    // Raises the column's OnEditResult (when assigned) with the picker's texts.
    void RaiseEditResult(TField& field, AnsiString& result, AnsiString& additional) const;
    // Types text into the cell as the user would, then writes it into the field. Nothing is
    // written when the picker's record is gone (PickerField()).
    void TypeIntoCell(const AnsiString& text);
    // The multi-level pick list's result: the caption is typed into the cell, and the fields
    // PickList.DataFld and PickList.TagFld (when set) receive the path.
    void PickListResult(const AnsiString& caption, const AnsiString& path, int tag);
    void HideButton() { ShowButton(false); }
    // Delivers a character to the editor as the keyboard would.
    void TypeCharacter(char c);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class TedButton;
    // What the key filters decide for a typed character.
    enum TKeyVerdict { kvSwallow, kvTyping, kvUnfiltered };

    bool EditorKeyDown(TKey key, TShiftState shift);
    TKeyVerdict KeyPress(char& c);
    TKeyVerdict FilterByKind(char& c);
    TKeyVerdict NumericKey(char c);
    TKeyVerdict DateTimeKey(char& c);
    TKeyVerdict PickListKey(char c);
    void CommitDateTime();
    void ReloadFromCell();
    void ButtonClicked();
    void ShowButton(bool show);
    bool PointerInside() const;
    void PlaceButton();
    void DeliverKey(QKeyEvent* event, char c, TKeyVerdict verdict);
    void WriteTypedText();

    // Picker kinds (vuxDBGridCellPickers.cpp).
    void OpenMemoEditor(int left, int top);
    void LongTextResult(TvuxCLOBEditForm& form);
    void OpenAlpha();
    void OpenProgram();
    void DropPicker(TfmDropDown& picker, int left, int top);

    TvuxDBGrid& grid_;
    TvuxDBEditParams params_;
    TedButton* button_;
    TColor color_ = clWindow;
    TAlignment alignment_ = taLeftJustify;
    TColor colorEditing_ = static_cast<TColor>(0x97FFFF);
    bool buttonWanted_ = false;

    TEditCharCase charCase_ = ecNormal;
    AnsiString pendingExpression_;
    bool feeding_ = false;
    bool dropDownRequested_ = false;
    // The loaded cell: its text as loaded and the record and field it belongs to.
    AnsiString loadedText_;
    TCellRecord cellRecord_;
    // While a picker is open: the record and field it belongs to.
    bool pickerOpen_ = false;
    TCellRecord pickerRecord_;
    bool pickerWrote_ = false;
};

} // namespace vux
