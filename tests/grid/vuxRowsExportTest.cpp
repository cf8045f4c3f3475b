// Rows out of a dataset: CSV files read back with an independent reader, cell for cell; tab text
// for the clipboard; the fixed and the locale's forms of dates and numbers; cancelling.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "CsvReader.h"
#include "MemoryDataSet.h"
#include "SafeSave.h"
#include "TempFolder.h"
#include "vuxCsvText.h"
#include "vuxRowsExport.h"

namespace vux {
namespace {

namespace fs = std::filesystem;

// Binary mode, so CR LF pairs and any byte-order mark are read exactly as written.
std::string ReadFile(const fs::path& file) {
    std::ifstream input(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

// Texts a spreadsheet or a naive writer gets wrong (Windows-1252: 0xA7 "§", 0xEB "ë", 0xE9 "é",
// 0x80 "€").
const std::vector<AnsiString> kHostile = {
    "say \"hi\"", "a,b", "two\r\nlines", "lf\nonly", "\xA7 mark", "007", "Zo\xEB caf\xE9 \x80", "", " spaced ",
    "\"", ",", "tab\there", "cr\ronly", "\"quoted, with\r\nall\"",
};

// Builds a five-column dataset with one record per hostile text, plus five export columns, under
// day-first format settings that TearDown puts back.
class RowsExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = FormatSettings();
        // Day-first settings make the locale's date form differ from the fixed year-month-day
        // form.
        FormatSettings() = TFormatSettings::DayFirst();
        data = std::make_unique<test::TMemoryDataSet>(std::vector<test::TMemoryDataSet::Column>{
            {"Code", ftString, 40}, {"Notes", ftMemo}, {"Amount", ftFloat}, {"Day", ftDate}, {"Count", ftInteger}});
        // Record i has kHostile[i] as Code and the list read backwards as Notes, so the first
        // record pairs the first and the last text; Amount is 1234.5 + i and Count is i.
        for (std::size_t index = 0; index < kHostile.size(); ++index)
            data->AddRow({TVariant(kHostile[index]), TVariant(kHostile[kHostile.size() - 1 - index]),
                          TVariant(1234.5 + static_cast<double>(index)), TVariant(EncodeDate(2024, 3, 5)),
                          TVariant(static_cast<int>(index))});
        data->Open();
        // The first title holds a comma and quotes, so the header's quoting is tested too.
        columns = {{"Code, the \"key\"", data->FieldByName("Code")},
                   {"Notes", data->FieldByName("Notes")},
                   {"Amount", data->FieldByName("Amount")},
                   {"Day", data->FieldByName("Day")},
                   {"Count", data->FieldByName("Count")}};
    }
    // Restores the global settings that SetUp changed.
    void TearDown() override { FormatSettings() = saved; }

    AnsiString Path() const { return folder.Path() + "/rows.csv"; }
    std::string Written() const { return ReadFile(folder.FsPath() / "rows.csv"); }
    // The file read back, every cell turned into the program's text again.
    test::TCsvRows ReadBack() const {
        // test::ReadCsv is the independent parser, and the conversion lets cells be compared with
        // kHostile directly.
        test::TCsvRows rows = test::ReadCsv(Written());
        for (auto& row : rows)
            for (auto& cell : row) cell = Utf8ToAnsi(cell);
        return rows;
    }
    // Moves the cursor to each 1-based record number and keeps its bookmark; the cursor is left on
    // the last one.
    std::vector<TBookmark> BookmarksOf(std::initializer_list<int> recNos) {
        std::vector<TBookmark> bookmarks;
        for (int recNo : recNos) {
            data->SetRecNo(recNo);
            bookmarks.push_back(data->GetBookmark());
        }
        return bookmarks;
    }

    TFormatSettings saved;
    test::TTempFolder folder;
    std::unique_ptr<test::TMemoryDataSet> data;
    std::vector<TvuxExportColumn> columns;
};

TEST_F(RowsExportTest, HostileValuesComeBackCellForCell) {
    // A null bookmark list writes every record, and {} gives the default options.
    ASSERT_TRUE(ExportCsvFile(*data, columns, nullptr, Path(), {}));
    const test::TCsvRows rows = ReadBack();
    // One title row plus one row per record.
    ASSERT_EQ(rows.size(), kHostile.size() + 1);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Code, the \"key\"", "Notes", "Amount", "Day", "Count"}));
    for (std::size_t index = 0; index < kHostile.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(rows[index + 1][0], kHostile[index]);
        EXPECT_EQ(rows[index + 1][1], kHostile[kHostile.size() - 1 - index]);
        EXPECT_EQ(rows[index + 1][4], std::to_string(index));
    }
    // UTF-8 on disk: "§" is two bytes, and no byte-order mark unless asked for.
    EXPECT_NE(Written().find("\xC2\xA7 mark"), std::string::npos);
    // rfind at position 0 checks that the file starts with the header, with the whole title quoted
    // and its quotes doubled.
    EXPECT_EQ(Written().rfind("\"Code, the \"\"key\"\"\",Notes", 0), 0u);
}

