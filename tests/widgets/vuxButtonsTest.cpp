/*
 * Google Test checks of TvuxButton and TvuxPGButton: limits on corner rounding and section width,
 * forgetting freed components, which style is current when hovered, pressed or disabled, and how
 * gradients, corners, glyph, caption, images and side sections are painted. ButtonTest::SetUp
 * places a 75 x 25 button on a lime form with a non-antialiased font; painting tests grab it with
 * Shot and read pixels, while tests that click first show the form. Hover sends enter and leave
 * events directly, and InkOf finds where a colour was drawn. The last test checks each built-in
 * glyph's resource name, size and transparency.
 */
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Forms.h"
#include "UiTestApp.h"
#include "vuxButtons.h"

namespace vux {
namespace {

// Lime is none of the colours the tests draw, so a lime pixel means the button left the form
// showing there.
constexpr TColor kBackground = clLime; // the form's colour, taken by the buttons

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureUiApp();
        form = std::make_unique<TForm>(nullptr);
        form->SetColor(kBackground);
        form->SetBounds(0, 0, 300, 120);
        button = new TvuxButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(10, 10, 75, 25);
        button->Font().SetName("Arial");
        button->Font().SetHeight(11);
        button->Font().SetQuality(fqNonAntialiased);
    }
    QImage Shot() { return test::Grab(*button); }
    // Takes a new grab for each pixel, so it reads the state after any change.
    TColor At(int x, int y) { return test::PixelAt(Shot(), x, y); }
    // Enter and leave events go straight to the button, so hover changes without moving the real
    // pointer.
    void Hover(bool in) {
        if (in) {
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(button, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(button, &leave);
        }
    }
    void ShowForm() {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // The bounding box of the pixels of colour in image (within area when given); empty when
    // there are none.
    static TRect InkOf(const QImage& image, TColor colour, TRect area = {}) {
        if (area.IsEmpty()) area = Rect(0, 0, image.width(), image.height());
        // Starts inside out at (width, height, 0, 0) so the first match sets every edge; with no
        // match Right and Bottom stay below Left and Top, an empty box.
        TRect box{image.width(), image.height(), 0, 0};
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (test::PixelAt(image, x, y) == colour)
                    box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                           std::max(box.Bottom, y + 1)};
        return box;
    }

    std::unique_ptr<TForm> form;
    TvuxButton* button = nullptr;
};

TEST_F(ButtonTest, CornerRoundingIsLimitedToThirtyPercentOfTheSmallerSide) {
    // The radius is the rounding capped at 30 % of the smaller side, so 10 on a 25-pixel-high
    // button gives 7, while 3 stays 3.
    button->SetCornerRounding(10);
    EXPECT_EQ(button->CornerRadius(), 7); // trunc(0.3 * 25)
    button->SetCornerRounding(11);
    // Values outside 0 to 10 are ignored and the previous rounding stays.
    EXPECT_EQ(button->CornerRounding(), 10);
    button->SetCornerRounding(-1);
    EXPECT_EQ(button->CornerRounding(), 10);
    button->SetCornerRounding(3);
    EXPECT_EQ(button->CornerRadius(), 3);
}

TEST_F(ButtonTest, SectionWidthIsClampedAndFollowsTypeAndMenu) {
    struct TCase {
        int set, stored;
    };
    // Widths 1 to 14 become 15, above 30 become 30, negatives 0; 0 and 15 to 30 are kept as set.
    for (const TCase test : {TCase{8, 15}, {40, 30}, {-3, 0}, {1, 15}, {22, 22}, {30, 30}, {0, 0}}) {
        button->Features().SetSectionWidth(test.set);
        EXPECT_EQ(button->Features().SectionWidth(), test.stored) << test.set;
    }
    // The last case left the width 0; choosing a split section brings it to 15.
    button->Features().SetSectionType(stDDSplit);
    EXPECT_EQ(button->Features().SectionWidth(), 15);
    // Giving a menu to a button with no section width sets the width to 15, but a width already
    // set, 25, is kept; removing the menu sets it to 0.
    button->Features().SetSectionWidth(0);
    TPopupMenu menu(nullptr);
    button->Features().SetDropDownMenu(&menu);
    EXPECT_EQ(button->Features().SectionWidth(), 15);
    button->Features().SetSectionWidth(25);
    button->Features().SetDropDownMenu(&menu);
    EXPECT_EQ(button->Features().SectionWidth(), 25);
    button->Features().SetDropDownMenu(nullptr);
    EXPECT_EQ(button->Features().SectionWidth(), 0);
}

TEST_F(ButtonTest, AFreedMenuOrImageListIsForgotten) {
    auto* menu = new TPopupMenu(nullptr);
    auto* images = new TImageList(nullptr);
    button->Features().SetDropDownMenu(menu);
    button->SetImages(images);
    // Deleting the menu and the image list clears the button's pointers to them.
    delete menu;
    delete images;
    EXPECT_EQ(button->Features().DropDownMenu(), nullptr);
    EXPECT_EQ(button->Images(), nullptr);
}

TEST_F(ButtonTest, IdenticalStylesLookDifferentWhenHoveredAndPressed) {
    // Rows 1 and 23 inside the border of a 25-pixel gradient in 25 bands: white to DD goes
    // FE..DE top to bottom, DE..FE bottom to top.
    const int x = 37;
    // Rows 0 and 24 are the black border.
    EXPECT_EQ(At(x, 0), clBlack);
    EXPECT_EQ(At(x, 1), 0xFEFEFEu);
    EXPECT_EQ(At(x, 23), 0xDEDEDEu);
    EXPECT_EQ(At(x, 24), clBlack);

    Hover(true);
    EXPECT_EQ(button->CurrentStyle(), &button->StyleOver());
    // StyleOver runs the gradient the other way, swapping rows 1 and 23.
    EXPECT_EQ(button->StyleOver().Direction(), fdBottomToTop);
    EXPECT_EQ(At(x, 1), 0xDEDEDEu);
    EXPECT_EQ(At(x, 23), 0xFEFEFEu);

    // Pressing switches to StyleDown, whose gradient matches the up style again.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(x, 12));
    EXPECT_EQ(button->CurrentStyle(), &button->StyleDown());
    EXPECT_EQ(button->StyleDown().Direction(), fdTopToBottom); // no longer equal to the over style
    EXPECT_EQ(At(x, 1), 0xFEFEFEu);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(x, 12));
    // Releasing while still hovered goes back to StyleOver.
    EXPECT_EQ(button->CurrentStyle(), &button->StyleOver());

