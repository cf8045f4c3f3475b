/*
 * Tests TfmDropDown, the form a picker drops over its opener and keeps showing in a loop of its
 * own until it closes. SetUp makes two windows that count clicks on their button: the opener and
 * another one beside it. test::Drop shows a form over the opener, runs a callback inside the
 * form's loop, and reports whether the loop went on past the callback's events (wentOn) and
 * whether the form was visible during it. The cases cover which clicks outside end the loop and
 * free the form, Escape, close actions, activation loss, nested forms, handing on the ending
 * click, placement, sizing, animation, exceptions and window leaks. Each form is held in a
 * QPointer, so a form freed on closing reads as null and the final delete form.data() does
 * nothing.
 */
#include "Desktop.h"
#include "DropDownHarness.h"
#include "Exceptions.h"
#include "Input.h"
#include "UiTestApp.h"

namespace vux {
namespace {

using namespace test;

// Where the tests put things on the (800 x 600) offscreen screen: the opener with a button at
// its bottom right, another window with a button beside it, and the drop-down over the opener.
constexpr TPoint kDropAt{60, 80};
// The points are screen coordinates. The opener's button starts at (20 + 400, 20 + 350) and is 80
// by 30, so (440, 380) falls on it; the other button starts at (580, 60) and holds (600, 80).
constexpr TPoint kOpenerButton{440, 380};
constexpr TPoint kOtherButton{600, 80};

class DropDownFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureUiApp();
        // Each window is given its own bounds and then its button's bounds within it.
        opener_ = std::make_unique<TCountingWindow>(Bounds(20, 20, 500, 400), Bounds(400, 350, 80, 30));
        other_ = std::make_unique<TCountingWindow>(Bounds(560, 40, 200, 200), Bounds(20, 20, 80, 30));
    }

    TForm* Opener() const { return opener_->form.get(); }
    QWidget* Other() const { return other_->form.get(); }

    // A fresh drop-down owned by the application, as pickers are.
    static QPointer<TfmDropDown> NewDropDown() { return new TfmDropDown(&EnsureUiApp()); }

    static TDropResult Drop(TfmDropDown* form, TControl* parent, const std::function<void()>& inLoop,
                            TPoint at = kDropAt) {
        return test::Drop(form, parent, inLoop, at);
    }

    std::unique_ptr<TCountingWindow> opener_, other_;
};

// stops means the click ends the loop and is swallowed instead of reaching the button. closes
// means the form is freed, not only hidden.
struct TModeCase {
    TDropDownCloseMode mode;
    bool inParentArea;
    bool stops;
    bool closes;
};

// The close-mode table, both columns: the parent area is the opener's client area.
const TModeCase kModeCases[] = {
    {ddfAll, true, true, true},           {ddfAll, false, true, true},
    {ddfNone, true, false, false},        {ddfNone, false, false, false},
    {ddfParentAll, true, true, true},     {ddfParentAll, false, true, true},
    {ddfParentSelf, true, true, false},   {ddfParentSelf, false, true, true},
    {ddfParentNone, true, false, false},  {ddfParentNone, false, true, false},
    {ddfOutsideAll, true, true, true},    {ddfOutsideAll, false, true, true},
    {ddfOutsideSelf, true, true, false},  {ddfOutsideSelf, false, true, false},
    {ddfOutsideNone, true, true, false},  {ddfOutsideNone, false, false, false},
};

