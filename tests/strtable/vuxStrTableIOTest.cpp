/*
 * Tests how the string table saves to and loads from string lists and text, and how it copies a
 * query. In the standard format each store is a {caption} line followed by one line per cell. In
 * the delimited format each line is one row, with its cells joined by kNotSign. The StrTableIO
 * fixture has store A with four cells (two empty) and store B with one, so saving shows how uneven
 * stores and empty cells are written. The CloneFromQuery tests fill a memory dataset and check the
 * stores, rows, sizes and progress reports the copy produces.
 */
#include "MemoryDataSet.h"
#include "StrTableFixture.h"

namespace vux {
namespace {

using test::ExpectError;
using Lines = std::vector<std::string>;

// The separator between the cells of a delimited line.
const std::string N(1, kNotSign);

Lines ToLines(const TStringList& list) {
    Lines lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
}

TStringList FromLines(const Lines& lines) {
    TStringList list;
    for (const auto& line : lines) list.Add(line);
    return list;
}

class StrTableIO : public ::testing::Test {
protected:
    void SetUp() override {
        table.SetName("tbl");
        table.AddDataStore("A", sgString, 10);
        table.AddDataStore("B", sgString, 10);
        for (const char* cell : {"1", "2", "", ""}) table.DataStores()[0].Data().Add(cell);
        table.DataStores()[1].Data().Add("x");
        // A holds four cells and B one; the stores are not padded to the same length.
        table.Reindex();
    }
    Lines Saved() {
        TStringList lines;
        // The "old" line is gone from every expectation, which shows saving replaces the list
        // rather than appending to it.
        lines.Add("old");
        EXPECT_TRUE(table.SaveToStrings(lines));
        return ToLines(lines);
    }
    test::TScopedPrompt prompt;
    TvuxStrTable table;
};

TEST_F(StrTableIO, StandardFormatWithAndWithoutCleaning) {
    table.SetCleanOnStandardSave(false);
    // Without cleaning, A's trailing empty cells are written; with cleaning they are dropped.
    EXPECT_EQ(Saved(), (Lines{"{A}", "1", "2", "", "", "{B}", "x"}));
    table.SetCleanOnStandardSave(true);
    EXPECT_EQ(Saved(), (Lines{"{A}", "1", "2", "{B}", "x"}));
}

TEST_F(StrTableIO, DelimitedFormat) {
    table.SetIOFormat(lsDelimited);
    // Rows follow the longest store: row 0 joins 1 and x, row 1 has an empty B, and rows 2 and 3
    // are just the separator.
    EXPECT_EQ(Saved(), (Lines{"1" + N + "x", "2" + N, N, N}));
}

TEST_F(StrTableIO, StandardLinesLoadByCaptionSkippingWhatNamesNoStore) {
    TvuxStrTable other;
    other.AddDataStore("a", sgString, 10);
    other.AddDataStore("b", sgString, 10);
    // Captions match without regard to case. Lines before any header, and lines under the unknown
    // {Nope}, are skipped.
    const TStringList lines = FromLines({"stray", "{b}", "x", "{Nope}", "lost", "{A}", "1", "2"});
    EXPECT_TRUE(other.LoadFromStrings(&lines));
    EXPECT_TRUE(other.Active());
    EXPECT_EQ(other.RecordCount(), 2);
    EXPECT_EQ(other.GetCell(0, 1), "2");
    EXPECT_EQ(other.GetCell(1, 0), "x");
    // Loading activates the table and leaves it on the first record.
    EXPECT_EQ(other.RecNo(), 0);
}

// A text loads exactly as the list of its lines does, whatever its line ends.
TEST_F(StrTableIO, TextLoadsAsTheListOfItsLines) {
    // The texts mix \r\n, \n and lone \r line ends; loading from the list and from the text has to
    // save the same cells.
    const std::pair<TvuxStrIOFormat, std::string> texts[] = {
        {lsStandard, "stray\r\n{b}\nx\r\r\n{Nope}\rlost\n{A}\n1\n\n2"},
        {lsStandard, "{A}\r\n\r\n\r\n"},
        {lsDelimited, "1" + N + "2\n3\r\n" + N + "4\r"},
        {lsDelimited, "no marks\r\n1" + N + "2"},
    };
    auto cells = [&] {
        TStringList saved;
        table.SaveToStrings(saved);
        return ToLines(saved);
    };
    for (const auto& [format, text] : texts) {
        table.SetIOFormat(format);
        // With cleaning off, trailing empty cells stay in the comparison.
        table.SetCleanOnStandardSave(false);
        const TStringList lines(text);
        EXPECT_TRUE(table.LoadFromStrings(&lines));
        const Lines fromList = cells();
        EXPECT_TRUE(table.LoadFromText(text));
        EXPECT_EQ(cells(), fromList);
        EXPECT_EQ(table.RecordCount(), table.DataRowCount());
    }
}

TEST_F(StrTableIO, DelimitedLoading) {
    table.SetIOFormat(lsDelimited);
    const TStringList tooMany = FromLines({"1" + N + "2" + N + "3"});
    // Three cells on one line are refused for two stores, and afterwards the table is still open
    // but has no data rows.
    ExpectError<EDatabaseError>([&] { table.LoadFromStrings(&tooMany); },
                                "tbl: The number of input fields exceeds the number of datastores");
    EXPECT_TRUE(table.Active());
    EXPECT_EQ(table.DataRowCount(), 0);

    const TStringList rows = FromLines({"1" + N + "2", "3"});
    EXPECT_TRUE(table.LoadFromStrings(&rows));
    EXPECT_EQ(table.GetCell(0, 1), "3");
    // A short line leaves the cells of later stores empty.
    EXPECT_EQ(table.GetCell(1, 1), "");
    EXPECT_EQ(table.GetCell(1, 0), "2");

    const TStringList noMarks = FromLines({"plain", "text"});
    // Lines with no separator load as no rows, yet the load still reports success.
    EXPECT_TRUE(table.LoadFromStrings(&noMarks));
    EXPECT_EQ(table.DataRowCount(), 0);
}

TEST_F(StrTableIO, EmptyTablesAndTheUnavailableFormat) {
    TStringList lines;
    table.EmptyTable();
    // An empty table saves nothing and returns false in either format, leaving the list empty.
    EXPECT_FALSE(table.SaveToStrings(lines));
    table.SetIOFormat(lsDelimited);
    EXPECT_FALSE(table.SaveToStrings(lines));
    EXPECT_TRUE(lines.Empty());

    // This format is refused both ways: saving leaves the list as it was, and loading adds no
    // rows.
    table.SetIOFormat(lsXML);
    lines.Add("kept");
    EXPECT_FALSE(table.SaveToStrings(lines));
    EXPECT_EQ(lines.Count(), 1);
    const TStringList input = FromLines({"{A}", "1"});
    EXPECT_FALSE(table.LoadFromStrings(&input));
    EXPECT_EQ(table.DataRowCount(), 0);
    EXPECT_FALSE(table.LoadFromStrings(nullptr));
}

TEST_F(StrTableIO, LinesBeyondMaxRowsAreRefusedLeavingTheTableAsItWas) {
    table.SetMaxRows(3);
    // Moving off the first record lets each refused case check that the position is kept.
    table.Next();
    struct Case {
        TvuxStrIOFormat format;
        Lines lines;
        const char* message; // empty: the lines fit
    };
    // The fourth case fits because only A's three lines count; the two lines under {Nope} are
    // ignored.
    const Case cases[] = {
        {lsStandard, {"{A}", "1", "2", "3", "4", "{B}", "x"}, "tbl: Cannot load 4 rows into a table of at most 3 rows (MaxRows)"},
        // Two blocks of one store add up; lines of unknown stores do not count.
        {lsStandard, {"{B}", "1", "2", "{Nope}", "3", "4", "{b}", "5", "6"}, "tbl: Cannot load 4 rows into a table of at most 3 rows (MaxRows)"},
        {lsDelimited, {"1" + N, "2" + N, "3" + N, "4" + N}, "tbl: Cannot load 4 rows into a table of at most 3 rows (MaxRows)"},
        {lsStandard, {"{A}", "1", "2", "3", "{Nope}", "4", "5"}, ""},
        {lsDelimited, {"1" + N, "2" + N, "3" + N}, ""},
    };
    for (const Case& c : cases) {
        table.SetIOFormat(c.format);
        const TStringList lines = FromLines(c.lines);
        // An empty message marks a case whose lines fit within MaxRows.
        if (*c.message == '\0') {
            EXPECT_TRUE(table.LoadFromStrings(&lines));
            EXPECT_EQ(table.RecordCount(), 3);
            continue;
        }
        const int position = table.RecNo();
        const Lines before = Saved();
        ExpectError<EDatabaseError>([&] { table.LoadFromStrings(&lines); }, c.message);
        // After a refusal, both the saved content and the record position match what they were
        // before the load.
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(table.RecNo(), position);
    }
}

class CloneFromQuery : public ::testing::Test {
protected:
    void Fill(int rows) {
        // Each row's Id is its index and its Name is "name " plus the index.
        for (int row = 0; row < rows; ++row) query.AddRow({TVariant(row), TVariant("name " + std::to_string(row))});
        query.Open();
    }
    test::TMemoryDataSet query{{{"Id", ftInteger}, {"Name", ftString, 20}}};
    TvuxStrTable table;
};

TEST_F(CloneFromQuery, CopiesEveryRowIntoStoresMadeFromTheFields) {
    Fill(3);
    // The query is moved to its second record, and the last check shows the copy returns it there.
    query.Next();
    table.SetName("tbl");
    EXPECT_TRUE(table.CloneFromQuery(query, false));
    ASSERT_EQ(table.DataStores().Count(), 2);
    EXPECT_EQ(table.DataStores()[0].SGType(), sgInteger);
    // The string field of size 20 gives a store of size 21.
    EXPECT_EQ(table.DataStores()[1].Size(), 21);
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(table.GetCell(1, 2), "name 2");
    // Copying three rows leaves MaxRows at 8.
    EXPECT_EQ(table.MaxRows(), 8);
    EXPECT_EQ(query.FieldByName("Id")->AsInteger(), 1); // the query is back on its record
}

TEST_F(CloneFromQuery, AColumnWhoseNameNoStoreCanTakeIsNamedByItsPosition) {
    // An expression selected without a name of its own is named by its text.
    test::TMemoryDataSet source{{{"Id", ftInteger}, {"(SELECT _Name FROM T)", ftString, 20}}};
    source.AddRow({TVariant(7), TVariant(AnsiString("Acme"))});
    source.Open();
    EXPECT_TRUE(table.CloneFromQuery(source, false));
    ASSERT_EQ(table.DataStores().Count(), 2);
    EXPECT_EQ(table.DataStores()[0].Caption(), "Id");
    // The expression's name cannot serve as a caption, so the store is named Column plus its
    // 1-based position.
    EXPECT_EQ(table.DataStores()[1].Caption(), "Column2");
    ASSERT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(table.GetCell(1, 0), "Acme");
}

TEST_F(CloneFromQuery, ReportsProgressAboutAHundredTimes) {
    // 1000 rows report every 10 rows, 5000 rows every 50: a hundred reports either way.
    for (const int rows : {1000, 5000}) {
        test::TMemoryDataSet source{{{"Id", ftInteger}}};
        for (int row = 0; row < rows; ++row) source.AddRow({TVariant(row)});
        source.Open();
        TvuxStrTable copy;
        std::vector<int> reports;
        // Each report passes a percentage; the first is 1 and the last is 100.
        copy.SetOnCloningProgress([&](TObject*, int percent) { reports.push_back(percent); });
        copy.CloneFromQuery(source, false);
        ASSERT_EQ(reports.size(), 100u) << rows;
        EXPECT_EQ(reports.front(), 1);
        EXPECT_EQ(reports.back(), 100);
        EXPECT_EQ(copy.RecordCount(), rows);
    }
}

TEST_F(CloneFromQuery, RefusesAClosedQuery) {
    table.SetName("tbl");
    ExpectError<EDatabaseError>([&] { table.CloneFromQuery(query, false); }, "tbl: Source dataset is not open");
}

TEST_F(CloneFromQuery, AQueryWiderThanMaxColumnsGetsAStoreForEveryFieldUpToTheLimit) {
    const auto wide = [](int fields) {
        std::vector<test::TMemoryDataSet::Column> columns;
        for (int field = 0; field < fields; ++field) columns.push_back({"C" + std::to_string(field), ftString, 10});
        return columns;
    };
    test::TMemoryDataSet source(wide(28));
    std::vector<TVariant> row;
    for (int field = 0; field < 28; ++field) row.push_back(TVariant("v" + std::to_string(field)));
    source.AddRow(row);
    source.AddRow(row);
    source.Open();
    table.SetName("tbl");
    EXPECT_TRUE(table.CloneFromQuery(source, true));
    // All 28 fields get stores, and both rows are copied out to the last column.
    EXPECT_EQ(table.DataStores().Count(), 28);
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.GetCell(27, 1), "v27");

    // Beyond the limit no table can hold the fields: a clear refusal.
    test::TScopedPrompt prompt;
    // One field more than kMaxColumnsLimit is refused with a database error, after the prompt
    // shows a single text.
    test::TMemoryDataSet tooWide(wide(TvuxStrTable::kMaxColumnsLimit + 1));
    tooWide.Open();
    TvuxStrTable other;
    other.SetName("other");
    ExpectError<EDatabaseError>([&] { other.CloneFromQuery(tooWide, true); }, "other: Mismatch in the field definitions");
    EXPECT_EQ(prompt->Texts(), (std::vector<std::string>{"Maximum column count exceeded"}));
}

} // namespace
} // namespace vux