    Hover(false);
    EXPECT_EQ(button->CurrentStyle(), &button->StyleUp());
    EXPECT_EQ(button->StyleUp().Direction(), fdTopToBottom);
}

TEST_F(ButtonTest, ADisabledButtonShowsAGreySilhouetteAndGreyCaptionOnGreyToWhite) {
    TBitmap glyph(4, 3);
    glyph.Canvas().Brush().SetColor(clRed);
    glyph.Canvas().FillRect(Rect(0, 0, 4, 3));
    glyph.Canvas().SetPixel(0, 2, clOlive); // the background colour, bottom left
    button->SetGlyph(glyph);
    button->SetCaption("Go");
    button->SetEnabled(false);
    const QImage image = Shot();
    EXPECT_EQ(button->CurrentStyle(), &button->DisabledStyle());
    // 0x80 to 0xFF over 25 bands: row 1 = 0x85, row 23 = 0xFA.
    EXPECT_EQ(test::PixelAt(image, 70, 1), 0x858585u);
    EXPECT_EQ(test::PixelAt(image, 70, 23), 0xFAFAFAu);
    // The red glyph is replaced by a 0x808080 silhouette.
    EXPECT_TRUE(InkOf(image, clRed).IsEmpty());
    const TRect grey = InkOf(image, 0x808080);
    EXPECT_FALSE(grey.IsEmpty());
    // Hovering a disabled button changes nothing.
    Hover(true);
    // A disabled button does not take the hover, and its style stays the disabled one.
    EXPECT_FALSE(button->Hovered());
    EXPECT_EQ(button->CurrentStyle(), &button->DisabledStyle());
    button->SetEnabled(true);
    // Enabled again, it returns to StyleUp and draws the glyph in red.
    EXPECT_EQ(button->CurrentStyle(), &button->StyleUp());
    EXPECT_FALSE(InkOf(Shot(), clRed).IsEmpty());
}

TEST_F(ButtonTest, CornerCleaningLeavesNoBackgroundInsideTheBorder) {
    for (int rounding : {3, 5, 7, 10}) {
        button->SetBounds(10, 10, 75, 40);
        button->SetCornerRounding(rounding);
        const QImage image = Shot();
        // The reference shape is the round rectangle of the whole 75 x 40 button with the radius
        // the button reports; each pixel must be painted exactly where the shape contains it.
        const TRegion shape = TRegion::FromRoundRect(Rect(0, 0, 75, 40), button->CornerRadius());
        // The top-left corner pixel is outside the rounding for every radius tried and shows the
        // form.
        EXPECT_EQ(test::PixelAt(image, 0, 0), kBackground);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 75; ++x) {
                const bool inside = shape.Contains({x, y});
                EXPECT_EQ(inside, test::PixelAt(image, x, y) != kBackground)
                    << "rounding " << rounding << " at " << x << "," << y;
            }
    }
}

