// TvuxDBGrid: keys, mouse, the wheel, multi-selection, check boxes and deletion.
#include "vuxDBGrid.h"
#include "vuxDBGridCellEditor.h"

#include "UserPrompt.h"

namespace vux {
namespace {

// The single-record prompt is used whenever fewer than two rows are selected, so also for a
// deletion of the current record with no selection.
constexpr const char* kDeleteOne = "Delete a record?";
constexpr const char* kDeleteSelected = "Do you really want to delete the selected records?";

// Returns -1, 0 or 1; for example Sign(-7) is -1. Used to turn bookmark comparisons into a
// direction.
int Sign(int value) { return (value > 0) - (value < 0); }

} // namespace

// ---- keys ----

void TvuxDBGrid::KeyDown(TKey& key, TShiftState shift) {
    // -1 means no notification is wanted; otherwise the count before the key is compared at the
    // end, so onChangeSelection_ fires when the key changed how many rows are selected.
    const int selectedBefore = multiSelect_ && onChangeSelection_ ? SelectedRows().Count() : -1;
    TControl::KeyDown(key, shift);
    TDataSet* dataSet = ActiveDataSet();
    // A key zeroed by the base control's handling stops the grid from acting on it.
    if (key == 0) return;
    // Without records only Tab does anything: it goes on to the next control.
    if (!dataSet) return DBGridKeyDown(key, shift);
    const bool rowSelect = TCustomDBGrid::Options().Contains(dgRowSelect);
    const int firstFree = TCustomGrid::FixedCols();
    // Columns after the indicator, e.g. ColCount 5 with an indicator gives 4.
    const int dataColumns = ColCount() - IndicatorOffset();
    switch (key) {
    // Vertical and paging keys repaint the whole grid, not only the cells the move touches.
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_UP: case VK_DOWN: Invalidate(); break;
    default: break;
    }
    // Each shortcut that sets key to 0 is consumed here and never reaches DBGridKeyDown.
    if (shift.Contains(ssCtrl)) {
        switch (key) {
        case 'A': SelectAll(); key = 0; break;
        case 'U': UnselectAll(); key = 0; break;
        case 'R': InvertSelection(); key = 0; break;
        case 'C': CopyToClipboard(shift.Contains(ssShift)); key = 0; break;
        // Ctrl with a move key clears the selection but keeps the key, so the move itself still
        // happens in DBGridKeyDown.
        case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_UP: case VK_DOWN: ClearSelection(); break;
        case VK_LEFT:
            if (FixedCols() > 0) {
                SetCol(firstFree);
                key = 0;
            }
            break;
        // Ctrl+Delete is consumed even when deleting is not allowed, so the base grid never acts
        // on it.
        case VK_DELETE:
            if (!exOptions_.Contains(eoDisableDelete) && !ReadOnly() && dataSet->CanModify()) DeleteRows();
            key = 0;
            break;
        default: break;
        }
    } else {
        switch (key) {
        case VK_SPACE:
            if (IsCheckBoxColumn(dynamic_cast<TvuxDBColumn*>(ColumnAt(Col())))) {
                CellClick(ColumnAt(Col()));
                key = 0;
            }
            break;
        // Home goes to the first non-fixed column only when there is more than one data column and
        // no row select; otherwise the base grid handles it.
        case VK_HOME:
            if (FixedCols() >= 1 && dataColumns > 1 && !rowSelect) {
                SetCol(firstFree);
                key = 0;
            }
            break;
        case VK_LEFT:
            // Left is swallowed while the selected column index is no more than FixedCols(),
            // keeping the cursor out of the fixed columns.
            if (FixedCols() > 0 && !rowSelect && SelectedIndex() <= FixedCols()) key = 0;
            break;
        case VK_DOWN:
            // Down is always handled here. Reaching Eof past the last record cancels pending
            // changes when inserting is disabled, else appends a record when CanAppend allows.
            MoveWithShiftRange(1, shift.Contains(ssShift));
            if (dataSet->Eof()) {
                if (exOptions_.Contains(eoDisableInsert)) dataSet->Cancel();
                else if (CanAppend(*dataSet)) dataSet->Append();
            }
            key = 0;
            break;
        case VK_INSERT:
            if (exOptions_.Contains(eoDisableInsert)) key = 0;
            break;
        default: break;
        }
        // The remaining keys are handled here only in browse state; while editing or inserting
        // they go to the base grid unchanged.
        if (key != 0 && dataSet->State() == dsBrowse) {
            // Enter acts as Tab: on the last column it appends a record when allowed and returns
            // to the first non-fixed column. The key stays set, so Enter still reaches
            // DBGridKeyDown.
            if (key == VK_RETURN && exOptions_.Contains(eoENTERlikeTAB)) {
                if (Col() < ColCount() - 1) {
                    SetCol(Col() + 1);
                } else {
                    if (CanAppend(*dataSet)) dataSet->Append();
                    SetCol(firstFree);
                }
            } else if (key == VK_UP) {
                // Up follows Shift range selection only in browse state.
                MoveWithShiftRange(-1, shift.Contains(ssShift));
                key = 0;
            }
        }
        // Keys still set decide whether the multi-selection is cleared before the base grid moves.
        switch (key) {
        case VK_LEFT: case VK_RIGHT:
            if (rowSelect) ClearSelection();
            break;
        case VK_HOME: case VK_END:
            if (dataColumns == 1 || rowSelect) ClearSelection();
            break;
        case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: ClearSelection(); break;
        // Insert clears the selection only when a record could actually be inserted.
        case VK_INSERT:
            if (dataSet->CanModify() && !ReadOnly() && TCustomDBGrid::Options().Contains(dgEditing)) ClearSelection();
            break;
        case VK_TAB:
            // Passing either end of the row leaves the grid.
            if (!shift.Contains(ssAlt) && (shift.Contains(ssShift) ? Col() <= firstFree : Col() >= ColCount() - 1))
                ClearSelection();
            break;
        default: break;
        }
    }
    if (key != 0) DBGridKeyDown(key, shift);
    if (selectedBefore >= 0 && SelectedRows().Count() != selectedBefore) onChangeSelection_(this);
}

bool TvuxDBGrid::CanAppend(TDataSet& dataSet) const {
    // Only a grid that edits its records adds one.
    return !exOptions_.Contains(eoDisableInsert) && TCustomDBGrid::Options().Contains(dgEditing) && !ReadOnly() &&
           dataSet.CanModify();
}

// Moves the cursor one step and keeps a Shift range selected around keyboardAnchor_. While
// inserting the step is zero, so the cursor stays on the new record but the selection still
// updates.
void TvuxDBGrid::MoveWithShiftRange(int distance, bool shiftHeld) {
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet) return;
    const int step = dataSet->State() == dsInsert ? 0 : distance;
    if (!multiSelect_) {
        MoveBy(step);
        return;
    }
    // Without Shift the range ends: the selection is cleared (unless kept) before moving.
    if (!shiftHeld) {
        ClearSelection();
        MoveBy(step);
        return;
    }
    // The first Shift move sets the anchor at the current row and selects it. Example: anchor row
    // 5, rows 3 to 5 selected, current row 3, Shift+Down: Sign(3 vs 5) is -1, equal to -distance,
    // so row 3 is unselected and row 4 stays selected. At the anchor the sign is 0, which never
    // matches, so the range grows.
    bool selectReached = true;
    if (!selecting_) {
        keyboardAnchor_ = dataSet->GetBookmark();
        SelectedRows().SetCurrentRowSelected(true);
        selecting_ = true;
    } else if (Sign(dataSet->CompareBookmarks(dataSet->GetBookmark(), keyboardAnchor_)) == -distance) {
        // Moving back towards the anchor gives up the row being left.
        selectReached = false;
        SelectedRows().SetCurrentRowSelected(false);
    }
    MoveBy(step);
    if (selectReached) SelectedRows().SetCurrentRowSelected(true);
}

