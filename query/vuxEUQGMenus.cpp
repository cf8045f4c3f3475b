// The generator's grid menu and row menu, and the commands they run on the current grid: the
// row commands of the core, the file commands through the file dialogs, and the single-click
// drop-down switch.
#include "vuxEUQG.h"

#include "Dialogs.h"
#include "Forms.h"
#include "vuxMLPick.h"

namespace vux {

namespace {
const char* const kFileFilter = "Kpx Filter/Report|*.eufr";
const char* const kFileExtension = "eufr";
} // namespace

const TStringList& TvuxEUQG::RowMenu() {
    static const TStringList lines("Add Row~5\nDelete Current Row~7");
    return lines;
}

TStringList TvuxEUQG::GridMenu() const {
    TStringList lines("Add Row~5\nDelete Current Row~7\n--\nRefresh~100\nRemove blank rows~12\n--\nClear grid~10\n"
                      "Clear all~13\n--\nUndo  Ctrl+Z~14\nRedo  Ctrl+Y~15\n--\nFile\n\xACLoad from file~1\n\xACSave to file~2\n--");
    // Written with its flags when ticked: tag 99, no image, visible, enabled, checked.
    lines.Add(singleClickDropDown_ ? "Single Click DropDown~99,-1,VEC" : "Single Click DropDown~99");
    return lines;
}

// The title row's indicator opens the grid menu with any button, a data row's the row menu with
// the right button; either way pending edits are posted and the grid becomes the current grid.
void TvuxEUQG::IndicatorClicked(TvuxDBGrid& grid, TMouseButton button, int gridRow) {
    const bool titleRow = gridRow < grid.TitleOffset();
    if ((!titleRow && button != mbRight) || releaseEndedDrag_) return;
    PostPendingEdits();
    core_->SetCurrentTable(KindOf(&grid));
    PopupMenu(titleRow ? GridMenu() : RowMenu(), lastRelease_);
}

// The keyboard's way to the grid menu, which also holds the row commands.
void TvuxEUQG::MenuKey(TvuxDBGrid& grid) {
    PostPendingEdits();
    core_->SetCurrentTable(KindOf(&grid));
    const TRect cell = grid.CellRect(grid.Col(), grid.Row());
    PopupMenu(GridMenu(), grid.ClientToScreen({(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2}));
}

void TvuxEUQG::RunCommand(int command) {
    switch (command) {
    case cmdLoadFromFile: LoadFromFile(); break;
    case cmdSaveToFile: SaveToFile(); break;
    case cmdSingleClickDropDown: ToggleSingleClickDropDown(); break;
    default: core_->RunCommand(command); break;
    }
    // A criteria row added is entered from its first column.
    if (command == cmdAddRow && core_->CurrentTable() == tkCriteria) grids_[tkCriteria]->SetSelectedIndex(0);
}

template <typename Dialog>
bool TvuxEUQG::RunFileDialog(Dialog& dialog) {
    dialog.SetFilter(kFileFilter);
    dialog.SetDefaultExt(kFileExtension);
    return dialog.Execute();
}

// A file that cannot be read, or is no specification, is reported and changes no row.
void TvuxEUQG::LoadFromFile() {
    try {
        TOpenDialog dialog(nullptr);
        if (RunFileDialog(dialog)) core_->LoadFromFile(dialog.FileName());
    } catch (const std::exception& error) {
        HandleException(error);
    }
}

void TvuxEUQG::SaveToFile() {
    PostPendingEdits();
    try {
        TSaveDialog dialog(nullptr);
        dialog.SetOptions(dialog.Options() + TOpenOptions{ofOverwritePrompt});
        if (RunFileDialog(dialog)) core_->SaveToFile(dialog.FileName());
    } catch (const std::exception& error) {
        HandleException(error);
    }
}

void TvuxEUQG::ToggleSingleClickDropDown() {
    singleClickDropDown_ = !singleClickDropDown_;
    for (TvuxDBGrid* grid : grids_) {
        TExOptions options = grid->ExOptions();
        if (singleClickDropDown_) options.Include(eoAutoEditDropDown);
        else options.Exclude(eoAutoEditDropDown);
        grid->SetExOptions(options);
    }
}

void TvuxEUQG::PopupMenu(const TStringList& lines, TPoint at) {
    TvuxPickListLauncher launcher(nullptr);
    launcher.SetChoices(lines);
    launcher.SetAllowChecked(true);
    int command = 0;
    launcher.SetGetPickListResult([&command](TObject*, AnsiString&, AnsiString&, int tag) { command = tag; });
    launcher.Popup(at.X, at.Y);
    // The command runs once the menu has closed: a file dialog is not opened from its loop.
    if (command != 0) RunCommand(command);
}

} // namespace vux
