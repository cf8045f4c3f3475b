#pragma once
// Values between the database and the dataset framework. The database stores dates, times and
// timestamps as ISO text ("YYYY-MM-DD", "hh:nn:ss", "YYYY-MM-DD hh:nn:ss", with ".zzz" when
// there are milliseconds) and Booleans as 0 / 1; fields see TDateTime and bool.

#include <optional>
#include <string_view>
#include <vector>

#include "AnsiString.h"
#include "DBTypes.h"
#include "DateTime.h"
#include "Variant.h"

namespace vux {

class TSqliteStatement;

struct TColumnType {
    TFieldType type = ftString;
    int size = 0;
};

// The field type of a declared column type ("VARCHAR(40)" -> ftString 40, "CLOB" -> ftMemo,
// "DATE" -> ftDate ...); an identity column is ftAutoInc. An unknown type name reads as text.
TColumnType ColumnTypeOf(std::string_view declaredType, bool identity = false);

// ISO text of a date-time value for a column of the given field type.
AnsiString IsoDateTimeText(TDateTime value, TFieldType type);
// Reads "YYYY-MM-DD", "hh:nn[:ss[.zzz]]" or both separated by a space or "T" (month, day and
// hour may have one digit). Nothing for any other text or an impossible date or time.
std::optional<TDateTime> ParseIsoDateTime(std::string_view text);

// The value of a result column as a field of the given type expects it.
TVariant ReadValue(const TSqliteStatement& statement, int column, TFieldType type);
// Reads types.size() values of the current result row, starting at firstColumn.
std::vector<TVariant> ReadRow(const TSqliteStatement& statement, int firstColumn, const std::vector<TFieldType>& types);
// Binds a value for a column of the given field type (ftUnknown: by the value's own kind).
void BindValue(TSqliteStatement& statement, int index, const TVariant& value, TFieldType type);

} // namespace vux
