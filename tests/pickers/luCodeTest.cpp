/*
 * Tests the two lookup edits, one for dates and times and one for numbers with a calculator, on a
 * real form that has a third edit to move the focus to. The fixture records every (key, data) pair
 * that either edit hands to its after-lookup handler, so a test can tell whether a picker returned
 * a result. Pickers run their own modal loop, so the call that opens one does not return until it
 * closes. WhenOpen must therefore be scheduled before the click or key that opens the picker: its
 * zero-delay timer then fires inside the picker's loop. The clock and locale are fixed, so dates
 * read day first and numbers use ',' for thousands and '.' for decimals.
 */
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "CalcExpression.h"
#include "Convert.h"
#include "LocaleTable.h"
#include "PickerProbe.h"
#include "RecordingPrompt.h"
#include "luCode.h"
#include "vuxCalc.h"
#include "vuxDateTimePicker.h"

namespace vux {
namespace {

using test::At;
using test::ClickOn;
using test::Key;
using test::Type;

// Friday 10 May 2024 14:35 is "now".
const TDateTime kNow = At(2024, 5, 10, 14, 35);

// The picker of type T the lookup has open, or nullptr.
template <typename T>
T* OpenPicker() {
    // Only visible pickers count, so a picker that has been closed but not yet destroyed reads as
    // nullptr.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* picker = dynamic_cast<T*>(widget); picker && picker->isVisible()) return picker;
    return nullptr;
}

// Runs work on the picker of type T once it is open (looking again for a while, as events
// may run before the picker opens), then closes the picker if work left it open, so that a
// failing test cannot hang in the picker's loop.
template <typename T>
void WhenOpen(std::function<void(T&)> work, bool* opened, int attempts = 50) {
    // The zero-delay timer fires from whatever event loop runs next, which is the picker's modal
    // loop once the opening call has entered it.
    QTimer::singleShot(0, [work, opened, attempts] {
        T* picker = OpenPicker<T>();
        *opened = picker != nullptr;
        if (!picker) {
            // Each retry schedules itself again with one attempt fewer; with the default of 50,
            // after 50 empty passes *opened stays false, and the test's EXPECT_TRUE(opened) fails
            // instead of waiting for ever.
            if (attempts > 1) WhenOpen(work, opened, attempts - 1);
            return;
        }
        work(*picker);
        // Looks again rather than closing at once, because work normally ends the picker through
        // its own buttons; Close is reached only when work left it showing, for example after a
        // failed expectation.
        if (OpenPicker<T>()) picker->Close();
    });
}

// Each test gets a fresh form in which focus starts on `other`, so the first Focus on a lookup
// edit is a real focus change that shows its button and reformats its text.
class LookupEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureUiApp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 400, 200);
        // Each edit is created with the form as owner, so form.reset() in TearDown frees it; the
        // raw pointers must not be used after that.
        dates = new TluDateTime(form.get());
        dates->SetParent(form.get());
        dates->SetBounds(10, 10, 150, 19);
        number = new TluCalc(form.get());
        number->SetParent(form.get());
        number->SetBounds(10, 40, 150, 19);
        other = new TvuxEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(200, 10, 100, 19);
        // Any after-lookup mode other than alExternal fails whichever test made the lookup.
        for (TluBaseClass* edit : {static_cast<TluBaseClass*>(dates), static_cast<TluBaseClass*>(number)})
            edit->SetAfterLookup([this](TObject*, const TVariant& key, const TVariant& data, TAfterLookupMode mode) {
                lookups.push_back({key, data});
                EXPECT_EQ(mode, alExternal);
            });
        form->Show();
        // Key and focus events reach only the active window, so the test stops here if the form
        // never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        Focus(*other);
    }
    void TearDown() override { form.reset(); }

    void Focus(TControl& control) {
        control.SetFocus();
        // Runs the pending focus handlers (button shown, number reformatted or committed) before
        // the caller checks anything.
        QApplication::processEvents();
    }
    // Typed into the control after giving it the focus with everything selected.
    void TypeInto(TluBaseClass& edit, const char* text) {
        Focus(edit);
        // With everything selected, the typed text replaces the current value instead of being
        // inserted into it.
        edit.SelectAll();
        Type(edit, text);
    }

    // The expected strings below depend on this: kNow is the clock, and the formats give
    // "10/05/2024" and "1,234.50".
    test::TFixedLocaleAndClock locale{kNow};
    // Messages are recorded instead of shown, so an evaluation error cannot block the test in a
    // dialog.
    test::TScopedPrompt prompt;
    std::unique_ptr<TForm> form;
    TluDateTime* dates = nullptr;
    TluCalc* number = nullptr;
    TvuxEdit* other = nullptr;
    std::vector<std::pair<TVariant, TVariant>> lookups;
};

