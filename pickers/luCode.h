#pragma once
// The lookup edits: one-line flat edits with a small gradient button at their right edge that
// opens a picker. TluBaseClass gives the common look and behaviour, TluDateTime holds a
// date-time and opens the date and time picker, TluCalc holds a number and opens the
// calculator.
//
// Look: the flat edit's border (BorderColor, BorderColorHot under the pointer, ColorEditing
// while focused; vuxEditsSource.h). The button shows while the control has the focus or the
// pointer is over it, and only with LookupAllowed; typed text never runs under it. Keys: Ctrl+A
// selects all, Ctrl+C copies, Ctrl+X cuts, Ctrl+D clears the text and raises OnClear; Enter is
// swallowed. A right-button press raises OnRightClick, its release shows the pop-up menu.
//
// Lookup (the button's click or a double click on the field, only with LookupAllowed): raises
// BeforeLookup; then OnLookup when assigned, instead of the built-in picker. The picker drops
// down from the control's bottom-left corner, moved left to end at the control's right edge when
// it would pass the work area's right edge and up by its own height when it would pass the
// bottom; AfterLookup is raised once a value has been taken from it.

#include "Events.h"
#include "PickUtils.h"
#include "Variant.h"
#include "vuxEditSideButton.h"
#include "vuxEditsSource.h"

namespace vux {

class TluBaseClass;

using TluDrawCaptionEvent = std::function<void(TCanvas& DrawOn, const TRect& Area)>;

// The built-in button: its frame in the owner's current border colour, the line down its left
// edge in the parent's colour, then OnDrawCaption for its face.
class TluButton : public TvuxEditSideButton {
public:
    explicit TluButton(TluBaseClass* owner);

    const TluDrawCaptionEvent& OnDrawCaption() const { return onDrawCaption_; }
    void SetOnDrawCaption(TluDrawCaptionEvent handler) { onDrawCaption_ = std::move(handler); }

protected:
    TColor FrameColour() const override;
    TColor EdgeColour() const override;
    void Paint() override;

private:
    TluBaseClass* edit_;
    TluDrawCaptionEvent onDrawCaption_;
};

enum TAfterLookupMode { alInternal, alExternal };
using TAfterLookupEvent =
    std::function<void(TObject* Sender, const TVariant& Key, const TVariant& Data, TAfterLookupMode alMode)>;

class TluBaseClass : public TvuxEdit {
public:
    // 121 x 19 (never below 17 high), the lookup hint, the button hidden.
    explicit TluBaseClass(TComponent* owner);

    // Shows or hides the button at once.
    bool LookupAllowed() const { return lookupAllowed_; }
    void SetLookupAllowed(bool on);
    // The button's gradient: top colour, top colour under the pointer, bottom colour.
    TColor ButtonColor() const { return button_->ColorBegin(); }
    void SetButtonColor(TColor colour) { button_->SetColorBegin(colour); }
    TColor ButtonColorHot() const { return button_->HotColorBegin(); }
    void SetButtonColorHot(TColor colour) { button_->SetHotColorBegin(colour); }
    TColor ButtonGradientTo() const { return button_->ColorEnd(); }
    void SetButtonGradientTo(TColor colour);
    TluButton& Button() { return *button_; }
    // The colour the border is drawn in now (BorderColorHot while hot; the control's colour for
    // clNone).
    TColor CurrentBorderColor() const;

    // Opens the picker (see above); does nothing without LookupAllowed.
    void Lookup();

    const TNotifyEvent& OnClear() const { return onClear_; }
    void SetOnClear(TNotifyEvent handler) { onClear_ = std::move(handler); }
    const TNotifyEvent& BeforeLookup() const { return beforeLookup_; }
    void SetBeforeLookup(TNotifyEvent handler) { beforeLookup_ = std::move(handler); }
    const TNotifyEvent& OnLookup() const { return onLookup_; }
    void SetOnLookup(TNotifyEvent handler) { onLookup_ = std::move(handler); }
    const TAfterLookupEvent& AfterLookup() const { return afterLookup_; }
    void SetAfterLookup(TAfterLookupEvent handler) { afterLookup_ = std::move(handler); }

    // Where a picker of the given size drops down, in screen coordinates.
    TPoint PickerPosition(int pickerWidth, int pickerHeight) const;

protected:
    // The built-in picker; the base class has none.
    virtual void OpenPicker() {}
    void RaiseAfterLookup(const TVariant& key, const TVariant& data);
    // Ctrl+D: clears the text and raises OnClear.
    virtual void ClearByKey();

    void KeyDown(TKey& key, TShiftState shift) override;
    void DblClick() override;
    void DoEnter() override;
    void DoExit() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Resize() override;

private:
    void PlaceButton();
    void ShowButton(bool show);

    TluButton* button_;
    bool lookupAllowed_ = true;
    TNotifyEvent onClear_, beforeLookup_, onLookup_;
    TAfterLookupEvent afterLookup_;
};

class TluDateTime;

// The text reduced to what a number is written with: digits, "+", "-" and the locale's decimal
// separator.
AnsiString ReducedNumber(std::string_view text);

// How a TluDateTime shows its value; a change shows the value again. The formats start as the
// locale's short date format and short time format, and typed text is read with the settings of
// the formats (SettingsForFormats), so that what is shown reads back as the same value.
class TFormatting : public TPersistent {
public:
    explicit TFormatting(TluDateTime* owner);

