// The demonstration program's main window on a copy of the demonstration database, shown on the
// offscreen platform and driven with real mouse events.
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "DemoProgramFolder.h"
#include "MainForm.h"
#include "RecordingPrompt.h"
#include "UiTestApp.h"
#include "vuxTabBar.h"

namespace vux::test {
namespace {

// Makes a folder read-only for its lifetime: by its permissions, and where they do not bind the
// user (root), by the file system's immutable flag. Available() is false when neither holds.
class TReadOnlyFolder {
public:
    // chmod 0555 takes away write for everyone. If a probe file can still be created, as it can
    // for root, the immutable flag is tried as well.
    explicit TReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder) {
        chmod(folder_.c_str(), 0555);
        if (Writable()) SetImmutable(true);
    }
    // The flag is cleared before the mode is restored, because an immutable folder does not accept
    // a change of mode; only then can the folder be deleted.
    ~TReadOnlyFolder() {
        SetImmutable(false);
        chmod(folder_.c_str(), 0755);
    }
    bool Available() { return !Writable(); }

private:
    // Writability is probed by creating a file. The probe is removed again so the folder's
    // contents stay as they were.
    bool Writable() {
        const std::filesystem::path probe = folder_ / "probe";
        const int fd = open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) return false;
        close(fd);
        std::filesystem::remove(probe);
        return true;
    }
    // Reads the folder's flags, sets or clears the immutable bit, and writes them back. Every
    // failure is silent, and Available() then reports whether the folder ended up read-only.
    void SetImmutable(bool on) {
        const int fd = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        close(fd);
    }
    std::filesystem::path folder_;
};

// Unlike MainFormFixture, each test here makes its own folder and window and does not wait for the
// table to open.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureUiApp(); }
    void TearDown() override { form.reset(); }

    // Creates the window on folder and shows it.
    void Start(const TDemoProgramFolder& folder) {
        form = std::make_unique<TForm1>(nullptr, folder.Path());
        form->Show();
        // Waits only until the window is exposed. The table is still closed at that point, because
        // it is opened by the timer.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Lets the timer tick (it fires 200 ms after the window was created).
    static void AfterStartUp() { QTest::qWait(400); }
    // Integer halves: a rectangle from 10 to 21 has its centre at 15.
    static QPoint Centre(const TRect& rect) { return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2}; }
    void ClickTab(TvuxPage* page) {
        QTest::mouseClick(&form->vuxPageHolder1->TabBar(), Qt::LeftButton, {}, Centre(page->TabRect()));
    }
    // A pixel of a tab's background, left of its caption.
    TColor TabPixel(TvuxPage* page) {
        const TRect tab = page->TabRect();
        // Three pixels in from the tab's left edge, at half its height, is tab background and not
        // caption.
        return PixelAt(Grab(form->vuxPageHolder1->TabBar()), tab.Left + 3, (tab.Top + tab.Bottom) / 2);
    }
    // A pixel of a button's background, left of its caption.
    static TColor ButtonPixel(TvuxButton& button) { return PixelAt(Grab(button), 5, button.Height() / 2); }

    TScopedPrompt prompt;
    std::unique_ptr<TForm1> form;
};

TEST_F(MainFormTest, StartUpStatementQuotesTheFolderAsAnSqlString) {
    EXPECT_EQ(DemoPathStatement("/opt/vux/"), "ALTER DATABASE Demo PATH '/opt/vux/'");
    // Each single quote is doubled inside the quoted SQL string, so o'neil becomes o''neil.
    EXPECT_EQ(DemoPathStatement("/home/o'neil/it's/"), "ALTER DATABASE Demo PATH '/home/o''neil/it''s/'");
}

