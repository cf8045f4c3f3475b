/*
 * Converts between calendar fields and TDateTime values, formats those values through Delphi-style
 * format strings, reads them back from text, and builds the TFormatSettings these steps use. A
 * TDateTime counts whole days in its integer part and the time of day in its fraction. Encoding
 * adds kUnixEpochDay to DaysFromCivil; decoding goes through SplitDateTime and then CivilFromDays.
 * Locale settings flow from the environment through UserLocaleConventions into
 * FormatSettingsFromConventions. Now() reads the clock that SetClock installs, so formatting and
 * reading that need the current year also follow that clock. DateFormatter decodes a value once
 * and then walks a format, while TextScanner, ScanDate and ScanTime do the reading.
 */
#include "DateTime.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "Exceptions.h"

namespace vux {

namespace {

// Scales a day fraction to milliseconds: 0.5 day is 43200000 ms, or 12:00:00.000.
constexpr std::int64_t kMSecsPerDay = 86400000;
// 1 January 0001 and 31 December 9999 as day numbers.
constexpr std::int64_t kMinDay = -693593;
// Serves as an exclusive bound after adding one (see SplitDateTime), so every time of day on the
// last day is still accepted.
constexpr std::int64_t kMaxDay = 2958465;
// Day number of 1 January 1970, the origin of the civil-date arithmetic below.
constexpr std::int64_t kUnixEpochDay = 25569;

// Days from 1 January 1970 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as months 11 and 12 of the previous year, so a leap day falls at
    // the end of a year. Trace for 1970-01-01: y=1969, era=4, yoe=369, doy=306, doe=135080, and
    // 4*146097+135080-719468 = 0.
    y -= m <= 2;
    // Floor division for negative years: y=-1 gives (-400)/400 = -1 rather than 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Gives the day of a March-based year. (153*mp+2)/5 counts the days before month mp, so
    // January (mp=10) starts at day 306.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in a 400-year era. 719468 shifts the count from 1 March of year
    // 0 to 1 January 1970.
    return era * 146097 + doe - 719468;
}

// Reverses DaysFromCivil: it takes days from 1 January 1970 and writes the Gregorian year, month
// and day.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Removes the leap days that end each 4-, 100- and 400-year cycle before dividing by 365, so
    // yoe stays within 0..399 even on 29 February.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Moves January and February back into the next calendar year, which undoes the shift at the
    // top of DaysFromCivil.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Splits a date-time number into its day number (truncated toward zero) and the milliseconds of
// its time of day (the absolute fraction), rounding to the nearest millisecond. False for values
// outside the years 1..9999, NaN and infinities.
bool SplitDateTime(TDateTime value, std::int64_t& days, std::int64_t& msecs) {
    // Both bounds are exclusive and one day wide, so any fraction on the first or last allowed day
    // passes.
    if (!std::isfinite(value) || value <= kMinDay - 1 || value >= kMaxDay + 1) return false;
    // llround rounds half away from zero. A value within half a millisecond of midnight becomes
    // the next day at 00:00:00.000.
    const std::int64_t total = std::llround(value * static_cast<double>(kMSecsPerDay));
    days = total / kMSecsPerDay;
    // Negative values take the absolute fraction: -1.25 gives total -108000000, days -1 and msecs
    // 21600000, which is 06:00.
    msecs = (total < 0 ? -total : total) % kMSecsPerDay;
    return true;
}

// This function-local static is created on first use and shared by Now and SetClock. A clock that
// tests false means the system time.
TClock& ClockSlot() {
    static TClock clock;
    return clock;
}

TDateTime SystemNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The milliseconds within the current second come from the same time point as the whole
    // seconds, so the two agree.
    const auto msecs = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    TDateTime date = 0, time = 0;
    TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
    // A leap second (tm_sec 60) is clamped to 59 so that TryEncodeTime accepts it. If either
    // encode fails, that part stays 0.
    TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(msecs), time);
    return date + time;
}

} // namespace

// --- Settings ---------------------------------------------------------------------------------

TFormatSettings TFormatSettings::DayFirst() { return TFormatSettings{}; }

// Starts from the default settings and changes only the four formats, so the separators stay as
// the defaults have them.
TFormatSettings TFormatSettings::MonthFirst() {
    TFormatSettings settings;
    settings.ShortDateFormat = "mm/dd/yyyy";
    settings.LongDateFormat = "dddd, mmmm d, yyyy";
    settings.ShortTimeFormat = "h:nn AM/PM";
    settings.LongTimeFormat = "h:nn:ss AM/PM";
    return settings;
}

