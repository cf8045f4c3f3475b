// A generator's rows kept in a file between runs: restored whole, or not at all and the file
// set aside with a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DemoDefinitions.h"
#include "EngineFixture.h"
#include "RecordingPrompt.h"
#include "TempFolder.h"
#include "vuxEUQGKept.h"

namespace vux::test {
namespace {

class KeptRowsTest : public testing::Test {
protected:
    void SetUp() override {
        FormatSettings() = TFormatSettings::DayFirst();
        LoadDemoDefinitions(defs);
    }
    std::unique_ptr<TvuxEUQGCore> NewCore(TvuxEUQGType type) {
        auto core = std::make_unique<TvuxEUQGCore>();
        core->SeteuqgType(type);
        core->SetDefinitions(&defs);
        return core;
    }
    static TvuxEUQGSnapshot Rows(TvuxEUQGCore& core) {
        return TakeSnapshot({&core.Table(tkCriteria), &core.Table(tkSelect), &core.Table(tkSort), &core.Table(tkGroup)});
    }
    void Write(const std::string& bytes) { std::ofstream(folder.FsPath() / "Queries.eufr", std::ios::binary) << bytes; }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream input(file, std::ios::binary);
        std::stringstream bytes;
        bytes << input.rdbuf();
        return bytes.str();
    }

    TDemoDatabase demo;
    TScopedPrompt prompt;
    TvuxEUQGDefs defs;
    TTempFolder folder;
    AnsiString path = folder.Path() + "/Queries.eufr";
};

TEST_F(KeptRowsTest, RowsSavedAreRestoredWholeInANewGenerator) {
    auto first = NewCore(euqgSQL);
    first->ChooseField("Name (companies)");
    first->ChooseTest("starts with");
    first->Table(tkCriteria).FieldByName("_UICriteria")->SetAsString("Acme" + std::string(1, kSectionSign) + "Bolt");
    first->Table(tkCriteria).Post();
    first->Table(tkSelect).Edit();
    first->ChooseSelectField("Town (sites)");
    first->SetCurrentTable(tkSort);
    first->RunCommand(cmdAddRow);
    // A pending change is part of what is kept.
    first->Table(tkGroup).Edit();
    first->ChooseTitle(tkGroup, "Town");
    KeptRows::Save(*first, path);

    auto second = NewCore(euqgSQL);
    EXPECT_EQ(KeptRows::Restore(*second, path), "");
    EXPECT_TRUE(Rows(*second).SameRows(Rows(*first)));
    EXPECT_EQ(second->Table(tkGroup).FieldByName("_Field")->AsString(), "Town");
    // The restored rows are where the history starts.
    EXPECT_FALSE(second->CanUndo());
    // No file: nothing changes and nothing is said.
    auto third = NewCore(euqgSQL);
    EXPECT_EQ(KeptRows::Restore(*third, folder.Path() + "/none.eufr"), "");
}

// A file that is not a whole specification of the generator changes no row and is renamed
// aside, so that it is neither loaded again nor overwritten by the next save.
TEST_F(KeptRowsTest, ADamagedOrForeignFileIsSetAsideWithAMessageAndLoadsNothing) {
    std::string tooMany = "<WHERE>\r\n{_Field}\r\n";
    for (int row = 0; row < 1001; ++row) tooMany += "Name\r\n";
    tooMany += "</WHERE>\r\n<SELECT>\r\n</SELECT>\r\n<ORDER>\r\n</ORDER>\r\n<GROUP>\r\n</GROUP>\r\n";
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"foreign text", "Dear diary,\r\ntoday I queried.\r\n", "it holds no WHERE section of this query generator"},
        {"a filter generator's file", "<WHERE>\r\n{_Field}\r\nName\r\n</WHERE>\r\n", "it holds no SELECT section"},
        {"an unknown column", "<WHERE>\r\n{_Field}\r\nName\r\n{_Colour}\r\nred\r\n</WHERE>\r\n<SELECT>\r\n</SELECT>\r\n"
                              "<ORDER>\r\n</ORDER>\r\n<GROUP>\r\n</GROUP>\r\n", "\"{_Colour}\" where a column"},
        {"rows without a column", "<WHERE>\r\nName\r\n</WHERE>\r\n<SELECT>\r\n</SELECT>\r\n<ORDER>\r\n</ORDER>\r\n<GROUP>\r\n</GROUP>\r\n",
         "\"Name\" where a column"},
        {"too many rows", tooMany, "Cannot load 1001 rows"},
    };
    int number = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.bytes);
        auto core = NewCore(euqgSQL);
        const TvuxEUQGSnapshot before = Rows(*core);
        const AnsiString message = KeptRows::Restore(*core, path);
        EXPECT_TRUE(Rows(*core).SameRows(before));
        EXPECT_NE(message.find("could not be restored from \"" + path + "\""), AnsiString::npos) << message;
        EXPECT_NE(message.find(c.reason), AnsiString::npos) << message;
        const std::string aside = path + (number == 1 ? ".unreadable" : ".unreadable-" + std::to_string(number));
        EXPECT_NE(message.find("set aside as \"" + aside + "\""), AnsiString::npos) << message;
        EXPECT_FALSE(std::filesystem::exists(folder.FsPath() / "Queries.eufr"));
        EXPECT_EQ(Read(aside), c.bytes);
        ++number;
    }
}

// A relative criterion is kept as the expression: restored and run on two days, it gives the
// date of each day.
TEST_F(KeptRowsTest, AKeptRelativeCriterionGivesTheDateOfTheDayItRuns) {
    auto first = NewCore(euqgFilter);
    first->ChooseField("Date created");
    first->ChooseTest("is before");
    first->Table(tkCriteria).FieldByName("_UICriteria")->SetAsString("-30d");
    KeptRows::Save(*first, path);
    auto second = NewCore(euqgFilter);
    ASSERT_EQ(KeptRows::Restore(*second, path), "");
    EXPECT_EQ(second->Table(tkCriteria).FieldByName("_UICriteria")->AsString(), "-30d");
    const TClock previous = SetClock([] { return EncodeDate(2024, 5, 10) + EncodeTime(12, 0, 0, 0); });
    const AnsiString may = second->GetFilterText();
    SetClock([] { return EncodeDate(2024, 8, 20) + EncodeTime(12, 0, 0, 0); });
    const AnsiString august = second->GetFilterText();
    SetClock(previous);
    EXPECT_EQ(may, " _Created  < DATE '2024-04-10'  ");
    EXPECT_EQ(august, " _Created  < DATE '2024-07-22'  ");
}

} // namespace
} // namespace vux::test
