/*
 * Carries out the lookup edits. TluBaseClass places the side button and shows it with the focus or
 * the pointer. It sends a lookup through BeforeLookup, then OnLookup or the derived class's
 * OpenPicker, and handles the shared keys. TluDateTime keeps a value, an empty flag and a typing
 * flag; Commit turns typed text into the value on Enter or on leaving. Each TFormatting setter
 * calls back the owner's ShowValue. TluCalc cuts text down to number characters and formats it,
 * and an operator key opens the calculator. A picker's result comes back through a click handler
 * that stores it, closes the picker and raises AfterLookup.
 */
#include "luCode.h"

#include <QLineEdit>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "CalcExpression.h"
#include "Convert.h"
#include "RXUtils.h"
#include "vuxCalc.h"
#include "vuxDateTimePicker.h"

namespace vux {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The first characters of a relative expression; IsDigit above accepts ASCII digits only, whatever
// the locale.
bool StartsRelative(char c) { return c == '+' || c == '-' || c == 'I' || c == 'i'; }

// Text centred on a lookup button in bold Arial 10 pt, black.
void DrawButtonText(TCanvas& canvas, const TRect& area, const AnsiString& text) {
    canvas.Font().SetName("Arial");
    canvas.Font().SetSize(10);
    canvas.Font().SetStyle(TFontStyles{fsBold});
    canvas.Font().SetColor(clBlack);
    // A clear brush keeps the button's gradient behind the text.
    canvas.Brush().SetStyle(bsClear);
    TRect rect = area;
    canvas.DrawText(rect, text, TTextFormat{tfCenter, tfVerticalCenter, tfSingleLine, tfNoPrefix});
}

// The value with "%" + format, for the formats a number field offers: [width][.precision]
// followed by "f" (fixed) or "n" / "m" (with thousands separators). Returns false for any other
// format, which is then not used: the format is the program's, but it is not trusted to the C
// library.
bool FormatWithDisplayFormat(const AnsiString& format, double value, AnsiString& text) {
    // Worked example: ".3f" has no width digits, precision 3, type 'f', and gives
    // FormatFloat("0.000"). "10n" skips the width, which is read but never used, keeps precision 2
    // and gives FormatCalcNumber(value, 2).
    size_t pos = 0;
    while (pos < format.size() && IsDigit(format[pos])) ++pos;
    int precision = 2;
    if (pos < format.size() && format[pos] == '.') {
        const size_t start = ++pos;
        while (pos < format.size() && IsDigit(format[pos])) ++pos;
        // A dot must be followed by one or two digits, so stoi only sees 0..99.
        if (pos == start || pos - start > 2) return false;
        precision = std::stoi(format.substr(start, pos - start));
    }
    // Exactly one type letter must remain after width and precision.
    if (pos + 1 != format.size()) return false;
    const char type = static_cast<char>(std::tolower(static_cast<unsigned char>(format[pos])));
    if (type == 'n' || type == 'm') {
        text = FormatCalcNumber(value, precision);
        return true;
    }
    if (type != 'f') return false;
    // At most 18 zero places; precision 0 gives the pattern "0", with no decimal point.
    text = FormatFloat(precision > 0 ? "0." + AnsiString(std::min(precision, 18), '0') : AnsiString("0"), value);
    return true;
}

} // namespace

// --- TluButton ----------------------------------------------------------------------------------

TluButton::TluButton(TluBaseClass* owner) : TvuxEditSideButton(owner), edit_(owner) { SetCursor(crArrow); }

TColor TluButton::FrameColour() const { return edit_->CurrentBorderColor(); }

// The parent's colour, or the button's own when it has no parent.
TColor TluButton::EdgeColour() const { return Parent() ? Parent()->Color() : Color(); }

void TluButton::Paint() {
    // The base face is painted first and the caption is drawn over it.
    TvuxEditSideButton::Paint();
    if (onDrawCaption_) onDrawCaption_(Canvas(), ClientRect());
}

// --- TluBaseClass -------------------------------------------------------------------------------

