/*
 * Converts between SQLite's stored values and the framework's field values. ColumnTypeOf maps
 * declared column text to a field type and size; ReadValue and ReadRow turn result columns into
 * TVariants shaped for a field type, and BindValue does the reverse for statement parameters.
 * Dates, times and timestamps pass through IsoDateTimeText and ParseIsoDateTime as ISO text.
 */
#include "EngineValues.h"

#include <cmath>
#include <cstdio>

#include <sqlite3.h>

#include "SqliteStatement.h"

namespace vux {

TColumnType ColumnTypeOf(std::string_view declaredType, bool identity) {
    const size_t bracket = declaredType.find('(');
    const AnsiString type = UpperCase(Trim(declaredType.substr(0, bracket)));
    int size = 0;
    // Digits directly after the bracket give the size, so "VARCHAR(40)" gives 40, while "VARCHAR(
    // 40)" stops at the space and gives 0, which later becomes 255.
    if (bracket != std::string_view::npos)
        for (size_t i = bracket + 1; i < declaredType.size() && declaredType[i] >= '0' && declaredType[i] <= '9'; ++i)
            size = size * 10 + (declaredType[i] - '0');
    if (type == "INTEGER" || type == "INT" || type == "SMALLINT" || type == "BIGINT")
        return {identity ? ftAutoInc : ftInteger, 0};
    if (type == "FLOAT" || type == "REAL" || type == "DOUBLE" || type == "DECIMAL" || type == "NUMERIC") return {ftFloat, 0};
    if (type == "BOOLEAN") return {ftBoolean, 0};
    if (type == "DATE") return {ftDate, 0};
    if (type == "TIME") return {ftTime, 0};
    if (type == "TIMESTAMP") return {ftDateTime, 0};
    if (type == "GUID") return {ftString, 38};
    // TEXT with a size is treated as a sized string; only bare TEXT and CLOB become memos.
    if (type == "CLOB" || (type == "TEXT" && size == 0)) return {ftMemo, 0};
    // Unknown names and text types without a size, such as bare "VARCHAR", become strings of 255.
    return {ftString, size > 0 ? size : 255};
}

AnsiString IsoDateTimeText(TDateTime value, TFieldType type) {
    int hour, minute, second, msec;
    DecodeTime(value, hour, minute, second, msec);
    // Milliseconds appear only when non-zero, and only for times and timestamps: 14:05:09.250
    // gives "14:05:09.250" but 14:05:09.000 gives "14:05:09".
    const AnsiString fraction = msec ? FormatDateTime(".zzz", value) : AnsiString();
    switch (type) {
    case ftDate: return FormatDateTime("yyyy-mm-dd", value);
    case ftTime: return FormatDateTime("hh:nn:ss", value) + fraction;
    default: return FormatDateTime("yyyy-mm-dd hh:nn:ss", value) + fraction;
    }
}

std::optional<TDateTime> ParseIsoDateTime(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    TDateTime date = 0, time = 0;
    size_t pos = 0;
    // Reads at most the given number of digits and succeeds on one or more, which is why a
    // one-digit month or hour is accepted.
    auto number = [&](int digits, int& value) {
        const size_t start = pos;
        value = 0;
        while (pos < text.size() && pos - start < static_cast<size_t>(digits) && text[pos] >= '0' && text[pos] <= '9')
            value = value * 10 + (text[pos++] - '0');
        return pos > start;
    };
    // The separator is consumed only when it matches; the increment always leaves pos non-zero, so
    // a match yields true.
    auto symbol = [&](char c) { return pos < text.size() && text[pos] == c && ++pos; };
    // Any '-' in the text means a date comes first; without one the text must be a time alone.
    const bool hasDate = text.find('-') != std::string_view::npos;
    if (hasDate) {
        if (!number(4, year) || !symbol('-') || !number(2, month) || !symbol('-') || !number(2, day) ||
            !TryEncodeDate(year, month, day, date))
            return std::nullopt;
        if (pos == text.size()) return date;
        if (!symbol(' ') && !symbol('T')) return std::nullopt;
    }
    if (!number(2, hour) || !symbol(':') || !number(2, minute)) return std::nullopt;
    // Seconds are optional, but a colon after the minutes must be followed by digits.
    if (symbol(':') && !number(2, second)) return std::nullopt;
    if (symbol('.') && !number(3, msec)) return std::nullopt;
    // Trailing characters are refused, and TryEncodeTime rejects values out of range such as hour
    // 25.
    if (pos != text.size() || !TryEncodeTime(hour, minute, second, msec, time)) return std::nullopt;
    return date + time;
}

TVariant ReadValue(const TSqliteStatement& statement, int column, TFieldType type) {
    const int storage = sqlite3_column_type(statement.Handle(), column);
    // NULL reads as an empty variant whatever the field type.
    if (storage == SQLITE_NULL) return TVariant();
    const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    switch (type) {
    case ftString:
    case ftMemo:
        return TVariant(statement.Text(column));
    case ftInteger:
    case ftAutoInc:
        // Only integer storage is read as an integer; a stored real in an integer column falls
        // through and comes back as a double.
        if (storage == SQLITE_INTEGER) return TVariant(statement.Int64(column));
        break;
    case ftFloat:
    case ftCurrency:
        if (number) return TVariant(statement.Double(column));
        break;
    case ftBoolean:
        if (number) return TVariant(statement.Double(column) != 0);
        break;
    case ftDate:
    case ftTime:
    case ftDateTime:
        if (const std::optional<TDateTime> value = ParseIsoDateTime(statement.Text(column)))
            return TVariant::FromDateTime(*value);
        break;
    default:
        break;
    }
    // Values that do not have the column's type come as they are stored.
    if (storage == SQLITE_INTEGER) return TVariant(statement.Int64(column));
    if (storage == SQLITE_FLOAT) return TVariant(statement.Double(column));
    return TVariant(statement.Text(column));
}

std::vector<TVariant> ReadRow(const TSqliteStatement& statement, int firstColumn, const std::vector<TFieldType>& types) {
    std::vector<TVariant> row;
    row.reserve(types.size());
    for (size_t i = 0; i < types.size(); ++i) row.push_back(ReadValue(statement, firstColumn + static_cast<int>(i), types[i]));
    return row;
}

void BindValue(TSqliteStatement& statement, int index, const TVariant& value, TFieldType type) {
    switch (value.VarType()) {
    case varNull: return statement.BindNull(index);
    case varBoolean: return statement.BindInt64(index, value.AsBoolean() ? 1 : 0);
    case varInteger: return statement.BindInt64(index, value.AsInteger());
    case varDouble:
    case varCurrency: return statement.BindDouble(index, value.AsFloat());
    // A date value is formatted for the column: for ftDate the time part is dropped, and for
    // ftUnknown it is written as a full timestamp.
    case varDate: return statement.BindText(index, IsoDateTimeText(value.AsDateTime(), type));
    default: break;
    }
    // Text for a column that stores something else is converted first, so a date typed as
    // text is stored as a date.
    switch (type) {
    case ftInteger:
    case ftAutoInc: return statement.BindInt64(index, value.AsInteger());
    case ftFloat:
    case ftCurrency: return statement.BindDouble(index, value.AsFloat());
    case ftBoolean: return statement.BindInt64(index, value.AsBoolean() ? 1 : 0);
    case ftDate:
    case ftTime:
    case ftDateTime: return statement.BindText(index, IsoDateTimeText(value.AsDateTime(), type));
    default: return statement.BindText(index, value.AsString());
    }
}

} // namespace vux
