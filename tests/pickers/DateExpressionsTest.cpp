/*
 * Tests DateTimeFromText and DateFromText, which read typed text as a date, a time or both, either
 * relative to a base value or absolutely in the locale's format. Also covers the calendar helpers
 * DaysInMonth and RollDate, and TextToBoolean. The fixture puts in a clock fixed at kNow through
 * SetClock and restores the previous one, so "0", errors and compact dates always complete from
 * the same moment. Each TCase holds a kind, text and base plus the expected result, value and
 * message. Check runs one converter with the message preset to "previous", so a call that leaves
 * the message alone can be told from one that sets or clears it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "PickUtils.h"
#include "VUXRoutines.h"

namespace vux {
namespace {

// EncodeDate gives whole days and EncodeTime a fraction of a day, so At adds them into one value.
// Clock is a time with no date part, as the cases expect from the time kind.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
}
TDateTime Clock(int hour, int minute, int second = 0) { return EncodeTime(hour, minute, second, 0); }

// Friday 10 May 2024 14:35:20 is "now" in every test.
const TDateTime kNow = At(2024, 5, 10, 14, 35, 20);

// SetClock hands back the clock that was in force. It is kept in previous_ so TearDown can restore
// it and the fixed time never leaks into other tests.
class DateExpressions : public ::testing::Test {
protected:
    void SetUp() override { previous_ = SetClock([] { return kNow; }); }
    void TearDown() override { SetClock(previous_); }

private:
    TClock previous_;
};

enum TLocale { DayFirst, MonthFirst, DottedDayFirst };

// Month-first settings come as a whole. The dotted locale is day-first with '.' in both the short
// date format and the date separator.
TFormatSettings SettingsOf(TLocale locale) {
    if (locale == MonthFirst) return TFormatSettings::MonthFirst();
    TFormatSettings settings = TFormatSettings::DayFirst();
    if (locale == DottedDayFirst) {
        settings.ShortDateFormat = "dd.mm.yyyy";
        settings.DateSeparator = '.';
    }
    return settings;
}

const char* NameOf(TLocale locale) {
    return locale == DayFirst ? "day-first" : locale == MonthFirst ? "month-first" : "dotted day-first";
}

constexpr double kUnchanged = -123456; // marks "Value as it came in"

struct TCase {
    TvuxDateTimeKind kind;
    const char* text;
    TDateTime base;
    bool result;
    TDateTime value; // kUnchanged: the base is left as it was
    const char* message;
};

// Runs each case with "previous" as the incoming message, so that an untouched message shows.
template <typename Convert>
void Check(const TCase& c, TLocale locale, Convert convert) {
    TDateTime value = c.base;
    AnsiString message = "previous";
    const bool result = convert(c, value, message, SettingsOf(locale));
    const std::string where = std::string("\"") + c.text + "\" kind " + std::to_string(c.kind) + " " + NameOf(locale);
    EXPECT_EQ(result, c.result) << where;
    // A tolerance of 1e-9 days, about 86 microseconds, absorbs rounding when day fractions are
    // added. For kUnchanged the value must still equal the base.
    EXPECT_NEAR(value, c.value == kUnchanged ? c.base : c.value, 1e-9) << where << " gives " << DateTimeToStr(value);
    EXPECT_EQ(message, c.message) << where;
}

// CheckFull passes the case's kind to DateTimeFromText. CheckDateOnly uses DateFromText, which
// takes no kind, so the kind field is ignored there.
void CheckFull(const TCase& c, TLocale locale) {
    Check(c, locale, [](const TCase& c, TDateTime& value, AnsiString& message, const TFormatSettings& settings) {
        return DateTimeFromText(c.kind, c.text, value, message, settings);
    });
}

void CheckDateOnly(const TCase& c, TLocale locale) {
    Check(c, locale, [](const TCase& c, TDateTime& value, AnsiString& message, const TFormatSettings& settings) {
        return DateFromText(c.text, value, message, settings);
    });
}

// --- DateTimeFromText -------------------------------------------------------------------------

// Relative expressions do not depend on the locale: every row holds in each of them.
TEST_F(DateExpressions, RelativeExpressionsMoveTheBaseByKind) {
    // From Friday 10 May, "+1d" lands on Saturday and is moved to Monday 13, while the "i" prefix
    // keeps Saturday 11. A bare number counts days for dates and minutes for times and date-times.
    // Date results drop the time of day, and date-time results drop the seconds. Time results are
    // a time alone, so "+10h" from 14:35 wraps to 00:35. Months roll over: 31 January 2023 plus a
    // month is 31 February, three days past the 28th, so 3 March.
    const TCase cases[] = {
        {vuxkDate, "+3d", kNow, true, At(2024, 5, 13), "previous"},
        {vuxkDate, "+1d", kNow, true, At(2024, 5, 13), "previous"}, // Saturday -> Monday
        {vuxkDate, "i1d", kNow, true, At(2024, 5, 11), "previous"}, // "i" keeps the weekend
        {vuxkDate, "+2w", kNow, true, At(2024, 5, 24), "previous"},
        {vuxkDate, "+1m", kNow, true, At(2024, 6, 10), "previous"},
        {vuxkDate, "-1y", kNow, true, At(2023, 5, 10), "previous"},
        {vuxkDate, "-10d", kNow, true, At(2024, 4, 30), "previous"},
        {vuxkDate, "+12", kNow, true, At(2024, 5, 22), "previous"}, // days by default
        {vuxkDate, "+3D", kNow, true, At(2024, 5, 13), "previous"},
        {vuxkDate, "+3days", kNow, true, At(2024, 5, 13), "previous"}, // text after the unit is ignored
        {vuxkTime, "+90n", kNow, true, Clock(16, 5), "previous"},
        {vuxkTime, "+12", kNow, true, Clock(14, 47), "previous"}, // minutes by default
        {vuxkTime, "-45n", kNow, true, Clock(13, 50), "previous"},
        {vuxkTime, "+10h", kNow, true, Clock(0, 35), "previous"},
        {vuxkDateTime, "+3d", kNow, true, At(2024, 5, 13, 14, 35), "previous"}, // seconds dropped
        {vuxkDateTime, "+30", kNow, true, At(2024, 5, 10, 15, 5), "previous"},
        {vuxkDateTime, "+10h", kNow, true, At(2024, 5, 13, 0, 35), "previous"},   // into Saturday -> Monday
        {vuxkDateTime, "i10h", kNow, true, At(2024, 5, 11, 0, 35), "previous"},
        {vuxkDateTime, "-900n", kNow, true, At(2024, 5, 9, 23, 35), "previous"},  // borrows a day
        {vuxkDate, "+1m", At(2024, 5, 31), true, At(2024, 7, 1), "previous"},     // 31 June rolls over
        {vuxkDate, "+1m", At(2023, 1, 31), true, At(2023, 3, 3), "previous"},
        {vuxkDate, "+1y", At(2024, 2, 29), true, At(2025, 3, 3), "previous"},     // 1 March 2025 is a Saturday
        {vuxkDate, "i1y", At(2024, 2, 29), true, At(2025, 3, 1), "previous"},
        {vuxkDate, "+12m", At(2024, 12, 10), true, At(2025, 12, 10), "previous"},
        {vuxkDate, "-13m", At(2024, 1, 15), true, At(2022, 12, 15), "previous"},
        {vuxkDate, "i76y", At(2024, 2, 29), true, At(2100, 3, 1), "previous"},    // 2100 has no 29 February
        {vuxkBlank, "+3d", kNow, true, kUnchanged, "previous"},
    };
    for (TLocale locale : {DayFirst, MonthFirst})
        for (const TCase& c : cases) CheckFull(c, locale);
}

// A sign followed by a non-digit gives "+ or - ERROR". A bad unit or number, or a result outside
// the calendar, gives "+ or - ERROR (i)". 3,000,000 days is about 8,200 years, past 9999 from
// 2024, and "-2025y" would reach year -1. Text that is not a relative expression at all returns
// false with the message untouched.
TEST_F(DateExpressions, RelativeExpressionErrorsLeaveTheValue) {
    const TCase cases[] = {
        {vuxkDate, "+x", kNow, false, kUnchanged, "+ or - ERROR"},
        {vuxkDate, "-", kNow, false, kUnchanged, "previous"}, // one character: no candidate
        {vuxkTime, "i-3", kNow, false, kUnchanged, "+ or - ERROR"},
        {vuxkDate, "+3q", kNow, false, kUnchanged, "+ or - ERROR (i)"},
        {vuxkDate, "+3m2d", kNow, false, kUnchanged, "+ or - ERROR (i)"}, // the d wins: "3m2" is no number
        {vuxkDate, "+1 d", kNow, false, kUnchanged, "+ or - ERROR (i)"},
        {vuxkDate, "+99999999999d", kNow, false, kUnchanged, "+ or - ERROR (i)"},
        {vuxkDate, "+3000000d", kNow, false, kUnchanged, "+ or - ERROR (i)"}, // beyond the year 9999
        {vuxkDate, "-2025y", kNow, false, kUnchanged, "+ or - ERROR (i)"},
        {vuxkDateTime, "+2147483647h", kNow, false, kUnchanged, "+ or - ERROR (i)"},
        {vuxkDate, "I3d", kNow, false, kUnchanged, "previous"}, // capital I is no candidate
        {vuxkDate, "9", kNow, false, kUnchanged, "previous"},
        {vuxkDate, "next week", kNow, false, kUnchanged, "previous"},
    };
    for (const TCase& c : cases) CheckFull(c, DayFirst);
}

// For every kind, even blank, empty text sets the value to 0, and "0" sets it to the full kNow
// whatever the base; both clear the message. The value keeps kNow's date even for the time kind.
TEST_F(DateExpressions, EmptyTextAndZeroAreFixedValues) {
    for (TvuxDateTimeKind kind : {vuxkDate, vuxkTime, vuxkDateTime, vuxkBlank}) {
        CheckFull({kind, "", kNow, true, 0, ""}, DayFirst);
        CheckFull({kind, "0", At(2000, 1, 1), true, kNow, ""}, DayFirst);
    }
}

// Text with the locale's separator is read in its short date order: "10/05/2024" is 10 May
// day-first and 5 October month-first. The month-first locale also reads "9:15 PM" as 21:15.
TEST_F(DateExpressions, TextWithTheLocalesSeparatorIsReadByTheLocaleFirst) {
    const TCase cases[] = {
        {vuxkDate, "10/05/2024", kNow, true, At(2024, 5, 10), "previous"},
        {vuxkDateTime, "10/05/2024 09:15", kNow, true, At(2024, 5, 10, 9, 15), "previous"},
        {vuxkTime, "09:15", kNow, true, Clock(9, 15), "previous"},
        {vuxkTime, "9:15:30", kNow, true, Clock(9, 15, 30), "previous"},
    };
    for (const TCase& c : cases) CheckFull(c, DayFirst);
    CheckFull({vuxkDate, "10/05/2024", kNow, true, At(2024, 10, 5), "previous"}, MonthFirst);
    CheckFull({vuxkTime, "9:15 PM", kNow, true, Clock(21, 15), "previous"}, MonthFirst);
}

// Missing hours or minutes become zero. On a TIME ERROR the value is not left alone but set to the
// time of kNow, 14:35:20. Day-first does not take up "10.30" at all and changes nothing, while the
// dotted locale reads it as 10:30.
TEST_F(DateExpressions, AbsoluteTimesCompleteMissingHoursAndMinutes) {
    const TCase cases[] = {
        {vuxkTime, "10", kNow, true, Clock(10, 0), "previous"},
        {vuxkTime, "10:", kNow, true, Clock(10, 0), "previous"},
        {vuxkTime, ":30", kNow, true, Clock(0, 30), "previous"},
        {vuxkTime, "1030", kNow, false, Clock(14, 35, 20), "TIME ERROR"}, // "1030:00"
        {vuxkTime, "25", kNow, false, Clock(14, 35, 20), "TIME ERROR"},
        {vuxkTime, "10.30", kNow, false, kUnchanged, "previous"}, // "." is no separator here
    };
    for (const TCase& c : cases) CheckFull(c, DayFirst);
    CheckFull({vuxkTime, "10.30", kNow, true, Clock(10, 30), "previous"}, DottedDayFirst);
}

// The compact forms insert separators for a day-first reading; the locale then reads the text.
TEST_F(DateExpressions, CompactDatesInsertSeparatorsThenFollowTheLocale) {
    // Failing rows expect false, "DATE ERROR" and today's date at midnight rather than the base
    // with its time. The trailing comments give the text after separators go in, with kNow's month
    // and year filling what is missing. So "15" becomes 15/5/2024: the 15th of May day-first, but
    // month 15 month-first, which fails.
    struct TCompact { const char* text; TDateTime dayFirst; TDateTime monthFirst; };
    const TDateTime error = -1; // DATE ERROR
    const TCompact cases[] = {
        {"15", At(2024, 5, 15), error},                 // 15/5/2024
        {"0112", At(2024, 12, 1), At(2024, 1, 12)},     // 01/12/2024
        {"11224", At(2024, 12, 1), At(2024, 1, 12)},    // 1/12/24
        {"21524", At(2024, 5, 21), error},              // 21/5/24
        {"1122024", At(2024, 12, 1), At(2024, 1, 12)},  // 1/12/2024
        {"152024", At(2024, 5, 1), At(2024, 1, 5)},     // 1/5/2024
        {"010524", At(2024, 5, 1), At(2024, 1, 5)},     // 01/05/24
        {"01052024", At(2024, 5, 1), At(2024, 1, 5)},   // 01/05/2024
        {"15/24", At(2024, 5, 1), At(2024, 1, 5)},      // 1/5/24
        {"0105/24", At(2024, 5, 1), At(2024, 1, 5)},    // 01/05/24
        {"112/24", At(2024, 12, 1), At(2024, 1, 12)},   // 1/12/24
        {"1205/2024", At(2024, 5, 12), At(2024, 12, 5)}, // 12/05/2024
        {"12/524", At(2024, 5, 12), At(2024, 12, 5)},   // 12/5/24
        {"12/52024", At(2024, 5, 12), At(2024, 12, 5)}, // 12/5/2024
        {"1/122024", At(2024, 12, 1), At(2024, 1, 12)}, // 1/12/2024
        {"3202", error, error},                         // 32/02/2024
        {"123", error, error},                          // no form for three digits
        {"1//2", error, error},
    };
    for (const TCompact& c : cases) {
        CheckFull({vuxkDate, c.text, kNow, c.dayFirst != error, c.dayFirst == error ? At(2024, 5, 10) : c.dayFirst,
                   c.dayFirst == error ? "DATE ERROR" : "previous"}, DayFirst);
        CheckFull({vuxkDate, c.text, kNow, c.monthFirst != error, c.monthFirst == error ? At(2024, 5, 10) : c.monthFirst,
                   c.monthFirst == error ? "DATE ERROR" : "previous"}, MonthFirst);
    }
    // Date and time kinds read compact dates as dates at midnight.
    CheckFull({vuxkDateTime, "0112", kNow, true, At(2024, 12, 1), "previous"}, DayFirst);
    // The dotted locale also reads "0112" as 1 December.
    CheckFull({vuxkDate, "0112", kNow, true, At(2024, 12, 1), "previous"}, DottedDayFirst);
}

// Where the locale writes the year first (ISO 8601, the C locale's settings), a full date reads
// in that order and a compact one day first, as its separators were put in.
TEST_F(DateExpressions, CompactDatesReadDayFirstWhereTheLocaleWritesTheYearFirst) {
    // ISO settings read "2024-06-03" year first, while compact texts still complete day first, so
    // "010524" is 1 May 2024. Relative expressions are unaffected.
    const TFormatSettings iso = TFormatSettings::Iso();
    const std::pair<const char*, TDateTime> cases[] = {
        {"2024-06-03", At(2024, 6, 3)}, {"0112", At(2024, 12, 1)}, {"010524", At(2024, 5, 1)}, {"15", At(2024, 5, 15)},
    };
    for (const auto& [text, expected] : cases) {
        TDateTime value = kNow;
        AnsiString message;
        EXPECT_TRUE(DateTimeFromText(vuxkDate, text, value, message, iso)) << text;
        EXPECT_EQ(value, expected) << text;
        // The picker's variant completes no two-digit form and splits four digits as d/m/yy.
        if (std::string(text) == "15" || std::string(text) == "0112") continue;
        // The value is set back to kNow so that DateFromText starts from the same base as the
        // first call did.
        value = kNow;
        EXPECT_TRUE(DateFromText(text, value, message, iso)) << text;
        EXPECT_EQ(value, expected) << text;
    }
    TDateTime value = kNow;
    AnsiString message;
    EXPECT_TRUE(DateTimeFromText(vuxkDate, "-10d", value, message, iso));
    EXPECT_EQ(value, At(2024, 4, 30));
}

// --- DateFromText -----------------------------------------------------------------------------

TEST_F(DateExpressions, DatePickerVariantMovesTheDateOrItsFields) {
    // DateFromText moves by days, weeks or a bare count of days, keeping the time of day and
    // allowing weekends. It sets months and years without carrying: May plus 12 months is month 17
    // and fails, as do 31 February and 29 February 2025. Hours and the "i" prefix are not
    // accepted, and unlike DateTimeFromText, empty text fails and leaves the message alone.
    const TCase cases[] = {
        {vuxkDate, "+3d", kNow, true, At(2024, 5, 13, 14, 35, 20), "previous"}, // time of day kept
        {vuxkDate, "+1d", kNow, true, At(2024, 5, 11, 14, 35, 20), "previous"}, // weekends allowed
        {vuxkDate, "-2w", kNow, true, At(2024, 4, 26, 14, 35, 20), "previous"},
        {vuxkDate, "+12", kNow, true, At(2024, 5, 22, 14, 35, 20), "previous"},
        {vuxkDate, "+1m", kNow, true, At(2024, 6, 10), "previous"}, // time dropped
        {vuxkDate, "-1y", kNow, true, At(2023, 5, 10), "previous"},
        {vuxkDate, "+12m", kNow, false, kUnchanged, "+ or - ERROR (i)"}, // month 17: no carrying
        {vuxkDate, "+1m", At(2023, 1, 31), false, kUnchanged, "+ or - ERROR (i)"},
        {vuxkDate, "+1y", At(2024, 2, 29), false, kUnchanged, "+ or - ERROR (i)"},
        {vuxkDate, "+3h", kNow, false, kUnchanged, "+ or - ERROR (i)"}, // no hours here
        {vuxkDate, "+4000000d", kNow, false, kUnchanged, "+ or - ERROR (i)"},
        {vuxkDate, "+x", kNow, false, kUnchanged, "+ or - ERROR"},
        {vuxkDate, "i1d", kNow, false, kUnchanged, "previous"},
        {vuxkDate, "", kNow, false, kUnchanged, "previous"},
        {vuxkDate, "0", At(2000, 1, 1), true, kNow, ""},
    };
    for (const TCase& c : cases) CheckDateOnly(c, DayFirst);
}

TEST_F(DateExpressions, DatePickerVariantCompletesOnlyTheLongerCompactForms) {
    // Four digits split as d/m/yy here, so "1205" is 1 February 2005 day-first and 2 January 2005
    // month-first. Failures report just "ERROR".
    const TCase dayFirst[] = {
        {vuxkDate, "1205", kNow, true, At(2005, 2, 1), "previous"}, // 1/2/05
        {vuxkDate, "11224", kNow, true, At(2024, 12, 1), "previous"},
        {vuxkDate, "010524", kNow, true, At(2024, 5, 1), "previous"},
        {vuxkDate, "01052024", kNow, true, At(2024, 5, 1), "previous"},
        {vuxkDate, "15/24", kNow, true, At(2024, 5, 1), "previous"},
        {vuxkDate, "10/05/2024", kNow, true, At(2024, 5, 10), "previous"},
        {vuxkDate, "15", kNow, false, kNow, "ERROR"}, // no completion of two digits
        {vuxkDate, "31/04/2024", kNow, false, kNow, "ERROR"},
    };
    for (const TCase& c : dayFirst) CheckDateOnly(c, DayFirst);
    CheckDateOnly({vuxkDate, "1205", kNow, true, At(2005, 1, 2), "previous"}, MonthFirst);
    CheckDateOnly({vuxkDate, "010524", kNow, true, At(2024, 1, 5), "previous"}, MonthFirst);
}

// --- Calendar routines and truth values -------------------------------------------------------

TEST(DaysInMonth, FollowsTheGregorianCalendar) {
    // Leap years follow the Gregorian rule: 2000 is one because it divides by 400, while 1900 and
    // 2100 are not. Months outside 1 to 12, such as 0, 13 and -5, give 28.
    const int cases[][3] = {
        {2024, 2, 29}, {2023, 2, 28}, {2000, 2, 29}, {2100, 2, 28}, {1900, 2, 28}, {2024, 4, 30},
        {2024, 12, 31}, {2024, 1, 31}, {2024, 0, 28}, {2024, 13, 28}, {2024, -5, 28},
    };
    for (const auto& c : cases) EXPECT_EQ(DaysInMonth(c[0], c[1]), c[2]) << c[0] << "-" << c[1];
}

TEST(RollDate, BringsMonthsAndDaysIntoTheCalendar) {
    struct TRoll { int year, month, day; bool avoidWeekends; int toYear, toMonth, toDay; };
    // Overflowing months and days carry into the year and month: month 0 is December of the year
    // before, day 0 is the last day of the month before, and day -1 of March 2024 is 28 February.
    // 146097 days make one 400-year Gregorian cycle, so adding them moves exactly 400 years. With
    // avoidWeekends, Saturday and Sunday move to Monday, so Saturday 31 May 2025 becomes 2 June.
    const TRoll cases[] = {
        {2024, 13, 1, false, 2025, 1, 1},      {2024, 24, 1, false, 2025, 12, 1},   {2024, 0, 1, false, 2023, 12, 1},
        {2024, -12, 5, false, 2022, 12, 5},    {2024, 25, 1, false, 2026, 1, 1},    {2024, 2, 30, false, 2024, 3, 1},
        {2023, 2, 29, false, 2023, 3, 1},      {2100, 2, 29, false, 2100, 3, 1},    {2024, 1, 0, false, 2023, 12, 31},
        {2024, 3, -1, false, 2024, 2, 28},     {2024, 1, 366 + 31, false, 2025, 1, 31},
        {2024, 1, 146097 + 1, false, 2424, 1, 1}, {2024, 1, 1 - 146097, false, 1624, 1, 1},
        {2024, 5, 11, true, 2024, 5, 13},      {2024, 5, 12, true, 2024, 5, 13},    {2024, 5, 11, false, 2024, 5, 11},
        {2025, 5, 31, true, 2025, 6, 2},       {2024, 12, 29, true, 2024, 12, 30},  {2024, 5, 10, true, 2024, 5, 10},
    };
    for (const TRoll& c : cases) {
        int year = c.year, month = c.month, day = c.day;
        RollDate(year, month, day, c.avoidWeekends);
        // Packing each date as yyyymmdd compares it in one number and prints a mismatch readably.
        EXPECT_EQ(year * 10000 + month * 100 + day, c.toYear * 10000 + c.toMonth * 100 + c.toDay)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

// Only the month and day ranges are checked; the year is left unchecked.
TEST(RollDate, ExtremeArgumentsStayWithinTheCalendarsShape) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    const int cases[][3] = {{kMax, kMax, kMax}, {kMin, kMin, kMin}, {2024, 1, kMax}, {2024, 1, kMin}, {kMax, 13, 1}};
    for (const auto& c : cases) {
        int year = c[0], month = c[1], day = c[2];
        RollDate(year, month, day, true);
        EXPECT_TRUE(month >= 1 && month <= 12 && day >= 1 && day <= 31) << month << " " << day;
    }
}

TEST(TextToBoolean, ReadsWordsAndSingleLetters) {
    // Whole words match in any case, and single letters in either case. The text must match
    // exactly, so "yes " with a trailing space and "11" are false, as are "on" and empty text.
    for (const char* text : {"yes", "YES", "True", "1", "t", "T", "y", "Y"}) EXPECT_TRUE(TextToBoolean(text)) << text;
    for (const char* text : {"no", "false", "", "0", "f", "n", "x", "yes ", "11", "on", "ja"}) EXPECT_FALSE(TextToBoolean(text)) << text;
}

// Typed text of any shape and any base value must neither throw nor fault.
TEST_F(DateExpressions, OddTextAndBaseValuesAreHandledWithoutFault) {
    // The texts cover a very long run of digits, counts at the int limits, three NUL characters
    // and bytes above 0x7F. The literal "i\x80" "d" is split so that the hex escape does not
    // swallow the d.
    const std::string texts[] = {
        std::string(100000, '9'), "+" + std::string(5000, '9'), "-" + std::string(5000, '0') + "1d", std::string(3, '\0'),
        "+\xFF", "i\x80" "d", "//////", "::", "+2147483647n", "-2147483648", "+2147483647w", "i2147483647m", "1:2:3:4",
    };
    // The bases include NaN, infinity, and huge and negative values. Only the absence of
    // exceptions is checked, not results or messages.
    const double bases[] = {kNow, 0, -1.5, std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -693594};
    for (const std::string& text : texts)
        for (double base : bases) {
            for (TvuxDateTimeKind kind : {vuxkDate, vuxkTime, vuxkDateTime, vuxkBlank}) {
                TDateTime value = base;
                AnsiString message;
                EXPECT_NO_THROW(DateTimeFromText(kind, text, value, message));
            }
            TDateTime value = base;
            AnsiString message;
            // Both converters are called here without settings, so their default settings apply.
            EXPECT_NO_THROW(DateFromText(text, value, message));
        }
}

} // namespace
} // namespace vux