TEST_F(LookupEditTest, DateTimeShowsTheValueByKindAndFormatting) {
    EXPECT_EQ(dates->Height(), 19);
    EXPECT_EQ(dates->Text(), "");
    dates->Formatting().SetKind(vuxkDateTime);
    // Under vuxkDateTime a value at midnight shows the date alone; the picker test further on
    // shows when midnight keeps its "00:00".
    dates->SetluDateTime(At(2024, 5, 10));
    EXPECT_EQ(dates->Text(), "10/05/2024");
    dates->SetluDateTime(kNow);
    EXPECT_EQ(dates->Text(), "10/05/2024 14:35");
    // Formatting changes re-render the current value straight away, without setting it again.
    dates->Formatting().SetDateFirst(false);
    EXPECT_EQ(dates->Text(), "14:35 10/05/2024");
    dates->Formatting().SetKind(vuxkTime);
    EXPECT_EQ(dates->Text(), "14:35");
    dates->Formatting().SetKind(vuxkBlank);
    EXPECT_EQ(dates->Text(), "");
    dates->Formatting().SetKind(vuxkDate);
    dates->Formatting().SetDateFmt("yyyy-mm-dd");
    EXPECT_EQ(dates->Text(), "2024-05-10");
}

// Under each locale a date edit starts with the locale's formats, and what it shows, typed back,
// is the same value; a number edit shows and reads the locale's decimal separator.
TEST_F(LookupEditTest, WhatTheEditsShowReadsBackUnderEveryLocale) {
    for (const auto& locale : test::FourLocales()) {
        SCOPED_TRACE(locale.name);
        const test::TLocaleGuard guard(locale.conventions);
        // Created after the guard, so the new edit takes that locale's short date format; it is
        // deleted at the end of each pass.
        auto* edit = new TluDateTime(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 70, 180, 19);
        edit->SetVisible(true);
        EXPECT_EQ(edit->Formatting().DateFmt(), FormatSettings().ShortDateFormat);
        for (TvuxDateTimeKind kind : {vuxkDate, vuxkDateTime}) {
            edit->Formatting().SetKind(kind);
            const TDateTime value = kind == vuxkDate ? At(2008, 12, 25) : At(2008, 12, 25, 13, 45);
            edit->SetluDateTime(value);
            const AnsiString shown = edit->Text();
            // Changes the value first, so the checks after Enter can only pass if the typed text
            // was read back.
            edit->SetluDateTime(At(2001, 1, 1));
            TypeInto(*edit, shown.c_str());
            Key(*edit, Qt::Key_Return);
            EXPECT_EQ(edit->RejectedText(), "") << shown;
            EXPECT_DOUBLE_EQ(edit->luDateTime(), value) << shown;
            EXPECT_EQ(edit->Text(), shown);
        }
        // `number` was built under the fixed locale, yet it must follow the guard: FloatToStr and
        // FormatCalcNumber both use the current conventions.
        number->SetDecimalPlaces(2);
        number->SetText(FloatToStr(1234.5));
        EXPECT_EQ(number->Text(), FormatCalcNumber(1234.5, 2));
        EXPECT_DOUBLE_EQ(number->Value(), 1234.5) << number->Text();
        delete edit;
    }
}

