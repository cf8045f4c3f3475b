/*
 * Builds the date and time drop-down: a whole-year calendar grid (months as rows, day columns
 * lined up by weekday), hour and minute grids, and buttons for quick dates, minute steps and
 * results. The picked date is held in year_, month_ and day_, and the time in hour_ and minute_.
 * TakeDate is the path every date change takes: it refills the calendar when the year changes and
 * moves the selection. ShowTime moves the time selections. While updating_ is set, the select-cell
 * handlers ignore moves the code makes itself. SetupPicker chooses the panels and the starting
 * value, and PickedValue combines the fields by the want and return flags.
 */
#include "vuxDateTimePicker.h"

#include <algorithm>
#include <cstdio>

#include "Convert.h"
#include "PickerControls_p.h"
#include "UserPrompt.h"
#include "vuxNotifier.h"
#include "PickUtils.h"
#include "VUXRoutines.h"

namespace vux {
namespace {

using picker::MakeButton;
using picker::MakePanel;

constexpr int kNotifierWarning = 0;
constexpr int kRowHeight = 17;
// A month's first day falls in one of 7 columns and a month has up to 31 days, so 6 + 31 = 37 day
// columns are needed, plus the month-name column.
constexpr int kDateCols = 38;
constexpr int kDateRows = 13;
// 74 + 37 * 19 + 38 = 815 pixels, and the form adds a 6-pixel margin on each side for 827.
constexpr int kDateGridWidth = 74 + 37 * 19 + kDateCols;   // the columns and a line after each
// 13 rows of 18 pixels give 234: the weekday header row and 12 month rows.
constexpr int kDateGridHeight = kDateRows * (kRowHeight + 1);
constexpr int kFullWidth = kDateGridWidth + 12;
constexpr int kTimeOnlyWidth = 660;
constexpr int kDatePanelHeight = kDateGridHeight + 40;
constexpr int kTimePanelHeight = 96;
constexpr int kSelectPanelHeight = 38;
constexpr TColor kWeekendShade = 0x8282FF;
constexpr char kWeekdays[] = "MTWTFSS";
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kQuarters[] = {"on the hour", "quarter past", "half past", "quarter to"};

AnsiString TwoDigits(int value) {
    char text[8];
    // For example 5 gives "05".
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Column of day 1 in the calendar less one: the weekday of the month's first day, Monday 0.
int MonthOffset(int year, int month) { return (DayOfWeek(EncodeDate(year, month, 1)) + 5) % 7; }

// A one-pixel line across the top of a panel.
TControl* MakeBevel(TControl* panel) {
    // The line is one pixel tall and aligned to the top, so the panel's other content sits below
    // it.
    TControl* line = MakePanel(panel, 0, 0, panel->Width(), 1);
    line->SetColor(clGray);
    line->SetAlign(alTop);
    return line;
}

} // namespace

TvuxDateTimePickerForm::TvuxDateTimePickerForm(TComponent* owner) : TfmDropDown(owner) {
    SetCaption("Date and Time Picker");
    SetClientSize(kFullWidth, kDatePanelHeight + kTimePanelHeight + kSelectPanelHeight);
    FormPanel = MakePanel(this, 0, 0, Width(), Height());
    FormPanel->SetAlign(alClient);
    BuildDatePanel();
    BuildTimePanel();
    BuildSelectPanel();
}

TvuxStringGrid* TvuxDateTimePickerForm::MakeGrid(TControl* parent, int cols, int rows, int fixed,
                                                  int firstColWidth) {
    auto* grid = new TvuxStringGrid(this);
    grid->SetParent(parent);
    grid->SetDefaultDrawing(false);
    grid->SetScrollBars(ssNone);
    grid->SetBorderStyle(bsNone);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    grid->SetFixedCols(fixed);
    // The date grid fixes one row and one column, for the weekday letters and month names; the
    // time grids fix none.
    grid->SetFixedRows(fixed);
    grid->SetDefaultRowHeight(kRowHeight);
    grid->SetDefaultColWidth(19);
    grid->SetColWidths(0, firstColWidth);
    grid->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine});
    grid->Font().SetName("Arial");
    grid->Font().SetSize(8);
    grid->Font().SetColor(clBlack);
    grid->GridStyle().SetUseStripes(true);
    grid->GridStyle().Highlighting().Selected().SetColor(clBlack);
    grid->GridStyle().Highlighting().Selected().SetFontColor(clYellow);
    // Each column adds one pixel for its grid line: 74 + 37 * 19 + 38 matches kDateGridWidth.
    grid->SetBounds(6, 6, firstColWidth + (cols - 1) * 19 + cols, rows * (kRowHeight + 1));
    return grid;
}