// The click inside the form comes first because the first mouse event after showing never closes
// it. After the loop the form is hidden in every case, and whether it was also freed is checked
// only for stopping clicks, after Settle. For example, ddfParentSelf stops on a click in the
// opener but frees the form only for a click elsewhere.
TEST_F(DropDownFormTest, EachCloseModeStopsClosesOrLetsTheClickThroughByWhereItLands) {
    for (const TModeCase& test : kModeCases) {
        SCOPED_TRACE(testing::Message() << "mode " << test.mode << (test.inParentArea ? " in parent" : " elsewhere"));
        TCountingWindow& target = test.inParentArea ? *opener_ : *other_;
        const TPoint at = test.inParentArea ? kOpenerButton : kOtherButton;
        target.clicks = 0;
        QPointer<TfmDropDown> form = NewDropDown();
        form->SetCloseMode(test.mode);
        const TDropResult result = Drop(form, Opener(), [&] {
            ClickInside(form);
            ClickAt(target.form.get(), at);
        });
        EXPECT_EQ(result.wentOn, !test.stops);
        // A stopping click is swallowed; one that lets the loop go on reaches the button.
        EXPECT_EQ(target.clicks, test.stops ? 0 : 1);
        ASSERT_TRUE(form);
        EXPECT_FALSE(form->isVisible());
        Settle();
        if (test.stops) {
            EXPECT_EQ(form.isNull(), test.closes);
        }
        delete form.data();
    }
}

// ddfLeft counts only left presses and releases, not double-clicks, the wheel or other buttons.
// ddfRight counts all of those but not left presses, and ddfEither counts everything tried. A
// press is followed by its release so the other window sees a whole click.
TEST_F(DropDownFormTest, CloseMiceChoosesWhichClicksOutsideCount) {
    struct TCase {
        TDropDownMice mice;
        QEvent::Type type;
        Qt::MouseButton button;
        bool closes;
    };
    const TCase cases[] = {
        {ddfEither, QEvent::MouseButtonPress, Qt::LeftButton, true},
        {ddfEither, QEvent::MouseButtonPress, Qt::RightButton, true},
        {ddfEither, QEvent::Wheel, Qt::NoButton, true},
        {ddfLeft, QEvent::MouseButtonPress, Qt::LeftButton, true},
        {ddfLeft, QEvent::MouseButtonRelease, Qt::LeftButton, true},
        {ddfLeft, QEvent::MouseButtonPress, Qt::RightButton, false},
        {ddfLeft, QEvent::MouseButtonPress, Qt::MiddleButton, false},
        {ddfLeft, QEvent::Wheel, Qt::NoButton, false},
        {ddfLeft, QEvent::MouseButtonDblClick, Qt::LeftButton, false},
        {ddfRight, QEvent::MouseButtonPress, Qt::LeftButton, false},
        {ddfRight, QEvent::MouseButtonPress, Qt::RightButton, true},
        {ddfRight, QEvent::MouseButtonPress, Qt::MiddleButton, true},
        {ddfRight, QEvent::Wheel, Qt::NoButton, true},
        {ddfRight, QEvent::MouseButtonDblClick, Qt::LeftButton, true},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "mice " << test.mice << " event " << test.type << " button " << test.button);
        QPointer<TfmDropDown> form = NewDropDown();
        form->SetCloseMice(test.mice);
        const TDropResult result = Drop(form, Opener(), [&] {
            ClickInside(form);
            MouseAt(Other(), kOtherButton, test.type, test.button);
            if (test.type == QEvent::MouseButtonPress) MouseAt(Other(), kOtherButton, QEvent::MouseButtonRelease, test.button);
        });
        EXPECT_EQ(result.wentOn, !test.closes);
        Settle();
        if (test.closes) {
            EXPECT_TRUE(form.isNull());
        }
        delete form.data();
    }
}

TEST_F(DropDownFormTest, TheFirstMouseEventAfterShowingNeverClosesTheForm) {
    QPointer<TfmDropDown> form = NewDropDown();
    // The release of the click that opened the picker lands outside it.
    const TDropResult result = Drop(form, Opener(), [&] { MouseAt(Other(), kOtherButton, QEvent::MouseButtonRelease); });
    EXPECT_TRUE(result.visibleInLoop);
    EXPECT_TRUE(result.wentOn);
    Settle();
    EXPECT_TRUE(form.isNull()); // Escape, in mode ddfAll
}

