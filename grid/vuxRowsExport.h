#pragma once
// Writing a dataset's rows out: to a CSV file (vuxCsvText.h), through the safe save, or as tab
// text for the clipboard. Both take the columns to write (a title and a field each, in order)
// and either every record in the dataset's order or the records of a list of bookmarks.
//
// Dates, times and numbers are written in one form whatever the user's locale: dates as
// YYYY-MM-DD, times as hh:nn:ss, date-times as both with a space between, numbers with "."
// decimals and no thousands separators. With LocaleFormats they are written as the grid shows
// them, in the user's settings (FormatSettings()).
//
// The dataset's cursor is where it was afterwards, and its bound controls hear nothing of the
// walk. A bookmark whose record has gone is skipped.

#include <functional>
#include <vector>

#include "AnsiString.h"
#include "DataSet.h"
#include "DateTime.h"

namespace vux {

struct TvuxExportColumn {
    AnsiString Title;
    TField* Field = nullptr;
};

struct TvuxExportOptions {
    bool ByteOrderMark = false; // begin the file with the UTF-8 byte-order mark
    bool LocaleFormats = false; // dates and numbers in the user's settings
    bool Titles = true;         // a first row with the columns' titles
};

// Told how many rows have been written and how many there are in all (-1 when not known);
// returns false to cancel the export.
using TvuxExportProgress = std::function<bool(long long done, long long total)>;

// The settings that the export writes dates and numbers with unless LocaleFormats is set.
TFormatSettings ExportFormatSettings();

// Writes the rows to the file at path (SafeSave.h). rows: the records to write, or nullptr for
// every record. progress is asked every few thousand rows. Returns false when progress
// cancelled; the file at path is then as it was, and so it is when an error (EFileError of the
// safe save, an error of the dataset) is raised.
bool ExportCsvFile(TDataSet& data, const std::vector<TvuxExportColumn>& columns, const std::vector<TBookmark>* rows,
                   const AnsiString& path, const TvuxExportOptions& options, const TvuxExportProgress& progress = {});

// The rows as tab text (with the titles first when options.Titles is set).
AnsiString RowsAsTabText(TDataSet& data, const std::vector<TvuxExportColumn>& columns,
                         const std::vector<TBookmark>& rows, const TvuxExportOptions& options);

} // namespace vux
