/*
 * Tests the multi-level row sort. ParseSortLevels reads a semicolon-separated sort text against
 * FakeCells columns, and SortRows reorders a vector of row indexes by those levels using keys
 * built from each column's type. Sorted starts from identity order and returns the reordered
 * indexes, so each expectation lists original row numbers. The tests cover direction parsing, key
 * order per type, tie-breaking by later levels, the exact order of equal keys, large random inputs
 * checked pair by pair, and refused sort texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "FakeCells.h"
#include "vuxStrSort.h"

namespace vux::test {
namespace {

std::vector<int> Sorted(const FakeCells& cells, const std::string& sortText, bool caseInsensitive = true) {
    // Being static, the memory lives across tests, so each sort has to work whatever an earlier
    // sort left in it.
    static TvuxStrSortMemory memory; // shared by every sort here, as a table shares it between its sorts
    std::vector<int> rows(cells.RowCount());
    for (int row = 0; row < cells.RowCount(); ++row) rows[row] = row;
    const auto levels = TvuxStrSort::ParseSortLevels(sortText, cells);
    TvuxStrSort::SortRows(rows, levels, cells, caseInsensitive, memory, TFormatSettings::DayFirst());
    return rows;
}

TEST(StrSort, DirectionIsTheFirstLetterAfterTheFirstSpace) {
    const FakeCells cells({{"Name", sgString, {"b", "a", "c"}}});
    // Surrounding spaces are trimmed, then D as the first letter after the first space means
    // descending.
    for (const char* descending : {"Name DESC", "Name desc", "Name Down", "Name d", " Name DESC "})
        EXPECT_EQ(Sorted(cells, descending), (std::vector<int>{2, 0, 1})) << descending;
    // Any other letter is ascending. With two spaces, the character after the first space is a
    // space, so "Name  DESC" sorts ascending.
    for (const char* ascending : {"Name ASC", "Name", "Name X", "Name  DESC", "name"})
        EXPECT_EQ(Sorted(cells, ascending), (std::vector<int>{1, 0, 2})) << ascending;
}

TEST(StrSort, KeysFollowTheColumnType) {
    const FakeCells text({{"Name", sgString, {"cherry", "Banana", "apple"}}});
    EXPECT_EQ(Sorted(text, "Name"), (std::vector<int>{2, 1, 0}));
    // With case kept, "Banana" comes first because upper-case letters have lower byte values than
    // lower-case ones.
    EXPECT_EQ(Sorted(text, "Name", false), (std::vector<int>{1, 2, 0}));

    const FakeCells integers({{"Qty", sgInteger, {"10", "9", "", "-3"}}});
    // The empty cell sorts first, then the numbers by value: -3, 9, 10, not in text order.
    EXPECT_EQ(Sorted(integers, "Qty"), (std::vector<int>{2, 3, 1, 0}));

    const FakeCells dates({{"Due", sgDate, {"02/01/2024", "", "31/12/2023", "x"}}});
    // Only the first two places are checked, so the relative order of the empty and unreadable "x"
    // dates is left open.
    const auto byDate = Sorted(dates, "Due DESC");
    EXPECT_EQ(byDate[0], 0);
    EXPECT_EQ(byDate[1], 2);

    const FakeCells flags({{"Done", sgBoolean, {"yes", "no", "", "maybe"}}});
    EXPECT_EQ(Sorted(flags, "Done")[0], 1); // false first; empty and unknown words read true
}

TEST(StrSort, LaterLevelsBreakTies) {
    const FakeCells cells({
        {"City", sgString, {"Leeds", "York", "Leeds", "York"}},
        {"Qty", sgInteger, {"2", "1", "1", "3"}},
    });
    // York comes before Leeds (descending), then Qty rises within each city: rows 1, 3, then 2, 0.
    EXPECT_EQ(Sorted(cells, "City DESC;Qty"), (std::vector<int>{1, 3, 2, 0}));

    // Keys too wide to share one 64-bit word are ranked level by level instead.
    const FakeCells wide({
        {"Price", sgFloat, {"1e300", "-2.5", "1e300", "-2.5", "0"}},
        {"Rate", sgFloat, {"3", "-1e300", "1", "2", "0"}},
    });
    // Price descending puts both 1e300 rows first, ordered by Rate 1 (row 2) then 3 (row 0). Next
    // comes 0 (row 4), then the -2.5 rows by Rate -1e300 (row 1) then 2 (row 3).
    EXPECT_EQ(Sorted(wide, "Price DESC;Rate"), (std::vector<int>{2, 0, 4, 1, 3}));
}

TEST(StrSort, EqualKeysFollowThePartitionProcedure) {
    const FakeCells cells({{"Name", sgString, {"x", "x", "x", "x", "x"}}});
    // The sort is not stable: equal keys come out in this exact order, so any change to the
    // partitioning steps shows up here.
    EXPECT_EQ(Sorted(cells, "Name"), (std::vector<int>{3, 4, 2, 0, 1}));
}

TEST(StrSort, LargeInputsComeOutOrdered) {
    std::mt19937 random(7);
    FakeColumn town{"Town", sgString, {}}, qty{"Qty", sgInteger, {}};
    // Five towns and a hundred quantities make many ties at both levels.
    for (int row = 0; row < 20000; ++row) {
        town.cells.push_back(std::string(1, static_cast<char>('a' + random() % 5)));
        qty.cells.push_back(std::to_string(random() % 100));
    }
    const FakeCells cells({town, qty});
    const auto rows = Sorted(cells, "Town;Qty DESC");
    for (size_t i = 1; i < rows.size(); ++i) {
        // Negating Qty makes its descending level ascending, so comparing the pairs gives the same
        // order the sort uses.
        const auto a = std::make_pair(town.cells[rows[i - 1]], -std::stoi(qty.cells[rows[i - 1]]));
        const auto b = std::make_pair(town.cells[rows[i]], -std::stoi(qty.cells[rows[i]]));
        ASSERT_LE(a, b) << "at position " << i;
    }
}

// Texts compare eight bytes at a time: letters around the case boundaries, bytes above 127 (never
// lower-cased), zero bytes and long shared prefixes must still order byte by byte.
TEST(StrSort, TextsOrderByteByByteAtAnyLength) {
    std::mt19937 random(11);
    // The explicit length 14 keeps the embedded zero byte, which would otherwise end the literal.
    const std::string alphabet("AZaz@[`{\0\x7f\xc4\xe4 9", 14);
    FakeColumn name{"Name", sgString, {}};
    for (int row = 0; row < 5000; ++row) {
        // Every third row starts with a 14-byte shared prefix, longer than one eight-byte word.
        std::string text = row % 3 == 0 ? "Abbey & Acorn " : "";
        for (unsigned length = random() % 20; length > 0; --length) text += alphabet[random() % alphabet.size()];
        name.cells.push_back(text);
    }
    const FakeCells cells({name});
    for (const bool caseInsensitive : {true, false}) {
        const auto key = [&](int row) { return caseInsensitive ? LowerCase(name.cells[row]) : name.cells[row]; };
        const auto rows = Sorted(cells, "Name", caseInsensitive);
        for (size_t i = 1; i < rows.size(); ++i) {
            const std::string a = key(rows[i - 1]), b = key(rows[i]);
            // std::string_view compares bytes as unsigned char, so bytes above 127 order after
            // ASCII, matching the order the sort produces.
            ASSERT_LE(std::string_view(a).compare(b), 0) << "at position " << i << (caseInsensitive ? "" : " (case)");
        }
    }
}

TEST(StrSort, RefusesBadSortTexts) {
    const FakeCells cells({{"A", sgString, {}}, {"B", sgString, {}}, {"C", sgString, {}}, {"D", sgString, {}},
                           {"Notes", sgMemo, {}}});
    auto errorOf = [&](const char* text) {
        try {
            TvuxStrSort::ParseSortLevels(text, cells);
        } catch (const Exception& error) {
            return error.Message();
        }
        return std::string("no error");
    };
    // Four levels are refused.
    EXPECT_EQ(errorOf("A;B;C;D"), "tbl: Maximum sort levels exceeded");
    EXPECT_EQ(errorOf("Notes"), "tbl: Sorting on memo columns is not permitted");
    // The second level's column is checked too, and the message names it without its direction
    // word.
    EXPECT_EQ(errorOf("A;Z DESC"), "tbl: Invalid column reference: Z");
}

} // namespace
} // namespace vux::test
