#pragma once
// Pieces shared by the two readers of typed dates (DateFromText in VUXRoutines and
// DateTimeFromText in PickUtils). Private to this folder.

#include <cstdint>
#include <string_view>

#include "AnsiString.h"
#include "DateTime.h"

namespace vux::datetext {

// Division rounding toward minus infinity, for carrying and borrowing between units.
inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Text of at least two characters made only of digits and the given separators.
bool IsDigitsAndSeparators(std::string_view text, char separator, char otherSeparator);

// A signed relative expression taken apart: the sign is the first character ("+", "-", or "i"
// for "+"); the unit is the first of `units` (searched in that order) that occurs in the
// lower-cased rest, the amount is the text in front of it and anything after it is ignored.
// Without a unit letter the whole rest is the amount and `defaultUnit` the unit.
struct TRelativeAmount {
    char unit = 0;
    std::int64_t amount = 0; // negated for "-"
};
// False when the amount is not a decimal number of int range.
bool ReadRelative(std::string_view text, std::string_view units, char defaultUnit, TRelativeAmount& result);

// Inserts date separators into a text of digits and at most one separator, for a day-first
// reading. With completeShortForms, two digits get the current month and year and four digits
// the current year ("15" -> "15/5/2024", "0112" -> "01/12/2024"); without, four digits are
// split as d/m/yy ("1205" -> "1/2/05") and two digits stay as they are. Texts holding two or
// more separators and forms not listed stay as they are.
AnsiString InsertDateSeparators(std::string_view text, char separator, bool completeShortForms);

// Reads a typed date after InsertDateSeparators(typed, ...) gave inserted: in the locale's
// order; but where the locale writes the year first (ISO 8601) and separators were put in, day
// first, as they were put in ("0112" is 1 December there too).
bool TryCompactDate(std::string_view typed, std::string_view inserted, TDateTime& result, const TFormatSettings& settings);

} // namespace vux::datetext
