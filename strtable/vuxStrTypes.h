#pragma once
// Column types of the string table, the three readings of Boolean cell text, and the typed
// value that filters, sorts and searches compare.

#include <cstdint>
#include <string_view>

#include "AnsiString.h"
#include "Convert.h"
#include "DateTime.h"

namespace vux {

// The stored number of a type is its position in this list.
enum TvuxStrType { sgString, sgBoolean, sgInteger, sgFloat, sgCurrency, sgMemo, sgDateTime, sgDate, sgTime };
inline constexpr int kStrTypeCount = 9;

enum TvuxStrIOFormat { lsStandard, lsDelimited, lsXML };

// Readings of Boolean cell text, each over the text lower-cased (A-Z only):
// strict (field values): true for "yes", "true", "1", "t", "y"; false otherwise.
bool StrictBoolean(std::string_view text);
// lenient (filter row values, sort and search keys): false only for "no", "false", "0", "f", "n".
bool LenientBoolean(std::string_view text);
// literal (values written in a filter text): true only for "true".
bool LiteralBoolean(std::string_view text);

// Lower-cases A-Z of text into buffer and returns a view of it (no allocation once the buffer
// has grown to the longest text).
std::string_view LowerInto(std::string_view text, std::string& buffer);

// A typed value: null, text, Boolean, integer, floating point, currency or date-time.
// Null equals only null and orders below every other value; texts order byte-wise on unsigned
// bytes; numbers by value (integer, float and currency compare with each other); Booleans false
// before true; date-times in time order.
class TvuxStrValue {
public:
    enum Kind { Null, Text, Boolean, Integer, Float, Money, DateTime };

    TvuxStrValue() = default;
    static TvuxStrValue OfText(std::string_view text) { TvuxStrValue v(Text); v.text_ = text; return v; }
    static TvuxStrValue OfBoolean(bool value) { TvuxStrValue v(Boolean); v.int_ = value; return v; }
    static TvuxStrValue OfInteger(std::int64_t value) { TvuxStrValue v(Integer); v.int_ = value; return v; }
    static TvuxStrValue OfFloat(double value) { TvuxStrValue v(Float); v.float_ = value; return v; }
    static TvuxStrValue OfCurrency(Currency value) { TvuxStrValue v(Money); v.int_ = value.units; return v; }
    static TvuxStrValue OfDateTime(TDateTime value) { TvuxStrValue v(DateTime); v.float_ = value; return v; }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Null; }
    const AnsiString& AsText() const { return text_; }
    bool AsBoolean() const { return int_ != 0; }
    std::int64_t AsInteger() const { return int_; }
    double AsFloat() const { return float_; }
    // The value written as text (integers in decimal, numbers and dates in the locale's notation).
    AnsiString ToText(const TFormatSettings& settings = FormatSettings()) const;

    // < 0, 0 or > 0. A text compared with a value of another kind is read as that kind first
    // (raising the conversion error when it cannot be).
    static int Compare(const TvuxStrValue& a, const TvuxStrValue& b, const TFormatSettings& settings = FormatSettings());
    static bool Equal(const TvuxStrValue& a, const TvuxStrValue& b, const TFormatSettings& settings = FormatSettings()) {
        return Compare(a, b, settings) == 0;
    }

private:
    explicit TvuxStrValue(Kind kind) : kind_(kind) {}
    double Numeric() const; // integer, float or currency as a double

    Kind kind_ = Null;
    AnsiString text_;
    std::int64_t int_ = 0;
    double float_ = 0;
};

// Reads text as a literal of the type: Boolean by the literal reading, integer in decimal,
// floating point and currency in the locale's notation, dates and times with the locale's
// formats, text and memo with quotes removed (a leading quote up to its closing quote, doubled
// quotes inside standing for one; anything after the closing quote dropped; text without a
// leading or a closing quote taken as it stands). Raises the conversion error naming the text.
TvuxStrValue ConvertLiteral(std::string_view text, TvuxStrType type, const TFormatSettings& settings = FormatSettings());
// Removes the single quotes of a text literal as described above.
AnsiString UnquoteLiteral(std::string_view text);

} // namespace vux
