/*
 * Drives the date and time picker form on its own, under a fixed clock and day-first locale. The
 * fixture builds the form, swaps the Set button's click handler for one that counts clicks and
 * keeps PickedValue, sets the form up for both date and time, and shows it. Each test then clicks
 * cells, buttons and keys and reads Year, Month, Day, Hour and Minute back. The calendar holds a
 * whole year, one row per month under a row of weekday titles, so ColumnOf finds a day by its
 * two-digit text in that month's row.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PickerProbe.h"
#include "RecordingPrompt.h"
#include "vuxDateTimePicker.h"

namespace vux {
namespace {

using test::At;
using test::ClickCell;
using test::ClickOn;

// Friday 10 May 2024 14:35 is "now".
const TDateTime kNow = At(2024, 5, 10, 14, 35);

// The form is made with no owner and set to hide on close, so the unique_ptr alone deletes it.
// processEvents lets the form lay out before any cell is measured.
class DateTimePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureUiApp();
        picker = std::make_unique<TvuxDateTimePickerForm>(nullptr);
        picker->SetWantOnClose(caHide); // the test owns it
        // Replaces the Set button's click handler, so a click on Set is only counted and its value
        // kept. The date-only and time-only tests show that their buttons end in this handler too.
        picker->SetDateAndTime->SetOnClick([this](TObject*) {
            ++handled;
            picked = picker->PickedValue();
        });
        picker->SetupPicker(true, true, kNow);
        picker->Show();
        QApplication::processEvents();
    }

    // The calendar column of a day of the picked year.
    int ColumnOf(int month, int day) const {
        for (int col = 1; col < picker->DateGrid->ColCount(); ++col)
            if (picker->DateGrid->Cells(col, month) == (day < 10 ? "0" : "") + IntToStr(day)) return col;
        return -1;
    }
    // Built from the picked year, month and day only, so the time never enters a comparison.
    TDateTime PickedDate() const { return EncodeDate(picker->Year(), picker->Month(), picker->Day()); }

    test::TFixedLocaleAndClock locale{kNow};
    std::unique_ptr<TvuxDateTimePickerForm> picker;
    int handled = 0;
    // -1 marks that Set has not been handled yet.
    TDateTime picked = -1;
};

// Column 1 is Monday, and each month starts in the column of its first weekday. A month that
// begins on Sunday (column 7) and has 31 days ends in column 37, hence 38 columns including the
// names. 1 February 2024 is a Thursday in column 4, so the 29th lies 28 columns further on.
TEST_F(DateTimePickerTest, CalendarShowsTheYearAsTwelveMonthRows) {
    TvuxStringGrid& grid = *picker->DateGrid;
    EXPECT_EQ(grid.ColCount(), 38);
    EXPECT_EQ(grid.RowCount(), 13);
    EXPECT_EQ(grid.Cells(1, 0), "M");
    EXPECT_EQ(grid.Cells(35, 0), "S");
    EXPECT_EQ(grid.Cells(37, 0), "T");
    EXPECT_EQ(grid.Cells(0, 5), "May");
    // 1 May 2024 is a Wednesday; February 2024 has 29 days.
    EXPECT_EQ(grid.Cells(2, 5), "");
    EXPECT_EQ(grid.Cells(3, 5), "01");
    EXPECT_EQ(ColumnOf(2, 29), 4 + 28);
    EXPECT_EQ(picker->YearMinus->Caption(), "2023");
    EXPECT_EQ(picker->YearPlus->Caption(), "2025");
    EXPECT_EQ(picker->ShowDate->Text(), "10/05/2024");
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.Col(), ColumnOf(5, 10));

    // Going back a year refills the grid: February 2023 ends on the 28th, and the neighbouring
    // year button follows.
    ClickOn(*picker->YearMinus);
    EXPECT_EQ(picker->Year(), 2023);
    EXPECT_EQ(ColumnOf(2, 29), -1);
    EXPECT_NE(ColumnOf(2, 28), -1);
    EXPECT_EQ(picker->YearPlus->Caption(), "2024");
}

// Weekends are avoided from the start; the later click on the box turns the avoidance off.
TEST_F(DateTimePickerTest, ClickingADayCellPicksItUnlessItIsAnAvoidedWeekend) {
    ClickCell(*picker->DateGrid, ColumnOf(5, 14), 5);
    EXPECT_EQ(PickedDate(), At(2024, 5, 14));
    EXPECT_EQ(picker->ShowDate->Text(), "14/05/2024");

    // Saturday 18 May: nothing happens while weekends are avoided.
    ClickCell(*picker->DateGrid, ColumnOf(5, 18), 5);
    EXPECT_EQ(PickedDate(), At(2024, 5, 14));
    EXPECT_EQ(picker->DateGrid->Col(), ColumnOf(5, 14));

    ClickOn(*picker->AvoidWeekends);
    ASSERT_FALSE(picker->AvoidWeekends->Checked());
    ClickCell(*picker->DateGrid, ColumnOf(5, 18), 5);
    EXPECT_EQ(PickedDate(), At(2024, 5, 18));
}

// May's column 1 is blank because 1 May 2024 falls in column 3. December 2023 starts on a Friday
// (column 5) and ends in column 35, so column 36 lies after it and the jump crosses into 2024,
// refilling the calendar. 1 December 2024 is a Sunday and is still picked.
TEST_F(DateTimePickerTest, ClickingAnEmptyCellPicksTheFirstOfItsMonthOrOfTheNext) {
    // Before 1 May: 1 May. After 31 December: 1 January of the next year, calendar refilled.
    ClickCell(*picker->DateGrid, 1, 5);
    EXPECT_EQ(PickedDate(), At(2024, 5, 1));
    EXPECT_EQ(picker->DateGrid->Col(), 3);

    ClickCell(*picker->DateGrid, 36, 11); // after 30 November 2024
    EXPECT_EQ(PickedDate(), At(2024, 12, 1));

    ClickOn(*picker->YearMinus);
    ClickCell(*picker->DateGrid, 36, 12); // after 31 December 2023
    EXPECT_EQ(PickedDate(), At(2024, 1, 1));
    EXPECT_EQ(picker->YearPlus->Caption(), "2025");
    EXPECT_EQ(picker->DateGrid->Row(), 1);
    EXPECT_EQ(picker->DateGrid->Cells(picker->DateGrid->Col(), 1), "01");
}

// 9 May sits in column 11 (1 May in column 3, plus eight). June 2024 starts on a Saturday in
// column 6, so column 11 in June is the 6th.
TEST_F(DateTimePickerTest, ArrowKeysMoveThePickedDay) {
    picker->DateGrid->SetFocus();
    test::Key(*picker->DateGrid, Qt::Key_Right); // Friday 10 -> Saturday 11: refused
    EXPECT_EQ(PickedDate(), At(2024, 5, 10));
    test::Key(*picker->DateGrid, Qt::Key_Left);
    EXPECT_EQ(PickedDate(), At(2024, 5, 9));
    test::Key(*picker->DateGrid, Qt::Key_Down); // the same column in June: Thursday 6 June
    EXPECT_EQ(PickedDate(), At(2024, 6, 6));
    EXPECT_EQ(picker->ShowDate->Text(), DateToStr(PickedDate()));
}

// One quick-button case. now sets the clock, start is the value the picker is set up with, and
// button is a pointer to the form member to click.
struct TQuickCase {
    const char* name;
    TDateTime now;
    TDateTime start;
    TvuxButton* TvuxDateTimePickerForm::*button;
    bool avoidWeekends;
    TDateTime expected;
};

// Today, tomorrow and next week count from the clock (17 May from a 1 January start); the month
// buttons count from the set-up value. 31 January 2023 plus a month has no 31 February, so it runs
// three days past 28 February to 3 March. A landing on Saturday 10 August moves on to Monday the
// 12th.
TEST_F(DateTimePickerTest, QuickButtonsJumpAndAvoidWeekends) {
    using F = TvuxDateTimePickerForm;
    const TQuickCase cases[] = {
        {"today on a Friday", kNow, At(2024, 1, 1), &F::goToday, true, At(2024, 5, 10)},
        {"today on a Saturday", At(2024, 5, 11), At(2024, 1, 1), &F::goToday, true, At(2024, 5, 13)},
        {"today on a Sunday", At(2024, 5, 12), At(2024, 1, 1), &F::goToday, true, At(2024, 5, 13)},
        {"today on a Saturday, weekends allowed", At(2024, 5, 11), At(2024, 1, 1), &F::goToday, false, At(2024, 5, 11)},
        {"tomorrow on a Friday", kNow, At(2024, 1, 1), &F::goTomorrow, true, At(2024, 5, 13)},
        {"tomorrow on a Friday, weekends allowed", kNow, At(2024, 1, 1), &F::goTomorrow, false, At(2024, 5, 11)},
        {"next week", kNow, At(2024, 1, 1), &F::gpNextWeek, true, At(2024, 5, 17)},
        {"next month from 10 May", kNow, At(2024, 5, 10), &F::goNextMonth, true, At(2024, 6, 10)},
        {"next month from 31 January 2023", kNow, At(2023, 1, 31), &F::goNextMonth, true, At(2023, 3, 3)},
        {"three months to a Saturday", kNow, At(2024, 5, 10), &F::go3Months, true, At(2024, 8, 12)},
        {"three months into the next year", kNow, At(2024, 11, 4), &F::go3Months, true, At(2025, 2, 4)},
    };
    for (const TQuickCase& c : cases) {
        SCOPED_TRACE(c.name);
        locale.SetTime(c.now);
        picker->SetupPicker(true, true, c.start + EncodeTime(9, 0, 0, 0));
        // The box is clicked only when its state differs, since each click toggles it.
        if (picker->AvoidWeekends->Checked() != c.avoidWeekends) ClickOn(*picker->AvoidWeekends);
        ClickOn(*(picker.get()->*c.button));
        EXPECT_EQ(PickedDate(), c.expected);
        EXPECT_EQ(picker->ShowDate->Text(), DateToStr(c.expected));
        int year, month, day;
        DecodeDate(c.expected, year, month, day);
        // The year buttons show that the calendar was refilled for the landing year, 2025 in the
        // November case.
        EXPECT_EQ(picker->YearPlus->Caption(), IntToStr(year + 1));
        EXPECT_EQ(picker->DateGrid->Row(), month);
        EXPECT_EQ(picker->DateGrid->Col(), ColumnOf(month, day));
    }
}

// The hour grid holds 0 to 11 in row 0 and 12 to 23 in row 1, so 14 is row 1, column 2. Each
// minute row spans a quarter hour from column 0, so 35 is row 2, column 5, and the click on row 3,
// column 7 gives 45 + 7 = 52.
TEST_F(DateTimePickerTest, HourAndMinuteCellsPickTheTime) {
    EXPECT_EQ(picker->HourGrid->Cells(0, 0), "Midnight");
    EXPECT_EQ(picker->HourGrid->Cells(0, 1), "Noon");
    EXPECT_EQ(picker->MinuteGrid->Cells(0, 3), "quarter to");
    EXPECT_EQ(picker->MinuteGrid->Cells(14, 3), "59");
    // 14:35 shows as row 1 column 2 and row 2 column 5.
    EXPECT_EQ(picker->HourGrid->Row(), 1);
    EXPECT_EQ(picker->HourGrid->Col(), 2);
    EXPECT_EQ(picker->MinuteGrid->Row(), 2);
    EXPECT_EQ(picker->MinuteGrid->Col(), 5);

    ClickCell(*picker->HourGrid, 9, 0);
    ClickCell(*picker->MinuteGrid, 7, 3);
    EXPECT_EQ(picker->Hour(), 9);
    EXPECT_EQ(picker->Minute(), 52);
    ClickCell(*picker->HourGrid, 0, 1);
    EXPECT_EQ(picker->Hour(), 12);

    ClickOn(*picker->SetDateAndTime);
    EXPECT_EQ(handled, 1);
    EXPECT_DOUBLE_EQ(picked, At(2024, 5, 10, 12, 52));
}

// 23:45 plus 30 minutes is 00:15 on the next day: hour column 0, minute row 1, column 0. Another
// 60 and then 5 minutes give 01:20.
TEST_F(DateTimePickerTest, MinuteButtonsCarryIntoTheHourAndTheNextDay) {
    picker->SetupPicker(true, true, At(2024, 5, 9, 23, 45));
    ClickOn(*picker->P30);
    EXPECT_EQ(picker->Hour(), 0);
    EXPECT_EQ(picker->Minute(), 15);
    EXPECT_EQ(PickedDate(), At(2024, 5, 10));
    EXPECT_EQ(picker->HourGrid->Col(), 0);
    EXPECT_EQ(picker->MinuteGrid->Row(), 1);
    EXPECT_EQ(picker->MinuteGrid->Col(), 0);
    ClickOn(*picker->P60);
    ClickOn(*picker->P5);
    EXPECT_EQ(picker->Hour(), 1);
    EXPECT_EQ(picker->Minute(), 20);

    // Past midnight into Saturday: the date moves on to Monday.
    picker->SetupPicker(true, true, At(2024, 5, 10, 23, 50));
    ClickOn(*picker->P15);
    EXPECT_EQ(PickedDate(), At(2024, 5, 13));

    locale.SetTime(At(2024, 5, 10, 8, 5));
    ClickOn(*picker->TimeIsNow);
    EXPECT_EQ(picker->Hour(), 8);
    EXPECT_EQ(picker->Minute(), 5);
    // Revert returns date and time alike to the value given to the last SetupPicker, undoing both
    // the weekend jump and the clock time.
    ClickOn(*picker->goRevert);
    EXPECT_DOUBLE_EQ(picker->PickedValue(), At(2024, 5, 10, 23, 50));
}

TEST_F(DateTimePickerTest, SetupShowsTheButtonsAndPartsWanted) {
    EXPECT_EQ(picker->Caption(), "Date and Time Picker");
    EXPECT_TRUE(picker->SetDateAndTime->Visible());
    EXPECT_TRUE(picker->SetDate->Visible());
    EXPECT_FALSE(picker->SetTime->Visible());

    picker->SetupPicker(true, false, kNow);
    EXPECT_EQ(picker->Caption(), "Date Picker");
    EXPECT_FALSE(picker->SetDateAndTime->Visible());
    EXPECT_TRUE(picker->SetDate->Visible());
    EXPECT_FALSE(picker->TimePanel->Visible());
    // A date-only picker drops the value's time, leaving midnight at the start of 10 May.
    EXPECT_DOUBLE_EQ(picker->PickedValue(), At(2024, 5, 10));

    picker->SetupPicker(false, true, kNow);
    EXPECT_EQ(picker->Caption(), "Time Picker");
    EXPECT_TRUE(picker->SetTime->Visible());
    EXPECT_FALSE(picker->SetDate->Visible());
    EXPECT_FALSE(picker->DatePanel->Visible());
    // Without the date panel, the form shrinks to little more than the time and button panels.
    EXPECT_LT(picker->Height(), picker->TimePanel->Height() + picker->SelectPanel->Height() + 4);
    EXPECT_DOUBLE_EQ(picker->PickedValue(), EncodeTime(14, 35, 0, 0));

    // A zero value starts at now.
    locale.SetTime(At(2024, 3, 1, 7, 30));
    // Zero is taken as no value, so the picker starts at the clock.
    picker->SetupPicker(true, true, 0);
    EXPECT_DOUBLE_EQ(picker->PickedValue(), At(2024, 3, 1, 7, 30));
}

TEST_F(DateTimePickerTest, DateOnlyAndTimeOnlyNarrowTheResultAndCallTheSetHandler) {
    // The date-only button goes through the handler the fixture set on Set, with the time cut from
    // the value.
    ClickOn(*picker->SetDate);
    EXPECT_EQ(handled, 1);
    EXPECT_DOUBLE_EQ(picked, At(2024, 5, 10));
    EXPECT_TRUE(picker->ReturnsDate());
    EXPECT_FALSE(picker->ReturnsTime());

    picker->SetupPicker(false, true, kNow);
    ClickOn(*picker->SetTime);
    EXPECT_EQ(handled, 2);
    EXPECT_DOUBLE_EQ(picked, EncodeTime(14, 35, 0, 0));
}

// "+3d" is read relative to the picked day: 10 May plus three days.
TEST_F(DateTimePickerTest, TypedDateIsReadOnEnter) {
    picker->ShowDate->SetFocus();
    picker->ShowDate->SelectAll();
    test::Type(*picker->ShowDate, "+3d");
    test::Key(*picker->ShowDate, Qt::Key_Return);
    EXPECT_EQ(PickedDate(), At(2024, 5, 13));
    EXPECT_EQ(picker->ShowDate->Text(), "13/05/2024");

    picker->ShowDate->SelectAll();
    // Eight digits alone are read as day, month and year, and the calendar moves to 2025.
    test::Type(*picker->ShowDate, "01012025");
    test::Key(*picker->ShowDate, Qt::Key_Return);
    EXPECT_EQ(PickedDate(), At(2025, 1, 1));
    EXPECT_EQ(picker->YearMinus->Caption(), "2024");

}

// A drop-down shows no caption: what cannot be read is told in the notifier, and the typed text
// stays to be mended.
TEST_F(DateTimePickerTest, ADateThatCannotBeReadIsToldInTheNotifierAndTheTextStays) {
    test::TScopedPrompt prompt;
    const std::pair<const char*, const char*> cases[] = {{"+x", "+ or - ERROR"}, {"99/99/2024", "ERROR"}};
    for (auto [typed, message] : cases) {
        SCOPED_TRACE(typed);
        prompt->shown.clear();
        picker->ShowDate->SetFocus();
        picker->ShowDate->SelectAll();
        test::Type(*picker->ShowDate, typed);
        test::Key(*picker->ShowDate, Qt::Key_Return);
        // Exactly one message, and it goes to the notifier; the typed text, the picked date and
        // the caption stay as they were.
        ASSERT_EQ(prompt->shown.size(), 1u);
        EXPECT_EQ(prompt->shown[0].kind, "notifier");
        EXPECT_EQ(prompt->shown[0].text, message);
        EXPECT_EQ(picker->ShowDate->Text(), typed);
        EXPECT_EQ(PickedDate(), At(2024, 5, 10));
        EXPECT_EQ(picker->Caption(), "Date and Time Picker");
    }
}

TEST_F(DateTimePickerTest, WeekendColumnsAreShadedExceptTheCurrentCell) {
    // The grid is grabbed once and sampled one pixel inside each cell's corner. Saturday 11 May
    // has the weekend shade and Friday 9 May does not; the current cell, Friday 10 May, paints
    // black instead.
    const QImage image = test::Grab(*picker->DateGrid);
    const TRect saturday = picker->DateGrid->CellRect(ColumnOf(5, 11), 5);
    const TRect friday = picker->DateGrid->CellRect(ColumnOf(5, 9), 5);
    const TRect picked = picker->DateGrid->CellRect(ColumnOf(5, 10), 5);
    EXPECT_EQ(test::PixelAt(image, saturday.Left + 1, saturday.Top + 1), 0x8282FFu);
    EXPECT_NE(test::PixelAt(image, friday.Left + 1, friday.Top + 1), 0x8282FFu);
    EXPECT_EQ(test::PixelAt(image, picked.Left + 1, picked.Top + 1), clBlack);
}

} // namespace
} // namespace vux
