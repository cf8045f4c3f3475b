/*
 * Tests how controls and forms built on Qt widgets behave: which objects free which, how aligned,
 * anchored and constrained children are laid out, how colour and font pass down from a parent, and
 * how paint, mouse, key, hover and drag events reach a control. It also covers how exceptions
 * thrown by handlers are reported and how modal forms end. TProbe stands in for a control and
 * writes each event it receives into an optional log as a short text, so a test can compare the
 * exact sequence with a vector of strings. Each test makes sure the application object exists
 * first. Controls are given a stack form or a deleted form as their owner, and the first test
 * shows that an owner frees the controls it owns.
 */
#include <QDragMoveEvent>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "Forms.h"
#include "QtBridge.h"
#include "RecordingPrompt.h"
#include "UiTestApp.h"

namespace vux {
namespace {

// A control that records what reaches it.
class TProbe : public TControl {
public:
    // The log may be null, and then nothing is recorded; otherwise it belongs to the test and must
    // outlive the probe, because the destructor still writes to it.
    explicit TProbe(TComponent* owner, std::vector<std::string>* log = nullptr) : TControl(owner), log_(log) {}
    ~TProbe() override {
        // Logging the name on destruction lets tests see the order in which owners and parents
        // free their controls.
        if (log_) log_->push_back("free " + Name());
    }
    // clNone leaves Paint empty; any other colour fills the 2 by 2 square at (1, 1) and (2, 2)
    // over the background.
    TColor paintColour = clNone;

protected:
    void Paint() override {
        if (paintColour == clNone) return;
        Canvas().Brush().SetColor(paintColour);
        Canvas().FillRect(Rect(1, 1, 3, 3));
    }
    void Click() override {
        Log("click");
        // The inherited Click runs after the log entry, so the control's own click handling,
        // including a handler set with SetOnClick, still takes place.
        TControl::Click();
    }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        // The button is recorded as its number (0 for left, 1 for right) together with the
        // position in the control's own coordinates, for example "down 0 5,7 ctrl" for a Ctrl left
        // click at (5, 7).
        Log("down " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y) +
            (shift.Contains(ssCtrl) ? " ctrl" : ""));
    }
    void MouseUp(TMouseButton button, TShiftState, int, int) override { Log("up " + std::to_string(button)); }
    void MouseEnter() override { Log("enter"); }
    void MouseLeave() override { Log("leave"); }
    void KeyDown(TKey& key, TShiftState shift) override {
        // The key code is recorded before the inherited KeyDown runs, so the log still shows a key
        // that an OnKeyDown handler then clears.
        Log("key " + std::to_string(key) + (shift.Contains(ssShift) ? " shift" : ""));
        TControl::KeyDown(key, shift);
    }
    // KeyPress receives the character after KeyDown, for example 'A' for Shift+A, and does not
    // pass it on.
    void KeyPress(char& key) override { Log(std::string("char ") + key); }

private:
    void Log(const std::string& text) {
        if (log_) log_->push_back(text);
    }
    std::vector<std::string>* log_;
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureUiApp(); }
};

// Both probes are owned by the form, but the child is parented by the panel; deleting the form
// logs the child freed before its parent panel.
TEST_F(ControlTest, OwnerFreesItsControlsAndAParentTakesItsChildren) {
    std::vector<std::string> log;
    {
        auto* form = new TForm(nullptr);
        auto* panel = new TProbe(form, &log);
        panel->SetName("panel");
        panel->SetParent(form);
        auto* child = new TProbe(form, &log); // owned by the form, parented by the panel
        child->SetName("child");
        child->SetParent(panel);
        delete form;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"free child", "free panel"}));

    // A parent deleted before the owner: the child leaves the owner's list on the way.
    log.clear();
    // Here the parent has no owner while the child's owner is a stack form. Deleting the parent
    // frees the child too, and the component count dropping to zero shows that the child is no
    // longer in the form's list when the form later goes out of scope.
    TForm owner(nullptr);
    auto* parent = new TProbe(nullptr, &log);
    parent->SetName("parent");
    auto* child = new TProbe(&owner, &log);
    child->SetName("child");
    child->SetParent(parent);
    EXPECT_EQ(owner.ComponentCount(), 1);
    delete parent;
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"free parent", "free child"}));
}

