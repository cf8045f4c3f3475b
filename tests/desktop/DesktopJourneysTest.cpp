// Journeys of the main window on a real desktop (run inside desktop-session.sh: Xvfb with the
// openbox window manager, Qt's xcb platform). Clicks and keys go through the X server with
// xdotool, so the window manager's frames, placement and focus take part. Each journey leaves a
// screenshot of its end in the journeys folder of the build.
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <QScreen>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BetweenValuesForm.h"
#include "ListValuesForm.h"
#include "MainFormFixture.h"
#include "QtBridge.h"
#include "luCode.h"
#include "vuxCalc.h"
#include "vuxDateTimePicker.h"
#include "vuxFileLookupForm.h"

namespace vux::test {
namespace {

// Input through the X server, as the user's own.
void XRun(const std::string& arguments) { ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments; }
void XClick(TPoint screen) {
    // A move waited for (--sync) that moves nothing waits until xdotool gives up.
    if (FromQPoint(QCursor::pos()) == screen) return XRun("click 1");
    XRun("mousemove --sync " + std::to_string(screen.X) + " " + std::to_string(screen.Y) + " click 1");
}
void XKeys(const std::string& keys) { XRun("key --delay 60 " + keys); }
void XType(const std::string& text) { XRun("type --delay 60 '" + text + "'"); }

// Where the X server shows the window (Qt's own idea of a pop-up's position can lag behind).
TRect OnScreen(QWidget& window) {
    const std::string command = "xwininfo -id " + std::to_string(window.winId());
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    int left = 0, top = 0, width = 0, height = 0;
    char line[256];
    while (fgets(line, sizeof line, pipe)) {
        sscanf(line, " Absolute upper-left X: %d", &left);
        sscanf(line, " Absolute upper-left Y: %d", &top);
        sscanf(line, " Width: %d", &width);
        sscanf(line, " Height: %d", &height);
    }
    pclose(pipe);
    return Bounds(left, top, width, height);
}

// How far (in pixels) a drop-down may stand from where it belongs.
constexpr int kNear = 3;
// How long a drop-down may take to close after the input that closes it went to the X server (a
// loaded machine running the sanitizers included).
constexpr int kCloseWithinMs = 10000;

class DesktopJourneys : public MainFormFixture {
protected:
    void SetUp() override {
        ASSERT_STREQ(std::getenv("QT_QPA_PLATFORM"), "xcb") << "run inside desktop-session.sh";
        MainFormFixture::SetUp();
        // Activated through the window manager, as a click on its title bar would.
        XRun("windowactivate --sync " + std::to_string(form->winId()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == form->windowHandle(); }, 10000));
        // The frame is placed once the window manager has framed the window.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry() != form->geometry(); }, 10000));
    }
    void TearDown() override {
        Shot(::testing::UnitTest::GetInstance()->current_test_info()->name());
        MainFormFixture::TearDown();
    }
    // The screen as the user sees it, into the journeys folder.
    static void Shot(const std::string& name) {
        // What the program has still to paint reaches the screen first (the picture is not checked).
        QCoreApplication::processEvents();
        QTest::qWait(100);
        QDir().mkpath(VUX_JOURNEY_SHOTS);
        QScreen* screen = QGuiApplication::primaryScreen();
        screen->grabWindow(0).save(QString::fromStdString(std::string(VUX_JOURNEY_SHOTS) + "/" + name + ".png"));
    }
    TPoint CellCentre(TvuxEUQG& generator, TvuxEUQGTable kind, int col, int row) {
        const TRect cell = Grid(generator, kind).CellRect(col, row);
        return Grid(generator, kind).ClientToScreen({(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
    }
    TRect CellOnScreen(TvuxEUQG& generator, TvuxEUQGTable kind, int col, int row) {
        const TRect cell = Grid(generator, kind).CellRect(col, row);
        const TPoint corner = Grid(generator, kind).ClientToScreen(cell.TopLeft());
        return Bounds(corner.X, corner.Y, cell.Width(), cell.Height());
    }
    // Runs open, which opens a drop-down with real input, and returns the drop-down's screen
    // rectangle, closing it with Escape; an empty rectangle when none opened.
    TRect DropDownAfter(const std::function<void()>& open) {
        TRect shown;
        WithDropDown(
            [&] {
                open();
                EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.IsEmpty() && !OpenDropDown(); }, 10000));
            },
            [&](TfmDropDown& dropDown) {
                // Read once it is on the screen with the keyboard, as the user meets it.
                WaitShownWithTheKeyboard(dropDown);
                shown = OnScreen(dropDown);
                XKeys("Escape");
            },
            kCloseWithinMs);
        return shown;
    }
    static void WaitShownWithTheKeyboard(TfmDropDown& dropDown) {
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return dropDown.windowHandle() && dropDown.windowHandle()->isExposed() &&
                   QGuiApplication::focusWindow() == dropDown.windowHandle() &&
                   OnScreen(dropDown).TopLeft() == FromQPoint(dropDown.mapToGlobal(QPoint(0, 0)));
        }, 10000)) << "the drop-down is not on the screen with the keyboard where the program placed it: X shows it at "
                   << OnScreen(dropDown).Left << "," << OnScreen(dropDown).Top << ", the program at "
                   << dropDown.mapToGlobal(QPoint(0, 0)).x() << "," << dropDown.mapToGlobal(QPoint(0, 0)).y();
    }
    // Clicks the cell with the real pointer and, in the pick list or menu it drops, the captions
    // level by level.
    void XChoose(TvuxEUQG& generator, TvuxEUQGTable kind, int col, int row, const std::vector<AnsiString>& captions) {
        ASSERT_TRUE(XInDropDown([&] { XClick(CellCentre(generator, kind, col, row)); },
                                [&](TfmDropDown& list) { ClickCaptions(list, captions); }))
            << "nothing dropped from column " << col;
    }
    // Runs open, which drops a picker through real input, and then inPicker inside it, waiting
    // until the picker has closed.
    bool XInDropDown(const std::function<void()>& open, const std::function<void(TfmDropDown&)>& inPicker) {
        bool dropped = false;
        return WithDropDown(
            [&] {
                open();
                EXPECT_TRUE(QTest::qWaitFor([&] { return dropped && !OpenDropDown(); }, 10000)) << "the picker stayed open";
            },
            [&](TfmDropDown& dropDown) {
                dropped = true;
                WaitShownWithTheKeyboard(dropDown);
                inPicker(dropDown);
            },
            kCloseWithinMs);
    }
    static void ClickCaptions(TfmDropDown& dropDown, const std::vector<AnsiString>& captions) {
        auto* list = dynamic_cast<TvuxMLPickForm*>(&dropDown);
        ASSERT_NE(list, nullptr);
        for (const AnsiString& caption : captions) {
            int target = -1;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                target = -1;
                for (int row = 0; row < list->Selections->RowCount(); ++row)
                    if (const TvuxPickRecord* record = list->RowRecord(row); record && record->Caption == caption) target = row;
                return target >= 0;
            }, 10000)) << "no item " << caption;
            XClickAt(*list->Selections, list->Selections->CellRect(1, target));
        }
    }
    static void XClickAt(TControl& control, const TRect& rect) {
        XClick(control.ClientToScreen({(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2}));
    }
    static void XClickOn(TControl& control) { XClickAt(control, Bounds(0, 0, control.Width(), control.Height())); }
    // Chooses the field and the test of the first criteria row and posts the row, so that the
    // Escape that leaves a cell cancels nothing.
    void ChooseCriterion(TvuxEUQG& generator, const std::vector<AnsiString>& field, const AnsiString& test) {
        Choose(generator, tkCriteria, gcField, 1, field);
        Choose(generator, tkCriteria, gcTest, 1, {test});
        if (Grid(generator, tkCriteria).EditorMode()) Grid(generator, tkCriteria).HideEditor();
        TvuxStrTable& rows = generator.Core().Table(tkCriteria);
        if (IsEditState(rows.State())) rows.Post();
    }
    // From the Companies grid Tab reaches the button and then the criteria grid, whose field cell
    // of the first row the arrows reach.
    void TabToTheFieldCell(TvuxEUQG& generator) {
        XClick(form->vuxDBGrid1->ClientToScreen({200, 60}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->vuxDBGrid1->hasFocus(); }, 10000))
            << "the click did not focus the Companies grid but " << FocusName();
        XKeys("Tab");
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->vuxButton1->hasFocus(); }, 10000))
            << "Tab did not reach the button but " << FocusName();
        XKeys("Tab");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Grid(generator, tkCriteria).FocusWithin(); }, 10000));
        XKeys("Home");
        for (int col = Grid(generator, tkCriteria).Col(); col < gcField; ++col) XKeys("Right");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Grid(generator, tkCriteria).Col() == gcField; }, 10000));
    }
    // Runs open, which shows the file dialog, and types the path into it with Enter.
    static void InFileDialog(const std::function<void()>& open, const std::string& path) {
        bool typed = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || QGuiApplication::focusWindow() != dialog->windowHandle()) return;
            poll.stop();
            typed = true;
            XRun("type --delay 20 '" + path + "'");
            XKeys("Return");
        });
        poll.start(20);
        open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return typed && !QApplication::activeModalWidget(); }, 10000)) << "no file dialog";
    }
    static std::string RowsText(TvuxStrTable& rows) {
        std::string text;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            for (const auto& field : rows.Fields()) text += field->AsString() + "|";
            text += "\n";
        }
        return text;
    }
    static std::string FocusName() {
        QWidget* focus = QApplication::focusWidget();
        auto* control = dynamic_cast<TControl*>(focus);
        return control ? control->Name() + " (" + typeid(*focus).name() + ")" : focus ? "a Qt widget" : "nothing";
    }
    bool AnyEditorOpen() {
        for (TvuxEUQG* generator : {form->euFilter, form->euQuery})
            for (TvuxEUQGTable kind : {tkCriteria, tkSelect, tkSort, tkGroup})
                if (Grid(*generator, kind).EditorMode()) return true;
        return false;
    }
    // The pick-list rule: right of and below the point where it fits the work area, else left
    // of or above it, else centred on it.
    static TPoint AtPointer(TPoint point, TSize size) {
        const TRect work = Screen().WorkAreaRect();
        const auto side = [](int at, int length, int low, int high) {
            if (at + length <= high) return at;
            if (at - length >= low) return at - length;
            return at - length / 2;
        };
        return {side(point.X, size.cx, work.Left, work.Right), side(point.Y, size.cy, work.Top, work.Bottom)};
    }
    // Opens the drop-down five times from the same place: it opens at the same spot each time,
    // and where expected says.
    // Opens a pick list or menu five times: each time it stands beside the point by the pick-list rule.
    void ExpectFiveTimesBeside(const std::function<void()>& open, TPoint point, const char* what) {
        ExpectFiveTimesAt(open, [&](const TRect& shown) {
            const TPoint expected = AtPointer(point, {shown.Width(), shown.Height()});
            EXPECT_NEAR(shown.Left, expected.X, kNear);
            EXPECT_NEAR(shown.Top, expected.Y, kNear);
        }, what);
    }
    void ExpectFiveTimesAt(TPoint click, const std::function<void(const TRect&)>& expected, const char* what) {
        ExpectFiveTimesAt([&] { XClick(click); }, expected, what);
    }
    void ExpectFiveTimesAt(const std::function<void()>& open, const std::function<void(const TRect&)>& expected,
                           const char* what) {
        TRect first;
        for (int time = 0; time < 5; ++time) {
            const TRect shown = DropDownAfter(open);
            ASSERT_FALSE(shown.IsEmpty()) << what << ": nothing dropped, time " << time + 1;
            if (time == 0) first = shown;
            EXPECT_EQ(shown.TopLeft(), first.TopLeft()) << what << ", time " << time + 1;
            expected(shown);
            // Escape again leaves the cell, and the pointer goes elsewhere, as a user's hand does.
            if (AnyEditorOpen()) XKeys("Escape");
            ASSERT_TRUE(QTest::qWaitFor([&] { return !AnyEditorOpen(); }, 10000));
            XRun("mousemove --sync 1300 700");
        }
    }
};

