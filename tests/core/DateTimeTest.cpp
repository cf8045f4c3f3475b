/*
 * Tests date-time serial numbers and their text forms. This covers encoding and decoding against
 * the calendar, negative serials, values outside the calendar, millisecond rounding and format
 * letters. It also covers reading with either field order, two-digit years and AM/PM, conversion
 * errors, settings built from locale conventions or from the environment, settings for a control's
 * own formats, and the replaceable clock. TFixedClock swaps in a fixed instant and restores the
 * previous clock on destruction, so readings that fill in parts from today give the same result on
 * every run. The environment test saves and restores the locale variables it changes.
 */
#include "DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Convert.h"
#include "Exceptions.h"
#include "LocaleTable.h"

namespace vux {
namespace {

// Fixes the clock for the lifetime of the test.
class TFixedClock {
public:
    // SetClock returns the clock it replaces; keeping it lets the destructor put it back even when
    // an expectation fails.
    explicit TFixedClock(TDateTime now) : previous_(SetClock([now] { return now; })) {}
    ~TFixedClock() { SetClock(previous_); }

private:
    TClock previous_;
};

TFormatSettings DottedDayFirst() {
    TFormatSettings settings = TFormatSettings::DayFirst();
    // Dots between the fields and a comma for decimals, to show that '/' in a format follows
    // DateSeparator.
    settings.ShortDateFormat = "dd.mm.yyyy";
    settings.DateSeparator = '.';
    settings.DecimalSeparator = ',';
    return settings;
}

TEST(DateTime, DayNumbersMatchTheCalendar) {
    struct Case { int year, month, day; double serial; int dayOfWeek; };
    // Serial 0 is the epoch day and reports day of week 7; days run 1 to 7, so serial 1 reports 1.
    // -693593 is day one of year 1, the earliest year encoding accepts, since year 0 is refused
    // below.
    const Case cases[] = {
        {1899, 12, 30, 0, 7},      {1899, 12, 31, 1, 1},  {1900, 1, 1, 2, 2},     {1899, 12, 29, -1, 6},
        {2024, 5, 10, 45422, 6},   {2000, 2, 29, 36585, 3}, {1, 1, 1, -693593, 2}, {9999, 12, 31, 2958465, 6},
        {1800, 1, 1, -36522, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial) << c.year << "-" << c.month << "-" << c.day;
        int year, month, day;
        DecodeDate(c.serial, year, month, day);
        // Packing year, month and day into one number, as in 2024,5,10 giving 20240510, lets a
        // single check report the serial that decoded wrongly.
        EXPECT_EQ(year * 10000 + month * 100 + day, c.year * 10000 + c.month * 100 + c.day) << c.serial;
        EXPECT_EQ(DayOfWeek(c.serial), c.dayOfWeek) << c.serial;
    }
}

TEST(DateTime, NegativeValuesKeepTheTimeAsTheAbsoluteFraction) {
    int year, month, day, hour, minute, second, msec;
    // -1.25 is the day before the epoch, 6 hours in. The date part truncates toward zero to -1,
    // and the time is the absolute fraction 0.25, not 0.75.
    DecodeDate(-1.25, year, month, day);
    DecodeTime(-1.25, hour, minute, second, msec);
    EXPECT_EQ(year * 10000 + month * 100 + day, 18991229);
    EXPECT_EQ(hour, 6);
    EXPECT_EQ(DateOf(-1.25), -1);
    EXPECT_DOUBLE_EQ(TimeOf(-1.25), 0.25);
    EXPECT_EQ(DateTimeToStr(-1.25), "29/12/1899 06:00:00");
    // Reading gives back -1.25, so negative serials round-trip.
    EXPECT_DOUBLE_EQ(StrToDateTime("29/12/1899 06:00"), -1.25);
}

TEST(DateTime, EncodingRefusesDatesAndTimesThatDoNotExist) {
    TDateTime value = 7;
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, value));
    EXPECT_FALSE(TryEncodeDate(2100, 2, 29, value)); // century year, not a leap year
    EXPECT_TRUE(TryEncodeDate(2000, 2, 29, value));
    EXPECT_FALSE(TryEncodeDate(2024, 13, 1, value));
    // Year 0 is refused; the calendar starts at year 1.
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, value));
    // Hour 24, minute 60 and 1000 ms are each one past the top of their range.
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, value));
    EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, value));
    EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, value));
    // The Encode functions throw the conversion error where the Try forms return false.
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    try {
        EncodeTime(-1, 0, 0, 0);
        ADD_FAILURE();
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "Invalid argument to time encode");
    }
}