TEST_F(MainFormTest, TimerOpensCompaniesOnceAfterTheDatabaseMovedIntoAFolderWithAQuote) {
    // The apostrophes in the folder's name exercise that quoting on the real start-up path.
    TDemoProgramFolder folder("o'neil's demo");
    Start(folder);
    // Creation moved "Demo" into the folder and left the opening to the timer.
    EXPECT_EQ(folder.DemoCataloguedIn(), folder.Path());
    EXPECT_EQ(form->EDBSession1->LocalConfigPath(), folder.Path());
    EXPECT_EQ(form->EDBSession1->LocalTempTablesPath(), folder.Path());
    EXPECT_FALSE(form->EDBTable1->Active());
    EXPECT_TRUE(form->Timer1->Enabled());

    // Gives the timer up to 2000 ms to open the table.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->EDBTable1->Active(); }, 2000));
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_TRUE(prompt->shown.empty());
    EXPECT_EQ(form->EDBTable1->RecordCount(), folder.Count("SELECT COUNT(*) FROM Companies"));
    // The grid shows the first screen of Companies from the first company on.
    EXPECT_GT(form->vuxDBGrid1->DataLink().RecordCount(), 10);
    // The current record after opening is the company with the smallest _ID.
    EXPECT_EQ(form->EDBTable1->FieldByName("_ID")->AsInteger(), folder.Count("SELECT MIN(_ID) FROM Companies"));

    // The timer fired once: a table closed afterwards stays closed.
    form->EDBTable1->Close();
    // Waits past the timer's interval again. A second firing would reopen the table.
    QTest::qWait(400);
    EXPECT_FALSE(form->EDBTable1->Active());
}

TEST_F(MainFormTest, FolderWithoutUsableDatabaseFilesShowsTheEnginesMessageAndAnEmptyGrid) {
    struct Case {
        const char* name;
        TDemoProgramFolder::TFiles files;
        bool readOnly;
        const char* message; // a part of the engine's message
    };
    const Case cases[] = {
        {"no files", TDemoProgramFolder::dfNone, false, "Database Demo does not exist"},
        {"no database file", TDemoProgramFolder::dfConfigOnly, false, "Cannot open the database file"},
        {"read-only folder", TDemoProgramFolder::dfAll, true, "database"},
    };
    for (const Case& test : cases) {
        // Marks any failure with the name of the case.
        SCOPED_TRACE(test.name);
        TDemoProgramFolder folder("demo", test.files);
        // Declared after folder, so at the end of each pass it is destroyed before the folder and
        // restores write access first.
        std::unique_ptr<TReadOnlyFolder> readOnly;
        if (test.readOnly) {
            readOnly = std::make_unique<TReadOnlyFolder>(folder.FsPath());
            // The case is skipped when neither the permissions nor the immutable flag made the
            // folder read-only.
            if (!readOnly->Available()) continue; // the file system cannot make it read-only
        }
        // Clears the messages of the previous case, so the next check counts only this case's
        // messages.
        prompt->shown.clear();
        Start(folder);
        AfterStartUp();
        ASSERT_EQ(prompt->shown.size(), 1u);
        EXPECT_EQ(prompt->shown[0].kind, "message");
        EXPECT_NE(prompt->shown[0].text.find(test.message), std::string::npos) << prompt->shown[0].text;
        EXPECT_FALSE(form->EDBTable1->Active());
        EXPECT_EQ(form->vuxDBGrid1->DataLink().RecordCount(), 0);
        // The window keeps working.
        ClickTab(form->vuxPage2);
        EXPECT_EQ(form->vuxPageHolder1->ActivePage(), form->vuxPage2);
        // The window goes before its folder at the end of the pass.
        form.reset();
    }
}

TEST_F(MainFormTest, AdministratorPasswordComesFromTheSettingAndIsOtherwiseEmpty) {
    TDemoProgramFolder folder;
    setenv(kAdminPasswordSetting, "s3cret", 1);
    form = std::make_unique<TForm1>(nullptr, folder.Path());
    EXPECT_EQ(form->EDBSession1->LoginUser(), "Administrator");
    EXPECT_EQ(form->EDBSession1->LoginPassword(), "s3cret");
    form.reset();
    // Removes the setting, so the second window finds none and later tests do not see the
    // password.
    unsetenv(kAdminPasswordSetting);
    form = std::make_unique<TForm1>(nullptr, folder.Path());
    EXPECT_EQ(form->EDBSession1->LoginPassword(), "");
}

