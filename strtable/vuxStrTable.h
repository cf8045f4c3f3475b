#pragma once
// TvuxStrTable: an in-memory table whose columns (stores) are lists of text. It is a dataset
// like any other towards data sources, grids and fields, and it also offers its cells directly
// by store index and data row.
//
// Rows and records: a data row is an index into the stores' cell lists (a store shorter than a
// row reads empty text there); DataRowCount() is the length of the longest store. The row map
// lists, in display order, the data rows shown as records: record position p shows data row
// RowMap().Items(p). The row map is rebuilt only by the operations that say so (Reindex,
// EmptyTable, InsertBlankRow, MoveRow, posting a new record, deleting), never by reading.
// Positions count from 0; RecNo() is the zero-based position.
//
// Bookmarks are numbers handed out from 1 upwards when a data row is first fetched as a record
// (not while inserting and not during a bulk update); they travel with their data rows through
// deletions, blank-row insertions and moves, and survive EmptyTable.
//
// Errors: the table's own dataset errors carry its name in front ("fifTable: Maximum number of
// rows exceeded"); the cell and store errors, "Required field: <name> is empty", "Table is not
// in edit mode" and "No Records" do not. Message boxes go through UserPrompt.h. In design mode
// the cell operations raise nothing: reads return empty text and writes do nothing.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "DataSet.h"
#include "IntegerList.h"
#include "vuxStrCells.h"
#include "StringList.h"
#include "vuxStrDataStore.h"
#include "vuxStrDelimiters.h"
#include "vuxStrFilter.h"
#include "vuxStrSort.h"
#include "vuxStrTypes.h"

namespace vux {

// The lines a load reads: a source calls the visitor with each line in order.
using TvuxLineVisitor = std::function<void(std::string_view line)>;
using TvuxLineSource = std::function<void(const TvuxLineVisitor& visit)>;

// Progress of CloneFromQuery, in percent of the query's rows.
using TvuxStrTableCloneProgress = std::function<void(TObject* Sender, int PercentDone)>;

class TvuxStrTable : public TDataSet, public TvuxStrCellSource {
public:
    static constexpr int kMaxColumnsLimit = 254;

    explicit TvuxStrTable(TComponent* owner = nullptr);
    ~TvuxStrTable() override;

    // --- Settings -------------------------------------------------------------------------
    TvuxStrDataStores& DataStores() { return stores_; }
    const TvuxStrDataStores& DataStores() const { return stores_; }
    void SetDataStores(const TvuxStrDataStores& stores) { stores_.Assign(stores); }
    // Most stores AddStore accepts (default 20). Above 254: the message box "Maximum number of
    // datastores / columns allowed is 254" and no change.
    int MaxColumns() const { return maxColumns_; }
    void SetMaxColumns(int maxColumns);
    // Most records (default 1000); also bounds the data rows of cell access and the growth of
    // the row map.
    int MaxRows() const { return maxRows_; }
    void SetMaxRows(int maxRows);
    // Room reserved in the row map (default 1000); fails with the row map's error above its
    // maximum capacity.
    int InitialCapacity() const { return initialCapacity_; }
    void SetInitialCapacity(int capacity);
    // A read-only table cannot be modified: edit, insert and delete are refused.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // The first store's values must be unique (checked at post).
    bool UniqueStoreZero() const { return uniqueStoreZero_; }
    void SetUniqueStoreZero(bool unique) { uniqueStoreZero_ = unique; }
    // Operations that need an open table open it (default true).
    bool AllowAutoOpen() const { return allowAutoOpen_; }
    void SetAllowAutoOpen(bool allow) { allowAutoOpen_ = allow; }
    // Closing deletes all cells (default true).
    bool EmptyOnClose() const { return emptyOnClose_; }
    void SetEmptyOnClose(bool empty) { emptyOnClose_ = empty; }
    // Sort text ("Name", "City DESC;Name"), kept without leading and trailing spaces, and sort
    // flag. While the table is open, changing either applies the sort (Sorted with a sort text)
    // or returns the records to data-row order (filtered when Filtered). A sort that cannot be
    // applied (closed or empty table, fewer than two records, no text) turns Sorted off.
    const AnsiString& Sort() const { return sort_; }
    void SetSort(const AnsiString& sort);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    // Filter text in the table's own filter language (vuxStrFilter.h), filtered flag and filter
    // options (case-insensitive and no partial compare at first). While the table is open,
    // changing them applies the filter (Filtered with a filter text) or lists every data row.
    void SetFilter(const AnsiString& text) override;
    void SetFiltered(bool filtered) override;
    void SetFilterOptions(TFilterOptions options) override;
    // Re-filter / re-sort after each post.
    bool LiveFiltering() const { return liveFiltering_; }
    void SetLiveFiltering(bool live) { liveFiltering_ = live; }
    bool LiveSorting() const { return liveSorting_; }
    void SetLiveSorting(bool live) { liveSorting_ = live; }
    TvuxStrDelimiters& Delimiters() { return delimiters_; }
    const TvuxStrDelimiters& Delimiters() const { return delimiters_; }
    // Text format of LoadFromStrings and SaveToStrings (default lsStandard).
    TvuxStrIOFormat IOFormat() const { return ioFormat_; }
    void SetIOFormat(TvuxStrIOFormat format) { ioFormat_ = format; }
    // Trailing empty cells are removed before a standard save (default true).
    bool CleanOnStandardSave() const { return cleanOnStandardSave_; }
    void SetCleanOnStandardSave(bool clean) { cleanOnStandardSave_ = clean; }
    const TvuxStrTableCloneProgress& OnCloningProgress() const { return onCloningProgress_; }
    void SetOnCloningProgress(TvuxStrTableCloneProgress handler) { onCloningProgress_ = std::move(handler); }
    // From another string table: ReadOnly, the stores with their cells, MaxRows,
    // InitialCapacity, MaxColumns, Sort, Sorted, LiveSorting and LiveFiltering.
    void Assign(const TPersistent& source) override;