// ---- selection ----

void TvuxDBGrid::ClearSelection() {
    // With eoKeepSelection the rows stay selected, but selecting_ still resets, so the next Shift
    // move starts a new anchor.
    if (multiSelect_ && !exOptions_.Contains(eoKeepSelection)) SelectedRows().Clear();
    selecting_ = false;
}

void TvuxDBGrid::ChangeSelection() {
    Invalidate();
    if (onChangeSelection_) onChangeSelection_(this);
}

// Called before the bulk change, even when the dataset turns out empty.
void TvuxDBGrid::StartBulk(TBulkSelect kind) {
    if (onStartBulkSelect_) onStartBulkSelect_(this, kind);
}

// Visits every record from the first. Without invert each is added; with invert a selected record
// is removed and an unselected one added. Controls are disabled for the walk and enabled again on
// both the normal and the exception path. Callers must pass an active dataset.
void TvuxDBGrid::WalkRecords(bool invert) {
    TDataSet* dataSet = ActiveDataSet();
    dataSet->DisableControls();
    try {
        const TBookmark place = dataSet->GetBookmark();
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
            const TBookmark bookmark = dataSet->GetBookmark();
            if (!invert || !SelectedRows().Remove(bookmark)) SelectedRows().Add(bookmark);
        }
        try {
            // The cursor returns to where it was before the walk when that record is still valid.
            if (!place.empty() && dataSet->BookmarkValid(place)) dataSet->GotoBookmark(place);
        } catch (const std::exception&) {
            // The remembered record may have gone; the cursor stays where the walk ended.
        }
        ChangeSelection();
    } catch (...) {
        dataSet->EnableControls();
        throw;
    }
    dataSet->EnableControls();
}

