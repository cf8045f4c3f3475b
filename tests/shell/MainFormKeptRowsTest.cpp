// The main window keeps the rows of both generators: closing it saves them in the configuration
// folder, and the next window finds them; a kept file it cannot read is set aside with a message.
#include <fstream>

#include "MainFormFixture.h"

namespace vux::test {
namespace {

class MainFormKeptRowsTest : public MainFormFixture {
protected:
    // Closes the window as its close box does, and opens the program's window again.
    void Restart() {
        form->close();
        QApplication::processEvents();
        form.reset();
        form = std::make_unique<TForm1>(nullptr, folder.Path());
        form->Show();
        QApplication::processEvents();
    }
    std::filesystem::path Kept(const char* name) const { return config.FsPath() / "vux" / name; }
    static std::vector<AnsiString> Column(TvuxEUQG& generator, TvuxEUQGTable kind, const char* field) {
        std::vector<AnsiString> cells;
        TvuxStrTable& table = generator.Core().Table(kind);
        const int store = table.StoreIndexOf(field);
        for (int position = 0; position < table.RecordCount(); ++position) cells.push_back(table.GetRedirectedCell(store, position));
        return cells;
    }
};

TEST_F(MainFormKeptRowsTest, TheRowsLeftInBothGeneratorsAreThereAfterARestart) {
    Choose(*form->euFilter, tkCriteria, gcField, 1, {"Name"});
    Choose(*form->euFilter, tkCriteria, gcTest, 1, {"starts with"});
    TypeInto(*form->euFilter, tkCriteria, gcCriteria, 1, "Acme");
    ShowQueries();
    Choose(*form->euQuery, tkSelect, 1, 1, {"Sites", "Town"});
    Restart();

    EXPECT_TRUE(std::filesystem::exists(Kept("Filters.eufr")));
    EXPECT_EQ(Column(*form->euFilter, tkCriteria, "_Field"), std::vector<AnsiString>{"Name"});
    EXPECT_EQ(Column(*form->euFilter, tkCriteria, "_Test"), std::vector<AnsiString>{"starts with"});
    EXPECT_EQ(Column(*form->euFilter, tkCriteria, "_UICriteria"), std::vector<AnsiString>{"Acme"});
    EXPECT_EQ(Column(*form->euQuery, tkSelect, "_Field"), std::vector<AnsiString>{"Town (sites)"});
    EXPECT_EQ(form->euFilter->GetFilterText(), " _Name  LIKE 'Acme%'  ");
    EXPECT_TRUE(prompt->shown.empty());
}

TEST_F(MainFormKeptRowsTest, AKeptFileThatCannotBeReadIsSetAsideWithAMessage) {
    form->close();
    QApplication::processEvents();
    std::ofstream(Kept("Queries.eufr"), std::ios::binary | std::ios::trunc) << "not rows at all\r\n";
    form.reset();
    form = std::make_unique<TForm1>(nullptr, folder.Path());
    ASSERT_EQ(prompt->Texts().size(), 1u);
    EXPECT_NE(prompt->Texts()[0].find("Queries.eufr\" (it holds no WHERE section"), std::string::npos) << prompt->Texts()[0];
    EXPECT_TRUE(std::filesystem::exists(Kept("Queries.eufr.unreadable")));
    EXPECT_EQ(Column(*form->euQuery, tkCriteria, "_Field"), std::vector<AnsiString>{""});
}

} // namespace
} // namespace vux::test