TEST_F(ButtonTest, GlyphAndCaptionAreLaidOutForEveryLayout) {
    // A 6 x 4 red glyph on a 100 x 40 button; the caption "Ab" in black.
    TBitmap glyph(6, 4);
    glyph.Canvas().Brush().SetColor(clRed);
    glyph.Canvas().FillRect(Rect(0, 0, 6, 4));
    glyph.Canvas().SetPixel(0, 3, clOlive);
    button->SetGlyph(glyph);
    button->SetCaption("Ab");
    button->SetBounds(10, 10, 100, 40);
    TBitmap measure(1, 1);
    measure.Canvas().Font().Assign(button->Font());
    // The caption is measured in the button's font so expected positions can be derived from its
    // width tw and height th.
    const TSize text = measure.Canvas().TextExtent("Ab");
    const int tw = text.cx, th = text.cy;
    // Truncates toward zero, as for the half-pixel positions the expected values are built from.
    auto trunc = [](double v) { return static_cast<int>(v); };

    struct TCase {
        TGlyphPosition layout;
        TPoint glyph, caption;
    };
    // Glyph and caption are centred together on (50, 20) with a 2-pixel gap. Left layout with tw =
    // 12: the pair is 6 + 12 + 2 = 20 wide, so the glyph starts at 40, the caption at 48, and the
    // 4-pixel glyph sits at 20 - 2 = 18. Top layout puts the glyph at 50 - 3 = 47 and stacks 4 +
    // th + 2 rows; right and bottom swap the order.
    const std::vector<TCase> cases = {
        {gpLeft, {trunc(50 - (6 + tw + 2) / 2.0), 18}, {trunc(50 - (6 + tw + 2) / 2.0) + 8, trunc(20 - th / 2.0)}},
        {gpRight, {trunc(50 - (6 + tw + 2) / 2.0) + tw + 2, 18}, {trunc(50 - (6 + tw + 2) / 2.0), trunc(20 - th / 2.0)}},
        {gpTop, {47, trunc(20 - (4 + th + 2) / 2.0)}, {trunc(50 - tw / 2.0), trunc(20 - (4 + th + 2) / 2.0) + 6}},
        {gpBottom, {47, trunc(20 - (4 + th + 2) / 2.0) + th + 2}, {trunc(50 - tw / 2.0), trunc(20 - (4 + th + 2) / 2.0)}},
    };
    for (const TCase& test : cases) {
        button->SetLayout(test.layout);
        const QImage image = Shot();
        EXPECT_EQ(InkOf(image, clRed), Bounds(test.glyph.X, test.glyph.Y, 6, 4)) << "layout " << test.layout;
        // Black ink inside the one-pixel border is the caption.
        const TRect ink = InkOf(image, clBlack, Rect(1, 1, 99, 39)); // inside the border
        // The ink must lie inside the caption's measured box and start at most 2 pixels into it,
        // allowing for the first letter's left bearing.
        EXPECT_GE(ink.Left, test.caption.X) << "layout " << test.layout;
        EXPECT_GE(ink.Top, test.caption.Y) << "layout " << test.layout;
        EXPECT_LE(ink.Right, test.caption.X + tw) << "layout " << test.layout;
        EXPECT_LE(ink.Bottom, test.caption.Y + th) << "layout " << test.layout;
        EXPECT_LE(ink.Left - test.caption.X, 2) << "layout " << test.layout;
    }
    // gpNone: no glyph, the caption centred.
    button->SetLayout(gpNone);
    // gpNone draws no glyph and centres the caption on x = 50.
    const QImage image = Shot();
    EXPECT_TRUE(InkOf(image, clRed).IsEmpty());
    const TRect ink = InkOf(image, clBlack, Rect(1, 1, 99, 39));
    EXPECT_GE(ink.Left, trunc(50 - tw / 2.0));
    EXPECT_LE(ink.Right, trunc(50 - tw / 2.0) + tw);
}

