#pragma once
// Calendar routines behind the typed date forms, and the date picker's own reading of typed
// dates.

#include <string_view>

#include "AnsiString.h"
#include "DateTime.h"

namespace vux {

// 31, 30, 29 or 28 days; February has 29 in Gregorian leap years (a century year only when it
// is divisible by 400). Month numbers outside 1..12 give 28.
int DaysInMonth(int Year, int Month);

// Brings an overflowing month and day back into the calendar: months above 12 or below 1 carry
// whole years (13 is January of the next year, 0 December of the year before); then days beyond
// the month's length move on into the next months and days below 1 back into the previous ones.
// With AvoidWeekends a Saturday moves on to the Monday after (two days), a Sunday one day.
// Weekends are only recognised in the years 1..9999; a year that leaves the range of int is held
// at its limit (no such date can be encoded).
void RollDate(int& Year, int& Month, int& Day, bool AvoidWeekends);

// Reads a typed date into Value (the date picker's variant): "0" is the current date and time;
// "+N" / "-N" with an optional unit d, w, m or y (days by default) moves Value by N days, weeks,
// months or years; a text of digits and date separators is completed with separators for a
// day-first reading ("1205" reads "1/2/05") and converted with the locale's settings.
// Returns true when Value holds the result. Failures are reported through the result and
// Message, never as exceptions:
//  - a text that is no candidate (shorter than 2 characters, or neither signed nor made of
//    digits and date separators): false; Value and Message untouched;
//  - a sign not followed by a digit: Message "+ or - ERROR", Value untouched;
//  - a number that cannot be read or a date that cannot be formed: Message "+ or - ERROR (i)",
//    Value untouched;
//  - a date the locale cannot read: Message "ERROR", Value the current date and time.
// On success Message is left as it was, except that "0" clears it.
bool DateFromText(std::string_view Text, TDateTime& Value, AnsiString& Message,
                  const TFormatSettings& settings = FormatSettings());

} // namespace vux