TluBaseClass::TluBaseClass(TComponent* owner) : TvuxEdit(owner) {
    // The button starts hidden. Its click goes through Lookup, so LookupAllowed and the lookup
    // events apply to it as they do to a double click.
    button_ = new TluButton(this);
    button_->SetParent(this);
    button_->SetVisible(false);
    button_->SetOnClick([this](TObject*) { Lookup(); });
    SetHint("Click the button or double click the field for lookup");
    Constraints().SetMinHeight(17);
    // Keeps the position and sets the size to 121 x 19.
    SetBounds(Left(), Top(), 121, 19);
    PlaceButton();
}

void TluBaseClass::SetLookupAllowed(bool on) {
    lookupAllowed_ = on;
    // Switching lookup on shows the button only while the control is focused or hot.
    ShowButton(on && (Focused() || Hot()));
}

void TluBaseClass::SetButtonGradientTo(TColor colour) {
    button_->SetColorEnd(colour);
    button_->SetHotColorEnd(colour);
}

TColor TluBaseClass::CurrentBorderColor() const {
    if (Hot()) return BorderColorHot();
    return BorderColor() == clNone ? Color() : BorderColor();
}

void TluBaseClass::Lookup() {
    if (!lookupAllowed_) return;
    // BeforeLookup is raised before either path; an assigned OnLookup replaces OpenPicker
    // entirely.
    if (beforeLookup_) beforeLookup_(this);
    if (onLookup_) {
        onLookup_(this);
        return;
    }
    OpenPicker();
}

void TluBaseClass::RaiseAfterLookup(const TVariant& key, const TVariant& data) {
    // Always reports alExternal.
    if (afterLookup_) afterLookup_(this, key, data, alExternal);
}

// Worked example: a control at screen (900,500), 121 x 19, a picker 200 x 150, and a work area
// ending at 1000 right and 600 bottom. The start is (900,519). 1100 > 1000 moves X to 900+121-200
// = 821, and 669 > 600 moves Y to 500-150 = 350.
TPoint TluBaseClass::PickerPosition(int pickerWidth, int pickerHeight) const {
    const TRect area = Screen().WorkAreaRect();
    const TPoint topLeft = ClientToScreen({0, 0});
    TPoint at{topLeft.X, topLeft.Y + Height()};
    if (at.X + pickerWidth > area.Right) at.X = topLeft.X + Width() - pickerWidth;
    if (at.Y + pickerHeight > area.Bottom) at.Y = topLeft.Y - pickerHeight;
    // Each coordinate is held at 1 or more.
    return {std::max(at.X, 1), std::max(at.Y, 1)};
}

void TluBaseClass::ClearByKey() {
    // Virtual: TluDateTime also resets its value after this.
    Clear();
    if (onClear_) onClear_(this);
}

void TluBaseClass::KeyDown(TKey& key, TShiftState shift) {
    // Enter is swallowed; TluDateTime commits before it gets here.
    if (key == VK_RETURN) {
        key = 0;
        return;
    }
    // Ctrl alone; Ctrl+Shift+C falls through. X and D are consumed even when read-only, so the
    // edit never acts on them.
    if (shift == TShiftState{ssCtrl}) {
        switch (key) {
        case 'C': CopyToClipboard(); key = 0; return;
        case 'X':
            if (!ReadOnly()) CutToClipboard();
            key = 0;
            return;
        case 'D':
            if (!ReadOnly()) ClearByKey();
            key = 0;
            return;
        }
    }
    TvuxEdit::KeyDown(key, shift);
}

void TluBaseClass::DblClick() {
    TvuxEdit::DblClick();
    Lookup();
}

void TluBaseClass::DoEnter() {
    TvuxEdit::DoEnter();
    ShowButton(lookupAllowed_);
}

void TluBaseClass::DoExit() {
    TvuxEdit::DoExit();
    // Leaving hides the button even when the pointer is over it.
    ShowButton(false);
}