    // --- Stores and cells -----------------------------------------------------------------
    // Adds a store at run time named name, or name + "1", name + "2"... (the first not in use,
    // without regard to case), with the type and the size as given, and appends its field
    // definition. The table is closed meanwhile (keeping its cells) and reopened when it was
    // open. Returns the caption; empty when AddStore refused the store.
    AnsiString AddDataStore(const AnsiString& name, TvuxStrType type, int size);
    int StoreIndexOf(std::string_view name) const override { return stores_.IndexOf(name); }
    // The cell text; empty when the store is shorter than the row. Fails with "Cell index
    // [<store>,<row>] out of bounds" outside the stores or outside 0 .. MaxRows - 1.
    AnsiString GetCell(int store, int dataRow) const;
    // Writes the cell; a shorter store is padded with empty cells first, except that empty text
    // beyond its end is not written at all. Fails with "Cell index out of bounds".
    void SetCell(int store, int dataRow, std::string_view text);
    AnsiString GetCellByName(std::string_view caption, int dataRow) const;
    void SetCellByName(std::string_view caption, int dataRow, std::string_view text);
    // The cell of the data row at a record position. Fails with "Redirected cell index
    // [<store>,<position>] out of bounds" outside 0 .. RecordCount() - 1.
    AnsiString GetRedirectedCell(int store, int position) const;
    void SetRedirectedCell(int store, int position, std::string_view text);
    int DataRowCount() const;
    // The row map: data rows in display order.
    const TIntegerList& RowMap() const { return rowMap_; }

    // --- Own operations -------------------------------------------------------------------
    // The row map becomes every data row in order, the cursor the first record; opens a closed
    // table.
    void Reindex();
    // Removes every cell of every store; the stores stay.
    void EmptyTable();
    // Inserts an empty data row after the current record (after = false: before it) and puts
    // the cursor on it. Meant for tables that are neither filtered nor sorted.
    void InsertBlankRow(bool after);
    // Moves a data row to another index in every store and puts the cursor on it.
    void MoveRow(int from, int to);
    // Bracket a mass change: bound controls are not refreshed and no bookmark numbers are
    // handed out in between.
    void BeginBulkUpdate();
    void EndBulkUpdate();

