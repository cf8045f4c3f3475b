/*
 * Runs the grid's two row-export commands. For a CSV export, the save dialog picks the file and
 * the file type, and the file type decides the byte-order mark. The dataset, the columns, the rows
 * and the options then go to ExportCsvFile, with a callback into a TExportStrip. The strip shows
 * only after kStripDelay, refreshes at most once per kPumpInterval, and turns a Cancel click into
 * a false return from the callback. The clipboard command writes RowsAsTabText in one step, with
 * no dialog and no progress.
 */
#include "vuxExportCommands.h"

#include <chrono>

#include "Clipboard.h"
#include "Dialogs.h"
#include "flProgInfo.h"

namespace vux {
namespace {

using TClock = std::chrono::steady_clock;

// The progress strip appears once an export has taken this long, and is kept up to date (and its
// Cancel button heard) this often.
constexpr auto kStripDelay = std::chrono::milliseconds(300);
constexpr auto kPumpInterval = std::chrono::milliseconds(100);

// The progress strip of one export; it frees itself when closed.
class TExportStrip {
public:
    explicit TExportStrip(TControl* owner) : owner_(owner), started_(TClock::now()), lastPump_(started_) {}
    // The destructor runs when the export returns or throws, so the strip is closed either way.
    ~TExportStrip() {
        if (strip_) strip_->Close();
    }
    TExportStrip(const TExportStrip&) = delete;
    TExportStrip& operator=(const TExportStrip&) = delete;

    // Shows how far the export has got; false once the user has cancelled.
    bool Progress(long long done, long long total) {
        const TClock::time_point now = TClock::now();
        // Early calls are skipped but still report a cancel. With the 300 ms delay and 100 ms
        // interval, a call at 150 ms returns at once, one at 320 ms opens the strip, one at 350 ms
        // is skipped and one at 420 ms updates it.
        if (now - started_ < kStripDelay || now - lastPump_ < kPumpInterval) return !cancelled_;
        lastPump_ = now;
        if (!strip_) Open();
        AnsiString text = "exporting rows... " + std::to_string(done);
        // The percentage appears only for a known total: 250 of 1000 gives "250 (25%)".
        if (total > 0) text += " (" + std::to_string(done * 100 / total) + "%)";
        strip_->ShowText(text);
        // Pumping lets the strip repaint and hear its Cancel button during the export.
        strip_->Pump();
        return !cancelled_;
    }

private:
    void Open() {
        strip_ = new TflProgInfoForm(nullptr);
        strip_->SetOnCancel([this](TObject*) { cancelled_ = true; });
        // The strip is centred on the owner, or on the screen's origin when there is no owner.
        const TPoint centre = owner_ ? owner_->ClientToScreen(TPoint{owner_->Width() / 2, owner_->Height() / 2})
                                     : TPoint{0, 0};
        strip_->PlaceAt(TPoint{centre.X - strip_->Width() / 2, centre.Y - strip_->Height() / 2});
    }

    TControl* owner_;
    TClock::time_point started_, lastPump_;
    TflProgInfoForm* strip_ = nullptr;
    bool cancelled_ = false;
};

} // namespace

bool ExportRowsToCsv(TDataSet& data, const std::vector<TvuxExportColumn>& columns, const std::vector<TBookmark>* rows,
                     bool localeFormats, TControl* owner) {
    TSaveDialog dialog(nullptr);
    dialog.SetTitle(kExportTitle);
    dialog.SetFilter(kExportFilter);
    dialog.SetDefaultExt("csv");
    dialog.SetOptions(dialog.Options() + TOpenOptions{ofOverwritePrompt});
    if (!dialog.Execute()) return false;

    TvuxExportOptions options;
    // The second file type is the one with the byte-order mark.
    options.ByteOrderMark = dialog.FilterIndex() == 2;
    options.LocaleFormats = localeFormats;
    TExportStrip strip(owner);
    return ExportCsvFile(data, columns, rows, dialog.FileName(), options,
                         [&strip](long long done, long long total) { return strip.Progress(done, total); });
}

void CopyRowsToClipboard(TDataSet& data, const std::vector<TvuxExportColumn>& columns,
                         const std::vector<TBookmark>& rows, bool withTitles, bool localeFormats) {
    TvuxExportOptions options;
    options.Titles = withTitles;
    options.LocaleFormats = localeFormats;
    Clipboard().SetAsText(RowsAsTabText(data, columns, rows, options));
}

} // namespace vux
