#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Forms.h"
#include "ImageList.h"
#include "Menus.h"
#include "UiTestApp.h"
#include "vuxPageHolder.h"
#include "vuxTabBar.h"

namespace vux {
namespace {

constexpr TColor kBarColour = clYellow;

TvuxTabStyle SolidStyle(TColor colour, TBorderStyle border = bsNone) {
    TvuxTabStyle style(nullptr);
    style.SetDirection(fdNone);
    style.SetSolidColor(colour);
    style.SetBorderStyle(border);
    return style;
}

class PageHolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureUiApp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 500, 300);
        holder = new TvuxPageHolder(form.get());
        holder->SetParent(form.get());
        holder->SetBounds(0, 0, 400, 200);
        holder->Font().SetName("Arial");
        holder->Font().SetHeight(11);
        holder->Font().SetQuality(fqNonAntialiased);
        holder->Settings().SetColor(kBarColour);
    }

    TvuxPage* AddPage(const AnsiString& caption) {
        auto* page = new TvuxPage(form.get());
        page->SetCaption(caption);
        page->SetParent(holder);
        return page;
    }
    std::vector<TvuxPage*> AddPages(int count) {
        std::vector<TvuxPage*> pages;
        for (int number = 1; number <= count; ++number) pages.push_back(AddPage("Page " + std::to_string(number)));
        return pages;
    }
    void ShowForm() {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    TvuxTabBar& Bar() { return holder->TabBar(); }
    static QPoint Centre(const TRect& rect) { return {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2}; }
    void Press(const TRect& rect, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(&Bar(), button, modifiers, Centre(rect));
    }
    void MoveOver(QPoint point) {
        QMouseEvent move(QEvent::MouseMove, point, Bar().mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&Bar(), &move);
    }
    void LeaveBar() {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&Bar(), &leave);
    }
    QImage BarShot() { return test::Grab(Bar()); }
    TColor BarPixel(int x, int y) { return test::PixelAt(BarShot(), x, y); }
    // Whether a painted tab lies wholly before the arrow buttons.
    bool ClearOfArrows(const TvuxPage* page) {
        return page->TabRect().IsEmpty() || page->TabRect().Right <= Bar().ArrowRect(taPrevious).Left;
    }

    std::unique_ptr<TForm> form;
    TvuxPageHolder* holder = nullptr;
};

TEST_F(PageHolderTest, TwoPagesFitSideBySideAndF4DoesNothingWithoutTheCloseButton) {
    TvuxPage* filters = AddPage("Filters");
    TvuxPage* queries = AddPage("Queries");
    int closeQueries = 0;
    holder->SetOnPageClose([&](TObject*, int, TvuxPageCloseAction&) { ++closeQueries; });
    ShowForm();

    ASSERT_EQ(holder->PageCount(), 2);
    EXPECT_EQ(holder->ActivePage(), filters);
    EXPECT_TRUE(filters->isVisible());
    EXPECT_FALSE(queries->isVisible());
    EXPECT_FALSE(Bar().Overflow());
    EXPECT_EQ(Bar().BoundsRect(), Rect(0, 0, 400, 24));
    EXPECT_EQ(filters->BoundsRect(), Rect(0, 24, 400, 200));
    // Tabs start at StartOffset, TopOffset below the bar's edge, one after the other; each is its
    // caption plus two insets and its border.
    TCanvas measure;
    measure.Font().Assign(holder->Font());
    EXPECT_EQ(filters->TabRect(), Rect(0, 2, measure.TextWidth("Filters") + 2 * 8 + 2, 24));
    EXPECT_EQ(queries->TabRect().Left, filters->TabRect().Right);
    EXPECT_EQ(queries->TabRect().Width(), measure.TextWidth("Queries") + 18);

    holder->SetFocus();
    QTest::keyClick(holder, Qt::Key_F4);
    EXPECT_EQ(holder->PageCount(), 2);
    EXPECT_EQ(holder->ActivePage(), filters);
    EXPECT_EQ(closeQueries, 0);
}