    // --- Searching ------------------------------------------------------------------------
    // Moves to the first record (in row-map order) whose cells match the key values in the key
    // columns ("Name", or "Name;City" with an array of values); true when one was found.
    // loCaseInsensitive compares text columns in lower case; loPartialKey lets a text search
    // value match the start of a cell. A pending change is posted first. Errors carry the
    // table's name: "One or more column names must be supplied", "No criteria supplied for
    // Find", "A different number of columns and criteria specified", "To many columns specified
    // for find operation", "More criteria than columns specified", "Invalid column name \"x\"
    // supplied for Find".
    bool Locate(const AnsiString& keyFields, const TVariant& keyValues, TLocateOptions options);

    // --- Text formats and cloning ---------------------------------------------------------
    // Removes trailing empty cells from every store (the first cell of a store always stays).
    void CleanStores();
    // Replaces lines by the table in IOFormat: standard (a "{caption}" line, then the store's
    // cells, for every store) or delimited (a line per data row, cells joined by RecordMark).
    // False, with lines empty, when the table has no data row; false and lines untouched for
    // lsXML.
    bool SaveToStrings(TStringList& lines);
    // Replaces the cells by the lines in IOFormat and leaves the table open on its first
    // record. Standard lines before the first header, and blocks naming no store, are skipped.
    // A delimited first line with as many marks as there are stores fails with "The number of
    // input fields exceeds the number of datastores". lsXML empties the table and gives false.
    // Lines that would fill more than MaxRows rows fail as CheckRowLimit says, before anything
    // changes.
    bool LoadFromStrings(const TStringList* lines);
    // The same for the lines of text (split as TStringList::SetText splits), read where they
    // stand: no list of lines is made, so a large text costs little more than its cells.
    bool LoadFromText(std::string_view text);
    // Fails with "Cannot load <n> rows into a table of at most <MaxRows> rows (MaxRows)" when
    // loading the lines in IOFormat would fill more rows than MaxRows; changes nothing.
    void CheckRowLimit(const TStringList& lines) const;
    void CheckRowLimit(std::string_view text) const;
    // Whether standard loading reads the line as a store's "{caption}" header, and the caption
    // such a line names.
    bool IsHeaderLine(std::string_view line) const;
    static std::string_view HeaderCaption(std::string_view line) { return line.substr(1, line.size() - 2); }
    // One store per field of query (data fields only unless includeAll), typed from the field;
    // opens the table. MaxColumns is raised to the number of stores needed, up to 254. False
    // (keeping the stores made so far) when a store cannot be made.
    bool CreateStoresFromQuery(TDataSet& query, bool includeAll);
    // Appends every record of the open query to the stores, matching stores to fields by
    // caption, raising MaxRows to the query's record count + 5, and reporting progress. Fails
    // with "Source dataset is not open", "Mismatch in the field definitions" or "Unable to create
    // datastores". The query's cursor and controls are restored afterwards.
    bool CloneFromQuery(TDataSet& query, bool includeAll);

    // --- Dataset --------------------------------------------------------------------------
    int RecordCount() const override { return rowMap_.Count(); }
    int RecNo() const override;
    // Moves to a position in 0 .. RecordCount() - 1; other values are ignored.
    void SetRecNo(int recNo) override;
    bool BookmarkValid(const TBookmark& bookmark) const override;
    bool CanModify() const override { return !readOnly_; }

