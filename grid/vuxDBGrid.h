#pragma once
// TvuxDBGrid: the library's data grid over the platform's data-aware grid. It paints every cell
// itself from a cell properties record (TDBCellProperties) that OnGetCellParams may change, adds
// the extended options ExOptions, keeps multi-selection to itself (dgMultiSelect never reaches
// the platform grid), fits its columns to the client width (eoAutoWidth), and takes its colours
// from its GridStyle.
//
// Files: vuxDBGrid.cpp holds the columns, settings and layout; vuxDBGridPaint.cpp the cell
// properties and drawing; vuxDBGridInput.cpp the keys, the mouse, selection and deletion;
// vuxDBGridEditing.cpp the cell editor's side (vuxDBGridCellEditor.h): preparing it for a cell.
//
// Editing: the cell editor is prepared for every cell it opens in (the column's EditorParams,
// a default kind from the field type, OnGetEditParams). With eoAutoEditDropDown a click on an
// editable cell toggles the editor and opens the kind's picker beside the cell.
//
// Selection: the selected rows are bookmarks (SelectedRows()), so the grid's memory does not
// grow with the dataset; a selected record is found by binary search when its row is painted.
// Export and copy (vuxDBGridExport.cpp): Ctrl+C copies the selected rows (or, with none selected,
// the current row or cell) as tab text, Ctrl+Shift+C with the column titles first; a right click on a
// cell or title, when neither OnRightClick nor OnRightClickTitle is assigned, opens the grid's own
// menu (GridMenu) with those commands and the export of all or of the selected rows to a CSV file
// (vuxExportCommands.h).
//
// Deletion asks through the interface for asking the user ("Delete a record?" or "Do you really
// want to delete the selected records?") when dgConfirmDelete is on. Errors of the dataset reach
// the application's handler, which shows their message; the dataset keeps its state.

#include <memory>

#include "DBGrids.h"
#include "ImageList.h"
#include "Menus.h"
#include "vuxGridSupport.h"
#include "vuxRowsExport.h"

namespace vux {

class TvuxDBGrid;
class TvuxDBColumn;
class TvuxDBEditParams;
class TvuxDBCellEditor;
class TvuxSpellChecker;

// A picker's value for a cell of the column, before it is written; both texts may be changed.
using TvuxEditResult = std::function<void(TField* Sender, AnsiString& EditResult, AnsiString& Additional)>;
// The picker of the editor kind vuxEdProg: the program's own editor for the cell.
using TvuxEditProg = std::function<void(TObject* Sender, TField* Field, TvuxDBEditParams& EditProps)>;
// Raised when the cell editor is prepared for a cell: may change the cell's parameters, the
// column and whether the cell may be edited through the editor.
using TvuxGetEditParamsEvent = std::function<void(TObject* Sender, TvuxDBColumn*& EditColumn, int ACol, int ARow,
                                                  TvuxDBEditParams& EditProps, bool& Continue)>;

enum TvuxIndicatorType { indCurrentRow, indEdit, indInsert, indSelectedCurrentRow, indSelected, indNone };
enum TBulkSelect { bsmAll, bsmNone };
enum TAEField { aefAll, aefString, aefFixedChar, aefInteger, aefFloat, aefBCD, aefMemo, aefDate, aefTime, aefDateTime };
using TAEFields = TSet<TAEField>;
enum TExOption {
    eoAutoWidth, eoBooleanAsCheckBox, eoCheckBoxSelect, eoCellHint, eoDisableDelete, eoDisableInsert,
    eoDrawGraphicField, eoENTERlikeTAB, eoFixedLikeColumn, eoKeepSelection, eoRowSizing, eoSelectedTitle,
    eoShowGlyphs, eoTitleButtons, eoTitleLines, eoHideNoDataMsg, eoAutoEditDropDown, eoShowNullCheckState,
    eoNoQuickSelectAll
};
using TExOptions = TSet<TExOption>;

// What a cell shows.
enum TCellKind : std::uint8_t { ckText = 0, ckCheckBox = 1, ckImage = 2 };
enum TCheckState : std::uint8_t { csUnchecked = 0, csChecked = 1, csNullState = 2 };

// Everything that decides how one cell looks; filled before the cell is drawn, offered to
// OnGetCellParams, and then drawn from alone.
struct TDBCellProperties {
    TGridDrawState State;
    std::uint8_t CellKind = ckText;
    std::uint8_t CheckState = csUnchecked;
    bool TitleEdges = false;
    TvuxIndicatorType Indicator = indNone;
    bool ColumnFiltered = false;
    bool EditableFocus = false;
    bool YesIsTick = true;
    bool NoContent = false;
    bool Gradient = false;
    TFont* Font = nullptr; // the grid's own font object, refilled for every cell
    TColor Background = clWindow;
    TAlignment Alignment = taLeftJustify;
    TAlignment GraphicAlignment = taCenter;
    TVerticalAlignment VerticalAlignment = taVerticalCenter;
    AnsiString Text;
    int ImageIndex = -1;
    TvuxSortType SortType = stNone;
    bool Highlighted = false;
    bool DrawBorder = false;
    TColor BorderColour = clSilver;
    int BorderWidth = 1;
    bool BorderTop = false;
    bool BorderBottom = false;
    bool BorderLeft = false;
    bool BorderRight = false;
};

class TvuxDBColumn : public TColumn {
public:
    explicit TvuxDBColumn(TDBGridColumns& collection);
    ~TvuxDBColumn() override;