// A press on the form followed by a release outside keeps the loop running. caHide keeps the form
// alive to be dropped again, which shows the release left no pending state behind.
TEST_F(DropDownFormTest, APressOnTheFormReleasedOutsideDoesNotCloseIt) {
    QPointer<TfmDropDown> form = NewDropDown();
    form->SetWantOnClose(caHide);
    const TDropResult result = Drop(form, Opener(), [&] {
        ClickInside(form);
        MouseAt(form, form->ClientToScreen({100, 100}), QEvent::MouseButtonPress);
        MouseAt(form, kOtherButton, QEvent::MouseButtonRelease);
    });
    EXPECT_TRUE(result.wentOn);
    // The release cleared the flag: the next click outside closes.
    const TDropResult again = Drop(form, Opener(), [&] {
        ClickInside(form);
        ClickAt(Other(), kOtherButton);
    });
    EXPECT_FALSE(again.wentOn);
    delete form.data();
}

// The cursor sits on the opener's button and ClickOnClose is on, so any handed-on click would be
// counted. When the form is freed, Escaped() is taken from the OnClose handler that ran before;
// otherwise it is read from the form.
TEST_F(DropDownFormTest, EscapeHidesAndClosesOnlyInModeAllOrWithCloseAllOnEsc) {
    struct TCase {
        TDropDownCloseMode mode;
        bool closeAllOnEsc;
        bool closes;
    };
    const TCase cases[] = {{ddfOutsideSelf, false, false}, {ddfOutsideSelf, true, true}, {ddfAll, false, true}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << test.mode << " close all " << test.closeAllOnEsc);
        QPointer<TfmDropDown> form = NewDropDown();
        form->SetCloseMode(test.mode);
        form->SetCloseAllOnEsc(test.closeAllOnEsc);
        form->SetClickOnClose(true);
        bool escapedOnClose = false;
        form->SetOnClose([&](TObject*, TCloseAction&) { escapedOnClose = form->Escaped(); });
        SetMouseCursorPos(kOpenerButton);
        opener_->clicks = 0;
        const TDropResult result = Drop(form, Opener(), [&] { PressEscape(form); });
        EXPECT_FALSE(result.wentOn);
        Settle();
        EXPECT_EQ(form.isNull(), test.closes);
        EXPECT_TRUE(form ? form->Escaped() : escapedOnClose);
        // Escape never hands a click on.
        EXPECT_EQ(opener_->clicks, 0);
        delete form.data();
    }
}

// WantOnClose is the action OnClose receives, and the handler's final value decides. Changing
// caFree to caHide leaves the form alive, and caNone refuses the close and keeps the loop going.
TEST_F(DropDownFormTest, ClosingReportsWantOnCloseWhichTheCloseHandlerMayStillChange) {
    struct TCase {
        TCloseAction want;
        TCloseAction handlerSets;
        bool freed;
    };
    // A handler that refuses (caNone) keeps the form open.
    const TCase cases[] = {
        {caFree, caFree, true}, {caHide, caHide, false}, {caFree, caHide, false}, {caFree, caNone, false}};
    for (const TCase& test : cases) {
        QPointer<TfmDropDown> form = NewDropDown();
        form->SetWantOnClose(test.want);
        TCloseAction reported = caNone;
        form->SetOnClose([&](TObject*, TCloseAction& action) {
            reported = action;
            action = test.handlerSets;
        });
        // The form ends itself, as a picker does when the user has chosen.
        const TDropResult result = Drop(form, Opener(), [&] { form->Close(); });
        EXPECT_EQ(result.wentOn, test.handlerSets == caNone);
        EXPECT_EQ(reported, test.want);
        Settle();
        EXPECT_EQ(form.isNull(), test.freed);
        delete form.data();
    }
}

