#pragma once
// TvuxDateTimePickerForm: the picker for a date, a time or both. A whole year is shown as a
// calendar of twelve month rows (DateGrid); the time is picked in an hour grid and a minute
// grid; quick buttons jump to today, tomorrow, next week, next month or three months on, add
// minutes, or take the time from the clock; with AvoidWeekends checked no Saturday or Sunday is
// picked (quick buttons move such a date on to the Monday after).
//
// The opener calls SetupPicker, assigns its handler to SetDateAndTime's OnClick ("Set"), and
// shows the picker. "Date Only" and "Time Only" narrow the result and then call that handler,
// which reads PickedValue, ReturnsDate and ReturnsTime and closes the picker. The picker never
// closes itself on a choice; "Forget it" closes it without calling the handler.
//
// The calendar: row 0 holds the weekday letters "MTWTFSS" repeated over columns 1 to 37, column
// 0 the month names; the day d of month m stands in row m, column offset + d, where offset is
// the weekday of the month's first day (Monday 0). Choosing a cell with a day picks that day,
// except a weekend cell while AvoidWeekends is checked, which does nothing. Choosing an empty
// cell picks the first day of the month (beyond column 28: of the next month). The typed date
// field ShowDate reads its text on Enter as DateFromText does (VUXRoutines.h), relative
// expressions counting from today; a text it cannot read is reported with the conversion's
// message in the notifier (a warning with OK), and the typed text stays. Openers call
// TakeTypedDate first in their handler: a text typed and not yet read is read then, and one
// that cannot be read makes the choice store nothing.
//
// A day that the picked month or year lacks after a change of year or month (29 February) is
// brought back to the month's last day.

#include <cstdint>

#include "PickerForm.h"
#include "vuxButtons.h"
#include "vuxEditsSource.h"
#include "vuxStringGrid.h"
#include "vuxTickBase.h"

namespace vux {

class TvuxDateTimePickerForm : public TfmDropDown {
public:
    explicit TvuxDateTimePickerForm(TComponent* owner);

    TControl* FormPanel;
    TControl* DatePanel;
    TvuxStringGrid* DateGrid;
    TvuxEdit* ShowDate;
    TvuxButton* YearMinus;
    TvuxButton* YearPlus;
    TvuxTickBox* AvoidWeekends;
    TvuxButton* goToday;
    TvuxButton* goTomorrow;
    TvuxButton* gpNextWeek;
    TvuxButton* goNextMonth;
    TvuxButton* go3Months;
    TControl* TimePanel;
    TControl* TimeBevel;
    TvuxStringGrid* HourGrid;
    TvuxStringGrid* MinuteGrid;
    TvuxButton* TimeIsNow;
    TvuxButton* P5;
    TvuxButton* P10;
    TvuxButton* P15;
    TvuxButton* P30;
    TvuxButton* P60;
    TControl* SelectPanel;
    TControl* SelectBevel;
    TvuxButton* SetDateAndTime; // "Set"
    TvuxButton* SetDate;        // "Date Only"
    TvuxButton* SetTime;        // "Time Only"
    TvuxButton* goRevert;
    TvuxButton* AdvGlowButton2; // "Forget it"

    // Prepares the picker: which parts are wanted (both set ReturnsDate and ReturnsTime to
    // them), the buttons and caption for them, and the value to start from and to revert to
    // (zero: now).
    void SetupPicker(bool WantDate, bool WantTime, TDateTime Value);

    // Both parts wanted: the date plus hour and minute when both ReturnsDate and ReturnsTime
    // are set, one part when one is, zero when neither. One part wanted: that part. Seconds are
    // always zero.
    TDateTime PickedValue() const;
    bool ReturnsDate() const { return returnsDate_; }
    bool ReturnsTime() const { return returnsTime_; }
    // Reads a text typed into ShowDate that Enter has not read yet (as Enter does). False when
    // it cannot be read (the notifier has said why): the opener then stores nothing.
    bool TakeTypedDate();
    // The relative expression ("+3d") typed into ShowDate that gave the picked date, while the
    // picked date is still the one it gave; empty otherwise.
    AnsiString PickedExpression() const;

    // The picked parts.
    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    int Hour() const { return hour_; }
    int Minute() const { return minute_; }

private:
    void BuildDatePanel();
    void BuildTimePanel();
    void BuildSelectPanel();
    TvuxStringGrid* MakeGrid(TControl* parent, int cols, int rows, int fixed, int firstColWidth);

    void FillCalendar();
    void SelectDay();
    // The picked date becomes year / month / day brought into the calendar (weekends avoided
    // when AvoidWeekends is checked); the calendar is refilled when the year changed.
    void TakeDate(int year, int month, int day, bool avoidWeekends);
    void TakeValue(TDateTime value);
    void ShowTime();
    bool AvoidingWeekends() const { return AvoidWeekends->Checked(); }
    bool WeekendColumn(int col) const;

    void DateCellSelect(int col, int row, bool& canSelect);
    void DateCellParams(int col, int row, TCellProperties& props);
    void QuickDate(int days, int months);
    void ChangeYear(int by);
    void AddMinutes(int minutes);
    bool TypedDate();
    void ReturnOnly(bool date);

    std::uint16_t year_ = 0, month_ = 1, day_ = 1, hour_ = 0, minute_ = 0;
    int filledYear_ = -1;
    bool wantDate_ = true, wantTime_ = true;
    bool returnsDate_ = true, returnsTime_ = true;
    TDateTime initial_ = 0;
    bool updating_ = false;
    // What the picker last wrote into ShowDate: any other text there was typed.
    AnsiString shownDate_;
    AnsiString expression_;
    TDateTime expressionDate_ = 0;
};

} // namespace vux