TEST_F(MainFormTest, PagesHoldTheirGridsAndButtonsWhereTheWindowPutsThem) {
    TDemoProgramFolder folder;
    Start(folder);
    EXPECT_EQ(form->Caption(), "Form1");
    // 963 by 527 is the window's designed client size, and the page holder fills it.
    EXPECT_EQ(form->ClientRect(), Rect(0, 0, 963, 527));
    EXPECT_EQ(form->vuxPageHolder1->BoundsRect(), Rect(0, 0, 963, 527));
    EXPECT_EQ(form->vuxPage1->Caption(), "Filters");
    EXPECT_EQ(form->vuxPage2->Caption(), "Queries");
    EXPECT_EQ(form->vuxPageHolder1->ActivePage(), form->vuxPage1);
    EXPECT_EQ(form->vuxDBGrid1->BoundsRect(), Rect(0, 0, form->vuxPage1->Width(), 289));
    EXPECT_EQ(form->vuxButton1->BoundsRect(), Rect(16, 440, 116, 481));
    EXPECT_EQ(form->vuxButton1->Caption(), "Filter On / Off");
    EXPECT_EQ(form->euFilter->BoundsRect(), Rect(256, 296, 948, 496));
    EXPECT_EQ(form->euFilter->euqgType(), euqgFilter);
    EXPECT_EQ(form->euFilter->Definitions(), form->vuxEUQGDefs1);

    ClickTab(form->vuxPage2);
    ASSERT_EQ(form->vuxPageHolder1->ActivePage(), form->vuxPage2);
    const int width = form->vuxPage2->Width(), height = form->vuxPage2->Height();
    // The result grid takes the room above the button (it was designed 145 high, aligned top).
    EXPECT_EQ(form->vuxDBGrid2->BoundsRect(), Rect(0, 0, width, height - 311 - 40));
    EXPECT_GE(form->vuxDBGrid2->Height(), 145);
    EXPECT_EQ(form->vuxButton2->Caption(), "Create query");
    EXPECT_EQ(form->vuxButton2->Height(), 40);
    EXPECT_EQ(form->vuxButton2->Width(), width);
    // The generator at the bottom, the button right above it.
    EXPECT_EQ(form->euQuery->BoundsRect(), Rect(0, height - 311, width, height));
    EXPECT_EQ(form->euQuery->euqgType(), euqgSQL);
    EXPECT_EQ(form->euQuery->Definitions(), form->vuxEUQGDefs1);
    // The button sits directly above the generator, and the grid ends where the button begins.
    EXPECT_EQ(form->vuxButton2->Top(), height - 311 - 40);
}

TEST_F(MainFormTest, BothGridsShowAVerticalScrollBarWhenTheirRowsExceedTheGrid) {
    TDemoProgramFolder folder;
    Start(folder);
    AfterStartUp();
    const auto verticalBar = [](TvuxDBGrid& grid) -> QScrollBar* {
        for (QScrollBar* bar : grid.findChildren<QScrollBar*>())
            if (bar->orientation() == Qt::Vertical) return bar;
        return nullptr;
    };
    QScrollBar* companies = verticalBar(*form->vuxDBGrid1);
    ASSERT_TRUE(companies);
    ASSERT_GT(form->EDBTable1->RecordCount(), form->vuxDBGrid1->Height() / 18);
    EXPECT_TRUE(companies->isVisibleTo(form->vuxDBGrid1));

    ClickTab(form->vuxPage2);
    // Calls the click handler directly instead of sending a mouse click.
    form->vuxButton2Click(form->vuxButton2);
    QScrollBar* result = verticalBar(*form->vuxDBGrid2);
    ASSERT_TRUE(result);
    // Checks both directions: the bar is visible when the result has more rows than the grid fits,
    // and hidden otherwise.
    EXPECT_EQ(result->isVisibleTo(form->vuxDBGrid2),
              form->EDBQuery1->RecordCount() > form->vuxDBGrid2->Height() / 18 - 1);
}