void TvuxDBGrid::SelectAll() {
    TDataSet* dataSet = ActiveDataSet();
    if (!multiSelect_ || exOptions_.Contains(eoNoQuickSelectAll) || !dataSet) return;
    StartBulk(bsmAll);
    if (dataSet->IsEmpty()) return;
    WalkRecords(false);
}

void TvuxDBGrid::UnselectAll() {
    if (!multiSelect_ || exOptions_.Contains(eoNoQuickSelectAll)) return;
    StartBulk(bsmNone);
    SelectedRows().Clear();
    selecting_ = false;
    ChangeSelection();
}

// Nothing selected acts as SelectAll and all selected as UnselectAll. Example: 10 records with 3
// selected leaves the other 7 selected after the walk.
void TvuxDBGrid::InvertSelection() {
    TDataSet* dataSet = ActiveDataSet();
    if (exOptions_.Contains(eoNoQuickSelectAll) || !multiSelect_ || !dataSet) return;
    if (SelectedRows().Count() == 0) return SelectAll();
    if (SelectedRows().Count() == dataSet->RecordCount()) return UnselectAll();
    StartBulk(bsmAll);
    if (dataSet->IsEmpty()) return;
    WalkRecords(true);
}

// Works with check-box selection even without multi-select; then clicking a second row moves the
// single selection to it.
void TvuxDBGrid::ToggleCurrentRow() {
    if (!ActiveDataSet() || !(multiSelect_ || exOptions_.Contains(eoCheckBoxSelect))) return;
    const bool selected = SelectedRows().CurrentRowSelected();
    // Without multi-select at most one row is selected.
    if (!multiSelect_) SelectedRows().Clear();
    SelectedRows().SetCurrentRowSelected(!selected);
    ChangeSelection();
}

