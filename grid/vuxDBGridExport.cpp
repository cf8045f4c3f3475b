// TvuxDBGrid: export to CSV, copy to the clipboard and the grid's own menu of both.
#include "vuxDBGrid.h"

#include "vuxExportCommands.h"

namespace vux {
namespace {

// Captions of the grid's own menu; the Ctrl+C and Ctrl+Shift+C shown here are handled by KeyDown,
// which calls CopyToClipboard with Shift deciding the titles.
constexpr const char* kCopy = "Copy\tCtrl+C";
constexpr const char* kCopyWithTitles = "Copy with titles\tCtrl+Shift+C";
constexpr const char* kExportAll = "Export all rows to CSV...";
constexpr const char* kExportSelected = "Export selected rows to CSV...";
constexpr const char* kLocaleFormats = "Dates and numbers as the locale writes them";

// Copies the grid's selected-row bookmarks into a vector in the list's own order; an empty list
// gives an empty vector.
std::vector<TBookmark> Bookmarks(const TBookmarkList& list) {
    std::vector<TBookmark> bookmarks;
    bookmarks.reserve(list.Count());
    for (int index = 0; index < list.Count(); ++index) bookmarks.push_back(list.Items(index));
    return bookmarks;
}

} // namespace

// Only visible columns bound to a field are exported, in column order, each headed by its title
// caption; a column without a field is skipped, not written empty.
std::vector<TvuxExportColumn> TvuxDBGrid::ExportColumns() const {
    std::vector<TvuxExportColumn> columns;
    for (int index = 0; index < Columns().Count(); ++index) {
        const TColumn* column = Columns().Items(index);
        if (column->Visible() && column->Field()) columns.push_back({column->Title().Caption(), column->Field()});
    }
    return columns;
}

// Returns false without an active dataset, or when only selected rows are asked for and none are
// selected; otherwise returns ExportRowsToCsv's result. CheckBrowseMode settles a record being
// edited before any row is read.
bool TvuxDBGrid::ExportToCsv(bool selectedOnly) {
    TDataSet* data = ActiveDataSet();
    if (!data || (selectedOnly && SelectedRows().Count() == 0)) return false;
    data->CheckBrowseMode();
    const std::vector<TBookmark> selected = Bookmarks(SelectedRows());
    // A null row list stands for every row; the bookmarks are gathered either way but passed only
    // for a selected-only export.
    return ExportRowsToCsv(*data, ExportColumns(), selectedOnly ? &selected : nullptr, exportLocaleFormats_, this);
}

// Copies nothing from a missing or empty dataset. With rows selected, every exported column of
// those rows is copied.
void TvuxDBGrid::CopyToClipboard(bool withTitles) {
    TDataSet* data = ActiveDataSet();
    if (!data || data->IsEmpty()) return;
    data->CheckBrowseMode();
    std::vector<TvuxExportColumn> columns = ExportColumns();
    std::vector<TBookmark> rows = Bookmarks(SelectedRows());
    if (rows.empty()) {
        // No row selected: the current row where rows are what the cursor marks, else the
        // current cell alone.
        rows = {data->GetBookmark()};
        // Example: no rows selected and no row select, current cell in the "Name" column: the copy
        // is that one field of the current record.
        if (!TCustomDBGrid::Options().Contains(dgRowSelect)) {
            TColumn* current = ColumnAt(Col());
            if (!current || !current->Field()) return;
            columns = {{current->Title().Caption(), current->Field()}};
        }
    }
    CopyRowsToClipboard(*data, columns, rows, withTitles, exportLocaleFormats_);
}

// The menu is built on first use and kept in gridMenu_ for the grid's life; later calls return the
// same menu.
TPopupMenu& TvuxDBGrid::GridMenu() {
    if (gridMenu_) return *gridMenu_;
    gridMenu_ = std::make_unique<TPopupMenu>(nullptr);
    TMenuItem& items = gridMenu_->Items();
    items.Add(kCopy, [this](TObject*) { CopyToClipboard(false); });
    items.Add(kCopyWithTitles, [this](TObject*) { CopyToClipboard(true); });
    items.Add("-");
    items.Add(kExportAll, [this](TObject*) { ExportToCsv(false); });
    TMenuItem* exportSelected = items.Add(kExportSelected, [this](TObject*) { ExportToCsv(true); });
    items.Add("-");
    TMenuItem* localeFormats = items.Add(kLocaleFormats, [this](TObject*) { exportLocaleFormats_ = !exportLocaleFormats_; });
    // Runs each time the menu opens, so the enabled state and check mark follow the selection and
    // flag as they are then; the captured item pointers stay valid while gridMenu_ holds the menu.
    gridMenu_->SetOnPopup([this, exportSelected, localeFormats](TObject*) {
        exportSelected->SetEnabled(SelectedRows().Count() > 0);
        localeFormats->SetChecked(exportLocaleFormats_);
    });
    return *gridMenu_;
}

} // namespace vux