// Tops and bottoms are placed first, each in creation order: top1 takes rows 0 to 9, top2 rows 10
// to 24 and bottom rows 80 to 99. Left and right then share the band from 25 to 79 at its ends,
// and the client gets what remains, 30 to 159 by 25 to 79. The client was created first yet gets
// the leftover space, and the size 5 it was given plays no part.
TEST_F(ControlTest, AlignedChildrenShareTheParentInKindAndCreationOrder) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    // The size is set before the alignment and the parent, so it supplies the height of an alTop
    // or alBottom control and the width of an alLeft or alRight one.
    auto make = [&](TAlign align, int size) {
        auto* control = new TProbe(&form);
        control->SetBounds(0, 0, size, size);
        control->SetAlign(align);
        control->SetParent(&form);
        return control;
    };
    TProbe* client = make(alClient, 5);
    TProbe* top1 = make(alTop, 10);
    TProbe* left = make(alLeft, 30);
    TProbe* top2 = make(alTop, 15);
    TProbe* bottom = make(alBottom, 20);
    TProbe* right = make(alRight, 40);
    EXPECT_EQ(top1->BoundsRect(), Rect(0, 0, 200, 10));
    EXPECT_EQ(top2->BoundsRect(), Rect(0, 10, 200, 25));
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, 80, 200, 100));
    EXPECT_EQ(left->BoundsRect(), Rect(0, 25, 30, 80));
    EXPECT_EQ(right->BoundsRect(), Rect(160, 25, 200, 80));
    EXPECT_EQ(client->BoundsRect(), Rect(30, 25, 160, 80));

    // Resizing the parent, hiding a child and freeing one lay the rest out again.
    form.SetBounds(0, 0, 300, 100);
    // Widening the form to 300 moves the 40-wide right control to 260 to 299, so the client grows
    // to end at 260.
    EXPECT_EQ(client->BoundsRect(), Rect(30, 25, 260, 80));
    top1->SetVisible(false);
    // A hidden control takes no space: top2 moves up to row 0 and keeps its height of 15.
    EXPECT_EQ(top2->BoundsRect(), Rect(0, 0, 300, 15));
    delete left;
    // Freeing left hands its 30 columns to the client, which now starts at x 0 and directly below
    // top2.
    EXPECT_EQ(client->BoundsRect(), Rect(0, 15, 260, 80));
    top2->SetHeight(5);
    // Changing the height of an aligned control lays the others out again, so the client's top
    // follows top2's new height of 5.
    EXPECT_EQ(client->BoundsRect(), Rect(0, 5, 260, 80));
}

TEST_F(ControlTest, AnchoredControlsFollowAResizedForm) {
    // Each case puts a 40 by 20 control at (20, 10) in a 200 by 100 form and grows the form by 100
    // by 60. An anchored right edge keeps its distance of 140 from the form's right side, so it
    // ends at 160, and an anchored bottom keeps its 70, so it ends at 90. With no anchors the
    // control moves by half the growth, from (20, 10) to (70, 40).
    struct Case {
        TAnchors anchors;
        TRect after; // bounds after the form grows from 200 x 100 to 300 x 160
    };
    const Case cases[] = {
        {{akLeft, akTop}, Rect(20, 10, 60, 30)},                   // stays
        {{akLeft, akTop, akRight}, Rect(20, 10, 160, 30)},         // stretches to the right
        {{akTop, akRight}, Rect(120, 10, 160, 30)},                // moves with the right edge
        {{akLeft, akTop, akBottom}, Rect(20, 10, 60, 90)},         // stretches down
        {{akLeft, akBottom}, Rect(20, 70, 60, 90)},                // moves with the bottom edge
        {{akLeft, akTop, akRight, akBottom}, Rect(20, 10, 160, 90)},
        {{}, Rect(70, 40, 110, 60)},                               // keeps its centre's share
    };
    for (const Case& test : cases) {
        TForm form(nullptr);
        form.SetBounds(0, 0, 200, 100);
        auto* control = new TProbe(&form);
        control->SetParent(&form);
        // The bounds are set before the anchors, so the case starts from the same place whatever
        // the anchors are.
        control->SetBounds(20, 10, 40, 20);
        control->SetAnchors(test.anchors);
        form.SetBounds(0, 0, 300, 160);
        EXPECT_EQ(control->BoundsRect(), test.after) << test.after.Left << "," << test.after.Top;
        // Back to the first size: back to the first place.
        form.SetBounds(0, 0, 200, 100);
        EXPECT_EQ(control->BoundsRect(), Rect(20, 10, 60, 30));
    }
}