// With no selection the current record is deleted; otherwise every selected row, even a single
// one, goes through SelectedRows().Delete. Answering No to the confirmation deletes nothing.
void TvuxDBGrid::DeleteRows() {
    TDataSet* dataSet = ActiveDataSet();
    const int selected = SelectedRows().Count();
    // An empty dataset has nothing to delete: nothing is asked.
    if (!dataSet || (selected == 0 && dataSet->IsEmpty())) return;
    if (TCustomDBGrid::Options().Contains(dgConfirmDelete) &&
        MessageDlg(selected < 2 ? kDeleteOne : kDeleteSelected, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    if (selected == 0) dataSet->Delete();
    else SelectedRows().Delete();
    Invalidate();
}

// Selects every record from selectionAnchor_ to the current one, both ends included, then returns
// to the current record. Example: anchor row 2, Shift-release on row 5: direction is 1 and rows 2,
// 3, 4 and 5 are added. An invalid anchor leaves the cursor on the target, direction 0 and nothing
// added.
void TvuxDBGrid::SelectRange() {
    TDataSet* dataSet = ActiveDataSet();
    dataSet->DisableControls();
    try {
        const TBookmark target = dataSet->GetBookmark();
        if (dataSet->BookmarkValid(selectionAnchor_)) dataSet->GotoBookmark(selectionAnchor_);
        const int direction = Sign(dataSet->CompareBookmarks(target, dataSet->GetBookmark()));
        if (direction != 0) {
            while (true) {
                const TBookmark bookmark = dataSet->GetBookmark();
                SelectedRows().Add(bookmark);
                if (dataSet->CompareBookmarks(bookmark, target) == 0) break;
                if (direction > 0) dataSet->Next();
                else dataSet->Prior();
                // Stops at either end of the dataset if the target is never met.
                if (dataSet->Eof() || dataSet->Bof()) break;
            }
        }
        dataSet->GotoBookmark(target);
    } catch (...) {
        dataSet->EnableControls();
        throw;
    }
    dataSet->EnableControls();
    ChangeSelection();
}

// ---- mouse ----

void TvuxDBGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Takes the bound dataset even when it is not active; activity is checked separately below.
    // Clicks are ignored while controls are disabled or when focus cannot be taken.
    TDataSet* dataSet = DataSource() ? DataSource()->DataSet() : nullptr;
    if (!dataSet || dataSet->ControlsDisabled() || !AcquireFocus()) return;
    const TGridCoord cell = MouseCoord(x, y);
    const bool dataRow = RecordOfRow(cell.Y) >= 0;
    // The press of a double click on a record row does nothing here, so it neither moves nor
    // changes the selection.
    if (button == mbLeft && shift.Contains(ssDouble) && dataRow) return;
    const bool active = ActiveDataSet() != nullptr;
    // The anchor is the record current before the click moves the cursor; MouseUp uses it for a
    // Shift range. An inactive dataset gives an empty bookmark, which MouseUp treats as no anchor.
    if (multiSelect_) selectionAnchor_ = active ? dataSet->GetBookmark() : TBookmark();
    if (SizingColumnAt(x, y) >= 0 || SizingRowAt(x, y) >= 0) {
        TCustomDBGrid::MouseDown(button, shift, x, y);
        return;
    }
    const bool titleRow = cell.Y >= 0 && cell.Y < TitleOffset();
    const bool columnResize = TCustomDBGrid::Options().Contains(dgColumnResize);
    // With column resizing, a right press on a title becomes a left press so the base grid starts
    // a column move, and rightColumnMove_ remembers it for the release. A left press only marks
    // the title pressed; the click happens on release.
    if (exOptions_.Contains(eoTitleButtons) && active && titleRow && cell.X >= IndicatorOffset() &&
        !ComponentState().Contains(csDesigning)) {
        if (columnResize && button == mbRight) {
            rightColumnMove_ = true;
            button = mbLeft;
        } else if (button == mbLeft) {
            titleButtonPressed_ = true;
            pressedTitleColumn_ = cell.X;
            Invalidate();
            return;
        }
    }
    if (cell.X >= TCustomGrid::FixedCols() || !active) {
        TCustomDBGrid::MouseDown(button, shift, x, y);
    } else if (IndicatorOffset() > 0) {
        // A fixed column makes its row current without changing the column.
        TCustomDBGrid::MouseDown(button, shift, 1, y);
    } else if (dataRow && cell.Y != Row()) {
        // Without an indicator, a fixed column moves by the row difference, e.g. clicked row 7
        // with Row 4 gives MoveBy(3).
        MoveBy(cell.Y - Row());
    }
    if (ComponentState().Contains(csDesigning) || (columnResize && titleRow)) return;
    // With check-box selection a press on the indicator leaves the selection to the release,
    // which toggles the row.
    const bool indicatorBox = exOptions_.Contains(eoCheckBoxSelect) && cell.X == 0 && IndicatorOffset() > 0;
    // By now the base grid has made the clicked row current. Ctrl toggles that row; a plain click
    // makes it the only selected row unless the selection is kept.
    if (button == mbLeft && multiSelect_ && active && dataRow && !indicatorBox) {
        selecting_ = false;
        if (shift.Contains(ssCtrl)) {
            SelectedRows().SetCurrentRowSelected(!SelectedRows().CurrentRowSelected());
            ChangeSelection();
        } else if (!exOptions_.Contains(eoKeepSelection)) {
            SelectedRows().Clear();
            SelectedRows().SetCurrentRowSelected(true);
            ChangeSelection();
        }
    }
}

void TvuxDBGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    const TGridCoord cell = MouseCoord(x, y);
    const bool dataRow = RecordOfRow(cell.Y) >= 0;
    const bool titleRow = cell.Y >= 0 && cell.Y < TitleOffset();
    const int dataCol = cell.X - IndicatorOffset();
    // Whenever a right-click handler exists (the title one counts only with a title row), right
    // clicks go to the handlers and not to the menu; a right click on the indicator column is then
    // swallowed.
    if (button == mbRight && ((TitleOffset() > 0 && onRightClickTitle_) || onRightClick_) && !rightColumnMove_) {
        EndMouseAction(button, shift, x, y);
        if (cell.X < IndicatorOffset()) return;
        if (titleRow && onRightClickTitle_) onRightClickTitle_(this);
        else if (dataRow && onRightClick_) onRightClick_(dynamic_cast<TvuxDBColumn*>(ColumnAt(cell.X)));
        return;
    }
    // Without handlers of its own, a right click opens the grid's menu of export and copy.
    if (button == mbRight && !rightColumnMove_ && cell.X >= IndicatorOffset() && (dataRow || titleRow) &&
        ActiveDataSet()) {
        EndMouseAction(button, shift, x, y);
        const TPoint at = ClientToScreen(TPoint{x, y});
        GridMenu().Popup(at.X, at.Y);
        return;
    }
    // The top-left corner cell selects all when nothing is selected, else unselects all.
    if (button == mbLeft && cell.X == 0 && cell.Y == 0 && multiSelect_ && IndicatorOffset() > 0 && TitleOffset() > 0) {
        EndMouseAction(button, shift, x, y);
        if (SelectedRows().Count() > 0) UnselectAll();
        else SelectAll();
        return;
    }
    // A Shift release selects from the anchor set on the press to the clicked record.
    if (multiSelect_ && !exOptions_.Contains(eoNoQuickSelectAll) && shift.Contains(ssShift) && !selectionAnchor_.empty() &&
        ActiveDataSet())
        SelectRange();
    // The title click fires only when released over the same title cell that was pressed;
    // otherwise the press is dropped.
    if (titleButtonPressed_) {
        titleButtonPressed_ = false;
        const int pressed = pressedTitleColumn_;
        pressedTitleColumn_ = -1;
        Invalidate();
        EndMouseAction(button, shift, x, y);
        if (titleRow && cell.X == pressed) TitleClick(ColumnAt(cell.X));
        return;
    }
    if (rightColumnMove_) {
        rightColumnMove_ = false;
        // A right-button column move ends as a left release so the base grid finishes it.
        if (button == mbRight) button = mbLeft;
    }
    if (exOptions_.Contains(eoCheckBoxSelect) && cell.X == 0 && IndicatorOffset() > 0 && dataRow) {
        // The box's toggle is the whole click: the fixed-cell click would reset the selection.
        EndMouseAction(button, shift, x, y);
        ToggleCurrentRow();
        return;
    }
    // A left release on a record row in a column up to FixedCols(), counted after the indicator,
    // goes to FixedCellClick instead of the base grid.
    if (button == mbLeft && dataRow && cell.X >= 0 && dataCol <= FixedCols()) {
        EndMouseAction(button, shift, x, y);
        FixedCellClick(dataCol, shift);
        return;
    }
    // Indicator clicks reach onIndicatorClick_ only when the indicator is not a selection box.
    if (IndicatorOffset() > 0 && cell.X == 0 && !exOptions_.Contains(eoCheckBoxSelect) && onIndicatorClick_) {
        EndMouseAction(button, shift, x, y);
        onIndicatorClick_(this, button, cell.Y);
        return;
    }
    TCustomDBGrid::MouseUp(button, shift, x, y);
}

