// The record lookup over the demonstration database and over fixed lists, driven with real
// clicks and keys.
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "Clipboard.h"
#include "CsvReader.h"
#include "Dialogs.h"
#include "DropDownHarness.h"
#include "EngineFixture.h"
#include "Input.h"
#include "PickerProbe.h"
#include "RecordingPrompt.h"
#include "TempFolder.h"
#include "TitleMarkProbe.h"
#include "flProgInfo.h"
#include "vuxButtons.h"
#include "vuxDBColumnFilter.h"
#include "vuxFileLookupForm.h"

namespace vux {
namespace {

using test::ClickCell;
using test::ClickOn;

// One call of the OnChoice handler: the key, the display text and the target. The defaulted
// comparison lets whole vectors of choices be compared in one check.
struct TChoice {
    AnsiString key, display, target;
    bool operator==(const TChoice&) const = default;
};
// Prints a choice in failure messages.
std::ostream& operator<<(std::ostream& out, const TChoice& c) {
    return out << "{" << c.key << " | " << c.display << " | " << c.target << "}";
}

// Each test builds a lookup form over the demonstration database or over a fixed list, and records
// every choice the form reports.
class FileLookupTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureUiApp(); }
    void TearDown() override {
        // The form is destroyed before Settle, so anything it posted while closing is handled
        // within this test.
        form.reset();
        test::Settle();
    }

    // A lookup over the demonstration database, set up and shown.
    void Open(const AnsiString& table, const AnsiString& map, const AnsiString& sql = {}, bool multi = false,
              const AnsiString& current = {}) {
        // Create replaces any earlier form, which the unique_ptr deletes. The settings must be in
        // place before Show, because Setup loads from them.
        Create();
        form->Settings().SetTableName(table);
        form->Settings().SetMap(map);
        form->Settings().SetSQL(sql);
        form->Settings().SetMultiSelect(multi);
        Show(current);
    }
    void OpenList(std::initializer_list<const char*> items, const AnsiString& current = {}) {
        Create();
        TStringList list;
        for (const char* item : items) list.Add(item);
        form->SetList(list);
        Show(current);
    }
    void Create() {
        form = std::make_unique<TvuxFileLookupForm>(nullptr);
        form->SetWantOnClose(caHide); // the test owns it
        form->Settings().SetSessionName("S1");
        form->Settings().SetDatabaseName("DB");
        // Each choice is appended, so a test can make several choices and compare them all at the
        // end.
        form->SetOnChoice([this](const AnsiString& key, const AnsiString& display, const AnsiString& target) {
            choices.push_back({key, display, target});
        });
    }
    void Show(const AnsiString& current) {
        // Setup loads the rows and ticks or selects the ones matching current. The events are then
        // processed so the form is laid out before any cell is measured.
        form->Setup(current);
        form->SetLeft(40);
        form->SetTop(40);
        form->Show();
        QApplication::processEvents();
    }

    AnsiString Cell(int col, int row) const { return form->fifTable->GetRedirectedCell(col, row - 1); }
    // Collects the column over the records listed, so a filter shortens it and a sort reorders it.
    std::vector<AnsiString> Column(int col) const {
        std::vector<AnsiString> cells;
        for (int position = 0; position < form->fifTable->RecordCount(); ++position)
            cells.push_back(form->fifTable->GetRedirectedCell(col, position));
        return cells;
    }
    void RightClickTitle(int col) {
        const TRect cell = form->Selections->CellRect(col, 0);
        QTest::mouseClick(form->Selections, Qt::RightButton, {}, QPoint(cell.Left + 5, cell.Top + 5));
    }
    // Sets a column filter through the drop-down a right click on the title opens: the test
    // checked, the value typed, then Enter. Returns what the drop-down showed when it opened:
    // the checked test's index and the value.
    std::pair<int, AnsiString> FilterColumn(int col, int test, const char* value) {
        std::pair<int, AnsiString> shown{-1, ""};
        QTimer::singleShot(0, [&, test, value] {
            TvuxDBColumnFilterForm* filter = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* found = dynamic_cast<TvuxDBColumnFilterForm*>(widget); found && found->isVisible()) filter = found;
            ASSERT_NE(filter, nullptr);
            shown = {filter->CompTest->FirstChecked(), filter->CompValue->Text()};
            const TRect box = filter->CompTest->CheckRect(test);
            QTest::mouseClick(filter->CompTest, Qt::LeftButton, {}, QPoint(box.Left + 4, box.Top + 4));
            filter->CompValue->SetText(value);
            filter->CompValue->SetFocus();
            QTest::keyClick(filter->windowHandle(), Qt::Key_Return);
        });
        RightClickTitle(col);
        test::Settle();
        return shown;
    }
    // Looks for the title mark 12 pixels in from the right edge of the column's title cell, in a
    // fresh grab of the grid.
    bool TitleShows(int col, bool filtered, TvuxSortType sortType) {
        const TRect cell = form->Selections->CellRect(col, 0);
        return test::ShowsTitleMark(test::Grab(*form->Selections), cell.Right - 12, cell.Top + 5, filtered, sortType);
    }

    test::TFixedLocaleAndClock locale{0};
    test::TScopedPrompt prompt;
    test::TDemoDatabase db;
    std::unique_ptr<TvuxFileLookupForm> form;
    std::vector<TChoice> choices;
};

