// The generator's menus: the file commands through the file dialogs (answered here by a file
// chooser), the single-click drop-down switch, and the row commands on the current grid.
#include <filesystem>
#include <fstream>

#include "Dialogs.h"
#include "EUQGFixture.h"
#include "TempFolder.h"

namespace vux::test {
namespace {

// Puts a file chooser in place of the file dialogs for each test. It records every request and
// answers with `answer`, and TearDown restores the chooser that was there before.
class EUQGMenusTest : public EUQGFixture {
protected:
    void SetUp() override {
        EUQGFixture::SetUp();
        // The chooser records the request before deciding, so cancelled dialogs are counted too.
        // Returning false stands for Cancel.
        previousChooser = SetFileChooser([this](TFileDialogRequest& request) {
            requests.push_back(request);
            // A name typed once: the dialog shown again is cancelled.
            if (answerOnce && requests.size() > 1) return false;
            // An empty answer cancels every dialog, which is how the cancel test leaves both file
            // commands without effect.
            if (answer.empty()) return false;
            request.FileName = answer;
            return true;
        });
    }
    void TearDown() override {
        // Undoes SetUp in reverse order, so later tests get back the chooser that was installed
        // before this one.
        SetFileChooser(std::move(previousChooser));
        EUQGFixture::TearDown();
    }
    // Two criteria rows chosen and typed in the grid; the generator fills their hidden columns.
    void FillCriteria() {
        // Row 1 gets an opening bracket and an OR link, and row 2, reached with Down, gets the
        // closing bracket. Up returns to row 1 before any menu is used.
        Choose(tkCriteria, gcLb, 1, {"("});
        Choose(tkCriteria, gcField, 1, {"Name"});
        Choose(tkCriteria, gcTest, 1, {"is exactly"});
        TypeInto(tkCriteria, gcCriteria, 1, "Acme");
        Choose(tkCriteria, gcLink, 1, {"OR"});
        QTest::keyClick(&Grid(), Qt::Key_Down);
        Choose(tkCriteria, gcField, 2, {"Website"});
        Choose(tkCriteria, gcTest, 2, {"starts with"});
        TypeInto(tkCriteria, gcCriteria, 2, "www.acme");
        Choose(tkCriteria, gcRb, 2, {")"});
        QTest::keyClick(&Grid(), Qt::Key_Up);
    }
    // The result holds one vector per column, not per row. Index 2 is the _Field column of every
    // criteria row and index 9 is _DataType, so after FillCriteria element 2 is {"Name",
    // "Website"}.
    std::vector<std::vector<AnsiString>> Rows() {
        std::vector<std::vector<AnsiString>> rows;
        for (const char* field : {"_lb", "_Not", "_Field", "_Test", "_UICriteria", "_rb", "_Link", "_Case",
                                  "_RealCriteria", "_DataType", "_Collation", "_FTI"})
            rows.push_back(Column(tkCriteria, field));
        return rows;
    }

    TTempFolder folder;
    AnsiString answer;
    bool answerOnce = false;
    std::vector<TFileDialogRequest> requests;
    TFileChooser previousChooser;
};

TEST_F(EUQGMenusTest, SavedRowsComeBackIdenticalAndTheDialogsOfferSpecificationFiles) {
    Show();
    FillCriteria();
    // The hidden columns such as _DataType and _RealCriteria are already filled here, so the round
    // trip is checked on them too.
    const auto saved = Rows();
    ASSERT_EQ(saved[2], (std::vector<AnsiString>{"Name", "Website"}));
    ASSERT_EQ(saved[9], (std::vector<AnsiString>{"VARCHAR", "VARCHAR"}));
    answer = folder.Path() + "/spec";
    ASSERT_TRUE(ChooseFromMenu(tkCriteria, 0, {"File", "Save to file"}));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Save);
    EXPECT_EQ(requests[0].Filter, "Kpx Filter/Report|*.eufr");
    // The default extension is added to a name without one.
    ASSERT_TRUE(std::filesystem::exists(folder.FsPath() / "spec.eufr"));

