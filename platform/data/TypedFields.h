#pragma once
// The field classes, one per data type, and the factory that picks the class for a type.
//
//   TStringField (ftString)     text; empty text stays empty text (not null)
//   TMemoField (ftMemo)         long text; shown and edited as "(MEMO)", or "(Memo)" when empty
//   TIntegerField (ftInteger, ftAutoInc)
//   TFloatField (ftFloat)       written in the general form, 15 significant digits
//   TCurrencyField (ftCurrency) fixed point with four decimals
//   TBooleanField (ftBoolean)   "True" / "False"; reads "true", "yes", "t", "y", "1" and
//                               "false", "no", "f", "n", "0" in any case
//   TDateTimeField, TDateField, TTimeField (ftDateTime, ftDate, ftTime)
//                               TDateTime values; a date field drops the time of day, a time
//                               field the date; text in the locale's formats
// Numbers and dates are read and written in the locale's notation (FormatSettings()).

#include <memory>

#include "Field.h"

namespace vux {

class TStringField : public TField {
public:
    TStringField(TDataSet& dataSet, const AnsiString& name, TFieldKind kind, TFieldType type = ftString)
        : TField(dataSet, type, name, kind) {}
    // Null, or empty text while the dataset's EmptyStringIsNull is set.
    bool IsNull() const override;

protected:
    TVariant Coerce(const TVariant& value) const override { return TVariant(value.AsString()); }
    TVariant ValueOfText(const AnsiString& text) const override { return TVariant(text); }
};

class TMemoField : public TStringField {
public:
    TMemoField(TDataSet& dataSet, const AnsiString& name, TFieldKind kind)
        : TStringField(dataSet, name, kind, ftMemo) {}

protected:
    AnsiString ShownText(const TVariant& value, bool display) const override;
};

class TIntegerField : public TField {
public:
    TIntegerField(TDataSet& dataSet, const AnsiString& name, TFieldKind kind, TFieldType type = ftInteger)
        : TField(dataSet, type, name, kind) {}

protected:
    TVariant Coerce(const TVariant& value) const override;
};

class TFloatField : public TField {
public:
    TFloatField(TDataSet& dataSet, const AnsiString& name, TFieldKind kind) : TField(dataSet, ftFloat, name, kind) {}

protected:
    TVariant Coerce(const TVariant& value) const override { return TVariant(value.AsFloat()); }
};

class TCurrencyField : public TField {
public:
    TCurrencyField(TDataSet& dataSet, const AnsiString& name, TFieldKind kind) : TField(dataSet, ftCurrency, name, kind) {}

protected:
    TVariant Coerce(const TVariant& value) const override { return TVariant(value.AsCurrency()); }
};

class TBooleanField : public TField {
public:
    TBooleanField(TDataSet& dataSet, const AnsiString& name, TFieldKind kind) : TField(dataSet, ftBoolean, name, kind) {}

protected:
    // EConvertError "'<text>' is not a valid boolean value" for other texts.
    TVariant Coerce(const TVariant& value) const override;
};

class TDateTimeField : public TField {
public:
    TDateTimeField(TDataSet& dataSet, const AnsiString& name, TFieldKind kind, TFieldType type = ftDateTime)
        : TField(dataSet, type, name, kind) {}

protected:
    TVariant Coerce(const TVariant& value) const override;
    AnsiString TextOf(const TVariant& value) const override;
};

class TDateField : public TDateTimeField {
public:
    TDateField(TDataSet& dataSet, const AnsiString& name, TFieldKind kind) : TDateTimeField(dataSet, name, kind, ftDate) {}
};

class TTimeField : public TDateTimeField {
public:
    TTimeField(TDataSet& dataSet, const AnsiString& name, TFieldKind kind) : TDateTimeField(dataSet, name, kind, ftTime) {}
};

// A new field of the class for type. Fails with EDatabaseError "Unknown field type" for
// ftUnknown.
std::unique_ptr<TField> NewField(TDataSet& dataSet, TFieldType type, const AnsiString& name, TFieldKind kind);

} // namespace vux
