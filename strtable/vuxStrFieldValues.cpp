/*
 * Converts between a string-table cell's text and a typed field value in both directions, chosen
 * by field type. FieldTypeOfStore gives the field type a column store offers, and that type then
 * drives both conversions.
 */
#include "vuxStrFieldValues.h"

namespace vux {

TFieldType FieldTypeOfStore(TvuxStrType type) {
    switch (type) {
    case sgString: return ftString;
    case sgBoolean: return ftBoolean;
    case sgInteger: return ftInteger;
    case sgFloat: return ftFloat;
    case sgCurrency: return ftCurrency;
    case sgMemo: return ftMemo;
    case sgDateTime: return ftDateTime;
    case sgDate: return ftDate;
    case sgTime: return ftTime;
    }
    // Any store type not listed falls back to text.
    return ftString;
}

// Boolean, memo and text are handled before the empty check. An empty cell therefore reads as
// false or empty text for them, while every other type reads it as null.
TVariant CellToFieldValue(std::string_view cell, TFieldType type, char crlfAlias) {
    switch (type) {
    case ftBoolean: return TVariant(StrictBoolean(cell));
    case ftMemo: return TVariant(StringReplace(cell, std::string_view(&crlfAlias, 1), "\r\n"));
    case ftString: return TVariant(cell);
    default: break;
    }
    if (cell.empty()) return TVariant();
    switch (type) {
    case ftInteger:
    case ftAutoInc: return TVariant(StrToInt64(cell));
    case ftFloat: return TVariant(StrToFloat(cell));
    case ftCurrency: return TVariant(StrToCurr(cell));
    case ftDate: return TVariant::FromDateTime(StrToDate(cell));
    case ftTime: return TVariant::FromDateTime(StrToTime(cell));
    case ftDateTime: return TVariant::FromDateTime(StrToDateTime(cell));
    default: return TVariant(cell);
    }
}

AnsiString FieldValueToCell(const TVariant& value, TFieldType type, char crlfAlias) {
    // A null value writes empty text whatever the type.
    if (value.IsNull()) return {};
    switch (type) {
    case ftBoolean: return value.AsBoolean() ? "Yes" : "No";
    case ftInteger:
    case ftAutoInc: return IntToStr(value.AsInteger());
    case ftFloat: return FloatToStr(value.AsFloat());
    case ftCurrency: return CurrToStr(value.AsCurrency());
    // A zero date-time writes empty text, so reading the cell back gives null rather than a zero
    // date.
    case ftDate: return value.AsDateTime() == 0.0 ? AnsiString() : DateToStr(value.AsDateTime());
    case ftTime: return TimeToStr(value.AsDateTime());
    case ftDateTime: return DateTimeToStr(value.AsDateTime());
    // The alias is one character viewed in place, so each CRLF pair shrinks to one byte.
    case ftMemo: return StringReplace(value.AsString(), "\r\n", std::string_view(&crlfAlias, 1));
    default: return value.AsString();
    }
}

} // namespace vux