TEST(DateTime, ValuesOutsideTheCalendarDecodeToZeroWithoutFault) {
    // NaN, the infinities, and serials beyond both ends of the calendar.
    const double values[] = {std::nan(""), std::numeric_limits<double>::infinity(), -1e300, 1e300, 3e6, -7e5};
    for (double value : values) {
        // Every field starts at -1, so an output left unwritten would show in the sum.
        int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1, msec = -1;
        DecodeDate(value, year, month, day);
        DecodeTime(value, hour, minute, second, msec);
        EXPECT_EQ(year + month + day + hour + minute + second + msec, 0) << value;
        EXPECT_GE(DayOfWeek(value), 1);
        // Named days and months and the "c" format must cope with the zeroed fields.
        FormatDateTime("c dddd mmmm", value); // must not fault
    }
}

TEST(DateTime, TimeRoundsToTheNearestMillisecond) {
    int hour, minute, second, msec;
    // 23:59:59.999 plus a tiny amount stays at 999 ms rather than rolling into the next second or
    // day.
    DecodeTime(EncodeTime(23, 59, 59, 999) + 1e-10, hour, minute, second, msec);
    EXPECT_EQ(msec, 999);
    // Just under noon rounds to the nearest millisecond and gives exactly 12:00:00.
    DecodeTime(0.5 - 1e-10, hour, minute, second, msec);
    EXPECT_EQ(hour * 3600 + minute * 60 + second, 12 * 3600);
}

TEST(DateTime, FormatStringsFollowTheDelphiLetters) {
    const TDateTime value = EncodeDate(2024, 5, 10) + EncodeTime(14, 5, 7, 42);
    // "mm" right after an hour or right before seconds is minutes, otherwise months, while "nn" is
    // always minutes. am/pm, A/P and AMPM switch to a 12-hour clock, and quoted text is copied.
    // "c" is the short date plus the long time, and "ddddd t" is the short date plus the short
    // time.
    const std::pair<const char*, const char*> cases[] = {
        {"YYYY-MM-DD", "2024-05-10"},      {"hh:nn", "14:05"},          {"dd/mm/yyyy", "10/05/2024"},
        {"d/m/yy", "10/5/24"},             {"ddd d mmm", "Fri 10 May"}, {"dddd, d mmmm yyyy", "Friday, 10 May 2024"},
        {"h:mm:ss", "14:05:07"},           {"h:n:s.zzz", "14:5:7.042"}, {"h:nn am/pm", "2:05 pm"},
        {"hh:nn A/P", "02:05 P"},          {"h AMPM", "2 PM"},          {"'dd' \"of\" mmmm", "dd of May"},
        {"mm:ss", "05:07"},                {"c", "10/05/2024 14:05:07"}, {"ddddd t", "10/05/2024 14:05"},
    };
    for (const auto& [format, expected] : cases) EXPECT_EQ(FormatDateTime(format, value), expected) << format;
    // '/' in a format writes the settings' DateSeparator, here a dot.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", value, DottedDayFirst()), "10.05.2024");
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 5, 10)), "10/05/2024"); // midnight: no time
    // Hour 0 shows as 12 am.
    EXPECT_EQ(FormatDateTime("h:nn am/pm", EncodeTime(0, 30, 0, 0)), "12:30 am");
}

// Every value written with the locale's formats reads back unchanged, whichever field order
// the short date format has.
TEST(DateTime, LocaleConversionsRoundTripForDayFirstAndMonthFirst) {
    // Fixed so that any part of a reading taken from today is the same on every run.
    const TFixedClock clock(EncodeDate(2024, 5, 10));
    const TDateTime values[] = {
        EncodeDate(2024, 5, 10) + EncodeTime(14, 35, 20, 0), EncodeDate(2024, 2, 29), EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 59, 0),
        EncodeDate(2000, 1, 1) + EncodeTime(0, 0, 1, 0),     EncodeDate(1850, 7, 4) + EncodeTime(12, 0, 0, 0), EncodeDate(2024, 12, 1) + EncodeTime(0, 30, 0, 0),
    };
    // Each value must survive a write and a read under day-first, month-first and dotted day-first
    // settings.
    for (const TFormatSettings& settings : {TFormatSettings::DayFirst(), TFormatSettings::MonthFirst(), DottedDayFirst()}) {
        for (TDateTime value : values) {
            const AnsiString text = DateTimeToStr(value, settings);
            EXPECT_DOUBLE_EQ(StrToDateTime(text, settings), value) << text;
            // The date text gives back only the date part, and the time text only the time part.
            EXPECT_DOUBLE_EQ(StrToDate(DateToStr(value, settings), settings), DateOf(value)) << text;
            EXPECT_DOUBLE_EQ(StrToTime(TimeToStr(value, settings), settings), TimeOf(value)) << text;
        }
    }
    EXPECT_EQ(DateToStr(EncodeDate(2024, 5, 10), TFormatSettings::MonthFirst()), "05/10/2024");
    EXPECT_EQ(StrToDate("05/10/2024", TFormatSettings::MonthFirst()), EncodeDate(2024, 5, 10));
    // The same text reads as a different day depending on the field order.
    EXPECT_EQ(StrToDate("05/10/2024", TFormatSettings::DayFirst()), EncodeDate(2024, 10, 5));
}

