/*
 * Google Test checks of TvuxTickBox: its defaults, how Checked and State follow each other, how
 * presses, the space key and PreciseClick change the state, and how the box, its marks and its
 * caption are painted. TickBoxTest::SetUp puts a 97 x 17 box captioned "Caption" on a lime form,
 * counts OnClick calls, shows the form and repaints the box. Painting tests grab the box with Shot
 * and compare pixels at offsets from the 13 x 13 box, which starts kBoxTop rows down, with black
 * ink, white fill and the form colour seen through the control.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Forms.h"
#include "UiTestApp.h"
#include "vuxTickBase.h"

namespace vux {
namespace {

// Lime differs from the white fill and the black and grey ink, so a pixel in this colour shows the
// form through the control.
constexpr TColor kFormColour = clLime;
constexpr int kBoxTop = 2; // (17 - 13) div 2

class TickBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureUiApp();
        form = std::make_unique<TForm>(nullptr);
        form->SetColor(kFormColour);
        form->SetBounds(0, 0, 200, 80);
        box = new TvuxTickBox(form.get());
        box->SetParent(form.get());
        box->SetBounds(10, 10, 97, 17);
        box->Font().SetName("Arial");
        box->Font().SetColor(clBlack);
        box->Font().SetQuality(fqNonAntialiased);
        box->SetCaption("Caption");
        box->SetOnClick([this](TObject*) { ++clicks; });
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        box->Repaint();
    }

    QImage Shot() { return test::Grab(*box); }
    // y = 8 is the vertical middle of the 17-pixel control; x picks the box or the caption.
    void Press(int x) {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(x, 8));
        QApplication::processEvents();
    }
    // The leftmost and topmost pixel that is neither the form's colour nor white, within area.
    static TPoint InkStart(const QImage& image, const TRect& area) {
        // Starts at the image size, so an area without ink returns (width, height); X and Y are
        // minimised separately and may come from different pixels.
        TPoint start{image.width(), image.height()};
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x) {
                const TColor colour = test::PixelAt(image, x, y);
                // White is skipped along with the form colour so the box fill is not taken for
                // ink.
                if (colour == kFormColour || colour == clWhite) continue;
                start.X = std::min(start.X, x);
                start.Y = std::min(start.Y, y);
            }
        return start;
    }

    std::unique_ptr<TForm> form;
    TvuxTickBox* box = nullptr;
    int clicks = 0;
};

TEST_F(TickBoxTest, StartsUncheckedWithItsDefaults) {
    EXPECT_EQ(box->State(), tiUnchecked);
    EXPECT_FALSE(box->Checked());
    EXPECT_TRUE(box->TabStop());
    // A fresh box without owner shows the constructor's defaults without the fixture's changes.
    TvuxTickBox fresh(nullptr);
    EXPECT_EQ(fresh.Width(), 97);
    EXPECT_EQ(fresh.Height(), 17);
    const TTickControl& settings = fresh.TickControl();
    EXPECT_EQ(settings.Box(), clWindow);
    EXPECT_FALSE(settings.AllowGrayed());
    EXPECT_FALSE(settings.PreciseClick());
    EXPECT_EQ(settings.YesTick(), tiTick);
    EXPECT_EQ(settings.NoTick(), tiEmpty);
    EXPECT_EQ(settings.Container(), tiBox);
    EXPECT_EQ(settings.TextOffset(), 5);
    EXPECT_EQ(settings.TextAlign(), tiOffset);
    EXPECT_EQ(fresh.Alignment(), taLeftJustify);
    EXPECT_EQ(fresh.AlignmentV(), taVerticalCenter);
}

TEST_F(TickBoxTest, CheckedAndStateFollowEachOther) {
    box->SetChecked(true);
    EXPECT_EQ(box->State(), tiChecked);
    box->SetState(tiGrayed);
    // Grey is a third state and does not count as checked.
    EXPECT_FALSE(box->Checked());
    box->SetState(tiChecked);
    EXPECT_TRUE(box->Checked());
    box->SetChecked(false);
    EXPECT_EQ(box->State(), tiUnchecked);
}

TEST_F(TickBoxTest, PressesCycleThroughTheStates) {
    struct TCase {
        bool allowGrayed;
        std::vector<TTickState> states;
    };
    // With AllowGrayed a press goes unchecked, grey, checked, unchecked; without it presses only
    // toggle between unchecked and checked.
    for (const TCase& test : {TCase{true, {tiGrayed, tiChecked, tiUnchecked}}, TCase{false, {tiChecked, tiUnchecked, tiChecked}}}) {
        box->SetState(tiUnchecked);
        box->TickControl().SetAllowGrayed(test.allowGrayed);
        for (const TTickState expected : test.states) {
            Press(5);
            EXPECT_EQ(box->State(), expected) << test.allowGrayed;
            EXPECT_EQ(box->Checked(), expected == tiChecked);
        }
    }
    // Three presses in each of the two cases, and every one fires OnClick.
    EXPECT_EQ(clicks, 6);
}

TEST_F(TickBoxTest, PreciseClickTogglesOnlyInsideTheBox) {
    // The box is 13 x 13 at the left, kBoxTop rows down, so x = 12 is its last column and x = 50
    // lies on the caption.
    ASSERT_EQ(box->BoxRect(), Bounds(0, kBoxTop, 13, 13));
    box->TickControl().SetPreciseClick(true);
    Press(50); // on the caption
    EXPECT_FALSE(box->Checked());
    Press(12); // the box's last column
    EXPECT_TRUE(box->Checked());
    box->TickControl().SetPreciseClick(false);
    Press(50);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 3); // every click is a click, toggling or not
}

TEST_F(TickBoxTest, SpaceTogglesWithoutAClick) {
    box->SetFocus();
    // The key toggles the state but, unlike a mouse press, fires no OnClick, as the count at the
    // end shows.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(box->Checked());
    // A held space bar repeats its press only; the release of a repeat does not toggle.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(box, &repeat);
    EXPECT_TRUE(box->Checked());
    // A second normal press and release toggles back.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 0);
}

TEST_F(TickBoxTest, DisabledBoxIgnoresPresses) {
    box->SetEnabled(false);
    // A disabled box neither toggles nor fires OnClick.
    Press(5);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 0);
}

TEST_F(TickBoxTest, PaintsTheBoxAndTheParentAroundIt) {
    box->SetChecked(true);
    const QImage image = Shot();
    // The frame covers columns 0 to 12 and rows kBoxTop to kBoxTop + 12; column 13 already shows
    // the form.
    EXPECT_EQ(test::PixelAt(image, 0, kBoxTop), clBlack);       // frame
    EXPECT_EQ(test::PixelAt(image, 12, kBoxTop + 12), clBlack); // frame's far corner
    EXPECT_EQ(test::PixelAt(image, 13, kBoxTop), kFormColour);  // outside the box
    EXPECT_EQ(test::PixelAt(image, 1, kBoxTop + 1), clWhite);   // fill
    // The tick: two pixels thick, down from (3, 5) and up to (9, 3).
    for (const TPoint ink : {TPoint{3, 5}, TPoint{3, 6}, TPoint{5, 7}, TPoint{5, 8}, TPoint{9, 3}, TPoint{9, 4}})
        EXPECT_EQ(test::PixelAt(image, ink.X, kBoxTop + ink.Y), clBlack) << ink.X << "," << ink.Y;
    // The pixels just above the tick's left end and just beyond its upper end stay white, bounding
    // the stroke at two pixels.
    EXPECT_EQ(test::PixelAt(image, 3, kBoxTop + 4), clWhite);
    EXPECT_EQ(test::PixelAt(image, 10, kBoxTop + 2), clWhite);
    // A pixel at x 90 on row 1, above the caption and away from the box, shows the form.
    EXPECT_EQ(test::PixelAt(image, 90, 1), kFormColour); // the control is transparent

    box->SetAlignment(taRightJustify);
    box->Repaint();
    // Right-justified, the box moves to the right edge: 97 - 13 = 84.
    EXPECT_EQ(box->BoxRect(), Bounds(84, kBoxTop, 13, 13));
    EXPECT_EQ(test::PixelAt(Shot(), 84, kBoxTop), clBlack);
}

TEST_F(TickBoxTest, GreyStateAndDisabledBoxAreFilledLightGrey) {
    box->SetState(tiGrayed);
    QImage image = Shot();
    // The grey state fills the box 0xEFEFEF and draws a bar on row 6 from x 3 to 8 instead of a
    // tick.
    EXPECT_EQ(test::PixelAt(image, 1, kBoxTop + 1), 0xEFEFEFu);
    for (int x = 3; x < 9; ++x) EXPECT_EQ(test::PixelAt(image, x, kBoxTop + 6), clBlack) << x;
    EXPECT_EQ(test::PixelAt(image, 9, kBoxTop + 6), 0xEFEFEFu);

    box->SetState(tiChecked);
    // A disabled checked box keeps that grey fill and draws both frame and tick in clGray.
    box->SetEnabled(false);
    image = Shot();
    EXPECT_EQ(test::PixelAt(image, 1, kBoxTop + 1), 0xEFEFEFu);
    EXPECT_EQ(test::PixelAt(image, 0, kBoxTop), clGray);
    EXPECT_EQ(test::PixelAt(image, 3, kBoxTop + 5), clGray);
}

TEST_F(TickBoxTest, DisabledBoxGreysItsCaption) {
    // The caption area starts at x 20, past the box and the text offset.
    const TRect captionArea = Rect(20, 0, 97, 17);
    const auto inkColours = [&](const QImage& image) {
        std::set<TColor> colours;
        for (int y = captionArea.Top; y < captionArea.Bottom; ++y)
            for (int x = captionArea.Left; x < captionArea.Right; ++x)
                if (const TColor colour = test::PixelAt(image, x, y); colour != kFormColour) colours.insert(colour);
        return colours;
    };
    // With a non-antialiased font the caption has a single ink colour: black when enabled and
    // clGrayText, converted by ColorToRGB, when disabled.
    EXPECT_EQ(inkColours(Shot()), std::set<TColor>{clBlack});
    box->SetEnabled(false);
    box->Repaint();
    EXPECT_EQ(inkColours(Shot()), std::set<TColor>{ColorToRGB(clGrayText)});
}

TEST_F(TickBoxTest, MarksAndContainersHaveTheirShapes) {
    struct TCase {
        TTickState state;
        TYesTick yes;
        TNoTick no;
        TYesNoContainer container;
        std::vector<TPoint> ink, clear;
    };
    // Points are offsets inside the 13 x 13 box: "ink" must be black and "clear" must show the
    // form. tiNone draws no frame, so box edges are clear unless the mark reaches them; tiCircle
    // draws a ring touching the middle of each side while corners and centre stay clear.
    const std::vector<TCase> cases = {
        {tiChecked, tiDiamond, tiEmpty, tiNone, {{1, 6}, {11, 6}, {6, 1}, {6, 11}, {2, 5}, {10, 7}}, {{12, 6}, {5, 1}, {7, 1}, {6, 0}, {1, 5}}},
        {tiChecked, tiSquare, tiEmpty, tiNone, {{2, 2}, {10, 10}, {6, 6}}, {{1, 1}, {11, 11}, {11, 6}}},
        {tiChecked, tiBlob, tiEmpty, tiNone, {{6, 6}, {6, 2}, {2, 6}}, {{2, 2}, {10, 10}}},
        {tiChecked, tiStar, tiEmpty, tiNone, {{3, 3}, {9, 9}, {9, 3}, {3, 9}, {6, 2}, {6, 10}, {2, 6}, {10, 6}}, {{4, 2}, {10, 10}, {11, 6}}},
        {tiUnchecked, tiTick, tiCross, tiNone, {{3, 3}, {4, 3}, {8, 8}, {9, 8}, {9, 3}, {10, 3}, {4, 8}}, {{2, 3}, {11, 3}, {6, 1}}},
        {tiUnchecked, tiTick, tiEmpty, tiCircle, {{6, 0}, {0, 6}, {12, 6}, {6, 12}}, {{0, 0}, {12, 12}, {6, 6}}},
    };
    // With no caption and, below, Box set to clNone, only the mark and its container are drawn
    // over the form colour.
    box->SetCaption("");
    for (const TCase& test : cases) {
        box->SetState(test.state);
        box->TickControl().SetYesTick(test.yes);
        box->TickControl().SetNoTick(test.no);
        box->TickControl().SetContainer(test.container);
        box->TickControl().SetBox(clNone);
        const QImage image = Shot();
        for (const TPoint point : test.ink)
            EXPECT_EQ(test::PixelAt(image, point.X, kBoxTop + point.Y), clBlack) << test.yes << " ink " << point.X << "," << point.Y;
        for (const TPoint point : test.clear)
            EXPECT_EQ(test::PixelAt(image, point.X, kBoxTop + point.Y), kFormColour) << test.yes << " clear " << point.X << "," << point.Y;
    }
}

TEST_F(TickBoxTest, CaptionGoesWhereTextAlignAndAlignmentPutIt) {
    TCanvas measure;
    measure.Font().Assign(box->Font());
    const TSize text = measure.TextExtent(box->Caption());
    auto inkAt = [&](TTextAlign align, TLeftRight side, TVerticalAlignment vertical) {
        box->TickControl().SetTextAlign(align);
        box->SetAlignment(side);
        box->SetAlignmentV(vertical);
        // Look only where the box is not.
        return InkStart(Shot(), side == taLeftJustify ? Rect(14, 0, 97, 17) : Rect(0, 0, 83, 17));
    };
    // The glyph's own bearings: ink starts this far from where the text is placed.
    const TPoint reference = inkAt(tiLeft, taLeftJustify, taAlignTop);
    // With tiLeft and the box on the left the text is placed right after the 13-pixel box and top
    // alignment puts it 2 pixels down, so subtracting (13, 2) leaves the font's own offset from
    // its placement point.
    const int bearingX = reference.X - 13, bearingY = reference.Y - 2;

    struct TCase {
        TTextAlign align;
        TLeftRight side;
        TVerticalAlignment vertical;
        int x, y;
    };
    // Expected text origins: tiOffset keeps TextOffset (5) between box and text, e.g. 5 + 13 = 18
    // on the left; tiLeft and tiRight put the text against the left or right edge of the space the
    // box leaves; vertically there is a 2-pixel margin at top and bottom, and centred text goes
    // (17 - height) / 2 down.
    const std::vector<TCase> cases = {
        {tiOffset, taLeftJustify, taVerticalCenter, 5 + 13, (17 - text.cy) / 2},
        {tiOffset, taRightJustify, taAlignBottom, 97 - 5 - text.cx - 13, 17 - text.cy - 2},
        {tiLeft, taRightJustify, taAlignTop, 0, 2},
        {tiRight, taLeftJustify, taVerticalCenter, 97 - text.cx, (17 - text.cy) / 2},
        {tiRight, taRightJustify, taVerticalCenter, 97 - text.cx - 13, (17 - text.cy) / 2},
    };
    for (const TCase& test : cases) {
        const TPoint ink = inkAt(test.align, test.side, test.vertical);
        EXPECT_EQ(ink.X, test.x + bearingX) << test.align << "/" << test.side;
        EXPECT_EQ(ink.Y, test.y + bearingY) << test.align << "/" << test.side;
    }
}

TEST_F(TickBoxTest, SettingTheTickControlCopiesIt) {
    TTickControl copy(nullptr);
    copy.SetYesTick(tiStar);
    copy.SetTextOffset(9);
    // The box takes the settings of copy into its own TTickControl, as the next two reads show.
    box->SetTickControl(copy);
    EXPECT_EQ(box->TickControl().YesTick(), tiStar);
    EXPECT_EQ(box->TickControl().TextOffset(), 9);
}

} // namespace
} // namespace vux
