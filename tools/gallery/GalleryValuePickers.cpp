/*
 * Builds the value pickers gallery page. Three between pickers and one list picker are created up
 * front as separate forms. They are positioned in screen coordinates over the page each time the
 * page is shown, and hidden with it. A button opens a fresh list picker on each click, seeded with
 * the last accepted text.
 */
#include "GalleryValuePickers.h"

#include <memory>

#include "BetweenValuesForm.h"
#include "GalleryPickerLabel.h"
#include "ListValuesForm.h"
#include "vuxButtons.h"

namespace vux {
namespace {

// Creates a picker form owned by owner and sets it up with the given edit parameters, value kind,
// the picker's own separator and the starting text.
template <typename Picker>
Picker* Sample(TComponent* owner, TValueKind kind, const TvuxDBEditParams& params, const AnsiString& text) {
    auto* picker = new Picker(owner);
    picker->Setup(params, kind, picker->Separator(), text);
    picker->SetWantOnClose(caHide); // the page shows it again
    return picker;
}

} // namespace

TGalleryValuePickersForm::TGalleryValuePickersForm(TComponent* owner) : TForm(owner) {
    SetCaption("Value pickers");
    SetClientSize(760, 420);
    SetColor(clWhite);

    TvuxDBEditParams dates;
    dates.DateTime().SetKind(vuxkDate);
    TvuxDBEditParams numbers;
    numbers.Numbers().SetDecimals(2);
    new TPickerLabel(this, "Between two dates, two numbers, two texts", 12, 12);
    samples_.push_back(Sample<TBetweenValuesForm>(this, vkDateTime, dates, "31/03/2008 .and. 01/02/2008"));
    samples_.push_back(Sample<TBetweenValuesForm>(this, vkNumber, numbers, "1250 .and. 17.5"));
    samples_.push_back(Sample<TBetweenValuesForm>(this, vkText, {}, "Apple .and. Pear"));
    new TPickerLabel(this, "A list of values", 12, 150);
    samples_.push_back(Sample<TListValuesForm>(this, vkText, {}, "Denmark .or. France .or. Spain"));

    new TPickerLabel(this, "A list picker dropped down (Enter adds an item)", 400, 150);
    auto* drop = new TvuxButton(this);
    drop->SetParent(this);
    drop->SetBounds(400, 170, 180, 24);
    drop->SetCaption("Edit the list...");
    auto* result = new TPickerLabel(this, "a .or. b", 400, 204);
    // This is shared by the click handler and every accept handler, so the text survives from one
    // click to the next. Each new picker starts from the value the previous one accepted.
    auto values = std::make_shared<AnsiString>("a .or. b");
    drop->SetOnClick([this, drop, result, values](TObject*) {
        // Each click creates a new picker owned by the application rather than by this page.
        auto* picker = new TListValuesForm(Application());
        picker->Setup({}, vkText, picker->Separator(), *values);
        picker->SetOnAccept([result, values](TObject*, const AnsiString& text) {
            *values = text;
            // An accepted empty text shows "(no values)" instead of a blank label.
            result->SetText(text.empty() ? AnsiString("(no values)") : text);
        });
        // This is the screen position of the button's bottom-left corner, so the picker drops down
        // directly under it.
        const TPoint below = drop->ClientToScreen({0, drop->Height()});
        picker->DropDown(this, below.X, below.Y, -1, -1);
    });
    SetOnShow([this](TObject*) { ShowSamples(); });
    SetOnHide([this](TObject*) {
        for (TForm* sample : samples_) sample->Hide();
    });
}

// The samples are forms, not child controls, so their screen position depends on where the page is
// now. For that reason they are placed again on every show.
void TGalleryValuePickersForm::ShowSamples() {
    const TPoint origin = ClientToScreen({0, 0});
    int left = 12;
    // All samples but the last go in one row 32 pixels below the page's top. Each starts 16 pixels
    // after the previous one's right edge: 12, then 12 + width0 + 16, and so on.
    for (size_t index = 0; index + 1 < samples_.size(); ++index) {
        samples_[index]->SetBounds(origin.X + left, origin.Y + 32, samples_[index]->Width(), samples_[index]->Height());
        samples_[index]->Show();
        left += samples_[index]->Width() + 16;
    }
    // The last sample, the list picker, goes on its own below the "A list of values" label.
    TForm* list = samples_.back();
    list->SetBounds(origin.X + 12, origin.Y + 170, list->Width(), list->Height());
    list->Show();
}

} // namespace vux