// Sets every separator explicitly. FormatSettingsFromConventions uses this as the base that locale
// values overwrite.
TFormatSettings TFormatSettings::Iso() {
    TFormatSettings settings;
    settings.ShortDateFormat = "yyyy-mm-dd";
    settings.LongDateFormat = "dddd, d mmmm yyyy";
    settings.ShortTimeFormat = "hh:nn";
    settings.LongTimeFormat = "hh:nn:ss";
    settings.DateSeparator = '-';
    settings.TimeSeparator = ':';
    settings.DecimalSeparator = '.';
    settings.ThousandSeparator = ',';
    return settings;
}

// The process-wide settings that the header uses as the default argument. They are built once from
// DayFirst and returned by reference, so callers change them in place.
TFormatSettings& FormatSettings() {
    static TFormatSettings settings = TFormatSettings::DayFirst();
    return settings;
}

namespace {
// The first character of a format outside its quoted literals ('...' or "...") for which wanted
// holds, or 0 when there is none; a literal left open ends the format.
template <typename Predicate>
char FirstUnquoted(std::string_view format, Predicate wanted) {
    // Skips quoted literals whole. In "'d'/mm" the quoted d is never offered to wanted.
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '"' || c == '\'') {
            const size_t close = format.find(c, i + 1);
            // An unclosed quote stops the scan, so nothing after it can match.
            if (close == std::string_view::npos) break;
            i = close;
        } else if (wanted(c)) {
            return c;
        }
    }
    return 0;
}

// Translates a strftime pattern of the C library's locale into a format string of ours.
// Two-digit years are widened to four so that dates written by the program read back unchanged.
AnsiString FromStrftime(std::string_view pattern) {
    // Maps each strftime code to our letters and copies plain characters. For example, "%d.%m.%y"
    // becomes "dd.mm.yyyy".
    AnsiString out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A lone '%' at the very end is copied as it stands.
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        char code = pattern[++i];
        // The E and O modifiers are dropped and the code that follows is read, so "%Ey" is handled
        // like "%y".
        if ((code == 'E' || code == 'O') && i + 1 < pattern.size()) code = pattern[++i];
        switch (code) {
        case 'd': out += "dd"; break;
        case 'e': out += "d"; break;
        case 'm': out += "mm"; break;
        case 'b': case 'h': out += "mmm"; break;
        case 'B': out += "mmmm"; break;
        case 'a': out += "ddd"; break;
        case 'A': out += "dddd"; break;
        case 'y': case 'Y': out += "yyyy"; break;
        case 'H': out += "hh"; break;
        case 'k': out += "h"; break;
        // The twelve-hour clock comes from the "AMPM" that %p writes, because the formatter's
        // HasAmPm finds it case-insensitively.
        case 'I': out += "hh"; break;
        case 'l': out += "h"; break;
        case 'M': out += "nn"; break;
        case 'S': out += "ss"; break;
        // "AMPM" makes AppendAmPm write TimeAMString or TimePMString, which
        // FormatSettingsFromConventions takes from the locale.
        case 'p': case 'P': out += "AMPM"; break;
        case 'D': out += "mm/dd/yyyy"; break;
        case 'F': out += "yyyy-mm-dd"; break;
        case 'T': out += "hh:nn:ss"; break;
        case 'R': out += "hh:nn"; break;
        case 'r': out += "hh:nn:ss AMPM"; break;
        case '%': out += '%'; break;
        // Unknown codes are dropped together with their letter.
        default: break;
        }
    }
    return out;
}

// The first character of a format, outside quoted literals, that is neither a format letter
// nor a space. With placeholders, "/" and ":" stand for their separators, as FormatDateTime
// writes them; without, every character stands for itself (a translated strftime pattern).
char SeparatorIn(std::string_view format, char fallback, const TFormatSettings* placeholders) {
    // Letters and spaces never count as separators. In "dd.mm.yyyy" the result is '.'.
    const char c = FirstUnquoted(format, [](char ch) {
        const char lower = LowCaseChar(ch);
        return ch != ' ' && !(lower >= 'a' && lower <= 'z');
    });
    // A format of only letters and spaces keeps the fallback separator.
    if (c == 0) return fallback;
    // With base settings "dd/mm/yyyy" yields the base DateSeparator, for example '.', because
    // FormatDateTime writes '/' as that separator.
    if (placeholders && c == '/') return placeholders->DateSeparator;
    if (placeholders && c == ':') return placeholders->TimeSeparator;
    return c;
}

