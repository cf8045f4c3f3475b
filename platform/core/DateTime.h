#pragma once
// TDateTime: days since 30 December 1899 in the integral part, time of day in the fraction, as
// the platform keeps it. TFormatSettings holds the locale's date and time formats and
// separators; every conversion takes them explicitly or uses FormatSettings(), the process-wide
// settings that the program reads from the user's locale at start and tests set explicitly.
//
// Format strings are Delphi-style: y/yy/yyyy, m/mm/mmm/mmmm (month; minutes after h or before
// s), d/dd/ddd/dddd, h/hh, n/nn, s/ss, z/zzz, am/pm, a/p, "/" (date separator), ":" (time
// separator), 'quoted' and "quoted" literals; letters are read without regard to case.

#include <functional>
#include <string>

#include "AnsiString.h"

namespace vux {

using TDateTime = double;

struct TFormatSettings {
    AnsiString ShortDateFormat = "dd/mm/yyyy";
    AnsiString LongDateFormat = "dddd, d mmmm yyyy";
    AnsiString ShortTimeFormat = "hh:nn";
    AnsiString LongTimeFormat = "hh:nn:ss";
    char DateSeparator = '/';
    char TimeSeparator = ':';
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    AnsiString TimeAMString = "AM";
    AnsiString TimePMString = "PM";
    int TwoDigitYearCenturyWindow = 50;

    // Day-first settings (dd/mm/yyyy, hh:nn:ss, "." decimal), as in the United Kingdom.
    static TFormatSettings DayFirst();
    // Month-first settings (mm/dd/yyyy, h:nn:ss AM/PM, "." decimal), as in the United States.
    static TFormatSettings MonthFirst();
    // ISO 8601 settings (yyyy-mm-dd, hh:nn:ss, "." decimal): the program's settings when the
    // user's locale is C or POSIX, or cannot be loaded.
    static TFormatSettings Iso();
};

// The process-wide settings (DayFirst until changed).
TFormatSettings& FormatSettings();

// What the C library's locale tells about dates and numbers (nl_langinfo). A category is
// usable when the locale named for it is neither C nor POSIX and could be loaded.
struct TLocaleConventions {
    bool timeUsable = false;
    std::string dateFormat;  // D_FMT, a strftime pattern such as "%d/%m/%y"
    std::string timeFormat;  // T_FMT, such as "%H:%M:%S" or "%r"
    std::string amString, pmString;
    bool numericUsable = false;
    std::string radix;       // RADIXCHAR
    std::string thousands;   // THOUSEP
};
// The settings of those conventions: ISO 8601 dates and times for an unusable time category
// (and for patterns that name no day, month and year), the "." decimal separator for an
// unusable numeric category. Two-digit years are widened to four, so that a date written with
// the settings reads back as the same date. Multi-byte separators (UTF-8 text) that have no
// single Windows-1252 byte leave the ISO separator.
TFormatSettings FormatSettingsFromConventions(const TLocaleConventions& conventions);
// The conventions of the user's locale as the environment names it: LC_ALL, then LC_TIME or
// LC_NUMERIC, then LANG; each category is loaded on its own.
TLocaleConventions UserLocaleConventions();
// FormatSettingsFromConventions(UserLocaleConventions()); used once at program start.
TFormatSettings LocaleFormatSettings();
// Settings that read what FormatDateTime writes with these date and time formats: the base
// settings with ShortDateFormat = dateFormat, LongTimeFormat = timeFormat and the separators
// those formats write ("/" and ":" stand for the base's separators).
TFormatSettings SettingsForFormats(const TFormatSettings& base, std::string_view dateFormat, std::string_view timeFormat);

// --- Encoding ---------------------------------------------------------------------------------
bool IsLeapYear(int year); // Gregorian rule
int DaysInAMonth(int year, int month);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result);
// Throw EConvertError "Invalid argument to date encode" / "Invalid argument to time encode".
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
// Decoding rounds to the nearest millisecond; the date part truncates toward zero and the time
// is the absolute fraction (-1.25 is 29 December 1899 06:00). Values outside the years 1..9999,
// NaN and infinities decode to zeros (and DayOfWeek to 7, the weekday of day zero).
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);
int DayOfWeek(TDateTime value); // 1 = Sunday .. 7 = Saturday
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

// --- Clock ------------------------------------------------------------------------------------
// The current date and time come from one clock; tests set a fixed one.
TDateTime Now();
TDateTime Date();
TDateTime Time();
using TClock = std::function<TDateTime()>;
// Installs a clock (an empty function restores the system clock); returns the previous one.
TClock SetClock(TClock clock);

// --- Formatting -------------------------------------------------------------------------------
AnsiString FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& settings = FormatSettings());
AnsiString DateToStr(TDateTime value, const TFormatSettings& settings = FormatSettings());     // ShortDateFormat
AnsiString TimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings());     // LongTimeFormat
// ShortDateFormat, and when the time is not exactly midnight a space and LongTimeFormat.
AnsiString DateTimeToStr(TDateTime value, const TFormatSettings& settings = FormatSettings());

// --- Reading ----------------------------------------------------------------------------------
// Dates are read in the order of ShortDateFormat's fields (day, month, year); the separator is
// DateSeparator; a missing year means the current one; a two-digit year uses the century window.
// Times read h[:n[:s[.z]]] (z after DecimalSeparator) with an optional AM/PM. Date and time is a
// date followed by an optional time, or a time alone on day zero. Leading and trailing spaces
// are ignored.
// The Try forms return false and leave result as it was; the others throw EConvertError
// "'<text>' is not a valid date" / "... time" / "... date and time".
bool TryStrToDate(std::string_view text, TDateTime& result, const TFormatSettings& settings = FormatSettings());
bool TryStrToTime(std::string_view text, TDateTime& result, const TFormatSettings& settings = FormatSettings());
bool TryStrToDateTime(std::string_view text, TDateTime& result, const TFormatSettings& settings = FormatSettings());
TDateTime StrToDate(std::string_view text, const TFormatSettings& settings = FormatSettings());
TDateTime StrToTime(std::string_view text, const TFormatSettings& settings = FormatSettings());
TDateTime StrToDateTime(std::string_view text, const TFormatSettings& settings = FormatSettings());

} // namespace vux