TEST(DateTime, ReadingFillsInTheYearAndAppliesTheCenturyWindow) {
    const TFixedClock clock(EncodeDate(2024, 5, 10));
    const TFormatSettings dayFirst = TFormatSettings::DayFirst();
    // A missing year is taken from the fixed clock's year.
    EXPECT_EQ(StrToDate("15/5", dayFirst), EncodeDate(2024, 5, 15));
    EXPECT_EQ(StrToDate("5/15", TFormatSettings::MonthFirst()), EncodeDate(2024, 5, 15));
    EXPECT_EQ(StrToDate("1/1/24", dayFirst), EncodeDate(2024, 1, 1));
    // Two-digit years fall in a window around the clock's year: with the clock in 2024, 74 reads
    // as 1974 but 73 as 2073.
    EXPECT_EQ(StrToDate("1/1/74", dayFirst), EncodeDate(1974, 1, 1));
    EXPECT_EQ(StrToDate("1/1/73", dayFirst), EncodeDate(2073, 1, 1));
    // Four digits are taken as written, even for a year below 100.
    EXPECT_EQ(StrToDate("1/1/0024", dayFirst), EncodeDate(24, 1, 1));
    // Spaces around the fields and separators are skipped.
    EXPECT_EQ(StrToDate(" 1 / 2 / 2024 ", dayFirst), EncodeDate(2024, 2, 1));
    TFormatSettings isoLike = dayFirst;
    isoLike.ShortDateFormat = "yyyy-mm-dd";
    isoLike.DateSeparator = '-';
    // The field order follows ShortDateFormat, so year-first text reads with '-' as the separator.
    EXPECT_EQ(StrToDate("2024-05-10", isoLike), EncodeDate(2024, 5, 10));
}

TEST(DateTime, TimesReadHoursMinutesSecondsAndAmPm) {
    const TFormatSettings settings = TFormatSettings::DayFirst();
    // Hours alone are accepted. Digits after the seconds' point are read as a count of
    // milliseconds, so "9.5" gives 9 s and 5 ms. AM or PM may come before or after the time, and
    // 12 AM is hour 0.
    const std::pair<const char*, TDateTime> cases[] = {
        {"10", EncodeTime(10, 0, 0, 0)},        {"10:30", EncodeTime(10, 30, 0, 0)},    {"7:05:09.5", EncodeTime(7, 5, 9, 5)},
        {"12:15 AM", EncodeTime(0, 15, 0, 0)},  {"12:15 pm", EncodeTime(12, 15, 0, 0)}, {"PM 1:00", EncodeTime(13, 0, 0, 0)},
        {" 23:59:59 ", EncodeTime(23, 59, 59, 0)},
    };
    for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(StrToTime(text, settings), expected) << text;
    EXPECT_DOUBLE_EQ(StrToDateTime("10:30", settings), EncodeTime(10, 30, 0, 0)); // a time alone is on day zero
}