    // The grid when the column belongs to a TvuxDBGrid, else nullptr.
    TvuxDBGrid* VuxGrid() const;

    // Setting it repaints the title row; the present value changes nothing.
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool filtered);
    // Setting a width outside an automatic fit makes every column forget its remembered width.
    void SetWidth(int width) override;
    bool UseImages() const { return useImages_; }
    void SetUseImages(bool on);
    // Setting it raises the grid's OnSortChanged and repaints; the present value changes nothing.
    TvuxSortType SortType() const { return sortType_; }
    void SetSortType(TvuxSortType sortType);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    // Kept and copied; overlong texts always end with an ellipsis.
    TvuxTextEllipsis TextEllipsis() const { return textEllipsis_; }
    void SetTextEllipsis(TvuxTextEllipsis ellipsis) { textEllipsis_ = ellipsis; }
    bool FixedWidth() const { return fixedWidth_; }
    void SetFixedWidth(bool on) { fixedWidth_ = on; }
    TMemoTextDisplay MemoTextDisplay() const { return memoTextDisplay_; }
    void SetMemoTextDisplay(TMemoTextDisplay display);
    bool ForceHint() const { return forceHint_; }
    void SetForceHint(bool on) { forceHint_ = on; }
    TAlignment gAlignH() const { return gAlignH_; }
    void SetgAlignH(TAlignment alignment) { gAlignH_ = alignment; }

    // The column's edit parameters (vuxDBGridCellEditor.h). A default editor kind chosen for the
    // column's field is written here the first time one of its cells is prepared.
    TvuxDBEditParams& EditorParams() { return *editorParams_; }
    const TvuxDBEditParams& EditorParams() const { return *editorParams_; }
    // Copies the settings.
    void SetEditorParams(const TvuxDBEditParams& params);
    const TvuxEditProg& EditProg() const { return editProg_; }
    void SetEditProg(TvuxEditProg handler) { editProg_ = std::move(handler); }
    const TvuxEditResult& OnEditResult() const { return onEditResult_; }
    void SetOnEditResult(TvuxEditResult handler) { onEditResult_ = std::move(handler); }

    // The width the automatic fit takes as this column's proportion; -1 when none.
    int RememberedWidth() const { return rememberedWidth_; }
    void SetRememberedWidth(int width) { rememberedWidth_ = width; }