TEST_F(DesktopJourneys, TheMainWindowOpensWithItsTitleBarOnTheScreen) {
    const QRect frame = form->frameGeometry();
    const TRect work = Screen().WorkAreaRect();
    EXPECT_GE(frame.top(), work.Top);
    EXPECT_GE(frame.left(), work.Left);
    EXPECT_LE(frame.bottom() + 1, work.Bottom);
    EXPECT_LT(frame.top(), form->geometry().top()) << "no title bar above the client area";
}

TEST_F(DesktopJourneys, PickListsAndTheGeneratorMenuOpenAtThePointerEveryTime) {
    TvuxEUQG& generator = *form->euFilter;
    const TPoint field = CellCentre(generator, tkCriteria, gcField, 1);
    ExpectFiveTimesBeside([&] { XClick(field); }, field, "field list");
    XKeys("Escape");
    const TPoint menu = CellCentre(generator, tkCriteria, 0, 0);
    ExpectFiveTimesBeside([&] { XClick(menu); }, menu, "generator menu");
}

TEST_F(DesktopJourneys, APickListOpenedByTypingOpensBelowItsCellEveryTime) {
    TvuxEUQG& generator = *form->euFilter;
    TabToTheFieldCell(generator);
    const TRect cell = CellOnScreen(generator, tkCriteria, gcField, 1);
    ExpectFiveTimesBeside([] { XKeys("n"); }, {cell.Left, cell.Bottom}, "field list opened by a letter");
}

