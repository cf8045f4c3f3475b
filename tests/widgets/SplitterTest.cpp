/*
 * Checks TvuxSplitter's painting and dragging on a white 300 x 200 form. Each test adds aligned
 * controls through Panel and Splitter in creation order, calls Show to wait until the window is
 * exposed, then grabs the splitter's pixels or drives it with Drag. Drag maps form points into the
 * splitter's coordinates, presses the left button, moves through each point and releases at the
 * last one. TearDown parks the mouse at the form's far corner, outside every splitter these tests
 * build.
 */
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "Forms.h"
#include "UiTestApp.h"
#include "vuxSplitter.h"

namespace vux {
namespace {

class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureUiApp();
        form = std::make_unique<TForm>(nullptr);
        form->SetColor(clWhite);
        form->SetBounds(0, 0, 300, 200);
    }
    void TearDown() override {
        QTest::mouseMove(form.get(), QPoint(299, 199));
        QApplication::processEvents();
    }
    // A plain control aligned in the form.
    TControl* Panel(TAlign align, int size) {
        auto* panel = new TControl(form.get());
        panel->SetParent(form.get());
        panel->SetAlign(align);
        if (align == alLeft || align == alRight) panel->SetWidth(size);
        else panel->SetHeight(size);
        return panel;
    }
    TvuxSplitter* Splitter(TAlign align, int size) {
        auto* splitter = new TvuxSplitter(form.get());
        splitter->SetParent(form.get());
        splitter->SetAlign(align);
        if (align == alLeft || align == alRight) splitter->SetWidth(size);
        else splitter->SetHeight(size);
        return splitter;
    }
    void Show() {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Drags the splitter with the left button from a point of the form to others.
    void Drag(TvuxSplitter& splitter, QPoint from, std::initializer_list<QPoint> to) {
        QTest::mousePress(&splitter, Qt::LeftButton, Qt::NoModifier, splitter.mapFrom(form.get(), from));
        for (const QPoint point : to) QTest::mouseMove(&splitter, splitter.mapFrom(form.get(), point));
        QTest::mouseRelease(&splitter, Qt::LeftButton, Qt::NoModifier, splitter.mapFrom(form.get(), *std::rbegin(to)));
    }

    std::unique_ptr<TForm> form;
};

// A 6-pixel top splitter runs its gradient downward, one band per row. The grip is nine dots 4
// pixels apart, 9 * 4 - 2 = 34 pixels wide and centred, so firstX = (300 - 34) / 2 + 1 = 134. Each
// dot is a white 2 x 2 square with black above it, to its left and at its top-left corner.
// Hovering switches the gradient to yellow-to-red.
TEST_F(SplitterTest, TopAlignedSplitterShowsAGradientAndARowOfNineDots) {
    Panel(alTop, 50);
    TvuxSplitter* splitter = Splitter(alTop, 6);
    Panel(alClient, 0);
    Show();
    ASSERT_EQ(splitter->BoundsRect(), Bounds(0, 50, 300, 6));
    QImage image = test::Grab(*splitter);
    // Six one-pixel bands from white to silver.
    EXPECT_EQ(test::PixelAt(image, 5, 0), clWhite);
    EXPECT_EQ(test::PixelAt(image, 5, 5), clSilver);
    const int firstX = (300 - 34) / 2 + 1, y = 3;
    for (int dot = 0; dot < 9; ++dot) {
        const int x = firstX + 4 * dot;
        for (const QPoint white : {QPoint(x, y), QPoint(x + 1, y), QPoint(x, y + 1), QPoint(x + 1, y + 1)})
            EXPECT_EQ(test::PixelAt(image, white.x(), white.y()), clWhite) << dot;
        for (const QPoint black : {QPoint(x - 1, y - 1), QPoint(x, y - 1), QPoint(x - 1, y)})
            EXPECT_EQ(test::PixelAt(image, black.x(), black.y()), clBlack) << dot;
    }
    EXPECT_NE(test::PixelAt(image, firstX + 36, y - 1), clBlack); // no tenth dot
    EXPECT_NE(test::PixelAt(image, firstX - 5, y - 1), clBlack);

    QTest::mouseMove(form.get(), QPoint(20, 52));
    QApplication::processEvents();
    EXPECT_TRUE(splitter->Hovered());
    image = test::Grab(*splitter);
    EXPECT_EQ(test::PixelAt(image, 5, 0), clYellow);
    EXPECT_EQ(test::PixelAt(image, 5, 5), clRed);
    QTest::mouseMove(form.get(), QPoint(20, 150));
    QApplication::processEvents();
    EXPECT_FALSE(splitter->Hovered());
}

TEST_F(SplitterTest, LeftAlignedSplitterShowsAColumnOfDotsOnALeftToRightGradient) {
    Panel(alLeft, 80);
    TvuxSplitter* splitter = Splitter(alLeft, 5);
    splitter->Colours().SetNormalFrom(clBlue);
    splitter->Colours().SetNormalTo(clGreen);
    Show();
    const QImage image = test::Grab(*splitter);
    EXPECT_EQ(test::PixelAt(image, 0, 10), clBlue);
    EXPECT_EQ(test::PixelAt(image, 4, 10), clGreen);
    // For a vertical splitter the grip turns: the dots run down column 5 / 2 - 1 = 1, starting at
    // (200 - 34) / 2 + 1 = 84.
    const int x = 5 / 2 - 1, firstY = (200 - 34) / 2 + 1;
    for (int dot = 0; dot < 9; ++dot) {
        EXPECT_EQ(test::PixelAt(image, x, firstY + 4 * dot), clWhite) << dot;
        EXPECT_EQ(test::PixelAt(image, x + 1, firstY + 4 * dot + 1), clWhite) << dot;
        EXPECT_EQ(test::PixelAt(image, x - 1, firstY + 4 * dot - 1), clBlack) << dot;
    }
}

// With alNone the splitter paints no dots, so no black pixel may appear anywhere.
TEST_F(SplitterTest, SplitterAlignedNowhereHasNoGrip) {
    TvuxSplitter* splitter = Splitter(alNone, 0);
    splitter->SetBounds(0, 0, 60, 60);
    Show();
    const QImage image = test::Grab(*splitter);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_NE(test::PixelAt(image, x, y), clBlack);
}

// The neighbour is the control aligned just before the splitter. Dragging from x 101 by +20 twice
// widens it to 140, with one OnMoved per move; vertical motion is ignored. Dragging far left stops
// at a width of 30. Dragging far right stops where the client still keeps 30: 300 - 3 - 30 = 267.
TEST_F(SplitterTest, DraggingResizesTheNeighbourWithinMinSize) {
    TControl* left = Panel(alLeft, 100);
    TvuxSplitter* splitter = Splitter(alLeft, 3);
    Panel(alClient, 0);
    int moves = 0;
    splitter->SetOnMoved([&](TObject*) { ++moves; });
    Show();
    ASSERT_EQ(splitter->Neighbour(), left);
    Drag(*splitter, QPoint(101, 60), {QPoint(121, 60), QPoint(141, 70)});
    EXPECT_EQ(left->Width(), 140);
    EXPECT_EQ(splitter->Left(), 140);
    EXPECT_EQ(moves, 2);
    Drag(*splitter, QPoint(141, 60), {QPoint(-50, 60)});
    EXPECT_EQ(left->Width(), 30);
    Drag(*splitter, QPoint(31, 60), {QPoint(400, 60)});
    EXPECT_EQ(left->Width(), 300 - 3 - 30); // the client keeps MinSize
}

// A bottom splitter sits above its neighbour at 200 - 60 - 4 = 136. Dragging up 20 pixels grows
// the neighbour to 80 and moves the splitter to 116.
TEST_F(SplitterTest, BottomAlignedSplitterGrowsItsNeighbourUpwards) {
    Panel(alClient, 0);
    TControl* bottom = Panel(alBottom, 60);
    TvuxSplitter* splitter = Splitter(alBottom, 4);
    Show();
    ASSERT_EQ(splitter->Neighbour(), bottom);
    ASSERT_EQ(splitter->Top(), 200 - 60 - 4);
    Drag(*splitter, QPoint(50, 137), {QPoint(50, 117)});
    EXPECT_EQ(bottom->Height(), 80);
    EXPECT_EQ(splitter->Top(), 200 - 80 - 4);
}

// Nothing is aligned to the left of the splitter, so it has no neighbour, and a drag moves neither
// the splitter nor the client.
TEST_F(SplitterTest, SplitterWithoutANeighbourDoesNothingWhenDragged) {
    TvuxSplitter* splitter = Splitter(alLeft, 3);
    TControl* client = Panel(alClient, 0);
    Show();
    EXPECT_EQ(splitter->Neighbour(), nullptr);
    Drag(*splitter, QPoint(1, 60), {QPoint(80, 60)});
    EXPECT_EQ(splitter->Left(), 0);
    EXPECT_EQ(client->Left(), 3);
}

} // namespace
} // namespace vux