void TluBaseClass::MouseEnter() {
    TvuxEdit::MouseEnter();
    ShowButton(lookupAllowed_);
}

void TluBaseClass::MouseLeave() {
    TvuxEdit::MouseLeave();
    // The button stays for a control that keeps the focus.
    ShowButton(lookupAllowed_ && Focused());
}

void TluBaseClass::Resize() {
    TvuxEdit::Resize();
    PlaceButton();
}

void TluBaseClass::PlaceButton() {
    // Worked example: Ctl3D, height 19 and width 121 give a size of 14 and a border of 2, so the
    // button sits at (105,2). The size never drops below 1.
    const int border = Ctl3D() ? 2 : 1;
    const int size = std::max(Height() - (Ctl3D() ? 5 : 3), 1);
    button_->SetBounds(Width() - border - size, border, size, size);
    // Keeps the button above the edit's own child widgets.
    button_->BringToFront();
    // The text area ends where the button begins.
    if (auto* line = findChild<QLineEdit*>()) line->setTextMargins(0, 0, size, 0);
}

void TluBaseClass::ShowButton(bool show) {
    button_->SetVisible(show);
    button_->Invalidate();
}

// --- TFormatting ---------------------------------------------------------------------------------

TFormatting::TFormatting(TluDateTime* owner)
    : owner_(owner), dateFmt_(FormatSettings().ShortDateFormat), timeFmt_(FormatSettings().ShortTimeFormat) {}

// Each setter ends in Changed, so the owner shows its value again.
void TFormatting::SetDateFmt(const AnsiString& format) {
    dateFmt_ = format;
    Changed();
}
void TFormatting::SetTimeFmt(const AnsiString& format) {
    timeFmt_ = format;
    Changed();
}
void TFormatting::SetSeparator(const AnsiString& separator) {
    separator_ = separator;
    Changed();
}
void TFormatting::SetDateFirst(bool on) {
    dateFirst_ = on;
    Changed();
}
void TFormatting::SetKind(TvuxDateTimeKind kind) {
    kind_ = kind;
    Changed();
}

void TFormatting::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TFormatting*>(&source);
    // Other sources go to the base class's Assign.
    if (!other) return TPersistent::Assign(source);
    dateFmt_ = other->dateFmt_;
    timeFmt_ = other->timeFmt_;
    separator_ = other->separator_;
    dateFirst_ = other->dateFirst_;
    kind_ = other->kind_;
    // One redisplay after all fields are copied.
    Changed();
}

void TFormatting::Changed() {
    if (owner_) owner_->ShowValue();
}

// --- TluDateTime ----------------------------------------------------------------------------------

TluDateTime::TluDateTime(TComponent* owner) : TluBaseClass(owner) {
    Button().SetOnDrawCaption([](TCanvas& canvas, const TRect& area) { DrawButtonText(canvas, area, "..."); });
}

void TluDateTime::SetluDateTime(TDateTime value) {
    // A value set in code drops pending typed text and any rejected text.
    value_ = value;
    empty_ = false;
    typing_ = false;
    rejected_.clear();
    ShowValue();
}

bool TluDateTime::HoldsValue() const {
    // Zero is midnight for a time; for the other kinds it stands for no value.
    return !empty_ && (value_ != 0 || formatting_.Kind() == vuxkTime);
}

AnsiString TluDateTime::Shown(bool showDate, bool showTime) const {
    // Both parts are formatted and the flags choose; neither flag gives an empty text.
    const AnsiString date = FormatDateTime(formatting_.DateFmt(), value_);
    const AnsiString time = FormatDateTime(formatting_.TimeFmt(), value_);
    if (showDate && showTime)
        return formatting_.DateFirst() ? date + formatting_.Separator() + time : time + formatting_.Separator() + date;
    if (showDate) return date;
    if (showTime) return time;
    return {};
}

