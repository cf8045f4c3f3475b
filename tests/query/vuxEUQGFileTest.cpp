/*
 * Tests the spec-file format and how a generator saves and loads its rows through it. SpecFile
 * turns plain section lines into a scrambled, chunked text form and back, and finds tagged
 * sections whatever their case or line ends. The GeneratorFiles fixture fills a TvuxEUQGCore and
 * checks that SaveToFile and LoadFromFile keep every cell. It also checks that a value the format
 * cannot hold, or a file that is not a specification, raises an exception and leaves the rows and
 * the file on disk as they were.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "FilePath.h"
#include "TempFolder.h"
#include "vuxEUQGCore.h"
#include "vuxEUQGFile.h"

namespace vux::test {
namespace {

// Builds a string list from literals, one entry per argument in order, so expected and encoded
// lists can be written inline.
TStringList Lines(std::initializer_list<const char*> lines) {
    TStringList list;
    for (const char* line : lines) list.Add(line);
    return list;
}

// All 256 byte values go through Scramble, so the round trip covers control bytes, NUL and high
// bytes alike; the inequality only shows that scrambling changed something.
TEST(SpecFile, ScramblingRoundTripsEveryByte) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    const AnsiString scrambled = SpecFile::Scramble(all);
    EXPECT_NE(scrambled, all);
    EXPECT_EQ(SpecFile::Unscramble(scrambled), all);
    // The key restarts with every chunk: equal chunks scramble equally.
    EXPECT_EQ(SpecFile::Scramble("abc"), SpecFile::Scramble("abc"));
}

// Encoding turns every 3 characters of a chunk into 4, so a full chunk of 45 gives 45 / 3 * 4 =
// 60. With 44 x's plus CR LF there are 46 characters: a full chunk of 45, then 1 left over that
// pads out to one group of 4.
TEST(SpecFile, ChunksOf45CharactersGiveLinesOf60) {
    // "x" * 43 + CR LF is exactly 45 characters of text.
    const TStringList oneChunk = SpecFile::Encode(Lines({std::string(43, 'x').c_str()}));
    ASSERT_EQ(oneChunk.Count(), 1);
    EXPECT_EQ(oneChunk[0].size(), 60u);
    const TStringList twoChunks = SpecFile::Encode(Lines({std::string(44, 'x').c_str()}));
    ASSERT_EQ(twoChunks.Count(), 2);
    EXPECT_EQ(twoChunks[0].size(), 60u);
    EXPECT_EQ(twoChunks[1].size(), 4u);
}

// The list mixes tags, column headers, brackets, a quote and high bytes, so the round trip covers
// each kind of line a section can hold.
TEST(SpecFile, EncodedFormDecodesToThePlainLines) {
    const TStringList plain = Lines({"<WHERE>", "{_lb}", "(", "{_Field}", "Name (companies)", "</WHERE>",
                                     "<SELECT>", "{_Title}", "O'Neil \xA7 \xAC caf\xE9", "</SELECT>"});
    const TStringList stored = SpecFile::Encode(plain);
    EXPECT_NE(stored[0], "<WHERE>");
    // Decode returns one text, so it is split back into lines before being compared with the
    // original list.
    EXPECT_EQ(TStringList(SpecFile::Decode(stored.Text())), plain);

    // Characters outside the alphabet, padding included, are skipped when decoding.
    TStringList noisy;
    for (int i = 0; i < stored.Count(); ++i) noisy.Add(" " + stored[i] + " \t");
    EXPECT_EQ(TStringList(SpecFile::Decode(noisy.Text())), plain);
}

// Decode leaves text that is not in encoded form unchanged, so a file an editor saved in plain
// form still loads.
TEST(SpecFile, PlainFilesAreReadAsTheyStand) {
    const TStringList plain = Lines({"<WHERE>", "{_Field}", "ID (companies)", "</WHERE>"});
    EXPECT_EQ(SpecFile::Decode(plain.Text()), plain.Text());
    // The tag name matches in any case, and the line end after the opening tag is not part of the
    // section.
    EXPECT_EQ(SpecFile::Section(plain.Text(), "where"), "{_Field}\r\nID (companies)\r\n");
    // Line ends of any kind, as an editor may leave them.
    EXPECT_EQ(SpecFile::Section("<WHERE>\n{_Field}\rName\n\n</where>", "WHERE"), "{_Field}\rName\n\n");
}

// Section gives "" both for an empty section and for a missing one; only HasSection tells them
// apart. A closing tag before its opening tag counts as no section.
TEST(SpecFile, SectionsNeedBothTagsAndSomethingBetween) {
    EXPECT_EQ(SpecFile::Section("<ORDER>\r\n</ORDER>\r\n", "ORDER"), "");
    EXPECT_TRUE(SpecFile::HasSection("<ORDER>\r\n</ORDER>\r\n", "ORDER"));
    EXPECT_EQ(SpecFile::Section("<ORDER>\r\n{_Dir}\r\n", "ORDER"), "");
    EXPECT_FALSE(SpecFile::HasSection("<ORDER>\r\n{_Dir}\r\n", "ORDER"));
    EXPECT_EQ(SpecFile::Section("</ORDER>\r\nx\r\n<ORDER>\r\n", "ORDER"), "");
    EXPECT_FALSE(SpecFile::HasSection("</ORDER>\r\nx\r\n<ORDER>", "ORDER"));
    TStringList plain;
    // AddSection wraps the given lines between the upper-case opening and closing tags.
    SpecFile::AddSection(plain, "GROUP", Lines({"{_Field}", "Town (sites)"}));
    EXPECT_EQ(plain, Lines({"<GROUP>", "{_Field}", "Town (sites)", "</GROUP>"}));
}

// Bytes that are neither valid encoding nor tagged text must decode to something with no WHERE
// section, so that load can refuse them.
TEST(SpecFile, GarbageDecodesToTextWithoutSections) {
    const TStringList garbage = Lines({"%%%", "\x01\x02\xFF", "A", "====", ""});
    EXPECT_FALSE(SpecFile::HasSection(SpecFile::Decode(garbage.Text()), "WHERE"));
}


// --- Saving and loading a generator's rows ---------------------------------------------------

std::string ReadFile(const std::filesystem::path& file) {
    // Reads the whole file in binary mode, so CR LF and any byte compare exactly.
    std::ifstream input(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed by the end of the statement, before
    // the code under test opens the file.
    std::ofstream(file, std::ios::binary) << bytes;
}

class GeneratorFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test runs on an SQL generator whose criteria grid has three full rows and whose
        // select, sort and group grids have one row each.
        core.SeteuqgType(euqgSQL);
        // Three criteria rows with every column filled, and a row in each other table.
        for (int row = 0; row < 3; ++row)
            for (int store = 0; store < core.Table(tkCriteria).DataStores().Count(); ++store)
                core.Table(tkCriteria).SetCell(store, row, "c" + std::to_string(row) + "." + std::to_string(store));
        // Each criteria cell holds "c<row>.<column>", e.g. "c1.2" for row 1 and column 2, so a
        // cell read back into the wrong place shows up in a comparison.
        for (TvuxEUQGTable kind : {tkSelect, tkSort, tkGroup}) core.Table(kind).SetCell(0, 0, "Town (sites)");
        Reindex(core);
    }
    // Runs Reindex on every table kind; the tests call this after writing cells directly with
    // SetCell, before saving or comparing.
    static void Reindex(TvuxEUQGCore& generator) {
        for (int kind = 0; kind < kEUQGTableCount; ++kind) generator.Table(static_cast<TvuxEUQGTable>(kind)).Reindex();
    }
    // Every cell of every table, in file order.
    static std::vector<std::string> Cells(TvuxEUQGCore& generator) {
        std::vector<std::string> cells;
        for (int kind = 0; kind < kEUQGTableCount; ++kind) {
            const TvuxStrTable& table = generator.Table(static_cast<TvuxEUQGTable>(kind));
            for (int store = 0; store < table.DataStores().Count(); ++store)
                for (int row = 0; row < table.DataRowCount(); ++row) cells.emplace_back(table.CellView(store, row));
        }
        return cells;
    }
    // Path gives the AnsiString the generator takes, FsPath the same file for std::filesystem
    // checks.
    AnsiString Path(const char* name = "spec.eufr") const { return folder.Path() + "/" + name; }
    std::filesystem::path FsPath(const char* name = "spec.eufr") const { return folder.FsPath() / name; }

    TTempFolder folder;
    TvuxEUQGCore core;
};

// Every value either comes back byte for byte, or the save is refused naming it and the file
// on disk stays as it was.
TEST_F(GeneratorFiles, HostileValuesComeBackByteForByteOrTheSaveIsRefused) {
    // Every byte from 0x80 to 0xFF, to show that high bytes are stored without change.
    std::string highBytes;
    for (int byte = 0x80; byte <= 0xFF; ++byte) highBytes += static_cast<char>(byte);
    struct Case {
        TvuxEUQGTable kind;
        int store;
        std::string value;
        const char* refusal; // the grid and column named, empty when the value comes back
    };
    // Each value is written to row index 1, which messages count from 1 as "row 2". Brace headers,
    // closing tags of any section, other sections' opening tags, line breaks and a trailing CR are
    // refused. A lone brace, a padded header, the criteria's own opening tag, NUL, high bytes, a
    // long value and an empty cell come back unchanged.
    const Case cases[] = {
        {tkCriteria, ccField, "{_Test}", "row 2, column _Field of the criteria grid"},
        {tkCriteria, ccField, "{No such column}", "row 2, column _Field of the criteria grid"},
        {tkCriteria, ccFTI, "{}", "row 2, column _FTI of the criteria grid"},
        {tkCriteria, ccUICriteria, "</WHERE>", "row 2, column _UICriteria of the criteria grid"},
        {tkCriteria, ccUICriteria, "</where>", "row 2, column _UICriteria of the criteria grid"},
        // A tag of another section makes that section start or end among the criteria.
        {tkCriteria, ccUICriteria, "<SELECT>", "row 2, column _UICriteria of the criteria grid"},
        {tkCriteria, ccRealCriteria, "</GROUP>", "row 2, column _RealCriteria of the criteria grid"},
        {tkSort, 0, "</ORDER>", "row 2, column _Field of the sort grid"},
        {tkCriteria, ccUICriteria, "two\r\nlines", "row 2, column _UICriteria of the criteria grid"},
        {tkSelect, 1, "two\nlines", "row 2, column _AS of the select grid"},
        // A column header among the titles sends the lines after it to that column.
        {tkSelect, 1, "{_Field}", "row 2, column _AS of the select grid"},
        {tkGroup, 0, "ends in a return\r", "row 2, column _Field of the grouping grid"},
        {tkCriteria, ccField, "<WHERE>", ""},
        {tkCriteria, ccField, "{", ""},
        {tkCriteria, ccField, " {_Test} ", ""},
        {tkCriteria, ccUICriteria, "red\xA7green \xAC \"quoted\" 'single'", ""},
        {tkCriteria, ccUICriteria, std::string("nul\0inside", 11), ""},
        {tkCriteria, ccRealCriteria, highBytes, ""},
        {tkCriteria, ccRealCriteria, std::string(100000, 'x'), ""},
        {tkCriteria, ccLb, "", ""},
    };
    // Each case starts from a fresh generator holding a copy of the fixture's rows, so one case's
    // value never reaches the next. The file is reset to "previous" so that a refused save can be
    // seen to leave it untouched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.substr(0, 40));
        WriteFile(FsPath(), "previous");
        TvuxEUQGCore generator;
        generator.SeteuqgType(euqgSQL);
        for (int kind = 0; kind < kEUQGTableCount; ++kind) {
            const auto table = static_cast<TvuxEUQGTable>(kind);
            TStringList lines;
            core.Table(table).SaveToStrings(lines);
            generator.Table(table).LoadFromStrings(&lines);
        }
        generator.Table(c.kind).SetCell(c.store, 1, c.value);
        Reindex(generator);
        // A refused value must raise an Exception whose message names the grid, the column and the
        // 1-based row, and must not touch the file.
        if (*c.refusal) {
            try {
                generator.SaveToFile(Path());
                ADD_FAILURE() << "saved";
            } catch (const Exception& error) {
                EXPECT_NE(error.Message().find(c.refusal), std::string::npos) << error.Message();
            }
            EXPECT_EQ(ReadFile(FsPath()), "previous");
            continue;
        }
        // An accepted value must come back in every cell of the reloaded generator, not just in
        // the cell that was changed.
        generator.SaveToFile(Path());
        TvuxEUQGCore loaded;
        loaded.SeteuqgType(euqgSQL);
        loaded.LoadFromFile(Path());
        EXPECT_EQ(Cells(loaded), Cells(generator));
        EXPECT_EQ(loaded.Table(c.kind).GetCell(c.store, 1), c.value);
    }
}

// A line break that would also take the table past its row limit is named all the same.
TEST_F(GeneratorFiles, ALineBreakBeyondTheRowLimitIsNamedToo) {
    // With a limit of 3 rows, splitting the value at row index 2 into two lines would need a
    // fourth row. The message must still name the line break at row 3 instead of reporting the row
    // count.
    core.Table(tkCriteria).SetMaxRows(3);
    core.Table(tkCriteria).SetCell(ccUICriteria, 2, "one\r\ntwo");
    try {
        core.SaveToFile(Path());
        ADD_FAILURE();
    } catch (const Exception& error) {
        EXPECT_NE(error.Message().find("row 3, column _UICriteria of the criteria grid"), std::string::npos) << error.Message();
    }
    // No file existed before, and a refused save must not create one.
    EXPECT_FALSE(std::filesystem::exists(FsPath()));
}

TEST_F(GeneratorFiles, WhatIsNotASpecificationIsRefusedLeavingTheRows) {
    const std::vector<std::string> before = Cells(core);
    std::string randomBytes;
    // 5000 pseudo-random bytes, each (i * 7919 + 13) mod 251, so every value lies in 0..250.
    for (int i = 0; i < 5000; ++i) randomBytes += static_cast<char>((i * 7919 + 13) % 251);
    // Random bytes, prose, an empty file, section contents without tags, and tags in the wrong
    // order must each be refused with the same EFileError message, and the rows loaded before must
    // stay.
    const std::string files[] = {randomBytes, "Dear all,\r\nplease find the report attached.\r\n", "", "{_Field}\r\nName\r\n",
                                 "</WHERE>\r\n<WHERE>\r\n"};
    for (const std::string& bytes : files) {
        WriteFile(FsPath("other.eufr"), bytes);
        try {
            core.LoadFromFile(Path("other.eufr"));
            ADD_FAILURE() << "loaded " << bytes.substr(0, 20);
        } catch (const EFileError& error) {
            EXPECT_EQ(error.Message(), "\"" + Path("other.eufr") + "\" is not a specification file");
        }
        EXPECT_EQ(Cells(core), before);
    }
    // A specification of no rows at all is one, and empties the tables.
    WriteFile(FsPath("other.eufr"), "<WHERE>\r\n</WHERE>\r\n");
    core.LoadFromFile(Path("other.eufr"));
    EXPECT_EQ(core.Table(tkCriteria).DataRowCount(), 0);
    EXPECT_EQ(core.Table(tkSelect).DataRowCount(), 0);
}

TEST_F(GeneratorFiles, MoreRowsThanATableTakesAreRefusedLeavingTheRows) {
    const std::vector<std::string> before = Cells(core);
    std::string plain = "<WHERE>\r\n{_Field}\r\n";
    // The loop runs from 0 to MaxRows inclusive, writing one more row than the table takes, e.g.
    // 1001 for a limit of 1000, as the expected message shows.
    for (int row = 0; row <= core.Table(tkCriteria).MaxRows(); ++row) plain += "Name\r\n";
    WriteFile(FsPath(), plain + "</WHERE>\r\n");
    try {
        core.LoadFromFile(Path());
        ADD_FAILURE();
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.Message(), "Cannot load 1001 rows into a table of at most 1000 rows (MaxRows)");
    }
    EXPECT_EQ(Cells(core), before);
}

// The file is replaced through SaveFileSafely; its own tests cover every failure, these show
// the generator's save takes that road.
TEST_F(GeneratorFiles, ASaveNeverHarmsThePreviousFileOrAnotherOne) {
    WriteFile(FsPath(), "previous");
    // The target is read-only, so the save must fail with EFileError and leave the earlier
    // contents.
    chmod(FsPath().c_str(), 0444);
    EXPECT_THROW(core.SaveToFile(Path()), EFileError);
    EXPECT_EQ(ReadFile(FsPath()), "previous");

    chmod(FsPath().c_str(), 0644);
    TTempFolder elsewhere;
    WriteFile(elsewhere.FsPath() / "victim", "victim");
    // A symlink sits at the name the save writes to first. The save must still succeed, the file
    // the link points to must keep its bytes, and the result must load back the same rows.
    std::filesystem::create_symlink(elsewhere.FsPath() / "victim", FsPath("spec.eufr.saving"));
    core.SaveToFile(Path());
    EXPECT_EQ(ReadFile(elsewhere.FsPath() / "victim"), "victim");
    TvuxEUQGCore loaded;
    loaded.SeteuqgType(euqgSQL);
    loaded.LoadFromFile(Path());
    EXPECT_EQ(Cells(loaded), Cells(core));
}

// Windows-1252 folder names reach the file system as they are; names it cannot hold are
// refused where they come in, never turned into another folder.
TEST_F(GeneratorFiles, FolderNamesKeepEveryCharacterOrAreRefused) {
    // The folder name is created from the file system's own bytes; AnsiFilePath must map it to the
    // single-byte form shown in the expected value.
    const std::filesystem::path cafe = folder.FsPath() / "Caf\xC3\xA9 \xC2\xA7 \xE2\x82\xAC";
    std::filesystem::create_directory(cafe);
    const AnsiString cafePath = AnsiFilePath(cafe.string());
    EXPECT_EQ(cafePath, folder.Path() + "/Caf\xE9 \xA7 \x80");
    // Saving and loading through the converted name must reach the folder created above and give
    // back the same rows.
    core.SaveToFile(cafePath + "/spec.eufr");
    EXPECT_TRUE(std::filesystem::is_regular_file(cafe / "spec.eufr"));
    TvuxEUQGCore loaded;
    loaded.SeteuqgType(euqgSQL);
    loaded.LoadFromFile(cafePath + "/spec.eufr");
    EXPECT_EQ(Cells(loaded), Cells(core));

    const std::filesystem::path russian = folder.FsPath() / "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B";
    std::filesystem::create_directory(russian);
    // A name the conversion cannot hold raises EFileError at the conversion itself, and the folder
    // stays empty because nothing was written to any other name.
    EXPECT_THROW(AnsiFilePath((russian / "spec.eufr").string()), EFileError);
    EXPECT_TRUE(std::filesystem::is_empty(russian));
}

} // namespace
} // namespace vux::test