TEST_F(DesktopJourneys, CellPickersOpenAtTheirCellEveryTime) {
    struct Case {
        bool queries;
        std::vector<AnsiString> field;
        AnsiString test;
    };
    // The date picker, the record lookup and the calculator.
    const Case cases[] = {{false, {"Date created"}, "is exactly"}, {false, {"Parent"}, "is exactly"},
                          {true, {"Companies", "ID"}, "is exactly"}};
    for (const Case& test : cases) {
        if (test.queries) ShowQueries();
        TvuxEUQG& generator = test.queries ? *form->euQuery : *form->euFilter;
        ChooseCriterion(generator, test.field, test.test);
        const TRect cell = CellOnScreen(generator, tkCriteria, gcCriteria, 1);
        const TRect work = Screen().WorkAreaRect();
        ExpectFiveTimesAt(CellCentre(generator, tkCriteria, gcCriteria, 1), [&](const TRect& shown) {
            // Its left edge at the cell's, or its right edge at the cell's when it would pass the screen.
            EXPECT_TRUE(std::abs(shown.Left - cell.Left) <= kNear || std::abs(shown.Right - cell.Right) <= kNear)
                << shown.Left << " for the cell at " << cell.Left << ".." << cell.Right;
            // Its top at the cell's, or moved up to end at the bottom of the work area.
            EXPECT_TRUE(std::abs(shown.Top - cell.Top) <= kNear || std::abs(shown.Bottom - work.Bottom) <= kNear)
                << shown.Top << " for the cell at " << cell.Top;
        }, test.field.back().c_str());
    }
}