TEST_F(PageHolderTest, CollectingSortsByPageIndexAndActivatesTheFirstVisibleTab) {
    TvuxPage* third = AddPage("Third");
    third->SetPageIndex(7);
    TvuxPage* first = AddPage("First");
    first->SetPageIndex(0);
    first->SetTabVisible(false);
    TvuxPage* second = AddPage("Second");
    second->SetPageIndex(3);
    int changes = 0;
    holder->SetAfterChange([&](TObject*, int) { ++changes; });
    // Until loading the pages are in parenting order and keep their indices.
    EXPECT_EQ(holder->Pages(0), third);
    EXPECT_EQ(third->PageIndex(), 7);
    holder->EnsureLoaded();

    EXPECT_EQ(holder->Pages(0), first);
    EXPECT_EQ(holder->Pages(1), second);
    EXPECT_EQ(holder->Pages(2), third);
    EXPECT_EQ(third->PageIndex(), 2);
    EXPECT_EQ(holder->ActivePage(), second);
    EXPECT_TRUE(first->TabRect().IsEmpty());
    EXPECT_EQ(second->TabRect().Left, 0);
    EXPECT_EQ(changes, 0); // the first activation is part of loading
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(third->isVisible());

    // Moving a page: limited to the last index, the others renumbered.
    first->SetPageIndex(9);
    EXPECT_EQ(holder->Pages(2), first);
    EXPECT_EQ(second->PageIndex(), 0);
    EXPECT_EQ(third->PageIndex(), 1);
    first->SetPageIndex(-3);
    EXPECT_EQ(holder->Pages(0), first);
}

TEST_F(PageHolderTest, ClickingATabActivatesItsPageUnlessBeforeChangeRefuses) {
    std::vector<TvuxPage*> pages = AddPages(3);
    std::vector<std::string> log;
    bool allow = true;
    holder->SetBeforeChange([&](TObject* sender, int index, int wanted, bool& canChange) {
        EXPECT_EQ(sender, holder);
        log.push_back("before " + std::to_string(index) + " " + std::to_string(wanted));
        canChange = allow;
    });
    holder->SetAfterChange([&](TObject*, int index) { log.push_back("after " + std::to_string(index)); });
    ShowForm();

    Press(pages[2]->TabRect());
    EXPECT_EQ(holder->ActivePage(), pages[2]);
    EXPECT_TRUE(pages[2]->isVisible());
    EXPECT_FALSE(pages[0]->isVisible());
    EXPECT_EQ(log, (std::vector<std::string>{"before 0 2", "after 2"}));

    // Refused: the page and the bar stay as they were.
    log.clear();
    allow = false;
    const QImage before = BarShot();
    Press(pages[1]->TabRect());
    EXPECT_EQ(holder->ActivePage(), pages[2]);
    EXPECT_EQ(log, (std::vector<std::string>{"before 2 1"}));
    EXPECT_EQ(BarShot(), before);

    // A disabled page's tab does not react.
    log.clear();
    allow = true;
    pages[0]->SetEnabled(false);
    Press(pages[0]->TabRect());
    EXPECT_EQ(holder->ActivePage(), pages[2]);
    EXPECT_TRUE(log.empty());
}

TEST_F(PageHolderTest, HoveringATabPaintsItInTheOverStyle) {
    std::vector<TvuxPage*> pages = AddPages(3);
    holder->SetTabActive(SolidStyle(clWhite));
    holder->SetTabUp(SolidStyle(clRed));
    holder->SetTabOver(SolidStyle(clBlue));
    holder->SetFixedTabs(1);
    holder->SetTabFixedUp(SolidStyle(clGreen));
    holder->SetActivePage(nullptr);
    ShowForm();
    holder->SetActivePage(pages[2]);

    const QPoint overSecond = Centre(pages[1]->TabRect());
    EXPECT_EQ(BarPixel(overSecond.x(), 20), clRed);
    EXPECT_EQ(BarPixel(Centre(pages[0]->TabRect()).x(), 20), clGreen); // a fixed tab
    EXPECT_EQ(BarPixel(Centre(pages[2]->TabRect()).x(), 20), clWhite);
    MoveOver(overSecond);
    EXPECT_EQ(Bar().HoveredTab(), pages[1]);
    EXPECT_EQ(BarPixel(overSecond.x(), 20), clBlue);
    // Within TopOffset of the bar's edge there is no tab.
    MoveOver({overSecond.x(), 1});
    EXPECT_EQ(Bar().HoveredTab(), nullptr);
    MoveOver(overSecond);
    LeaveBar();
    EXPECT_EQ(Bar().HoveredTab(), nullptr);
    EXPECT_EQ(BarPixel(overSecond.x(), 20), clRed);
}

