/*
 * Supplies the per-type behaviour of fields. Each class overrides only what differs from TField:
 * Coerce turns an incoming value into the field's own kind, and IsNull, ShownText and TextOf
 * change how a value is tested or written. NewField maps a TFieldType to the class that handles
 * it, and the date and time classes share one implementation that branches on DataType().
 */
#include "TypedFields.h"

#include "DataSet.h"

namespace vux {

bool TStringField::IsNull() const {
    const TVariant value = Value();
    // A field whose value is empty text counts as null only while the owning dataset has
    // EmptyStringIsNull set. Otherwise empty text stays a real value.
    return value.IsNull() || (DataSet()->EmptyStringIsNull() && value.AsString().empty());
}

AnsiString TMemoField::ShownText(const TVariant& value, bool display) const {
    // The stored text is never shown. The placeholder's case is the only sign of whether the memo
    // holds anything, and the display flag has no effect here.
    return value.AsString().empty() ? "(Memo)" : "(MEMO)";
}

TVariant TIntegerField::Coerce(const TVariant& value) const {
    // Text is trimmed before it is read, so " 42 " stores 42. Every other kind goes through
    // TVariant::AsInteger, which truncates a float such as 2.9 to 2.
    if (value.VarType() == varString) return TVariant(StrToInt64(Trim(value.AsString())));
    return TVariant(value.AsInteger());
}

TVariant TBooleanField::Coerce(const TVariant& value) const {
    if (value.VarType() != varString) return TVariant(value.AsBoolean());
    const AnsiString text = LowerCase(Trim(value.AsString()));
    // The text is trimmed and lowered first, so "  YES " matches "yes" and stores true. Non-text
    // values skip the word lists and use TVariant::AsBoolean.
    for (const char* word : {"true", "yes", "t", "y", "1"})
        if (text == word) return TVariant(true);
    for (const char* word : {"false", "no", "f", "n", "0"})
        if (text == word) return TVariant(false);
    throw EConvertError("'" + value.AsString() + "' is not a valid boolean value");
}

TVariant TDateTimeField::Coerce(const TVariant& value) const {
    TDateTime result;
    // Text is parsed with the reader that matches the field type. The two steps that follow then
    // strip the part the type does not keep, so a non-text date-time value stored in an ftDate
    // field loses its time of day.
    if (value.VarType() != varString) result = value.AsDateTime();
    else if (DataType() == ftDate) result = StrToDate(value.AsString());
    else if (DataType() == ftTime) result = StrToTime(value.AsString());
    else result = StrToDateTime(value.AsString());
    if (DataType() == ftDate) result = DateOf(result);
    if (DataType() == ftTime) result = TimeOf(result);
    return TVariant::FromDateTime(result);
}

AnsiString TDateTimeField::TextOf(const TVariant& value) const {
    if (DataType() == ftDate) return DateToStr(value.AsDateTime());
    if (DataType() == ftTime) return TimeToStr(value.AsDateTime());
    // Values are written in the same locale format that Coerce reads, so one field's text can be
    // read back into it.
    return DateTimeToStr(value.AsDateTime());
}

std::unique_ptr<TField> NewField(TDataSet& dataSet, TFieldType type, const AnsiString& name, TFieldKind kind) {
    switch (type) {
    case ftString: return std::make_unique<TStringField>(dataSet, name, kind);
    case ftMemo: return std::make_unique<TMemoField>(dataSet, name, kind);
    case ftInteger:
    // ftAutoInc shares the integer class but keeps its own type, which is passed to the
    // constructor.
    case ftAutoInc: return std::make_unique<TIntegerField>(dataSet, name, kind, type);
    case ftFloat: return std::make_unique<TFloatField>(dataSet, name, kind);
    case ftCurrency: return std::make_unique<TCurrencyField>(dataSet, name, kind);
    case ftBoolean: return std::make_unique<TBooleanField>(dataSet, name, kind);
    case ftDateTime: return std::make_unique<TDateTimeField>(dataSet, name, kind);
    case ftDate: return std::make_unique<TDateField>(dataSet, name, kind);
    case ftTime: return std::make_unique<TTimeField>(dataSet, name, kind);
    case ftUnknown: break;
    }
    // Reached only for ftUnknown, since every other enumerator returns inside the switch.
    DatabaseError("Unknown field type");
}

} // namespace vux