// The descriptions of the Markets rows keyed 2 and 3, as the first test's choices show.
constexpr const char* kRetail = "Retail";
constexpr const char* kWholesale = "Wholesale and distribution";

TEST_F(FileLookupTest, ASingleChoiceByClickEnterOrDoubleClickReturnsKeyAndDisplay) {
    Open("Markets", "_ID,_MktDesc,_fkMarkets");
    // The map's first two names are selected. The third, _fkMarkets, is not a column of the
    // statement; it is the target each choice reports.
    EXPECT_EQ(form->Statement().Text(), "SELECT \"_ID\",\"_MktDesc\"\r\nFROM \"Markets\"\r\n");
    EXPECT_EQ(form->Records->Caption(), "Records: 15");
    EXPECT_EQ(form->SelInfo->Caption(), "Selected: 1");
    EXPECT_EQ(form->Selections->Row(), 1);
    // Three ways to choose: a click on row 3 and the choice button, a click on row 2 and Enter,
    // then a double click on row 5. A real double click arrives as a click followed by a double
    // click with the pointer over the cell, so the pointer is placed there first.
    ClickCell(*form->Selections, 1, 3);
    ClickOn(*form->MakeChoice);
    ClickCell(*form->Selections, 0, 2);
    form->Selections->SetFocus();
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    const TRect fifth = form->Selections->CellRect(1, 5);
    SetMouseCursorPos(form->Selections->ClientToScreen({fifth.Left + 4, fifth.Top + 4}));
    ClickCell(*form->Selections, 1, 5); // a double click's first click
    QTest::mouseDClick(form->Selections, Qt::LeftButton, {}, QPoint(fifth.Left + 4, fifth.Top + 4));
    EXPECT_EQ(choices, (std::vector<TChoice>{{"3", kWholesale, "_fkMarkets"},
                                             {"2", kRetail, "_fkMarkets"},
                                             {"5", "Public sector", "_fkMarkets"}}));
}

TEST_F(FileLookupTest, MapDefaultsAndAWholeStatement) {
    // A map of question marks selects every column, taking the first as the key and the second as
    // the display.
    Open("Markets", "?,?");
    EXPECT_EQ(form->Statement().Text(), "SELECT * \r\nFROM \"Markets\"\r\n");
    EXPECT_EQ(form->KeyColumn(), 0);
    EXPECT_EQ(form->DisplayColumn(), 1);
    // A whole statement with no table or map: its single column is the key and there is no
    // display, so the choice carries the key alone.
    Open("", "", "SELECT DISTINCT _MktDesc FROM Markets WHERE _ID < 4 ORDER BY _MktDesc");
    EXPECT_EQ(form->KeyColumn(), 0);
    EXPECT_EQ(form->DisplayColumn(), -1);
    ClickOn(*form->MakeChoice);
    EXPECT_EQ(choices, (std::vector<TChoice>{{"Manufacturing", "", ""}}));
}

TEST_F(FileLookupTest, ThreeTickedRowsAreReturnedJoinedAndTickedAgainOnReopening) {
    Open("Markets", "_ID,_MktDesc", "", true);
    // In a multiple pick, column 0 holds the ticks, so the data starts at column 1.
    EXPECT_EQ(form->FirstDataColumn(), 1);
    // The rows are ticked out of order, yet the result comes back in list order: 1, 3, 5.
    for (int row : {5, 1, 3}) ClickCell(*form->Selections, 0, row);
    EXPECT_EQ(form->SelInfo->Caption(), "Selected: 3");
    ClickCell(*form->Selections, 0, 2);
    ClickCell(*form->Selections, 0, 2); // ticked and unticked again
    ClickOn(*form->MakeChoice);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0], (TChoice{"1\r\n3\r\n5", "Manufacturing\r\n" + AnsiString(kWholesale) + "\r\nPublic sector", ""}));

    // Reopened with the earlier key text, the form ticks the same three rows; Column(0) shows True
    // on rows 1, 3 and 5 and blanks elsewhere.
    Open("Markets", "_ID,_MktDesc", "", true, choices[0].key);
    EXPECT_EQ(form->TickedCount(), 3);
    EXPECT_EQ(Column(0), (std::vector<AnsiString>{"True", "", "True", "", "True", "", "", "", "", "", "", "", "", "", ""}));
    // The tick column's title clears every tick, and then ticks every row.
    ClickCell(*form->Selections, 0, 0);
    EXPECT_EQ(form->SelInfo->Caption(), "Selected: 0");
    ClickCell(*form->Selections, 0, 0);
    EXPECT_EQ(form->SelInfo->Caption(), "Selected: 15");
}