TEST_F(RowsExportTest, DatesAndNumbersAreFixedUnlessTheLocaleIsAsked) {
    // The user's decimal separator is a comma, so a point in the fixed form shows that the export
    // ignores it.
    FormatSettings().DecimalSeparator = ',';
    const TFormatSettings user = FormatSettings();
    const std::vector<TBookmark> first = BookmarksOf({1});

    ASSERT_TRUE(ExportCsvFile(*data, columns, &first, Path(), {}));
    // Fixed forms: a point in the number and year-month-day for the date.
    EXPECT_EQ(ReadBack()[1], (std::vector<std::string>{"say \"hi\"", kHostile.back(), "1234.5", "2024-03-05", "0"}));

    TvuxExportOptions locale;
    locale.LocaleFormats = true;
    ASSERT_TRUE(ExportCsvFile(*data, columns, &first, Path(), locale));
    // Locale forms: the comma, and the day-first date set in SetUp.
    EXPECT_EQ(ReadBack()[1], (std::vector<std::string>{"say \"hi\"", kHostile.back(), "1234,5", "05/03/2024", "0"}));
    // The export leaves the global settings as it found them.
    EXPECT_EQ(FormatSettings().DecimalSeparator, user.DecimalSeparator);
    EXPECT_EQ(FormatSettings().ShortDateFormat, user.ShortDateFormat);
}

TEST_F(RowsExportTest, TheByteOrderMarkAndTheTitlesAreOptions) {
    TvuxExportOptions options;
    options.ByteOrderMark = true;
    options.Titles = false;
    ASSERT_TRUE(ExportCsvFile(*data, columns, nullptr, Path(), options));
    const std::string written = Written();
    // The mark comes first and is stripped before parsing; without titles there is one row per
    // record.
    ASSERT_EQ(written.rfind(kUtf8ByteOrderMark, 0), 0u);
    const test::TCsvRows rows = test::ReadCsv(written.substr(kUtf8ByteOrderMark.size()));
    ASSERT_EQ(rows.size(), kHostile.size());
    EXPECT_EQ(rows[0][0], "say \"hi\"");
}

TEST_F(RowsExportTest, SelectedRowsAreWrittenAndTheCursorStays) {
    data->SetRecNo(7);
    const TBookmark current = data->GetBookmark();
    const std::vector<TBookmark> rows = BookmarksOf({2, 5});
    // Collecting bookmarks moved the cursor, so it is put back on record 7 first.
    data->GotoBookmark(current);

    ASSERT_TRUE(ExportCsvFile(*data, columns, &rows, Path(), {}));
    const test::TCsvRows read = ReadBack();
    ASSERT_EQ(read.size(), 3u);
    // Record numbers are 1-based, so records 2 and 5 hold kHostile[1] and kHostile[4].
    EXPECT_EQ(read[1][0], kHostile[1]);
    EXPECT_EQ(read[2][0], kHostile[4]);
    EXPECT_EQ(data->RecNo(), 7);

    ASSERT_TRUE(ExportCsvFile(*data, columns, nullptr, Path(), {}));
    // The cursor is back on record 7 after both a selected and a full export.
    EXPECT_EQ(data->RecNo(), 7);
}

TEST_F(RowsExportTest, ACancelledExportLeavesThePreviousFile) {
    // 10000 more records give a total of 10000 + 14 = 10014.
    for (int index = 0; index < 10000; ++index) data->AddRow({TVariant(AnsiString("row")), {}, {}, {}, TVariant(index)});
    data->Refresh();
    // A file already in place, which a cancelled export must leave untouched.
    SaveFileSafely(Path(), "previous");
    std::vector<long long> told;
    const bool written = ExportCsvFile(*data, columns, nullptr, Path(), {}, [&](long long done, long long total) {
        told.push_back(done);
        EXPECT_EQ(total, 10000 + static_cast<long long>(kHostile.size()));
        // Returns true on the first report and false on the second, which cancels the export.
        return told.size() < 2;
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(Written(), "previous");
    // Only rows.csv remains in the folder, with no partial or temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.FsPath()), fs::directory_iterator()), 1);
}

TEST_F(RowsExportTest, TabTextParsesBackIntoTheCells) {
    // Records 1 to 4 and 10 to 14, a selection with a gap.
    const std::vector<TBookmark> rows = BookmarksOf({1, 2, 3, 4, 10, 11, 12, 13, 14});
    TvuxExportOptions options;
    // The tab text is parsed with the same CSV reader, with tab as the separator.
    const test::TCsvRows read = test::ReadCsv(RowsAsTabText(*data, columns, rows, options), '\t');
    ASSERT_EQ(read.size(), rows.size() + 1);
    EXPECT_EQ(read[0][0], "Code, the \"key\"");
    const int recNos[] = {1, 2, 3, 4, 10, 11, 12, 13, 14};
    for (std::size_t index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(read[index + 1][0], kHostile[recNos[index] - 1]);
        // Column 3 is the date, in the fixed form under default options.
        EXPECT_EQ(read[index + 1][3], "2024-03-05");
    }
    options.Titles = false;
    // Turning titles off drops only the header row.
    EXPECT_EQ(test::ReadCsv(RowsAsTabText(*data, columns, rows, options), '\t').size(), rows.size());
}

} // namespace
} // namespace vux