// Application deactivation ends the loop in both modes, but only ddfAll frees the form.
TEST_F(DropDownFormTest, LosingTheActivationEndsTheLoopAndClosesInModeAll) {
    for (TDropDownCloseMode mode : {ddfAll, ddfOutsideSelf}) {
        QPointer<TfmDropDown> form = NewDropDown();
        form->SetCloseMode(mode);
        const TDropResult result = Drop(form, Opener(), [&] {
            QEvent deactivate(QEvent::ApplicationDeactivate);
            QCoreApplication::sendEvent(qApp, &deactivate);
        });
        EXPECT_FALSE(result.wentOn) << mode;
        Settle();
        EXPECT_EQ(form.isNull(), mode == ddfAll) << mode;
        delete form.data();
    }
}

// An activation change sent to the opener during the loop reaches OnActivate or OnDeactivate only
// without PassMessagesOn. After the loop it always does, so the counts go 1 then 2 without the
// setting and 0 then 1 with it.
TEST_F(DropDownFormTest, WithPassMessagesOnTheParentHearsOfNoActivationChangeWhileDropped) {
    int changes = 0;
    Opener()->SetOnActivate([&](TObject*) { ++changes; });
    Opener()->SetOnDeactivate([&](TObject*) { ++changes; });
    auto activationChange = [this] {
        QEvent change(QEvent::ActivationChange);
        QCoreApplication::sendEvent(Opener(), &change);
    };
    for (bool passMessagesOn : {false, true}) {
        changes = 0;
        QPointer<TfmDropDown> form = NewDropDown();
        form->SetPassMessagesOn(passMessagesOn);
        Drop(form, Opener(), activationChange);
        EXPECT_EQ(changes, passMessagesOn ? 0 : 1) << passMessagesOn;
        activationChange();
        EXPECT_EQ(changes, passMessagesOn ? 1 : 2) << passMessagesOn;
        Settle();
    }
}

// The inner form is dropped from within the outer form's loop, with the outer form as parent. A
// zero timer presses Escape once the inner loop runs, and a 10 ms timer started after the inner
// DropDown returns checks that the outer form is active. In both settings both forms are freed by
// the end.
TEST_F(DropDownFormTest, ClosingANestedDropDownHandsTheFocusBackOrEndsTheChain) {
    for (bool closeAll : {false, true}) {
        SCOPED_TRACE(closeAll ? "close all on Escape" : "focus back");
        QPointer<TfmDropDown> outer = NewDropDown();
        outer->SetCloseAllOnEsc(closeAll);
        QPointer<TfmDropDown> inner;
        bool innerReturned = false, outerActiveAfterInner = false;
        QTimer probe;
        probe.setSingleShot(true);
        QObject::connect(&probe, &QTimer::timeout, [&] { outerActiveAfterInner = outer && outer->isActiveWindow(); });
        const TDropResult result = Drop(outer, Opener(), [&] {
            inner = NewDropDown();
            inner->SetCloseAllOnEsc(closeAll);
            QTimer::singleShot(0, inner, [&] { PressEscape(inner); });
            inner->DropDown(outer, 100, 300, 200, 100);
            innerReturned = true;
            probe.start(10);
        });
        EXPECT_TRUE(innerReturned);
        Settle();
        EXPECT_TRUE(inner.isNull());
        // Without CloseAllOnEsc the outer form goes on with the focus; with it both end.
        EXPECT_EQ(result.wentOn, !closeAll);
        if (!closeAll) {
            EXPECT_TRUE(outerActiveAfterInner);
        }
        EXPECT_TRUE(outer.isNull());
    }
}