TEST(DateTime, MalformedTextGivesAConversionErrorNamingIt) {
    const TFixedClock clock(EncodeDate(2024, 5, 10));
    // Each case names the reader under test and the word its error message must end with.
    struct Case { const char* text; TDateTime (*convert)(std::string_view, const TFormatSettings&); const char* what; };
    // StrToDate refuses a lone number, a date with a time, missing or extra fields, trailing text
    // and days that do not exist. StrToTime refuses hours above 23 (such as 1030), minutes above
    // 59, hours outside 1-12 with AM/PM, empty fields, a point with no digits and a negative hour.
    const Case cases[] = {
        {"", StrToDate, "date"},           {"abc", StrToDate, "date"},             {"32/01/2024", StrToDate, "date"},
        {"29/02/2023", StrToDate, "date"}, {"10/13/2024", StrToDate, "date"},      {"10//2024", StrToDate, "date"},
        {"10/05/", StrToDate, "date"},     {"1/2/3/4", StrToDate, "date"},         {"10/05/2024x", StrToDate, "date"},
        {"10", StrToDate, "date"},         {"99999999999/1/2024", StrToDate, "date"}, {"10/05/2024 10:00", StrToDate, "date"},
        {"", StrToTime, "time"},           {"25:00", StrToTime, "time"},           {"12:60", StrToTime, "time"},
        {"13:00 PM", StrToTime, "time"},   {"0:10 AM", StrToTime, "time"},         {"10:", StrToTime, "time"},
        {"1030:00", StrToTime, "time"},    {"10:00:00.", StrToTime, "time"},       {"-1:00", StrToTime, "time"},
        {"", StrToDateTime, "date and time"},                 {"10/05/2024 25:00", StrToDateTime, "date and time"},
        {"10/05/2024 10:00 x", StrToDateTime, "date and time"}, {"1030:00", StrToDateTime, "date and time"},
        {"x10/05/2024", StrToDateTime, "date and time"},
    };
    for (const Case& c : cases) {
        try {
            c.convert(c.text, TFormatSettings::DayFirst());
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "'" + std::string(c.text) + "' is not a valid " + c.what);
        }
    }
    TDateTime untouched = 42;
    // A false TryStrToDate leaves its output as it was.
    EXPECT_FALSE(TryStrToDate("31/04/2024", untouched));
    EXPECT_EQ(untouched, 42);
}

// Each locale's conventions give settings under which every date, time and number the program
// writes reads back as the same value; C gives ISO 8601.
TEST(DateTime, LocaleConventionsGiveSettingsThatReadBackWhatTheyWrite) {
    const TFixedClock clock(EncodeDate(2024, 5, 10));
    // The settings each locale's conventions must produce, in the order FourLocales lists the
    // locales.
    struct Expected { const char* shortDate; char dateSeparator; const char* longTime; const char* shortTime; char decimal, thousands; };
    const Expected expected[] = {
        {"dd/mm/yyyy", '/', "hh:nn:ss", "hh:nn", '.', ','},
        {"mm/dd/yyyy", '/', "hh:nn:ss AMPM", "hh:nn AMPM", '.', ','},
        {"dd.mm.yyyy", '.', "hh:nn:ss", "hh:nn", ',', '.'},
        {"yyyy-mm-dd", '-', "hh:nn:ss", "hh:nn", '.', ','},
    };
    const TDateTime values[] = {EncodeDate(2024, 5, 10) + EncodeTime(14, 35, 20, 0), EncodeDate(1999, 12, 31) + EncodeTime(0, 0, 1, 0),
                                EncodeDate(2024, 2, 29), EncodeDate(1850, 7, 4) + EncodeTime(12, 0, 0, 0)};
    const double numbers[] = {1234.5, -0.25, 1e-7, 123456789.125};
    const auto locales = test::FourLocales();
    for (size_t i = 0; i < locales.size(); ++i) {
        SCOPED_TRACE(locales[i].name);
        const TFormatSettings settings = FormatSettingsFromConventions(locales[i].conventions);
        EXPECT_EQ(settings.ShortDateFormat, expected[i].shortDate);
        EXPECT_EQ(settings.DateSeparator, expected[i].dateSeparator);
        EXPECT_EQ(settings.LongTimeFormat, expected[i].longTime);
        EXPECT_EQ(settings.ShortTimeFormat, expected[i].shortTime);
        EXPECT_EQ(settings.DecimalSeparator, expected[i].decimal);
        EXPECT_EQ(settings.ThousandSeparator, expected[i].thousands);
        // The text written for the first value and for 1234.5 must match the locale entry's own
        // text.
        EXPECT_EQ(DateTimeToStr(values[0], settings), locales[i].dateTime);
        EXPECT_EQ(FloatToStr(1234.5, settings), locales[i].number);
        for (TDateTime value : values) {
            const AnsiString text = DateTimeToStr(value, settings);
            EXPECT_DOUBLE_EQ(StrToDateTime(text, settings), value) << text;
            EXPECT_DOUBLE_EQ(StrToDate(DateToStr(value, settings), settings), DateOf(value)) << text;
            EXPECT_DOUBLE_EQ(StrToTime(TimeToStr(value, settings), settings), TimeOf(value)) << text;
            const AnsiString shortTime = FormatDateTime(settings.ShortTimeFormat, value, settings);
            // The short time drops seconds, so reading it back gives the time rounded to the
            // nearest minute: 14:35:20 is 875.33 minutes, which rounds to 875, that is 14 h 35
            // min. %24 wraps a time that rounds up to 1440 minutes back to 0.
            EXPECT_DOUBLE_EQ(StrToTime(shortTime, settings), EncodeTime(std::lround(TimeOf(value) * 1440) / 60 % 24, std::lround(TimeOf(value) * 1440) % 60, 0, 0))
                << shortTime;
        }
        for (double number : numbers) {
            EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(number, settings), settings), number);
            // FromDouble keeps four decimals, so 1e-7 becomes 0 units and 123456789.125 is kept
            // exactly.
            const Currency money = Currency::FromDouble(number);
            EXPECT_EQ(StrToCurr(CurrToStr(money, settings), settings), money);
        }
    }
}