// A date format the reading can follow: it names a day, a month and a year as numbers.
bool NamesDayMonthYear(std::string_view format) {
    // The check is case-insensitive. It needs two-digit "dd" and "mm", no month name ("mmm"), and
    // some 'y', because ScanDate reads only numbers. "d/mm/yyyy" (from %e) is refused.
    const AnsiString lower = LowerCase(AnsiString(format));
    return lower.find("dd") != AnsiString::npos && lower.find("mm") != AnsiString::npos &&
           lower.find("mmm") == AnsiString::npos && lower.find('y') != AnsiString::npos;
}

// A separator of the locale as one Windows-1252 byte, or none.
bool SingleByte(const std::string& utf8, char& result) {
    // The text must convert to exactly one byte. A '?' the source did not contain is taken as a
    // character that could not be converted. An empty separator is refused.
    const AnsiString text = Utf8ToAnsi(utf8);
    if (text.size() != 1 || (text[0] == '?' && utf8 != "?")) return false;
    result = text[0];
    return true;
}

// The locale the environment names for a category, as setlocale(category, "") picks it.
std::string LocaleNameFor(const char* categoryVariable) {
    // LC_ALL wins over the category variable, which wins over LANG. Empty values are skipped, and
    // "C" is used when none is set.
    for (const char* variable : {"LC_ALL", categoryVariable, "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "C";
}

bool IsCLocale(const std::string& name) {
    // Names such as "C.UTF-8" also count as the C locale.
    return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// Loads the named locale for one category; none when it is C, POSIX or not installed.
locale_t LoadCategory(int mask, const std::string& name) {
    // A null locale_t means no locale. newlocale also returns null when the name is not installed,
    // and the callers test the result as a boolean.
    if (IsCLocale(name)) return static_cast<locale_t>(0);
    return newlocale(mask, name.c_str(), static_cast<locale_t>(0));
}
} // namespace

// Starts from Iso and overwrites only the parts the locale supplies in a form the reading and
// formatting code can follow.
TFormatSettings FormatSettingsFromConventions(const TLocaleConventions& conventions) {
    TFormatSettings settings = TFormatSettings::Iso();
    if (conventions.timeUsable) {
        const AnsiString dateFormat = FromStrftime(conventions.dateFormat);
        if (NamesDayMonthYear(dateFormat)) {
            settings.ShortDateFormat = dateFormat;
            // The separator is taken from the translated pattern without placeholders, because its
            // characters stand for themselves.
            settings.DateSeparator = SeparatorIn(dateFormat, settings.DateSeparator, nullptr);
        }
        const AnsiString timeFormat = FromStrftime(conventions.timeFormat);
        const AnsiString lowerTime = LowerCase(timeFormat);
        // A time format is used only if it shows both hours and minutes.
        if (lowerTime.find('h') != AnsiString::npos && lowerTime.find('n') != AnsiString::npos) {
            settings.LongTimeFormat = timeFormat;
            settings.TimeSeparator = SeparatorIn(timeFormat, settings.TimeSeparator, nullptr);
            // The short time is the long time with "<separator>ss" removed, so "hh:nn:ss" becomes
            // "hh:nn". Seconds not preceded by the separator stay.
            settings.ShortTimeFormat = StringReplace(timeFormat, AnsiString(1, settings.TimeSeparator) + "ss", "");
        }
        // The Iso markers are replaced only when the locale gives both strings.
        if (!conventions.amString.empty() && !conventions.pmString.empty()) {
            settings.TimeAMString = Utf8ToAnsi(conventions.amString);
            settings.TimePMString = Utf8ToAnsi(conventions.pmString);
        }
    }
    if (conventions.numericUsable) {
        char decimal = 0, thousands = 0;
        if (SingleByte(conventions.radix, decimal)) settings.DecimalSeparator = decimal;
        // The locale's thousands separator is used only if it differs from the decimal one.
        // Otherwise a clash is resolved: a radix "," with an empty thousands separator gives
        // decimal ',' and thousands '.'.
        if (SingleByte(conventions.thousands, thousands) && thousands != settings.DecimalSeparator)
            settings.ThousandSeparator = thousands;
        else if (settings.ThousandSeparator == settings.DecimalSeparator)
            settings.ThousandSeparator = settings.DecimalSeparator == ',' ? '.' : ',';
    }
    return settings;
}

// Reads LC_TIME and LC_NUMERIC separately, so either can be usable without the other.
TLocaleConventions UserLocaleConventions() {
    TLocaleConventions conventions;
    if (locale_t time = LoadCategory(LC_TIME_MASK, LocaleNameFor("LC_TIME"))) {
        conventions.timeUsable = true;
        // All reads happen before freelocale, because the strings nl_langinfo_l returns belong to
        // the locale object.
        conventions.dateFormat = nl_langinfo_l(D_FMT, time);
        conventions.timeFormat = nl_langinfo_l(T_FMT, time);
        conventions.amString = nl_langinfo_l(AM_STR, time);
        conventions.pmString = nl_langinfo_l(PM_STR, time);
        freelocale(time);
    }
    if (locale_t numeric = LoadCategory(LC_NUMERIC_MASK, LocaleNameFor("LC_NUMERIC"))) {
        conventions.numericUsable = true;
        conventions.radix = nl_langinfo_l(RADIXCHAR, numeric);
        conventions.thousands = nl_langinfo_l(THOUSEP, numeric);
        freelocale(numeric);
    }
    return conventions;
}

// Builds settings from the environment only. It does not change FormatSettings().
TFormatSettings LocaleFormatSettings() { return FormatSettingsFromConventions(UserLocaleConventions()); }

// Separators are found with base as the placeholders, so with base DateSeparator '.' "dd/mm/yyyy"
// gives '.', while "yyyy-mm-dd" gives '-'.
TFormatSettings SettingsForFormats(const TFormatSettings& base, std::string_view dateFormat, std::string_view timeFormat) {
    TFormatSettings settings = base;
    settings.ShortDateFormat = AnsiString(dateFormat);
    settings.LongTimeFormat = AnsiString(timeFormat);
    settings.DateSeparator = SeparatorIn(dateFormat, base.DateSeparator, &base);
    settings.TimeSeparator = SeparatorIn(timeFormat, base.TimeSeparator, &base);
    return settings;
}

// --- Encoding ---------------------------------------------------------------------------------

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Returns 0 for a month outside 1..12, which makes TryEncodeDate's day check fail as well.
int DaysInAMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month)) return false;
    // EncodeDate(1970,1,1) gives 25569, and 30 December 1899 gives 0.
    result = static_cast<double>(DaysFromCivil(year, month, day) + kUnixEpochDay);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    // The LL suffix keeps the sum in 64 bits. 12:00:00.000 is 43200000 ms, or 0.5 day.
    const std::int64_t msecs = ((hour * 60LL + minute) * 60 + second) * 1000 + msec;
    result = static_cast<double>(msecs) / static_cast<double>(kMSecsPerDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime result = 0;
    if (!TryEncodeDate(year, month, day, result)) throw EConvertError("Invalid argument to date encode");
    return result;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    TDateTime result = 0;
    if (!TryEncodeTime(hour, minute, second, msec, result)) throw EConvertError("Invalid argument to time encode");
    return result;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    std::int64_t days = 0, msecs = 0;
    if (!SplitDateTime(value, days, msecs)) {
        // A value outside the years 1..9999, or a NaN, decodes to year, month and day 0.
        year = month = day = 0;
        return;
    }
    CivilFromDays(days - kUnixEpochDay, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec) {
    std::int64_t days = 0, msecs = 0;
    // A value out of range decodes as 00:00:00.000. Negative values use the absolute fraction, so
    // -1.25 gives 06:00.
    if (!SplitDateTime(value, days, msecs)) msecs = 0;
    msec = static_cast<int>(msecs % 1000);
    second = static_cast<int>(msecs / 1000 % 60);
    minute = static_cast<int>(msecs / 60000 % 60);
    hour = static_cast<int>(msecs / 3600000);
}

int DayOfWeek(TDateTime value) {
    std::int64_t days = 0, msecs = 0;
    // A value out of range counts as day 0, a Saturday.
    if (!SplitDateTime(value, days, msecs)) days = 0;
    // Day 0 (30 December 1899) was a Saturday.
    const std::int64_t mod = ((days % 7) + 7) % 7;
    // The result runs from 1 for Sunday to 7 for Saturday. Day 0 gives mod 0 and so 7, and day 1
    // gives 1. Adding 7 before the second % corrects the negative remainders of days before day 0.
    return static_cast<int>((mod + 6) % 7) + 1;
}

// Truncates toward zero, which matches SplitDateTime's day part for negative values.
TDateTime DateOf(TDateTime value) { return std::trunc(value); }

// Goes through DecodeTime, so the result is rounded to the millisecond, is always 0 or more, and
// is 0 when the value is out of range.
TDateTime TimeOf(TDateTime value) {
    int hour, minute, second, msec;
    DecodeTime(value, hour, minute, second, msec);
    TDateTime result = 0;
    TryEncodeTime(hour, minute, second, msec, result);
    return result;
}

// --- Clock ------------------------------------------------------------------------------------

TDateTime Now() {
    const TClock& clock = ClockSlot();
    // An installed clock replaces the system time for Now, Date and Time, and so for the reading
    // of dates that need the current year.
    return clock ? clock() : SystemNow();
}

TDateTime Date() { return DateOf(Now()); }
TDateTime Time() { return TimeOf(Now()); }

// Returns the previous clock so the caller can put it back. Passing an empty clock restores the
// system time.
TClock SetClock(TClock clock) {
    TClock previous = std::move(ClockSlot());
    ClockSlot() = std::move(clock);
    return previous;
}

// --- Formatting -------------------------------------------------------------------------------

namespace {

// Names are always English, whatever the locale settings hold.
constexpr std::array<const char*, 12> kLongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                          "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kLongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Whether the format (outside quoted literals) holds an am/pm marker, which turns h into the
// twelve-hour clock.
bool HasAmPm(std::string_view format) {
    // Unlike FirstUnquoted, which just stops, an unclosed quote here returns false directly; the
    // effect is the same.
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '"' || c == '\'') {
            const size_t close = format.find(c, i + 1);
            if (close == std::string_view::npos) return false;
            i = close;
        } else if (LowCaseChar(c) == 'a' &&
                   (StartsText("am/pm", format.substr(i)) || StartsText("a/p", format.substr(i)) || StartsText("ampm", format.substr(i)))) {
            return true;
        }
    }
    return false;
}