void TluDateTime::ShowValue() {
    if (!HoldsValue()) return SetText({});
    switch (formatting_.Kind()) {
    case vuxkDate: return SetText(Shown(true, false));
    case vuxkTime: return SetText(Shown(false, true));
    case vuxkBlank: return SetText({});
    // Worked example: a value of 2.5 shows date and time, a whole 3.0 shows the date only, and 0.5
    // shows the time only.
    case vuxkDateTime: return SetText(Shown(DateOf(value_) != 0, TimeOf(value_) != 0));
    }
}

void TluDateTime::OpenPicker() {
    // The kind is read when the picker opens, so the handler uses that kind even if Formatting
    // changes meanwhile.
    const TvuxDateTimeKind kind = formatting_.Kind();
    auto* picker = new TvuxDateTimePickerForm(Application());
    picker->SetDateAndTime->SetOnClick([this, picker, kind](TObject*) {
        // A typed date that cannot be read stores nothing; the picker stays open to mend it.
        if (!picker->TakeTypedDate()) return;
        // The picker's flags are read before it is closed.
        const bool returnsDate = picker->ReturnsDate(), returnsTime = picker->ReturnsTime();
        value_ = picker->PickedValue();
        empty_ = false;
        typing_ = false;
        ShowValue();
        picker->Close();
        // Key is the stored value, data the text shown at that moment.
        RaiseAfterLookup(TVariant::FromDateTime(value_), TVariant(Text()));
        // The text is then set again, replacing any text the AfterLookup handler wrote. For
        // date-time it shows the parts the picker returned, not the parts the value has.
        if (!HoldsValue()) SetText({});
        else if (kind == vuxkDateTime) SetText(Shown(returnsDate, returnsTime));
        else if (kind != vuxkBlank) SetText(Shown(kind == vuxkDate, kind == vuxkTime));
    });
    // The date is offered unless the kind is time, and the time unless it is date; vuxkBlank
    // offers both.
    picker->SetupPicker(kind != vuxkTime, kind != vuxkDate, value_);
    const TPoint at = PickerPosition(picker->Width(), picker->Height());
    DropPicker(picker, this, at.X, at.Y);
}

void TluDateTime::ClearByKey() {
    TluBaseClass::ClearByKey();
    // typing_ true makes later keys go through AcceptWhileTyping, and the next Commit sees the
    // empty text.
    value_ = 0;
    empty_ = true;
    typing_ = true;
}

void TluDateTime::KeyDown(TKey& key, TShiftState shift) {
    // Commit runs before the base class swallows Enter.
    if (key == VK_RETURN) Commit();
    // Backspace counts as typing, so the edited text gets committed.
    if (key == VK_BACK) typing_ = true;
    TluBaseClass::KeyDown(key, shift);
}

void TluDateTime::KeyPress(char& key) {
    // Of the control characters only backspace passes.
    if (static_cast<unsigned char>(key) < 32) {
        if (key != '\b') key = 0;
    } else if (!typing_) {
        // When not typing, the first key decides. A relative start clears the text. A digit clears
        // a fully selected text, or else shows the value in the kind's full form to edit. Any
        // other key is dropped.
        if (StartsRelative(key)) {
            Clear();
            typing_ = true;
        } else if (IsDigit(key)) {
            const AnsiString text = Text();
            if (SelLength() == static_cast<int>(text.size())) {
                Clear();
            } else if (HoldsValue()) {
                const TvuxDateTimeKind kind = formatting_.Kind();
                // Date-time and blank kinds show both parts here, even when the value has one.
                SetText(Shown(kind != vuxkTime, kind != vuxkDate));
            }
            typing_ = true;
        } else {
            key = 0;
        }
    } else if (!AcceptWhileTyping(key)) {
        key = 0;
    }
    // A zeroed key never reaches the edit.
    if (key != 0) TluBaseClass::KeyPress(key);
}