TEST_F(FileLookupTest, AFixedListTicksTheCurrentValueWithoutRegardToCase) {
    // "alpha" and "GAMMA" tick Alpha and Gamma regardless of case, and the result uses the list's
    // own spelling.
    OpenList({"Alpha", "beta", "Gamma", "delta"}, "alpha\r\nGAMMA");
    EXPECT_EQ(form->SelInfo->Caption(), "Selected: 2");
    ClickCell(*form->Selections, 0, 4);
    ClickOn(*form->MakeChoice);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0], (TChoice{"Alpha\r\nGamma\r\ndelta", "", ""}));
    // A one-character separator found in the value splits it.
    Create();
    TStringList list("Alpha\r\nbeta\r\nGamma");
    form->SetList(list);
    form->SetMultiDelim(";");
    // "beta;gamma" splits at the semicolon into two values.
    Show("beta;gamma");
    EXPECT_EQ(form->TickedCount(), 2);
}

TEST_F(FileLookupTest, FocusedAndTickedRowsAreHighlightedAndBlankRowsStayEmpty) {
    OpenList({"Alpha", "beta", "Gamma"}, "gamma");
    const QImage image = test::Grab(*form->Selections);
    const auto background = [&](int col, int row) {
        const TRect cell = form->Selections->CellRect(col, row);
        return test::PixelAt(image, cell.Right - 2, cell.Top + 2);
    };
    // Row 1 is the focused row and Gamma in row 3 is the ticked row; beta in row 2 keeps the
    // window colour.
    EXPECT_EQ(background(1, 1), clAqua); // focused
    EXPECT_EQ(background(1, 2), ColorToRGB(clWindow));
    EXPECT_EQ(background(1, 3), clAqua); // ticked
    // The tick column's box: framed, ticked in the third row only.
    const TRect box = form->Selections->CellRect(0, 3);
    // The box is 13 pixels square and centred in the cell. Two pixels in from its edge, any pixel
    // other than the row's aqua means the tick was drawn.
    const int left = box.Left + (box.Width() - 13) / 2, top = box.Top + (box.Height() - 13) / 2;
    bool inked = false;
    for (int y = top + 2; y < top + 11; ++y)
        for (int x = left + 2; x < left + 11; ++x) inked = inked || test::PixelAt(image, x, y) != clAqua;
    EXPECT_TRUE(inked);
    // The same square in the unticked row must be white throughout.
    const TRect empty = form->Selections->CellRect(0, 2);
    bool emptyInked = false;
    for (int y = empty.Top + (empty.Height() - 13) / 2 + 2; y < empty.Top + (empty.Height() - 13) / 2 + 11; ++y)
        for (int x = empty.Left + (empty.Width() - 13) / 2 + 2; x < empty.Left + (empty.Width() - 13) / 2 + 11; ++x)
            emptyInked = emptyInked || test::PixelAt(image, x, y) != ColorToRGB(clWhite);
    EXPECT_FALSE(emptyInked);
}

TEST_F(FileLookupTest, EachTitleClickCyclesTheSortAndItsMark) {
    Open("Markets", "_ID,_MktDesc");
    // Row 3 becomes the remembered row. Sorting moves it, and the cursor follows it.
    ClickCell(*form->Selections, 1, 3); // the remembered row: Wholesale and distribution
    ClickCell(*form->Selections, 1, 0);
    EXPECT_EQ(Cell(1, 1), "Agriculture");
    EXPECT_TRUE(TitleShows(1, false, stAscending));
    ClickCell(*form->Selections, 1, 0);
    // Descending next: Wholesale and distribution rises to row 1, and the cursor, following it, is
    // at row 1.
    EXPECT_EQ(Cell(1, 1), kWholesale);
    EXPECT_EQ(form->Selections->Row(), 1); // the remembered row stays under the cursor
    EXPECT_TRUE(TitleShows(1, false, stDescending));
    ClickCell(*form->Selections, 0, 0);
    EXPECT_EQ(Cell(0, 1), "1");
    // Sorted as text, 10 to 15 would come before 2; sorted as numbers, 15 is last.
    EXPECT_EQ(Cell(0, 15), "15"); // whole numbers sort as numbers
    EXPECT_TRUE(TitleShows(0, false, stAscending));
    // Sorting by another column takes the mark off the first.
    EXPECT_FALSE(TitleShows(1, false, stDescending));
}