// The pixels of one active tab, 22 pixels high (rows 2 to 23 of the bar), in each kind of style.
TEST_F(PageHolderTest, TabStylesPaintGradientSolidTransparentRoundedAndBordered) {
    TvuxPage* page = AddPage("Styled");
    AddPage("Other");
    holder->EnsureLoaded();
    TvuxTabStyle gradient(nullptr);
    gradient.SetColorFrom(clRed);
    gradient.SetColorTo(clBlue);
    gradient.SetBorderStyle(bsNone);
    TvuxTabStyle transparent = SolidStyle(clRed);
    transparent.SetTransparent(true);

    struct Case {
        const char* name;
        const TvuxTabStyle& style;
        TColor top, bottom;
    };
    const Case cases[] = {
        {"gradient", gradient, clRed, clBlue},
        {"solid", SolidStyle(clGreen), clGreen, clGreen},
        {"transparent", transparent, kBarColour, kBarColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holder->SetTabActive(c.style);
        const QImage shot = BarShot();
        const int x = Centre(page->TabRect()).x();
        EXPECT_EQ(test::PixelAt(shot, x, 2), c.top);
        EXPECT_EQ(test::PixelAt(shot, x, 23), c.bottom);
        EXPECT_EQ(test::PixelAt(shot, x, 1), kBarColour); // TopOffset above the tab
    }

    // Bordered and rounded: CornerRounding 50 is limited to 30 % of the tab's height 22.
    holder->Settings().SetCornerRounding(50);
    holder->SetTabActive(SolidStyle(clGreen, bsSingle));
    const TRect tab = page->TabRect();
    EXPECT_EQ(TabCornerRadius(50, tab), 6);
    const QImage shot = BarShot();
    EXPECT_EQ(test::PixelAt(shot, tab.Left, 2), kBarColour);            // outside the rounded corner
    EXPECT_EQ(test::PixelAt(shot, tab.Left + 6, 2), clBlack);           // the border along the top
    EXPECT_EQ(test::PixelAt(shot, tab.Left, 12), clBlack);              // and down the side
    EXPECT_EQ(test::PixelAt(shot, tab.Left, 23), clBlack);              // square corner towards the page
    EXPECT_EQ(test::PixelAt(shot, tab.Left + 6, 23), clGreen);          // open towards the page
    EXPECT_EQ(test::PixelAt(shot, tab.Right + 5, 23), clBlack);         // the page border beside it
    EXPECT_EQ(test::PixelAt(shot, tab.Left + 1, 3), kBarColour);        // rounded

    // The page draws the other borders named in PageBorders in TabActive's border colour.
    holder->Settings().SetPageBorders({pbTop, pbLeft, pbBottom});
    const QImage pageShot = test::Grab(*page);
    EXPECT_EQ(test::PixelAt(pageShot, 0, 50), clBlack);
    EXPECT_EQ(test::PixelAt(pageShot, 50, page->Height() - 1), clBlack);
    EXPECT_NE(test::PixelAt(pageShot, page->Width() - 1, 50), clBlack);
    EXPECT_NE(test::PixelAt(pageShot, 50, 0), clBlack); // the bar draws that one

    // A disabled page paints in grey to white with a border.
    page->SetEnabled(false);
    const QImage disabled = BarShot();
    const int x = Centre(tab).x();
    const int second = 128 + MulDiv(1, 255 - 128, 21);
    EXPECT_EQ(test::PixelAt(disabled, x, 2), clBlack);
    EXPECT_EQ(test::PixelAt(disabled, x, 3), RGB(second, second, second));
    EXPECT_EQ(test::PixelAt(disabled, x, 23), clWhite);
}

TEST_F(PageHolderTest, BarSettingsPlaceTheBarAndRefuseSmallSizes) {
    std::vector<TvuxPage*> pages = AddPages(2);
    holder->EnsureLoaded();
    holder->Settings().SetBarSize(20);
    EXPECT_EQ(holder->Settings().BarSize(), 24);

    struct Case {
        TvuxTabAlign align;
        TRect bar, page, firstTab;
    };
    // A 30-pixel bar on each edge of the 400 x 200 holder; side bars stack tabs 20 + 2 x 8 high.
    const Case cases[] = {
        {tbaTop, Rect(0, 0, 400, 30), Rect(0, 30, 400, 200), Rect(4, 2, 0, 30)},
        {tbaBottom, Rect(0, 170, 400, 200), Rect(0, 0, 400, 170), Rect(4, 0, 0, 28)},
        {tbaLeft, Rect(0, 0, 30, 200), Rect(30, 0, 400, 200), Rect(2, 4, 30, 40)},
        {tbaRight, Rect(370, 0, 400, 200), Rect(0, 0, 370, 200), Rect(0, 4, 28, 40)},
    };
    TvuxTabBarSettings settings(nullptr);
    settings.SetBarSize(30);
    settings.SetStartOffset(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        settings.SetTabAlign(c.align);
        holder->SetSettings(settings);
        EXPECT_EQ(Bar().BoundsRect(), c.bar);
        EXPECT_EQ(pages[0]->BoundsRect(), c.page);
        const TRect tab = pages[0]->TabRect();
        if (Bar().Horizontal()) {
            EXPECT_EQ(tab.Left, c.firstTab.Left);
            EXPECT_EQ(tab.Top, c.firstTab.Top);
            EXPECT_EQ(tab.Bottom, c.firstTab.Bottom);
            EXPECT_EQ(pages[1]->TabRect().Left, tab.Right);
        } else {
            EXPECT_EQ(tab, c.firstTab);
            EXPECT_EQ(pages[1]->TabRect().Top, tab.Bottom);
        }
    }
}

TEST_F(PageHolderTest, ArrowsStepThroughTabsThatDoNotFit) {
    holder->SetWidth(200);
    holder->SetCloseButton(true); // the active tab, longer by its close mark, must still fit
    std::vector<TvuxPage*> pages = AddPages(8);
    ShowForm();

    ASSERT_TRUE(Bar().Overflow());
    EXPECT_EQ(Bar().ArrowRect(taPrevious), Rect(170, 2, 185, 24));
    EXPECT_EQ(Bar().ArrowRect(taNext), Rect(185, 2, 200, 24));
    EXPECT_TRUE(pages[0]->TabShown());
    EXPECT_FALSE(pages[7]->TabShown());
    // The arrows are drawn: black arrow pixels in each button.
    const QImage shot = BarShot();
    EXPECT_EQ(test::PixelAt(shot, 177, 13), clBlack);
    EXPECT_EQ(test::PixelAt(shot, 192, 13), clBlack);

    // Each left click on "next" activates the next page and brings its tab into view.
    for (int index = 1; index < 8; ++index) {
        Press(Bar().ArrowRect(taNext));
        ASSERT_EQ(holder->ActivePage(), pages[index]);
        EXPECT_TRUE(pages[index]->TabShown());
        EXPECT_FALSE(pages[index]->TabRect().IsEmpty());
        EXPECT_FALSE(Bar().CloseMarkRect().IsEmpty());
        for (const TvuxPage* page : pages) EXPECT_TRUE(ClearOfArrows(page));
    }
    EXPECT_FALSE(pages[0]->TabShown());
    // "Next" from the last page wraps round to the first and scrolls the bar back.
    Press(Bar().ArrowRect(taNext));
    EXPECT_EQ(holder->ActivePage(), pages[0]);
    EXPECT_FALSE(pages[0]->TabRect().IsEmpty());
    // "Previous" from the first wraps round to the last; disabled pages are stepped over.
    pages[6]->SetEnabled(false);
    Press(Bar().ArrowRect(taPrevious));
    EXPECT_EQ(holder->ActivePage(), pages[7]);
    Press(Bar().ArrowRect(taPrevious));
    EXPECT_EQ(holder->ActivePage(), pages[5]);
    EXPECT_FALSE(pages[5]->TabRect().IsEmpty());
    // With Ctrl held the arrows do nothing.
    Press(Bar().ArrowRect(taPrevious), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(holder->ActivePage(), pages[5]);

    // The arrow under the mouse is hot and painted in TabOver.
    holder->SetTabOver(SolidStyle(clBlue));
    MoveOver(Centre(Bar().ArrowRect(taNext)));
    EXPECT_EQ(Bar().HotArrow(), taNext);
    EXPECT_EQ(BarPixel(187, 20), clBlue);
    EXPECT_NE(BarPixel(172, 20), clBlue);

    // Resizing the holder while the bar overflows scrolls it back to the start.
    ASSERT_FALSE(pages[0]->TabShown());
    holder->SetWidth(220);
    EXPECT_TRUE(pages[0]->TabShown());
    EXPECT_EQ(pages[0]->TabRect().Left, 0);
}

TEST_F(PageHolderTest, SideBarsStackTheirArrowsAtTheBottom) {
    holder->SetHeight(100);
    holder->Settings().SetTabAlign(tbaLeft);
    std::vector<TvuxPage*> pages = AddPages(4);
    ShowForm();

    ASSERT_TRUE(Bar().Overflow());
    EXPECT_EQ(Bar().ArrowRect(taPrevious), Rect(2, 70, 24, 85));
    EXPECT_EQ(Bar().ArrowRect(taNext), Rect(2, 85, 24, 100));
    EXPECT_EQ(BarPixel(13, 92), clBlack); // the "SDDOWN" picture
    for (const TvuxPage* page : pages) EXPECT_LE(page->TabRect().Bottom, 70);
    Press(Bar().ArrowRect(taNext));
    Press(Bar().ArrowRect(taNext));
    EXPECT_EQ(holder->ActivePage(), pages[2]);
    EXPECT_FALSE(pages[2]->TabRect().IsEmpty());
    const QPoint overTab = Centre(pages[2]->TabRect());
    MoveOver(overTab);
    EXPECT_EQ(Bar().HoveredTab(), pages[2]);
    MoveOver({1, overTab.y()}); // within TopOffset of the bar's outer edge
    EXPECT_EQ(Bar().HoveredTab(), nullptr);
}

TEST_F(PageHolderTest, FixedTabsStayWhileTheOthersScroll) {
    holder->SetWidth(200);
    std::vector<TvuxPage*> pages = AddPages(8);
    holder->SetFixedTabs(2);
    ShowForm();

    // "Next" from a fixed tab goes to the first scrolling tab; "previous" from there wraps round
    // past the fixed tabs to the last page.
    Press(Bar().ArrowRect(taNext));
    EXPECT_EQ(holder->ActivePage(), pages[2]);
    Press(Bar().ArrowRect(taPrevious));
    EXPECT_EQ(holder->ActivePage(), pages[7]);
    EXPECT_TRUE(pages[0]->TabShown());
    EXPECT_TRUE(pages[1]->TabShown());
    EXPECT_FALSE(pages[2]->TabShown());
    EXPECT_EQ(pages[0]->TabRect().Left, 0);
    EXPECT_TRUE(ClearOfArrows(pages[7]));
}

TEST_F(PageHolderTest, RightClickOnAnArrowOpensAMenuOfThePagesInTheirTabStyles) {
    holder->SetWidth(200);
    std::vector<TvuxPage*> pages = AddPages(8);
    pages[3]->SetTabVisible(false);
    holder->SetTabActive(SolidStyle(clGreen));
    holder->SetTabUp(SolidStyle(clRed));
    holder->SetTabOver(SolidStyle(clBlue));
    ShowForm();

    Press(Bar().ArrowRect(taNext), Qt::RightButton);
    ASSERT_TRUE(holder->PageMenu().IsShowing());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> captions;
    for (QAction* action : menu->actions()) captions.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    EXPECT_EQ(captions, (std::vector<std::string>{"Reset", "-", "Page 1", "Page 2", "Page 3", "Page 5", "Page 6",
                                                  "Page 7", "Page 8"}));
    // Owner-drawn: the active page's item in TabActive, the others in TabUp.
    const QImage image = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto itemColour = [&](int actionIndex) {
        const QRect area = menu->actionGeometry(menu->actions()[actionIndex]);
        return test::PixelAt(image, area.right() - 2, area.bottom() - 1);
    };
    EXPECT_EQ(itemColour(2), clGreen);
    EXPECT_EQ(itemColour(5), clRed);

    // Choosing a page activates it and brings its tab into the bar.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[7]).center());
    EXPECT_EQ(holder->ActivePage(), pages[6]);
    EXPECT_TRUE(pages[6]->TabShown());
    EXPECT_FALSE(pages[0]->TabShown());

    // "Reset" shows the tabs from the start again and activates the first page.
    Press(Bar().ArrowRect(taPrevious), Qt::RightButton);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[0]).center());
    EXPECT_EQ(holder->ActivePage(), pages[0]);
    EXPECT_FALSE(pages[0]->TabRect().IsEmpty());
    EXPECT_TRUE(pages[1]->TabShown());
}