// Whether the next format letter after position i (skipping anything that is not a letter) is s,
// which makes a preceding m mean minutes.
bool NextLetterIsSecond(std::string_view format, size_t i) {
    // Looks ahead from the end of an m run. In "mm:ss" the ':' is skipped and 's' is found, so m
    // means minutes. In "mm/yy" it means the month. A quote stops the search.
    for (; i < format.size(); ++i) {
        const char lower = LowCaseChar(format[i]);
        if (lower >= 'a' && lower <= 'z') return lower == 's';
        if (format[i] == '"' || format[i] == '\'') return false;
    }
    return false;
}

// Only pads and never truncates: Padded(2024, 2) stays "2024", which is why "yy" passes year %
// 100.
AnsiString Padded(int value, int width) {
    AnsiString digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// dayOfWeek uses DayOfWeek's numbering (1 = Sunday), so it is a valid index into kLongDayNames
// after subtracting 1.
struct DateParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0, dayOfWeek = 1;
    bool hasTime = false;
};

class DateFormatter {
public:
    // Decodes once for the whole format. hasTime decides whether 'c' adds the long time. settings_
    // is a reference, so the formatter must not outlive the settings.
    DateFormatter(TDateTime value, const TFormatSettings& settings) : settings_(settings) {
        DecodeDate(value, parts_.year, parts_.month, parts_.day);
        DecodeTime(value, parts_.hour, parts_.minute, parts_.second, parts_.msec);
        parts_.dayOfWeek = DayOfWeek(value);
        parts_.hasTime = parts_.hour || parts_.minute || parts_.second || parts_.msec;
    }

