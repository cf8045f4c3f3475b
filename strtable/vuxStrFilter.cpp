#include "vuxStrFilter.h"

#include <algorithm>

namespace vux {

namespace {

constexpr int kBetween = 1, kEqual = 2, kNotEqual = 3, kGreater = 4, kGreaterEqual = 5, kLess = 6,
              kLessEqual = 7, kLike = 8, kIn = 9, kIs = 10, kIsNot = 11;

int LinkCode(std::string_view token) {
    const AnsiString word = LowerCase(Trim(token));
    if (word == "and") return 1;
    if (word == "or") return 2;
    return 0;
}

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

// The "like" rule over the text form s of the row value: the core is the pattern without "%".
bool Like(std::string_view s, std::string_view pattern) {
    std::string core;
    for (char c : pattern)
        if (c != '%') core += c;
    if (core.empty()) return false;
    const size_t found = s.find(core);
    if (found == std::string_view::npos) return false;
    const bool leading = pattern.front() == '%';
    const bool trailing = pattern.back() == '%';
    if (leading && trailing) return true;
    if (trailing) return found == 0;
    if (leading) return s.size() >= core.size() && s.substr(s.size() - core.size()) == core;
    return s == core;
}

int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

} // namespace

std::vector<AnsiString> TvuxStrFilter::Tokenise(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    std::string rest(text.substr(start));
    rest += ' ';

    std::vector<AnsiString> tokens;
    AnsiString token;
    bool inQuotes = false, inBrackets = false;
    for (size_t i = 0; i < rest.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(rest[i]);
        if (c == '\'') inQuotes = !inQuotes;
        else if (c == '(') inBrackets = true;
        else if (c == ')') inBrackets = false;
        if (c > 0x20 || inQuotes || inBrackets) {
            token += static_cast<char>(c);
            continue;
        }
        const bool last = i + 1 == rest.size();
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
    Clear();
    cells_ = &cells;
    options_ = options;
    settings_ = settings;
    rules_.emplace_back();
    slot_ = 1;
    collectingBetween_ = false;
    stopped_ = false;
    try {
        for (const AnsiString& token : Tokenise(text)) {
            HandleToken(token);
            if (stopped_) break;
        }
        // A link word at the very end opens a test that never receives anything.
        if (rules_.size() > 1 && rules_.back().column < 0 && !rules_.back().negate) rules_.pop_back();
        Prepare();
    } catch (...) {
        Clear();
        throw;
    }
    parsed_ = true;
}

void TvuxStrFilter::HandleToken(const AnsiString& token) {
    const AnsiString lower = LowerCase(token);
    vuxStrFilterRule& rule = rules_.back();
    if (slot_ == 1 && lower == "not") {
        rule.negate = true;
        return;
    }
    // "is" followed by "not" reads as the single test word "is not".
    const bool isNot = slot_ != 1 && lower == "not" && rule.test == kIs;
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
            if (!rule.valueText.empty()) rule.valueText += ' ';
            rule.valueText += token;
        }
        if (IsText(rule.type) && options_.caseInsensitive) rule.valueText = LowerCase(rule.valueText);
        break;
    }
    case 4:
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

    if (collectingBetween_) {
        // The first link word after "between" belongs to the value ("10 and 20").
        if (link != 0) collectingBetween_ = false;
        return;
    }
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
    if (slot == 2 && rules_.back().test == kBetween) collectingBetween_ = true;
}

