/*
 * Builds the column filter drop-down in code: a check list of tests, a value box and a panel with
 * three buttons, stacked from the top. The two funnel pictures go into one image list that the
 * FilterOn and FilterOff buttons share by index. FitHeight runs when AutoSize is switched on and
 * sets the height from the visible parts plus the frame. A TKeyPreview hands keys to FormKeyDown
 * before the controls see them. FilteringKeyPress judges each key by inputKind_ and the current
 * format settings.
 */
#include "vuxDBColumnFilter.h"

#include <array>
#include <cctype>

#include "DateTime.h"
#include "KeyPreview.h"

namespace vux {
namespace {

// The three parts take 33 + 19 + 26 = 78 of the 84; with AutoSize and every part visible the form
// becomes 78 + 2 = 80 high.
constexpr int kClientWidth = 108;
constexpr int kClientHeight = 84;
constexpr int kTestHeight = 33;
constexpr int kValueHeight = 19;
constexpr int kPanelHeight = 26;
constexpr int kButtonSize = 26;
// Added twice, once for each side: the form starts 108 + 2 = 110 wide and 84 + 2 = 86 high.
constexpr int kBorder = 1; // the drop-down's frame on each side

// "." is white (transparent), "+" the funnel, "x" the red bar of "filter off".
const char* const kFilterOffImage[] = {"16 16 4 1", ". c #FFFFFF", "+ c #000080", "x c #D00000", "o c #6060C0",
    "................", "x.............x.", ".x++++++++++++x.", "..xooooooooox+..", "...xooooooox+...",
    "....+xoooox+....", ".....+xoox+.....", "......+xx+......", "......+xx+......", "......xoox......",
    ".....x+oo+x.....", "....x.+oo+.x....", "...x..+oo+..x...", "..x...++++...x..", ".x............x.",
    "................"};
const char* const kFilterOnImage[] = {"16 16 3 1", ". c #FFFFFF", "+ c #000080", "o c #6060C0",
    "................", "................", "..++++++++++++..", "...+oooooooo+...", "....+oooooo+....",
    ".....+oooo+.....", "......+oo+......", "......+oo+......", "......+oo+......", "......+oo+......",
    "......+oo+......", "......+oo+......", "......+oo+......", "......++++......", "................",
    "................"};

// The add order fixes the indexes: 0 is filter off and 1 is filter on, which are the indexes the
// constructor gives FilterOff and FilterOn. White pixels become the mask, so they show as
// transparent.
std::unique_ptr<TImageList> LoadFilterButtonImages() {
    auto images = std::make_unique<TImageList>(nullptr);
    images->SetSize(16, 16);
    const std::array<std::pair<const char*, const char* const*>, 2> pictures = {
        {{"VUX_COLFILTEROFF", kFilterOffImage}, {"VUX_COLFILTERON", kFilterOnImage}}};
    for (const auto& [name, xpm] : pictures) {
        // Registered under its name first, because the bitmap is then loaded by that name.
        RegisterBitmapResource(name, xpm);
        TBitmap bitmap;
        bitmap.LoadFromResourceName(name);
        images->AddMasked(bitmap, clWhite);
    }
    return images;
}

// The button is owned by the parent and set in the top row at left, as a kButtonSize square.
TvuxButton* MakeImageButton(TControl* parent, TImageList* images, int imageIndex, int left) {
    auto* button = new TvuxButton(parent);
    button->SetParent(parent);
    button->SetBounds(left, 0, kButtonSize, kButtonSize);
    button->SetImages(images);
    button->SetImageIndex(imageIndex);
    return button;
}

// The cast keeps bytes above 127, which are negative as char, inside the range that isdigit
// accepts.
bool IsDigit(char key) { return std::isdigit(static_cast<unsigned char>(key)) != 0; }

} // namespace

TvuxDBColumnFilterForm::TvuxDBColumnFilterForm(TComponent* owner) : TfmDropDown(owner) {
    SetBounds(0, 0, kClientWidth + 2 * kBorder, kClientHeight + 2 * kBorder);
    Font().SetName("Arial");
    Font().SetHeight(-12);
    SetColor(clBtnFace);
    // Made before the buttons, which hold its raw pointer; the form owns it through the
    // unique_ptr.
    ImageList1 = LoadFilterButtonImages();

    CompTest = new TCheckListBox(this);
    CompTest->SetParent(this);
    CompTest->SetBounds(0, 0, kClientWidth, kTestHeight);
    CompTest->SetAlign(alTop);
    CompTest->SetItemHeight(15);
    CompTest->SetFlat(true);
    CompTest->SetOnClickCheck([this](TObject* sender) { CompTestClickCheck(sender); });

    CompValue = new TvuxEdit(this);
    CompValue->SetParent(this);
    CompValue->SetBounds(0, kTestHeight, kClientWidth, kValueHeight);
    CompValue->SetAlign(alTop);
    CompValue->SetTrimOnExit(false);

    Panel1 = new TControl(this);
    Panel1->SetParent(this);
    Panel1->SetBounds(0, kTestHeight + kValueHeight, kClientWidth, kPanelHeight);
    Panel1->SetAlign(alTop);

    // FilterOn sits at x 0 and FilterOff at x 26; ForgetIt goes at 108 - 26 = 82 and is anchored
    // right, so it follows width changes.
    FilterOn = MakeImageButton(Panel1, ImageList1.get(), 1, 0);
    FilterOff = MakeImageButton(Panel1, ImageList1.get(), 0, kButtonSize);
    ForgetIt = new TvuxPGButton(Panel1);
    ForgetIt->SetParent(Panel1);
    ForgetIt->SetBounds(kClientWidth - kButtonSize, 0, kButtonSize, kButtonSize);
    ForgetIt->SetAnchors({akTop, akRight});
    ForgetIt->SetPredefinedGlyph(pgCross);
    ForgetIt->SetModalResult(mrCancel);
    ForgetIt->SetOnClick([this](TObject* sender) { ForgetItClick(sender); });

    // The preview calls FormKeyDown for keys meant for any child control.
    keyPreview_ = std::make_unique<TKeyPreview>(
        *this, [this](TObject* sender, TKey& key, TShiftState shift) { FormKeyDown(sender, key, shift); });
}

// Defined here, where KeyPreview.h makes TKeyPreview complete, so that the unique_ptr can destroy
// it.
TvuxDBColumnFilterForm::~TvuxDBColumnFilterForm() = default;

// Only switching on refits. Later visibility changes are not followed, so parts must be hidden
// before AutoSize is set.
void TvuxDBColumnFilterForm::SetAutoSize(bool on) {
    autoSize_ = on;
    if (on) FitHeight();
}

// Example: with CompValue hidden for a Boolean kind and CompTest made 49 high, the height is 49 +
// 26 + 2 = 77.
void TvuxDBColumnFilterForm::FitHeight() {
    int height = 0;
    for (TControl* part : {static_cast<TControl*>(CompTest), static_cast<TControl*>(CompValue), Panel1})
        if (part->Visible()) height += part->Height();
    SetHeight(height + 2 * kBorder);
}

// Clearing every box and then checking the current item makes the list act like radio buttons:
// clicking the checked item's box leaves it checked.
void TvuxDBColumnFilterForm::CompTestClickCheck(TObject*) {
    const int current = CompTest->ItemIndex();
    for (int index = 0; index < CompTest->Count(); ++index) CompTest->SetChecked(index, false);
    CompTest->SetChecked(current, true);
}

// The modal result is set before Close so that whoever opened the drop-down reads cancel.
void TvuxDBColumnFilterForm::ForgetItClick(TObject*) {
    SetModalResult(mrCancel);
    Close();
}

// With no handler on FilterOn, Enter passes on unchanged. The key is zeroed before the call, and
// FilterOn is passed as the sender, so the shared handler takes it for a FilterOn click.
void TvuxDBColumnFilterForm::FormKeyDown(TObject*, TKey& Key, TShiftState) {
    if (Key != VK_RETURN || !FilterOn->OnClick()) return;
    Key = 0;
    FilterOn->OnClick()(FilterOn);
}

// Starts from "is a digit". Text overrides this to pass every key and Boolean to refuse every key;
// integer keeps digits only; an unknown kind falls to default and keeps digits only. Example: with
// a decimal separator of ",", a "." typed in a float box becomes 0.
void TvuxDBColumnFilterForm::FilteringKeyPress(TObject*, char& Key) {
    const TFormatSettings& settings = FormatSettings();
    bool allowed = IsDigit(Key);
    switch (inputKind_) {
    case cfkText: allowed = true; break;
    case cfkBoolean: allowed = false; break;
    case cfkInteger: break;
    case cfkFloat: allowed = allowed || Key == settings.DecimalSeparator; break;
    case cfkDateTime:
        allowed = allowed || Key == settings.TimeSeparator || Key == settings.DateSeparator || Key == ' ';
        break;
    case cfkDate: allowed = allowed || Key == settings.DateSeparator; break;
    case cfkTime: allowed = allowed || Key == settings.TimeSeparator; break;
    default: break;
    }
    if (!allowed) Key = 0;
}

} // namespace vux
