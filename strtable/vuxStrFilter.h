#pragma once
// The string table's filter language: up to five tests of the form column, test word, value,
// joined by "and" / "or" and read strictly from left to right, each optionally preceded by
// "not". Test words: between, =, <>, >, >=, <, <=, like, in, is, is not. A value may name
// another column, "current_date", "current_time" or "current_timestamp".
//
// Parse() cuts the text into tokens, reads the tests and prepares their values; Passes() tests
// one data row. Errors of the language are raised through the cell source (with the table's
// name in front); texts that cannot be read as a column's type raise the conversion error naming
// the text. A failed Parse leaves no test in force.

#include <string>
#include <string_view>
#include <vector>

#include "vuxStrCells.h"
#include "vuxStrTypes.h"

namespace vux {

// A "like" value: the core is the value without its "%" marks; a leading or trailing "%" lets
// the core stand anywhere before or after; "%" inside is simply dropped. A value that is data
// escapes its marks: "\%" stands for a "%" of the core and "\\" for a backslash (a backslash
// before anything else is itself), so "'%50\% off%'" finds "50% off" anywhere.
struct TvuxLikePattern {
    TvuxLikePattern() = default;
    explicit TvuxLikePattern(std::string_view pattern);
    bool Matches(std::string_view text) const;

    AnsiString core;
    bool leading = false, trailing = false;
};

struct vuxStrFilterRule {
    bool negate = false;
    int column = -1;            // store index; -1 when not set
    int test = -1;              // 1 between .. 11 is not; -1 when not set
    TvuxStrType type = sgString;
    AnsiString valueText;
    int comparisonColumn = -1;  // store index named by the value, or -1 for a literal
    int link = 0;               // how the next test joins: 0 none, 1 and, 2 or
    std::vector<TvuxStrValue> values; // one value; low and high (between); the list (in)
    TvuxLikePattern like;             // the prepared value of a "like" test
};

struct TvuxStrFilterOptions {
    bool caseInsensitive = true;
    bool noPartialCompare = true;
};

class TvuxStrFilter {
public:
    static constexpr int kMaxTests = 5;

    // Splits a filter text into tokens: runs of spaces separate tokens; quoted text and bracketed
    // text stay in one token with their quotes and brackets; other control characters vanish.
    // Brackets inside quoted text are text: they neither open nor close a bracketed part.
    static std::vector<AnsiString> Tokenise(std::string_view text);

    void Parse(std::string_view text, const TvuxStrCellSource& cells, TvuxStrFilterOptions options,
               const TFormatSettings& settings = FormatSettings());
    // True once a parse has succeeded.
    bool Parsed() const { return parsed_; }
    void Clear();

    // Whether data row passes every test, joined by their links. Raises "Invalid test specified in
    // filter" for a test without a test word, and conversion errors for unreadable cells.
    bool Passes(int dataRow) const;

    const std::vector<vuxStrFilterRule>& Rules() const { return rules_; }

private:
    void HandleToken(const AnsiString& token);
    void Prepare();
    bool TestRule(const vuxStrFilterRule& rule, int dataRow) const;
    TvuxStrValue RowValue(const vuxStrFilterRule& rule, std::string_view cell) const;

    const TvuxStrCellSource* cells_ = nullptr;
    TvuxStrFilterOptions options_;
    TFormatSettings settings_;
    std::vector<vuxStrFilterRule> rules_;
    bool parsed_ = false;
    // Parser state.
    int slot_ = 1;
    bool collectingBetween_ = false;
    bool stopped_ = false;
    mutable std::string lowerBuffer_;
};

} // namespace vux