TEST_F(PageHolderTest, ClosingAPageReturnsToThePageUsedBefore) {
    std::vector<TvuxPage*> pages = AddPages(3);
    QPointer<TvuxPage> first = pages[0], second = pages[1], third = pages[2];
    holder->SetCloseButton(true);
    std::vector<std::string> log;
    holder->SetOnPageClose([&](TObject*, int index, TvuxPageCloseAction& action) {
        EXPECT_EQ(action, pcaClose);
        log.push_back("close " + std::to_string(index));
    });
    holder->SetAfterChange([&](TObject*, int index) { log.push_back("after " + std::to_string(index)); });
    ShowForm();
    Press(third->TabRect());
    Press(second->TabRect());
    log.clear();

    // The active tab is longer by the close mark and Inset; F4 frees the page.
    TCanvas measure;
    measure.Font().Assign(holder->Font());
    EXPECT_EQ(second->TabRect().Width(), measure.TextWidth("Page 2") + 18 + 12 + 8);
    EXPECT_EQ(Bar().CloseMarkRect().Width(), 12);
    const QPoint mark = Centre(Bar().CloseMarkRect());
    EXPECT_EQ(BarPixel(mark.x(), mark.y()), clBlack);
    holder->SetFocus();
    QTest::keyClick(holder, Qt::Key_F4);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(holder->ActivePage(), third);
    EXPECT_EQ(third->PageIndex(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"close 1", "after 1"}));

    // A left click on the close mark does the same.
    log.clear();
    Press(Bar().CloseMarkRect());
    EXPECT_TRUE(third.isNull());
    EXPECT_EQ(holder->ActivePage(), first);
    // Closing the only page leaves none.
    QTest::keyClick(holder, Qt::Key_F4);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(holder->ActivePage(), nullptr);
    EXPECT_EQ(holder->PageCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"close 1", "after 0", "close 0", "after -1"}));
}