TEST_F(FileLookupTest, ARightClickFilterLeavesTheMatchingRowsAndMarksTheTitle) {
    test::TRecordingPrompt* shown = prompt.operator->();
    Open("Markets", "_ID,_MktDesc");
    ClickCell(*form->Selections, 0, 0); // sorted by _ID
    // Test 0 on a text column is "contains", which builds a like condition with % on both sides.
    FilterColumn(1, 0, "SERV");         // contains
    EXPECT_EQ(form->fifTable->Filter(), "_MktDesc like '%SERV%'");
    EXPECT_EQ(Column(1), (std::vector<AnsiString>{"Financial services", "Professional services"}));
    EXPECT_TRUE(TitleShows(1, true, stNone));
    EXPECT_TRUE(TitleShows(0, false, stAscending));
    // The title row plus the two matching rows.
    EXPECT_EQ(form->Selections->RowCount(), 3);

    FilterColumn(0, 0, "5"); // >=
    // Conditions join in column order.
    EXPECT_EQ(form->fifTable->Filter(), "_ID >= 5 AND _MktDesc like '%SERV%'");
    EXPECT_EQ(Column(1), std::vector<AnsiString>{"Professional services"});
    EXPECT_TRUE(TitleShows(0, true, stAscending));

    // "1x" is not a number, so the condition is refused with one message and the filter stays as
    // it was. The drop-down had shown column 0's test 0 and its value 5.
    EXPECT_EQ(FilterColumn(0, 2, "1x"), (std::pair<int, AnsiString>{0, "5"}));
    EXPECT_EQ(shown->Texts(), std::vector<std::string>{"Invalid filter condition"});
    EXPECT_EQ(form->fifTable->Filter(), "_ID >= 5 AND _MktDesc like '%SERV%'");

    // The drop-down shows a column's condition: the test and the value without its marks.
    EXPECT_EQ(FilterColumn(1, 1, "it's"), (std::pair<int, AnsiString>{0, "SERV"})); // starts; the quote is doubled
    EXPECT_EQ(form->fifTable->Filter(), "_ID >= 5 AND _MktDesc like 'it''s%'");
    EXPECT_TRUE(Column(1).empty());
    EXPECT_EQ(FilterColumn(1, 1, "(x"), (std::pair<int, AnsiString>{1, "it's"}));
    EXPECT_EQ(form->fifTable->Filter(), "_ID >= 5 AND _MktDesc like '(x%'");
    EXPECT_EQ(shown->Texts().size(), 1u);
    FilterColumn(1, 1, ""); // an empty value takes the condition away
    EXPECT_EQ(form->fifTable->Filter(), "_ID >= 5");
    EXPECT_FALSE(form->ColumnFiltered(1));
    // Eleven of the 15 rows have an _ID of 5 or more.
    EXPECT_EQ(Column(0).size(), 11u);
}

// The count tells the rows listed, which a filter changes; the selected count keeps every
// ticked row, listed or not.
TEST_F(FileLookupTest, TheRecordCountFollowsTheFilterAndTheSelectedCountStaysRight) {
    Open("Markets", "_ID,_MktDesc", "", true);
    EXPECT_EQ(form->Records->Caption(), "Records: 15");
    for (int row : {1, 2}) ClickCell(*form->Selections, 0, row);
    EXPECT_EQ(form->SelInfo->Caption(), "Selected: 2");
    // With the tick column first, column 2 holds the descriptions.
    FilterColumn(2, 0, "SERV");
    EXPECT_EQ(Column(2).size(), 2u);
    EXPECT_EQ(form->Records->Caption(), "Records: 2");
    // The rows ticked earlier, Manufacturing and Retail, are not listed under the filter, yet they
    // are still counted.
    EXPECT_EQ(form->SelInfo->Caption(), "Selected: 2");
    ClickCell(*form->Selections, 0, 1);
    EXPECT_EQ(form->SelInfo->Caption(), "Selected: 3");
    FilterColumn(2, 0, "");
    EXPECT_EQ(form->Records->Caption(), "Records: 15");
    EXPECT_EQ(form->SelInfo->Caption(), "Selected: 3");
}

TEST_F(FileLookupTest, TypingOverATextColumnJumpsToTheFirstRowStartingWithIt) {
    Open("Markets", "_ID,_MktDesc");
    // The pointer's position decides which column is typed over, here the descriptions.
    const TRect cell = form->Selections->CellRect(1, 2);
    SetMouseCursorPos(form->Selections->ClientToScreen({cell.Left + 3, cell.Top + 3}));
    // The typed text shows in lower case. The jump waits for a pause in typing, so the row is
    // still 1 at first and moves only after the wait.
    QTest::keyClicks(form->Selections, "pR");
    EXPECT_TRUE(form->LookingFor->Visible());
    EXPECT_EQ(form->LookingFor->Caption(), "pr");
    EXPECT_EQ(form->Selections->Row(), 1); // nothing yet
    QTest::qWait(700);
    EXPECT_EQ(Cell(1, form->Selections->Row()), "Professional services");
    EXPECT_FALSE(form->LookingFor->Visible());
    // Over the whole-number column typing does nothing.
    const TRect number = form->Selections->CellRect(0, 2);
    SetMouseCursorPos(form->Selections->ClientToScreen({number.Left + 3, number.Top + 3}));
    // With the pointer over the _ID column, a digit neither shows nor jumps.
    QTest::keyClicks(form->Selections, "1");
    EXPECT_FALSE(form->LookingFor->Visible());
}

