/*
 * Tests the string table filter. Parse turns a filter text into tests against the named columns of
 * a FakeCells table, and Passes answers for one row. People gives six rows whose unusual cells
 * (empty, mixed case, a leading space, words that are not booleans) exercise edge cases. Passing
 * parses once and collects the passing row indexes in ascending order, and ErrorOf returns the
 * message of whatever exception parsing or testing raises. The cases pin the language's rules:
 * left-to-right evaluation, case-insensitive compares by default, null ordering, and how like
 * patterns, in lists and quotes are read.
 */
#include <gtest/gtest.h>

#include "FakeCells.h"
#include "vuxStrFilter.h"

namespace vux::test {
namespace {

// Rows:            0        1          2        3        4       5
FakeCells People() {
    return FakeCells({
        {"Name", sgString, {"John", "Johnson", "Sonja", "jonas", "Jo*", ""}},
        {"Qty", sgInteger, {"5", "10", "", "2", "3", "50"}},
        {"Code", sgString, {"a", "b", "", " b", "a", "c"}},
        {"Done", sgBoolean, {"Yes", "yes", "1", "maybe", "No", "false"}},
        {"Price", sgFloat, {"10", "3", "7", "1", "2", "0"}},
        {"Cost", sgFloat, {"5", "4", "7", "0.5", "9", "0"}},
        {"Notes", sgMemo, {"Red", "", "", "", "", ""}},
    });
}

// A new filter is parsed for each call with day-first settings, so no state carries from one case
// to the next.
std::vector<int> Passing(const FakeCells& cells, const std::string& text, TvuxStrFilterOptions options = {}) {
    TvuxStrFilter filter;
    filter.Parse(text, cells, options, TFormatSettings::DayFirst());
    std::vector<int> rows;
    for (int row = 0; row < cells.RowCount(); ++row)
        if (filter.Passes(row)) rows.push_back(row);
    return rows;
}

std::string ErrorOf(const FakeCells& cells, const std::string& text) {
    try {
        // Errors from Parse and errors raised while rows are tested both end up in this catch.
        Passing(cells, text);
    } catch (const Exception& error) {
        return error.Message();
    }
    return "no error";
}

struct FilterCase {
    const char* text;
    std::vector<int> rows;
};

class FilterRows : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterRows, SelectsTheRowsThatPass) {
    const FakeCells cells = People();
    EXPECT_EQ(Passing(cells, GetParam().text), GetParam().rows) << GetParam().text;
}

// In these cases, 'jo%' matches without regard to case, so jonas and Jo* count. '%' alone matches
// nothing. In-list pieces are not trimmed, so " b" in row 3 stays unmatched. The and/or case reads
// as (Code a or b) and Qty = 10, which leaves only row 1. For the boolean column, "maybe" passes
// as true while "No" and "false" read false.
INSTANTIATE_TEST_SUITE_P(Language, FilterRows, testing::Values(
    FilterCase{"Name like '%son'", {1}},
    FilterCase{"Name like 'jo%'", {0, 1, 3, 4}},
    FilterCase{"Name like '%oh%'", {0, 1}},
    FilterCase{"Name like 'john'", {0}},
    FilterCase{"Name like 'j%n'", {}},              // "%" inside is removed: only "jn" matches
    FilterCase{"Name like '%'", {}},
    FilterCase{"Name = 'Jo*'", {4}},                // partial compare is off by default
    FilterCase{"Qty between 5 and 10", {0, 1}},
    FilterCase{"Qty between 5 and 10 or Qty = 50", {0, 1, 5}},
    FilterCase{"Qty in (1, 2, 3)", {3, 4}},
    FilterCase{"Code in ('a', 'b')", {0, 4}},       // the second piece keeps its space and quotes
    FilterCase{"not Qty = 3", {0, 1, 2, 3, 5}},
    FilterCase{"Qty < 10", {0, 2, 3, 4}},           // null orders below every value
    FilterCase{"Qty is null", {2}},
    FilterCase{"Qty = null", {2}},
    FilterCase{"Name is not null", {0, 1, 2, 3, 4}},
    FilterCase{"Price > Cost", {0, 3}},
    FilterCase{"Code = 'a' or Code = 'b' and Qty = 10", {1}}, // strictly left to right
    FilterCase{"Done = true", {0, 1, 2, 3}},
    FilterCase{"Done = TRUE", {0, 1, 2, 3}},
    FilterCase{"Done = yes", {4, 5}},               // only "true" is a true literal
    FilterCase{"NAME = 'JOHN'", {0}},               // case-insensitive by default
    FilterCase{"Name = 'Sonja' and Qty > 1", {}},
    FilterCase{"Notes = 'red'", {0}},
    FilterCase{"Qty = 5 or Qty = 10 or Qty = 2 or Qty = 3 or Qty = 50 or Name = 'Sonja'", {0, 1, 3, 4, 5}},
    FilterCase{"Name = 'open", {5}}                 // an open quote swallows the value
));

// The first option turns on partial compare, where a trailing * matches any rest. The second makes
// compares case-sensitive, so 'john' no longer matches John, and like 'jo%' keeps only jonas.
TEST(StrFilter, PartialCompareAndCaseOptions) {
    const FakeCells cells = People();
    EXPECT_EQ(Passing(cells, "Name = 'Jo*'", {true, false}), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(Passing(cells, "Name = 'john'", {false, true}), (std::vector<int>{}));
    EXPECT_EQ(Passing(cells, "Name like 'jo%'", {false, true}), (std::vector<int>{3}));
}

TEST(StrFilter, ReportsErrorsWithTheTableName) {
    const FakeCells cells = People();
    // Brackets are not grouping: the tokeniser keeps "(A = 1)" as one token, and the whole token
    // is looked up as a column.
    EXPECT_EQ(ErrorOf(cells, "(A = 1)"), "tbl: Column [(A = 1)] not found");
    EXPECT_EQ(ErrorOf(cells, "   "), "tbl: Column [] not found");
    // "not" right before "in" is not a recognised test, although "not" before a whole test is
    // accepted.
    EXPECT_EQ(ErrorOf(cells, "Qty not in (1,2)"), "tbl: Unknown filter test specified");
    EXPECT_EQ(ErrorOf(cells, "Name is null foo"), "tbl: \"IS\" or \"IS NOT\" must be followed by NULL");
    EXPECT_EQ(ErrorOf(cells, "Name"), "tbl: Invalid test specified in filter");
    EXPECT_EQ(ErrorOf(cells, "Name = 'john' and"), "tbl: Invalid test specified in filter"); // a test is missing
    EXPECT_EQ(ErrorOf(cells, "Name = 'john' OR "), "tbl: Invalid test specified in filter");
    // Value conversion errors carry no table name: an absent between bound converts as empty text.
    EXPECT_EQ(ErrorOf(cells, "Qty between 5"), "'' is not a valid integer value");
    EXPECT_EQ(ErrorOf(cells, "Qty = abc"), "'abc' is not a valid integer value");
    EXPECT_EQ(ErrorOf(cells, "Qty in (1 ,2)"), "'1 ' is not a valid integer value"); // pieces are not trimmed
    EXPECT_EQ(ErrorOf(cells, "Qty = 5\tor Qty = 10"), "'5or' is not a valid integer value"); // a tab joins tokens
}

TEST(StrFilter, SixthTestOnwardsIsIgnored) {
    TvuxStrFilter filter;
    const FakeCells cells = People();
    // Only the first five tests are kept, so the sixth column, Bogus, is never looked up and
    // raises no error.
    filter.Parse("Qty = 1 or Qty = 2 or Qty = 3 or Qty = 4 or Qty = 5 or Bogus = 6", cells, {});
    EXPECT_EQ(filter.Rules().size(), 5u);
}

TEST(StrFilter, TokeniserKeepsQuotesAndBracketsTogether) {
    EXPECT_EQ(TvuxStrFilter::Tokenise("  City = 'New York'  and Qty in (1, 2)"),
              (std::vector<AnsiString>{"City", "=", "'New York'", "and", "Qty", "in", "(1, 2)"}));
    // An unclosed quote drops that token and the rest of the text. This is why "Name = 'open"
    // compares with an empty value and passes only row 5.
    EXPECT_EQ(TvuxStrFilter::Tokenise("a 'b c"), (std::vector<AnsiString>{"a"}));
}

// Values that are data: "\%" and "\\" in a like value stand for themselves, and brackets inside
// quotes are text, so a condition after them is still read.
TEST(StrFilter, EscapedMarksAndBracketsInQuotesAreText) {
    //                                  0          1      2     3     4       5
    const FakeCells cells({{"Name", sgString, {"50% off", "a_b", "(x", "x)", "a\\b", "ab"}},
                           {"Qty", sgInteger, {"1", "2", "3", "4", "5", "6"}}});
    // No name starts with a literal %, so '\%%' matches nothing, and '%_%' matches only a_b
    // because _ is literal. A bracket inside quotes does not hide the and/or test that follows it.
    const FilterCase cases[] = {
        {R"(Name like '%50\% off%')", {0}},
        {R"(Name like '%\%%')", {0}},
        {R"(Name like '\%%')", {}},
        {R"(Name like '%\\%')", {4}},
        {R"(Name like '%a\b%')", {4}}, // a backslash before anything else is itself
        {"Name like '%_%'", {1}},
        {"Name like '(%' and Qty > 2", {2}},
        {"Name like '%)%' and Qty < 3", {}},
        {"Name like '%(%' or Qty = 6", {2, 5}},
        {"Qty in (1, 2) and Name like '%(x%'", {}},
    };
    for (const FilterCase& c : cases) EXPECT_EQ(Passing(cells, c.text), c.rows) << c.text;
    EXPECT_EQ(TvuxStrFilter::Tokenise("Name like '(x%' and Qty in (1, ')')"),
              (std::vector<AnsiString>{"Name", "like", "'(x%'", "and", "Qty", "in", "(1, ')')"}));
}

TEST(StrFilter, CurrentDateIsReadAtParseTime) {
    // The clock is pinned to 10 May 2024 at 14:35:20. current_date takes only the date, so
    // 10/05/2024 passes >= even though the clock reads later that day.
    const TClock previous = SetClock([] { return EncodeDate(2024, 5, 10) + EncodeTime(14, 35, 20, 0); });
    FakeCells cells({{"Due", sgDate, {"09/05/2024", "10/05/2024", "11/05/2024"}}});
    EXPECT_EQ(Passing(cells, "Due >= current_date"), (std::vector<int>{1, 2}));
    // The previous clock is restored so later tests see the normal time source.
    SetClock(previous);
}

TEST(StrFilter, FailedParseLeavesNoTest) {
    TvuxStrFilter filter;
    const FakeCells cells = People();
    filter.Parse("Qty = 5", cells, {});
    // The failed parse also discards the tests from the earlier parse that succeeded.
    EXPECT_THROW(filter.Parse("Nope = 1", cells, {}), EDatabaseError);
    EXPECT_FALSE(filter.Parsed());
    EXPECT_TRUE(filter.Rules().empty());
}

} // namespace
} // namespace vux::test
