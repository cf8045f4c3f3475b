/*
 * Turns a dataset's rows into delimited text. ExportCsvFile streams CSV through a TSafeFileWriter
 * in chunks of about a megabyte, and RowsAsTabText builds tab text in memory. Both format each row
 * through AppendRow with their own field appender. Both walk the rows inside two scopes:
 * TFormatScope swaps the global FormatSettings() for the export's and later puts them back, and
 * TCursorScope returns the dataset's cursor and re-enables its controls. WalkRows reads every
 * record through ReadRecordTexts or each listed bookmark in turn, and hands the visitor the views
 * of one row at a time.
 */
#include "vuxRowsExport.h"

#include "SafeSave.h"
#include "vuxCsvText.h"

namespace vux {
namespace {

// The buffer is written to the file once it holds at least 1 MiB, so memory stays bounded however
// many rows there are.
constexpr std::size_t kFlushBytes = 1 << 20;
// Progress is asked each time the count of written rows reaches a multiple of this. For 10000 rows
// that is at 4096 and 8192, then once more with 10000 after the commit.
constexpr long long kProgressRows = 4096;

// Thrown through the dataset's walk when the progress handler cancels.
struct TCancelled {};

// The export's settings in force for the lifetime of the scope; the user's afterwards.
class TFormatScope {
public:
    // The user's settings are copied before anything changes, so the destructor can restore them
    // even when the walk throws.
    explicit TFormatScope(bool localeFormats) : saved_(FormatSettings()) {
        if (!localeFormats) FormatSettings() = ExportFormatSettings();
    }
    ~TFormatScope() { FormatSettings() = saved_; }

    // Runs work with the user's settings back in force (the progress handler repaints).
    template <typename Work>
    auto WithUserSettings(Work work) const {
        const TFormatSettings exporting = FormatSettings();
        // The export settings are kept in a local, and the restorer's destructor reinstates them
        // even if work throws. Rows written after a progress call therefore still get the export
        // formats.
        FormatSettings() = saved_;
        struct TRestore {
            const TFormatSettings& settings;
            ~TRestore() { FormatSettings() = settings; }
        } restore{exporting};
        return work();
    }
    TFormatScope(const TFormatScope&) = delete;
    TFormatScope& operator=(const TFormatScope&) = delete;

private:
    TFormatSettings saved_;
};

// Keeps the dataset's cursor and silences its controls while the rows are walked.
class TCursorScope {
public:
    // The bookmark is taken before controls are disabled, so it marks the record the user was on.
    explicit TCursorScope(TDataSet& data) : data_(data), place_(data.GetBookmark()) { data_.DisableControls(); }
    ~TCursorScope() {
        // A destructor that let an exception escape while TCancelled unwinds would end the
        // program, so errors from going back are swallowed.
        try {
            if (!place_.empty() && data_.BookmarkValid(place_)) data_.GotoBookmark(place_);
        } catch (...) {
            // The record may have gone with an error of the walk; the cursor stays where it is.
        }
        // This runs outside the try, so controls are re-enabled whether or not the cursor could be
        // put back.
        data_.EnableControls();
    }
    TCursorScope(const TCursorScope&) = delete;
    TCursorScope& operator=(const TCursorScope&) = delete;

private:
    TDataSet& data_;
    TBookmark place_;
};

std::vector<TField*> FieldsOf(const std::vector<TvuxExportColumn>& columns) {
    std::vector<TField*> fields;
    for (const TvuxExportColumn& column : columns) fields.push_back(column.Field);
    return fields;
}

// Calls visit with the texts of every row asked for.
void WalkRows(TDataSet& data, const std::vector<TvuxExportColumn>& columns, const std::vector<TBookmark>* rows,
              const TDataSet::TRecordTextsVisitor& visit) {
    const std::vector<TField*> fields = FieldsOf(columns);
    if (!rows) {
        data.ReadRecordTexts(fields, visit);
        return;
    }
    // The strings live outside the loop so that the views handed to visit stay valid until the
    // next row overwrites them; a visitor must copy whatever it keeps.
    std::vector<AnsiString> texts(fields.size());
    std::vector<std::string_view> views(fields.size());
    for (const TBookmark& bookmark : *rows) {
        // A stale bookmark is skipped; if no bookmark is valid, visit is never called and only the
        // titles (if any) are written.
        if (!data.BookmarkValid(bookmark)) continue;
        data.GotoBookmark(bookmark);
        for (std::size_t index = 0; index < fields.size(); ++index) {
            texts[index] = fields[index]->AsString();
            views[index] = texts[index];
        }
        visit(views);
    }
}

template <typename AppendField>
void AppendRow(std::string& out, const std::vector<std::string_view>& texts, char separator, AppendField append) {
    // The separator goes between fields and CRLF ends each row, so three fields give two
    // separators.
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (index > 0) out += separator;
        append(out, texts[index]);
    }
    out += "\r\n";
}

std::vector<std::string_view> Titles(const std::vector<TvuxExportColumn>& columns) {
    std::vector<std::string_view> titles;
    for (const TvuxExportColumn& column : columns) titles.push_back(column.Title);
    return titles;
}

} // namespace