TEST_F(FileLookupTest, AddingARecordWritesOneRowAndShowsIt) {
    Create();
    form->Settings().SetTableName("Markets");
    form->Settings().SetMap("_ID,_MktDesc");
    form->Settings().SetAddRecord(true);
    Show({});
    ASSERT_TRUE(form->AddNewRecord->Visible());
    const int height = form->Height();
    ClickOn(*form->AddNewRecord);
    // Only column 1 gets an editor, since the database numbers _ID.
    EXPECT_EQ(form->EntryColumns(), std::vector<int>{1}); // _ID is numbered by the database
    ASSERT_TRUE(form->Inserting->Visible());
    EXPECT_GT(form->Height(), height);
    TvuxEdit* editor = nullptr;
    for (int index = 0; index < form->Inserting->ControlCount(); ++index)
        if (auto* edit = dynamic_cast<TvuxEdit*>(form->Inserting->Controls(index))) editor = edit;
    ASSERT_NE(editor, nullptr);
    // A text holding a quote, semicolons and a comment mark must reach the table unchanged and
    // leave the other rows in place, which the count of 16 checks.
    test::Type(*editor, "Space'); DROP TABLE Markets; --");
    ClickOn(*form->DoInsert);
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM Markets"), "16");
    EXPECT_EQ(db.Value("SELECT _MktDesc FROM Markets WHERE _ID = 16"), "Space'); DROP TABLE Markets; --");
    EXPECT_EQ(form->fifTable->RecordCount(), 16);
    // The new row is listed at the end and selected, and the form returns to its earlier height.
    EXPECT_EQ(form->Selections->Row(), 16);
    EXPECT_EQ(Cell(0, 16), "16");
    EXPECT_EQ(Cell(1, 16), "Space'); DROP TABLE Markets; --");
    EXPECT_FALSE(form->Inserting->Visible());
    EXPECT_TRUE(form->AddNewRecord->Visible());
    EXPECT_EQ(form->Height(), height);
    // Cancelling writes nothing.
    ClickOn(*form->AddNewRecord);
    ClickOn(*form->CancelInsert);
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM Markets"), "16");
}

// Tables whose new row cannot be found by a row number (WITHOUT ROWID) and tables with a key
// of their own: the row is read back by its key, listed, and no failure is reported. The key is
// entered like any column, an INTEGER one too when the table has no row numbers for SQLite to
// assign it from.
TEST_F(FileLookupTest, AddingARecordToATableKeyedByItsOwnColumnsListsTheRow) {
    // Each case gives the key column's type, the table option, the row already present and the key
    // to add.
    struct Case {
        const char* keyType;
        const char* rowid;
        const char* first;
        const char* added;
    };
    for (const Case& c : {Case{"VARCHAR(10)", " WITHOUT ROWID", "A1", "B2"}, Case{"VARCHAR(10)", "", "A1", "B2"},
                          Case{"INTEGER", " WITHOUT ROWID", "1", "42"}}) {
        SCOPED_TRACE(std::string(c.keyType) + c.rowid);
        // The table is made afresh for each case, after form.reset at the end of the previous
        // pass.
        db.database.Execute("DROP TABLE IF EXISTS Codes");
        db.database.Execute(AnsiString("CREATE TABLE Codes (Code ") + c.keyType +
                            " NOT NULL PRIMARY KEY, Label VARCHAR(40), Rank INTEGER DEFAULT 7)" + c.rowid);
        db.database.Execute(AnsiString("INSERT INTO Codes (Code, Label) VALUES ('") + c.first + "', 'First')");
        prompt->shown.clear();
        Create();
        form->Settings().SetTableName("Codes");
        form->Settings().SetMap("Code,Label");
        form->Settings().SetSQL("SELECT Code, Label, Rank FROM Codes");
        form->Settings().SetAddRecord(true);
        Show({});
        ClickOn(*form->AddNewRecord);
        std::vector<TvuxEdit*> editors;
        for (int index = 0; index < form->Inserting->ControlCount(); ++index)
            if (auto* edit = dynamic_cast<TvuxEdit*>(form->Inserting->Controls(index))) editors.push_back(edit);
        // Code and Label get editors; Rank has a default and does not.
        ASSERT_EQ(editors.size(), 2u); // Rank has a default
        test::Type(*editors[0], c.added);
        test::Type(*editors[1], "Second");
        ClickOn(*form->DoInsert);
        // The failure text is built only when the check fails, so front() is called only when the
        // list has an entry.
        EXPECT_TRUE(prompt->shown.empty()) << prompt->Texts().front();
        EXPECT_EQ(db.Value("SELECT Code FROM Codes WHERE Label = 'Second'"), c.added);
        EXPECT_FALSE(form->Inserting->Visible());
        ASSERT_EQ(form->fifTable->RecordCount(), 2);
        EXPECT_EQ(Cell(0, 2), c.added);
        EXPECT_EQ(Cell(1, 2), "Second");
        EXPECT_EQ(Cell(2, 2), "7"); // the default, as the database holds it
        form.reset();
    }
}

TEST_F(FileLookupTest, AnInsertTheEngineRefusesShowsItsMessageAndKeepsTheEntry) {
    test::TRecordingPrompt* shown = prompt.operator->();
    Create();
    form->Settings().SetTableName("Markets");
    form->Settings().SetMap("_ID,_MktDesc");
    form->Settings().SetAddRecord(true);
    Show({});
    // The trigger rejects every insert into Markets with the message "closed".
    db.database.Execute("CREATE TRIGGER NoMore BEFORE INSERT ON Markets BEGIN SELECT RAISE(ABORT, 'closed'); END");
    ClickOn(*form->AddNewRecord);
    ClickOn(*form->DoInsert);
    ASSERT_EQ(shown->Texts().size(), 1u);
    EXPECT_NE(shown->Texts()[0].find("closed"), std::string::npos);
    // The entry panel stays open and no row was added.
    EXPECT_TRUE(form->Inserting->Visible());
    EXPECT_EQ(form->fifTable->RecordCount(), 15);
}