// After Show, a framed window is moved so that its frame starts on the work area, and lies wholly
// on it whenever it is no taller. For poScreenCenter the frame's centre must be within one pixel
// of the work area's centre, always across and downwards only when the frame fits.
TEST_F(ControlTest, AFramedWindowOpensWithItsWholeFrameOnTheWorkArea) {
    const TRect work = Screen().WorkAreaRect();
    struct Case {
        TPosition position;
        TRect bounds;
    };
    const Case cases[] = {
        {poDesigned, Bounds(work.Left, work.Top, 200, 100)}, // the frame would reach above the screen
        {poDesigned, Bounds(work.Left - 50, work.Top - 40, 200, 100)},
        {poDesigned, Bounds(work.Right - 50, work.Bottom - 20, 200, 100)},
        {poScreenCenter, Bounds(0, 0, 200, work.Height() + 300)}, // taller than the screen: the title bar shows
        {poScreenCenter, Bounds(0, 0, 200, 100)},
    };
    for (const Case& test : cases) {
        TForm form(nullptr);
        form.SetPosition(test.position);
        form.SetBounds(test.bounds.Left, test.bounds.Top, test.bounds.Width(), test.bounds.Height());
        form.Show();
        // frameGeometry is Qt's rectangle including the window frame, so these checks cover the
        // title bar.
        const QRect frame = form.frameGeometry();
        const TRect onScreen = FromQRect(frame).Intersect(work);
        SCOPED_TRACE(std::to_string(test.bounds.Left) + "," + std::to_string(test.bounds.Top));
        // Intersecting with the work area keeps the top-left only when the frame does not start
        // left of or above the work area.
        EXPECT_EQ(onScreen.TopLeft(), FromQRect(frame).TopLeft());
        if (frame.height() <= work.Height()) {
            EXPECT_EQ(onScreen, FromQRect(frame));
        }
        if (test.position == poScreenCenter) {
            // The expected centre uses integer division, and the tolerance of one pixel allows for
            // the rounding.
            EXPECT_NEAR(frame.center().x(), (work.Left + work.Right) / 2, 1);
        }
        if (test.position == poScreenCenter && frame.height() <= work.Height()) {
            EXPECT_NEAR(frame.center().y(), (work.Top + work.Bottom) / 2, 1);
        }
    }
    // A window placed well inside the work area stays where it was put; one without a frame (a
    // drop-down) is placed by its opener alone.
    for (const TFormBorderStyle border : {bsSizeable, bsNone}) {
        TForm form(nullptr);
        form.SetBorderStyle(border);
        const TRect bounds = border == bsNone ? Bounds(work.Left - 50, work.Top - 40, 200, 100)
                                              : Bounds(work.Left + 30, work.Top + 20, 200, 100);
        form.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        form.Show();
        // geometry() is Qt's rectangle without the frame, so it is compared with the bounds passed
        // in; the frameless case starts outside the work area on purpose and must not be moved.
        EXPECT_EQ(FromQRect(form.geometry()), bounds) << border;
    }
}

