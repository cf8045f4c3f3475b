/*
 * Implements TVariant's conversions and its comparison. The value sits in a std::variant whose
 * alternative order matches TVarType, so VarType() is simply the active index. Each As... reader
 * switches on that index and handles text, arrays and the other kinds. Arrays are held behind a
 * shared pointer to an immutable vector, so copies of an array variant share the same elements.
 */
#include "Variant.h"

#include <cmath>

#include "Exceptions.h"

namespace vux {

namespace {
// Every reader sends arrays here. The function never returns, so its case in a switch cannot fall
// into the next label.
[[noreturn]] void ArrayConversion() { throw EConvertError("Could not convert variant of type (Array)"); }

std::int64_t TruncateToInteger(double value) {
    // Doubles outside the 64-bit range (and NaN) have no integer value.
    if (!(value >= -9.2233720368547758e18 && value < 9.2233720368547758e18))
        throw EConvertError("'" + FloatToStr(value) + "' is not a valid integer value");
    return static_cast<std::int64_t>(value);
}
} // namespace

TVariant TVariant::FromDateTime(TDateTime value) {
    TVariant result;
    // Wrapping the value in DateValue gives date-times their own alternative. Without it they
    // would share the double slot, and VarType() would report them as varDouble.
    result.value_ = DateValue{value};
    return result;
}

TVariant TVariant::Array(std::vector<TVariant> elements) {
    TVariant result;
    result.value_ = std::make_shared<const std::vector<TVariant>>(std::move(elements));
    return result;
}

bool TVariant::AsBoolean() const {
    switch (VarType()) {
    case varNull: return false;
    case varBoolean: return std::get<bool>(value_);
    case varString: {
        const AnsiString& text = std::get<AnsiString>(value_);
        if (SameText(Trim(text), "true")) return true;
        if (SameText(Trim(text), "false")) return false;
        // Text that is neither word is read as a number, so "0" is false, "2.5" is true, and text
        // like "abc" raises EConvertError from StrToFloat.
        return StrToFloat(text) != 0.0;
    }
    case varArray: ArrayConversion();
    // Integer, double, currency and date values all reach this case. Each is true when its numeric
    // value is non-zero.
    default: return AsFloat() != 0.0;
    }
}

std::int64_t TVariant::AsInteger() const {
    switch (VarType()) {
    case varNull: return 0;
    case varBoolean: return std::get<bool>(value_) ? 1 : 0;
    case varInteger: return std::get<std::int64_t>(value_);
    // Currency keeps ten-thousandths, so integer division truncates toward zero: 25000 units (2.5)
    // gives 2, and -25000 gives -2.
    case varCurrency: return std::get<Currency>(value_).units / 10000;
    // Unlike TIntegerField::Coerce, this does not trim the text first.
    case varString: return StrToInt64(std::get<AnsiString>(value_));
    case varArray: ArrayConversion();
    // Doubles and dates reach this case and are truncated, with range checking, by
    // TruncateToInteger.
    default: return TruncateToInteger(AsFloat());
    }
}

double TVariant::AsFloat() const {
    switch (VarType()) {
    case varNull: return 0.0;
    case varBoolean: return std::get<bool>(value_) ? 1.0 : 0.0;
    case varInteger: return static_cast<double>(std::get<std::int64_t>(value_));
    case varDouble: return std::get<double>(value_);
    case varCurrency: return std::get<Currency>(value_).ToDouble();
    // A date-time converts to its underlying TDateTime number.
    case varDate: return std::get<DateValue>(value_).value;
    case varString: return StrToFloat(std::get<AnsiString>(value_));
    case varArray: ArrayConversion();
    }
    return 0.0;
}

Currency TVariant::AsCurrency() const {
    switch (VarType()) {
    case varNull: return Currency{};
    // Integers go through double on their way to Currency. Booleans and dates fall to the default
    // case and go through AsFloat.
    case varInteger: return Currency::FromDouble(static_cast<double>(std::get<std::int64_t>(value_)));
    case varCurrency: return std::get<Currency>(value_);
    case varString: return StrToCurr(std::get<AnsiString>(value_));
    case varArray: ArrayConversion();
    default: return Currency::FromDouble(AsFloat());
    }
}

TDateTime TVariant::AsDateTime() const {
    if (VarType() == varString) return StrToDateTime(std::get<AnsiString>(value_));
    // Every kind other than text goes through AsFloat, so null gives 0.0 and a Boolean true gives
    // 1.0.
    return AsFloat();
}

AnsiString TVariant::AsString() const {
    switch (VarType()) {
    case varNull: return "";
    case varBoolean: return std::get<bool>(value_) ? "True" : "False";
    case varInteger: return IntToStr(std::get<std::int64_t>(value_));
    case varDouble: return FloatToStr(std::get<double>(value_));
    case varCurrency: return CurrToStr(std::get<Currency>(value_));
    case varDate: return DateTimeToStr(std::get<DateValue>(value_).value);
    case varString: return std::get<AnsiString>(value_);
    case varArray: ArrayConversion();
    }
    return "";
}

const std::vector<TVariant>& TVariant::Elements() const {
    static const std::vector<TVariant> none;
    // A single static empty vector serves every non-array, so the reference this returns stays
    // valid after the variant itself is gone.
    return IsArray() ? *std::get<ArrayValue>(value_) : none;
}

bool TVariant::operator==(const TVariant& other) const {
    const auto numeric = [](TVarType type) { return type == varInteger || type == varDouble || type == varCurrency; };
    if (VarType() != other.VarType()) {
        // Only these three kinds mix, and they are compared as doubles: TVariant(2) equals
        // TVariant(2.0). An integer compared with a date or a Boolean is always unequal.
        return numeric(VarType()) && numeric(other.VarType()) && AsFloat() == other.AsFloat();
    }
    // Arrays are compared element by element through this same operator, rather than by pointer,
    // so the numeric mixing also applies inside arrays.
    if (IsArray()) return Elements() == other.Elements();
    return value_ == other.value_;
}

} // namespace vux