void TvuxDateTimePickerForm::BuildDatePanel() {
    DatePanel = MakePanel(FormPanel, 0, 0, kFullWidth, kDatePanelHeight);
    DatePanel->SetAlign(alTop);
    DateGrid = MakeGrid(DatePanel, kDateCols, kDateRows, 1, 74);
    // Letters repeat every 7 columns from Monday: columns 1 and 8 show "M", and columns 6 and 7
    // are Saturday and Sunday.
    for (int col = 1; col < kDateCols; ++col) DateGrid->SetCells(col, 0, AnsiString(1, kWeekdays[(col - 1) % 7]));
    for (int month = 1; month <= 12; ++month) DateGrid->SetCells(0, month, kMonths[month - 1]);
    DateGrid->SetOnSelectCell([this](TObject*, int col, int row, bool& canSelect) { DateCellSelect(col, row, canSelect); });
    DateGrid->SetOnGetCellParams([this](TObject*, int col, int row, TCellProperties& props) { DateCellParams(col, row, props); });

    ShowDate = new TvuxEdit(this);
    ShowDate->SetParent(DatePanel);
    // The box covers the grid's top-left corner cell, above the month names, at the same 74-pixel
    // width.
    ShowDate->SetBounds(DateGrid->Left(), DateGrid->Top(), 74, kRowHeight);
    ShowDate->SetOnKeyDown([this](TObject*, TKey& key, TShiftState) {
        if (key != VK_RETURN) return;
        // The key is cleared so Enter goes no further. A date that cannot be read is reported by
        // TypedDate itself.
        key = 0;
        TypedDate();
    });

    const int top = DateGrid->Top() + kDateGridHeight + 8;
    YearMinus = MakeButton(DatePanel, "", 6, top, 56, 24, -1);
    // The tags -1 and +1 are the year step; FillCalendar sets the captions to the neighbouring
    // years.
    YearPlus = MakeButton(DatePanel, "", 66, top, 56, 24, 1);
    for (TvuxButton* button : {YearMinus, YearPlus})
        button->SetOnClick([this](TObject* sender) { ChangeYear(static_cast<TControl*>(sender)->Tag()); });

    AvoidWeekends = new TvuxTickBox(this);
    AvoidWeekends->SetParent(DatePanel);
    AvoidWeekends->SetBounds(134, top + 4, 110, 17);
    AvoidWeekends->SetCaption("Avoid weekends");
    AvoidWeekends->SetChecked(true);

    // Five 80-wide buttons spaced 84 apart start at 827 - 6 - 420 = 401, so the last one ends at
    // 817.
    int left = kFullWidth - 6 - 5 * 84;
    auto quick = [&](const AnsiString& caption, int tag, bool months) {
        TvuxButton* button = MakeButton(DatePanel, caption, left, top, 80, 24, tag);
        button->SetOnClick([this, months](TObject* sender) {
            const int tag = static_cast<TControl*>(sender)->Tag();
            // The months flag decides what the tag means: "Next week" calls QuickDate(7, 0) and "3
            // months" calls QuickDate(0, 3).
            if (months) QuickDate(0, tag);
            else QuickDate(tag, 0);
        });
        left += 84;
        return button;
    };
    goToday = quick("Today", 0, false);
    goTomorrow = quick("Tomorrow", 1, false);
    gpNextWeek = quick("Next week", 7, false);
    goNextMonth = quick("Next month", 1, true);
    go3Months = quick("3 months", 3, true);
}