// Anchor distances come from the bounds as last set, not from when the anchors were set. The
// control keeps 10 pixels on its right, so its left is 350 at width 400. After SetLeft(300) at
// width 400 the distance becomes 60, so at width 300 the left is 300 - 60 - 40 = 200.
TEST_F(ControlTest, AnchorDistancesAreTakenWhenTheBoundsAreSetAgain) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto* control = new TProbe(&form);
    control->SetParent(&form);
    control->SetAnchors({akTop, akRight});
    control->SetBounds(150, 0, 40, 20); // 10 pixels from the right edge
    form.SetBounds(0, 0, 400, 100);
    EXPECT_EQ(control->Left(), 350);
    control->SetLeft(300); // now 60 pixels from the right edge
    form.SetBounds(0, 0, 300, 100);
    EXPECT_EQ(control->Left(), 200);
}

// Constraints clamp the size whenever it is set, and also when a constraint itself is set, so the
// 50-high control drops to 40 at once. A request for width 10 becomes the minimum 30, and 500
// becomes the maximum 80.
TEST_F(ControlTest, ConstraintsHoldAgainstEveryResize) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto* control = new TProbe(&form);
    control->SetParent(&form);
    control->SetBounds(0, 0, 50, 50);
    control->Constraints().SetMinWidth(30);
    control->Constraints().SetMaxWidth(80);
    control->Constraints().SetMaxHeight(40);
    EXPECT_EQ(control->Height(), 40); // applied at once

    control->SetBounds(0, 0, 10, 10);
    EXPECT_EQ(control->Width(), 30);
    control->SetWidth(500);
    EXPECT_EQ(control->Width(), 80);

    control->SetAnchors({akLeft, akTop, akRight, akBottom});
    control->SetBounds(0, 0, 50, 30);
    // Anchored on all four sides, the control would stretch with the growing form, but the limits
    // keep it at 80 by 40.
    form.SetBounds(0, 0, 400, 300);
    EXPECT_EQ(control->BoundsRect(), Rect(0, 0, 80, 40));

    control->SetAlign(alClient);
    // Even alClient, which would fill the 400 by 300 form, stays at 80 by 40 until the width limit
    // is removed, after which the width fills the form's 400.
    EXPECT_EQ(control->BoundsRect(), Rect(0, 0, 80, 40));
    control->Constraints().SetMaxWidth(0); // no limit
    EXPECT_EQ(control->Width(), 400);

    // A form's own constraints bound the window as the user resizes it.
    form.Constraints().SetMinHeight(120);
    form.SetBounds(0, 0, 400, 50);
    // A request for a 50-high form is raised to the form's minimum of 120.
    EXPECT_EQ(form.Height(), 120);
}

// A control follows its parent's colour and font while ParentColor and ParentFont hold. Setting
// its own colour, or changing any font property, clears the flag, and later changes from above
// then no longer reach it. inner follows the form's yellow through panel, then panel's own red,
// and the form's later blue stops at panel. Once inner has its own font height it keeps Arial
// while panel moves on to Tahoma.
TEST_F(ControlTest, ColourAndFontFollowTheParentUntilSetOwn) {
    TForm form(nullptr);
    auto* panel = new TProbe(&form);
    panel->SetParent(&form);
    auto* inner = new TProbe(&form);
    inner->SetParent(panel);
    form.SetColor(clYellow);
    EXPECT_EQ(inner->Color(), clYellow);
    form.Font().SetName("Arial");
    EXPECT_EQ(inner->Font().Name(), "Arial");
    EXPECT_TRUE(inner->ParentFont());

    panel->SetColor(clRed);
    EXPECT_FALSE(panel->ParentColor());
    EXPECT_EQ(inner->Color(), clRed);
    form.SetColor(clBlue);
    EXPECT_EQ(panel->Color(), clRed);

    inner->Font().SetHeight(20);
    EXPECT_FALSE(inner->ParentFont());
    form.Font().SetName("Tahoma");
    EXPECT_EQ(inner->Font().Name(), "Arial");
    EXPECT_EQ(panel->Font().Name(), "Tahoma");
}