void TvuxStrFilter::Prepare() {
    for (vuxStrFilterRule& rule : rules_) {
        if (rule.comparisonColumn >= 0) continue;
        if (rule.type < sgString || rule.type >= kStrTypeCount) cells_->RaiseTableError("Invalid field type found");
        rule.values.clear();
        const AnsiString& text = rule.valueText;
        if (text.empty() || SameText(text, "null")) {
            rule.values.push_back(TvuxStrValue::OfText(""));
            rule.type = sgString;
        } else if (rule.test == kBetween) {
            const size_t cut = LowerCase(text).find(" and ");
            const AnsiString low = cut == AnsiString::npos ? "" : text.substr(0, cut);
            const AnsiString high = cut == AnsiString::npos ? (text.size() > 4 ? text.substr(4) : "") : text.substr(cut + 5);
            rule.values.push_back(ConvertLiteral(low, rule.type, settings_));
            rule.values.push_back(ConvertLiteral(high, rule.type, settings_));
        } else if (rule.test == kIn) {
            std::string_view list = text;
            if (!list.empty() && list.front() == '(') list.remove_prefix(1);
            if (!list.empty() && list.back() == ')') list.remove_suffix(1);
            while (!list.empty()) {
                const size_t comma = list.find(',');
                rule.values.push_back(ConvertLiteral(list.substr(0, comma), rule.type, settings_));
                list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
            }
        } else {
            rule.values.push_back(ConvertLiteral(text, rule.type, settings_));
        }
    }
}

TvuxStrValue TvuxStrFilter::RowValue(const vuxStrFilterRule& rule, std::string_view cell) const {
    if (IsText(rule.type))
        return TvuxStrValue::OfText(options_.caseInsensitive ? LowerInto(cell, lowerBuffer_) : cell);
    if (cell.empty()) return TvuxStrValue();
    if (rule.type == sgBoolean) return TvuxStrValue::OfBoolean(LenientBoolean(cell));
    return ConvertLiteral(cell, rule.type, settings_);
}

bool TvuxStrFilter::TestRule(const vuxStrFilterRule& rule, int dataRow) const {
    if (rule.test < 0 || rule.column < 0) cells_->RaiseTableError("Invalid test specified in filter");
    const bool text = IsText(rule.type);
    const std::string_view cell = cells_->CellView(rule.column, dataRow);

    // The value(s) to compare with: the other column's cell of this row, or the prepared literal.
    std::vector<TvuxStrValue> columnValue;
    if (rule.comparisonColumn >= 0) {
        TvuxStrValue other = ConvertLiteral(cells_->CellView(rule.comparisonColumn, dataRow), rule.type, settings_);
        if (text && options_.caseInsensitive) other = TvuxStrValue::OfText(LowerCase(other.AsText()));
        columnValue.push_back(std::move(other));
    }
    const std::vector<TvuxStrValue>& values = rule.comparisonColumn >= 0 ? columnValue : rule.values;

    // Text rows compare as byte strings without building values.
    std::string_view rowText;
    TvuxStrValue rowValue;
    if (text) rowText = options_.caseInsensitive ? LowerInto(cell, lowerBuffer_) : cell;
    else rowValue = RowValue(rule, cell);
    auto compare = [&](const TvuxStrValue& value) {
        if (text && value.kind() == TvuxStrValue::Text) return Sign(CompareStr(rowText, value.AsText()));
        if (text) return TvuxStrValue::Compare(TvuxStrValue::OfText(rowText), value, settings_);
        return TvuxStrValue::Compare(rowValue, value, settings_);
    };

    bool outcome = false;
    switch (rule.test) {
    case kBetween:
        if (values.size() == 2) {
            const bool isNull = !text && rowValue.IsNull();
            outcome = !isNull && compare(values[0]) >= 0 && compare(values[1]) <= 0;
        } else {
            outcome = !values.empty() && compare(values[0]) == 0;
        }
        break;
    case kLike:
        if (!values.empty()) {
            const std::string_view pattern = values[0].kind() == TvuxStrValue::Text ? std::string_view(values[0].AsText())
                                                                                       : std::string_view();
            const AnsiString patternText = pattern.empty() ? values[0].ToText(settings_) : AnsiString(pattern);
            if (text) outcome = Like(rowText, patternText);
            else outcome = !rowValue.IsNull() && Like(rowValue.ToText(settings_), patternText);
        }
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

bool TvuxStrFilter::Passes(int dataRow) const {
    bool result = true;
    for (size_t i = 0; i < rules_.size(); ++i) {
        const bool outcome = TestRule(rules_[i], dataRow); // every test runs, decided or not
        if (i == 0) result = outcome;
        else if (rules_[i - 1].link == 1) result = result && outcome;
        else if (rules_[i - 1].link == 2) result = result || outcome;
    }
    return result;
}

} // namespace vux