    void RestoreDefaults() override;
    // The platform's settings, then SortType, Tag and TextEllipsis.
    void Assign(const TPersistent& source) override;

private:
    bool filtered_ = false;
    bool useImages_ = false;
    TvuxSortType sortType_ = stNone;
    int tag_ = 0;
    TvuxTextEllipsis textEllipsis_ = teNone;
    bool fixedWidth_ = false;
    TMemoTextDisplay memoTextDisplay_ = mtdCropped;
    bool forceHint_ = false;
    TAlignment gAlignH_ = taCenter;
    int rememberedWidth_ = -1;
    std::unique_ptr<TvuxDBEditParams> editorParams_;
    TvuxEditProg editProg_;
    TvuxEditResult onEditResult_;
};

class TvuxDBGridColumns : public TDBGridColumns {
public:
    using TDBGridColumns::TDBGridColumns;
    TvuxDBColumn* Items(int index) const { return static_cast<TvuxDBColumn*>(TDBGridColumns::Items(index)); }

protected:
    std::unique_ptr<TColumn> CreateColumn() override;
};

using TGetCellParamsEvent =
    std::function<void(TObject* Sender, TField* Field, int ACol, int ARow, TDBCellProperties& CellProps)>;
using TGetIndicatorEvent = std::function<void(TObject* Sender, TBitmap*& bmp, TvuxIndicatorType IndicatorType)>;
using TIndicatorClickEvent = std::function<void(TObject* Sender, TMouseButton Button, int RowClicked)>;
using TvuxHintEvent = std::function<void(TObject* Sender, TvuxDBColumn* Column, AnsiString& HintStr,
                                         THintInfo& HintInfo, bool& ForceDisplay)>;
using TRightClickEvent = std::function<void(TvuxDBColumn* Column)>;
using TStartBulkSelectEvent = std::function<void(TObject* Sender, TBulkSelect SelectType)>;
using TDrawColumnTitleEvent = std::function<void(TObject* Sender, const TRect& Rect, int DataCol, TvuxDBColumn* Column,
                                                 TGridDrawState State)>;
using TSortChangedEvent = std::function<void(TObject* Sender, TvuxDBColumn* Column)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;

class TvuxDBGrid : public TCustomDBGrid {
public:
    explicit TvuxDBGrid(TComponent* owner);
    ~TvuxDBGrid() override;

    TvuxDBGridColumns& Columns() const { return static_cast<TvuxDBGridColumns&>(TCustomDBGrid::Columns()); }