    // Clearing must change the rows; otherwise the equality after loading would prove nothing.
    ASSERT_TRUE(ChooseFromMenu(tkCriteria, 0, {"Clear all"}));
    EXPECT_NE(Rows(), saved);
    // The extension is typed this time, because the save above wrote spec.eufr.
    answer = folder.Path() + "/spec.eufr";
    ASSERT_TRUE(ChooseFromMenu(tkCriteria, 0, {"File", "Load from file"}));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[1].Save);
    EXPECT_EQ(requests[1].Filter, "Kpx Filter/Report|*.eufr");
    EXPECT_EQ(Rows(), saved);
    EXPECT_TRUE(prompt->shown.empty());

    // The same rows load into the generator in SQL mode.
    panel->SeteuqgType(euqgSQL);
    // The load is started from the select grid's menu in SQL mode and still brings back the
    // criteria rows.
    ASSERT_TRUE(ChooseFromMenu(tkSelect, 0, {"Clear all"}));
    ASSERT_TRUE(ChooseFromMenu(tkSelect, 0, {"File", "Load from file"}));
    EXPECT_EQ(Rows(), saved);
}

TEST_F(EUQGMenusTest, ACancelledDialogChangesNothing) {
    Show();
    FillCriteria();
    const auto rows = Rows();
    answer.clear();
    // Both dialogs are shown and cancelled. No file appears in the folder and no message is shown.
    ASSERT_TRUE(ChooseFromMenu(tkCriteria, 0, {"File", "Save to file"}));
    ASSERT_TRUE(ChooseFromMenu(tkCriteria, 0, {"File", "Load from file"}));
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(Rows(), rows);
    EXPECT_TRUE(std::filesystem::is_empty(folder.FsPath()));
    EXPECT_TRUE(prompt->shown.empty());
}

TEST_F(EUQGMenusTest, AFileThatCannotBeReadOrWrittenIsReportedAndTheRowsStay) {
    Show();
    FillCriteria();
    const auto rows = Rows();
    {
        // Plain text in a file with the right extension: loading it shows one message and keeps
        // the current rows.
        std::ofstream(folder.FsPath() / "notes.eufr") << "Shopping list\r\nbread\r\n";
    }
    answer = folder.Path() + "/notes.eufr";
    ASSERT_TRUE(ChooseFromMenu(tkCriteria, 0, {"File", "Load from file"}));
    ASSERT_EQ(prompt->shown.size(), 1u);
    EXPECT_NE(prompt->shown[0].text.find("is not a specification file"), std::string::npos) << prompt->shown[0].text;
    EXPECT_EQ(Rows(), rows);

    // Saving into a folder that does not exist is reported with a message naming the path, and the
    // rows stay as they were.
    answer = folder.Path() + "/missing folder/spec.eufr";
    ASSERT_TRUE(ChooseFromMenu(tkCriteria, 0, {"File", "Save to file"}));
    ASSERT_EQ(prompt->shown.size(), 2u);
    EXPECT_NE(prompt->shown[1].text.find("missing folder"), std::string::npos) << prompt->shown[1].text;
    EXPECT_EQ(Rows(), rows);
}