void TvuxDateTimePickerForm::BuildTimePanel() {
    TimePanel = MakePanel(FormPanel, 0, kDatePanelHeight, kFullWidth, kTimePanelHeight);
    TimePanel->SetAlign(alTop);
    TimeBevel = MakeBevel(TimePanel);

    HourGrid = MakeGrid(TimePanel, 12, 2, 0, 68);
    HourGrid->SetTop(8);
    HourGrid->SetCells(0, 0, "Midnight");
    HourGrid->SetCells(0, 1, "Noon");
    for (int col = 1; col < 12; ++col) {
        HourGrid->SetCells(col, 0, TwoDigits(col));
        // Row 0 holds hours 0 to 11 and row 1 holds 12 to 23; column 0 holds "Midnight" and "Noon"
        // for 0 and 12.
        HourGrid->SetCells(col, 1, TwoDigits(col + 12));
    }
    HourGrid->SetOnSelectCell([this](TObject*, int col, int row, bool&) {
        // Row 1, column 3 gives hour 15.
        if (!updating_) hour_ = static_cast<std::uint16_t>(row * 12 + col);
    });

    MinuteGrid = MakeGrid(TimePanel, 15, 4, 0, 68);
    MinuteGrid->SetBounds(HourGrid->Left() + HourGrid->Width() + 12, 8, MinuteGrid->Width(), MinuteGrid->Height());
    for (int row = 0; row < 4; ++row) {
        MinuteGrid->SetCells(0, row, kQuarters[row]);
        // Row 2, column 7 gives minute 37; column 0 stands for the quarter's first minute, such as
        // 30 for "half past".
        for (int col = 1; col < 15; ++col) MinuteGrid->SetCells(col, row, TwoDigits(row * 15 + col));
    }
    MinuteGrid->SetOnSelectCell([this](TObject*, int col, int row, bool&) {
        if (!updating_) minute_ = static_cast<std::uint16_t>(row * 15 + col);
    });

    const int top = HourGrid->Top() + HourGrid->Height() + 8;
    TimeIsNow = MakeButton(TimePanel, "Now", 6, top, 46, 24);
    TimeIsNow->SetOnClick([this](TObject*) {
        int hour, minute, second, msec;
        // Seconds and milliseconds are dropped; only hour and minute are kept.
        DecodeTime(Now(), hour, minute, second, msec);
        hour_ = static_cast<std::uint16_t>(hour);
        minute_ = static_cast<std::uint16_t>(minute);
        ShowTime();
    });
    // Pointers to the members let one loop create and store all five buttons. Each tag is its
    // minute step.
    TvuxButton** plus[] = {&P5, &P10, &P15, &P30, &P60};
    const int minutes[] = {5, 10, 15, 30, 60};
    for (int index = 0; index < 5; ++index) {
        *plus[index] = MakeButton(TimePanel, "+" + IntToStr(minutes[index]), 56 + index * 46, top, 42, 24, minutes[index]);
        (*plus[index])->SetOnClick([this](TObject* sender) { AddMinutes(static_cast<TControl*>(sender)->Tag()); });
    }
}

