/*
 * Implements the three Boolean readings of cell text, the typed value's text form and its
 * three-way comparison, and the parsing of filter literals into typed values. Each Boolean reading
 * lowers the text into a local buffer with LowerInto and matches it exactly against a word list.
 * Compare lines up the two kinds before it compares: a null orders first, a text facing another
 * kind is parsed as that kind by ReadAs, and the numeric kinds meet through Numeric.
 * ConvertLiteral picks the parser by column type and removes the quotes of text literals with
 * UnquoteLiteral.
 */
#include "vuxStrTypes.h"

#include "Exceptions.h"

namespace vux {

namespace {
// Exact, case-sensitive match, so callers must lower the text first; an empty list gives false.
bool IsOneOf(std::string_view lower, std::initializer_list<std::string_view> words) {
    for (std::string_view word : words)
        if (lower == word) return true;
    return false;
}
} // namespace

std::string_view LowerInto(std::string_view text, std::string& buffer) {
    buffer.resize(text.size());
    // Branch-free, so the compiler can lower many bytes at a time; the same as LowCaseChar.
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    char* out = buffer.data();
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(in[i] + ((static_cast<unsigned>(in[i] - 'A') < 26u) << 5));
    // The view points into buffer and is valid only until buffer is next changed or destroyed.
    return buffer;
}

bool StrictBoolean(std::string_view text) {
    std::string buffer;
    // No trimming is done, so " yes" or an empty text reads false.
    return IsOneOf(LowerInto(text, buffer), {"yes", "true", "1", "t", "y"});
}

bool LenientBoolean(std::string_view text) {
    std::string buffer;
    // An empty or unlisted text such as "maybe" reads true.
    return !IsOneOf(LowerInto(text, buffer), {"no", "false", "0", "f", "n"});
}

// SameText ignores case, so "TRUE" reads true while "yes" or "1" read false.
bool LiteralBoolean(std::string_view text) { return SameText(text, "true"); }

AnsiString TvuxStrValue::ToText(const TFormatSettings& settings) const {
    switch (kind_) {
    case Null: return "";
    case Text: return text_;
    case Boolean: return int_ ? "True" : "False";
    case Integer: return IntToStr(int_);
    case Float: return FloatToStr(float_, settings);
    // int_ holds the currency units that OfCurrency stored, four decimals to the unit.
    case Money: return CurrToStr(Currency{int_}, settings);
    case DateTime: return DateTimeToStr(float_, settings);
    }
    // Reached only for a kind outside the enumeration.
    return "";
}

double TvuxStrValue::Numeric() const {
    switch (kind_) {
    case Integer: return static_cast<double>(int_);
    // Currency units are ten-thousandths: 125000 units give 12.5.
    case Money: return static_cast<double>(int_) / 10000.0;
    case Boolean: return int_ ? 1.0 : 0.0;
    // Float and DateTime keep their number in float_; a null or a text gives float_'s default of
    // 0.
    default: return float_;
    }
}

namespace {
// Uses only <, so values that are neither less nor greater, such as a NaN against anything, order
// as equal.
template <typename T>
int Order(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

// Reads a text as a value of the kind of other, so that the two can be compared.
TvuxStrValue ReadAs(const AnsiString& text, TvuxStrValue::Kind kind, const TFormatSettings& settings) {
    switch (kind) {
    // The lenient reading, so any text outside the false words, including an empty one, reads
    // true.
    case TvuxStrValue::Boolean: return TvuxStrValue::OfBoolean(LenientBoolean(text));
    case TvuxStrValue::Integer: return TvuxStrValue::OfInteger(StrToInt64(text));
    case TvuxStrValue::Float: return TvuxStrValue::OfFloat(StrToFloat(text, settings));
    case TvuxStrValue::Money: return TvuxStrValue::OfCurrency(StrToCurr(text, settings));
    case TvuxStrValue::DateTime: return TvuxStrValue::OfDateTime(StrToDateTime(text, settings));
    // For Null or Text the text stays text.
    default: return TvuxStrValue::OfText(text);
    }
}
} // namespace

int TvuxStrValue::Compare(const TvuxStrValue& a, const TvuxStrValue& b, const TFormatSettings& settings) {
    // Two nulls give Order(false, false) = 0; a null a against a value gives -1, and a value a
    // against a null b gives 1.
    if (a.kind_ == Null || b.kind_ == Null) return Order(a.kind_ != Null, b.kind_ != Null);
    // b is not null here, so after ReadAs neither side is text and the recursion reaches the
    // switch in one step; a text that does not parse raises the conversion error instead of
    // ordering.
    if (a.kind_ == Text && b.kind_ != Text) return Compare(ReadAs(a.text_, b.kind_, settings), b, settings);
    if (b.kind_ == Text && a.kind_ != Text) return Compare(a, ReadAs(b.text_, a.kind_, settings), settings);
    switch (a.kind_) {
    case Text: {
        const int c = CompareStr(a.text_, b.text_);
        // Brings CompareStr's result down to -1, 0 or 1.
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case Integer:
    case Money:
    case Boolean:
        // The same kind compares the stored int64 exactly, keeping the precision a double loses
        // above 2^53.
        if (b.kind_ == a.kind_) return Order(a.int_, b.int_);
        // Mixed kinds meet as doubles: Integer 12 against Money with 125000 units gives 12.0
        // against 12.5, so -1.
        return Order(a.Numeric(), b.Numeric());
    case DateTime:
        // A date-time against a number compares its serial with that number's Numeric; a Boolean
        // true counts as 1.0.
        return Order(a.float_, b.kind_ == DateTime ? b.float_ : b.Numeric());
    default:
        // A Float against any kind, also reached when b is a DateTime, whose Numeric is its
        // serial.
        return Order(a.Numeric(), b.Numeric());
    }
}

AnsiString UnquoteLiteral(std::string_view text) {
    // Without a leading quote, an empty text included, the text comes back unchanged.
    if (text.empty() || text[0] != '\'') return AnsiString(text);
    AnsiString result;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] != '\'') {
            result += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\'') {
            // A doubled quote stands for one, and the second is skipped: "'O''Neil'" gives O'Neil.
            result += '\'';
            ++i;
        } else {
            return result; // closing quote: the rest is dropped
        }
    }
    return AnsiString(text); // no closing quote: taken as it stands
}

TvuxStrValue ConvertLiteral(std::string_view text, TvuxStrType type, const TFormatSettings& settings) {
    switch (type) {
    case sgString:
    // Memo columns read their literals the same way as string columns.
    case sgMemo: return TvuxStrValue::OfText(UnquoteLiteral(text));
    case sgBoolean: return TvuxStrValue::OfBoolean(LiteralBoolean(text));
    case sgInteger: return TvuxStrValue::OfInteger(StrToInt64(text));
    case sgFloat: return TvuxStrValue::OfFloat(StrToFloat(text, settings));
    case sgCurrency: return TvuxStrValue::OfCurrency(StrToCurr(text, settings));
    case sgDateTime: return TvuxStrValue::OfDateTime(StrToDateTime(text, settings));
    case sgDate: return TvuxStrValue::OfDateTime(StrToDate(text, settings));
    case sgTime: return TvuxStrValue::OfDateTime(StrToTime(text, settings));
    }
    // Reached only for a type value outside the enumeration, because each listed type returns
    // above.
    throw EDatabaseError("Invalid field type found");
}

} // namespace vux