// The grab shows the control's colour filled first and Paint drawn over it: lime at (0, 0) and (3,
// 3), red in the square at (1, 1). PaintTo draws the same picture into another canvas shifted by
// (4, 2), so (10, 2), just past the 6-pixel width, keeps the target's white.
TEST_F(ControlTest, PaintFillsTheBackgroundThenDrawsAndPaintToShiftsIt) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 40, 30);
    auto* probe = new TProbe(&form);
    probe->SetParent(&form);
    probe->SetBounds(10, 5, 6, 6);
    probe->SetColor(clLime);
    probe->paintColour = clRed;
    const QImage image = test::Grab(*probe);
    EXPECT_EQ(test::PixelAt(image, 0, 0), clLime);
    EXPECT_EQ(test::PixelAt(image, 1, 1), clRed);
    EXPECT_EQ(test::PixelAt(image, 3, 3), clLime);

    TBitmap target(20, 20);
    probe->PaintTo(target.Canvas(), 4, 2);
    EXPECT_EQ(target.Pixel(4, 2), clLime);
    EXPECT_EQ(target.Pixel(5, 3), clRed);
    EXPECT_EQ(target.Pixel(10, 2), clWhite);
}

TEST_F(ControlTest, MouseClickKeysAndHoverArriveWithTheirDetails) {
    std::vector<std::string> log;
    TForm form(nullptr);
    form.SetBounds(0, 0, 100, 100);
    auto* probe = new TProbe(&form, &log);
    probe->SetParent(&form);
    probe->SetBounds(10, 10, 50, 30);
    form.Show();
    // The form must be shown and exposed before QTest input reaches the control.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    QTest::mouseClick(probe, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 7));
    // A Ctrl left click logs MouseDown, then Click, then MouseUp, in that order.
    EXPECT_EQ(log, (std::vector<std::string>{"down 0 5,7 ctrl", "click", "up 0"}));

    // A release outside the control is no click; a right click is none either.
    log.clear();
    QTest::mousePress(probe, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(probe, Qt::LeftButton, {}, QPoint(70, 5));
    QTest::mouseClick(probe, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"down 0 5,5", "up 0", "down 1 5,5", "up 1"}));

    log.clear();
    // Key events reach the probe only when it has focus. Shift+A logs Shift's own key code and
    // then the letter's, both flagged with shift, and then the character 'A'; F4 logs a key code
    // but no character.
    probe->SetFocus();
    QTest::keyClick(probe, 'A', Qt::ShiftModifier); // Shift goes down first
    QTest::keyClick(probe, Qt::Key_F4);
    EXPECT_EQ(log, (std::vector<std::string>{"key 16 shift", "key 65 shift", "char A", "key 115"}));

    // A KeyDown handler that clears the key consumes it: no KeyPress follows.
    log.clear();
    probe->SetOnKeyDown([](TObject*, TKey& key, TShiftState) { key = 0; });
    QTest::keyClick(probe, Qt::Key_B);
    EXPECT_EQ(log, (std::vector<std::string>{"key 66"}));

    log.clear();
    // Qt's enter and leave events are sent straight to the control, with no real pointer movement,
    // and must arrive as MouseEnter and MouseLeave.
    QEnterEvent enter(QPointF(1, 1), QPointF(11, 11), QPointF(11, 11));
    QApplication::sendEvent(probe, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(probe, &leave);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(ControlTest, DragsReachOnDragOverWhichDecidesTheDrop) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 100, 100);
    auto* probe = new TProbe(&form);
    probe->SetParent(&form);
    probe->SetBounds(10, 10, 50, 30);
    // Drops stay off until an OnDragOver handler is set, and setting one turns them on.
    EXPECT_FALSE(probe->acceptDrops());
    std::vector<std::string> log;
    bool take = true;
    // The handler receives accept already true, and whatever it leaves there becomes Qt's answer:
    // the enter is accepted, and the move is refused once take is false. The states are logged as
    // numbers, 0 on enter, 2 on move and 1 on leave, and a leave arrives at position (-1, -1).
    probe->SetOnDragOver([&](TObject* sender, TObject* from, int x, int y, TDragState state, bool& accept) {
        EXPECT_EQ(sender, probe);
        EXPECT_TRUE(accept);
        log.push_back(std::to_string(state) + " " + std::to_string(x) + "," + std::to_string(y) +
                      (from ? " source" : " none"));
        accept = take;
    });
    EXPECT_TRUE(probe->acceptDrops());
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    QMimeData mime;
    mime.setText("row");
    QDragEnterEvent enter(QPoint(4, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(probe, &enter);
    EXPECT_TRUE(enter.isAccepted());
    take = false;
    QDragMoveEvent move(QPoint(6, 7), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(probe, &move);
    EXPECT_FALSE(move.isAccepted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(probe, &leave);
    // A drag from outside the program has no source control.
    EXPECT_EQ(log, (std::vector<std::string>{"0 4,5 none", "2 6,7 none", "1 -1,-1 none"}));
}

// An exception thrown by OnClick during a real click must not escape into Qt's event loop. It is
// caught and shown through the prompt, here the recording one, with the exception's message as the
// text.
TEST_F(ControlTest, AnExceptionFromAHandlerIsReportedNotThrownIntoQt) {
    test::TScopedPrompt prompt;
    TForm form(nullptr);
    auto* probe = new TProbe(&form);
    probe->SetParent(&form);
    probe->SetBounds(0, 0, 20, 20);
    probe->SetOnClick([](TObject*) { throw EInvalidOperation("Cannot do that now"); });
    QTest::mouseClick(probe, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EQ(prompt->shown.size(), 1u);
    EXPECT_EQ(prompt->shown[0].text, "Cannot do that now");
}

// ShowModal runs its own loop, so the steps are queued on a zero timer to run inside it. The first
// request reaches OnClose with refusals at 1, which sets caNone, so ModalResult falls back to
// mrNone and the loop goes on. The second request finds refusals at 0, so mrYes ends the loop and
// hides the form. A plain Close, with no result set, ends ShowModal with mrCancel.
TEST_F(ControlTest, ModalResultEndsShowModalUnlessOnCloseRefuses) {
    TForm form(nullptr);
    int refusals = 1;
    form.SetOnClose([&](TObject*, TCloseAction& action) {
        if (refusals-- > 0) action = caNone;
    });
    QTimer::singleShot(0, [&] {
        form.SetModalResult(mrOk); // refused once by OnClose
        EXPECT_EQ(form.ModalResult(), mrNone);
        form.SetModalResult(mrYes);
    });
    EXPECT_EQ(form.ShowModal(), mrYes);
    EXPECT_FALSE(form.isVisible());

    QTimer::singleShot(0, [&] { form.Close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST_F(ControlTest, ShowingAVisibleFormModallyIsRefused) {
    TForm form(nullptr);
    form.Show();
    try {
        // ShowModal on a form that is already shown throws EInvalidOperation rather than starting
        // a loop.
        form.ShowModal();
        FAIL();
    } catch (const EInvalidOperation& error) {
        EXPECT_EQ(error.Message(), "Cannot make a visible window modal");
    }
}

TEST_F(ControlTest, LoadedRunsOnceBeforeTheFirstPaint) {
    struct TLoadCounter : TControl {
        using TControl::TControl;
        int loads = 0;
        void Loaded() override { ++loads; }
    };
    TForm form(nullptr);
    auto* control = new TLoadCounter(&form);
    control->SetParent(&form);
    control->SetBounds(0, 0, 5, 5);
    // Creating, parenting and sizing the control do not call Loaded; the first grab does, and the
    // second does not call it again.
    EXPECT_EQ(control->loads, 0);
    test::Grab(*control);
    test::Grab(*control);
    EXPECT_EQ(control->loads, 1);
    EXPECT_TRUE(control->IsLoaded());
}

} // namespace
} // namespace vux
