// The sort and filter marks in the data grid's titles.
#include "DBGridFixture.h"
#include "TitleMarkProbe.h"

namespace vux {
namespace {

using test::PixelAt;
using test::ShowsTitleMark;

// Column() is the grid's first column; Title() is cell (1, 0), the title cell to the right of the
// indicator column, which the tests treat as that column's title.
class TitleMarksTest : public test::DBGridFixture {
protected:
    // The options are set before Show() so that the first paint already draws title buttons;
    // eoTitleButtons is added to the current extended options rather than replacing them.
    void SetUp() override {
        DBGridFixture::SetUp();
        grid->SetOptions({dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs, dgAlwaysShowSelection});
        grid->SetExOptions(grid->ExOptions() + TExOptions{eoTitleButtons});
        Show();
    }
    TvuxDBColumn* Column() { return grid->Columns().Items(0); }
    TRect Title() { return grid->CellRect(1, 0); }
};

// Five filter and sort states have a mark. Each is painted in turn, and its mark is looked for 12
// pixels left of the title's right edge and 5 pixels below its top.
TEST_F(TitleMarksTest, EachTitleStateShowsItsMarkAtTheRightOfTheTitle) {
    struct Case {
        bool filtered;
        TvuxSortType sortType;
    };
    for (const Case c : {Case{false, stAscending}, Case{false, stDescending}, Case{true, stNone},
                         Case{true, stAscending}, Case{true, stDescending}}) {
        Column()->SetFiltered(c.filtered);
        Column()->SetSortType(c.sortType);
        const QImage image = Paint();
        EXPECT_TRUE(ShowsTitleMark(image, Title().Right - 12, Title().Top + 5, c.filtered, c.sortType))
            << c.filtered << " " << c.sortType;
        // The transparent parts let the title's gradient through.
        EXPECT_NE(PixelAt(image, Title().Right - 12 + 9, Title().Top + 5 + 9), TitleMark(c.filtered, c.sortType)->Pixel(9, 9));
    }
}

// TitleMark(false, stNone) is nullptr, so clearing the sort must give back the first image pixel
// for pixel. A right-justified title moves the mark to Left + 2, and nothing is left at the usual
// place.
TEST_F(TitleMarksTest, AnUnmarkedTitleShowsNoMarkAndARightAlignedOneHasItAtTheLeft) {
    EXPECT_EQ(TitleMark(false, stNone), nullptr);
    const QImage plain = Paint();
    Column()->SetSortType(stAscending);
    EXPECT_NE(Paint(), plain);
    Column()->SetSortType(stNone);
    EXPECT_EQ(Paint(), plain);

    Column()->Title().SetAlignment(taRightJustify);
    Column()->SetFiltered(true);
    Column()->SetSortType(stDescending);
    const QImage image = Paint();
    EXPECT_TRUE(ShowsTitleMark(image, Title().Left + 2, Title().Top + 5, true, stDescending));
    EXPECT_FALSE(ShowsTitleMark(image, Title().Right - 12, Title().Top + 5, true, stDescending));
}

// OnSortChanged fires only when SortType actually changes. Setting Filtered stores the flag but
// adds no report.
TEST_F(TitleMarksTest, SortChangesAreReportedOnceAndTheSameValueChangesNothing) {
    int reports = 0;
    grid->SetOnSortChanged([&](TObject*, TvuxDBColumn* column) {
        EXPECT_EQ(column, Column());
        ++reports;
    });
    Column()->SetSortType(stDescending);
    Column()->SetSortType(stDescending);
    EXPECT_EQ(reports, 1);
    Column()->SetFiltered(true);
    Column()->SetFiltered(true);
    EXPECT_TRUE(Column()->Filtered());
    EXPECT_EQ(reports, 1);
}

// The grid changes no mark on a click by itself. The handler toggles, so from stNone the first
// click gives stAscending and the second stDescending. A right click reports the grid as sender
// and keeps the mark.
TEST_F(TitleMarksTest, TitleClicksReachTheOwnerWhoDecidesTheMarks) {
    TColumn* clicked = nullptr;
    int rightClicks = 0;
    grid->SetOnTitleClick([&](TColumn* column) {
        clicked = column;
        auto* vuxColumn = static_cast<TvuxDBColumn*>(column);
        vuxColumn->SetSortType(vuxColumn->SortType() == stAscending ? stDescending : stAscending);
    });
    grid->SetOnRightClickTitle([&](TObject* sender) {
        EXPECT_EQ(sender, grid);
        ++rightClicks;
    });
    Click(1, 0);
    EXPECT_EQ(clicked, Column());
    EXPECT_EQ(Column()->SortType(), stAscending);
    Click(1, 0);
    EXPECT_EQ(Column()->SortType(), stDescending);
    QTest::mouseClick(grid, Qt::RightButton, {}, Centre(1, 0));
    EXPECT_EQ(rightClicks, 1);
    EXPECT_TRUE(ShowsTitleMark(Paint(), Title().Right - 12, Title().Top + 5, false, stDescending));
}

} // namespace
} // namespace vux