    // depth limits the nesting of formats that name other formats (c, ddddd, t, ...).
    void Append(std::string_view format, AnsiString& out, int depth = 0) {
        // Stops runaway recursion when settings formats name each other. A ShortDateFormat of "c"
        // expands twice more and then stops at depth 3.
        if (depth > 2) return;
        // Computed for each format string, so a nested format such as LongTimeFormat decides its
        // own twelve-hour clock.
        const bool twelveHour = HasAmPm(format);
        char lastToken = 0;
        size_t i = 0;
        while (i < format.size()) {
            const char c = format[i];
            const char lower = LowCaseChar(c);
            // run counts how often the same letter repeats, ignoring case, so "dddd" gives 4.
            size_t run = 1;
            while (i + run < format.size() && LowCaseChar(format[i + run]) == lower) ++run;
            switch (lower) {
            case '"':
            case '\'': {
                // A quoted literal is copied without its quotes. An unclosed one runs to the end
                // of the format.
                const size_t close = format.find(c, i + 1);
                const size_t end = close == std::string_view::npos ? format.size() : close;
                out.append(format.substr(i + 1, end - i - 1));
                i = close == std::string_view::npos ? format.size() : close + 1;
                continue;
            }
            case 'c':
                Append(settings_.ShortDateFormat, out, depth + 1);
                if (parts_.hasTime) {
                    out += ' ';
                    Append(settings_.LongTimeFormat, out, depth + 1);
                }
                // 'c' consumes one character, so "cc" writes the date twice.
                run = 1;
                break;
            // d and dd give the day number, ddd the first three letters of the day name, dddd the
            // full name, ddddd the short date format, and six or more the long date format.
            case 'd':
                if (run <= 2) out += Padded(parts_.day, static_cast<int>(run));
                else if (run == 3) out += AnsiString(kLongDayNames[parts_.dayOfWeek - 1]).substr(0, 3);
                else if (run == 4) out += kLongDayNames[parts_.dayOfWeek - 1];
                else if (run == 5) Append(settings_.ShortDateFormat, out, depth + 1);
                else Append(settings_.LongDateFormat, out, depth + 1);
                break;
            // One or two m mean minutes after an h token or before an s, as in "hh:mm". Otherwise
            // they mean the month. A failed decode (month 0) writes zeros instead of indexing the
            // names.
            case 'm':
                if (run <= 2 && (lastToken == 'h' || NextLetterIsSecond(format, i + run))) out += Padded(parts_.minute, static_cast<int>(run));
                else if (parts_.month < 1) out += Padded(0, run <= 2 ? static_cast<int>(run) : 2);
                else if (run <= 2) out += Padded(parts_.month, static_cast<int>(run));
                else if (run == 3) out += AnsiString(kLongMonthNames[parts_.month - 1]).substr(0, 3);
                else out += kLongMonthNames[parts_.month - 1];
                break;
            case 'y':
                // One or two y give two digits (2024 gives "24"). Three or more give four, so year
                // 5 gives "0005".
                out += run <= 2 ? Padded(parts_.year % 100, 2) : Padded(parts_.year, 4);
                break;
            case 'h': {
                int hour = parts_.hour;
                // With an am/pm marker, hours 0 and 12 show as 12 and hour 13 shows as 1.
                if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
                out += Padded(hour, run >= 2 ? 2 : 1);
                break;
            }
            case 'n': out += Padded(parts_.minute, run >= 2 ? 2 : 1); break;
            case 's': out += Padded(parts_.second, run >= 2 ? 2 : 1); break;
            // Only zzz pads to three digits. z and zz show the plain count, so 5 ms is "5".
            case 'z': out += Padded(parts_.msec, run >= 3 ? 3 : 1); break;
            case 't':
                Append(run >= 2 ? settings_.LongTimeFormat : settings_.ShortTimeFormat, out, depth + 1);
                break;
            case 'a':
                // run becomes the length of the marker that was consumed, so the whole "am/pm" is
                // skipped at once.
                run = AppendAmPm(format.substr(i), out);
                break;
            case '/':
                out += settings_.DateSeparator;
                run = 1;
                break;
            case ':':
                out += settings_.TimeSeparator;
                run = 1;
                break;
            default:
                out += c;
                run = 1;
                break;
            }
            // Only letters update lastToken, so the ':' in "h:m" does not hide the preceding h.
            if (lower >= 'a' && lower <= 'z') lastToken = lower;
            i += run;
        }
    }

private:
    // Writes the am/pm marker that starts the text and returns its length; a lone "a" is copied.
    size_t AppendAmPm(std::string_view text, AnsiString& out) const {
        const bool pm = parts_.hour >= 12;
        if (StartsText("am/pm", text)) {
            // Writes "am" or "pm" in the case the format used. "AM/PM" at hour 14 gives "PM".
            out.append(text.substr(pm ? 3 : 0, 2));
            return 5;
        }
        if (StartsText("a/p", text)) {
            // Writes the a or p as the format spells it.
            out += text[pm ? 2 : 0];
            return 3;
        }
        if (StartsText("ampm", text)) {
            out += pm ? settings_.TimePMString : settings_.TimeAMString;
            return 4;
        }
        out += text[0];
        return 1;
    }

