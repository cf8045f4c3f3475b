#pragma once
// TvuxFileLookupForm: the drop-down from which a value is chosen out of the rows of a database
// table or statement, or out of a fixed list of texts. The rows are read once into a string
// table (fifTable) and shown in a drawn grid (Selections); sorting (a left click on a title),
// filtering (a right click on a title opens the column filter), jump typing and ticking work
// on that table alone and never reach the database. Adding a record writes it to the table
// looked up at once.
//
// Use: create it, give the settings, call Setup (with the present value when MultiSelect is
// on, to tick the rows already chosen), then DropDown. OnChoice receives the key text, the
// display text and the target field name when the user chooses (MakeChoice, Enter, or a double
// click in single mode); the form does not close itself then: the handler closes it. ForgetIt
// closes it without a result.
//
// Safety: the table and the columns of Map must be the database's own (EDatabaseError
// otherwise) and are written as quoted identifiers; a WHERE condition in SQL must be a single
// condition and a whole statement one that only reads, as the engine prepared it (it is opened
// as a query, TEngineQuery); a new record's values are bound as parameters; filter values are
// quoted literals of the string table's filter language with their "%" escaped, so every
// character of a value matches itself.
//
// Rows out: a right click on a row opens the list's menu (ListMenu) to copy or export the rows
// shown (in the list's order, under its filter) or the chosen ones: the ticked rows with
// MultiSelect, else the row under the cursor. Ctrl+C copies the chosen rows as tab text,
// Ctrl+Shift+C with the titles first (vuxExportCommands.h).
//
// Failures: an engine error (or a refused setting) while loading closes the progress strip and
// reaches the caller of Setup, which should then free the form; while adding a record it
// reaches the application's handler and the form stays as it was. An invalid filter value
// shows "Invalid filter condition" and keeps the column's previous condition.

#include <functional>
#include <memory>
#include <vector>

#include "DropDownForm.h"
#include "EngineQuery.h"
#include "Grids.h"
#include "ImageList.h"
#include "Menus.h"
#include "StringList.h"
#include "TextPanel.h"
#include "Timer.h"
#include "vuxButtons.h"
#include "vuxCellEditCommons.h"
#include "vuxGridSupport.h"
#include "vuxRowsExport.h"
#include "vuxStrTable.h"

namespace vux {

class TflProgInfoForm;
struct TSchemaTable;
class TKeyPreview;
class TvuxDBColumnFilterForm;

using TvuxLookupChoiceEvent =
    std::function<void(const AnsiString& Key, const AnsiString& Display, const AnsiString& Target)>;

class TvuxFileLookupForm : public TfmDropDown {
public:
    explicit TvuxFileLookupForm(TComponent* owner);
    ~TvuxFileLookupForm() override;

    // --- Parts ----------------------------------------------------------------------------
    TControl* MainPanel;      // hidden until Setup has finished
    TCustomGrid* Selections;  // the drawn list
    TTextPanel* LookingFor;   // the jump text, over the title of the column typed in
    TControl* Inserting;      // the entry panel for a new record
    TvuxPGButton* DoInsert;
    TvuxPGButton* CancelInsert;
    TControl* ButtonBar;      // hidden until Setup has finished
    TvuxPGButton* MakeChoice;
    TvuxPGButton* ForgetIt;
    TTextPanel* Records;
    TTextPanel* SelInfo;
    TvuxPGButton* AddNewRecord;
    TvuxStrTable* fifTable;
    TEngineQuery* fifQuery;
    TTimer* TryAndFind;
    // Sorted ascending, sorted descending, filtered, filtered ascending, filtered descending.
    std::unique_ptr<TImageList> FilterAndSort;

    // --- Settings, given before Setup -----------------------------------------------------
    // The edit parameters' lookup settings: session and database, the table, Map ("key,display
    // [,target]" with "?" for a default column, or one column name), SQL (a whole statement when
    // its first word is SELECT or WITH, else a condition for the WHERE clause), MultiSelect and
    // AddRecord.
    TLookupEditParams& Settings() { return settings_; }
    const TLookupEditParams& Settings() const { return settings_; }
    void SetSettings(const TLookupEditParams& settings) { settings_ = settings; }
    bool MultiSelect() const { return settings_.MultiSelect(); }
    // Between the values of a multiple choice (a line break by default).
    const AnsiString& MultiDelim() const { return multiDelim_; }
    void SetMultiDelim(const AnsiString& delimiter) { multiDelim_ = delimiter; }
    // List mode: the texts to choose from instead of a table; always MultiSelect.
    bool ListMode() const { return listMode_; }
    void SetList(const TStringList& items);
    const TvuxLookupChoiceEvent& OnChoice() const { return onChoice_; }
    void SetOnChoice(TvuxLookupChoiceEvent handler) { onChoice_ = std::move(handler); }

