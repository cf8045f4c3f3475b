// Editing, inserting and deleting through the data grid on the engine's Companies table.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "EngineTable.h"
#include "Forms.h"
#include "RecordingPrompt.h"
#include "UiTestApp.h"
#include "vuxDBGrid.h"

namespace vux {
namespace {

// Each test drives a grid over the Companies table of session S1, database DB, and checks what was
// stored through SQL queries on demo instead of through the grid's dataset.
class DBGridEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureUiApp();
        table.SetSessionName("S1");
        table.SetDatabaseName("DB");
        table.SetTableName("Companies");
        source.SetDataSet(&table);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 520, 320);
        grid = new TvuxDBGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(0, 0, 500, 300);
        // With the indicator in grid column 0 and titles in row 0, grid column 1 shows _ID, 2
        // shows _Name and 3 shows _fkMarkets, and row 1 is the first record.
        grid->SetOptions({dgEditing, dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs, dgConfirmDelete});
        // Removing eoDisableDelete and eoDisableInsert lets Ctrl+Delete and Down past the last
        // record act; the tests below rely on both.
        grid->SetExOptions(grid->ExOptions() - TExOptions{eoDisableDelete, eoDisableInsert, eoAutoEditDropDown});
        for (const char* name : {"_ID", "_Name", "_fkMarkets"}) grid->Columns().Add()->SetFieldName(name);
        grid->SetDataSource(&source);
        table.Open();
        form->Show();
        grid->SetFocus();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The grid is unlinked before the form that owns it is destroyed, and the table is closed
        // only after both are gone.
        grid->SetDataSource(nullptr);
        form.reset();
        table.Close();
    }
    // Returns the middle of a grid cell in grid pixels; for a cell spanning 10 to 110 across and
    // 20 to 38 down, the point is (60, 29).
    QPoint Centre(int col, int row) const {
        const TRect cell = grid->CellRect(col, row);
        return QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    }
    // Types text into the cell and closes the editor with Enter.
    void Type(int col, int row, const char* text) {
        // The click makes the cell current, F2 opens its editor, and selectAll makes the typed
        // text replace the old value. Return closes the editor but leaves the record in dsEdit, so
        // nothing is posted until the row is left.
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, Centre(col, row));
        QTest::keyClick(grid, Qt::Key_F2);
        // A failed ASSERT here returns only from Type; the calling test keeps running with the
        // failure recorded.
        ASSERT_TRUE(grid->InplaceEditor() && grid->EditorMode());
        grid->InplaceEditor()->selectAll();
        QTest::keyClicks(grid->InplaceEditor(), text);
        QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
    }
    // Reads the current record's key, which follows the grid's current row.
    AnsiString Id() const { return table.FieldByName("_ID")->AsString(); }
    // Counts rows with SQL through demo, so it sees what was written to the table and not unposted
    // changes.
    std::int64_t Count() { return demo.RawCount("SELECT COUNT(*) FROM Companies"); }

    // Because demo is declared first, it is built before table, source and form and destroyed
    // after them.
    test::TDemoDatabase demo;
    TEngineTable table;
    TDataSource source;
    std::unique_ptr<TForm> form;
    TvuxDBGrid* grid = nullptr;
};

TEST_F(DBGridEngineTest, AnEditedCellIsWrittenWhenTheRowIsLeft) {
    const std::int64_t before = Count();
    Type(2, 2, "Grid Edited Ltd");
    EXPECT_EQ(table.State(), dsEdit);
    // The key is read before Down moves the current record away from the edited one.
    const AnsiString id = Id();
    // Leaving the row posts the edit. An unchanged count shows it was an update and not a new row.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(demo.Value("SELECT _Name FROM Companies WHERE _ID = " + id), "Grid Edited Ltd");
    EXPECT_EQ(Count(), before);
}

TEST_F(DBGridEngineTest, ARefusedPostKeepsTheRowInEditStateAndShowsTheMessage) {
    // prompt collects each prompt the grid raises in shown and supplies replies from answers.
    test::TScopedPrompt prompt;
    const AnsiString firstId = Id();
    const std::int64_t before = Count();
    QTest::keyClick(grid, Qt::Key_Down);
    const AnsiString secondId = Id();
    Type(3, 2, "999999"); // a market that does not exist (the key column takes no editor)
    // The post fails on the unknown market, so the grid stays on the row in dsEdit and shows
    // exactly one message; no record was lost or added.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(table.State(), dsEdit);
    ASSERT_EQ(prompt->shown.size(), 1u);
    EXPECT_EQ(prompt->shown[0].kind, "message");
    EXPECT_FALSE(prompt->shown[0].text.empty());
    EXPECT_EQ(Count(), before);
    EXPECT_EQ(demo.Value("SELECT COUNT(*) FROM Companies WHERE _ID = " + firstId), "1");
    EXPECT_EQ(demo.Value("SELECT COUNT(*) FROM Companies WHERE _ID = " + secondId), "1");
    // Escape gives the change up.
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(table.State(), dsBrowse);
}

TEST_F(DBGridEngineTest, CtrlDeleteRemovesTheRecordFromTheFile) {
    test::TScopedPrompt prompt;
    // The single mrYes answers the dgConfirmDelete question.
    prompt->answers = {mrYes};
    // A company nothing refers to, at the end of the table.
    table.Append();
    table.FieldByName("_Name")->SetAsString("Doomed Ltd");
    table.Post();
    const std::int64_t before = Count();
    // Ctrl+End moves to the last record, which the name check confirms is the one just posted.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    const AnsiString id = Id();
    ASSERT_EQ(table.FieldByName("_Name")->AsString(), "Doomed Ltd");
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(prompt->Texts(), (std::vector<std::string>{"Delete a record?"}));
    EXPECT_EQ(Count(), before - 1);
    EXPECT_EQ(demo.Value("SELECT COUNT(*) FROM Companies WHERE _ID = " + id), "0");
}

TEST_F(DBGridEngineTest, DownAtTheEndAppendsARecordThatIsStoredOnce) {
    const std::int64_t before = Count();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    // Down on the last record starts an insert, which eoDisableInsert would otherwise block.
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(table.State(), dsInsert);
    QTest::keyClick(grid, Qt::Key_Right);
    // A letter typed on the grid opens the editor with that letter, so the rest of the name goes
    // straight to the editor.
    QTest::keyClicks(grid, "N");
    QTest::keyClicks(grid->InplaceEditor(), "ew Company");
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Down); // stores it and offers another new record
    QTest::keyClick(grid, Qt::Key_Up);   // which, untouched, goes
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(Count(), before + 1);
    // Exactly one row with this name shows that the second Down posted the record once and that Up
    // discarded the empty record it had begun.
    EXPECT_EQ(demo.Value("SELECT COUNT(*) FROM Companies WHERE _Name = 'New Company'"), "1");
}

} // namespace
} // namespace vux