TEST_F(DesktopJourneys, TheBetweenPickerOpensAtThePointerEveryTime) {
    TvuxEUQG& generator = *form->euFilter;
    ChooseCriterion(generator, {"Date created"}, "is between");
    const TPoint click = CellCentre(generator, tkCriteria, gcCriteria, 1);
    ExpectFiveTimesAt(click, [&](const TRect& shown) {
        const TRect work = Screen().WorkAreaRect();
        TPoint expected = click;
        if (expected.X + shown.Width() > work.Right) expected.X -= generator.Width() - shown.Width();
        if (expected.Y + shown.Height() > work.Bottom) expected.Y -= shown.Height();
        EXPECT_NEAR(shown.Left, expected.X, kNear);
        EXPECT_NEAR(shown.Top, expected.Y, kNear);
    }, "between picker");
}

TEST_F(DesktopJourneys, TheKeyboardAloneBuildsACriterionSwitchesTheFilterOnAndSavesIt) {
    TvuxEUQG& generator = *form->euFilter;
    TabToTheFieldCell(generator);
    // Its first letter opens the list at that letter.
    const auto criteria = [&](const char* column) {
        return generator.Core().Table(tkCriteria).FieldByName(column)->AsString();
    };
    ASSERT_TRUE(XInDropDown([] { XKeys("n"); }, [](TfmDropDown&) { XKeys("Return"); }));
    EXPECT_EQ(criteria("_Field"), "Name");
    // Enter and the arrows move on from a cell filled from its list, as from any other cell.
    XKeys("Return Right");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Grid(generator, tkCriteria).Col() == gcTest; }, 10000));
    ASSERT_TRUE(XInDropDown([] { XKeys("s"); }, [](TfmDropDown&) { XKeys("Return"); }));
    EXPECT_EQ(criteria("_Test"), "starts with");
    XKeys("Return Right");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Grid(generator, tkCriteria).Col() == gcCriteria; }, 10000));
    XType("Hor");
    XKeys("Return shift+Tab");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->vuxButton1->hasFocus(); }, 10000));
    XKeys("space");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->EDBTable1->Filtered(); }, 10000));
    EXPECT_TRUE(form->vuxButton1->Down());
    const std::vector<AnsiString> names = Values(*form->EDBTable1, "_Name");
    ASSERT_FALSE(names.empty());
    for (const AnsiString& name : names) EXPECT_EQ(UpperCase(name.substr(0, 3)), "HOR") << name;
    Shot("KeyboardFilterOn");

    // Saved with the keys too: Shift+F10 opens the generator's menu, whose File level holds Save.
    XKeys("Tab");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Grid(generator, tkCriteria).FocusWithin(); }, 10000));
    const std::string path = (config.FsPath() / "keyboard.eufr").string();
    InFileDialog([&] {
        ASSERT_TRUE(XInDropDown([] { XKeys("shift+F10"); }, [](TfmDropDown&) { XKeys("f Return s Return"); }))
            << "Shift+F10 opened no menu; the keyboard is with " << FocusName();
    }, path);
    // (The menu journey loads such a file back.)
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

