/*
 * Builds the Pickers page: a date-time edit, two calculator edits, and a button that pops up a
 * multi-level pick list through a launcher. Three picker forms are also created as samples, each
 * set to hide when closed. Because the samples are separate windows, the page's OnShow runs
 * ShowSamples to place them in screen coordinates over its own client area, and OnHide hides all
 * three again. The same three forms are therefore reused on every visit.
 */
#include "GalleryPickers.h"

#include "Convert.h"
#include "GalleryPickerLabel.h"
#include "luCode.h"
#include "vuxButtons.h"
#include "vuxCalc.h"
#include "vuxDateTimePicker.h"
#include "vuxMLPick.h"

namespace vux {
namespace {

// A one-character string of kNotSign. The count of leading copies on a choice line gives its
// level, so Light grey and Dark grey sit under Shades, which sits under Colours.
const AnsiString kNot(1, kNotSign);

// Choices of every kind: levels, images, a tag, a disabled, a hidden and a ticked item, both
// separators.
TStringList SampleChoices() {
    const AnsiString lines[] = {"Colours",       kNot + "Red~1,0",       kNot + "Green~2,1",
                                kNot + "Blue~3,2", kNot + "Shades",        kNot + kNot + "Light grey~4",
                                kNot + kNot + "Dark grey~5", "--",         "Shapes~10,-1,c",
                                "Archive~0,-1,d", "Hidden~0,-1,h",         "==",
                                "Clear all~99"};
    TStringList choices;
    for (const AnsiString& line : lines) choices.Add(line);
    return choices;
}

// Three colour squares for the sample choices' images.
TImageList* SampleImages(TComponent* owner) {
    auto* images = new TImageList(owner);
    for (const TColor colour : {clRed, clGreen, clBlue}) {
        TBitmap square(16, 16);
        // The white ground is masked out with clWhite, leaving a 10-pixel coloured square inset 3
        // pixels on each side.
        square.Canvas().Brush().SetColor(clWhite);
        square.Canvas().FillRect({0, 0, 16, 16});
        square.Canvas().Brush().SetColor(colour);
        square.Canvas().FillRect({3, 3, 13, 13});
        images->AddMasked(square, clWhite);
    }
    return images;
}

} // namespace

TGalleryPickersForm::TGalleryPickersForm(TComponent* owner) : TForm(owner) {
    SetCaption("Pickers");
    SetClientSize(1140, 720);
    SetColor(clWhite);

    new TPickerLabel(this, "Date and time lookup (type +3d, 0112, ...)", 12, 12);
    auto* dates = new TluDateTime(this);
    dates->SetParent(this);
    dates->SetBounds(12, 30, 180, 19);
    dates->Formatting().SetKind(vuxkDateTime);
    dates->SetluDateTime(EncodeDate(2024, 5, 10) + EncodeTime(14, 35, 0, 0));

    new TPickerLabel(this, "Number lookup (an operator opens the calculator)", 12, 64);
    auto* number = new TluCalc(this);
    number->SetParent(this);
    number->SetBounds(12, 82, 180, 19);
    number->SetText("1234.5");

    new TPickerLabel(this, "Under the pointer: hot border and button", 12, 116);
    auto* hot = new TluCalc(this);
    hot->SetParent(this);
    hot->SetBounds(12, 134, 180, 19);
    hot->SetText("-42");
    // The look under the pointer, at rest.
    hot->SetBorderColor(hot->BorderColorHot());
    hot->Button().Show();
    hot->SetButtonColor(hot->ButtonColorHot());

    // The launcher drops the pick list at the pointer; ticks set by clicking the image column
    // stay in its choices for the next time.
    new TPickerLabel(this, "Multi-level pick list (a pop-up menu)", 400, 12);
    auto* launch = new TvuxButton(this);
    launch->SetParent(this);
    launch->SetBounds(400, 30, 180, 24);
    launch->SetCaption("Pick from a tree...");
    auto* chosen = new TPickerLabel(this, "Nothing chosen yet", 400, 64);
    auto* launcher = new TvuxPickListLauncher(this);
    launcher->SetChoices(SampleChoices());
    launcher->SetImages(SampleImages(this));
    launcher->SetAllowChecked(true);
    launcher->SetGetPickListResult([chosen](TObject*, AnsiString& key, AnsiString& path, int tag) {
        // The " in" part is left out when path is empty, so the label then shows only the key and
        // the tag.
        chosen->SetText("Chosen: " + key + (path.empty() ? AnsiString() : " in " + path) + ", tag " + IntToStr(tag));
    });
    launch->SetOnClick([launcher](TObject*) { launcher->Popup(-1, -1); });

    auto* pickList = new TvuxMLPickForm(this);
    pickList->SetWantOnClose(caHide);
    // Given the same choices and the launcher's images, so the sample matches the list the
    // launcher pops up.
    pickList->Setup(SampleChoices(), launcher->Images(), true);
    pickList->OpenRow(pickList->Selections->FixedRows()); // the level under "Colours"
    pickList_ = pickList;

    auto* picker = new TvuxDateTimePickerForm(this);
    picker->SetupPicker(true, true, EncodeDate(2024, 5, 14) + EncodeTime(9, 30, 0, 0));
    // caHide keeps the form alive after a close, so ShowSamples can show it again.
    picker->SetWantOnClose(caHide); // the page shows it again
    datePicker_ = picker;

    auto* calc = new TvuxCalcForm(this);
    calc->SetDecimalPlaces(2);
    calc->Expression->SetText("1234.5\r\n+ (10@250)\r\n* 2");
    calc->SubTotal->SetText("1,259.50");
    calc->MemoryList->SetText("2,519.00\r\n-5.00");
    calc->SetWantOnClose(caHide);
    calculator_ = calc;
    // The samples are placed and shown only when the page itself is shown, because their positions
    // depend on where the page is on screen.
    SetOnShow([this](TObject*) { ShowSamples(); });
    SetOnHide([this](TObject*) {
        datePicker_->Hide();
        calculator_->Hide();
        pickList_->Hide();
    });
}

void TGalleryPickersForm::ShowSamples() {
    // The page's client origin is taken on each show, so the samples follow the page if it has
    // moved. The calculator goes 24 pixels right of the date picker, and the pick list goes at x
    // 700, right of the launcher column.
    const TPoint origin = ClientToScreen({0, 0});
    datePicker_->SetBounds(origin.X + 12, origin.Y + 180, datePicker_->Width(), datePicker_->Height());
    datePicker_->Show();
    calculator_->SetBounds(origin.X + 12 + datePicker_->Width() + 24, origin.Y + 180, calculator_->Width(),
                           calculator_->Height());
    calculator_->Show();
    pickList_->SetBounds(origin.X + 700, origin.Y + 12, pickList_->Width(), pickList_->Height());
    pickList_->Show();
}

} // namespace vux