TEST_F(PageHolderTest, OnPageCloseCanKeepThePageOrReturnToThePreviousOne) {
    std::vector<TvuxPage*> pages = AddPages(3);
    holder->SetCloseButton(true);
    TvuxPageCloseAction answer = pcaNone;
    holder->SetOnPageClose([&](TObject*, int, TvuxPageCloseAction& action) { action = answer; });
    ShowForm();
    holder->SetActivePage(pages[2]);
    holder->SetActivePage(pages[1]);

    holder->CloseActivePage();
    EXPECT_EQ(holder->PageCount(), 3);
    EXPECT_EQ(holder->ActivePage(), pages[1]);
    answer = pcaDeStack;
    holder->CloseActivePage();
    EXPECT_EQ(holder->PageCount(), 3);
    EXPECT_EQ(holder->ActivePage(), pages[2]);
    EXPECT_EQ(holder->LastCloseAction(), pcaDeStack);
    // Without the close button the last answer still steps back.
    holder->SetCloseButton(false);
    holder->CloseActivePage();
    EXPECT_EQ(holder->ActivePage(), pages[0]);
}

TEST_F(PageHolderTest, PagesAddedAndRemovedAtRunTime) {
    std::vector<TvuxPage*> pages = AddPages(2);
    ShowForm();
    holder->SetActivePage(pages[1]);

    TvuxPage* appended = AddPage("Appended");
    EXPECT_EQ(appended->PageIndex(), 2);
    EXPECT_EQ(holder->ActivePage(), pages[1]);
    EXPECT_FALSE(appended->isVisible());
    EXPECT_EQ(appended->TabRect().Left, pages[1]->TabRect().Right);

    auto* inserted = new TvuxPage(form.get());
    inserted->SetCaption("Inserted");
    inserted->SetPageIndex(0);
    inserted->SetParent(holder);
    EXPECT_EQ(holder->Pages(0), inserted);
    EXPECT_EQ(pages[0]->PageIndex(), 1);
    EXPECT_EQ(inserted->TabRect().Left, 0);

    // Removing pages that are not active leaves the active page alone.
    delete pages[0];
    EXPECT_EQ(holder->ActivePage(), pages[1]);
    EXPECT_EQ(pages[1]->PageIndex(), 1);
    appended->SetParent(form.get());
    EXPECT_EQ(holder->PageCount(), 2);
    EXPECT_EQ(appended->PageHolder(), nullptr);

    // Removing the active page returns to the page used before, here the first one loaded.
    holder->SetActivePage(inserted);
    holder->SetActivePage(pages[1]);
    delete pages[1];
    EXPECT_EQ(holder->ActivePage(), inserted);
    EXPECT_TRUE(inserted->isVisible());
    for (const TvuxPage* entry : holder->History()) EXPECT_EQ(entry, inserted);
}