// Only a plain click, with no modifier or double, goes on to CellClick, for the grid column found
// by adding the indicator back.
void TvuxDBGrid::FixedCellClick(int dataCol, TShiftState shift) {
    // A Shift+click has just selected its range; only other clicks reset a multi-selection.
    if (SelectedRows().Count() > 1 && !shift.Contains(ssCtrl) && !shift.Contains(ssShift) && multiSelect_) {
        if (!exOptions_.Contains(eoKeepSelection)) {
            SelectedRows().Clear();
            SelectedRows().SetCurrentRowSelected(true);
        }
        selecting_ = false;
    }
    if (!shift.Contains(ssShift) && !shift.Contains(ssAlt) && !shift.Contains(ssCtrl) && !shift.Contains(ssDouble))
        CellClick(ColumnAt(dataCol + IndicatorOffset()));
}

// The user's wheel handlers go first; one that sets handled ends it. Otherwise each event moves
// one record whatever the delta's size, wheel down moving forward. Returns false when the cursor
// did not move, as on the last record turning down.
bool TvuxDBGrid::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    bool handled = false;
    if (wheelDelta < 0 && onMouseWheelDown_) onMouseWheelDown_(this, shift, mousePos, handled);
    else if (wheelDelta > 0 && onMouseWheelUp_) onMouseWheelUp_(this, shift, mousePos, handled);
    if (handled) return true;
    if (wheelDelta == 0 || !AcquireFocus() || !ActiveDataSet()) return false;
    return MoveBy(wheelDelta < 0 ? 1 : -1) != 0;
}

