#pragma once
// TvuxEUQGCore: the query generator without its window. It owns the four row tables with their
// data sources and a private engine query for schema inquiries; it keeps dependent columns of
// the rows consistent as fields, tests and values are chosen, runs the grid commands, produces
// the filter text or the statement, and saves and loads specification files. The generator
// panel shows its tables in grids and forwards the user's choices to it.
//
// Refusals reach the user through UserPrompt.h (message box or notifier); engine errors and
// file-system errors are raised to the caller.

#include <array>
#include <memory>
#include <string>

#include "Component.h"
#include "DataSource.h"
#include "EngineQuery.h"
#include "vuxEUQGDefs.h"
#include "vuxEUQGHistory.h"
#include "vuxEUQGRows.h"
#include "vuxEUQGSchema.h"
#include "vuxEUQGTables.h"
#include "vuxStrTable.h"

namespace vux {

// Grid command numbers of the generator's menus.
enum TvuxEUQGCommand {
    cmdLoadFromFile = 1, cmdSaveToFile = 2, cmdAddRow = 5, cmdDeleteRow = 7, cmdClearGrid = 10,
    cmdRemoveBlankRows = 12, cmdClearAll = 13, cmdUndo = 14, cmdRedo = 15, cmdSingleClickDropDown = 99,
    cmdRefresh = 100
};

// Every line break (CR LF, CR or LF) as "§": a criteria value keeps its lines in one cell so.
AnsiString LinesToSections(const AnsiString& text);

class TvuxEUQGCore : public TComponent {
public:
    explicit TvuxEUQGCore(TComponent* owner = nullptr);
    ~TvuxEUQGCore() override;

    // Filter, static (primary key) or SQL mode. Leaving SQL mode empties the select, sort and
    // grouping tables.
    TvuxEUQGType euqgType() const { return type_; }
    void SeteuqgType(TvuxEUQGType type);
    // The shared definitions (not owned). Setting them empties the four tables, gives each a
    // blank row and copies the session and database names to the private query.
    TvuxEUQGDefs* Definitions() const { return defs_; }
    void SetDefinitions(TvuxEUQGDefs* defs);
    // Captions lose their " (table)" suffix in pick lists and regain it when chosen (default true).
    bool AddRemoveTableName() const { return addRemoveTableName_; }
    void SetAddRemoveTableName(bool value) { addRemoveTableName_ = value; }
    // Raised after every post of any of the four tables, with the posted table.
    const TDataSetNotifyEvent& OnSpecChange() const { return onSpecChange_; }
    void SetOnSpecChange(TDataSetNotifyEvent handler) { onSpecChange_ = std::move(handler); }

    TvuxStrTable& Table(TvuxEUQGTable kind) { return *tables_[kind]; }
    TDataSource& Source(TvuxEUQGTable kind) { return *sources_[kind]; }
    TEngineQuery& Query() { return *query_; }
    // The grid the commands act on: the last one entered or whose indicator was clicked.
    TvuxEUQGTable CurrentTable() const { return current_; }
    void SetCurrentTable(TvuxEUQGTable kind) { current_ = kind; }

    // The field a _Field text names (with or without the target's suffix); -1 when none.
    int FindField(std::string_view caption) const;

    // --- Choosing in the current row ------------------------------------------------------
    // A field for the current criteria row (table: the table line of a two-level pick list,
    // or empty): clears the test, the value and the stored column information, then asks the
    // schema for them. The row stays in edit state.
    void ChooseField(const AnsiString& caption, const AnsiString& table = "");
    // A test for the current criteria row: the value is cleared.
    void ChooseTest(const AnsiString& caption);
    // A lookup's result for the current criteria row: the keys go to _RealCriteria, the display
    // text (its line breaks as "§") to _UICriteria.
    void ReceiveLookupValue(const AnsiString& keys, const AnsiString& display);
    // A field for the current select row; its title becomes the caption's part before "(".
    void ChooseSelectField(const AnsiString& caption, const AnsiString& table = "");
    // A title for the current sort or grouping row.
    void ChooseTitle(TvuxEUQGTable kind, const AnsiString& title, const AnsiString& table = "");
    // Whether a click on column of the current criteria row finds it read-only: only _Case of a
    // text row with a word-search test, which is then ticked.
    bool CriteriaColumnReadOnly(const AnsiString& column);
    // Whether the current criteria row's test or value may be edited; otherwise the notifier
    // says why ("A field must be defined before the test or criteria are specified." or "Unable
    // to find the field specified in this row.").
    bool CanEditTestOrCriteria();

