#pragma once
// TVariant: the value of one field of one record, or null. It holds one of: null, Boolean,
// integer (64-bit), floating point, currency, date-time (a TDateTime kept apart from floating
// point), text, or an array of variants (the key values of a multi-column search).
//
// The As... readers convert between kinds: null reads as false, 0, 0.0 or empty text; text is
// read in the locale's notation (FormatSettings()) and raises EConvertError naming the text when
// it cannot be read; numbers and dates are written in the locale's notation. Reading an array
// as anything but an array raises EConvertError.

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "AnsiString.h"
#include "Convert.h"
#include "DateTime.h"

namespace vux {

enum TVarType { varNull, varBoolean, varInteger, varDouble, varCurrency, varDate, varString, varArray };

class TVariant {
public:
    TVariant() = default; // null
    TVariant(bool value) : value_(value) {}
    TVariant(int value) : value_(std::int64_t{value}) {}
    TVariant(std::int64_t value) : value_(value) {}
    TVariant(double value) : value_(value) {}
    TVariant(Currency value) : value_(value) {}
    TVariant(const char* value) : value_(AnsiString(value)) {}
    TVariant(std::string_view value) : value_(AnsiString(value)) {}
    TVariant(AnsiString value) : value_(std::move(value)) {}
    static TVariant Null() { return TVariant(); }
    static TVariant FromDateTime(TDateTime value);
    static TVariant Array(std::vector<TVariant> elements);

    TVarType VarType() const { return static_cast<TVarType>(value_.index()); }
    bool IsNull() const { return VarType() == varNull; }
    bool IsArray() const { return VarType() == varArray; }

    bool AsBoolean() const; // text: "true"/"false" in any case, else a number (non-zero is true)
    std::int64_t AsInteger() const; // floating point is truncated towards zero
    double AsFloat() const;
    Currency AsCurrency() const;
    TDateTime AsDateTime() const; // text is read as a date followed by an optional time
    AnsiString AsString() const;  // Boolean as "True"/"False"; dates by DateTimeToStr
    // The elements of an array (an empty list for any other kind).
    const std::vector<TVariant>& Elements() const;

    // Same kind and same value (arrays element by element). Integer, floating point and
    // currency of equal value are equal to each other; no other kinds mix.
    bool operator==(const TVariant& other) const;

private:
    struct DateValue {
        TDateTime value;
        bool operator==(const DateValue&) const = default;
    };
    using ArrayValue = std::shared_ptr<const std::vector<TVariant>>;

    std::variant<std::monostate, bool, std::int64_t, double, Currency, DateValue, AnsiString, ArrayValue> value_;
};

} // namespace vux
