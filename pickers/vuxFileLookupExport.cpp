// TvuxFileLookupForm: copying and exporting the list's rows.
#include "vuxFileLookupForm.h"
#include "vuxFileLookupForm_p.h"

#include "PickUtils.h"
#include "vuxExportCommands.h"

namespace vux {
namespace {

constexpr const char* kCopy = "Copy\tCtrl+C";
constexpr const char* kCopyWithTitles = "Copy with titles\tCtrl+Shift+C";
constexpr const char* kExportAll = "Export all rows to CSV...";
constexpr const char* kExportChosen = "Export chosen rows to CSV...";

} // namespace

// The data columns, titled as the list shows them (the name without a leading "_").
std::vector<TvuxExportColumn> TvuxFileLookupForm::ExportColumns() const {
    std::vector<TvuxExportColumn> columns;
    // Data columns start at firstDataColumn_, which is 1 after PutTickColumnFirst, so the tick
    // column is never exported or copied.
    for (int column = firstDataColumn_; column < fifTable->FieldCount(); ++column) {
        TField* field = fifTable->Fields()[column];
        const AnsiString& name = field->FieldName();
        // A field "_Item" gets the title "Item"; an empty name is kept as it stands.
        columns.push_back({!name.empty() && name[0] == '_' ? name.substr(1) : name, field});
    }
    return columns;
}

// The ticked rows shown with MultiSelect, else the row under the cursor.
std::vector<TBookmark> TvuxFileLookupForm::ChosenRows() {
    std::vector<TBookmark> rows;
    const int count = fifTable->RecordCount();
    // Grid row 0 is the title row, so grid row r shows data position r - 1; Row() 1 gives position
    // 0.
    const int current = Selections->Row() - 1;
    // SetRecNo moves the table's cursor through each chosen row; controls stay disabled meanwhile,
    // and the cursor is left on the last chosen row.
    fifTable->DisableControls();
    for (int position = 0; position < count; ++position) {
        // With MultiSelect, store 0 is the tick column and its text is read as a boolean;
        // otherwise only the grid's current row counts.
        const bool chosen = settings_.MultiSelect() ? TextToBoolean(fifTable->GetRedirectedCell(0, position))
                                                    : position == current;
        if (!chosen) continue;
        fifTable->SetRecNo(position);
        rows.push_back(fifTable->GetBookmark());
    }
    fifTable->EnableControls();
    return rows;
}

bool TvuxFileLookupForm::ExportList(bool chosenOnly) {
    // Before Setup has finished there is no list to export, and false is returned.
    if (!setupDone_) return false;
    const std::vector<TBookmark> chosen = chosenOnly ? ChosenRows() : std::vector<TBookmark>();
    // Exporting chosen rows with none chosen writes nothing and returns false; a null row list
    // passed below means all rows.
    if (chosenOnly && chosen.empty()) return false;
    return ExportRowsToCsv(*fifTable, ExportColumns(), chosenOnly ? &chosen : nullptr, false, this);
}

void TvuxFileLookupForm::CopyList(bool withTitles) {
    if (!setupDone_) return;
    const std::vector<TBookmark> chosen = ChosenRows();
    // Copying always takes the chosen rows; with MultiSelect and nothing ticked nothing is copied.
    if (!chosen.empty()) CopyRowsToClipboard(*fifTable, ExportColumns(), chosen, withTitles, false);
}

TPopupMenu& TvuxFileLookupForm::ListMenu() {
    // The menu is built on the first call and the same one is returned afterwards.
    if (listMenu_) return *listMenu_;
    listMenu_ = std::make_unique<TPopupMenu>(nullptr);
    TMenuItem& items = listMenu_->Items();
    items.Add(kCopy, [this](TObject*) { CopyList(false); });
    items.Add(kCopyWithTitles, [this](TObject*) { CopyList(true); });
    items.Add("-");
    items.Add(kExportAll, [this](TObject*) { ExportList(false); });
    items.Add(kExportChosen, [this](TObject*) { ExportList(true); });
    return *listMenu_;
}

} // namespace vux
