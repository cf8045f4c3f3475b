// The data grid's copy keys and its own menu of copy and export, with real key and mouse events.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Clipboard.h"
#include "CsvReader.h"
#include "DBGridFixture.h"
#include "Dialogs.h"
#include "TempFolder.h"
#include "flProgInfo.h"
#include "vuxButtons.h"
#include "vuxCsvText.h"

namespace vux {
namespace {

// Exercises the grid's copy keys and menu over the fixture's records and reads the results back
// from the clipboard and from the written file.
class DBGridExportTest : public test::DBGridFixture {
protected:
    void SetUp() override {
        DBGridFixture::SetUp();
        // dgMultiSelect is what allows the Ctrl-click selections used below.
        grid->SetOptions({dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs, dgAlwaysShowSelection, dgMultiSelect});
        Show();
        // An empty clipboard keeps text left by an earlier test from satisfying a check.
        Clipboard().SetAsText("");
    }
    void TearDown() override {
        // A chooser set by ChooseFile may hold a pointer to a test's local request, so it is
        // dropped before the fixture tears down.
        SetFileChooser({});
        DBGridFixture::TearDown();
    }
    // Parses the clipboard as tab-separated rows; a cell may span lines, as the Notes value does.
    test::TCsvRows Pasted() { return test::ReadCsv(Clipboard().AsText(), '\t'); }
    TMenuItem* MenuItem(const AnsiString& captionStart) {
        TMenuItem& items = grid->GridMenu().Items();
        // rfind at position 0 is a prefix test, so the first top-level item whose caption begins
        // with captionStart is returned. If none matches, a non-fatal failure is recorded and
        // nullptr is returned.
        for (int index = 0; index < items.Count(); ++index)
            if (items.Items(index)->Caption().rfind(captionStart, 0) == 0) return items.Items(index);
        ADD_FAILURE() << "no item " << captionStart;
        return nullptr;
    }
    // The save dialog answers with the file and the chosen file type.
    void ChooseFile(const AnsiString& path, int filterIndex, TFileDialogRequest* asked = nullptr) {
        // path and filterIndex are copied into the lambda, and asked is copied as a pointer. The
        // request is copied into asked before being filled, so the test sees what the grid asked
        // for. Returning true accepts the dialog.
        SetFileChooser([=](TFileDialogRequest& request) {
            if (asked) *asked = request;
            request.FileName = path;
            request.FilterIndex = filterIndex;
            return true;
        });
    }
};

TEST_F(DBGridExportTest, CtrlCCopiesTheSelectedRowsAndCtrlShiftCTheTitlesToo) {
    // The Ctrl-clicks select records 2 and 4. Ctrl+C copies them without titles, one field per
    // cell.
    Click(1, 2, Qt::ControlModifier);
    Click(1, 4, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    const test::TCsvRows rows = Pasted();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"2", "Name 2", "True", "line one\r\nline two", "x"}));
    EXPECT_EQ(rows[1][1], "Name 4");

    // Adding Shift puts the title row first, so two records give three rows.
    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const test::TCsvRows titled = Pasted();
    ASSERT_EQ(titled.size(), 3u);
    EXPECT_EQ(titled[0], (std::vector<std::string>{"Id", "Name", "Active", "Notes", "Pic"}));
    EXPECT_EQ(titled[1][1], "Name 2");
}

TEST_F(DBGridExportTest, WithNoRowSelectedCtrlCCopiesTheCurrentCellOrWithRowSelectTheRow) {
    // Clearing the selection the click left makes Ctrl+C copy only the current cell, ended by CR
    // LF.
    Click(2, 3);
    grid->SelectedRows().Clear();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard().AsText(), "Name 3\r\n");
    // With Shift, the column title comes before the value.
    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Pasted(), (test::TCsvRows{{"Name"}, {"Name 3"}}));

    // With dgRowSelect, the whole current record is copied.
    grid->SetOptions(grid->Options() + TDBGridOptions{dgRowSelect});
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Pasted(), (test::TCsvRows{{"3", "Name 3", "False", "line one\r\nline two", "x"}}));
}