    const AnsiString& DateFmt() const { return dateFmt_; }
    void SetDateFmt(const AnsiString& format);
    const AnsiString& TimeFmt() const { return timeFmt_; }
    void SetTimeFmt(const AnsiString& format);
    const AnsiString& Separator() const { return separator_; }
    void SetSeparator(const AnsiString& separator);
    bool DateFirst() const { return dateFirst_; }
    void SetDateFirst(bool on);
    TvuxDateTimeKind Kind() const { return kind_; }
    void SetKind(TvuxDateTimeKind kind);

    void Assign(const TPersistent& source) override;

private:
    void Changed();

    TluDateTime* owner_;
    AnsiString dateFmt_, timeFmt_;
    AnsiString separator_ = " ";
    bool dateFirst_ = true;
    TvuxDateTimeKind kind_ = vuxkDate;
};

// A date-time value. Typing: "+", "-", "I" or "i" begin a relative expression (only digits and
// the unit letters d, w, m, y, h, n follow); a digit begins an absolute date or time in the form
// of Formatting's date, time or date and time by Kind (at most two date separators, two time
// separators, a "." typed as the time separator, two spaces). Enter or leaving commits what was
// typed with DateTimeFromText (PickUtils.h) and the settings of Formatting's formats, counting
// from the present value: an empty text gives zero and no value, a text it cannot read shows
// its message ("DATE ERROR") and keeps the value; RejectedText then tells what had been typed.
// Ctrl+D clears the value. Zero is a value of its own for the kind time (midnight, shown
// "00:00"); for the other kinds it stands for no value and shows an empty text.
class TluDateTime : public TluBaseClass {
public:
    explicit TluDateTime(TComponent* owner);

    TDateTime luDateTime() const { return value_; }
    // Whether the control holds a value: not cleared, and not zero unless the kind is time.
    bool HoldsValue() const;
    // Shows the value: no value as an empty text; vuxkDate by DateFmt, vuxkTime by TimeFmt,
    // vuxkBlank not at all, vuxkDateTime by the parts the value has (date and time joined by
    // Separator, date first unless DateFirst is off).
    void SetluDateTime(TDateTime value);
    TFormatting& Formatting() { return formatting_; }
    void SetFormatting(const TFormatting& formatting) { formatting_.Assign(formatting); }
    // The user has typed since the last commit.
    bool Typing() const { return typing_; }
    // The text of the last commit that could not be read; empty after one that could.
    const AnsiString& RejectedText() const { return rejected_; }
    // The settings that read what the control shows.
    TFormatSettings ReadingSettings() const;

    // Shows the value again (after a change of Formatting).
    void ShowValue();
    // Takes what the user has typed as Enter does; does nothing when nothing was typed.
    void Commit();

protected:
    void OpenPicker() override;
    void ClearByKey() override;
    void KeyDown(TKey& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DoExit() override;

private:
    bool AcceptWhileTyping(char& key) const;
    AnsiString Shown(bool showDate, bool showTime) const;

    TFormatting formatting_{this};
    TDateTime value_ = 0;
    bool empty_ = true;
    bool typing_ = false;
    AnsiString rejected_;
};

// A number. The value text is the shown text reduced to digits, "+", "-" and the decimal
// separator. Typing accepts digits and, with DecimalPlaces, one decimal separator; an operator
// ("+", "-", "*", "/", "%", "@") opens the calculator with the value and a new line for that
// operator ("-" typed into an empty field stays there as a sign). The calculator's result is
// taken only when its sign is allowed (Positives, Negatives; zero always).
class TluCalc : public TluBaseClass {
public:
    explicit TluCalc(TComponent* owner);

    // The given text reduced like the value text; shown formatted with "%" + DisplayFormat when
    // that is set (a C-style format of a double, such as ".3f"), else with thousands separators
    // and DecimalPlaces decimals; empty stays empty.
    void SetText(const AnsiString& text) override;
    // 2 at first; 0 to 18.
    int DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(int places);
    char ButtonChar() const { return buttonChar_; }
    void SetButtonChar(char c);
    const AnsiString& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const AnsiString& format);
    bool Positives() const { return positives_; }
    void SetPositives(bool on) { positives_ = on; }
    bool Negatives() const { return negatives_; }
    void SetNegatives(bool on) { negatives_ = on; }

    AnsiString ValueText() const;
    // The value text read as a number; 0 when it cannot be read.
    double Value() const;

protected:
    void OpenPicker() override;
    void KeyDown(TKey& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DoEnter() override;
    void DoExit() override;

private:
    void OpenCalculator(const AnsiString& expression);
    bool SignAllowed(const AnsiString& result) const;

    int decimalPlaces_ = 2;
    char buttonChar_ = '=';
    AnsiString displayFormat_;
    bool positives_ = true;
    bool negatives_ = true;
};

} // namespace vux