TEST_F(FileLookupTest, AStatementTheEngineRejectsReportsItsMessageAndClosesTheProgressStrip) {
    Create();
    form->Settings().SetSQL("SELECT _Nothing FROM Markets");
    try {
        form->Setup();
        ADD_FAILURE() << "the statement was accepted";
    } catch (const EDatabaseError& error) {
        // Setup throws the engine's error, and its message names the unknown column.
        EXPECT_NE(error.Message().find("_Nothing"), AnsiString::npos) << error.Message();
    }
    test::Settle();
    // No progress strip may remain among the top-level windows after the failure.
    for (QWidget* widget : QApplication::topLevelWidgets()) EXPECT_EQ(dynamic_cast<TflProgInfoForm*>(widget), nullptr);
    EXPECT_FALSE(form->SetupDone());
    EXPECT_FALSE(form->MainPanel->Visible());
}

// A lookup statement is opened, never executed: whatever it starts with, one that may write is
// refused with a message naming it, and the tables keep every row.
TEST_F(FileLookupTest, AStatementThatMayWriteIsRefusedAndChangesNothing) {
    // The counts are taken first, so the checks after the loop show that no statement changed a
    // row.
    const std::int64_t sites = db.RawCount("SELECT count(*) FROM Sites");
    const AnsiString name = db.Value("SELECT _Name FROM Companies WHERE _ID = 1");
    for (const char* sql : {"WITH x AS (SELECT 1) DELETE FROM Sites",
                            "WITH x AS (SELECT 1) UPDATE Companies SET _Name = 'Changed' WHERE _ID = 1",
                            "WITH x AS (SELECT 1) INSERT INTO Markets (_MktDesc) SELECT 'New' FROM x RETURNING _ID",
                            "SELECT 1; DELETE FROM Sites"}) {
        Create();
        form->Settings().SetSQL(sql);
        try {
            form->Setup();
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const EDatabaseError& error) {
            // The message names the statement or, when there are two statements, says that only
            // one can be run.
            EXPECT_TRUE(error.Message().find(sql) != AnsiString::npos ||
                        error.Message() == "Only one statement can be run at a time")
                << error.Message();
        }
        EXPECT_FALSE(form->SetupDone());
    }
    EXPECT_EQ(db.RawCount("SELECT count(*) FROM Sites"), sites);
    EXPECT_EQ(db.Value("SELECT _Name FROM Companies WHERE _ID = 1"), name);
    EXPECT_EQ(db.RawCount("SELECT count(*) FROM Markets WHERE _MktDesc = 'New'"), 0);

    // A WITH statement that only reads is still accepted.
    Open("", "", "WITH m AS (SELECT _ID, _MktDesc FROM Markets) SELECT * FROM m WHERE _ID <= 3");
    EXPECT_EQ(form->fifTable->RecordCount(), 3);
}

TEST_F(FileLookupTest, AConditionHoldingTheWordSelectIsAConditionOfTheTable) {
    // The word select inside the condition does not make it a whole statement; the condition goes
    // after the table and lists rows 1 and 2.
    Open("Markets", "_ID,_MktDesc", "_MktDesc NOT LIKE '%select%' AND _MktDesc <> 'Selected' AND _ID <= 2");
    EXPECT_EQ(Column(1), (std::vector<AnsiString>{"Manufacturing", "Retail"}));
}