// One criterion per picker, joined with OR: a day clicked in the calendar, two bounds typed into
// the between picker, two names entered in the list picker and a parent company ticked in the
// record lookup. The filter finds what SQLite finds for the same conditions written by hand.
TEST_F(DesktopJourneys, EveryPickerFillsACriterionAndTheFilterFindsWhatSqliteFinds) {
    TvuxEUQG& generator = *form->euFilter;
    TvuxDBGrid& grid = Grid(generator, tkCriteria);
    const auto value = [&](const char* column) { return generator.Core().Table(tkCriteria).FieldByName(column)->AsString(); };
    // A new row below the current one, reached with the Down key.
    const auto nextRow = [&] {
        XChoose(generator, tkCriteria, gcLink, grid.Row(), {"OR"});
        const int row = grid.Row();
        // The first Down posts a row still being added; the next one adds a row.
        XKeys(generator.Core().Table(tkCriteria).State() == dsInsert ? "Down Down" : "Down");
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid.Row() == row + 1; }, 10000)) << "Down added no row";
    };
    const auto criterion = [&](const std::vector<AnsiString>& field, const AnsiString& test) {
        XChoose(generator, tkCriteria, gcField, grid.Row(), field);
        XChoose(generator, tkCriteria, gcTest, grid.Row(), {test});
    };
    const auto valueCell = [&] { return CellCentre(generator, tkCriteria, gcCriteria, grid.Row()); };

    // The calendar opens at today's year: back to 2004, then Tuesday 13 April.
    criterion({"Date created"}, "is exactly");
    ASSERT_TRUE(XInDropDown([&] { XClick(valueCell()); }, [&](TfmDropDown& dropDown) {
        auto* picker = dynamic_cast<TvuxDateTimePickerForm*>(&dropDown);
        ASSERT_NE(picker, nullptr);
        const int years = picker->Year() - 2004;
        for (int year = 0; year < years; ++year) XClickOn(*picker->YearMinus);
        ASSERT_TRUE(QTest::qWaitFor([&] { return picker->Year() == 2004; }, 10000)) << picker->Year();
        int day = -1;
        for (int col = 1; col < picker->DateGrid->ColCount(); ++col)
            if (picker->DateGrid->Cells(col, 4) == "13") day = col;
        ASSERT_GT(day, 0);
        XClickAt(*picker->DateGrid, picker->DateGrid->CellRect(day, 4));
        ASSERT_TRUE(QTest::qWaitFor([&] { return picker->Day() == 13 && picker->Month() == 4; }, 10000));
        XClickOn(*picker->SetDate);
    }));
    EXPECT_EQ(value("_UICriteria"), "13/04/2004");

    nextRow();
    criterion({"Date last altered"}, "is between");
    ASSERT_TRUE(XInDropDown([&] { XClick(valueCell()); }, [&](TfmDropDown& dropDown) {
        auto* between = dynamic_cast<TBetweenValuesForm*>(&dropDown);
        ASSERT_NE(between, nullptr);
        for (auto [edit, date] : {std::pair{between->datetime1(), "01/01/2008"}, std::pair{between->datetime2(), "31/01/2008"}}) {
            XClickOn(*edit);
            XKeys("ctrl+a");
            XType(date);
        }
        XClickOn(*between->AcceptBetween());
    }));
    EXPECT_EQ(value("_UICriteria"), "01/01/2008 .and. 31/01/2008");

    nextRow();
    criterion({"Name"}, "is in list");
    // Names the keyboard can type on any layout.
    const std::vector<std::string> names =
        folder.Texts("SELECT _Name FROM Companies WHERE _Name NOT GLOB '*[^a-zA-Z ]*' ORDER BY _ID LIMIT 2");
    ASSERT_EQ(names.size(), 2u);
    ASSERT_TRUE(XInDropDown([&] { XClick(valueCell()); }, [&](TfmDropDown& dropDown) {
        auto* list = dynamic_cast<TListValuesForm*>(&dropDown);
        ASSERT_NE(list, nullptr);
        for (const std::string& name : names) {
            XType(name);
            XKeys("Return");
        }
        XClickOn(*list->AcceptBetween());
    }));
    EXPECT_EQ(value("_UICriteria"), Utf8ToAnsi(names[0] + " .or. " + names[1]));

    nextRow();
    criterion({"Parent"}, "is exactly");
    AnsiString parent;
    ASSERT_TRUE(XInDropDown([&] { XClick(valueCell()); }, [&](TfmDropDown& dropDown) {
        auto* lookup = dynamic_cast<TvuxFileLookupForm*>(&dropDown);
        ASSERT_NE(lookup, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return lookup->fifTable->RecordCount() > 3; }, 10000));
        const TRect tick = lookup->Selections->CellRect(0, 3);
        XClick(lookup->Selections->ClientToScreen({tick.Left + 4, tick.Top + 4}));
        parent = lookup->fifTable->GetRedirectedCell(lookup->KeyColumn(), 2);
        XClickOn(*lookup->MakeChoice);
    }));
    ASSERT_FALSE(parent.empty());
    EXPECT_EQ(value("_RealCriteria"), parent);

    XClickOn(*form->vuxButton1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->EDBTable1->Filtered(); }, 10000)) << prompt->shown.size();
    EXPECT_TRUE(form->vuxButton1->Down());
    const std::vector<AnsiString> ids = Values(*form->EDBTable1, "_ID");
    EXPECT_EQ(ids, Utf8ToAnsiAll(folder.Texts(
                       "SELECT _ID FROM Companies WHERE _Created = '2004-04-13' OR _ModDate BETWEEN '2008-01-01' AND "
                       "'2008-01-31' OR _Name IN ('" + names[0] + "', '" + names[1] + "') OR _fkCompanies_Parent = " + parent + " ORDER BY rowid")))
        << form->EDBTable1->Filter() << RowsText(generator.Core().Table(tkCriteria));
    EXPECT_GT(ids.size(), 10u);
    EXPECT_TRUE(prompt->shown.empty());
}

