#pragma once
// TvuxEUQG: the visible query generator. A panel holding an optional title bar, the criteria
// grid and, in SQL mode, a lower area with the select grid at the left and the sort
// and grouping grids at the right, each pair of areas with a splitter between. It wraps a
// TvuxEUQGCore, which owns the four row tables, and shows them in its grids; the user's choices
// in the grids go to the core, which keeps the rows consistent and produces filters and
// statements.
//
// Files: vuxEUQG.cpp holds the properties and the layout; vuxEUQGColumns.cpp the grids' common
// set-up, their columns and the fields offered; vuxEUQGEvents.cpp the grids' events (current row
// frame, menu picture, entering and leaving, Ctrl+Q, moving rows by dragging); vuxEUQGMenus.cpp
// the grid menus and their commands, the file commands included; vuxEUQGEntry.cpp the value
// entry: what the choosing cells offer, the cell editor set up per row from the field's
// editor kind, and where the cells' choices go.
//
// Window set-up runs once, when the panel is first shown (Loaded). Before that, property changes
// are only stored; the SQL area is built at set-up (SQL mode), on switching to SQL mode later, or
// on the first resize in SQL mode, and stays built.
//
// Mouse and keyboard: a click on a choosing cell drops its list (while "Single Click DropDown"
// is ticked), and so does a key in it; the value cell is typed into or opens its picker. The
// title row's indicator opens the grid menu (any button), a data row's indicator the row menu
// (right button); Shift+F10 opens the grid menu from the keyboard; Ctrl+Q shows the filter text
// or the statement; a row dragged by its indicator moves within its grid; Ctrl+Z and Ctrl+Y
// (and the grid menu's "Undo" and "Redo") undo and redo every change of the rows. Escape in a
// new row that holds something keeps the row (posts it) rather than throwing it away. The program registers
// the library's cell pickers (RegisterCellPickers) before the generator edits a cell.
//
// Values: a record lookup writes its keys (one per line) into the row's _RealCriteria, which
// production then uses, and its display text into _UICriteria; every other picker writes the
// value alone. Line breaks in a value are kept as "§".
//
// Errors: the core's refusals reach the user through UserPrompt.h; a file that cannot be read
// or written is reported with its message and leaves the rows as they were.

#include <array>
#include <memory>

#include "Controls.h"
#include "vuxDBGrid.h"
#include "vuxDBGridCellEditor.h"
#include "vuxEUQGCore.h"
#include "vuxSplitter.h"

namespace vux {

class TEUQGTitleBar;

enum TeuqgVisible { euqgSelect, euqgOrder, euqgGroup };
using TeuqgVisibles = TSet<TeuqgVisible>;

// Value entry for the editor kind "special": the handler may change the edit parameters, gets
// the target, the row's field and test and the field's permissions, returns the value's texts
// (written to _UICriteria and _RealCriteria while DoUpdate stays true) and decides with
// Continue whether the cell editor opens.
using TeuqgProgMode = std::function<void(TObject* Sender, TvuxDBEditParams& EditProps, const AnsiString& Target,
                                         const AnsiString& WhereField, const AnsiString& WhereTest,
                                         const AnsiString& Permissions, AnsiString& UICriteria,
                                         AnsiString& RealCriteria, bool& DoUpdate, bool& Continue)>;


class TvuxEUQG : public TControl {
public:
    explicit TvuxEUQG(TComponent* owner);
    ~TvuxEUQG() override;

    // --- Published ------------------------------------------------------------------------
    TAlignment TitleAlignment() const { return titleAlignment_; }
    void SetTitleAlignment(TAlignment alignment);
    // Setting it on shows the title bar (whatever its text), off hides it.
    bool TitleVisible() const { return titleVisible_; }
    void SetTitleVisible(bool visible);
    // Which grids of the SQL area show; a grid hidden empties its table.
    TeuqgVisibles VisibleGrids() const { return visibleGrids_; }
    void SetVisibleGrids(TeuqgVisibles grids);
    bool AddRemoveTableName() const { return core_->AddRemoveTableName(); }
    void SetAddRemoveTableName(bool value) { core_->SetAddRemoveTableName(value); }
    // Filter, static or SQL mode. Leaving SQL mode hides the SQL area and empties its tables.
    TvuxEUQGType euqgType() const { return core_->euqgType(); }
    void SeteuqgType(TvuxEUQGType type);
    // The shared definitions (not owned). Setting them gives each table one blank row and, once
    // the window is set up, offers their fields.
    TvuxEUQGDefs* Definitions() const { return core_->Definitions(); }
    void SetDefinitions(TvuxEUQGDefs* defs);
    // The title bar's text; a non-empty text shows the bar while TitleVisible is on, an empty
    // one hides it.
    AnsiString Title() const;
    void SetTitle(const AnsiString& title);
    const TeuqgProgMode& OnSpecialProg() const { return onSpecialProg_; }
    void SetOnSpecialProg(TeuqgProgMode handler) { onSpecialProg_ = std::move(handler); }
    // Raised after every post of any of the four tables, with the posted table.
    const TDataSetNotifyEvent& OnSpecChange() const { return core_->OnSpecChange(); }
    void SetOnSpecChange(TDataSetNotifyEvent handler) { core_->SetOnSpecChange(std::move(handler)); }

    // --- Production -----------------------------------------------------------------------
    // Both close the grids' cell editors first; see TvuxEUQGCore for the texts and refusals.
    AnsiString GetFilterText();
    AnsiString GetSQLText(int part = 0);