// Values are data: every character, the marks of the filter language included, is found
// exactly where SQLite's instr() finds it (both sides compared in lower case, as the list is).
TEST_F(FileLookupTest, AColumnFilterFindsEveryCharacterOfItsValueAsItself) {
    // Adds names holding like-pattern marks, quotes, brackets and backslashes to Markets.
    for (const char* name : {"50% off", "100%", "%", "a_b", "ab", "O'Neil (Holdings)", "(", ")", "x\\y", "x\\%y", "Mr. (Smith"})
        db.database.Execute("INSERT INTO Markets (_MktDesc) VALUES (" + QuotedStr(name) + ")");
    // The expected rows come from a bound parameter, which instr reads as plain text: position 1
    // for "starts", any position for "contains".
    const auto matches = [&](const AnsiString& value, bool starts) {
        TSqliteStatement statement(db.Connection().Handle(),
                                   starts ? "SELECT _MktDesc FROM Markets WHERE instr(lower(_MktDesc), lower(?1)) = 1"
                                          : "SELECT _MktDesc FROM Markets WHERE instr(lower(_MktDesc), lower(?1)) > 0");
        statement.BindText(1, value);
        std::vector<AnsiString> names;
        while (statement.Step()) names.push_back(statement.Text(0));
        return names;
    };
    Open("", "", "SELECT _MktDesc, _ID FROM Markets");
    for (const char* value : {"%", "50% off", "0%", "_", "a_b", "'", "O'Neil", "(", ")", "(Holdings)", "\\", "\\%", "%%", "Mr. (Smith"}) {
        for (const char* test : {"contains", "starts"}) {
            // SetColumnFilter takes the test by name; each value must list exactly the rows instr
            // finds.
            ASSERT_TRUE(form->SetColumnFilter(0, test, value));
            EXPECT_EQ(Column(0), matches(value, AnsiString(test) == "starts")) << test << " " << value;
        }
    }
    // Through the drop-down, before a condition on another column that an open bracket must not
    // swallow, and shown again as typed.
    FilterColumn(0, 0, "(");
    FilterColumn(1, 1, "30"); // <=
    // Test 1 on the number column is <=. The bracket in the first condition must not take in the
    // second.
    EXPECT_EQ(form->fifTable->Filter(), "_MktDesc like '%(%' AND _ID <= 30");
    EXPECT_EQ(Column(0), (std::vector<AnsiString>{"O'Neil (Holdings)", "(", "Mr. (Smith"}));
    // Opened again, the drop-down shows each value as it was typed: first the earlier "(", then
    // "50%".
    EXPECT_EQ(FilterColumn(0, 0, "50%"), (std::pair<int, AnsiString>{0, "("}));
    EXPECT_EQ(FilterColumn(0, 0, "50%"), (std::pair<int, AnsiString>{0, "50%"}));
    EXPECT_EQ(Column(0), std::vector<AnsiString>{"50% off"});
}

// A user who answers every progress strip as it shows: Escape, or a click on its Cancel button
// when it has one.
class TStripAnswer : public QObject {
public:
    // Installed on the application, the filter sees every Show event. On a progress strip's Show
    // it counts the strip and answers it, then lets the event pass so the strip still shows.
    explicit TStripAnswer(bool click) : click_(click) { QApplication::instance()->installEventFilter(this); }
    ~TStripAnswer() override { QApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* receiver, QEvent* event) override {
        auto* strip = dynamic_cast<TflProgInfoForm*>(receiver);
        if (!strip || event->type() != QEvent::Show) return false;
        ++strips;
        TvuxButton* cancel = nullptr;
        for (int index = 0; index < strip->ControlCount(); ++index)
            if (auto* button = dynamic_cast<TvuxButton*>(strip->Controls(index)); button && button->Caption() == "Cancel")
                cancel = button;
        if (click_ && cancel) {
            // Clicked once the strip handles events while the statement runs.
            QMetaObject::invokeMethod(
                cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton, {}, QPoint(cancel->Width() / 2, cancel->Height() / 2)); },
                Qt::QueuedConnection);
        } else {
            // Escape is posted rather than sent, so it arrives once the strip takes events.
            QCoreApplication::postEvent(strip, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
        return false;
    }
    int strips = 0;

private:
    bool click_;
};

// A statement that runs long (a recursive one counting for minutes) shows the strip while it
// runs and is stopped from it; the lookup then reports the cancellation like any engine error.
TEST_F(FileLookupTest, ALongStatementIsCancelledFromTheProgressStrip) {
    for (const bool click : {false, true}) {
        // One pass answers with Escape, the other with a click on Cancel.
        TStripAnswer user(click);
        Create();
        // Minutes of counting: a strip that failed to stop it fails the test rather than hang it.
        form->Settings().SetSQL(
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 2000000000) SELECT count(*) FROM c");
        try {
            form->Setup();
            ADD_FAILURE() << "the statement ended";
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.Message(), "The statement was cancelled.");
        }
        EXPECT_FALSE(form->SetupDone());
        EXPECT_EQ(user.strips, 2); // the lookup's own, then the one that cancels
        test::Settle();
        for (QWidget* widget : QApplication::topLevelWidgets()) EXPECT_EQ(dynamic_cast<TflProgInfoForm*>(widget), nullptr);
    }
    // After a cancelled statement, an ordinary lookup still loads.
    Open("Markets", "_ID,_MktDesc");
    EXPECT_GT(form->fifTable->RecordCount(), 0);
}

// Records the texts the progress strip paints.
class TProgressWatcher : public QObject {
public:
    TProgressWatcher() { qApp->installEventFilter(this); }
    ~TProgressWatcher() override { qApp->removeEventFilter(this); }
    std::vector<AnsiString> texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only text panels whose window is a progress strip count. A caption equal to the last one
        // recorded is skipped, so texts holds each change once.
        auto* panel = dynamic_cast<TTextPanel*>(watched);
        if (event->type() == QEvent::Paint && panel && dynamic_cast<TflProgInfoForm*>(panel->window()) &&
            (texts.empty() || texts.back() != panel->Caption()))
            texts.push_back(panel->Caption());
        return false;
    }
};

