#pragma once
// The user's commands that take rows out of a grid (the data grid's menu and keys, the record
// lookup's list, the main window): export to a CSV file and copy to the clipboard.

#include <vector>

#include "Controls.h"
#include "vuxRowsExport.h"

namespace vux {

// The title of the save dialog and its file types: the second type writes the byte-order mark
// that spreadsheet programs want.
inline constexpr const char* kExportTitle = "Export to CSV";
inline constexpr const char* kExportFilter =
    "CSV, UTF-8 (*.csv)|*.csv|CSV, UTF-8 with byte-order mark, for spreadsheets (*.csv)|*.csv|All files (*.*)|*.*";

// Asks for a file in the save dialog (which asks before overwriting), then writes the rows
// (vuxRowsExport.h; rows nullptr for all) through the safe save. A long export shows the progress
// strip near owner with the button "Cancel". Returns true when the file was written; false when
// the user cancelled the dialog or the export (nothing is then written). Errors of the saving
// and of the dataset are raised to the caller (the application's handler shows them).
bool ExportRowsToCsv(TDataSet& data, const std::vector<TvuxExportColumn>& columns, const std::vector<TBookmark>* rows,
                     bool localeFormats, TControl* owner);

// Puts the rows on the clipboard as tab text, with the titles first when withTitles is set.
void CopyRowsToClipboard(TDataSet& data, const std::vector<TvuxExportColumn>& columns,
                         const std::vector<TBookmark>& rows, bool withTitles, bool localeFormats);

} // namespace vux
