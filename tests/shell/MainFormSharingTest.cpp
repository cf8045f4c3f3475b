// The main window on a database file that other programs use at the same time: a second
// connection to the file stands for another program, with no busy wait of its own.
#include <QEventLoop>
#include <QTimer>
#include <sqlite3.h>

#include "EngineDatabase.h"
#include "MainFormFixture.h"
#include "OtherProgram.h"

namespace vux::test {
namespace {

class MainFormSharingTest : public MainFormFixture {
protected:
    std::filesystem::path File() const { return folder.FsPath() / "Demo.db"; }
    sqlite3* Handle() { return form->EDBDatabase1->Connection().Handle(); }
    // The event loop runs until it has waited for events a moment, as it does between actions.
    static void WaitForTheUser() {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    void PageDown() {
        form->vuxDBGrid1->SetFocus();
        QTest::keyClick(form->vuxDBGrid1, Qt::Key_PageDown);
    }
};

// On a rollback journal, where one statement left stepped would hold the file's shared lock,
// another program still gets its exclusive transaction once the window waits for the user.
TEST_F(MainFormSharingTest, TheWindowShowingCompaniesNeverStopsAnotherWriter) {
    WaitForTheUser();
    ExecuteSql(Handle(), "PRAGMA journal_mode = DELETE");
    PageDown();
    PageDown();
    WaitForTheUser();
    TOtherProgram other(File());
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(other.Run("BEGIN EXCLUSIVE"), SQLITE_OK);
        EXPECT_EQ(other.Run("UPDATE Companies SET _Name = 'Written elsewhere' WHERE _ID = 3"), SQLITE_OK);
        EXPECT_EQ(other.Run("COMMIT"), SQLITE_OK);
        PageDown();
        WaitForTheUser();
    }
    EXPECT_GT(form->EDBTable1->RecNo(), 40);
}

// A statement that fails, is refused or is cancelled leaves the grid with the rows it showed.
TEST_F(MainFormSharingTest, ACreateQueryThatFailsLeavesThePreviousResult) {
    ShowQueries();
    Press(form->vuxButton2);
    ASSERT_TRUE(form->EDBQuery1->Active());
    const AnsiString shown = form->EDBQuery1->SQL().Text();
    const int rows = form->EDBQuery1->RecordCount();

    form->vuxEUQGDefs1->SetTarget("NoSuchTable");
    Press(form->vuxButton2);
    ASSERT_EQ(prompt->shown.size(), 1u);
    EXPECT_NE(prompt->shown[0].text.find("NoSuchTable"), std::string::npos) << prompt->shown[0].text;
    ASSERT_TRUE(form->EDBQuery1->Active());
    EXPECT_EQ(form->EDBQuery1->SQL().Text(), shown);
    EXPECT_EQ(form->EDBQuery1->RecordCount(), rows);
    EXPECT_GT(form->vuxDBGrid2->DataLink().RecordCount(), 0);
}

} // namespace
} // namespace vux::test
