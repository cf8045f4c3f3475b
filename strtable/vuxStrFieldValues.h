#pragma once
// How the string table turns cell text into field values and back, by field type.
//
// Reading a cell t:
//   text        t                          (empty: empty text)
//   Boolean     the strict reading of t    (empty: false)
//   integer, floating point, currency, date, time, date and time
//               t in the locale's notation (empty: null); unreadable text raises the
//               conversion error naming it
//   memo        t with every CRLF alias replaced by a carriage return and line feed
// Writing a value v: null writes empty text; text as it is; Boolean "Yes" / "No"; integers in
// decimal; floating point in the general form (15 significant digits); currency in its general
// form (at most four decimals); dates in the short date format (a zero date writes empty
// text); times in the long time format; date and time as both, without the time at exactly
// midnight; memo text with every carriage return and line feed pair replaced by the alias.

#include <string_view>

#include "DBTypes.h"
#include "Variant.h"
#include "vuxStrTypes.h"

namespace vux {

// The field type a store of the given type offers to the dataset.
TFieldType FieldTypeOfStore(TvuxStrType type);

TVariant CellToFieldValue(std::string_view cell, TFieldType type, char crlfAlias);
AnsiString FieldValueToCell(const TVariant& value, TFieldType type, char crlfAlias);

} // namespace vux