    const TFormatSettings& settings_;
    DateParts parts_;
};

} // namespace

AnsiString FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& settings) {
    AnsiString out;
    DateFormatter(value, settings).Append(format, out);
    return out;
}

AnsiString DateToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(settings.ShortDateFormat, value, settings);
}

AnsiString TimeToStr(TDateTime value, const TFormatSettings& settings) {
    return FormatDateTime(settings.LongTimeFormat, value, settings);
}

// "c" writes the short date, then a space and the long time unless the time of day is exactly
// midnight.
AnsiString DateTimeToStr(TDateTime value, const TFormatSettings& settings) { return FormatDateTime("c", value, settings); }

// --- Reading ----------------------------------------------------------------------------------

namespace {

enum TDateOrder { doDMY, doMDY, doYMD };

// The order of the date fields is the order of the first d, m or y of the short date format.
TDateOrder DateOrderOf(std::string_view format) {
    // Quoted literals are ignored. A format with no d, m or y gives 0 and falls back to
    // day-month-year, while "yyyy-mm-dd" gives year-month-day.
    const char first = LowCaseChar(FirstUnquoted(format, [](char c) {
        const char lower = LowCaseChar(c);
        return lower == 'd' || lower == 'm' || lower == 'y';
    }));
    return first == 'm' ? doMDY : first == 'y' ? doYMD : doDMY;
}

// Walks a view over the caller's text, which must outlive the scanner. Every read skips leading
// spaces first.
class TextScanner {
public:
    explicit TextScanner(std::string_view text) : text_(text) {}