// The loop swallows the ending click on the opener's button. With ClickOnClose the button gets
// that click later, once Settle runs.
TEST_F(DropDownFormTest, ClickOnCloseHandsTheEndingClickToTheButtonUnderThePointer) {
    for (bool clickOnClose : {false, true}) {
        QPointer<TfmDropDown> form = NewDropDown();
        form->SetClickOnClose(clickOnClose);
        opener_->clicks = 0;
        const TDropResult result = Drop(form, Opener(), [&] {
            ClickInside(form);
            ClickAt(Opener(), kOpenerButton);
        });
        EXPECT_FALSE(result.wentOn);
        EXPECT_EQ(opener_->clicks, 0); // swallowed by the loop
        Settle();
        EXPECT_EQ(opener_->clicks, clickOnClose ? 1 : 0);
        EXPECT_TRUE(form.isNull());
    }
}

// The default form is 186 pixels high. Dropped 50 pixels above the work area's bottom it would
// reach past it, so its bottom edge is put at the given top instead. Dropped below the work area,
// it is pinned to the bottom. Either way the position becomes ddpAbove and sizing moves to the top
// edge.
TEST_F(DropDownFormTest, AFormThatWouldReachBelowTheWorkAreaMovesAboveTheOpenersPoint) {
    const TRect workArea = WorkAreaAt({0, 0});
    struct TCase {
        int top;
        int expectedTop;
    };
    const int height = 186;
    const TCase cases[] = {
        {workArea.Bottom - 50, workArea.Bottom - 50 - height}, // bottom edge at the given top
        {workArea.Bottom + 20, workArea.Bottom - height},      // still too low: on the bottom
    };
    for (const TCase& test : cases) {
        QPointer<TfmDropDown> form = NewDropDown();
        form->SetWantOnClose(caHide);
        EXPECT_EQ(form->DropDownPosition(), ddpBelow);
        TRect placed;
        Drop(form, Opener(), [&] { placed = form->BoundsRect(); }, {100, test.top});
        EXPECT_EQ(placed, Bounds(100, test.expectedTop, 394, height)) << test.top;
        EXPECT_EQ(form->DropDownPosition(), ddpAbove);
        // Above the opener the top edge sizes the form.
        EXPECT_EQ(form->HitTest({200, placed.Top + 2}), TfmDropDown::haTop);
        EXPECT_EQ(form->HitTest({200, placed.Bottom - 2}), TfmDropDown::haNone);
        delete form.data();
    }
}

// A dropped form keeps its default 394 by 186 size at the drop point. Once SetUserTopLeft is set,
// its own bounds are kept whatever point is given.
TEST_F(DropDownFormTest, PlacementKeepsSizesBelowZeroAndLeavesAUserPlacedFormAlone) {
    QPointer<TfmDropDown> form = NewDropDown();
    form->SetWantOnClose(caHide);
    TRect placed;
    Drop(form, Opener(), [&] { placed = form->BoundsRect(); });
    EXPECT_EQ(placed, Bounds(kDropAt.X, kDropAt.Y, 394, 186));
    form->SetBounds(30, 40, 250, 120);
    form->SetUserTopLeft(true);
    Drop(form, Opener(), [&] { placed = form->BoundsRect(); }, {300, 500});
    EXPECT_EQ(placed, Bounds(30, 40, 250, 120));
    EXPECT_EQ(form->DropDownPosition(), ddpBelow);
    delete form.data();
}

// Color defaults to clBtnFace. A client-aligned child is laid out from (1, 1) to (393, 185) inside
// the 394 by 186 form, so the outer ring of pixels shows the clWindowFrame border and the pixels
// just inside show the child.
TEST_F(DropDownFormTest, TheFormPaintsAOnePixelBorderThatItsAlignedControlsKeepClearOf) {
    TfmDropDown form(nullptr);
    EXPECT_EQ(form.Color(), clBtnFace);
    auto* content = new TControl(&form);
    content->SetColor(clWhite);
    content->SetAlign(alClient);
    content->SetParent(&form);
    EXPECT_EQ(content->BoundsRect(), Rect(1, 1, 393, 185));
    const QImage image = Grab(form);
    const TColor frame = ColorToRGB(clWindowFrame);
    for (const TPoint edge : {TPoint{0, 0}, TPoint{393, 0}, TPoint{200, 185}, TPoint{0, 100}})
        EXPECT_EQ(PixelAt(image, edge.X, edge.Y), frame) << edge.X << "," << edge.Y;
    EXPECT_EQ(PixelAt(image, 1, 1), clWhite);
    EXPECT_EQ(PixelAt(image, 392, 184), clWhite);
}