    // --- Cells for the filter, the sort and the search ------------------------------------
    TvuxStrType StoreType(int store) const override { return stores_[store].SGType(); }
    std::string_view CellView(int store, int dataRow) const override;
    [[noreturn]] void RaiseTableError(const AnsiString& message) const override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void InternalFirst() override { position_ = -1; }
    void InternalLast() override { position_ = rowMap_.Count(); }
    TGetResult GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) override;
    void InternalSetToRecord(const TRecordBuffer& buffer) override { position_ = static_cast<int>(buffer.recordId); }
    void InternalGotoBookmark(const TBookmark& bookmark) override;
    void InternalEdit() override;
    void InternalPost() override;
    void InternalDelete() override;
    TVariant GetFieldData(const TField& field, const TRecordBuffer& buffer) const override;
    void SetFieldData(TField& field, const TVariant& value) override;
    void DoBeforePost() override;
    void CheckActive() override;

private:
    bool Designing() const { return ComponentState().Contains(csDesigning); }
    int DataRowAt(int position) const;
    int StoreOfField(const TField& field) const;
    TVariant ReadFieldValue(const TField& field, int dataRow) const;
    void WriteFieldValue(const TField& field, const TVariant& value);
    int NewDataRow();
    std::int64_t BookmarkOf(int dataRow);
    void CheckUniqueStoreZero();
    void ClearCells();
    void FillRowMap();
    void ResetRowMap();
    void ReapplyFilterAndSort();
    void ReadRecordsAgain();
    // Filtering, sorting and repositioning (vuxStrTableSearch.cpp).
    TvuxStrFilterOptions FilterTextOptions() const;
    void ApplyFilter();
    void ApplySort();
    void SortRowMap();
    void ArrangeRows();
    void RepositionOn(int dataRow);
    void RefilterPostedRecord();
    int PositionOfDataRow(int dataRow) const;
    // The first position showing a data row, or -1; the data row holding a bookmark number, or
    // -1. Both come from lookups rebuilt only after the row map or the bookmarks changed.
    int PositionOf(int dataRow) const;
    int DataRowOfBookmark(std::int64_t number) const;
    // Locate's search of one text column by halving, when the row map is still ordered by it
    // (the first sort level, sorted with the same case rule); false when it does not apply,
    // otherwise found is the first position that matches, or -1.
    bool LocateInSortedColumn(int store, const AnsiString& wanted, bool caseInsensitive, bool partial, int& found) const;
    // Text formats (vuxStrTableIO.cpp).
    void SaveStandard(TStringList& lines) const;
    void SaveDelimited(TStringList& lines) const;
    bool Load(const TvuxLineSource& lines);
    int RowsToLoad(const TvuxLineSource& lines) const;
    void CheckRowLimit(const TvuxLineSource& lines) const;
    void ReadStandard(const TvuxLineSource& lines);
    void ReadDelimited(const TvuxLineSource& lines);
    void FinishLoading();

    TvuxStrDataStores stores_{this};
    TvuxStrDelimiters delimiters_;
    TIntegerList rowMap_;
    std::vector<std::int32_t> bookmarks_; // per data row; 0 while it has none
    std::int32_t nextBookmark_ = 1;
    int position_ = -1;

    int maxColumns_ = 20;
    int maxRows_ = 1000;
    int initialCapacity_ = 1000;
    bool readOnly_ = false;
    bool uniqueStoreZero_ = false;
    bool allowAutoOpen_ = true;
    bool emptyOnClose_ = true;
    AnsiString sort_;
    bool sorted_ = false;
    TvuxStrFilter filter_;
    std::vector<TvuxStrSortLevel> sortLevels_;
    TvuxStrSortMemory sortMemory_;
    // What the last sort left in order: the row map by the first level's column, while neither
    // has changed since.
    struct TSortedColumn {
        const TvuxStrColumn* cells = nullptr;
        std::uint64_t cellChanges = 0;
        std::uint64_t rowMapChanges = 0;
        int store = -1;
        bool ascending = true;
        bool caseInsensitive = true;
    };
    TSortedColumn sortedColumn_;
    mutable std::vector<int> positionOfRow_; // by data row; -1 where no position shows it
    mutable std::uint64_t positionsChanges_ = ~std::uint64_t{0}; // rowMap_.Changes() it was built at
    mutable std::vector<int> rowOfBookmark_; // by bookmark number; -1 where no data row holds it
    mutable bool bookmarkRowsStale_ = true;
    TvuxStrIOFormat ioFormat_ = lsStandard;
    bool cleanOnStandardSave_ = true;
    TvuxStrTableCloneProgress onCloningProgress_;
    bool liveFiltering_ = false;
    bool liveSorting_ = false;

    bool inserting_ = false;   // a new record is being written and no non-memo field was yet
    bool bulkUpdate_ = false;  // between BeginBulkUpdate and EndBulkUpdate (or a field write)
    bool addingStore_ = false; // AddDataStore closes and reopens the table
};

} // namespace vux
