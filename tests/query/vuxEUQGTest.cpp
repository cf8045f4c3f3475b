// The generator panel's layout and the behaviour of its grids: the title bar, the SQL area and
// its heights, the visible grids, the current row's frame, the menu picture, Ctrl+Q and moving
// rows by dragging their indicator.
#include "Canvas.h"
#include "EUQGFixture.h"

namespace vux::test {
namespace {

class EUQGPanelTest : public EUQGFixture {};

// Collects title captions in column order so a grid's layout can be compared against an expected
// list.
std::vector<AnsiString> Titles(const TvuxDBGrid& grid) {
    std::vector<AnsiString> titles;
    for (int index = 0; index < grid.Columns().Count(); ++index)
        titles.push_back(grid.Columns().Items(index)->Title().Caption());
    return titles;
}

// A freshly shown panel is a filter generator.
TEST_F(EUQGPanelTest, AFilterGeneratorShowsTheCriteriaGridAloneUnderAHiddenTitleBar) {
    Show();
    EXPECT_FALSE(panel->TitleBar().isVisible());
    EXPECT_FALSE(panel->SqlAreaBuilt());
    EXPECT_EQ(Titles(Grid()), (std::vector<AnsiString>{"(", "Not", "Field", "Test", "Criteria", ")", "Link", "A=a"}));
    // Inside the one-pixel border the criteria grid fills the panel.
    EXPECT_EQ(Grid().Top(), 1);
    // The 2 is the one-pixel border at the top and at the bottom.
    EXPECT_EQ(Grid().Height(), panel->Height() - 2);
    EXPECT_TRUE(Grid().hasFocus());
}

TEST_F(EUQGPanelTest, ATitleSetAtRunTimeShowsTheBarAndAnEmptyOneHidesIt) {
    Show();
    panel->SetTitle("Companies filter");
    EXPECT_TRUE(panel->TitleBar().isVisible());
    // The 19-pixel bar pushes the grid down under the top border: 1 + 19 = 20.
    EXPECT_EQ(panel->TitleBar().Height(), 19);
    EXPECT_EQ(Grid().Top(), 1 + 19);
    panel->SetTitle("");
    EXPECT_FALSE(panel->TitleBar().isVisible());
    EXPECT_EQ(Grid().Top(), 1);
    // Switched off, a title does not show; switched on, the bar shows whatever its text.
    panel->SetTitleVisible(false);
    // With the title switched off, even a non-empty title keeps the bar hidden.
    panel->SetTitle("Hidden");
    EXPECT_FALSE(panel->TitleBar().isVisible());
    panel->SetTitleVisible(true);
    EXPECT_TRUE(panel->TitleBar().isVisible());
}

TEST_F(EUQGPanelTest, AnSqlGeneratorGivesHalfItsHeightToTheLowerArea) {
    // The type is set before Show, so the SQL area is built when the panel is first shown.
    panel->SeteuqgType(euqgSQL);
    Show();
    ASSERT_TRUE(panel->SqlAreaBuilt());
    panel->SetHeight(400);
    // Half of 400 is 200, which goes to the lower area; the right panel spans the same height.
    EXPECT_EQ(panel->LowerPanel().Height(), 200);
    EXPECT_EQ(panel->RightPanel().Height(), 200);
    // The sort and group grids share the right panel: 200 / 2 = 100, less half the splitter
    // between them.
    EXPECT_EQ(Grid(tkSort).Height(), 100 - panel->RightSplitter().Height() / 2);
    EXPECT_LT(panel->LowerSplitter().Height(), 10);
    EXPECT_LT(panel->RightSplitter().Height(), 10);
    // The lower splitter sits directly above the lower panel, and the criteria grid ends where the
    // splitter starts.
    EXPECT_EQ(panel->LowerSplitter().Top(), panel->LowerPanel().Top() - panel->LowerSplitter().Height());
    EXPECT_EQ(Grid().Top() + Grid().Height(), panel->LowerSplitter().Top());
    EXPECT_EQ(Titles(Grid(tkSelect)), (std::vector<AnsiString>{"Select List", "Title for Report"}));
    EXPECT_EQ(Titles(Grid(tkSort)), (std::vector<AnsiString>{"Sort Order", "ASC"}));
    EXPECT_EQ(Titles(Grid(tkGroup)), (std::vector<AnsiString>{"Group By"}));
    // The split is recomputed on resize: 600 gives 300.
    panel->SetHeight(600);
    EXPECT_EQ(panel->LowerPanel().Height(), 300);
}

TEST_F(EUQGPanelTest, WithOnlyTheSelectGridVisibleItFillsTheLowerAreaAndTheOtherTablesStayEmpty) {
    panel->SeteuqgType(euqgSQL);
    Show();
    panel->SetVisibleGrids({euqgSelect});
    EXPECT_TRUE(Grid(tkSelect).isVisible());
    EXPECT_FALSE(Grid(tkSort).isVisible());
    EXPECT_FALSE(Grid(tkGroup).isVisible());
    // With the sort and group grids hidden, the select grid takes the lower panel's whole width.
    EXPECT_EQ(Grid(tkSelect).Width(), panel->LowerPanel().Width());
    // Hidden grids' tables are emptied, while the select table keeps its single row.
    EXPECT_EQ(Table(tkSort).RecordCount(), 0);
    EXPECT_EQ(Table(tkGroup).RecordCount(), 0);
    EXPECT_EQ(Table(tkSelect).RecordCount(), 1);
    // Without the grouping grid the sort grid takes the right panel; the splitter goes.
    panel->SetVisibleGrids({euqgSelect, euqgOrder});
    EXPECT_TRUE(Grid(tkSort).isVisible());
    // With the group grid gone, the sort grid fills the right panel and no splitter is needed.
    EXPECT_FALSE(panel->RightSplitter().isVisible());
    EXPECT_EQ(Grid(tkSort).Height(), panel->RightPanel().Height());
}

TEST_F(EUQGPanelTest, LeavingSqlModeHidesTheLowerAreaAndEmptiesItsTables) {
    panel->SeteuqgType(euqgSQL);
    Show();
    panel->SeteuqgType(euqgFilter);
    EXPECT_FALSE(panel->LowerPanel().isVisible());
    // Every table of the lower area is emptied when filter mode returns.
    for (TvuxEUQGTable kind : {tkSelect, tkSort, tkGroup}) EXPECT_EQ(Table(kind).RecordCount(), 0);
    EXPECT_EQ(Grid().Height(), panel->Height() - 2);
    panel->SeteuqgType(euqgSQL);
    EXPECT_TRUE(panel->LowerPanel().isVisible());
    // Returning to SQL mode gives the lower area half the height again.
    EXPECT_EQ(panel->LowerPanel().Height(), panel->Height() / 2);
}

TEST_F(EUQGPanelTest, SwitchingToSqlModeAfterSetUpBuildsTheAreaAndOffersSelectableFields) {
    Show();
    // A panel that starts in filter mode builds the SQL area only when it is first switched to
    // SQL.
    EXPECT_FALSE(panel->SqlAreaBuilt());
    panel->SeteuqgType(euqgSQL);
    ASSERT_TRUE(panel->SqlAreaBuilt());
    const TStringList& offered = Grid(tkSelect).Columns().Items(0)->PickList();
    // The select list's choices begin with the target table's name, and joined tables such as
    // Sites follow.
    EXPECT_EQ(offered[0], "Companies");
    EXPECT_GE(offered.IndexOf("Sites"), 0);
}

TEST_F(EUQGPanelTest, TheFilterGeneratorOffersOnlyTargetFieldsBeforeTheFirstSitesField) {
    Show();
    // Column 2 is the Field column.
    const TStringList& offered = Grid().Columns().Items(2)->PickList();
    // One table: a flat list of captions without their suffix.
    EXPECT_GE(offered.IndexOf("Name"), 0);
    // With one table offered, choices carry no table names.
    EXPECT_LT(offered.IndexOf("Companies"), 0);
    // "ID (companies)" comes after a Sites field in the definitions.
    EXPECT_LT(offered.IndexOf("ID"), 0);
    // The opening-bracket column offers only a blank and "(".
    EXPECT_EQ(Grid().Columns().Items(0)->PickList().Text(), TStringList(" \n(").Text());
}

// The small columns are wide enough for their titles and their choices at the window's font,
// never narrower than their design widths.
TEST_F(EUQGPanelTest, TheSmallColumnsFitTheirValuesAtTheWindowsFont) {
    // A large font makes the columns widen beyond their design widths.
    form->Font().SetName("Arial");
    form->Font().SetHeight(22);
    panel->SeteuqgType(euqgSQL);
    Show();
    // Finds the column by field name, then checks that each choice and the title, each measured in
    // its own font plus a 4-pixel margin, fit within the width, and that the width is never below
    // the design width.
    const auto fits = [&](TvuxEUQGTable kind, const char* field, std::vector<const char*> texts, int designWidth) {
        TvuxDBColumn* column = nullptr;
        for (int index = 0; index < Grid(kind).Columns().Count(); ++index)
            if (Grid(kind).Columns().Items(index)->FieldName() == field) column = Grid(kind).Columns().Items(index);
        // An ASSERT inside the lambda returns only from the lambda, so the remaining calls still
        // run.
        ASSERT_NE(column, nullptr) << field;
        TCanvas measure;
        measure.Font().Assign(column->Font());
        for (const char* text : texts) EXPECT_GE(column->Width(), measure.TextWidth(text) + 4) << field << " " << text;
        measure.Font().Assign(column->Title().Font());
        EXPECT_GE(column->Width(), measure.TextWidth(column->Title().Caption()) + 4) << field;
        EXPECT_GE(column->Width(), designWidth) << field;
    };
    fits(tkCriteria, "_Link", {"AND", "OR"}, 35);
    fits(tkCriteria, "_Not", {"NOT"}, 35);
    fits(tkCriteria, "_lb", {"("}, 17);
    fits(tkCriteria, "_rb", {")"}, 17);
    // _Case and _Dir have no text choices, so only their titles and design widths are checked.
    fits(tkCriteria, "_Case", {}, 30);
    fits(tkSort, "_Dir", {}, 30);
}

TEST_F(EUQGPanelTest, TheCurrentRowIsFramedInBlueAcrossItsDataColumns) {
    Show();
    Grid().clearFocus(); // no focus frame over the row's right end at the grid's edge
    const QImage image = Grab(Grid());
    // CellRect takes column then row; row 1 is the first data row and column 0 is the indicator.
    const TRect first = Grid().CellRect(1, 1);
    const TRect last = Grid().CellRect(Grid().ColCount() - 1, 1);
    // TColor keeps its bytes in blue-green-red order, so 0xFF0000 is pure blue.
    const TColor blue = 0xFF0000;
    // These probes check the middle of the first cell's top and bottom edges, its left edge one
    // pixel in, and the right edge of the last cell.
    EXPECT_EQ(PixelAt(image, (first.Left + first.Right) / 2, first.Top), blue);
    EXPECT_EQ(PixelAt(image, (first.Left + first.Right) / 2, first.Bottom), blue);
    EXPECT_EQ(PixelAt(image, first.Left + 1, (first.Top + first.Bottom) / 2), blue);
    EXPECT_EQ(PixelAt(image, last.Right, (last.Top + last.Bottom) / 2), blue);
    // The indicator is not framed, nor are the insides of the row.
    const TRect indicator = Grid().CellRect(0, 1);
    EXPECT_NE(PixelAt(image, (indicator.Left + indicator.Right) / 2, indicator.Top), blue);
    // One pixel inside the first cell's right edge lies on an inner boundary, which is not framed.
    EXPECT_NE(PixelAt(image, first.Right - 1, (first.Top + first.Bottom) / 2), blue);
}

TEST_F(EUQGPanelTest, TheMenuPictureSitsInTheMiddleOfTheTitleRowsIndicatorCell) {
    Show();
    const QImage image = Grab(Grid());
    const TRect cell = Grid().CellRect(0, 0);
    // The picture's first line (13 pixels of dark blue) starts 6 pixels left of the middle.
    const int left = cell.Left + (cell.Width() - 13) / 2;
    // The picture is 11 pixels tall and is centred in the cell below its grid line.
    const int top = cell.Top + Grid().GridLineWidth() + (cell.Height() - 11) / 2;
    EXPECT_EQ(PixelAt(image, left, top), TColor(0x800000));
    // left + 6 is the middle of the 13-pixel line, and left - 1 lies just outside it.
    EXPECT_EQ(PixelAt(image, left + 6, top), TColor(0x800000));
    EXPECT_NE(PixelAt(image, left - 1, top), TColor(0x800000));
}

TEST_F(EUQGPanelTest, CtrlQShowsTheFilterTextInFilterModeAndTheStatementInSqlMode) {
    Show();
    QTest::keyClick(&Grid(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(prompt->shown.size(), 1u);
    EXPECT_EQ(prompt->shown[0].kind, "message");
    EXPECT_EQ(prompt->shown[0].text, panel->GetFilterText());

    panel->SeteuqgType(euqgSQL);
    // In SQL mode the key is pressed in the select grid; only the first nine characters of the
    // statement are compared.
    QTest::keyClick(&Grid(tkSelect), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(prompt->shown.size(), 2u);
    EXPECT_EQ(prompt->shown[1].text.substr(0, 9), "SELECT * ") << prompt->shown[1].text;
}

TEST_F(EUQGPanelTest, TheCaseMarkOfAWordSearchIsTickedAndStaysWhileOtherTestsToggleIt) {
    TvuxStrTable& table = Table();
    table.Edit();
    table.FieldByName("_Field")->SetAsString("Products");
    table.FieldByName("_Test")->SetAsString("has all");
    // "has all" on a CLOB field is a word search.
    table.FieldByName("_DataType")->SetAsString("CLOB");
    table.Post();
    Show();
    // Column 0 is the indicator, followed by the eight titled columns, so column 8 is "A=a".
    const int caseColumn = 8;
    TField& mark = *table.FieldByName("_Case");
    Click(tkCriteria, caseColumn, 1);
    EXPECT_TRUE(mark.AsBoolean());
    // For a word search a second click leaves the mark ticked.
    Click(tkCriteria, caseColumn, 1);
    EXPECT_TRUE(mark.AsBoolean());

    table.Edit();
    table.FieldByName("_Test")->SetAsString("is exactly");
    table.Post();
    // With "is exactly" each click toggles the mark.
    Click(tkCriteria, caseColumn, 1);
    EXPECT_FALSE(mark.AsBoolean());
    Click(tkCriteria, caseColumn, 1);
    EXPECT_TRUE(mark.AsBoolean());
}

TEST_F(EUQGPanelTest, DraggingTheThirdRowByItsIndicatorOntoTheFirstMovesItThere) {
    TvuxStrTable& table = Table();
    // After the existing row these add a "(" row with NOT and a " " row, giving "", "(", " ".
    for (const char* lb : {"(", " "}) {
        table.Append();
        table.FieldByName("_lb")->SetAsString(lb);
        table.FieldByName("_Not")->SetAsString(lb == AnsiString("(") ? "NOT" : "");
        table.Post();
    }
    // The first row is given a link, so the test can show that the link stays with its own row.
    table.First();
    table.Edit();
    table.FieldByName("_Link")->SetAsString("AND");
    table.Post();
    Show();
    Click(tkCriteria, 0, 1);
    const QPoint from = Centre(tkCriteria, 0, 3), to = Centre(tkCriteria, 0, 1);
    QTest::mousePress(&Grid(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&Grid(), to);
    QTest::mouseRelease(&Grid(), Qt::LeftButton, Qt::NoModifier, to);
    // The third row moves to the top, and "AND" moves down with its row to second place.
    EXPECT_EQ(Column(tkCriteria, "_lb"), (std::vector<AnsiString>{" ", "", "("}));
    EXPECT_EQ(Column(tkCriteria, "_Link"), (std::vector<AnsiString>{"", "AND", ""}));
    EXPECT_EQ(table.RecNo(), 0);
    // A drop onto the title row moves nothing and opens no menu.
    EXPECT_FALSE(WithDropDown(
        [&] {
            // The press is on row 2 and the release on the title row.
            QTest::mousePress(&Grid(), Qt::LeftButton, Qt::NoModifier, Centre(tkCriteria, 0, 2));
            QTest::mouseRelease(&Grid(), Qt::LeftButton, Qt::NoModifier, Centre(tkCriteria, 0, 0));
        },
        [](TfmDropDown&) {}));
    // The rows keep the order they had after the first drag.
    EXPECT_EQ(Column(tkCriteria, "_lb"), (std::vector<AnsiString>{" ", "", "("}));
}

} // namespace
} // namespace vux::test