    void SkipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    // Trailing spaces count as the end, so "1/2/2020 " is accepted.
    bool AtEnd() {
        SkipBlanks();
        return pos_ == text_.size();
    }
    bool Char(char c) {
        // A space separator is matched as it stands, since skipping blanks first would consume it.
        if (c != ' ') SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // An unsigned decimal number of at most nine digits; digits tells how many were read.
    bool Number(int& value, int& digits) {
        SkipBlanks();
        const size_t start = pos_;
        int result = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            // A tenth digit fails, which keeps the value within int (999999999 at most).
            if (pos_ - start == 9) return false;
            result = result * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        digits = static_cast<int>(pos_ - start);
        if (digits == 0) return false;
        value = result;
        return true;
    }
    // A word, compared without regard to case.
    bool Word(std::string_view word) {
        SkipBlanks();
        // An empty word never matches, so an empty TimeAMString cannot be read as present.
        if (word.empty() || !StartsText(word, text_.substr(pos_))) return false;
        pos_ += word.size();
        return true;
    }
    size_t Position() const { return pos_; }
    void SetPosition(size_t pos) { pos_ = pos; }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// A year written with at most two digits falls in the hundred years that the century window
// places around the current year.
int ExpandYear(int year, int digits, const TFormatSettings& settings) {
    // Three or more digits are kept as typed, so "0012" is year 12.
    if (digits > 2) return year;
    int currentYear, month, day;
    DecodeDate(Date(), currentYear, month, day);
    const int window = settings.TwoDigitYearCenturyWindow;
    // With a current year of 2030 and a window of 50, centuryStart is 1980: 25 becomes 1925, then
    // 2025, and 85 becomes 1985. A window of 0 or less places every year in the current century.
    const int centuryStart = currentYear - (window > 0 ? window : 0);
    year += centuryStart / 100 * 100;
    if (window > 0 && year < centuryStart) year += 100;
    return year;
}

bool ScanDate(TextScanner& scanner, const TFormatSettings& settings, TDateTime& date) {
    int n1, n2, n3 = 0, l1, l2, l3 = 0;
    // The first two numbers are required. Blanks may surround the separators, because Char and
    // Number both skip them.
    if (!scanner.Number(n1, l1) || !scanner.Char(settings.DateSeparator) || !scanner.Number(n2, l2)) return false;
    const bool hasYear = scanner.Char(settings.DateSeparator);
    if (hasYear && !scanner.Number(n3, l3)) return false;
    int year, month, day;
    const TDateOrder order = DateOrderOf(settings.ShortDateFormat);
    if (!hasYear) {
        int currentMonth, currentDay;
        // Without a year the current year is used. Any order other than day-month-year, including
        // year-month-day, reads month then day.
        DecodeDate(Date(), year, currentMonth, currentDay);
        month = order == doDMY ? n2 : n1;
        day = order == doDMY ? n1 : n2;
    } else {
        switch (order) {
        case doDMY: day = n1; month = n2; year = ExpandYear(n3, l3, settings); break;
        case doMDY: month = n1; day = n2; year = ExpandYear(n3, l3, settings); break;
        case doYMD: year = ExpandYear(n1, l1, settings); month = n2; day = n3; break;
        }
    }
    // Checks the fields, so "31/02/2020" fails here.
    return TryEncodeDate(year, month, day, date);
}

// Reads an am/pm marker: 0 for am, 12 for pm, -1 when there is none.
int ScanAmPm(TextScanner& scanner, const TFormatSettings& settings) {
    // The settings' marker is tried before the English one. Both are matched without regard to
    // case.
    if (scanner.Word(settings.TimeAMString) || scanner.Word("AM")) return 0;
    if (scanner.Word(settings.TimePMString) || scanner.Word("PM")) return 12;
    return -1;
}

bool ScanTime(TextScanner& scanner, const TFormatSettings& settings, TDateTime& time) {
    // The am/pm marker may stand before the hour or after the time.
    int baseHour = ScanAmPm(scanner, settings);
    int hour, minute = 0, second = 0, msec = 0, digits;
    if (!scanner.Number(hour, digits)) return false;
    if (scanner.Char(settings.TimeSeparator)) {
        if (!scanner.Number(minute, digits)) return false;
        if (scanner.Char(settings.TimeSeparator)) {
            if (!scanner.Number(second, digits)) return false;
            // The digits after the decimal separator count milliseconds, not a fraction. "1:2:3.5"
            // gives 5 ms, and four digits or a value above 999 fail in TryEncodeTime.
            if (scanner.Char(settings.DecimalSeparator) && !scanner.Number(msec, digits)) return false;
        }
    }
    if (baseHour < 0) baseHour = ScanAmPm(scanner, settings);
    if (baseHour >= 0) {
        // With a marker the hour must be 1..12: 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
        if (hour == 0 || hour > 12) return false;
        hour = hour % 12 + baseHour;
    }
    return TryEncodeTime(hour, minute, second, msec, time);
}

// For negative dates the time is subtracted, because SplitDateTime reads the absolute fraction:
// day -1 at 06:00 is -1.25.
TDateTime Combine(TDateTime date, TDateTime time) { return date >= 0 ? date + time : date - time; }

// Builds messages such as "'x' is not a valid date".
[[noreturn]] void ThrowNotValid(std::string_view text, const char* what) {
    throw EConvertError("'" + AnsiString(text) + "' is not a valid " + what);
}

} // namespace

bool TryStrToDate(std::string_view text, TDateTime& result, const TFormatSettings& settings) {
    TextScanner scanner(text);
    TDateTime date = 0;
    // result is left unchanged on failure, including when anything other than spaces follows the
    // date.
    if (!ScanDate(scanner, settings, date) || !scanner.AtEnd()) return false;
    result = date;
    return true;
}

bool TryStrToTime(std::string_view text, TDateTime& result, const TFormatSettings& settings) {
    TextScanner scanner(text);
    TDateTime time = 0;
    if (!ScanTime(scanner, settings, time) || !scanner.AtEnd()) return false;
    result = time;
    return true;
}

bool TryStrToDateTime(std::string_view text, TDateTime& result, const TFormatSettings& settings) {
    TextScanner scanner(text);
    TDateTime date = 0, time = 0;
    // A failed ScanDate leaves the scanner wherever it stopped ("12:30" reads 12 and then fails at
    // ':'), so the time-only path rewinds to the start.
    if (ScanDate(scanner, settings, date)) {
        // A date alone is accepted. Anything after it must be a time that reaches the end.
        if (!scanner.AtEnd() && (!ScanTime(scanner, settings, time) || !scanner.AtEnd())) return false;
        result = Combine(date, time);
        return true;
    }
    // A time alone stands for that time on day zero.
    scanner.SetPosition(0);
    if (!ScanTime(scanner, settings, time) || !scanner.AtEnd()) return false;
    result = time;
    return true;
}

TDateTime StrToDate(std::string_view text, const TFormatSettings& settings) {
    TDateTime result = 0;
    if (!TryStrToDate(text, result, settings)) ThrowNotValid(text, "date");
    return result;
}

TDateTime StrToTime(std::string_view text, const TFormatSettings& settings) {
    TDateTime result = 0;
    if (!TryStrToTime(text, result, settings)) ThrowNotValid(text, "time");
    return result;
}

TDateTime StrToDateTime(std::string_view text, const TFormatSettings& settings) {
    TDateTime result = 0;
    if (!TryStrToDateTime(text, result, settings)) ThrowNotValid(text, "date and time");
    return result;
}

} // namespace vux