TEST_F(FileLookupTest, TheProgressStripMovesWhileTheListLoads) {
    TProgressWatcher watcher;
    Open("Companies", "_ID,_Name"); // 3,000 companies
    // The strip must pass through at least five texts, fifty or more of them populating steps,
    // from the first text to the last.
    ASSERT_GE(watcher.texts.size(), 5u);
    EXPECT_EQ(watcher.texts.front(), "preparing lookup");
    EXPECT_EQ(watcher.texts.back(), "final setup");
    int populating = 0;
    for (const AnsiString& text : watcher.texts) populating += text.rfind("populating grid...", 0) == 0;
    EXPECT_GE(populating, 50);
    EXPECT_NE(std::find(watcher.texts.begin(), watcher.texts.end(), "populating grid...100%"), watcher.texts.end());
    EXPECT_NE(std::find(watcher.texts.begin(), watcher.texts.end(), "transfering to grid"), watcher.texts.end());
}

TEST_F(FileLookupTest, TwentySixRowsGetAScrollBarAndTheFormIsSizedForTwentyFive) {
    std::vector<AnsiString> texts;
    const auto open = [&](int count) {
        Create();
        TStringList list;
        for (int index = 0; index < count; ++index) list.Add("Item " + std::to_string(index));
        form->SetList(list);
        Show({});
    };
    open(25);
    EXPECT_EQ(form->Selections->ScrollBars(), ssNone);
    const int height = form->Height();
    // 26 row heights: the title row and the 25 items.
    EXPECT_EQ(height, (19 + 1) * 26 + 30 + 8);
    open(26);
    // A 26th item brings the scroll bar, and the height stays at 25 items.
    EXPECT_EQ(form->Selections->ScrollBars(), ssVertical);
    EXPECT_EQ(form->Height(), height);
    // The columns fill the form inside its frame, less the scroll bar and the line after each.
    EXPECT_EQ(form->Selections->ColWidths(0) + form->Selections->ColWidths(1), form->Width() - 2 - kScrollBarSize - 2);
    EXPECT_GE(form->Width(), 150);
}

TEST_F(FileLookupTest, ALookupDropsDownAndChoosesInsideItsLoop) {
    TForm opener(nullptr);
    opener.SetBounds(20, 20, 400, 300);
    opener.Show();
    Create();
    form->Settings().SetTableName("Markets");
    form->Settings().SetMap("_ID,_MktDesc");
    form->Setup();
    // From here the form is freed by its own close (caFree). The QPointer turns null once the form
    // is deleted, which the last check relies on.
    QPointer<TvuxFileLookupForm> guarded(form.release());
    guarded->SetWantOnClose(caFree);
    guarded->SetOnChoice([&](const AnsiString& key, const AnsiString& display, const AnsiString&) {
        choices.push_back({key, display, ""});
        // Closing from the choice handler ends the drop-down's loop.
        guarded->Close();
    });
    test::Drop(guarded, &opener, [&] {
        ClickCell(*guarded->Selections, 1, 2);
        QTest::keyClick(guarded->windowHandle(), Qt::Key_Return);
    }, {40, 60});
    test::Settle();
    EXPECT_EQ(choices, (std::vector<TChoice>{{"2", kRetail, ""}}));
    EXPECT_TRUE(guarded.isNull());
}

// The list's rows go out as shown: the ticked ones by Ctrl+C (tab text), all of them to a CSV
// file through the list's menu, hostile texts intact.
TEST_F(FileLookupTest, TheListsRowsAreCopiedAndExportedCellForCell) {
    // The current value ticks two of the four rows, 007 and a,b.
    OpenList({"a,b", "say \"hi\"", "\xA7 two\r\nlines", "007"}, "007\r\na,b");
    Clipboard().SetAsText("");
    // Ctrl+C copies the ticked rows as tab-separated text in list order; with Shift, the column
    // title comes first.
    QTest::keyClick(form->Selections, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(test::ReadCsv(Clipboard().AsText(), '\t'), (test::TCsvRows{{"a,b"}, {"007"}}));
    QTest::keyClick(form->Selections, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(test::ReadCsv(Clipboard().AsText(), '\t'), (test::TCsvRows{{"Item"}, {"a,b"}, {"007"}}));

    const TRect row = form->Selections->CellRect(1, 2);
    // A right click on a row opens the list's menu, which is closed again before the export.
    QTest::mouseClick(form->Selections, Qt::RightButton, {}, QPoint(row.Left + 5, row.Top + 5));
    EXPECT_TRUE(form->ListMenu().IsShowing());
    form->ListMenu().CloseMenu();

    test::TTempFolder folder;
    // The file chooser is replaced by one that names a file in the temporary folder and accepts.
    // It is reset after the export.
    SetFileChooser([&](TFileDialogRequest& request) {
        request.FileName = folder.Path() + "/list.csv";
        return true;
    });
    // The menu's fourth item writes every row, title first, to the chosen file.
    form->ListMenu().Items().Items(3)->Click();
    SetFileChooser({});
    std::ifstream input(folder.FsPath() / "list.csv", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    EXPECT_EQ(test::ReadCsv(written),
              (test::TCsvRows{{"Item"}, {"a,b"}, {"say \"hi\""}, {"\xC2\xA7 two\r\nlines"}, {"007"}}));
}

} // namespace
} // namespace vux