bool TluDateTime::AcceptWhileTyping(char& key) const {
    const AnsiString text = Text();
    // After a relative start only digits and unit letters, in either case, are allowed; a second
    // sign is refused.
    if (!text.empty() && StartsRelative(text.front()))
        return IsDigit(key) || AnsiString("dwmyhnDWMYHN").find(key) != AnsiString::npos;
    const TFormatSettings settings = ReadingSettings();
    const TvuxDateTimeKind kind = formatting_.Kind();
    const bool hasDate = kind == vuxkDate || kind == vuxkDateTime;
    const bool hasTime = kind == vuxkTime || kind == vuxkDateTime;
    // At most two date separators.
    if (key == settings.DateSeparator && hasDate) return std::count(text.begin(), text.end(), key) < 2;
    // Worked example: with ":" as time separator, typing "12.30" gives "12:30". When the date
    // separator is also ".", the date branch above takes it first.
    if ((key == '.' || key == settings.TimeSeparator) && hasTime) {
        if (std::count(text.begin(), text.end(), settings.TimeSeparator) >= 2) return false;
        key = settings.TimeSeparator;
        return true;
    }
    if (key == ' ') return std::count(text.begin(), text.end(), ' ') < 2;
    // A twelve-hour time is typed back with its marker ("PM").
    if (hasTime && !text.empty() && IsAmPmLetter(key, settings)) return true;
    return IsDigit(key) || StartsRelative(key);
}

void TluDateTime::Commit() {
    // typing_ is cleared before reading, so a rejected text is not committed again on the next
    // Enter or exit.
    if (!typing_) return;
    typing_ = false;
    const AnsiString text = Text();
    // Empty text clears the value; nothing needs showing.
    if (text.empty()) {
        value_ = 0;
        empty_ = true;
        return;
    }
    // Reading starts from the current value, so "+3" counts from it.
    TDateTime value = value_;
    AnsiString message;
    rejected_.clear();
    if (DateTimeFromText(formatting_.Kind(), text, value, message, ReadingSettings())) {
        value_ = value;
        empty_ = false;
        ShowValue();
    } else if (!message.empty()) {
        rejected_ = text;
        SetText(message);
    } else {
        // A text that was no candidate puts the shown value back.
        ShowValue();
    }
}

TFormatSettings TluDateTime::ReadingSettings() const {
    // Reads with the settings of the shown formats, so the shown text reads back.
    return SettingsForFormats(FormatSettings(), formatting_.DateFmt(), formatting_.TimeFmt());
}

void TluDateTime::DoExit() {
    // Commits before the base class hides the button.
    Commit();
    TluBaseClass::DoExit();
}

// --- TluCalc --------------------------------------------------------------------------------------

TluCalc::TluCalc(TComponent* owner) : TluBaseClass(owner) {
    SetAlignment(taRightJustify);
    Button().SetOnDrawCaption([this](TCanvas& canvas, const TRect& area) {
        // buttonChar_ is read at paint time, so SetButtonChar's Invalidate is enough.
        DrawButtonText(canvas, area, AnsiString(1, buttonChar_));
    });
}

AnsiString ReducedNumber(std::string_view text) {
    // Worked example: with decimal ".", "1,234.50 kg" becomes "1234.50". Signs are kept wherever
    // they stand.
    const char decimal = FormatSettings().DecimalSeparator;
    AnsiString reduced;
    for (char c : text)
        if (IsDigit(c) || c == '+' || c == '-' || c == decimal) reduced += c;
    return reduced;
}

AnsiString TluCalc::ValueText() const { return ReducedNumber(Text()); }

double TluCalc::Value() const {
    double value = 0;
    // An unreadable or infinite number counts as 0.
    if (!TryStrToFloat(ValueText(), value) || !std::isfinite(value)) return 0;
    return value;
}

void TluCalc::SetText(const AnsiString& text) {
    const AnsiString reduced = ReducedNumber(text);
    double value = 0;
    // Text that does not read as a number is kept as its reduced characters, such as a lone "-".
    if (reduced.empty() || !TryStrToFloat(reduced, value)) return TluBaseClass::SetText(reduced);
    AnsiString shown;
    // An empty or unusable DisplayFormat falls back to DecimalPlaces.
    if (displayFormat_.empty() || !FormatWithDisplayFormat(displayFormat_, value, shown))
        shown = FormatCalcNumber(value, decimalPlaces_);
    TluBaseClass::SetText(shown);
}