    // --- Parts ----------------------------------------------------------------------------
    TvuxEUQGCore& Core() const { return *core_; }
    TvuxDBGrid& Grid(TvuxEUQGTable kind) const { return *grids_[kind]; }
    TControl& TitleBar() const;
    TControl& LowerPanel() const { return *lowerPanel_; }
    TControl& RightPanel() const { return *rightPanel_; }
    TvuxSplitter& LowerSplitter() const { return *lowerSplitter_; }
    TvuxSplitter& RightSplitter() const { return *rightSplitter_; }
    bool SqlAreaBuilt() const { return sqlAreaBuilt_; }
    // The menu lines the grid menu and the row menu show (caption "~" command).
    static const TStringList& RowMenu();
    TStringList GridMenu() const;
    // Runs a menu command on the current grid (the commands of TvuxEUQGCommand).
    void RunCommand(int command);
    // Closes the grids' cell editors and posts every table's pending change.
    void PostPendingEdits();

protected:
    void Loaded() override;
    void Resize() override;
    void Paint() override;
    TRect AlignRect() const override;

private:
    bool HasSqlArea() const { return euqgType() != euqgFilter; }
    // vuxEUQG.cpp
    void SetupWindow();
    void BuildSqlArea();
    void ShowSqlArea(bool show);
    void ApplyVisibleGrids();
    void FitHeights();
    void ShowTitleBar(bool show);
    // vuxEUQGColumns.cpp
    void SetupGrid(TvuxEUQGTable kind, TControl& parent, TAlign align, int width, int height);
    void AddColumns(TvuxEUQGTable kind);
    // The grid's column showing the field of that name; nullptr when it has none.
    TvuxDBColumn* ColumnOf(TvuxEUQGTable kind, const char* fieldName) const;
    void OfferFields();
    // vuxEUQGEvents.cpp
    void LoadMenuPicture();
    void ConnectGridEvents(TvuxDBGrid& grid);
    TvuxEUQGTable KindOf(const TObject* grid) const;
    void GridEntered(TvuxDBGrid& grid);
    void GridLeft(TvuxDBGrid& grid);
    void ShowProduction();
    void GridKeyDown(TvuxDBGrid& grid, TKey& key, TShiftState shift);
    void FrameCurrentRow(const TvuxDBGrid& grid, int ACol, int ARow, TDBCellProperties& props) const;
    void ShowCriteriaValue(const TField& field, TDBCellProperties& props) const;
    void DrawMenuPicture(TvuxDBGrid& grid, const TRect& rect);
    void StartRowDrag(TvuxDBGrid& grid, TMouseButton button, int x, int y);
    void DropRow(TvuxDBGrid& grid, TMouseButton button, int x, int y);
    void MouseReleased(TvuxDBGrid& grid, TMouseButton button, int x, int y);
    // vuxEUQGEntry.cpp
    void ConnectValueEntry(TvuxEUQGTable kind);
    AnsiString CriteriaText(const char* column) const;
    void CriteriaEditParams(TvuxDBColumn& column, TvuxDBEditParams& params, bool& Continue);
    void ClearCriteriaValue();
    void SetValueEditor(int field, TvuxDBEditParams& params, bool& Continue);
    bool RunSpecialProg(int field, TvuxDBEditParams& params);
    void OpenPickerOnKey(TvuxDBEditParams& params);
    // A test of two bounds or of a list of values: the cell opens the between or the list
    // picker (ValuesFormBase.h), whose result becomes the row's value.
    void SetValuesPicker(int field, bool between, TvuxDBEditParams& params);
    void OpenValuesPicker(int field, bool between, const TvuxDBEditParams& params);
    void TitleEditParams(TvuxEUQGTable kind, TvuxDBColumn& column, TvuxDBEditParams& params, bool& Continue);
    // vuxEUQGMenus.cpp
    void IndicatorClicked(TvuxDBGrid& grid, TMouseButton button, int gridRow);
    // Shift+F10: the grid menu at the grid's current cell.
    void MenuKey(TvuxDBGrid& grid);
    // Shows the menu lines at the screen point and runs the command chosen once it has closed.
    void PopupMenu(const TStringList& lines, TPoint at);
    void LoadFromFile();
    void SaveToFile();
    void ToggleSingleClickDropDown();
    template <typename Dialog>
    bool RunFileDialog(Dialog& dialog);

    // Owned as the panel's first component, so that it goes after the grids that show its tables.
    TvuxEUQGCore* core_;
    std::unique_ptr<TBitmap> menuPicture_;
    TEUQGTitleBar* titleBar_ = nullptr;
    TvuxSplitter* lowerSplitter_ = nullptr;
    TControl* lowerPanel_ = nullptr;
    TControl* rightPanel_ = nullptr;
    TvuxSplitter* rightSplitter_ = nullptr;
    std::array<TvuxDBGrid*, kEUQGTableCount> grids_{};

    TAlignment titleAlignment_ = taLeftJustify;
    bool titleVisible_ = true;
    TeuqgVisibles visibleGrids_{euqgSelect, euqgOrder, euqgGroup};
    bool singleClickDropDown_ = true;
    TeuqgProgMode onSpecialProg_;
    bool windowSetUp_ = false;
    bool sqlAreaBuilt_ = false;
    // The record position a drag started from; -1 when no row is being dragged.
    int dragSourceRow_ = -1;
    TvuxDBGrid* dragGrid_ = nullptr;
    // Where the mouse was last released over a grid, on the screen: the indicator menus open there.
    TPoint lastRelease_;
    // That release ended a row drag: it opens no menu.
    bool releaseEndedDrag_ = false;
    // Focus went from a grid into its own cell editor: coming back is no entry into the grid.
    TvuxDBGrid* inOwnEditor_ = nullptr;
};

} // namespace vux
