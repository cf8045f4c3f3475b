#include "PickUtils.h"

#include <cstdint>

#include "DateText_p.h"
#include "VUXRoutines.h"

namespace vux {

namespace {

bool Contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// The locale's own reading of a text that holds the separator of its kind; false when the kind
// has none or the locale cannot read the text.
bool LocaleConversion(TvuxDateTimeKind kind, std::string_view text, TDateTime& value, const TFormatSettings& settings) {
    switch (kind) {
    case vuxkDateTime: return Contains(text, settings.DateSeparator) && TryStrToDateTime(text, value, settings);
    case vuxkDate: return Contains(text, settings.DateSeparator) && TryStrToDate(text, value, settings);
    case vuxkTime: return Contains(text, settings.TimeSeparator) && TryStrToTime(text, value, settings);
    case vuxkBlank: return false;
    }
    return false;
}

// The parts of the base value that relative expressions work on (seconds are dropped).
struct TDateParts {
    std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

TDateParts PartsOf(TDateTime value) {
    int year, month, day, hour, minute, second, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    return {year, month, day, hour, minute};
}

// Largest parts that can still reach a date in the years 1..9999; beyond them the date cannot be
// formed, and keeping below them keeps the calendar arithmetic within int.
constexpr std::int64_t kMaxYears = 100000;
constexpr std::int64_t kMaxMonths = 12 * kMaxYears;
constexpr std::int64_t kMaxDays = 400 * kMaxYears;

// Moves the parts by the amount: minutes carry into hours and hours into days (negative amounts
// borrow the same way); days, weeks, months and years are added to their own part and left for
// RollDate to bring into the calendar. False when the parts leave the reachable range.
bool Move(TDateParts& parts, const datetext::TRelativeAmount& relative) {
    switch (relative.unit) {
    case 'n': parts.minute += relative.amount; break;
    case 'h': parts.hour += relative.amount; break;
    case 'w': parts.day += 7 * relative.amount; break;
    case 'd': parts.day += relative.amount; break;
    case 'm': parts.month += relative.amount; break;
    case 'y': parts.year += relative.amount; break;
    }
    parts.hour += datetext::FloorDiv(parts.minute, 60);
    parts.minute -= 60 * datetext::FloorDiv(parts.minute, 60);
    parts.day += datetext::FloorDiv(parts.hour, 24);
    parts.hour -= 24 * datetext::FloorDiv(parts.hour, 24);
    auto within = [](std::int64_t value, std::int64_t limit) { return value >= -limit && value <= limit; };
    return within(parts.year, kMaxYears) && within(parts.month, kMaxMonths) && within(parts.day, kMaxDays);
}

// Forms the result of a relative expression by kind; false when the date or time cannot be formed.
bool FormRelativeResult(TvuxDateTimeKind kind, TDateParts parts, bool avoidWeekends, TDateTime& value) {
    int year = static_cast<int>(parts.year), month = static_cast<int>(parts.month), day = static_cast<int>(parts.day);
    RollDate(year, month, day, avoidWeekends);
    TDateTime date = 0, time = 0;
    const bool needsDate = kind == vuxkDate || kind == vuxkDateTime;
    const bool needsTime = kind == vuxkTime || kind == vuxkDateTime;
    if (needsDate && !TryEncodeDate(year, month, day, date)) return false;
    if (needsTime && !TryEncodeTime(static_cast<int>(parts.hour), static_cast<int>(parts.minute), 0, 0, time)) return false;
    switch (kind) {
    case vuxkDate: value = date; break;
    case vuxkTime: value = time; break;
    case vuxkDateTime: value = date >= 0 ? date + time : date - time; break;
    case vuxkBlank: break;
    }
    return true;
}

bool RelativeExpression(TvuxDateTimeKind kind, std::string_view text, TDateTime& value, AnsiString& message) {
    if (!(text[1] >= '0' && text[1] <= '9')) {
        message = "+ or - ERROR";
        return false;
    }
    const bool avoidWeekends = text[0] != 'i';
    datetext::TRelativeAmount relative;
    TDateParts parts = PartsOf(value);
    TDateTime result = value;
    if (!datetext::ReadRelative(text, "dwmyhn", kind == vuxkDate ? 'd' : 'n', relative) || !Move(parts, relative) ||
        !FormRelativeResult(kind, parts, avoidWeekends, result)) {
        message = "+ or - ERROR (i)";
        return false;
    }
    value = result;
    return true;
}

// A time typed as digits and separators: the first "." stands for the time separator, and a
// missing hour or minute is "00" ("10" reads 10:00, ":30" reads 00:30).
bool AbsoluteTime(std::string_view text, TDateTime& value, AnsiString& message, const TFormatSettings& settings) {
    const char ts = settings.TimeSeparator;
    AnsiString time(text);
    const size_t dot = time.find('.');
    if (dot != AnsiString::npos) time[dot] = ts;
    if (time.back() == ts) time += "00";
    if (time.front() == ts) time.insert(0, "00");
    if (!Contains(time, ts)) time += AnsiString(1, ts) + "00";
    TDateTime result = 0;
    if (!TryStrToDateTime(time, result, settings)) {
        value = Time();
        message = "TIME ERROR";
        return false;
    }
    value = result;
    return true;
}

bool AbsoluteDate(std::string_view text, TDateTime& value, AnsiString& message, const TFormatSettings& settings) {
    TDateTime result = 0;
    if (!datetext::TryCompactDate(text, datetext::InsertDateSeparators(text, settings.DateSeparator, true), result, settings)) {
        value = Date();
        message = "DATE ERROR";
        return false;
    }
    value = result;
    return true;
}

} // namespace

bool DateTimeFromText(TvuxDateTimeKind Kind, std::string_view Text, TDateTime& Value, AnsiString& Message,
                      const TFormatSettings& settings) {
    if (Text.empty() || Text == "0") {
        Value = Text.empty() ? 0 : Now();
        Message.clear();
        return true;
    }
    if (LocaleConversion(Kind, Text, Value, settings)) return true;

    const bool relative = Text.size() >= 2 && (Text[0] == '+' || Text[0] == '-' || Text[0] == 'i');
    const char otherSeparator = Kind == vuxkTime ? settings.TimeSeparator : settings.DateSeparator;
    if (!relative && !datetext::IsDigitsAndSeparators(Text, settings.DateSeparator, otherSeparator)) return false;

    if (relative) return RelativeExpression(Kind, Text, Value, Message);
    if (Kind == vuxkTime) return AbsoluteTime(Text, Value, Message, settings);
    return AbsoluteDate(Text, Value, Message, settings);
}

bool IsRelativeDateText(std::string_view Text) {
    return Text.size() >= 2 && (Text[0] == '+' || Text[0] == '-' || Text[0] == 'i') && Text[1] >= '0' && Text[1] <= '9';
}

bool IsAmPmLetter(char c, const TFormatSettings& settings) {
    if (c == ' ' || c == '\0') return false;
    const AnsiString markers = UpperCase("AMPM" + settings.TimeAMString + settings.TimePMString);
    return markers.find(UpCaseChar(c)) != AnsiString::npos;
}

bool TextToBoolean(std::string_view Text) {
    const AnsiString text = LowerCase(Text);
    if (text == "yes" || text == "true") return true;
    if (text.size() != 1) return false;
    return text == "1" || text == "t" || text == "y";
}

} // namespace vux