void TvuxDateTimePickerForm::BuildSelectPanel() {
    SelectPanel = MakePanel(FormPanel, 0, kDatePanelHeight + kTimePanelHeight, kFullWidth, kSelectPanelHeight);
    SelectPanel->SetAlign(alTop);
    SelectBevel = MakeBevel(SelectPanel);
    SetDateAndTime = MakeButton(SelectPanel, "Set", 6, 8, 80, 24);
    SetDate = MakeButton(SelectPanel, "Date Only", 90, 8, 80, 24);
    SetDate->SetOnClick([this](TObject*) { ReturnOnly(true); });
    SetTime = MakeButton(SelectPanel, "Time Only", 174, 8, 80, 24);
    SetTime->SetOnClick([this](TObject*) { ReturnOnly(false); });
    goRevert = MakeButton(SelectPanel, "Revert", 258, 8, 80, 24);
    goRevert->SetOnClick([this](TObject*) {
        // initial_ comes from SetupPicker. TakeValue reselects the day, and ShowTime moves the
        // time grids.
        TakeValue(initial_);
        ShowTime();
    });
    AdvGlowButton2 = MakeButton(SelectPanel, "Forget it", 342, 8, 80, 24);
    AdvGlowButton2->SetOnClick([this](TObject*) { Close(); });
}

void TvuxDateTimePickerForm::SetupPicker(bool WantDate, bool WantTime, TDateTime Value) {
    // The flag stays set through the whole setup, so the selections made here do not overwrite the
    // values being taken.
    updating_ = true;
    wantDate_ = WantDate;
    wantTime_ = WantTime;
    returnsDate_ = WantDate;
    returnsTime_ = WantTime;

    const bool both = WantDate && WantTime;
    // With date and time: "Set" and "Date Only". With the date alone: "Date Only". With the time
    // alone: "Time Only". "Revert" and "Forget it" always show.
    SetDateAndTime->SetVisible(both);
    SetDate->SetVisible(both || WantDate);
    SetTime->SetVisible(!both && WantTime);
    SetCaption(both ? "Date and Time Picker" : WantDate ? "Date Picker" : "Time Picker");
    // The buttons shown stand side by side.
    int left = 6;
    // The visible buttons are packed left to right: for a date-only picker "Date Only" sits at 6,
    // "Revert" at 90 and "Forget it" at 174.
    for (TvuxButton* button : {SetDateAndTime, SetDate, SetTime, goRevert, AdvGlowButton2}) {
        if (!button->Visible()) continue;
        button->SetLeft(left);
        left += button->Width() + 4;
    }

    // A zero value starts the picker at the current moment.
    initial_ = Value == 0 ? Now() : Value;
    TakeValue(initial_);
    DatePanel->SetVisible(WantDate);
    TimePanel->SetVisible(WantTime);
    // The line above the time panel shows only when the date panel sits above it.
    TimeBevel->SetVisible(WantDate);
    if (WantTime) ShowTime();
    int height = SelectPanel->Height();
    if (WantDate) height += DatePanel->Height();
    if (WantTime) height += TimePanel->Height();
    // With both panels the client area is 827 wide and 38 + 274 + 96 = 408 high; a time-only
    // picker is 660 wide.
    SetClientSize(WantDate ? kFullWidth : kTimeOnlyWidth, height);
    updating_ = false;
}

TDateTime TvuxDateTimePickerForm::PickedValue() const {
    TDateTime date = 0;
    TryEncodeDate(year_, month_, day_, date);
    // Seconds are always zero in the picked value.
    const TDateTime time = EncodeTime(hour_, minute_, 0, 0);
    if (wantDate_ && wantTime_) {
        // The date's day number plus the time's fraction of a day give one date and time value.
        if (returnsDate_ && returnsTime_) return date + time;
        if (returnsDate_) return date;
        if (returnsTime_) return time;
        return 0;
    }
    if (wantDate_) return date;
    if (wantTime_) return time;
    return 0;
}

void TvuxDateTimePickerForm::TakeValue(TDateTime value) {
    int year, month, day, hour, minute, second, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    hour_ = static_cast<std::uint16_t>(hour);
    minute_ = static_cast<std::uint16_t>(minute);
    TakeDate(year, month, day, false);
}