// The name typed, with or without the extension: the question names the file that would be
// replaced; No brings the dialog back (cancelled here) and keeps the file, Yes replaces it. A
// name of no file asks nothing.
TEST_F(EUQGMenusTest, SavingOverAFileAsksAboutTheNameTheFileReallyGets) {
    Show();
    FillCriteria();
    answerOnce = true;
    const std::filesystem::path existing = folder.FsPath() / "spec.eufr";
    const AnsiString existingName = folder.Path() + "/spec.eufr";
    struct Case {
        const char* typed;
        int reply;
        bool asked, replaced;
    };
    // The cases are: No to the bare name, No to the name with its extension, Yes to the bare name,
    // and a new name that asks nothing.
    for (const Case& c : {Case{"spec", mrNo, true, false}, Case{"spec.eufr", mrNo, true, false},
                          Case{"spec", mrYes, true, true}, Case{"other", mrNo, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.typed << " reply " << c.reply);
        // Each pass starts from the same state: spec.eufr holds "kept" and other.eufr does not
        // exist.
        std::filesystem::remove(folder.FsPath() / "other.eufr");
        std::ofstream(existing) << "kept\r\n";
        requests.clear();
        prompt->shown.clear();
        prompt->answers = {c.reply};
        answer = folder.Path() + "/" + c.typed;
        ASSERT_TRUE(ChooseFromMenu(tkCriteria, 0, {"File", "Save to file"}));
        if (c.asked) {
            ASSERT_EQ(prompt->Texts(), (std::vector<std::string>{existingName + " already exists.\nDo you want to replace it?"}));
            // With answerOnce, the dialog reopened after No is cancelled, which gives two
            // requests. Yes saves at once, which gives one.
            EXPECT_EQ(requests.size(), c.reply == mrNo ? 2u : 1u);
        } else {
            EXPECT_TRUE(prompt->shown.empty());
        }
        // When asked, the existing file is checked. Otherwise other.eufr, just written, must not
        // start with "kept". getline stops at '\n', so the '\r' stays in firstLine.
        std::ifstream file(c.asked ? existing : folder.FsPath() / "other.eufr");
        std::string firstLine;
        std::getline(file, firstLine);
        EXPECT_EQ(firstLine == "kept\r", !c.replaced) << firstLine;
    }
}

TEST_F(EUQGMenusTest, SingleClickDropDownIsTickedAtFirstAndTogglesTheOptionOfEveryGrid) {
    panel->SeteuqgType(euqgSQL);
    Show();
    // While the option is on, the last grid-menu entry has extra text after "~99"; once it is
    // toggled off, that text is gone.
    EXPECT_EQ(panel->GridMenu().Strings(panel->GridMenu().Count() - 1), "Single Click DropDown~99,-1,VEC");
    for (TvuxEUQGTable kind : {tkCriteria, tkSelect, tkSort, tkGroup})
        EXPECT_TRUE(Grid(kind).ExOptions().Contains(eoAutoEditDropDown));
    // Choosing the entry from the sort grid's menu switches the option on all four grids, not just
    // the one clicked.
    ASSERT_TRUE(ChooseFromMenu(tkSort, 0, {"Single Click DropDown"}, Qt::RightButton));
    EXPECT_EQ(panel->GridMenu().Strings(panel->GridMenu().Count() - 1), "Single Click DropDown~99");
    for (TvuxEUQGTable kind : {tkCriteria, tkSelect, tkSort, tkGroup})
        EXPECT_FALSE(Grid(kind).ExOptions().Contains(eoAutoEditDropDown));
}

} // namespace
} // namespace vux::test

namespace vux::test {
namespace {

TEST_F(EUQGMenusTest, TheRowMenuOpensOnARightClickOnADataRowsIndicatorAndActsOnItsGrid) {
    panel->SeteuqgType(euqgSQL);
    Show();
    // A left click on a data row's indicator opens no menu.
    EXPECT_FALSE(WithDropDown([&] { Click(tkSort, 0, 1); }, [](TfmDropDown&) {}));
    ASSERT_TRUE(ChooseFromMenu(tkSort, 1, {"Add Row"}, Qt::RightButton));
    // The sort grid becomes current and only it gains a row; the criteria table still has its
    // single record.
    EXPECT_EQ(panel->Core().CurrentTable(), tkSort);
    // The new sort row comes after the blank one, ascending.
    EXPECT_EQ(Column(tkSort, "_Dir"), (std::vector<AnsiString>{"", "Yes"}));
    EXPECT_EQ(Table(tkCriteria).RecordCount(), 1);
    ASSERT_TRUE(ChooseFromMenu(tkSort, 1, {"Delete Current Row"}, Qt::RightButton));
    EXPECT_EQ(Table(tkSort).RecordCount(), 1);
}

// With no grid named, Shift+F10 acts on the criteria grid. The new row gets "Yes" in _Case and the
// selection stays on the first row.
TEST_F(EUQGMenusTest, ShiftF10OpensTheGridMenuFromTheKeyboard) {
    Show();
    ASSERT_TRUE(WithDropDown([&] { QTest::keyClick(&Grid(), Qt::Key_F10, Qt::ShiftModifier); },
                             [](TfmDropDown& menu) { ChooseByKeys(menu, {"Add Row"}); }));
    EXPECT_EQ(Table().RecordCount(), 2);
    EXPECT_EQ(Column(tkCriteria, "_Case"), (std::vector<AnsiString>{"", "Yes"}));
    EXPECT_EQ(Grid().SelectedIndex(), 0);
}

} // namespace
} // namespace vux::test