// A join and a sort chosen in the select and sort grids, then a criterion whose number the
// calculator works out.
TEST_F(DesktopJourneys, CreateQueryJoinsTheSitesSortsByTownAndTakesACalculatedNumber) {
    const TRect tab = form->vuxPage2->TabRect();
    XClickAt(form->vuxPageHolder1->TabBar(), tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->euQuery->isVisible(); }, 10000));
    TvuxEUQG& generator = *form->euQuery;
    XChoose(generator, tkSelect, 1, 1, {"Companies", "Name"});
    XKeys("Down");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Grid(generator, tkSelect).Row() == 2; }, 10000)) << "Down added no row";
    XChoose(generator, tkSelect, 1, 2, {"Sites", "Town"});
    XChoose(generator, tkSort, 1, 1, {"Town"});
    XClickOn(*form->vuxButton2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->EDBQuery1->Active(); }, 10000)) << form->EDBQuery1->SQL().Text();
    // Sort rows start descending.
    const std::string rows = "FROM Companies JOIN Sites ON Sites._fkCompanies = Companies._ID ORDER BY Sites._Town DESC";
    EXPECT_EQ(Values(*form->EDBQuery1, "Town"), Utf8ToAnsiAll(folder.Texts("SELECT Sites._Town " + rows)));
    EXPECT_EQ(form->EDBQuery1->RecordCount(), folder.Count("SELECT COUNT(*) " + rows));

    // The sites of the company whose number the calculator works out.
    XChoose(generator, tkCriteria, gcField, 1, {"Companies", "ID"});
    XChoose(generator, tkCriteria, gcTest, 1, {"is exactly"});
    ASSERT_TRUE(XInDropDown([&] { XClick(CellCentre(generator, tkCriteria, gcCriteria, 1)); },
                            [&](TfmDropDown&) { XType("12*3+6="); }));
    EXPECT_EQ(generator.Core().Table(tkCriteria).FieldByName("_UICriteria")->AsString(), "42");
    XClickOn(*form->vuxButton2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->EDBQuery1->SQL().Text().find("= 42") != AnsiString::npos; }, 10000));
    ASSERT_TRUE(form->EDBQuery1->Active()) << form->EDBQuery1->SQL().Text();
    const std::string ofCompany42 =
        "FROM Companies JOIN Sites ON Sites._fkCompanies = Companies._ID WHERE Companies._ID = 42 ORDER BY Sites._Town DESC";
    EXPECT_EQ(Values(*form->EDBQuery1, "Town"), Utf8ToAnsiAll(folder.Texts("SELECT Sites._Town " + ofCompany42)));
    EXPECT_GT(form->EDBQuery1->RecordCount(), 0);
    EXPECT_TRUE(prompt->shown.empty());
}

