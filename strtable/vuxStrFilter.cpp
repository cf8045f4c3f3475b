/*
 * Parses a filter text into at most five rules and tests data rows against them. Parse tokenises
 * the text and feeds each token to a slot machine (column, test word, value, link) that fills the
 * last rule. Prepare then converts each literal value once. Passes runs every rule on one row
 * through TestRule and folds the outcomes from left to right by each rule's link. The cell source,
 * options and settings given to Parse are kept and used by later Passes calls, so the source must
 * stay alive while Passes is used.
 */
#include "vuxStrFilter.h"

#include <algorithm>

namespace vux {

namespace {

// Test codes stored in vuxStrFilterRule::test, in the order the header lists them; TestCode
// returns -1 for anything else.
constexpr int kBetween = 1, kEqual = 2, kNotEqual = 3, kGreater = 4, kGreaterEqual = 5, kLess = 6,
              kLessEqual = 7, kLike = 8, kIn = 9, kIs = 10, kIsNot = 11;

// Link words are trimmed and compared without case: 1 is "and", 2 is "or", and 0 is any other
// token.
int LinkCode(std::string_view token) {
    const AnsiString word = LowerCase(Trim(token));
    if (word == "and") return 1;
    if (word == "or") return 2;
    return 0;
}

// Word tests match the lower-cased token and symbol tests match the token as given. "is not" is
// never returned here, because HandleToken builds it from two tokens.
int TestCode(std::string_view token, std::string_view lower) {
    if (lower == "between") return kBetween;
    if (token == "=") return kEqual;
    if (token == "<>") return kNotEqual;
    if (token == ">") return kGreater;
    if (token == ">=") return kGreaterEqual;
    if (token == "<") return kLess;
    if (token == "<=") return kLessEqual;
    if (lower == "like") return kLike;
    if (lower == "in") return kIn;
    if (lower == "is") return kIs;
    return -1;
}

bool IsText(TvuxStrType type) { return type == sgString || type == sgMemo; }

// Outcome of an ordering test from the comparison of the row value with the test value.
bool Decide(int test, int order) {
    // Only the sign of order matters; between, like and in are decided in Outcome and never reach
    // this switch.
    switch (test) {
    case kEqual:
    case kIs: return order == 0;
    case kNotEqual:
    case kIsNot: return order != 0;
    case kGreater: return order > 0;
    case kGreaterEqual: return order >= 0;
    case kLess: return order < 0;
    case kLessEqual: return order <= 0;
    default: return false;
    }
}

// Reduces a CompareStr result to -1, 0 or 1.
int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

} // namespace

// leading is set only by a '%' in the first place, and trailing only by an unescaped '%' in the
// last place; every other '%' is dropped. Example "%ab\%": the first '%' is dropped, then "ab" is
// added, and the escape adds '%'. The result is core "ab%", with leading true and trailing false.
TvuxLikePattern::TvuxLikePattern(std::string_view pattern) : leading(!pattern.empty() && pattern.front() == '%') {
    for (size_t index = 0; index < pattern.size(); ++index) {
        const char c = pattern[index];
        const bool escapes = c == '\\' && index + 1 < pattern.size() && (pattern[index + 1] == '%' || pattern[index + 1] == '\\');
        if (escapes) {
            core += pattern[++index];
        } else if (c != '%') {
            core += c;
        } else if (index + 1 == pattern.size()) {
            trailing = true;
        }
    }
}

// An empty core matches nothing. With both marks the core may sit anywhere; with trailing only it
// must start the text, with leading only it must end it, and with neither the text must equal it.
// Example: for core "ab" with leading only, "xab" passes and "abx" fails.
bool TvuxLikePattern::Matches(std::string_view text) const {
    if (core.empty()) return false;
    const size_t found = text.find(core);
    if (found == std::string_view::npos) return false;
    if (leading && trailing) return true;
    if (trailing) return found == 0;
    if (leading) return text.size() >= core.size() && text.substr(text.size() - core.size()) == core;
    return text == core;
}

std::vector<AnsiString> TvuxStrFilter::Tokenise(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    // Leading spaces are skipped. The appended space makes the last character a separator, so the
    // final token is always pushed; empty or all-space text gives one empty token.
    std::string rest(text.substr(start));
    rest += ' ';

    std::vector<AnsiString> tokens;
    AnsiString token;
    bool inQuotes = false, inBrackets = false;
    for (size_t i = 0; i < rest.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(rest[i]);
        // Quote characters toggle quoting and are themselves kept, being above 0x20.
        if (c == '\'') inQuotes = !inQuotes;
        else if (c == '(' && !inQuotes) inBrackets = true;
        else if (c == ')' && !inQuotes) inBrackets = false;
        if (c > 0x20 || inQuotes || inBrackets) {
            token += static_cast<char>(c);
            continue;
        }
        const bool last = i + 1 == rest.size();
        // A token is pushed only at the last blank of a run, the one directly followed by a
        // printable byte, so runs of spaces make no empty tokens. "Name = 'Jo Ann'" gives Name, =
        // and 'Jo Ann'.
        const bool beforeWord = c == ' ' && !last && static_cast<unsigned char>(rest[i + 1]) > 0x20;
        if (beforeWord || last) {
            tokens.push_back(token);
            token.clear();
        }
    }
    return tokens;
}

void TvuxStrFilter::Clear() {
    rules_.clear();
    parsed_ = false;
}

void TvuxStrFilter::Parse(std::string_view text, const TvuxStrCellSource& cells, TvuxStrFilterOptions options,
                          const TFormatSettings& settings) {
    // Clearing first, together with the catch below, means a failing parse leaves no rules and
    // Parsed() false; the error is rethrown to the caller.
    Clear();
    cells_ = &cells;
    options_ = options;
    settings_ = settings;
    // Tokens fill rules_.back(), so one empty rule must exist before the first token.
    rules_.emplace_back();
    slot_ = 1;
    collectingBetween_ = false;
    stopped_ = false;
    try {
        for (const AnsiString& token : Tokenise(text)) {
            HandleToken(token);
            // stopped_ is set when a sixth rule would start, and the remaining tokens are not
            // read.
            if (stopped_) break;
        }
        Prepare();
    } catch (...) {
        Clear();
        throw;
    }
    parsed_ = true;
}

// slot_ says which part of the current rule a token fills: 1 column, 2 test word, 3 value, 4 link
// word. Tokens beyond that are ignored.
void TvuxStrFilter::HandleToken(const AnsiString& token) {
    const AnsiString lower = LowerCase(token);
    vuxStrFilterRule& rule = rules_.back();
    // "not" in the column slot only sets negate and leaves the slot unchanged, so the next token
    // is still read as the column.
    if (slot_ == 1 && lower == "not") {
        rule.negate = true;
        return;
    }
    // "is" followed by "not" reads as the single test word "is not".
    const bool isNot = slot_ != 1 && lower == "not" && rule.test == kIs;
    // Trace of "x is not null": "is" fills slot 2 and the slot moves to 3. "not" then rewinds to
    // slot 2 and replaces the test with is not, and "null" becomes the value.
    if (isNot) slot_ = 2;
    const int link = isNot ? 0 : LinkCode(token);
    const int slot = slot_;

    switch (slot) {
    case 1: {
        const int column = cells_->StoreIndexOf(token);
        if (column < 0) cells_->RaiseTableError("Column [" + token + "] not found");
        rule.column = column;
        rule.type = cells_->StoreType(column);
        break;
    }
    case 2: {
        const int code = isNot ? kIsNot : TestCode(token, lower);
        if (code < 0) cells_->RaiseTableError("Unknown filter test specified");
        rule.test = code;
        break;
    }
    case 3: {
        rule.comparisonColumn = cells_->StoreIndexOf(token);
        // Partial compare applies only to text columns with an "=" test when noPartialCompare is
        // off. It checks the second-last character, since two are cut and "%'" is appended: 'Jo*'
        // becomes like 'Jo%'.
        if (rule.type == sgString && !options_.noPartialCompare && rule.test == kEqual && token.size() >= 2 &&
            token[token.size() - 2] == '*') {
            // Partial compare: 'Jo*' reads as like 'Jo%'.
            rule.test = kLike;
            rule.valueText = token.substr(0, token.size() - 2) + "%'";
        } else if (lower == "current_date") {
            rule.valueText = DateToStr(Date(), settings_);
        } else if (lower == "current_time") {
            rule.valueText = TimeToStr(Time(), settings_);
        } else if (lower == "current_timestamp") {
            rule.valueText = DateTimeToStr(Now(), settings_);
        } else {
            // A value spread over several tokens is rejoined with single spaces; "10", "and", "20"
            // after between give "10 and 20".
            if (!rule.valueText.empty()) rule.valueText += ' ';
            rule.valueText += token;
        }
        // Text literals are lower-cased once here, so that rows lowered during each test compare
        // without case.
        if (IsText(rule.type) && options_.caseInsensitive) rule.valueText = LowerCase(rule.valueText);
        break;
    }
    case 4:
        // After is or is not, a fourth token that is not a link word must be "null". For other
        // tests, a non-link token here sets the link to 0.
        if ((rule.test == kIs || rule.test == kIsNot) && link == 0) {
            if (lower != "null") cells_->RaiseTableError("\"IS\" or \"IS NOT\" must be followed by NULL");
            rule.valueText.clear();
        } else {
            rule.link = link;
        }
        break;
    default:
        break; // tokens beyond the link word are ignored
    }

    // While collecting, slot_ stays at 3, so each token, including the first link word, is
    // appended to the value.
    if (collectingBetween_) {
        // The first link word after "between" belongs to the value ("10 and 20").
        if (link != 0) collectingBetween_ = false;
        return;
    }
    // A link word starts a new rule unless five already exist. The link is stored on the rule it
    // ends, and Passes reads it when it reaches the next rule.
    if (link != 0) {
        if (static_cast<int>(rules_.size()) == kMaxTests) {
            stopped_ = true;
            return;
        }
        rules_.emplace_back();
        slot_ = 1;
        return;
    }
    ++slot_;
    // slot holds the slot before the increment, so collecting starts right after the between word
    // is stored.
    if (slot == 2 && rules_.back().test == kBetween) collectingBetween_ = true;
}

void TvuxStrFilter::Prepare() {
    for (vuxStrFilterRule& rule : rules_) {
        // Rules that name a column build their value per row in TestRule.
        if (rule.comparisonColumn >= 0) continue;
        if (rule.type < sgString || rule.type >= kStrTypeCount) cells_->RaiseTableError("Invalid field type found");
        rule.values.clear();
        const AnsiString& text = rule.valueText;
        // An empty or "null" value becomes one empty text and switches the rule to text. "Age is
        // null" therefore passes rows whose Age cell is empty, compared as text.
        if (text.empty() || SameText(text, "null")) {
            rule.values.push_back(TvuxStrValue::OfText(""));
            rule.type = sgString;
        } else if (rule.test == kBetween) {
            // Between splits at the first " and " found without case: "10 AND 20" gives low "10"
            // and high "20".
            const size_t cut = LowerCase(text).find(" and ");
            const AnsiString low = cut == AnsiString::npos ? "" : text.substr(0, cut);
            const AnsiString high = cut == AnsiString::npos ? (text.size() > 4 ? text.substr(4) : "") : text.substr(cut + 5);
            rule.values.push_back(ConvertLiteral(low, rule.type, settings_));
            rule.values.push_back(ConvertLiteral(high, rule.type, settings_));
        } else if (rule.test == kIn) {
            // One pair of brackets is stripped and the rest is split at every comma: "(1, 2,3)"
            // gives "1", " 2" and "3".
            std::string_view list = text;
            if (!list.empty() && list.front() == '(') list.remove_prefix(1);
            if (!list.empty() && list.back() == ')') list.remove_suffix(1);
            while (!list.empty()) {
                const size_t comma = list.find(',');
                // Pieces are not trimmed: an integer piece may carry leading spaces, not trailing ones.
                const std::string_view piece = list.substr(0, comma);
                rule.values.push_back(rule.type == sgInteger ? TvuxStrValue::OfInteger(StrToInt64Untrimmed(piece))
                                                             : ConvertLiteral(piece, rule.type, settings_));
                list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
            }
        } else {
            rule.values.push_back(ConvertLiteral(text, rule.type, settings_));
        }
        // The pattern is built from the prepared value's text, after any lower-casing done in
        // HandleToken.
        if (rule.test == kLike) rule.like = TvuxLikePattern(rule.values[0].ToText(settings_));
    }
}

// Text cells are never null. Other types read an empty cell as null, Boolean cells leniently, and
// the rest through ConvertLiteral, which raises for unreadable text.
TvuxStrValue TvuxStrFilter::RowValue(const vuxStrFilterRule& rule, std::string_view cell) const {
    if (IsText(rule.type))
        return TvuxStrValue::OfText(options_.caseInsensitive ? LowerInto(cell, lowerBuffer_) : cell);
    if (cell.empty()) return TvuxStrValue();
    if (rule.type == sgBoolean) return TvuxStrValue::OfBoolean(LenientBoolean(cell));
    return ConvertLiteral(cell, rule.type, settings_);
}

namespace {
// The outcome of a test for one row, given how the row value compares with a test value, whether
// the row value is null, and the row value's text form for "like".
template <typename Compare, typename LikeText>
bool Outcome(const vuxStrFilterRule& rule, const std::vector<TvuxStrValue>& values, const TvuxLikePattern& like,
             bool rowIsNull, Compare compare, LikeText likeText) {
    bool outcome = false;
    switch (rule.test) {
    case kBetween:
        // Between with two values is inclusive at both ends and fails for a null row. With one
        // value (an empty or null literal) it tests equality.
        if (values.size() == 2) outcome = !rowIsNull && compare(values[0]) >= 0 && compare(values[1]) <= 0;
        else outcome = !values.empty() && compare(values[0]) == 0;
        break;
    case kLike:
        // Like fails for a null row, but negate is applied last, so "not x like ..." passes null
        // rows.
        outcome = !values.empty() && !rowIsNull && like.Matches(likeText());
        break;
    case kIn:
        outcome = std::any_of(values.begin(), values.end(), [&](const TvuxStrValue& value) { return compare(value) == 0; });
        break;
    default:
        outcome = !values.empty() && Decide(rule.test, compare(values[0]));
        break;
    }
    return rule.negate ? !outcome : outcome;
}

// Three-way comparison using only operator<.
template <typename T>
int Order(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

// The common cell of an integer column, up to 18 plain digits, read without the general reader.
bool PlainDigits(std::string_view text, std::int64_t& number) {
    // Eighteen digits stay below 10^18, under the int64 limit of about 9.2 × 10^18, so value
    // cannot overflow. Signs, spaces or longer text fall through to TryStrToInt64.
    if (text.empty() || text.size() > 18) return false;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    number = value;
    return true;
}
} // namespace

bool TvuxStrFilter::TestRule(const vuxStrFilterRule& rule, int dataRow) const {
    // A rule whose column or test was never filled, such as text ending after a column name,
    // raises here on every row.
    if (rule.test < 0 || rule.column < 0) cells_->RaiseTableError("Invalid test specified in filter");
    const bool text = IsText(rule.type);
    const std::string_view cell = cells_->CellView(rule.column, dataRow);

    // The value to compare with is the prepared literal, or the other column's cell of this row.
    if (rule.comparisonColumn >= 0) {
        // The other column's cell is read with this rule's type, so an unreadable cell there
        // raises as well.
        TvuxStrValue other = ConvertLiteral(cells_->CellView(rule.comparisonColumn, dataRow), rule.type, settings_);
        if (text && options_.caseInsensitive) other = TvuxStrValue::OfText(LowerCase(other.AsText()));
        // The copy carries the other cell as its only literal and has comparisonColumn -1, so the
        // recursive call takes the literal path and recursion stops after one level.
        vuxStrFilterRule columnRule = rule;
        columnRule.comparisonColumn = -1;
        columnRule.like = TvuxLikePattern(other.ToText(settings_));
        columnRule.values.assign(1, std::move(other));
        return TestRule(columnRule, dataRow);
    }
    const std::vector<TvuxStrValue>& values = rule.values;
    const TvuxLikePattern& like = rule.like;

    // Text rows compare as byte strings, and integer rows as numbers, without building values.
    if (text) {
        // Text rows are never null, so between and like always examine them; an empty cell is
        // empty text.
        const std::string_view rowText = options_.caseInsensitive ? LowerInto(cell, lowerBuffer_) : cell;
        return Outcome(rule, values, like, false, [&](const TvuxStrValue& value) {
            if (value.kind() == TvuxStrValue::Text) return Sign(CompareStr(rowText, value.AsText()));
            return TvuxStrValue::Compare(TvuxStrValue::OfText(rowText), value, settings_);
        }, [&] { return rowText; });
    }
    if (rule.type == sgInteger) {
        std::int64_t number = 0;
        // An empty integer cell is null and orders below every value, so "Age < 5" passes it,
        // while "Age = 5" and between fail it.
        const bool isNull = cell.empty();
        if (!isNull && !PlainDigits(cell, number) && !TryStrToInt64(cell, number))
            ConvertLiteral(cell, rule.type, settings_); // raises the conversion error
        return Outcome(rule, values, like, isNull, [&](const TvuxStrValue& value) {
            return isNull ? -1 : Order(number, value.AsInteger()); // null orders below every value
        }, [&] { return IntToStr(number); });
    }
    const TvuxStrValue rowValue = RowValue(rule, cell);
    // Other types build one row value and compare it with each test value through the general
    // comparison.
    return Outcome(rule, values, like, rowValue.IsNull(), [&](const TvuxStrValue& value) {
        return TvuxStrValue::Compare(rowValue, value, settings_);
    }, [&] { return rowValue.ToText(settings_); });
}

bool TvuxStrFilter::Passes(int dataRow) const {
    bool result = true;
    // Each outcome joins the running result through the previous rule's link, so "a or b and c"
    // folds as (a or b) and c.
    for (size_t i = 0; i < rules_.size(); ++i) {
        const bool outcome = TestRule(rules_[i], dataRow); // every test runs, decided or not
        if (i == 0) result = outcome;
        else if (rules_[i - 1].link == 1) result = result && outcome;
        else if (rules_[i - 1].link == 2) result = result || outcome;
    }
    return result;
}

} // namespace vux