    // --- Settings -------------------------------------------------------------------------
    TExOptions ExOptions() const { return exOptions_; }
    void SetExOptions(TExOptions options);
    TAEFields AEFieldList() const { return aeFieldList_; }
    void SetAEFieldList(TAEFields fields) { aeFieldList_ = fields; }
    TvuxDBGridStyle& GridStyle() { return *gridStyle_; }
    const TvuxDBGridStyle& GridStyle() const { return *gridStyle_; }
    void SetGridStyle(const TvuxDBGridStyle& style) { gridStyle_->Assign(style); }
    TColor GridLineColour() const { return gridLineColour_; }
    void SetGridLineColour(TColor colour);
    const AnsiString& HintField() const { return hintField_; }
    void SetHintField(const AnsiString& name) { hintField_ = name; }
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    // The spelling checker the long text editor of memo cells offers; not owned.
    TvuxSpellChecker* AddictSpell() const { return addictSpell_; }
    void SetAddictSpell(TvuxSpellChecker* checker) { addictSpell_ = checker; }
    int WidthOfIndicator() const { return IndicatorWidth(); }
    void SetWidthOfIndicator(int width);
    bool YesIsTick() const { return yesIsTick_; }
    void SetYesIsTick(bool on);
    // Data columns fixed at the left, not counting the indicator.
    int FixedCols() const;
    void SetFixedCols(int count);
    int DefaultRowHeight() const { return TCustomGrid::DefaultRowHeight(); }
    // 0 and the present value change nothing; the title row keeps its height.
    void SetDefaultRowHeight(int height);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle bars);
    // The platform options plus dgMultiSelect, which the grid keeps to itself. By default
    // dgTitles, dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete and dgCancelOnExit.
    TDBGridOptions Options() const;
    void SetOptions(TDBGridOptions options) override;
    bool MultiSelect() const { return multiSelect_; }
    // The width of the indicator with a check box: one check box, one indicator image and a gap.
    int CheckBoxIndicatorWidth() const;

    // --- Operations -----------------------------------------------------------------------
    // The data column / row under the mouse pointer (-1: the indicator / the title row).
    int MouseDataColumn() const;
    int MouseDataRow() const;
    // The record number of the row under the pointer; -1 when there is none.
    int RecNoAtMouse();
    // Where a pop-up that opens at the pointer belongs, on the screen: the pointer when it lies
    // over the current cell (the cell was clicked), else just below the cell's left edge (the
    // keyboard opened it, and the pointer may be anywhere).
    TPoint PopupPointOfCell() const;
    void RefitColumns();
    virtual void AutoFitColumns();
    void SelectAll();
    void UnselectAll();
    void InvertSelection();
    void ToggleCurrentRow();
    void ClearSelection();
    void DeleteRows();
    // Prepares the cell editor for the column at the current cell (vuxDBGridEditing.cpp):
    // copies the column's edit parameters into the editor, chooses a default kind from the
    // field type, decides whether the cell may be edited through the editor and raises
    // OnGetEditParams. Returns whether the picker should drop down now (the cell may be edited
    // and eoAutoEditDropDown is on); when not, the editor is hidden.
    bool PrepareCellEditor(TvuxDBColumn* column);
    // The cell editor; nullptr until the grid first shows it.
    TvuxDBCellEditor* CellEditor() const;

    // --- Export and copy (vuxDBGridExport.cpp) ---------------------------------------------
    // Dates and numbers are exported and copied as the user's locale writes them instead of in
    // the fixed form (vuxRowsExport.h). Off by default; the grid's menu switches it.
    bool ExportLocaleFormats() const { return exportLocaleFormats_; }
    void SetExportLocaleFormats(bool on) { exportLocaleFormats_ = on; }
    // The visible columns that show a field, with their titles, in the grid's order.
    std::vector<TvuxExportColumn> ExportColumns() const;
    // Asks for a file and exports every row, or only the selected ones (nothing happens when
    // none is selected or the dataset is closed); see ExportRowsToCsv. True when a file was written.
    bool ExportToCsv(bool selectedOnly);
    // Ctrl+C / Ctrl+Shift+C: the selected rows onto the clipboard as tab text; with none
    // selected, the current row under dgRowSelect, else the current cell.
    void CopyToClipboard(bool withTitles);
    // The grid's own menu, made when first asked for; its items are refreshed as it pops up.
    TPopupMenu& GridMenu();

    // --- Events ---------------------------------------------------------------------------
    const TGetCellParamsEvent& OnGetCellParams() const { return onGetCellParams_; }
    void SetOnGetCellParams(TGetCellParamsEvent handler) { onGetCellParams_ = std::move(handler); }
    const TGetIndicatorEvent& OnGetIndicator() const { return onGetIndicator_; }
    void SetOnGetIndicator(TGetIndicatorEvent handler) { onGetIndicator_ = std::move(handler); }
    const TIndicatorClickEvent& OnIndicatorClick() const { return onIndicatorClick_; }
    void SetOnIndicatorClick(TIndicatorClickEvent handler) { onIndicatorClick_ = std::move(handler); }
    const TvuxHintEvent& OnCellHint() const { return onCellHint_; }
    void SetOnCellHint(TvuxHintEvent handler) { onCellHint_ = std::move(handler); }
    const TvuxHintEvent& OnTitleHint() const { return onTitleHint_; }
    void SetOnTitleHint(TvuxHintEvent handler) { onTitleHint_ = std::move(handler); }
    const TNotifyEvent& OnRightClickTitle() const { return onRightClickTitle_; }
    void SetOnRightClickTitle(TNotifyEvent handler) { onRightClickTitle_ = std::move(handler); }
    const TRightClickEvent& OnRightClick() const { return onRightClick_; }
    void SetOnRightClick(TRightClickEvent handler) { onRightClick_ = std::move(handler); }
    const TNotifyEvent& OnChangeSelection() const { return onChangeSelection_; }
    void SetOnChangeSelection(TNotifyEvent handler) { onChangeSelection_ = std::move(handler); }
    const TStartBulkSelectEvent& OnStartBulkSelect() const { return onStartBulkSelect_; }
    void SetOnStartBulkSelect(TStartBulkSelectEvent handler) { onStartBulkSelect_ = std::move(handler); }
    const TNotifyEvent& OnColWidthsChanged() const { return onColWidthsChanged_; }
    void SetOnColWidthsChanged(TNotifyEvent handler) { onColWidthsChanged_ = std::move(handler); }
    const TDrawColumnTitleEvent& OnDrawColumnTitle() const { return onDrawColumnTitle_; }
    void SetOnDrawColumnTitle(TDrawColumnTitleEvent handler) { onDrawColumnTitle_ = std::move(handler); }
    const TSortChangedEvent& OnSortChanged() const { return onSortChanged_; }
    void SetOnSortChanged(TSortChangedEvent handler) { onSortChanged_ = std::move(handler); }
    const TvuxGetEditParamsEvent& OnGetEditParams() const { return onGetEditParams_; }
    void SetOnGetEditParams(TvuxGetEditParamsEvent handler) { onGetEditParams_ = std::move(handler); }
    const TMouseWheelUpDownEvent& OnMouseWheelDown() const { return onMouseWheelDown_; }
    void SetOnMouseWheelDown(TMouseWheelUpDownEvent handler) { onMouseWheelDown_ = std::move(handler); }
    const TMouseWheelUpDownEvent& OnMouseWheelUp() const { return onMouseWheelUp_; }
    void SetOnMouseWheelUp(TMouseWheelUpDownEvent handler) { onMouseWheelUp_ = std::move(handler); }

    // Called by the columns.
    void ColumnSortChanged(TvuxDBColumn& column);
    bool Fitting() const { return fitLock_; }
    // Whether the column shows check boxes: eoBooleanAsCheckBox and a Boolean field.
    bool IsCheckBoxColumn(const TvuxDBColumn* column) const;