TEST_F(DBGridExportTest, ARightClickOpensTheGridsMenuUnlessTheOwnerHandlesRightClicks) {
    // A right click on a data cell opens the grid's own menu.
    QTest::mouseClick(grid, Qt::RightButton, Qt::NoModifier, Centre(2, 3));
    ASSERT_TRUE(grid->GridMenu().IsShowing());
    grid->GridMenu().CloseMenu();
    // The menu shows what can be done now: nothing is selected after a right click on a fresh grid.
    grid->SelectedRows().Clear();
    QTest::mouseClick(grid, Qt::RightButton, Qt::NoModifier, Centre(2, 3));
    // With no selected rows, the export-selected item is disabled.
    EXPECT_FALSE(MenuItem("Export selected rows")->Enabled());
    grid->GridMenu().CloseMenu();

    int rightClicks = 0;
    // Once an OnRightClick handler is set, it takes the click and the menu stays closed.
    grid->SetOnRightClick([&](TvuxDBColumn*) { ++rightClicks; });
    QTest::mouseClick(grid, Qt::RightButton, Qt::NoModifier, Centre(2, 3));
    EXPECT_EQ(rightClicks, 1);
    EXPECT_FALSE(grid->GridMenu().IsShowing());
}

TEST_F(DBGridExportTest, TheMenuExportsAllOrTheSelectedRowsThroughTheSaveDialog) {
    test::TTempFolder folder;
    const AnsiString path = folder.Path() + "/companies.csv";
    TFileDialogRequest asked;
    // Filter index 2 is chosen here; the file is then checked to start with a UTF-8 byte order
    // mark.
    ChooseFile(path, 2, &asked);
    MenuItem("Export all rows")->Click();
    EXPECT_TRUE(asked.Save);
    EXPECT_TRUE(asked.Options.Contains(ofOverwritePrompt));
    std::ifstream input(folder.FsPath() / "companies.csv", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    ASSERT_EQ(written.rfind(kUtf8ByteOrderMark, 0), 0u);
    const test::TCsvRows rows = test::ReadCsv(written.substr(kUtf8ByteOrderMark.size()));
    // The title row comes first, so kRows records give kRows + 1 rows and rows[kRows] is the last
    // record.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRows) + 1);
    EXPECT_EQ(rows[kRows][1], "Name 20");

    // Ctrl-clicking row 5 selects record 5 alone, so the selected export holds the titles and that
    // one record.
    Click(1, 5, Qt::ControlModifier);
    ChooseFile(path, 1);
    MenuItem("Export selected rows")->Click();
    std::ifstream again(folder.FsPath() / "companies.csv", std::ios::binary);
    const std::string selected((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_EQ(test::ReadCsv(selected), (test::TCsvRows{{"Id", "Name", "Active", "Notes", "Pic"},
                                                       {"5", "Name 5", "False", "line one\r\nline two", "x"}}));

    // A cancelled dialog writes nothing.
    SetFileChooser([](TFileDialogRequest&) { return false; });
    // ExportToCsv returns false when the chooser returns false.
    EXPECT_FALSE(grid->ExportToCsv(false));
}

// The strip a long export shows: its button "Cancel" and Escape both cancel, and while it shows
// it alone takes input.
TEST(ExportProgressStrip, CancelAndEscapeRaiseTheHandler) {
    // The strip is created with no parent and closed at the end.
    test::EnsureUiApp();
    auto* strip = new TflProgInfoForm(nullptr);
    int cancels = 0;
    strip->SetOnCancel([&](TObject*) { ++cancels; });
    strip->ShowText("exporting rows... 4096");
    // Once shown, the strip is application-modal, so only it receives input.
    EXPECT_EQ(strip->windowModality(), Qt::ApplicationModal);
    TvuxButton* cancel = nullptr;
    // The cancel button is found by type among the strip's controls; the last TvuxButton found is
    // the one kept.
    for (int index = 0; index < strip->ControlCount(); ++index)
        if (auto* button = dynamic_cast<TvuxButton*>(strip->Controls(index))) cancel = button;
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->Caption(), "Cancel");
    // A click at the button's centre, then Escape on the strip, each raise OnCancel once.
    QTest::mouseClick(cancel, Qt::LeftButton, {}, QPoint(cancel->Width() / 2, cancel->Height() / 2));
    EXPECT_EQ(cancels, 1);
    QTest::keyClick(strip, Qt::Key_Escape);
    EXPECT_EQ(cancels, 2);
    strip->Close();
    // Processing events lets the close take effect.
    QApplication::processEvents();
}

} // namespace
} // namespace vux