    // --- Operations -----------------------------------------------------------------------
    // Loads and lays out the list (see the class comment for failures).
    void Setup(const AnsiString& currentValue = {});
    // Runs OnChoice with the chosen texts.
    void MakeChoiceClick(TObject* Sender);
    void ForgetItClick(TObject* Sender);
    // Sorts by a data column: ascending first, then alternating on the same column.
    void SortByColumn(int column);
    // Opens the column filter below the column's title.
    void OpenColumnFilter(int column);
    // The handler of both filter buttons of an open column filter.
    void ApplyColumnFilter(TObject* Sender);
    // Sets a data column's condition as the filter drop-down's FilterOn does (test: one of the
    // tests it offers for the column; an empty value takes a text column's condition away) and
    // filters the list, keeping the row under the cursor where it can. False, with the old
    // condition kept, when the value does not suit the column's type.
    bool SetColumnFilter(int column, const AnsiString& test, const AnsiString& value);
    // Shows the entry panel for a new record; DoInsert writes it, CancelInsert drops it.
    void AddNewRecordClick(TObject* Sender);
    void DoInsertClick(TObject* Sender);
    void CancelInsertClick(TObject* Sender);
    // The jump typing's timer: moves to the first row starting with the typed text.
    void TryAndFindTimer(TObject* Sender);
    // The list's menu of copy and export (vuxFileLookupExport.cpp), made when first asked for.
    TPopupMenu& ListMenu();
    // Asks for a file and exports the rows shown, or only the chosen ones; true when written.
    bool ExportList(bool chosenOnly);
    // The chosen rows onto the clipboard as tab text.
    void CopyList(bool withTitles);

    // --- State ----------------------------------------------------------------------------
    int FirstDataColumn() const { return firstDataColumn_; }
    int KeyColumn() const { return keyColumn_; }
    int DisplayColumn() const { return displayColumn_; }
    const AnsiString& TargetField() const { return targetField_; }
    int SortedColumn() const { return sortedColumn_; }
    bool SortedAscending() const { return sortAscending_; }
    bool ColumnFiltered(int column) const;
    int TickedCount() const { return ticked_; }
    bool SetupDone() const { return setupDone_; }
    // The columns that take a value in the entry panel (after the first AddNewRecordClick).
    const std::vector<int>& EntryColumns() const { return entryColumns_; }
    // The statement the list was read with.
    const TStringList& Statement() const { return statement_; }

protected:
    void DoClose(TCloseAction& action) override;

private:
    friend class TLookupGrid;

    // Loading and layout (vuxFileLookupForm.cpp).
    int LoadList();
    int LoadTable();
    void PutTickColumnFirst();
    void SizeForm(int countedRows, bool scrollBar);
    int ColumnWidth(int column, TCanvas& canvas) const;
    void FitColumns(bool scrollBar);
    void ReadMap();
    void TickCurrentValue(const AnsiString& currentValue);
    // "Records: " and the number of rows listed (a column filter lists fewer).
    void ShowRecordCount();
    void CountTicks();
    void Progress(const AnsiString& text);
    void FormKeyDown(TKey& key);

    // The list (vuxFileLookupList.cpp).
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state);
    void DrawTitle(int col, const TRect& rect);
    void DrawCheck(const TRect& rect, bool checked);
    void GridMouseUp(TMouseButton button, int x, int y);
    void GridKeyPress(char& key);
    void ClickTickTitle();
    void ToggleTick(int position);
    void RefreshList(const AnsiString& rememberedValue);
    void GoToPosition(int position);
    AnsiString FirstColumnValue() const;
    void FillFilterTests(TvuxDBColumnFilterForm& filter, int column) const;
    bool StoreFilterCondition(int column, const AnsiString& test, const AnsiString& typed);
    void ApplyFilterText();

    // Rows out (vuxFileLookupExport.cpp).
    std::vector<TvuxExportColumn> ExportColumns() const;
    std::vector<TBookmark> ChosenRows();

    // Adding a record (vuxFileLookupInsert.cpp).
    void FindEntryColumns();
    void BuildEntryPanel();
    void RemoveEntryControls();
    void ReadBackNewRow(std::vector<AnsiString>& cells, const std::vector<TEngineParam>& entered);
    // The condition that finds the row just inserted: its primary key's columns (named
    // parameters K1, K2... whose values are put into keyValues) when all were entered, else its
    // row number.
    AnsiString NewRowCondition(const TSchemaTable& table, const std::vector<TEngineParam>& entered,
                               std::vector<const TEngineParam*>& keyValues) const;

    TLookupEditParams settings_;
    AnsiString multiDelim_ = "\r\n";
    bool listMode_ = false;
    TStringList items_;
    TvuxLookupChoiceEvent onChoice_;

    std::unique_ptr<TvuxGridStyle> gridStyle_;
    std::unique_ptr<TKeyPreview> keyPreview_;
    TflProgInfoForm* progress_ = nullptr;
    TStringList statement_;
    int firstDataColumn_ = 0;
    AnsiString firstColumnName_;
    int keyColumn_ = -1;
    int displayColumn_ = -1;
    AnsiString targetField_;
    int sortedColumn_ = -1;
    bool sortAscending_ = true;
    AnsiString rememberedValue_;
    std::vector<AnsiString> filterOperators_;
    std::vector<AnsiString> filterValues_;
    AnsiString jumpText_;
    int jumpColumn_ = -1;
    int ticked_ = 0;
    bool insertInquiryMade_ = false;
    bool setupDone_ = false;
    std::vector<int> entryColumns_;
    std::vector<TControl*> entryEditors_;   // by entry column
    TvuxDBColumnFilterForm* columnFilter_ = nullptr; // while one is open
    std::unique_ptr<TPopupMenu> listMenu_;
};

} // namespace vux