TEST_F(LookupEditTest, DateTimeAcceptsTypedRelativeAndAbsoluteDates) {
    dates->SetluDateTime(At(2024, 5, 10));
    // Three days on from 10 May gives 13 May; until Enter the text is only typed, not committed.
    TypeInto(*dates, "+3d");
    EXPECT_TRUE(dates->Typing());
    Key(*dates, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(dates->luDateTime(), At(2024, 5, 13));
    EXPECT_EQ(dates->Text(), "13/05/2024");

    TypeInto(*dates, "99/99/9999");
    Key(*dates, Qt::Key_Return);
    // A date that cannot exist shows "DATE ERROR" but keeps the last good value.
    EXPECT_EQ(dates->Text(), "DATE ERROR");
    EXPECT_DOUBLE_EQ(dates->luDateTime(), At(2024, 5, 13));

    // Leaving commits as Enter does; a compact date reads day first.
    TypeInto(*dates, "010624");
    Focus(*other);
    EXPECT_DOUBLE_EQ(dates->luDateTime(), At(2024, 6, 1));
    EXPECT_EQ(dates->Text(), "01/06/2024");
}

TEST_F(LookupEditTest, DateTimeRefusesKeysTheTypedFormsDoNotUse) {
    // Each refused key is dropped, so "01/02/20/24x" loses its third '/' and the 'x', which leaves
    // "01/02/2024".
    TypeInto(*dates, "01/02/20/24x");
    EXPECT_EQ(dates->Text(), "01/02/2024"); // a third separator and letters are refused
    TypeInto(*dates, "+3qd");
    EXPECT_EQ(dates->Text(), "+3d");
    Focus(*other);
    TypeInto(*dates, "q");
    EXPECT_FALSE(dates->Typing()); // a letter does not start typing

    dates->Formatting().SetKind(vuxkTime);
    // '.' is shown as ':'; the third separator is refused, so "15" and "9" run together as "159".
    TypeInto(*dates, "10.30:15:9");
    EXPECT_EQ(dates->Text(), "10:30:159"); // "." is the time separator, at most two

    // Ctrl+D clears the value and raises OnClear.
    int cleared = 0;
    dates->SetOnClear([&](TObject*) { ++cleared; });
    dates->SetluDateTime(kNow);
    Focus(*dates);
    // Ctrl+D sets the value to 0 and empties the text.
    Key(*dates, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(dates->luDateTime(), 0);
    EXPECT_EQ(dates->Text(), "");
}

TEST_F(LookupEditTest, DateTimeLookupReturnsTheDayPickedInThePicker) {
    dates->SetluDateTime(At(2024, 5, 10));
    Focus(*dates);
    ASSERT_TRUE(dates->Button().Visible());
    bool opened = false;
    // Picks Tuesday 14 May in the grid and confirms with SetDate.
    WhenOpen<TvuxDateTimePickerForm>(
        [](TvuxDateTimePickerForm& picker) {
            EXPECT_EQ(picker.Caption(), "Date Picker");
            EXPECT_DOUBLE_EQ(picker.PickedValue(), At(2024, 5, 10));
            const TRect cell = picker.DateGrid->CellRect(2 + 14, 5); // Tuesday 14 May
            QTest::mouseClick(picker.DateGrid, Qt::LeftButton, Qt::NoModifier, QPoint(cell.Left + 5, cell.Top + 5));
            ClickOn(*picker.SetDate);
        },
        &opened);
    // Blocks in the picker's loop until the scheduled work closes it.
    ClickOn(dates->Button());
    EXPECT_TRUE(opened);
    EXPECT_EQ(OpenPicker<TvuxDateTimePickerForm>(), nullptr);
    EXPECT_DOUBLE_EQ(dates->luDateTime(), At(2024, 5, 14));
    EXPECT_EQ(dates->Text(), "14/05/2024");
    // Exactly one lookup: the picked date as the key and its shown text as the data.
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_DOUBLE_EQ(lookups[0].first.AsDateTime(), At(2024, 5, 14));
    EXPECT_EQ(lookups[0].second.AsString(), "14/05/2024");
}

TEST_F(LookupEditTest, DateTimeLookupOfDateAndTimeShowsThePartsReturned) {
    dates->Formatting().SetKind(vuxkDateTime);
    dates->SetluDateTime(At(2024, 5, 10, 9, 0));
    bool opened = false;
    WhenOpen<TvuxDateTimePickerForm>(
        [](TvuxDateTimePickerForm& picker) {
            // The first hour cell and the first minute cell give 00:00, so the value comes back at
            // midnight of the same day.
            const TRect hour = picker.HourGrid->CellRect(0, 0);
            QTest::mouseClick(picker.HourGrid, Qt::LeftButton, Qt::NoModifier, QPoint(hour.Left + 5, hour.Top + 5));
            const TRect minute = picker.MinuteGrid->CellRect(0, 0);
            QTest::mouseClick(picker.MinuteGrid, Qt::LeftButton, Qt::NoModifier, QPoint(minute.Left + 5, minute.Top + 5));
            ClickOn(*picker.SetDateAndTime);
        },
        &opened);
    // A double-click on the edit opens the picker just as the button does.
    QTest::mouseDClick(test::KeyTarget(*dates), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(opened);
    // Midnight picked with both parts returned still shows the time.
    EXPECT_DOUBLE_EQ(dates->luDateTime(), At(2024, 5, 10));
    EXPECT_EQ(dates->Text(), "10/05/2024 00:00");
}

TEST_F(LookupEditTest, CalcFormatsTypedNumbersOnLeaving) {
    // While focused, the edit keeps the text exactly as typed.
    TypeInto(*number, "1234.5");
    EXPECT_EQ(number->Text(), "1234.5");
    Focus(*other);
    // Leaving adds thousands separators and pads to the default of two decimals.
    EXPECT_EQ(number->Text(), "1,234.50");
    EXPECT_DOUBLE_EQ(number->Value(), 1234.5);
    Focus(*number);
    EXPECT_EQ(number->Text(), "1234.50");
    // Entering drops the separators and selects the whole text: "1234.50" is 7 characters.
    EXPECT_EQ(number->SelLength(), 7);

    TypeInto(*number, "12a.3.4");
    EXPECT_EQ(number->Text(), "12.34"); // letters and a second decimal separator are refused
    number->SetDecimalPlaces(0);
    TypeInto(*number, "7.5");
    // With no decimal places the '.' is refused, so "7.5" becomes "75".
    EXPECT_EQ(number->Text(), "75");

    number->SetText("-1,234.567");
    // SetText also formats: -1234.567 rounded to no decimals gives "-1,235".
    EXPECT_EQ(number->Text(), "-1,235");
    number->SetText("");
    EXPECT_EQ(number->Text(), "");
    // A display format overrides the decimal places: ".3f" shows three.
    number->SetDisplayFormat(".3f");
    number->SetText("1234.5");
    EXPECT_EQ(number->Text(), "1234.500");
}

TEST_F(LookupEditTest, CalcOperatorKeyOpensTheCalculatorAndTakesItsResult) {
    number->SetText("12");
    Focus(*number);
    ASSERT_EQ(number->Text(), "12.00");
    bool opened = false;
    // Typing '*' in the edit opens the calculator with the value on the first line and "* "
    // starting the next line; "3=" then saves 12 * 3 = 36.
    WhenOpen<TvuxCalcForm>(
        [](TvuxCalcForm& calc) {
            EXPECT_EQ(calc.Expression->Text(), "12.00\r\n* ");
            EXPECT_EQ(calc.DecimalPlaces(), 2);
            Type(*calc.Expression, "3=");
        },
        &opened);
    Type(*number, "*");
    EXPECT_TRUE(opened);
    EXPECT_EQ(number->Text(), "36.00");
    ASSERT_EQ(lookups.size(), 1u);
    // Both the key and the data of the lookup are the formatted result text.
    EXPECT_EQ(lookups[0].first.AsString(), "36.00");
    EXPECT_EQ(lookups[0].second.AsString(), "36.00");
}

TEST_F(LookupEditTest, CalcKeepsTheCalculatorOpenOnAFailingExpression) {
    number->SetText("1");
    Focus(*number);
    bool opened = false, stillOpen = false;
    AnsiString kept;
    // 1 / 0 cannot be evaluated, so the calculator stays open with its expression; WhenOpen closes
    // it afterwards, and no lookup is recorded.
    WhenOpen<TvuxCalcForm>(
        [&](TvuxCalcForm& calc) {
            Type(*calc.Expression, "/0");
            ClickOn(*calc.SaveValue);
            stillOpen = calc.isVisible();
            kept = calc.Expression->Text();
        },
        &opened);
    ClickOn(number->Button());
    EXPECT_TRUE(opened);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(kept, "1.00\r\n/ 0");
    EXPECT_EQ(prompt->Texts(), std::vector<std::string>{"Unable to evaluate the entered expression."});
    EXPECT_TRUE(lookups.empty());
}

TEST_F(LookupEditTest, EscapeClosesThePickerWithoutAResult) {
    number->SetText("5");
    Focus(*number);
    bool opened = false;
    // Escape closes the calculator with "+1" unsaved, so the edit keeps "5.00" and no lookup is
    // recorded.
    WhenOpen<TvuxCalcForm>(
        [](TvuxCalcForm& calc) {
            Type(*calc.Expression, "+1");
            Key(*calc.Expression, Qt::Key_Escape);
        },
        &opened);
    ClickOn(number->Button());
    EXPECT_TRUE(opened);
    EXPECT_EQ(OpenPicker<TvuxCalcForm>(), nullptr);
    EXPECT_EQ(number->Text(), "5.00");
    EXPECT_TRUE(lookups.empty());
}

TEST_F(LookupEditTest, CalcWithoutNegativesRefusesMinusAndNegativeResults) {
    // With negatives off, the '-' key is refused and only "5" is typed.
    number->SetNegatives(false);
    TypeInto(*number, "-5");
    EXPECT_EQ(number->Text(), "5");
    Focus(*number);
    bool opened = false, stillOpen = false;
    WhenOpen<TvuxCalcForm>(
        [&](TvuxCalcForm& calc) {
            // 5 - 9 = -4 is refused and the calculator stays open; 5 - 5 = 0 is then saved, so
            // exactly one lookup is recorded.
            calc.Expression->SetText("5-9");
            ClickOn(*calc.SaveValue);
            stillOpen = calc.isVisible();
            calc.Expression->SetText("5-5"); // zero is always allowed
            ClickOn(*calc.SaveValue);
        },
        &opened);
    ClickOn(number->Button());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(number->Text(), "0.00");
    EXPECT_EQ(lookups.size(), 1u);
}

// No WhenOpen here: OnLookup takes the place of the picker, so nothing opens to block the button
// click.
TEST_F(LookupEditTest, LookupNeedsLookupAllowedAndOnLookupReplacesThePicker) {
    int before = 0, own = 0;
    number->SetBeforeLookup([&](TObject*) { ++before; });
    number->SetOnLookup([&](TObject*) { ++own; });
    Focus(*number);
    ClickOn(number->Button());
    EXPECT_EQ(before, 1);
    EXPECT_EQ(own, 1);

    // Once lookups are not allowed, the button hides, and neither the double-click nor a direct
    // Lookup() call runs either handler.
    number->SetLookupAllowed(false);
    EXPECT_FALSE(number->Button().Visible());
    QTest::mouseDClick(test::KeyTarget(*number), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    number->Lookup();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(own, 1);
}

TEST_F(LookupEditTest, PickersDropFromTheBottomLeftCornerAndStayOnTheWorkArea) {
    const TRect area = Screen().WorkAreaRect();
    const TPoint corner = number->ClientToScreen({0, 0});
    // By default the picker's top-left corner sits at the control's bottom-left corner.
    EXPECT_EQ(number->PickerPosition(100, 50), (TPoint{corner.X, corner.Y + number->Height()}));
    // Too wide: the right edges line up; too high: above the control; never below 1.
    const int wide = area.Right - corner.X + 10;
    // A picker 10 pixels wider than the room to the right of the corner is moved left so its right
    // edge meets the control's right edge; it is never placed left of 1.
    EXPECT_EQ(number->PickerPosition(wide, 50).X, std::max(corner.X + number->Width() - wide, 1));
    const int high = area.Bottom - corner.Y;
    // A picker taller than the room below the corner is placed above the control, and never above
    // 1.
    EXPECT_EQ(number->PickerPosition(100, high).Y, std::max(corner.Y - high, 1));
    // A picker twice the work area's size in both directions falls back to (1, 1).
    EXPECT_EQ(number->PickerPosition(area.Right * 2, area.Bottom * 2), (TPoint{1, 1}));
}

TEST_F(LookupEditTest, ButtonShowsWithFocusOrPointerAndPaintsItsGradient) {
    EXPECT_FALSE(number->Button().Visible());
    Focus(*number);
    EXPECT_TRUE(number->Button().Visible());
    EXPECT_EQ(number->Color(), 0x97FFFFu);
    const TluButton& button = number->Button();
    // The button is square, as tall as the edit less 3, and ends one pixel inside the edit's right
    // edge.
    EXPECT_EQ(button.Width(), button.Height());
    EXPECT_EQ(button.Height(), number->Height() - 3);
    EXPECT_EQ(button.Left() + button.Width(), number->Width() - 1);
    const QImage image = test::Grab(number->Button());
    EXPECT_EQ(test::PixelAt(image, 0, 5), number->Color()); // the line in the parent's colour
    EXPECT_EQ(test::PixelAt(image, button.Width() - 1, 5), number->CurrentBorderColor());
    // Silver at the top to white at the bottom, inside the frame.
    const TColor top = test::PixelAt(image, 2, 1), bottom = test::PixelAt(image, 2, button.Height() - 2);
    // Only the low byte of each colour is checked, within ranges, so the exact steps of the
    // gradient do not matter.
    EXPECT_GE(top & 0xFF, 0xC0u);
    EXPECT_LT(top & 0xFF, 0xD0u);
    EXPECT_GT(bottom & 0xFF, 0xF0u);
    Focus(*other);
    EXPECT_FALSE(number->Button().Visible());
}

} // namespace
} // namespace vux
