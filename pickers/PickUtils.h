#pragma once
// Reading of typed date-time texts by kind, and of truth values.

#include <string_view>

#include "AnsiString.h"
#include "DateTime.h"

namespace vux {

// What a date-time value means.
enum TvuxDateTimeKind { vuxkDate, vuxkTime, vuxkDateTime, vuxkBlank };

// Converts typed text into Value by Kind; Value comes in as the base of relative expressions.
// Returns true when Value holds a converted value. In order:
//  - "" gives the zero value and "0" the current date and time (Message cleared);
//  - a text with the locale's date separator (vuxkDate, vuxkDateTime) or time separator
//    (vuxkTime) that the locale's conversion reads is taken as it reads;
//  - "+N", "-N" or "iN" with an optional unit d, w, m, y, h or n (days for vuxkDate, minutes
//    otherwise) moves the base by N units, carrying into the larger units; the date is rolled
//    into the calendar and a weekend date moved to the Monday after, except after "i";
//  - a text of digits and separators is an absolute time (vuxkTime: "10" reads 10:00) or a
//    compact absolute date ("0112", "010524", "15/24"; separators inserted for a day-first
//    reading, then converted with the locale's settings).
// Failures are reported through the result and Message, never as exceptions:
//  - no candidate (one character, or neither signed nor digits and separators): false; Value
//    and Message untouched;
//  - a sign not followed by a digit: "+ or - ERROR"; a number that cannot be read or a date or
//    time that cannot be formed: "+ or - ERROR (i)"; Value untouched in both;
//  - "TIME ERROR" with Value the current time of day; "DATE ERROR" with Value today's date.
// On success Message is left as it was, except where said above.
bool DateTimeFromText(TvuxDateTimeKind Kind, std::string_view Text, TDateTime& Value, AnsiString& Message,
                      const TFormatSettings& settings = FormatSettings());

// Whether the text is a relative expression DateTimeFromText reads from a base: "+", "-" or
// "i" and a digit, as in "+3d", "-30d" or "i2w".
bool IsRelativeDateText(std::string_view Text);

// Whether c may be typed as part of the settings' am/pm markers ("AM", "PM" or the locale's own),
// without regard to case: a time shown on a twelve-hour clock can then be typed back.
bool IsAmPmLetter(char c, const TFormatSettings& settings = FormatSettings());

// "yes" and "true" (any case) are true, "no" and "false" false; any other single character is
// true for "1", "t" and "y"; everything else, the empty text included, is false.
bool TextToBoolean(std::string_view Text);

} // namespace vux