TEST_F(PageHolderTest, APageMadeActiveBeforeLoadingStaysActive) {
    std::vector<TvuxPage*> pages = AddPages(3);
    holder->SetActivePage(pages[1]);
    ShowForm();
    EXPECT_EQ(holder->ActivePage(), pages[1]);
    EXPECT_TRUE(pages[1]->isVisible());
    EXPECT_FALSE(pages[0]->isVisible());
}

TEST_F(PageHolderTest, AnEmptyHolderActivatesTheFirstPageAddedAndKeepsABoundedHistory) {
    holder->EnsureLoaded();
    EXPECT_EQ(holder->ActivePage(), nullptr);
    TvuxPage* first = AddPage("First");
    EXPECT_EQ(holder->ActivePage(), first);
    TvuxPage* second = AddPage("Second");
    for (int round = 0; round < 20; ++round) {
        holder->SetActivePage(second);
        holder->SetActivePage(first);
    }
    EXPECT_EQ(holder->History().size(), 21u);
    EXPECT_EQ(holder->History().back(), first);
}

TEST_F(PageHolderTest, TheActiveTabsImageAndRightClickRaiseTheirEvents) {
    TImageList images(nullptr);
    images.SetSize(16, 16);
    TBitmap picture(16, 16);
    picture.Canvas().Brush().SetColor(clRed);
    picture.Canvas().FillRect(Rect(0, 0, 16, 16));
    images.Add(picture);
    holder->SetImages(&images);
    std::vector<TvuxPage*> pages = AddPages(2);
    pages[0]->SetImageIndex(0);
    std::vector<std::string> log;
    holder->SetOnPageGlyphClick([&](TObject*, int index) { log.push_back("glyph " + std::to_string(index)); });
    holder->SetOnTabRightClick([&](TObject*, int index) { log.push_back("right " + std::to_string(index)); });
    ShowForm();

    // The image sits Inset and the border into the tab, which is longer by image and Inset.
    const TRect tab = pages[0]->TabRect();
    EXPECT_EQ(pages[0]->ImageRect(), Rect(tab.Left + 9, 5, tab.Left + 25, 21));
    EXPECT_EQ(tab.Width(), pages[1]->TabRect().Width() + 16 + 8);
    EXPECT_EQ(BarPixel(tab.Left + 12, 12), clRed);

    Press(pages[0]->ImageRect());
    Press(tab, Qt::RightButton);
    Press(tab, Qt::RightButton, Qt::ShiftModifier);
    Press(pages[1]->TabRect(), Qt::RightButton); // not the active tab: activates it
    EXPECT_EQ(log, (std::vector<std::string>{"glyph 0", "right 0"}));
    EXPECT_EQ(holder->ActivePage(), pages[1]);
    holder->SetImages(nullptr);
}

TEST_F(PageHolderTest, FreeingTheHolderFreesItsPages) {
    std::vector<TvuxPage*> pages = AddPages(2);
    holder->EnsureLoaded();
    QPointer<TvuxPage> first = pages[0], second = pages[1];
    delete holder;
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(form->ComponentCount(), 0);
}

} // namespace
} // namespace vux