protected:
    // The cell editor types into the grid and writes through it.
    friend class TvuxDBCellEditor;

    // --- Layout (vuxDBGrid.cpp) ------------------------------------------------------------
    void Loaded() override;
    void LayoutGrid() override;
    void SetColumnAttributes() override;
    void ColWidthsChanged() override;
    void Resize() override;
    void TopLeftChanged() override;
    void LinkActive(bool active) override;
    bool VerticalBarNeeded(int areaHeight) const override;
    AnsiString CellText(TColumn& column, TField& field) const override;
    // The editor's text; a memo's placeholder gives way to the text MemoTextDisplay shows.
    AnsiString GetEditText(int ACol, int ARow) const override;
    bool GetHintInfo(THintInfo& info) override;

    // --- Painting (vuxDBGridPaint.cpp) -----------------------------------------------------
    void Paint() override;
    void DrawCell(int ACol, int ARow, const TRect& rect, TGridDrawState state) override;
    void PaintLines(const TRect& cell, bool fixed, TColor fill) override {}
    // Fills the cell properties record for a cell (the grid's own record).
    void PrepareCellProperties(int ACol, int ARow, TGridDrawState state);
    TDBCellProperties& CellProperties() { return cellProps_; }
    // The highlight test for a data cell whose record is active.
    bool HighlightCell(int ACol, int ARow, TGridDrawState state, bool selected) const;

    // --- Interaction (vuxDBGridInput.cpp) --------------------------------------------------
    void KeyDown(TKey& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void DragOver(TObject* source, int x, int y, TDragState state, bool& accept) override;
    void KeyPress(char& key) override;
    void CellClick(TColumn* column) override;

    // --- The cell editor (vuxDBGridEditing.cpp) --------------------------------------------
    std::unique_ptr<TInplaceEdit> CreateEditor() override;
    bool CanEditShow() const override;
    void EditorShowing() override;
    void ColExit() override;
    // Typed text is written only to the record and field it was typed in.
    void UpdateData() override;
    void SetEditText(int ACol, int ARow, const AnsiString& value) override;
    void Scrolled(int distance) override;
    void DataChanged() override;
    void RecordChanged(TField* field) override;

private:
    // Painting helpers.
    void DrawCellText(const TRect& rect);
    void DrawCheckBox(const TRect& rect);
    void DrawImage(const TRect& rect);
    void DrawIndicator(const TRect& rect);
    void DrawGridLines(const TRect& rect, bool titleRow);
    void DrawBorderBars(const TRect& rect);
    void DrawSelectAllBox(const TRect& rect);
    void DrawTitleMark(int ACol, const TRect& rect);
    void ApplyTitleHeight();
    int WantedTitleHeight() const;
    TCellColouring Colouring(int ACol, int ARow, TGridDrawState state, bool selected, bool current) const;

    // Interaction helpers.
    void MoveWithShiftRange(int distance, bool shiftHeld);
    // Down at the last record and Enter at the last column may add a record.
    bool CanAppend(TDataSet& dataSet) const;
    void FixedCellClick(int dataCol, TShiftState shift);
    bool CellClickable(const TvuxDBColumn* column) const;
    void SelectRange();
    void WalkRecords(bool invert);
    void ChangeSelection();
    void StartBulk(TBulkSelect kind);
    void ApplyScrollBars();

    // Cell editor helpers.
    bool GlyphField(const TField& field) const;
    bool AutoEditAllowed(const TvuxDBColumn& column, const TField& field) const;
    void ChooseDefaultKind(TvuxDBColumn& column, TField& field);
    void CopyKindSettings(TvuxDBColumn& column, TField& field);
    // The open editor's cell is on the dataset's current record (or no editor is open).
    bool EditorOnItsRecord() const;
    void CloseEditorLeftBehind();

    TExOptions exOptions_{eoAutoWidth, eoBooleanAsCheckBox, eoCellHint, eoDisableDelete, eoDisableInsert,
                          eoKeepSelection, eoTitleLines, eoAutoEditDropDown};
    TAEFields aeFieldList_{aefAll};
    std::unique_ptr<TvuxDBGridStyle> gridStyle_;
    TColor gridLineColour_ = clSilver;
    AnsiString hintField_;
    TImageList* images_ = nullptr;
    bool yesIsTick_ = true;
    int fixedCols_ = 0;
    TScrollStyle scrollBars_ = ssBoth;
    bool multiSelect_ = false;
    bool fitLock_ = true;

    TDBCellProperties cellProps_;
    TFont cellFont_;
    std::unique_ptr<TImageList> indicatorImages_;

    // Selection and mouse state (vuxDBGridInput.cpp).
    TBookmark selectionAnchor_;
    TBookmark keyboardAnchor_;
    bool selecting_ = false;
    bool titleButtonPressed_ = false;
    int pressedTitleColumn_ = -1;
    bool rightColumnMove_ = false;
    int lastEditorRow_ = -1;
    int lastEditorCol_ = -1;
    TvuxSpellChecker* addictSpell_ = nullptr;
    // The answer of the preparation made while the editor was being shown.
    bool shownForDropDown_ = false;
    bool exportLocaleFormats_ = false;
    std::unique_ptr<TPopupMenu> gridMenu_;

    TGetCellParamsEvent onGetCellParams_;
    TGetIndicatorEvent onGetIndicator_;
    TIndicatorClickEvent onIndicatorClick_;
    TvuxHintEvent onCellHint_, onTitleHint_;
    TNotifyEvent onRightClickTitle_, onChangeSelection_, onColWidthsChanged_;
    TRightClickEvent onRightClick_;
    TStartBulkSelectEvent onStartBulkSelect_;
    TDrawColumnTitleEvent onDrawColumnTitle_;
    TSortChangedEvent onSortChanged_;
    TvuxGetEditParamsEvent onGetEditParams_;
    TMouseWheelUpDownEvent onMouseWheelDown_, onMouseWheelUp_;
};

} // namespace vux