// The environment names the locale (LC_ALL over LC_TIME / LC_NUMERIC over LANG); C, POSIX and a
// locale that is not installed give the ISO settings.
TEST(DateTime, AnUnusableLocaleGivesTheIsoSettings) {
    const char* names[] = {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LANG"};
    // Only variables set before the test are saved; the ones that were unset stay unset after
    // restore.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : names)
        if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
    // Clears all four variables and puts back only the saved ones, returning the environment to
    // how it started.
    const auto restore = [&] {
        for (const char* name : names) unsetenv(name);
        for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    };
    // The fifth environment pairs an uninstalled LANG with C and POSIX categories, and the last
    // sets none of the four variables.
    const std::vector<std::vector<std::pair<const char*, const char*>>> environments = {
        {{"LC_ALL", "C"}},
        {{"LC_ALL", "POSIX"}},
        {{"LANG", "C.UTF-8"}},
        {{"LC_ALL", "xx_NOWHERE.UTF-8"}},
        {{"LANG", "xx_NOWHERE.UTF-8"}, {"LC_TIME", "C"}, {"LC_NUMERIC", "POSIX"}},
        {},
    };
    for (const auto& environment : environments) {
        for (const char* name : names) unsetenv(name);
        for (const auto& [name, value] : environment) setenv(name, value, 1);
        const TLocaleConventions conventions = UserLocaleConventions();
        const TFormatSettings settings = LocaleFormatSettings();
        // Restored right after reading and before the checks, so the process environment is back
        // as it was after every pass.
        restore();
        // Neither category is usable in any of these environments, so both fall back to the ISO
        // settings.
        EXPECT_FALSE(conventions.timeUsable);
        EXPECT_FALSE(conventions.numericUsable);
        EXPECT_EQ(settings.ShortDateFormat, "yyyy-mm-dd");
        EXPECT_EQ(settings.DateSeparator, '-');
        EXPECT_EQ(settings.LongTimeFormat, "hh:nn:ss");
        EXPECT_EQ(settings.DecimalSeparator, '.');
    }
}

// Settings for a control's own formats read back what the control shows, whatever the locale's
// order: "/" in a format is the locale's separator.
TEST(DateTime, SettingsForFormatsReadWhatThoseFormatsWrite) {
    // No seconds, since "hh:mm" writes none.
    const TDateTime value = EncodeDate(2024, 5, 10) + EncodeTime(14, 35, 0, 0);
    for (const auto& locale : test::FourLocales()) {
        SCOPED_TRACE(locale.name);
        const TFormatSettings base = FormatSettingsFromConventions(locale.conventions);
        for (const char* dateFormat : {"dd/mm/yyyy", "mm/dd/yyyy", "yyyy-mm-dd", "d.m.yyyy"}) {
            // In "hh:mm", the mm after hh is minutes.
            const TFormatSettings own = SettingsForFormats(base, dateFormat, "hh:mm");
            // Written with the base settings, so '/' becomes the locale's separator, then read
            // with the settings built for the same formats.
            const AnsiString text = FormatDateTime(dateFormat, value, base) + " " + FormatDateTime("hh:mm", value, base);
            EXPECT_DOUBLE_EQ(StrToDateTime(text, own), value) << text;
        }
    }
}

TEST(DateTime, TheClockCanBeFixedAndRestored) {
    const TDateTime fixed = EncodeDate(2024, 5, 10) + EncodeTime(14, 35, 20, 0);
    // SetClock returns the previous clock, which must be restored or later tests would see the
    // fixed instant.
    TClock previous = SetClock([fixed] { return fixed; });
    EXPECT_EQ(Now(), fixed);
    // Date() is the whole-day part of Now() and Time() is its fraction.
    EXPECT_EQ(Date(), EncodeDate(2024, 5, 10));
    EXPECT_DOUBLE_EQ(Time(), EncodeTime(14, 35, 20, 0));
    SetClock(previous);
    EXPECT_GT(Now(), EncodeDate(2024, 1, 1)); // the system clock again
}

} // namespace
} // namespace vux
