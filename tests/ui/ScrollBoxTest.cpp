/*
 * Tests for TScrollBox. A 200 x 100 box on a form holds a sheet whose size each case sets, and the
 * tests check which scroll bars appear, how far ScrollTo can move, and where the sheet then sits.
 * Scrolling shows as the sheet's bounds moving to negative offsets inside the box. The second test
 * drives scrolling by a wheel event and by focusing a control placed far down the sheet.
 */
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "Forms.h"
#include "QtBridge.h"
#include "ScrollBox.h"
#include "UiTestApp.h"

namespace vux {
namespace {

class ScrollBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetBounds(0, 0, 300, 200);
        box = new TScrollBox(&form);
        box->SetParent(&form);
        box->SetBounds(0, 0, 200, 100);
    }

    int VisibleBars() const {
        int count = 0;
        // isVisibleTo(box) judges visibility relative to the box, so the count works while the
        // form is hidden; each bool adds 0 or 1.
        for (QScrollBar* bar : box->findChildren<QScrollBar*>()) count += bar->isVisibleTo(box);
        return count;
    }

    TApplication& app_ = test::EnsureUiApp();
    TForm form{nullptr};
    TScrollBox* box = nullptr;
};

TEST_F(ScrollBoxTest, BarsShowWhereTheSheetDoesNotFitAndScrollItWithinItsExtent) {
    struct Case {
        int sheetWidth, sheetHeight;
        int bars;
        TPoint scrollTo, reached;
    };
    const int bar = box->BarThickness();
    // The scroll range is the sheet size minus the room the visible bars leave. Case one fits, so
    // (40, 40) clamps to (0, 0). In case two the vertical bar leaves exactly 200 - bar of width,
    // so no horizontal bar appears and Y stops at 300. Case three is 5 pixels too wide, so both
    // bars show, X stops at 5 and Y at 400 - (100 - bar).
    const Case cases[] = {
        {150, 80, 0, {40, 40}, {0, 0}},
        {200 - bar, 400, 1, {40, 1000}, {0, 400 - 100}},
        {200 - bar + 5, 400, 2, {40, 1000}, {5, 400 - (100 - bar)}}, // the vertical bar leaves too little width
        {600, 400, 2, {1000, 30}, {600 - (200 - bar), 30}},
    };
    for (const Case& test : cases) {
        box->SetSheetSize(test.sheetWidth, test.sheetHeight);
        SCOPED_TRACE(std::to_string(test.sheetWidth) + " x " + std::to_string(test.sheetHeight));
        EXPECT_EQ(VisibleBars(), test.bars);
        box->ScrollTo(test.scrollTo.X, test.scrollTo.Y);
        EXPECT_EQ(box->ScrollPos(), test.reached);
        // The sheet moves by minus the scroll position and keeps its own size.
        EXPECT_EQ(box->Sheet()->BoundsRect(), Bounds(-test.reached.X, -test.reached.Y, test.sheetWidth, test.sheetHeight));
        // Resets the position so the next case starts from the origin.
        box->ScrollTo(0, 0);
    }
}

TEST_F(ScrollBoxTest, TheWheelAndTheFocusScrollTheSheet) {
    box->SetSheetSize(200, 1000);
    auto* edit = new TControl(&form);
    edit->SetParent(box->Sheet());
    edit->SetBounds(10, 600, 100, 20);
    edit->setFocusPolicy(Qt::StrongFocus);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // An angle delta of -120 is one wheel notch that scrolls the content down.
    QWheelEvent wheel(QPointF(50, 50), QPointF(form.mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box->Sheet(), &wheel);
    EXPECT_GT(box->ScrollPos().Y, 0);

    edit->SetFocus();
    // Maps the edit's origin into box coordinates, to check that focusing scrolled the sheet until
    // the whole edit fits within the box's height.
    const TPoint shown = box->ScreenToClient(edit->ClientToScreen({0, 0}));
    EXPECT_GE(shown.Y, 0);
    EXPECT_LE(shown.Y + edit->Height(), box->Height());
}

} // namespace
} // namespace vux
