#include "VUXRoutines.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "DateText_p.h"

namespace vux {

namespace {

// The days of 400 Gregorian years; shifting a date by this many days shifts it by 400 years.
constexpr std::int64_t kDaysPer400Years = 146097;

int DaysOf(std::int64_t year, std::int64_t month) {
    // Only whether the year is a leap year matters, which repeats every 400 years.
    return DaysInMonth(static_cast<int>(((year % 400) + 400) % 400), static_cast<int>(month));
}

void NextMonth(std::int64_t& year, std::int64_t& month) {
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

void PreviousMonth(std::int64_t& year, std::int64_t& month) {
    if (--month < 1) {
        month = 12;
        --year;
    }
}

void RollDays(std::int64_t& year, std::int64_t& month, std::int64_t& day) {
    // Whole 400-year cycles first, so that a large day count takes few steps; the month-by-month
    // walk below then gives the same date as walking all the way.
    if (day > kDaysPer400Years) {
        const std::int64_t cycles = (day - 1) / kDaysPer400Years;
        year += 400 * cycles;
        day -= kDaysPer400Years * cycles;
    } else if (day < -kDaysPer400Years) {
        const std::int64_t cycles = -day / kDaysPer400Years;
        year -= 400 * cycles;
        day += kDaysPer400Years * cycles;
    }
    while (day > DaysOf(year, month)) {
        day -= DaysOf(year, month);
        NextMonth(year, month);
    }
    while (day < 1) {
        PreviousMonth(year, month);
        day += DaysOf(year, month);
    }
}

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

int DaysInMonth(int Year, int Month) {
    // Gregorian leap years throughout, so that a 29 February is only formed where it exists.
    const int days = DaysInAMonth(Year, Month);
    return days == 0 ? 28 : days;
}

void RollDate(int& Year, int& Month, int& Day, bool AvoidWeekends) {
    std::int64_t year = Year;
    std::int64_t month = static_cast<std::int64_t>(Month) - 1;
    std::int64_t day = Day;
    year += datetext::FloorDiv(month, 12);
    month = month - 12 * datetext::FloorDiv(month, 12) + 1;
    RollDays(year, month, day);
    TDateTime date = 0;
    if (AvoidWeekends && year >= 1 && year <= 9999 && TryEncodeDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), date)) {
        const int dayOfWeek = DayOfWeek(date);
        if (dayOfWeek == 7) day += 2; // Saturday
        else if (dayOfWeek == 1) day += 1; // Sunday
        RollDays(year, month, day);
    }
    Year = ClampToInt(year);
    Month = static_cast<int>(month);
    Day = static_cast<int>(day);
}

namespace datetext {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Puts the separator before the character now at 1-based position k.
void InsertAt(AnsiString& text, size_t k, char separator) { text.insert(k - 1, 1, separator); }

// The second character "1" and the third 0 to 2 read as a two-digit month after a one-digit day
// ("112" is 1/12), otherwise as a two-digit day ("215" is 21/5).
size_t DayMonthSplit(std::string_view text) { return text[1] == '1' && text[2] >= '0' && text[2] <= '2' ? 2 : 3; }

void InsertWithoutSeparator(AnsiString& text, char separator, bool completeShortForms) {
    const size_t length = text.size();
    if (length == 5 || length == 7) {
        InsertAt(text, 4, separator);
        InsertAt(text, DayMonthSplit(text), separator);
    } else if (length == 6) {
        const std::string_view century = std::string_view(text).substr(2, 2);
        if (century == "19" || century == "20") {
            InsertAt(text, 3, separator);
            InsertAt(text, 2, separator);
        } else {
            InsertAt(text, 5, separator);
            InsertAt(text, 3, separator);
        }
    } else if (length == 8) {
        InsertAt(text, 5, separator);
        InsertAt(text, 3, separator);
    } else if (length == 4 && !completeShortForms) {
        InsertAt(text, 3, separator);
        InsertAt(text, 2, separator);
    } else if ((length == 2 || length == 4) && completeShortForms) {
        int year, month, day;
        DecodeDate(Date(), year, month, day);
        const AnsiString currentYear = std::to_string(year);
        if (length == 2) text += separator + std::to_string(month) + separator + currentYear;
        else text = text.substr(0, 2) + separator + text.substr(2) + separator + currentYear;
    }
}

void InsertWithOneSeparator(AnsiString& text, char separator) {
    const size_t length = text.size();
    const size_t position = text.find(separator) + 1; // 1-based
    const size_t after = length - position;
    if (after == 2 || after == 4) {
        if (position == 3) InsertAt(text, 2, separator);
        else if (position == 4) InsertAt(text, DayMonthSplit(text), separator);
        else if (position == 5) InsertAt(text, 3, separator);
    } else if (position < 4) {
        // Three digits after the separator are a month digit and a two-digit year; five or six
        // are a month and a four-digit year, so the separator goes before the last four.
        if (after == 3) InsertAt(text, length - 1, separator);
        else if (after == 5 || after == 6) InsertAt(text, length - 3, separator);
    }
}
} // namespace

bool IsDigitsAndSeparators(std::string_view text, char separator, char otherSeparator) {
    return text.size() >= 2 &&
           std::all_of(text.begin(), text.end(), [&](char c) { return IsDigit(c) || c == separator || c == otherSeparator; });
}

bool ReadRelative(std::string_view text, std::string_view units, char defaultUnit, TRelativeAmount& result) {
    const AnsiString rest = LowerCase(text.substr(1));
    size_t end = AnsiString::npos;
    result.unit = defaultUnit;
    for (char unit : units) {
        end = rest.find(unit);
        if (end != AnsiString::npos) {
            result.unit = unit;
            break;
        }
    }
    const std::string_view number = std::string_view(rest).substr(0, end);
    if (number.empty()) return false;
    std::int64_t amount = 0;
    for (char c : number) {
        if (!IsDigit(c)) return false;
        amount = amount * 10 + (c - '0');
        if (amount > std::numeric_limits<int>::max()) return false;
    }
    result.amount = text[0] == '-' ? -amount : amount;
    return true;
}

AnsiString InsertDateSeparators(std::string_view text, char separator, bool completeShortForms) {
    AnsiString result(text);
    const auto separators = std::count(text.begin(), text.end(), separator);
    if (separators == 0) InsertWithoutSeparator(result, separator, completeShortForms);
    else if (separators == 1) InsertWithOneSeparator(result, separator);
    return result;
}

bool TryCompactDate(std::string_view typed, std::string_view inserted, TDateTime& result, const TFormatSettings& settings) {
    const AnsiString order = LowerCase(settings.ShortDateFormat);
    const bool yearFirst = order.find('y') != AnsiString::npos && order.find('y') < order.find('d');
    if (!yearFirst || typed == inserted) return TryStrToDate(inserted, result, settings);
    TFormatSettings dayFirst = settings;
    dayFirst.ShortDateFormat = "dd/mm/yyyy";
    return TryStrToDate(inserted, result, dayFirst);
}

} // namespace datetext