// Only the right, bottom and bottom-right edges size the form, in bands tested with strict
// comparisons. y 297 is on the bottom edge but 295 is not, though (395, 295) still counts as the
// corner. y 102 near the top is no sizing edge for a form that drops below.
TEST_F(DropDownFormTest, SizingEdgesFaceAwayFromTheOpener) {
    TfmDropDown form(nullptr);
    form.SetBounds(100, 100, 300, 200); // right edge x = 400, bottom edge y = 300
    EXPECT_EQ(form.HitTest({395, 295}), TfmDropDown::haBottomRight);
    EXPECT_EQ(form.HitTest({200, 297}), TfmDropDown::haBottom);
    EXPECT_EQ(form.HitTest({397, 150}), TfmDropDown::haRight);
    EXPECT_EQ(form.HitTest({200, 295}), TfmDropDown::haNone); // the comparisons are strict
    EXPECT_EQ(form.HitTest({200, 102}), TfmDropDown::haNone);
    form.SetSizable(false);
    EXPECT_EQ(form.HitTest({395, 295}), TfmDropDown::haNone);
}

// A drag of (40, 30) starting 3 pixels inside the corner grows the form by exactly that and leaves
// its top left in place.
TEST_F(DropDownFormTest, DraggingTheBottomRightCornerResizesTheDroppedForm) {
    QPointer<TfmDropDown> form = NewDropDown();
    form->SetWantOnClose(caHide);
    TRect sized;
    Drop(form, Opener(), [&] {
        QWindow* window = form->windowHandle();
        const QPoint corner(form->Width() - 3, form->Height() - 3);
        QTest::mousePress(window, Qt::LeftButton, {}, corner);
        QTest::mouseMove(window, corner + QPoint(40, 30));
        QTest::mouseRelease(window, Qt::LeftButton, {}, corner + QPoint(40, 30));
        sized = form->BoundsRect();
    });
    EXPECT_EQ(sized, Bounds(kDropAt.X, kDropAt.Y, 394 + 40, 186 + 30));
    delete form.data();
}

TEST_F(DropDownFormTest, AnimationResolutionBelowOneIsStoredAsOneAndTheRollDownShowsTheForm) {
    TfmDropDown form(nullptr);
    EXPECT_EQ(form.AnimationResolution(), 16);
    form.SetAnimationResolution(0);
    EXPECT_EQ(form.AnimationResolution(), 1);
    form.SetAnimationResolution(-4);
    EXPECT_EQ(form.AnimationResolution(), 1);

    struct TCase {
        int height, resolution, stepHeight, steps;
    };
    // Rounded halves go to the even neighbour: 11.5 -> 12, 12.5 -> 12.
    const TCase cases[] = {{184, 16, 12, 15}, {100, 8, 12, 8}, {10, 16, 1, 10}, {5, 16, 1, 5}, {186, 1, 186, 1}};
    for (const TCase& test : cases) {
        // RollDownSteps divides the height by the resolution to get each step's height, rounding
        // halves to even, with at least 1: 184 / 16 = 11.5 gives 12, and 5 / 16 gives 1. The step
        // counts here are the height over that step height with the fraction dropped, so 184 / 12
        // gives 15.
        const auto steps = TfmDropDown::RollDownSteps(test.height, test.resolution);
        EXPECT_EQ(steps.StepHeight, test.stepHeight) << test.height << "/" << test.resolution;
        EXPECT_EQ(steps.Steps, test.steps) << test.height << "/" << test.resolution;
    }

    // An animated form with a drop shadow is still visible during its loop and is freed
    // afterwards.
    QPointer<TfmDropDown> animated = NewDropDown();
    animated->SetAnimateDropDown(true);
    animated->SetRollDownSpeed(1);
    animated->SetDropShadow(true);
    const TDropResult result = Drop(animated, Opener(), [] {});
    EXPECT_TRUE(result.visibleInLoop);
    Settle();
    EXPECT_TRUE(animated.isNull());
}