// The generator's menu saves the criteria to a file named in the file dialog; after Clear all the
// menu loads them back and the filter finds the same rows.
TEST_F(DesktopJourneys, CriteriaSavedAndLoadedThroughTheMenuFilterTheSame) {
    TvuxEUQG& generator = *form->euFilter;
    XChoose(generator, tkCriteria, gcField, 1, {"Name"});
    XChoose(generator, tkCriteria, gcTest, 1, {"starts with"});
    XClick(CellCentre(generator, tkCriteria, gcCriteria, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Grid(generator, tkCriteria).EditorMode(); }, 10000));
    XType("Hor");
    XKeys("Return");
    const std::string path = (config.FsPath() / "journey.eufr").string();
    InFileDialog([&] { XChoose(generator, tkCriteria, 0, 0, {"File", "Save to file"}); }, path);
    ASSERT_TRUE(std::filesystem::exists(path));

    XChoose(generator, tkCriteria, 0, 0, {"Clear all"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return generator.Core().Table(tkCriteria).FieldByName("_Field")->AsString().empty(); }, 10000));
    InFileDialog([&] { XChoose(generator, tkCriteria, 0, 0, {"File", "Load from file"}); }, path);
    TvuxStrTable& criteria = generator.Core().Table(tkCriteria);
    criteria.First();
    EXPECT_EQ(criteria.FieldByName("_Field")->AsString(), "Name");
    EXPECT_EQ(criteria.FieldByName("_UICriteria")->AsString(), "Hor");

    XClickOn(*form->vuxButton1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->EDBTable1->Filtered(); }, 10000));
    EXPECT_EQ(Values(*form->EDBTable1, "_ID"),
              Utf8ToAnsiAll(folder.Texts("SELECT _ID FROM Companies WHERE _Name LIKE 'Hor%' ORDER BY rowid")));
    EXPECT_TRUE(prompt->shown.empty());
}

} // namespace
} // namespace vux::test