TFormatSettings ExportFormatSettings() { return TFormatSettings::Iso(); }

bool ExportCsvFile(TDataSet& data, const std::vector<TvuxExportColumn>& columns, const std::vector<TBookmark>* rows,
                   const AnsiString& path, const TvuxExportOptions& options, const TvuxExportProgress& progress) {
    TSafeFileWriter file(path);
    std::string buffer;
    // The extra quarter leaves room for the row that pushes the buffer past the flush mark.
    buffer.reserve(kFlushBytes + (kFlushBytes >> 2));
    if (options.ByteOrderMark) buffer += kUtf8ByteOrderMark;
    if (options.Titles) AppendRow(buffer, Titles(columns), ',', AppendCsvField);

    // Without a list, the total comes from RecordCount, which the header allows to be -1 when it
    // is not known.
    const long long total = rows ? static_cast<long long>(rows->size()) : data.RecordCount();
    long long done = 0;
    try {
        // The scopes sit inside the try, so a cancel unwinds through them and restores the cursor
        // and the settings before false is returned.
        TFormatScope formats(options.LocaleFormats);
        TCursorScope cursor(data);
        WalkRows(data, columns, rows, [&](const std::vector<std::string_view>& texts) {
            AppendRow(buffer, texts, ',', AppendCsvField);
            if (buffer.size() >= kFlushBytes) {
                file.Write(buffer);
                buffer.clear();
            }
            // done already counts the row just appended. The handler runs under the user's
            // settings because it may repaint.
            if (++done % kProgressRows == 0 && progress &&
                !formats.WithUserSettings([&] { return progress(done, total); }))
                throw TCancelled();
        });
    } catch (const TCancelled&) {
        // This returns before the final Write and the Commit, so a cancelled export is never
        // committed.
        return false;
    }
    file.Write(buffer);
    file.Commit();
    // The final report's answer is ignored, because the file is already committed by then.
    if (progress) progress(done, total);
    return true;
}

AnsiString RowsAsTabText(TDataSet& data, const std::vector<TvuxExportColumn>& columns,
                         const std::vector<TBookmark>& rows, const TvuxExportOptions& options) {
    AnsiString text;
    // The titles are plain texts, so they are appended before the format scope begins.
    if (options.Titles) AppendRow(text, Titles(columns), '\t', AppendTabField);
    TFormatScope formats(options.LocaleFormats);
    TCursorScope cursor(data);
    WalkRows(data, columns, &rows, [&](const std::vector<std::string_view>& texts) {
        AppendRow(text, texts, '\t', AppendTabField);
    });
    return text;
}

} // namespace vux