// A form whose button's handler fails.
class TFailingDropDown : public TfmDropDown {
public:
    // The button's click handler always throws EInvalidOperation.
    explicit TFailingDropDown(TComponent* owner) : TfmDropDown(owner) {
        button = new TvuxButton(this);
        button->SetBounds(20, 20, 80, 30);
        button->SetParent(this);
        button->SetOnClick([](TObject*) { throw EInvalidOperation("The lookup failed"); });
    }
    TvuxButton* button;
};

// The exception thrown inside the loop ends the loop and reaches OnException exactly once, only
// after the loop has ended. The previous handler is put back right after Drop.
TEST_F(DropDownFormTest, AnExceptionInAHandlerEndsTheLoopAndIsReportedAfterIt) {
    TApplication& application = EnsureUiApp();
    std::vector<std::string> reported;
    bool reportedInLoop = false;
    const TExceptionEvent previous = application.OnException();
    application.SetOnException([&](TObject*, const std::exception& error) { reported.push_back(error.what()); });
    QPointer<TfmDropDown> form = new TFailingDropDown(&application);
    auto* failing = static_cast<TFailingDropDown*>(form.data());
    const TDropResult result = Drop(form, Opener(), [&] {
        ClickAt(form, failing->button->ClientToScreen({10, 10}));
        reportedInLoop = !reported.empty();
    });
    application.SetOnException(previous);
    EXPECT_FALSE(result.wentOn);
    EXPECT_FALSE(reportedInLoop);
    EXPECT_EQ(reported, std::vector<std::string>{"The lookup failed"});
    Settle();
    EXPECT_TRUE(form.isNull());
}

// Without a parent, DropDown throws before anything is shown.
TEST_F(DropDownFormTest, WithoutAParentNothingIsShown) {
    TfmDropDown form(nullptr);
    try {
        form.DropDown(nullptr, 10, 10, -1, -1);
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& error) {
        EXPECT_STREQ(error.what(), "DropDownForm must have a parent form.");
    }
    EXPECT_FALSE(form.isVisible());
}

// Each cycle's zero timer fires inside DropDown's loop, so loopsSeen counts the cycles where the
// form was visible before DropDown returned. The cycles rotate through closing, Escape and a click
// elsewhere. An unchanged count of top-level widgets shows that no form left a window behind.
TEST_F(DropDownFormTest, AThousandDropDownsComeAndGoWithoutLeavingWindowsBehind) {
    Settle();
    const qsizetype windowsBefore = QApplication::topLevelWidgets().size();
    int loopsSeen = 0;
    for (int cycle = 0; cycle < 1000; ++cycle) {
        QPointer<TfmDropDown> form = NewDropDown();
        bool returned = false;
        // The QPointer is captured by value and the form is the timer's context object, so the
        // callback is dropped if the form is already gone.
        QTimer::singleShot(0, form, [&, form] {
            loopsSeen += !returned && form->isVisible();
            // Three ways a picker ends: itself, Escape, a click elsewhere.
            if (cycle % 3 == 0) form->Close();
            if (cycle % 3 == 1) PressEscape(form);
            if (cycle % 3 == 2) {
                ClickInside(form);
                ClickAt(Other(), kOtherButton);
            }
        });
        form->DropDown(Opener(), kDropAt.X, kDropAt.Y, -1, -1);
        returned = true;
        Settle();
        ASSERT_TRUE(form.isNull()) << cycle;
    }
    EXPECT_EQ(loopsSeen, 1000);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
}

} // namespace
} // namespace vux