namespace {

// "+N" / "-N" with unit d, w, m or y applied to Value; false when the date cannot be formed.
bool ApplyRelative(const datetext::TRelativeAmount& relative, TDateTime& value) {
    if (relative.unit == 'd' || relative.unit == 'w') {
        // Days and weeks move the date-time number itself, keeping the time of day.
        const TDateTime moved = value + static_cast<double>(relative.unit == 'w' ? 7 * relative.amount : relative.amount);
        int year, month, day;
        DecodeDate(moved, year, month, day);
        if (year == 0) return false;
        value = moved;
        return true;
    }
    // Months and years change that field alone; the day must exist in the month reached.
    int year, month, day;
    DecodeDate(value, year, month, day);
    const std::int64_t newYear = year + (relative.unit == 'y' ? relative.amount : 0);
    const std::int64_t newMonth = month + (relative.unit == 'm' ? relative.amount : 0);
    if (newYear < 1 || newYear > 9999 || newMonth < 1 || newMonth > 12) return false;
    return TryEncodeDate(static_cast<int>(newYear), static_cast<int>(newMonth), day, value);
}

} // namespace

bool DateFromText(std::string_view Text, TDateTime& Value, AnsiString& Message, const TFormatSettings& settings) {
    if (Text == "0") {
        Value = Now();
        Message.clear();
        return true;
    }
    const char ds = settings.DateSeparator;
    const bool relative = Text.size() >= 2 && (Text[0] == '+' || Text[0] == '-');
    if (!relative && !datetext::IsDigitsAndSeparators(Text, ds, ds)) return false;

    if (relative) {
        if (!(Text[1] >= '0' && Text[1] <= '9')) {
            Message = "+ or - ERROR";
            return false;
        }
        datetext::TRelativeAmount amount;
        TDateTime result = Value;
        if (!datetext::ReadRelative(Text, "dwmy", 'd', amount) || !ApplyRelative(amount, result)) {
            Message = "+ or - ERROR (i)";
            return false;
        }
        Value = result;
        return true;
    }

    TDateTime date = 0;
    if (!datetext::TryCompactDate(Text, datetext::InsertDateSeparators(Text, ds, false), date, settings)) {
        Value = Now();
        Message = "ERROR";
        return false;
    }
    Value = date;
    return true;
}

} // namespace vux