TEST_F(ButtonTest, AnImageListImageTakesTheGlyphPlaceAndATooLargeIndexNone) {
    TImageList images(nullptr);
    images.SetSize(5, 5);
    TBitmap square(5, 5);
    square.Canvas().Brush().SetColor(clBlue);
    square.Canvas().FillRect(Rect(0, 0, 5, 5));
    images.Add(square);
    button->SetImages(&images);
    button->SetImageIndex(0);
    button->SetBounds(10, 10, 100, 40);
    // (100 - 5) / 2 = 47 across and (40 - 5) / 2 = 17 down.
    EXPECT_EQ(InkOf(Shot(), clBlue), Bounds(47, 17, 5, 5)); // no caption: centred
    // A state's image index wins over the button's.
    button->StyleUp().SetImageIndex(3);
    // Index 3 has no image in the one-image list, so nothing is drawn, although the button's own
    // index 0 is valid.
    EXPECT_TRUE(InkOf(Shot(), clBlue).IsEmpty());
    // Detaches the list before it goes out of scope at the end of the test.
    button->SetImages(nullptr);
}

TEST_F(ButtonTest, SideSectionsDrawTheirArrowBoxAndSeparator) {
    button->SetBounds(10, 10, 80, 25);
    button->Features().SetSectionType(stDDSplit); // section width 15
    // The section's left edge is 80 + 2 - 15 = 67; the arrow is checked around row 12.
    const int x0 = 80 + 2 - 15, y = 12;
    QImage image = Shot();
    // The arrow has 5 pixels on row 12 (x 70 to 74), 7 on row 11 (x 69 to 75) and its tip at (72,
    // 14), a downward triangle.
    for (int x = x0 + 3; x <= x0 + 7; ++x) EXPECT_EQ(test::PixelAt(image, x, y), clBlack) << x;
    for (int x = x0 + 2; x <= x0 + 8; ++x) EXPECT_EQ(test::PixelAt(image, x, y - 1), clBlack) << x;
    EXPECT_EQ(test::PixelAt(image, x0 + 5, y + 2), clBlack);
    // The separator only while hovered.
    EXPECT_NE(test::PixelAt(image, 80 - 15, 5), clBlack);
    Hover(true);
    // While hovered the separator is drawn at x = 80 - 15 = 65.
    EXPECT_EQ(At(80 - 15, 5), clBlack);
    Hover(false);

    // Check boxes: 13 x 13 at x = width + 1 - 15, shown by kind and Down.
    struct TCase {
        TSectionTypes type;
        bool down;
        bool box;
    };
    // stCBBoth shows the box in both Down states, stCBChecked only when down, stCBUnchecked only
    // when up, stCBNone never.
    const std::vector<TCase> cases = {{stCBBoth, false, true},      {stCBBoth, true, true},
                                      {stCBChecked, false, false},  {stCBChecked, true, true},
                                      {stCBUnchecked, false, true}, {stCBUnchecked, true, false},
                                      {stCBNone, true, false}};
    for (const TCase& test : cases) {
        button->Features().SetSectionType(test.type);
        button->SetDown(test.down);
        image = Shot();
        // The box starts at x = 80 + 1 - 15 = 66 and is centred vertically at (25 - 13) / 2 = 6;
        // its frame corners are clGray when it is shown.
        const int left = 80 + 1 - 15, top = (25 - 13) / 2;
        EXPECT_EQ(test::PixelAt(image, left, top) == clGray, test.box) << test.type << " down " << test.down;
        EXPECT_EQ(test::PixelAt(image, left + 12, top + 12) == clGray, test.box) << test.type;
    }
}

TEST_F(ButtonTest, ATransparentStyleShowsTheParentThrough) {
    button->StyleUp().SetTransparent(true);
    form->SetColor(clYellow);
    const QImage image = Shot();
    EXPECT_EQ(test::PixelAt(image, 37, 12), clYellow);
    EXPECT_EQ(test::PixelAt(image, 37, 0), clBlack); // the border stays
}

TEST_F(ButtonTest, ASolidStyleFillsWithItsColourAndOutlinesTheWholeButton) {
    button->StyleUp().SetDirection(fdNone);
    button->StyleUp().SetSolidColor(clTeal);
    button->StyleUp().SetBorderColor(clNavy);
    const QImage image = Shot();
    EXPECT_EQ(test::PixelAt(image, 37, 12), clTeal);
    EXPECT_EQ(test::PixelAt(image, 0, 12), clNavy);
    EXPECT_EQ(test::PixelAt(image, 74, 12), clNavy);
}

