// What the generator's grids do for it: the current row's frame, the menu picture, entering and
// leaving a grid, Ctrl+Q, and moving rows by dragging their indicator cell.
#include "vuxEUQG.h"

#include "Forms.h"
#include "UserPrompt.h"

namespace vux {

namespace {
constexpr TColor kFrameColour = 0xFF0000; // blue
constexpr int kFrameWidth = 2;
constexpr TKey kF10 = VK_F1 + 9;

// "QGMENU": a list with a drop-down arrow, on white, which is transparent.
const char* const kMenuPicture[] = {"13 11 3 1", ". c #FFFFFF", "# c #000080", "o c #404040",
    "#######......",
    ".............",
    "#######......",
    ".............",
    "#######......",
    ".............",
    "#######......",
    "........ooooo",
    ".........ooo.",
    "..........o..",
    "............."};

// The record position of the row at client y of the grid; -1 over the titles or past the last
// record. The grid's current row shows the dataset's current record.
int RecordAt(const TvuxDBGrid& grid, int x, int y) {
    TDataSet* dataSet = grid.ActiveDataSet();
    const TGridCoord cell = grid.MouseCoord(x, y);
    if (!dataSet || cell.Y < grid.TitleOffset()) return -1;
    const int position = dataSet->RecNo() + cell.Y - grid.Row();
    return position >= 0 && position < dataSet->RecordCount() ? position : -1;
}
} // namespace

void TvuxEUQG::LoadMenuPicture() {
    RegisterBitmapResource("QGMENU", kMenuPicture);
    menuPicture_ = std::make_unique<TBitmap>();
    menuPicture_->LoadFromResourceName("QGMENU");
    menuPicture_->SetTransparent(true);
    menuPicture_->SetTransparentColor(clWhite);
}

TvuxEUQGTable TvuxEUQG::KindOf(const TObject* grid) const {
    for (int kind = 0; kind < kEUQGTableCount; ++kind)
        if (grids_[kind] == grid) return static_cast<TvuxEUQGTable>(kind);
    return tkCriteria;
}

void TvuxEUQG::ConnectGridEvents(TvuxDBGrid& grid) {
    grid.SetOnGetCellParams([this, &grid](TObject*, TField* field, int ACol, int ARow, TDBCellProperties& props) {
        FrameCurrentRow(grid, ACol, ARow, props);
        if (field && KindOf(&grid) == tkCriteria && SameText(field->FieldName(), "_UICriteria")) ShowCriteriaValue(*field, props);
    });
    grid.SetOnDrawColumnTitle([this, &grid](TObject*, const TRect& rect, int dataCol, TvuxDBColumn*, TGridDrawState) {
        if (dataCol == 0) DrawMenuPicture(grid, rect);
    });
    grid.SetOnEnter([this, &grid](TObject*) { GridEntered(grid); });
    grid.SetOnExit([this, &grid](TObject*) { GridLeft(grid); });
    grid.SetOnIndicatorClick([this, &grid](TObject*, TMouseButton button, int row) { IndicatorClicked(grid, button, row); });
    grid.SetOnMouseDown([this, &grid](TObject*, TMouseButton button, TShiftState, int x, int y) {
        StartRowDrag(grid, button, x, y);
    });
    grid.SetOnMouseUp([this, &grid](TObject*, TMouseButton button, TShiftState, int x, int y) {
        MouseReleased(grid, button, x, y);
    });
    grid.SetOnKeyDown([this, &grid](TObject*, TKey& key, TShiftState shift) { GridKeyDown(grid, key, shift); });
    grid.SetOnKeyUp([this](TObject*, TKey& key, TShiftState shift) {
        if (key == 'Q' && shift.Contains(ssCtrl)) ShowProduction();
    });
    // A click decides afresh whether the clicked criteria column may change: only the case mark
    // of a word search may not (it is ticked then).
    if (KindOf(&grid) == tkCriteria)
        grid.SetOnCellClick([this](TColumn* column) {
            if (column) column->SetReadOnly(core_->CriteriaColumnReadOnly(column->FieldName()));
        });
}

// Shift+F10 opens the grid menu; Ctrl+Z and Ctrl+Y undo and redo. Escape would throw a new row
// away with what it holds: a new row that holds something is posted instead (and Ctrl+Z takes it
// back); an untouched one goes.
void TvuxEUQG::GridKeyDown(TvuxDBGrid& grid, TKey& key, TShiftState shift) {
    // On the press: the keys may be let go in either order.
    if (key == kF10 && shift == TShiftState{ssShift}) {
        key = 0;
        MenuKey(grid);
        return;
    }
    if (shift == TShiftState{ssCtrl} && (key == 'Z' || key == 'Y')) {
        PostPendingEdits();
        if (key == 'Z') core_->Undo();
        else core_->Redo();
        key = 0;
        return;
    }
    if (key != VK_ESCAPE || !shift.Empty()) return;
    TvuxStrTable& table = core_->Table(KindOf(&grid));
    if (table.State() != dsInsert) return;
    for (int field = 0; field < table.FieldCount(); ++field) {
        const TField& each = *table.Fields()[field];
        if (each.DataType() != ftBoolean && !each.AsString().empty()) {
            table.Post();
            key = 0;
            return;
        }
    }
}

// A relative date of a date or timestamp row shows with the date it means today: "+3d
// (13/05/2024)". The cell keeps the expression alone.
void TvuxEUQG::ShowCriteriaValue(const TField& field, TDBCellProperties& props) const {
    const AnsiString value = Trim(field.AsString());
    if (!IsRelativeDateText(value)) return;
    const AnsiString type = LowerCase(CriteriaText("_DataType"));
    const TvuxDateTimeKind kind = type == "date" ? vuxkDate : type == "timestamp" ? vuxkDateTime : vuxkBlank;
    TDateTime date = Now();
    AnsiString message;
    if (kind == vuxkBlank || !DateTimeFromText(kind, value, date, message)) return;
    props.Text = value + " (" + (kind == vuxkDate ? DateToStr(date) : DateTimeToStr(date)) + ")";
}

void TvuxEUQG::FrameCurrentRow(const TvuxDBGrid& grid, int ACol, int ARow, TDBCellProperties& props) const {
    if (ARow != grid.Row() || ACol < grid.IndicatorOffset()) return;
    props.DrawBorder = true;
    props.BorderTop = true;
    props.BorderBottom = true;
    props.BorderLeft = ACol == grid.IndicatorOffset();
    props.BorderRight = ACol == grid.ColCount() - 1;
    props.BorderWidth = kFrameWidth;
    props.BorderColour = kFrameColour;
}

// Unscaled, centred across the cell and below its middle by the width of the grid's lines.
void TvuxEUQG::DrawMenuPicture(TvuxDBGrid& grid, const TRect& rect) {
    const int left = rect.Left + (rect.Width() - menuPicture_->Width()) / 2;
    const int top = rect.Top + grid.GridLineWidth() + (rect.Height() - menuPicture_->Height()) / 2;
    grid.Canvas().Draw(left, top, *menuPicture_);
}

void TvuxEUQG::GridEntered(TvuxDBGrid& grid) {
    if (inOwnEditor_ == &grid) {
        inOwnEditor_ = nullptr;
        return;
    }
    inOwnEditor_ = nullptr;
    PostPendingEdits();
    core_->SetCurrentTable(KindOf(&grid));
}

void TvuxEUQG::GridLeft(TvuxDBGrid& grid) {
    // Focus that moves into the grid's own editor stays with the grid.
    if (grid.InplaceEditor() && grid.InplaceEditor()->hasFocus()) {
        inOwnEditor_ = &grid;
        return;
    }
    PostPendingEdits();
}

void TvuxEUQG::ShowProduction() {
    const AnsiString text = euqgType() == euqgFilter ? GetFilterText() : GetSQLText(0);
    // A refusal has been shown already and leaves nothing to show.
    if (!text.empty()) ShowMessage(text);
}

// A left press on the indicator of a data row of the current grid picks that row up.
void TvuxEUQG::StartRowDrag(TvuxDBGrid& grid, TMouseButton button, int x, int y) {
    dragSourceRow_ = -1;
    dragGrid_ = nullptr;
    if (button != mbLeft || KindOf(&grid) != core_->CurrentTable()) return;
    if (grid.MouseCoord(x, y).X != 0 || grid.IndicatorOffset() == 0) return;
    dragSourceRow_ = RecordAt(grid, x, y);
    if (dragSourceRow_ < 0) return;
    dragGrid_ = &grid;
    grid.SetCursor(crVSplit);
}

void TvuxEUQG::MouseReleased(TvuxDBGrid& grid, TMouseButton button, int x, int y) {
    lastRelease_ = grid.ClientToScreen({x, y});
    releaseEndedDrag_ = dragGrid_ != nullptr;
    DropRow(grid, button, x, y);
}

// Releasing over a row of the same grid moves the picked-up row to that row's place.
void TvuxEUQG::DropRow(TvuxDBGrid& grid, TMouseButton button, int x, int y) {
    if (button != mbLeft || !dragGrid_) return;
    const int source = dragSourceRow_;
    TvuxDBGrid* from = dragGrid_;
    dragSourceRow_ = -1;
    dragGrid_ = nullptr;
    from->SetCursor(crDefault);
    if (from != &grid) return;
    const int target = RecordAt(grid, x, y);
    if (target < 0 || target == source) return;
    TvuxStrTable& table = core_->Table(KindOf(&grid));
    table.CheckBrowseMode();
    table.MoveRow(table.RowMap().Items(source), table.RowMap().Items(target));
    core_->NoteChange();
}

} // namespace vux