    // --- Commands -------------------------------------------------------------------------
    // Posts a pending change of every table (an untouched new row is dropped).
    void PostPendingEdits();
    // Runs a grid command on the current table: Add Row, Delete Current Row, Clear grid, Remove
    // blank rows, Clear all, Undo, Redo, Refresh. Other numbers (the file commands need dialogs)
    // do nothing.
    void RunCommand(int command);

    // --- Undo and redo --------------------------------------------------------------------
    // Every change of the rows is one step: a post, a deletion, a moved row, a command, a file
    // loaded. At least 200 steps are kept. Undo and Redo post a pending change first (which is
    // then the step undone); they return false when there is no step to take.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    // Records the rows as they stand as a step when they changed (the panel calls it after
    // moving a row; posts and deletions record themselves).
    void NoteChange();
    // The rows as they stand become the start of the history: nothing to undo or redo.
    void ResetHistory();

    // --- Production -----------------------------------------------------------------------
    // The filter text; empty after a message box lists the reasons none can be made.
    AnsiString GetFilterText();
    // Part 0 the whole statement, 1 SELECT, 2 FROM, 3 WHERE, 4 GROUP BY, 5 ORDER BY. In filter
    // mode the notifier says "This query generator is set up to produce a filter" and the result
    // is empty.
    AnsiString GetSQLText(int part = 0);
    TvuxEUQGRows Rows() const;

    // --- Specification files (path in Windows-1252, as the program names files) ----------
    // Writes the stored form in path's place (SafeSave.h: a failed save leaves the previous
    // file as it was). Refuses with Exception, writing nothing, when a value would not load back
    // as it is (StoredSpecification names it), and with EFileError naming the file when the
    // file is read-only or cannot be written.
    void SaveToFile(const AnsiString& path);
    // Replaces the rows by a file's (plain or stored form). A missing file does nothing. A file
    // that is not a specification, is too large to be one, cannot be read, or holds more rows
    // than a table takes is refused with an error before any row changes.
    void LoadFromFile(const AnsiString& path);
    static constexpr std::uintmax_t kMaxFileSize = 16 * 1024 * 1024;
    // Replaces the rows by a specification's plain text (SpecFile::Decode) as LoadFromFile does;
    // path names the file in the refusal.
    void LoadPlainText(std::string_view plain, const AnsiString& path);

private:
    TvuxEUQGTables TablePointers() const;
    bool SqlSections() const { return type_ == euqgSQL; }
    TvuxRunInquiry Runner();
    void InquireCurrentRow(const AnsiString& caption);
    AnsiString WithTableName(const AnsiString& caption, const AnsiString& table) const;
    void EditCurrent(TvuxEUQGTable kind);
    void SetText(TvuxEUQGTable kind, const char* column, const AnsiString& text);
    AnsiString Text(TvuxEUQGTable kind, const char* column);
    void AddRow();
    void RemoveBlankRows();
    void RefreshColumnInfo();
    void Notification(TComponent* component, TOperation operation) override;
    // Makes the changes of one operation a single step: recorded when the last batch ends.
    class TChangeBatch {
    public:
        explicit TChangeBatch(TvuxEUQGCore& core) : core_(core) { ++core_.batch_; }
        ~TChangeBatch() {
            if (--core_.batch_ == 0) core_.NoteChange();
        }
        TChangeBatch(const TChangeBatch&) = delete;
        TChangeBatch& operator=(const TChangeBatch&) = delete;

    private:
        TvuxEUQGCore& core_;
    };
    bool Step(bool back);

    TvuxEUQGType type_ = euqgFilter;
    TvuxEUQGDefs* defs_ = nullptr;
    bool addRemoveTableName_ = true;
    TDataSetNotifyEvent onSpecChange_;
    TvuxEUQGTable current_ = tkCriteria;
    std::array<std::unique_ptr<TvuxStrTable>, kEUQGTableCount> tables_;
    std::array<std::unique_ptr<TDataSource>, kEUQGTableCount> sources_;
    std::unique_ptr<TEngineQuery> query_;
    TvuxEUQGHistory history_;
    int batch_ = 0;
};

} // namespace vux