void TvuxDateTimePickerForm::TakeDate(int year, int month, int day, bool avoidWeekends) {
    // Callers pass unnormalised values such as day_ + 1 or month_ + 3; RollDate receives them by
    // reference before the range check.
    RollDate(year, month, day, avoidWeekends);
    // Dates the calendar cannot hold leave the picked date as it was.
    if (year < 1 || year > 9999) return;
    year_ = static_cast<std::uint16_t>(year);
    month_ = static_cast<std::uint16_t>(month);
    day_ = static_cast<std::uint16_t>(day);
    // The cells are refilled only when the year changes; moving within a year only moves the
    // selection.
    if (year != filledYear_) FillCalendar();
    SelectDay();
}

void TvuxDateTimePickerForm::FillCalendar() {
    for (int month = 1; month <= 12; ++month) {
        const int offset = MonthOffset(year_, month);
        const int days = DaysInAMonth(year_, month);
        for (int col = 1; col < kDateCols; ++col) {
            const int day = col - offset;
            // A month whose first day is Wednesday has offset 2: columns 1 and 2 stay empty and
            // column 3 shows "01".
            DateGrid->SetCells(col, month, day >= 1 && day <= days ? TwoDigits(day) : AnsiString());
        }
    }
    YearMinus->SetCaption(IntToStr(year_ - 1));
    YearPlus->SetCaption(IntToStr(year_ + 1));
    filledYear_ = year_;
}

void TvuxDateTimePickerForm::SelectDay() {
    // The previous value is restored, not cleared, because callers such as SetupPicker and
    // QuickDate already hold updating_ set.
    const bool wasUpdating = updating_;
    updating_ = true;
    // With offset 2, day 15 lands in column 17.
    const int col = MonthOffset(year_, month_) + day_;
    DateGrid->SetSelection({col, month_, col, month_});
    // shownDate_ is kept so TakeTypedDate can tell whether the user edited the box.
    shownDate_ = DateToStr(EncodeDate(year_, month_, day_));
    ShowDate->SetText(shownDate_);
    updating_ = wasUpdating;
}

void TvuxDateTimePickerForm::ShowTime() {
    const bool wasUpdating = updating_;
    updating_ = true;
    // Hour 15 selects column 3, row 1; hour 12 selects column 0, row 1 ("Noon"). Minute 37 selects
    // column 7, row 2.
    const int hourCol = hour_ < 12 ? hour_ : hour_ - 12;
    const int hourRow = hour_ < 12 ? 0 : 1;
    HourGrid->SetSelection({hourCol, hourRow, hourCol, hourRow});
    MinuteGrid->SetSelection({minute_ % 15, minute_ / 15, minute_ % 15, minute_ / 15});
    updating_ = wasUpdating;
}

// (col - 1) % 7 equals 5 or 6 for Saturday and Sunday: columns 6, 7, 13, 14 and so on.
bool TvuxDateTimePickerForm::WeekendColumn(int col) const { return col >= 1 && (col - 1) % 7 >= 5; }

void TvuxDateTimePickerForm::DateCellSelect(int col, int row, bool& canSelect) {
    // The header row and moves the code makes itself are ignored.
    if (updating_ || row < 1) return;
    const AnsiString text = DateGrid->Cells(col, row);
    if (text.empty()) {
        // An empty cell picks the first of its month, or beyond the 28th column of the next.
        canSelect = false;
        // In March (row 3), a blank column 2 picks March 1, and a blank column 35 picks April 1.
        // For December the month passed is 13.
        TakeDate(year_, col > 28 ? row + 1 : row, 1, false);
        return;
    }
    // While weekends are avoided, weekend cells cannot be picked.
    if (AvoidingWeekends() && WeekendColumn(col)) {
        canSelect = false;
        return;
    }
    TakeDate(year_, row, StrToInt(text), false);
}