// ---- dragging ----

void TvuxDBGrid::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    TCustomDBGrid::DragOver(source, x, y, state, accept);
    // A drop that is taken scrolls the records that do not fit while the pointer is near an edge.
    TDataSet* dataSet = ActiveDataSet();
    if (!accept || state == dsDragLeave || !dataSet) return;
    // Scrolls only when the records cannot all fit: e.g. 40 records of 20 pixels need 800, more
    // than a 500-pixel client, and the edge margin is then 10 pixels.
    if (ClientHeight() >= dataSet->RecordCount() * DefaultRowHeight()) return;
    const int margin = DefaultRowHeight() / 2;
    if (y < margin) VerticalScrolled(scLineUp, 0);
    else if (ClientHeight() - y < margin) VerticalScrolled(scLineDown, 0);
}

// ---- cell clicks ----

bool TvuxDBGrid::CellClickable(const TvuxDBColumn* column) const {
    // A cell reacts to clicks only when it could be written: no row select, nothing read-only, a
    // modifiable field, and not an auto-increment one.
    const TField* field = column ? column->Field() : nullptr;
    return !TCustomDBGrid::Options().Contains(dgRowSelect) && !ReadOnly() && ActiveDataSet() &&
           !DataLink().ReadOnly() && field && !column->ReadOnly() && field->CanModify() &&
           field->DataType() != ftAutoInc;
}

void TvuxDBGrid::CellClick(TColumn* column) {
    TCustomDBGrid::CellClick(column);
    auto* vuxColumn = dynamic_cast<TvuxDBColumn*>(column);
    if (!CellClickable(vuxColumn)) return;
    TField* field = vuxColumn->Field();
    if (IsCheckBoxColumn(vuxColumn)) {
        // Nothing changes when the record cannot enter edit state.
        if (!DataLink().Edit()) return;
        try {
            // A value that cannot be read or set as a boolean clears the field instead.
            field->SetAsBoolean(!field->AsBoolean());
        } catch (const std::exception&) {
            field->Clear();
        }
        Repaint();
        return;
    }
    if (!TCustomDBGrid::Options().Contains(dgEditing) || !exOptions_.Contains(eoAutoEditDropDown)) return;
    // The click toggles the editor; showing it prepares it (EditorShowing), hiding it does not.
    bool dropDown = false;
    // If the editor is open the click hides it and prepares it for this cell; PrepareCellEditor
    // hides it again unless it is wanted for a drop-down. When closed, shownForDropDown_ is reset
    // first, so a ShowEditor that never reaches EditorShowing leaves it false.
    if (EditorMode()) {
        HideEditor();
        dropDown = PrepareCellEditor(vuxColumn);
    } else {
        shownForDropDown_ = false;
        ShowEditor();
        dropDown = shownForDropDown_;
    }
    // A memo cell puts the record in edit state even when no picker opens.
    if (field->DataType() == ftMemo) DataLink().Edit();
    if (dropDown && CellEditor()) {
        const TRect cell = CellRect(Col(), Row());
        // The picker opens at the current cell's top-left corner, in the grid's client
        // coordinates.
        CellEditor()->OpenPicker(cell.Left, cell.Top);
    }
}

} // namespace vux
