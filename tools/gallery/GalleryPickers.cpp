#include "GalleryPickers.h"

#include "luCode.h"
#include "vuxCalc.h"
#include "vuxDateTimePicker.h"

namespace vux {
namespace {

// A line of text.
class TPickerLabel : public TControl {
public:
    TPickerLabel(TControl* parent, const AnsiString& text, int left, int top) : TControl(parent), text_(text) {
        SetParent(parent);
        SetBounds(left, top, 300, 16);
    }

protected:
    void Paint() override {
        Canvas().Brush().SetStyle(bsClear);
        Canvas().TextOut(0, 0, text_);
    }

private:
    AnsiString text_;
};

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

    auto* picker = new TvuxDateTimePickerForm(this);
    picker->SetupPicker(true, true, EncodeDate(2024, 5, 14) + EncodeTime(9, 30, 0, 0));
    picker->SetWantOnClose(caHide); // the page shows it again
    datePicker_ = picker;

    auto* calc = new TvuxCalcForm(this);
    calc->SetDecimalPlaces(2);
    calc->Expression->SetText("1234.5\r\n+ (10@250)\r\n* 2");
    calc->SubTotal->SetText("1,259.50");
    calc->MemoryList->SetText("2,519.00\r\n-5.00");
    calc->SetWantOnClose(caHide);
    calculator_ = calc;
    SetOnShow([this](TObject*) { ShowSamples(); });
    SetOnHide([this](TObject*) {
        datePicker_->Hide();
        calculator_->Hide();
    });
}

void TGalleryPickersForm::ShowSamples() {
    const TPoint origin = ClientToScreen({0, 0});
    datePicker_->SetBounds(origin.X + 12, origin.Y + 180, datePicker_->Width(), datePicker_->Height());
    datePicker_->Show();
    calculator_->SetBounds(origin.X + 12 + datePicker_->Width() + 24, origin.Y + 180, calculator_->Width(),
                           calculator_->Height());
    calculator_->Show();
}

} // namespace vux