// Worked example: 25 becomes 18 and -1 becomes 0; the shown text is not redone.
void TluCalc::SetDecimalPlaces(int places) { decimalPlaces_ = std::clamp(places, 0, 18); }

void TluCalc::SetButtonChar(char c) {
    buttonChar_ = c;
    Button().Invalidate();
}

void TluCalc::SetDisplayFormat(const AnsiString& format) {
    displayFormat_ = format;
    // Shows the current text again in the new format.
    SetText(Text());
}

void TluCalc::OpenPicker() { OpenCalculator(ValueText()); }

void TluCalc::OpenCalculator(const AnsiString& expression) {
    auto* calc = new TvuxCalcForm(Application());
    calc->Expression->SetText(expression);
    // Caret at the end of the expression.
    calc->Expression->SetSelStart(static_cast<int>(expression.size()));
    calc->SetDecimalPlaces(decimalPlaces_);
    calc->SetAnimateDropDown(false);
    calc->SetOnSaveValue([this, calc](TObject*) {
        const AnsiString result = calc->FormattedResult();
        // A refused result leaves the calculator open.
        if (!SignAllowed(result)) return;
        SetText(result);
        calc->Close();
        // Key is the shown text, data the value text.
        RaiseAfterLookup(TVariant(Text()), TVariant(ValueText()));
    });
    const TPoint at = PickerPosition(calc->Width(), calc->Height());
    DropPicker(calc, this, at.X, at.Y);
}

bool TluCalc::SignAllowed(const AnsiString& result) const {
    // An empty result, or one with both signs allowed, passes.
    if (result.empty() || (positives_ && negatives_)) return true;
    const bool negative = result.front() == '-';
    if ((positives_ && !negative) || (negatives_ && negative)) return true;
    double value = 0;
    // Otherwise only zero passes: with negatives off, "-0.00" reads as 0 and is taken.
    return TryStrToFloat(ReducedNumber(result), value) && value == 0;
}

void TluCalc::KeyDown(TKey& key, TShiftState shift) {
    // Shift alone with Delete or Backspace clears the field.
    if (shift == TShiftState{ssShift} && (key == VK_DELETE || key == VK_BACK)) {
        ClearByKey();
        key = 0;
        return;
    }
    TluBaseClass::KeyDown(key, shift);
}

void TluCalc::KeyPress(char& key) {
    const char decimal = FormatSettings().DecimalSeparator;
    if (static_cast<unsigned char>(key) >= 32) {
        const AnsiString text = Text();
        // Disallowed signs are dropped before any other rule.
        if ((key == '-' && !negatives_) || (key == '+' && !positives_)) {
            key = 0;
        } else if (key == '-' && text.empty()) {
            // A sign typed into the empty field stays there.
        } else if (key == decimal) {
            // No decimal separator when there are no places, or when one is already in the text.
            if (decimalPlaces_ == 0 || text.find(decimal) != AnsiString::npos) key = 0;
        } else if (IsCalcOperator(key)) {
            const char op = key;
            key = 0;
            // Worked example: value "12.50" and '*' give "12.50\n* "; the operator is not typed
            // into the field.
            OpenCalculator(ValueText() + "\n" + AnsiString(1, op) + " ");
        } else if (!IsDigit(key)) {
            key = 0;
        }
    }
    if (key != 0) TluBaseClass::KeyPress(key);
}

void TluCalc::DoEnter() {
    // Entering shows the bare value text, bypassing this class's formatting, and selects it all.
    TluBaseClass::SetText(ValueText());
    SelectAll();
    TluBaseClass::DoEnter();
}

void TluCalc::DoExit() {
    // Leaving formats with DecimalPlaces only, not DisplayFormat; empty text stays empty.
    if (!ValueText().empty()) TluBaseClass::SetText(FormatCalcNumber(Value(), decimalPlaces_));
    TluBaseClass::DoExit();
}

} // namespace vux
