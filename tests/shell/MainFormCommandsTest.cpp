// "Filter On / Off" and "Create query" of the main window on a copy of the demonstration
// database: criteria, select lists and sort orders built in the window's generators with real
// clicks and keys, the buttons pressed with the mouse, and the rows compared with what SQLite
// finds for the same request written by hand.
#include "MainFormFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "CsvReader.h"
#include "Dialogs.h"
#include "TempFolder.h"

namespace vux::test {
namespace {

using MainFormCommandsTest = MainFormFixture;

TEST_F(MainFormCommandsTest, FilterWithoutCriteriaShowsEveryRowAndTheNextPressSwitchesItOff) {
    Press(form->vuxButton1);
    EXPECT_TRUE(form->EDBTable1->Filtered());
    EXPECT_EQ(form->EDBTable1->Filter().find_first_not_of(' '), AnsiString::npos) << form->EDBTable1->Filter();
    EXPECT_EQ(form->EDBTable1->RecordCount(), folder.Count("SELECT COUNT(*) FROM Companies"));
    Press(form->vuxButton1);
    EXPECT_FALSE(form->EDBTable1->Filtered());
    EXPECT_TRUE(prompt->shown.empty());
}

TEST_F(MainFormCommandsTest, CriteriaFilterTheGridToTheRowsSqliteFinds) {
    TvuxEUQG& generator = *form->euFilter;
    Choose(generator, tkCriteria, gcField, 1, {"Name"});
    Choose(generator, tkCriteria, gcTest, 1, {"starts with"});
    TypeInto(generator, tkCriteria, gcCriteria, 1, "B");
    Press(form->vuxButton1);
    ASSERT_TRUE(form->EDBTable1->Filtered());
    // Exactly the companies SQLite finds, in the table's order.
    const std::vector<AnsiString> ids = Values(*form->EDBTable1, "_ID");
    EXPECT_EQ(ids, Utf8ToAnsiAll(folder.Texts("SELECT _ID FROM Companies WHERE _Name LIKE 'B%' ORDER BY rowid")))
        << form->EDBTable1->Filter();
    EXPECT_GT(ids.size(), 10u);
}

TEST_F(MainFormCommandsTest, AfterClearGridTheRefusalIsShownAndTheTableIsFilteredWithAnEmptyText) {
    TvuxEUQG& generator = *form->euFilter;
    Choose(generator, tkCriteria, 0, 0, {"Clear grid"});
    Press(form->vuxButton1);
    ASSERT_FALSE(prompt->shown.empty());
    EXPECT_NE(prompt->Texts().back().find("No filter information specified"), std::string::npos);
    EXPECT_TRUE(form->EDBTable1->Filtered());
    EXPECT_EQ(form->EDBTable1->Filter(), "");
    EXPECT_EQ(form->EDBTable1->RecordCount(), folder.Count("SELECT COUNT(*) FROM Companies"));
}

// Two conditions with no AND or OR between them are refused before anything reaches the engine,
// in one message naming the row to change; the table and the query stay as they were.
TEST_F(MainFormCommandsTest, CriteriaWithoutALinkAreRefusedNamingTheRowAndChangeNothing) {
    const auto twoConditions = [&](TvuxEUQG& generator, std::vector<AnsiString> field) {
        Choose(generator, tkCriteria, gcField, 1, field);
        Choose(generator, tkCriteria, gcTest, 1, {"is empty"});
        QTest::keyClick(&Grid(generator, tkCriteria), Qt::Key_Down);
        Choose(generator, tkCriteria, gcField, 2, field);
        Choose(generator, tkCriteria, gcTest, 2, {"is not empty"});
    };
    const std::string refusal = "Criteria row 1: choose AND or OR in Link to join it to row 2";

    twoConditions(*form->euFilter, {"Parent"});
    Press(form->vuxButton1);
    ASSERT_EQ(prompt->shown.size(), 1u);
    EXPECT_EQ(prompt->shown[0].text, refusal);
    EXPECT_FALSE(form->EDBTable1->Filtered());
    EXPECT_EQ(form->EDBTable1->RecordCount(), folder.Count("SELECT COUNT(*) FROM Companies"));

    ShowQueries();
    Press(form->vuxButton2);
    const AnsiString before = form->EDBQuery1->SQL().Text();
    twoConditions(*form->euQuery, {"Companies", "Parent"});
    Press(form->vuxButton2);
    ASSERT_EQ(prompt->shown.size(), 2u);
    EXPECT_EQ(prompt->shown[1].text, refusal);
    EXPECT_EQ(form->EDBQuery1->SQL().Text(), before);
    EXPECT_TRUE(form->EDBQuery1->Active());
}

TEST_F(MainFormCommandsTest, CreateQueryWithNothingChosenSelectsEveryCompany) {
    ShowQueries();
    Press(form->vuxButton2);
    const AnsiString statement = form->EDBQuery1->SQL().Text();
    EXPECT_EQ(statement.substr(0, 9), "SELECT * ") << statement;
    EXPECT_NE(statement.find("Companies"), AnsiString::npos) << statement;
    ASSERT_TRUE(form->EDBQuery1->Active());
    EXPECT_EQ(form->EDBQuery1->RecordCount(), folder.Count("SELECT COUNT(*) FROM Companies"));
    EXPECT_GT(form->vuxDBGrid2->DataLink().RecordCount(), 0);
}

TEST_F(MainFormCommandsTest, AJoinedAndSortedQueryShowsItsRowsInOrderAndAnotherPressReplacesIt) {
    ShowQueries();
    TvuxEUQG& generator = *form->euQuery;
    Choose(generator, tkSelect, 1, 1, {"Companies", "Name"});
    QTest::keyClick(&Grid(generator, tkSelect), Qt::Key_Down);
    Choose(generator, tkSelect, 1, 2, {"Sites", "Town"});
    Choose(generator, tkSort, 1, 1, {"Town"});
    QTest::keyClick(&Grid(generator, tkSort), Qt::Key_Down);
    Choose(generator, tkSort, 1, 2, {"Name"});
    Press(form->vuxButton2);
    ASSERT_TRUE(form->EDBQuery1->Active()) << form->EDBQuery1->SQL().Text();
    // The statement sorts both descending, as the sort rows start.
    const std::string joined = "FROM Companies JOIN Sites ON Sites._fkCompanies = Companies._ID ";
    const std::string order = "ORDER BY Sites._Town DESC, Companies._Name DESC";
    EXPECT_EQ(Values(*form->EDBQuery1, "Town"), Utf8ToAnsiAll(folder.Texts("SELECT Sites._Town " + joined + order)));
    EXPECT_EQ(Values(*form->EDBQuery1, "Name"), Utf8ToAnsiAll(folder.Texts("SELECT Companies._Name " + joined + order)));

    // A second press runs the generator's new statement in place of the first.
    const AnsiString first = form->EDBQuery1->SQL().Text();
    Choose(generator, tkCriteria, gcField, 1, {"Companies", "Name"});
    Choose(generator, tkCriteria, gcTest, 1, {"starts with"});
    TypeInto(generator, tkCriteria, gcCriteria, 1, "B");
    Press(form->vuxButton2);
    EXPECT_NE(form->EDBQuery1->SQL().Text(), first);
    ASSERT_TRUE(form->EDBQuery1->Active());
    EXPECT_EQ(form->EDBQuery1->RecordCount(), folder.Count("SELECT COUNT(*) " + joined + "WHERE Companies._Name LIKE 'B%'"));
    EXPECT_TRUE(prompt->shown.empty());
}

TEST_F(MainFormCommandsTest, AStatementTheEngineRejectsShowsItsMessageAndTheWindowKeepsWorking) {
    ShowQueries();
    form->vuxEUQGDefs1->SetTarget("NoSuchTable");
    Press(form->vuxButton2);
    ASSERT_EQ(prompt->shown.size(), 1u);
    EXPECT_NE(prompt->shown[0].text.find("NoSuchTable"), std::string::npos) << prompt->shown[0].text;
    EXPECT_FALSE(form->EDBQuery1->Active());

    form->vuxEUQGDefs1->SetTarget("Companies");
    Press(form->vuxButton2);
    EXPECT_TRUE(form->EDBQuery1->Active());
    EXPECT_EQ(prompt->shown.size(), 1u);
}

// Ctrl+Shift+E exports the grid of the page shown: the query's rows, every one, as SQLite has them;
// a failed save is reported and costs nothing.
TEST_F(MainFormCommandsTest, CtrlShiftEExportsTheRowsOfTheGridShown) {
    ShowQueries();
    Press(form->vuxButton2);
    TTempFolder files;
    SetFileChooser([&](TFileDialogRequest& request) {
        request.FileName = files.Path() + "/companies.csv";
        return true;
    });
    form->vuxDBGrid2->SetFocus();
    QTest::keyClick(form->vuxDBGrid2, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    SetFileChooser({});
    std::ifstream input(files.FsPath() / "companies.csv", std::ios::binary);
    const TCsvRows rows = ReadCsv(std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()));
    ASSERT_EQ(static_cast<long long>(rows.size()), folder.Count("SELECT COUNT(*) FROM Companies") + 1);
    EXPECT_EQ(rows[0][0], form->vuxDBGrid2->Columns().Items(0)->Title().Caption());
    std::vector<AnsiString> names;
    for (std::size_t row = 1; row < rows.size(); ++row) names.push_back(Utf8ToAnsi(rows[row][1]));
    EXPECT_EQ(names, Utf8ToAnsiAll(folder.Texts("SELECT _Name FROM Companies ORDER BY rowid")));
    EXPECT_TRUE(prompt->shown.empty());

    // A file that may not be replaced: asked whether to replace it, the user says yes; the
    // message is shown, the file stays, the window works on.
    std::filesystem::permissions(files.FsPath() / "companies.csv", std::filesystem::perms::owner_read);
    const std::uintmax_t size = std::filesystem::file_size(files.FsPath() / "companies.csv");
    SetFileChooser([&](TFileDialogRequest& request) {
        request.FileName = files.Path() + "/companies.csv";
        return true;
    });
    prompt->answers = {mrYes};
    QTest::keyClick(form->vuxDBGrid2, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    SetFileChooser({});
    ASSERT_EQ(prompt->shown.size(), 2u);
    EXPECT_NE(prompt->shown[0].text.find("already exists"), std::string::npos) << prompt->shown[0].text;
    EXPECT_NE(prompt->shown[1].text.find("the file is read-only"), std::string::npos) << prompt->shown[1].text;
    EXPECT_EQ(std::filesystem::file_size(files.FsPath() / "companies.csv"), size);
    Press(form->vuxButton2);
    EXPECT_TRUE(form->EDBQuery1->Active());
}

} // namespace
} // namespace vux::test