TEST_F(MainFormTest, FilterButtonStaysDownWhileTheFilterIsOn) {
    TDemoProgramFolder folder;
    Start(folder);
    AfterStartUp();
    TvuxButton& button = *form->vuxButton1;
    const TColor up = ButtonPixel(button);
    // Each click toggles the filter, so the states run on, off, on.
    for (const bool filtered : {true, false, true}) {
        // (50, 20) lies inside the 100 by 41 button.
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(50, 20));
        ASSERT_EQ(form->EDBTable1->Filtered(), filtered);
        EXPECT_EQ(button.Caption(), "Filter On / Off");
        EXPECT_EQ(button.Down(), filtered);
        // Seen as long as it lasts: the pointer leaving the button does not lift it.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        EXPECT_EQ(ButtonPixel(button) != up, filtered);
    }
}

TEST_F(MainFormTest, ALargerWindowGivesItsRoomToTheGridsAndGeneratorsAndNeverShrinksBelowTheDesign) {
    TDemoProgramFolder folder;
    Start(folder);
    const int pageWidth = form->vuxPage1->Width(), pageHeight = form->vuxPage1->Height();
    const TRect generator = form->euFilter->BoundsRect(), button = form->vuxButton1->BoundsRect();
    const int dx = 340, dy = 230;
    // The window grows by dx and dy. The grid keeps its height of 289, the generator's right and
    // bottom edges move out, and the button moves down by dy without changing size.
    form->SetClientSize(963 + dx, 527 + dy);
    ASSERT_EQ(form->vuxPage1->Width(), pageWidth + dx);
    ASSERT_EQ(form->vuxPage1->Height(), pageHeight + dy);
    EXPECT_EQ(form->vuxDBGrid1->BoundsRect(), Rect(0, 0, pageWidth + dx, 289));
    EXPECT_EQ(form->euFilter->BoundsRect(), Rect(generator.Left, generator.Top, generator.Right + dx, generator.Bottom + dy));
    EXPECT_EQ(form->vuxButton1->BoundsRect(), button.Offset(0, dy));

    ClickTab(form->vuxPage2);
    const int height = form->vuxPage2->Height();
    EXPECT_EQ(form->vuxDBGrid2->BoundsRect(), Rect(0, 0, pageWidth + dx, height - 311 - 40));
    EXPECT_EQ(form->vuxButton2->BoundsRect(), Rect(0, height - 311 - 40, pageWidth + dx, height - 311));
    EXPECT_EQ(form->euQuery->BoundsRect(), Rect(0, height - 311, pageWidth + dx, height));

    // A size below the design is raised back to 963 by 527.
    form->SetClientSize(600, 400);
    EXPECT_EQ(form->ClientRect(), Rect(0, 0, 963, 527));
    EXPECT_EQ(form->vuxDBGrid2->Height(), form->vuxPage2->Height() - 311 - 40);
}

TEST_F(MainFormTest, ActiveTabStandsOutAndButtonsShowHoverAndPress) {
    TDemoProgramFolder folder;
    Start(folder);
    // The pixels of the active and the inactive tab are taken first, and a click on the other tab
    // must swap them.
    const TColor active = TabPixel(form->vuxPage1), other = TabPixel(form->vuxPage2);
    EXPECT_NE(active, other);
    ClickTab(form->vuxPage2);
    EXPECT_EQ(TabPixel(form->vuxPage2), active);
    EXPECT_EQ(TabPixel(form->vuxPage1), other);
    ClickTab(form->vuxPage1);

    TvuxButton& button = *form->vuxButton1;
    const TColor up = ButtonPixel(button);
    // Sending the enter event directly puts the button into its hover state without moving any
    // real pointer.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    const TColor over = ButtonPixel(button);
    // The down colour is taken while the press is still held, before the release.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(50, 20));
    const TColor down = ButtonPixel(button);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(50, 20));
    // The up, hover and pressed states each draw a different colour.
    EXPECT_NE(up, over);
    EXPECT_NE(up, down);
    EXPECT_NE(over, down);
    // The click switched the filter on: the button stays down while it is on.
    EXPECT_EQ(ButtonPixel(button), down);
}

} // namespace
} // namespace vux::test