TEST_F(ButtonTest, SplitButtonClicksOnTheMainPartAndOpensTheMenuOnTheArrow) {
    ShowForm();
    TPopupMenu menu(nullptr);
    menu.Items().Add("One");
    int popups = 0, clicks = 0;
    menu.SetOnPopup([&](TObject*) { ++popups; });
    button->SetOnClick([&](TObject*) { ++clicks; });
    button->Features().SetSectionType(stDDSplit);
    button->Features().SetDropDownMenu(&menu);

    // x = 20 is on the main part of the 75-pixel button; x = 70 is inside the 15-pixel section
    // starting at 60.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popups, 0);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(70, 12));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popups, 1);
    // The menu opens at the click point, in screen coordinates.
    EXPECT_EQ(menu.PopupPoint(), button->ClientToScreen({70, 12}));
    // Closes the menu before the next click.
    menu.CloseMenu();

    // The whole of a drop-down button opens the menu and never clicks.
    button->Features().SetSectionType(stDDButton);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popups, 2);
    menu.CloseMenu();
}

TEST_F(ButtonTest, CheckBoxKindsToggleDownOnEveryPress) {
    ShowForm();
    button->Features().SetSectionType(stCBBoth);
    int clicks = 0;
    button->SetOnClick([&](TObject*) { ++clicks; });
    // Each press on a check-box kind flips Down and still fires OnClick.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(button->CurrentStyle(), &button->StyleDown());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AButtonItsOwnerKeepsDownStaysDownAfterItsClick) {
    ShowForm();
    // The owner shows a state with the button: down after every second click.
    button->SetOnClick([&](TObject*) { button->SetDown(!button->Down()); });
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 12));
    // The Down set inside OnClick survives the end of the click, and the down style is shown.
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(button->CurrentStyle(), &button->StyleDown());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_FALSE(button->Down());
    EXPECT_NE(button->CurrentStyle(), &button->StyleDown());
}

TEST_F(ButtonTest, ModalResultClosesTheModalFormAfterOnClick) {
    button->SetModalResult(mrOk);
    std::vector<std::string> order;
    button->SetOnClick([&](TObject*) { order.push_back(form->Modal() ? "click while modal" : "click"); });
    // ShowModal blocks in its own event loop, so the click is queued with a zero timer to run
    // inside it.
    QTimer::singleShot(0, [&] { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 12)); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    // OnClick ran while the form was still modal; the modal result then closed it and ShowModal
    // returned mrOk.
    EXPECT_EQ(order, std::vector<std::string>{"click while modal"});
}

TEST_F(ButtonTest, ADisabledButtonIgnoresClicks) {
    ShowForm();
    int clicks = 0;
    button->SetOnClick([&](TObject*) { ++clicks; });
    button->SetEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 12));
    // No OnClick for a disabled button.
    EXPECT_EQ(clicks, 0);
}

TEST(PGButtonTest, BuiltInGlyphsHaveTheirSizesAndAreTransparent) {
    test::EnsureUiApp();
    TvuxPGButton button(nullptr);
    // A new PG button starts with the tick glyph.
    EXPECT_EQ(button.PredefinedGlyph(), pgTick);
    struct TCase {
        TvuxPGBtnKind kind;
        const char* resource;
        int width, height;
    };
    const std::vector<TCase> cases = {{pgTick, "DBBPOST", 13, 11},     {pgCross, "DBBCANCEL", 11, 11},
                                      {pgBack, "PGBBACK", 13, 13},     {pgTickPlus, "PGBTICKPLUS", 13, 11},
                                      {pgPlus, "DBBINSERT", 11, 11},   {pgMinus, "DBBDELETE", 11, 5},
                                      {pgForward, "PGBFORWARD", 13, 13}};
    for (const TCase& test : cases) {
        button.SetPredefinedGlyph(test.kind);
        // Each kind maps to its named glyph resource, and the loaded glyph has the listed size.
        EXPECT_STREQ(PredefinedGlyphResource(test.kind), test.resource);
        EXPECT_EQ(button.Glyph().Width(), test.width) << test.resource;
        EXPECT_EQ(button.Glyph().Height(), test.height) << test.resource;
        EXPECT_TRUE(button.Glyph().Transparent());
        // Something besides the background colour.
        bool drawn = false;
        // The bottom-left pixel is taken as the background colour; the glyph must hold at least
        // one pixel of another colour.
        const TColor background = button.Glyph().Pixel(0, test.height - 1);
        for (int y = 0; y < test.height; ++y)
            for (int x = 0; x < test.width; ++x) drawn = drawn || button.Glyph().Pixel(x, y) != background;
        EXPECT_TRUE(drawn) << test.resource;
    }
}

} // namespace
} // namespace vux
