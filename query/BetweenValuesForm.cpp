/*
 * Builds the two-bound picker: a panel with a lowered bevel holding two captions, three pairs of
 * inputs (date-time, calculator and text) stacked at the same two rows, and the tick and cross
 * buttons. All six inputs start hidden. ShowValues shows only the pair for the current kind and
 * fills it from the cell text split at the first separator. ResultValues reads the same pair back
 * and orders the bounds. Both rely on the kind and edit parameters that the base's Setup stores
 * before it calls ShowValues.
 */
#include "BetweenValuesForm.h"

#include <cmath>
#include <initializer_list>

#include "Convert.h"
#include "luCode.h"
#include "vuxEditsSource.h"

namespace vux {
namespace {

constexpr int kPanelWidth = 200;
constexpr int kPanelHeight = 89;
constexpr int kLabelLeft = 6;
constexpr int kInputLeft = 52;
constexpr int kInputWidth = 142;
constexpr int kInputHeight = 19;
constexpr int kFirstTop = 8;
// Rows are 25 pixels apart (8, 33, 58), which leaves 6 pixels between a 19-pixel input and the row
// below it.
constexpr int kSecondTop = 33;
constexpr int kButtonsTop = 58;
const char* const kBlankKindBound = "** error **";

// The panel holding the inputs, framed by a lowered bevel just inside its edges.
class TLoweredPanel : public TControl {
public:
    using TControl::TControl;

protected:
    void Paint() override {
        // Right and bottom are the last pixel coordinates. Shadow on the left and top edges and
        // highlight on the right and bottom make the frame look sunken.
        const int right = Width() - 1, bottom = Height() - 1;
        Canvas().Pen().SetColor(clBtnShadow);
        Canvas().MoveTo(0, bottom);
        Canvas().LineTo(0, 0);
        Canvas().LineTo(right, 0);
        Canvas().Pen().SetColor(clBtnHighlight);
        Canvas().LineTo(right, bottom);
        Canvas().LineTo(0, bottom);
    }
};

// One line of text on the colour of its parent.
class TCaptionLabel : public TControl {
public:
    TCaptionLabel(TControl* parent, const AnsiString& caption, int top) : TControl(parent), caption_(caption) {
        SetParent(parent);
        // The label starts 3 pixels lower than its input. Its width stops 2 pixels short of the
        // input: 52 - 6 - 2 = 44 pixels wide and 16 high.
        SetBounds(kLabelLeft, top + 3, kInputLeft - kLabelLeft - 2, kInputHeight - 3);
    }

protected:
    void Paint() override {
        // A clear brush draws the text without filling a background behind it.
        Canvas().Brush().SetStyle(bsClear);
        Canvas().TextOut(0, 0, caption_);
    }

private:
    AnsiString caption_;
};

// The form owns each input and the panel parents it. Each input starts hidden, and ShowValues
// later reveals the pair for the kind.
template <typename Input>
Input* MakeInput(TComponent* owner, TControl* parent, int top) {
    auto* input = new Input(owner);
    input->SetParent(parent);
    input->SetBounds(kInputLeft, top, kInputWidth, kInputHeight);
    input->SetTabStop(true);
    input->SetVisible(false);
    return input;
}

TluDateTime* MakeDateInput(TComponent* owner, TControl* parent, int top, TvuxDateTimeKind kind) {
    auto* input = MakeInput<TluDateTime>(owner, parent, top);
    input->Formatting().SetSeparator(" ");
    input->Formatting().SetDateFirst(true);
    input->Formatting().SetKind(kind);
    return input;
}

// The cell's text read as a value of the kind; the current date and time when it cannot be.
TDateTime ReadDateTime(const AnsiString& text, TvuxDateTimeKind kind) {
    TDateTime value = Now();
    // Any kind other than date or time, blank included, is read as both date and time.
    if (kind == vuxkDate) TryStrToDate(text, value);
    else if (kind == vuxkTime) TryStrToTime(text, value);
    else TryStrToDateTime(text, value);
    return value;
}

// The part of a date-time value that the kind compares.
TDateTime ComparedPart(TDateTime value, TvuxDateTimeKind kind) {
    if (kind == vuxkDate) return DateOf(value);
    if (kind == vuxkTime) return TimeOf(value);
    return value;
}

AnsiString DateTimeText(TDateTime value, TvuxDateTimeKind kind) {
    if (kind == vuxkDate) return DateToStr(value);
    if (kind == vuxkTime) return TimeToStr(value);
    // The date-and-time kind joins the two parts with a single space.
    return DateToStr(value) + " " + TimeToStr(value);
}

// Decimals 2 builds the mask "0.00", so 3.14159 gives "3.14". Decimals 0 or less truncates toward
// zero, so -2.7 gives "-2" rather than being rounded.
AnsiString NumberText(double value, int decimals) {
    // Adding zero turns a negative zero from truncation into zero.
    if (decimals < 1) return FormatFloat("0", std::trunc(value) + 0.0);
    return FormatFloat("0." + AnsiString(decimals, '0'), value);
}

} // namespace

TBetweenValuesForm::TBetweenValuesForm(TComponent* owner) : TValuesFormBase(owner, " .and. ") {
    tweenDates_ = new TLoweredPanel(this);
    tweenDates_->SetBounds(0, 0, kPanelWidth, kPanelHeight);
    tweenDates_->SetAlign(alTop);
    tweenDates_->SetParent(this);
    // The panel lies inside the form's one-pixel border.
    SetClientSize(kPanelWidth + 2, kPanelHeight + 2);

    label2_ = new TCaptionLabel(tweenDates_, "between", kFirstTop);
    label3_ = new TCaptionLabel(tweenDates_, "and", kSecondTop);
    // These two kinds hold only until ShowDates sets both inputs to the edit parameters' kind.
    datetime1_ = MakeDateInput(this, tweenDates_, kFirstTop, vuxkDateTime);
    datetime2_ = MakeDateInput(this, tweenDates_, kSecondTop, vuxkDate);
    number1_ = MakeInput<TluCalc>(this, tweenDates_, kFirstTop);
    number2_ = MakeInput<TluCalc>(this, tweenDates_, kSecondTop);
    alpha1_ = MakeInput<TvuxEdit>(this, tweenDates_, kFirstTop);
    alpha2_ = MakeInput<TvuxEdit>(this, tweenDates_, kSecondTop);
    alpha1_->SetTrimOnExit(false);
    alpha2_->SetTrimOnExit(false);
    // The tick sits at the inputs' left edge in the third row, below the two inputs.
    MakeButtons(tweenDates_, kInputLeft, kButtonsTop);
}

void TBetweenValuesForm::ShowValues(const AnsiString& text) {
    // Only the first separator splits the text. "a .and. b .and. c" gives first "a" and second "b
    // .and. c". Without a separator, substr(0, npos) takes the whole text.
    const size_t split = text.find(Separator());
    const AnsiString first = Trim(text.substr(0, split));
    const AnsiString second = split == AnsiString::npos ? AnsiString() : Trim(text.substr(split + Separator().size()));
    const std::initializer_list<TControl*> inputs = {datetime1_, datetime2_, number1_, number2_, alpha1_, alpha2_};
    // A previous Setup may have shown a different pair, so all six are hidden before one pair is
    // shown.
    for (TControl* input : inputs) input->SetVisible(false);
    // The text pair is the default, so any kind other than dates and numbers edits text.
    TControl* firstInput = alpha1_;
    if (Kind() == vkDateTime) {
        ShowDates(first, second);
        firstInput = datetime1_;
    } else if (Kind() == vkNumber) {
        ShowNumbers(first, second);
        firstInput = number1_;
    } else {
        alpha1_->SetText(first);
        alpha2_->SetText(second);
        alpha1_->SetVisible(true);
        alpha2_->SetVisible(true);
    }
    // Focus goes to the first input of whichever pair is shown.
    SetActiveControl(firstInput);
}

void TBetweenValuesForm::ShowDates(const AnsiString& first, const AnsiString& second) {
    const TvuxDateTimeKind kind = EditParams().DateTime().Kind();
    for (TluDateTime* input : {datetime1_, datetime2_}) {
        input->Formatting().SetKind(kind);
        input->SetluDateTime(ReadDateTime(input == datetime1_ ? first : second, kind));
        input->SetVisible(true);
    }
}

void TBetweenValuesForm::ShowNumbers(const AnsiString& first, const AnsiString& second) {
    for (TluCalc* input : {number1_, number2_}) {
        // The same Numbers.Decimals is used later by NumberBounds to format the result.
        input->SetDecimalPlaces(EditParams().Numbers().Decimals());
        input->SetText(input == number1_ ? first : second);
        input->SetVisible(true);
    }
}

bool TBetweenValuesForm::ResultValues(std::vector<AnsiString>& values, AnsiString& refusal) {
    bool complete = true;
    if (Kind() == vkDateTime) {
        complete = DateBounds(values, refusal);
    } else if (Kind() == vkNumber) {
        complete = NumberBounds(values);
    } else {
        values = {alpha1_->Text(), alpha2_->Text()};
        // CompareStr orders by character code, so "apple" and "Zebra" are swapped to "Zebra",
        // "apple" because 'Z' is below 'a'.
        complete = !values[0].empty() && !values[1].empty();
        if (CompareStr(values[1], values[0]) < 0) std::swap(values[0], values[1]);
    }
    // DateBounds fills refusal only for an unreadable typed date. Every other incomplete case gets
    // this general message.
    if (!complete && refusal.empty()) refusal = "Both values must be given.";
    return complete;
}

bool TBetweenValuesForm::DateBounds(std::vector<AnsiString>& values, AnsiString& refusal) {
    const TvuxDateTimeKind kind = EditParams().DateTime().Kind();
    // A blank kind never reads the inputs and is always complete.
    if (kind == vuxkBlank) {
        values = {kBlankKindBound, kBlankKindBound};
        return true;
    }
    for (TluDateTime* input : {datetime1_, datetime2_}) {
        // Commit takes what was typed before the checks below look at the input.
        input->Commit();
        // A typed text it could not read shows the reason in place of a value.
        if (!input->RejectedText().empty()) {
            refusal = "\"" + input->RejectedText() + "\": the date or time typed could not be read.";
            return false;
        }
        // A cleared input holds no value (midnight is a value of a time).
        if (!input->HoldsValue()) return false;
    }
    // Both inputs have passed the checks, so both hold values here.
    TDateTime low = datetime1_->luDateTime(), high = datetime2_->luDateTime();
    // Only the compared part orders the bounds. With kind time, 22:00 on one day against 08:00 on
    // a later day swaps them, so the low bound becomes 08:00.
    if (ComparedPart(high, kind) < ComparedPart(low, kind)) std::swap(low, high);
    values = {DateTimeText(low, kind), DateTimeText(high, kind)};
    return true;
}

bool TBetweenValuesForm::NumberBounds(std::vector<AnsiString>& values) {
    // An empty input leaves refusal empty, so ResultValues supplies the general message.
    if (number1_->ValueText().empty() || number2_->ValueText().empty()) return false;
    double low = number1_->Value(), high = number2_->Value();
    // The order is numeric, so 10 and 2 give "2" and "10", although text order would give "10"
    // first.
    if (high < low) std::swap(low, high);
    const int decimals = EditParams().Numbers().Decimals();
    values = {NumberText(low, decimals), NumberText(high, decimals)};
    return true;
}

} // namespace vux