void TvuxDateTimePickerForm::DateCellParams(int col, int row, TCellProperties& props) {
    props.Alignment = col == 0 ? 0 : 2;
    // The selected cell is left unshaded so its highlight stays visible.
    if (row >= 1 && WeekendColumn(col) && !(col == DateGrid->Col() && row == DateGrid->Row()))
        props.Background = kWeekendShade;
}

void TvuxDateTimePickerForm::QuickDate(int days, int months) {
    updating_ = true;
    if (months == 0) {
        int year, month, day;
        // Day steps count from today, while month steps count from the picked date: "Next month"
        // from 31 January passes month 2, day 31.
        DecodeDate(Date(), year, month, day);
        TakeDate(year, month, day + days, AvoidingWeekends());
    } else {
        TakeDate(year_, month_ + months, day_, AvoidingWeekends());
    }
    updating_ = false;
}

void TvuxDateTimePickerForm::ChangeYear(int by) {
    const int year = year_ + by;
    // The day is capped at the target month's length: 29 February 2024 minus one year gives 28
    // February 2023.
    if (year < 1 || year > 9999) return;
    TakeDate(year, month_, std::min<int>(day_, DaysInAMonth(year, month_)), false);
}

void TvuxDateTimePickerForm::AddMinutes(int minutes) {
    // minute_ is at most 59 and a step at most 60, so one carry is enough: 23:50 plus 15 becomes
    // 00:05 on the next day.
    int minute = minute_ + minutes, hour = hour_;
    if (minute >= 60) {
        ++hour;
        minute -= 60;
    }
    int dayCarry = 0;
    if (hour > 23) {
        hour -= 24;
        dayCarry = 1;
    }
    hour_ = static_cast<std::uint16_t>(hour);
    minute_ = static_cast<std::uint16_t>(minute);
    // The carried day goes through TakeDate, so a month end rolls over and weekends may be
    // skipped.
    if (dayCarry) TakeDate(year_, month_, day_ + dayCarry, AvoidingWeekends());
    ShowTime();
}

bool TvuxDateTimePickerForm::TypedDate() {
    const AnsiString text = Trim(ShowDate->Text());
    // Relative expressions count from today, as the cells that keep them work them out.
    TDateTime value = Date();
    AnsiString message;
    if (DateFromText(text, value, message)) {
        int year, month, day;
        DecodeDate(value, year, month, day);
        TakeDate(year, month, day, false);
        // The expression is remembered together with the date it produced, so PickedExpression
        // gives it back only while that date is still picked.
        expression_ = IsRelativeDateText(text) ? text : AnsiString();
        expressionDate_ = EncodeDate(year_, month_, day_);
        return true;
    }
    // A drop-down shows no caption: the notifier tells the user, and the typed text stays to be
    // mended. A text that is no date at all ("9") is refused as well.
    ShowNotifier(message.empty() ? "\"" + text + "\" is not a date" : message, kNotifierWarning, 1 << nbOK);
    return false;
}

bool TvuxDateTimePickerForm::TakeTypedDate() {
    // With no date wanted, or the box showing exactly what SelectDay wrote, there is nothing to
    // parse.
    if (!wantDate_ || ShowDate->Text() == shownDate_) return true;
    return TypedDate();
}

AnsiString TvuxDateTimePickerForm::PickedExpression() const {
    if (expression_.empty() || EncodeDate(year_, month_, day_) != expressionDate_) return {};
    return expression_;
}

void TvuxDateTimePickerForm::ReturnOnly(bool date) {
    // Only returning the date needs the typed text to be read first.
    if (date && !TakeTypedDate()) return;
    // Narrowing the wants makes PickedValue return only the date or only the time.
    if (date) wantTime_ = false;
    else wantDate_ = false;
    returnsDate_ = date;
    returnsTime_ = !date;
    // The "Set" button's handler is reused, so the opener writes every result in one place; with
    // no handler attached, nothing is returned.
    if (SetDateAndTime->OnClick()) SetDateAndTime->OnClick()(SetDateAndTime);
}

} // namespace vux
