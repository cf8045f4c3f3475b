/*
 * Builds the drop-down page: a grid of buttons, one per entry in kModes, each opening a sample
 * drop-down set to that close mode, plus a button that opens the long text editor below a memo.
 * Each click creates a fresh drop-down owned by the application. The sample paints its mode name
 * and rule and can open a nested ddfAll sample. When a drop-down ends, the page stores a one-line
 * report and repaints it, either from the click handler after DropDown returns or from the
 * drop-down's OnClose handler.
 */
#include "GalleryDropDowns.h"

#include <array>
#include <memory>

#include "DropDownForm.h"
#include "vuxButtons.h"
#include "vuxCLOBEdit.h"
#include "vuxEditsSource.h"
#include "vuxSpellChecker.h"

namespace vux {
namespace {

constexpr int kMargin = 12;

struct TModeSample {
    TDropDownCloseMode mode;
    const char* name;
    const char* rule; // in the parent area (this page) / elsewhere
};

// There are eight samples, one per close mode. The rule text is only painted, so it must be kept
// in step with the mode by hand.
constexpr std::array<TModeSample, 8> kModes = {{
    {ddfAll, "ddfAll", "On this page: stop and close. Elsewhere: stop and close."},
    {ddfNone, "ddfNone", "On this page: let through. Elsewhere: let through."},
    {ddfParentAll, "ddfParentAll", "On this page: stop and close. Elsewhere: stop and close."},
    {ddfParentSelf, "ddfParentSelf", "On this page: stop and hide. Elsewhere: stop and close."},
    {ddfParentNone, "ddfParentNone", "On this page: let through. Elsewhere: stop and hide."},
    {ddfOutsideAll, "ddfOutsideAll", "On this page: stop and close. Elsewhere: stop and close."},
    {ddfOutsideSelf, "ddfOutsideSelf", "On this page: stop and hide. Elsewhere: stop and hide."},
    {ddfOutsideNone, "ddfOutsideNone", "On this page: stop and hide. Elsewhere: let through."},
}};

// A drop-down that rolls down, shows its close rule and can open another one from itself.
class TSampleDropDown : public TfmDropDown {
public:
    TSampleDropDown(TComponent* owner, const TModeSample& sample) : TfmDropDown(owner), sample_(sample) {
        SetCloseMode(sample.mode);
        SetAnimateDropDown(true);
        SetDropShadow(true);
        SetColor(0xFFF8F0);
        SetBounds(0, 0, 330, 110);
        auto* nested = new TvuxButton(this);
        nested->SetCaption("Open a nested drop-down");
        nested->SetBounds(10, 70, 180, 28);
        nested->SetParent(this);
        // Each nested drop-down uses kModes[0], which is ddfAll. It drops 20 pixels in from the
        // current drop-down's left edge, at its lower edge, in screen coordinates.
        nested->SetOnClick([this](TObject*) {
            auto* inner = new TSampleDropDown(Application(), kModes[0]);
            const TPoint below = ClientToScreen({20, Height()});
            inner->DropDown(this, below.X, below.Y, -1, -1);
        });
        auto* close = new TvuxPGButton(this);
        close->SetPredefinedGlyph(pgCross);
        close->SetBounds(290, 70, 30, 28);
        close->SetParent(this);
        // The cross calls Close rather than hiding. For a drop-down opened by the page, this
        // reaches its OnClose handler, and the report says closed.
        close->SetOnClick([this](TObject*) { Close(); });
    }

protected:
    void Paint() override {
        TfmDropDown::Paint();
        TCanvas& canvas = Canvas();
        // A clear brush draws the texts over the background without filling their boxes. The font
        // style is reset to plain after the bold name.
        canvas.Brush().SetStyle(bsClear);
        canvas.Font().SetStyle(TFontStyles{fsBold});
        canvas.TextOut(10, 10, sample_.name);
        canvas.Font().SetStyle({});
        canvas.TextOut(10, 30, sample_.rule);
        canvas.TextOut(10, 48, "Escape closes it in ddfAll, else hides it; the cross closes it.");
    }

private:
    TModeSample sample_;
};

} // namespace

TGalleryDropDowns::TGalleryDropDowns(TComponent* owner) : TForm(owner) {
    SetCaption("Drop-downs");
    SetPosition(poScreenCenter);
    SetColor(clWhite);
    Font().SetName("Tahoma");
    Font().SetSize(8);
    SetClientSize(640, 430);
    AddModeOpeners(36);
    AddLongTextOpener(250);
}

void TGalleryDropDowns::AddModeOpeners(int top) {
    for (std::size_t index = 0; index < kModes.size(); ++index) {
        auto* opener = new TvuxButton(this);
        opener->SetCaption(kModes[index].name);
        // There are four buttons per row, 150 apart, with rows 90 apart. With top 36, index 5
        // lands at x 162, y 126.
        opener->SetBounds(kMargin + static_cast<int>(index % 4) * 150, top + static_cast<int>(index / 4) * 90, 140, 28);
        opener->SetCornerRounding(4);
        opener->SetParent(this);
        // sample is captured by value, so each button keeps its own mode.
        opener->SetOnClick([this, opener, sample = kModes[index]](TObject*) {
            auto* form = new TSampleDropDown(Application(), sample);
            const AnsiString name = sample.name;
            // A close request may be handled after DropDown has returned.
            auto closed = std::make_shared<bool>(false);
            form->SetOnClose([this, closed, name](TObject*, TCloseAction&) {
                *closed = true;
                SetReport(name + ": closed");
            });
            const TPoint below = opener->ClientToScreen({0, opener->Height()});
            form->DropDown(this, below.X, below.Y, -1, -1);
            // The report is set to hidden only when no close came in during DropDown, and Escaped
            // decides which wording is used. A later close overwrites it with closed.
            if (!*closed) SetReport(name + (form->Escaped() ? ": hidden by Escape" : ": hidden"));
        });
    }
}

void TGalleryDropDowns::AddLongTextOpener(int top) {
    // A single spelling checker, owned by the page, is handed to every editor that is opened.
    spellChecker_ = new TvuxSpellChecker(this);
    longText_ = new TvuxMemo(this);
    longText_->SetBounds(kMargin, top + 20, 440, 120);
    longText_->SetText("A long text with a mispelled word and teh usual slips.\r\nOpen the editor and check "
                       "its spelling.");
    longText_->SetParent(this);
    auto* opener = new TvuxButton(this);
    opener->SetCaption("Long text editor");
    opener->SetBounds(kMargin + 452, top + 20, 150, 28);
    opener->SetCornerRounding(4);
    opener->SetParent(this);
    opener->SetOnClick([this](TObject*) {
        auto* editor = new TvuxCLOBEditForm(Application());
        // The editor starts from a copy of the memo's lines. The memo changes only when the accept
        // button writes them back.
        editor->SetLines(longText_->Lines());
        editor->SetSpellChecker(spellChecker_);
        editor->AcceptEdits()->SetOnClick([this, editor](TObject*) {
            longText_->SetLines(editor->Lines());
            editor->Close();
        });
        const TPoint below = longText_->ClientToScreen({0, longText_->Height()});
        // Unlike the mode samples, the editor is given an explicit size of 600 by 260.
        editor->DropDown(this, below.X, below.Y, 600, 260);
    });
}

void TGalleryDropDowns::SetReport(const AnsiString& report) {
    report_ = report;
    // Invalidate makes Paint draw the new report.
    Invalidate();
}

void TGalleryDropDowns::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().SetStyle(TFontStyles{fsBold});
    // The headings sit at y 12 and y 250, above the openers placed from 36 and the memo placed at
    // 270.
    canvas.TextOut(kMargin, 12, "Close modes: each opener drops a form below it; this page is the parent area");
    canvas.TextOut(kMargin, 250, "Long text editor with spell checking");
    canvas.Font().SetStyle({});
    // The report is drawn at y 400, below the long text memo, which ends at 390.
    canvas.TextOut(kMargin, 400, report_);
}

} // namespace vux
