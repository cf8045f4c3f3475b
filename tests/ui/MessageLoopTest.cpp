/*
 * Tests for TMessageLoop. Each test builds a loop whose filter records every TLoopMessage it is
 * offered, runs it through RunWith, and then checks both what was recorded and what still reached
 * the controls. TWindowWithChild gives a shown form with one clickable child at a known place, so
 * each mouse position can be traced to screen coordinates. RunWith starts the test's actions from
 * a zero-delay timer, so they happen inside Run, and then stops the loop 20 ms later, which gives
 * queued events time to pass the filter.
 */
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "Desktop.h"
#include "Exceptions.h"
#include "Forms.h"
#include "MessageLoop.h"
#include "QtBridge.h"
#include "UiTestApp.h"

namespace vux {
namespace {

using test::EnsureUiApp;

// A shown window with a child control that counts its clicks.
struct TWindowWithChild {
    // The constructor waits until the form is exposed, so synthesised clicks land on a mapped
    // window rather than arriving before the platform has placed it.
    explicit TWindowWithChild(TRect bounds) {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        // The child covers form coordinates 10..69 by 10..39, so a click at (20, 20) on the form
        // falls on it.
        child = new TControl(form.get());
        child->SetBounds(10, 10, 60, 30);
        child->SetParent(form.get());
        // The lambda captures this, so clicks is counted on the object as it was built.
        child->SetOnClick([this](TObject*) { ++clicks; });
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    std::unique_ptr<TForm> form;
    TControl* child;
    int clicks = 0;
};

// Runs loop with inLoop called once it runs; a loop that inLoop leaves running is stopped.
TMessageLoop::TLoopEnd RunWith(TMessageLoop& loop, const std::function<void()>& inLoop) {
    // The timer lives on this stack frame until Run returns, so both the step and the delayed Stop
    // can be parented to it.
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, [&] {
        inLoop();
        // Stop is scheduled only after inLoop returns, which gives the events inLoop queued 20 ms
        // to pass the loop's filter. When inLoop runs a nested loop, this stop belongs to the
        // outer one.
        QTimer::singleShot(20, &start, [&loop] { loop.Stop(); });
    });
    // A zero interval fires only once an event loop is spinning, which here is inside loop.Run
    // below.
    start.start(0);
    return loop.Run();
}

class MessageLoopTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureUiApp(); }

    // A filter that records what it sees and hands back verdict.
    TMessageLoop::TFilter Recorder(std::vector<TLoopMessage>& seen, TLoopVerdict verdict = lvDeliver) {
        return [&seen, verdict](const TLoopMessage& message) {
            seen.push_back(message);
            return verdict;
        };
    }
};

TEST_F(MessageLoopTest, EachClickIsSeenOnceWhereverItArrivesFirst) {
    TWindowWithChild window(Bounds(40, 40, 200, 120));
    std::vector<TLoopMessage> seen;
    // The filter passes every message on, so the child still handles the clicks it sees.
    TMessageLoop loop(Recorder(seen));
    RunWith(loop, [&] {
        // As the platform delivers it: to the window, which hands it to the child.
        QTest::mouseClick(window.form->windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
        // Straight to the child, as code may send it.
        QTest::mouseClick(window.child, Qt::RightButton, {}, QPoint(5, 5));
    });
    // Two clicks, each a press and a release, give four messages: each click is recorded once,
    // whether the window or the child received it first.
    ASSERT_EQ(seen.size(), 4u);
    const TMouseAction actions[] = {maPress, maRelease, maPress, maRelease};
    const TMouseButton buttons[] = {mbLeft, mbLeft, mbRight, mbRight};
    for (std::size_t index = 0; index < seen.size(); ++index) {
        EXPECT_EQ(seen[index].Kind, lmMouseButton);
        EXPECT_EQ(seen[index].Action, actions[index]);
        EXPECT_EQ(seen[index].Button, buttons[index]);
    }
    // Form origin (40, 40) plus window position (20, 20) gives (60, 60). The second click is form
    // (40, 40) plus child (10, 10) plus (5, 5), giving (55, 55).
    EXPECT_EQ(seen[0].ScreenPos, (TPoint{60, 60}));
    EXPECT_EQ(seen[2].ScreenPos, (TPoint{55, 55}));
    // Only the left click counts, because the right click raises no OnClick.
    EXPECT_EQ(window.clicks, 1);
}

TEST_F(MessageLoopTest, AHandledEventGoesNowhere) {
    TWindowWithChild window(Bounds(40, 40, 200, 120));
    std::vector<TLoopMessage> seen;
    // With lvHandled the loop keeps each message, so the press and release are recorded but the
    // child never gets the click.
    TMessageLoop loop(Recorder(seen, lvHandled));
    RunWith(loop, [&] { QTest::mouseClick(window.form->windowHandle(), Qt::LeftButton, {}, QPoint(20, 20)); });
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(window.clicks, 0);
}

TEST_F(MessageLoopTest, OnlyTheInnermostLoopDecides) {
    TWindowWithChild window(Bounds(40, 40, 200, 120));
    std::vector<TLoopMessage> outerSeen, innerSeen;
    TMessageLoop outer(Recorder(outerSeen));
    RunWith(outer, [&] {
        // The inner loop is built and run inside the outer loop's step, so it is the innermost
        // loop while it runs.
        TMessageLoop inner(Recorder(innerSeen));
        RunWith(inner, [&] { QTest::keyClick(window.form.get(), Qt::Key_A); });
        QTest::keyClick(window.form.get(), Qt::Key_B);
    });
    // Key A was pressed while the inner loop ran, so only the inner filter recorded its press and
    // release. Key B came after the inner loop ended and went to the outer loop.
    ASSERT_EQ(innerSeen.size(), 2u);
    EXPECT_EQ(innerSeen[0].Kind, lmKey);
    EXPECT_EQ(innerSeen[0].Key, TKey('A'));
    EXPECT_TRUE(innerSeen[0].KeyDown);
    EXPECT_FALSE(innerSeen[1].KeyDown);
    ASSERT_EQ(outerSeen.size(), 2u);
    EXPECT_EQ(outerSeen[0].Key, TKey('B'));
}

TEST_F(MessageLoopTest, AModalWindowOpenedInsideTheLoopHandlesItsOwnInputButNotifiesStillArrive) {
    std::vector<TLoopMessage> seen;
    TMessageLoop loop(Recorder(seen));
    RunWith(loop, [&] {
        // The dialog is a local in the step, so ShowModal must return before the step ends. The
        // timer below closes it 10 ms after the inputs.
        TForm dialog(nullptr);
        // The step is parented to the dialog, so it runs inside the modal loop that ShowModal
        // starts.
        QTimer::singleShot(0, &dialog, [&] {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QEvent deactivate(QEvent::ApplicationDeactivate);
            QCoreApplication::sendEvent(qApp, &deactivate);
            PostNotification(&dialog, 3, nullptr);
            QTimer::singleShot(10, &dialog, [&] { dialog.SetModalResult(mrOk); });
        });
        dialog.ShowModal();
    });
    // The escape key and the deactivation went to the modal window and are absent from the record.
    // Only the notification with code 3 reached the loop's filter.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Kind, lmNotify);
    EXPECT_EQ(seen[0].Code, 3);
}

TEST_F(MessageLoopTest, NotificationsReachTheLoopAndAreDroppedWithTheirTarget) {
    auto target = std::make_unique<TControl>(nullptr);
    auto sender = std::make_unique<TControl>(nullptr);
    auto gone = std::make_unique<TControl>(nullptr);
    std::vector<TLoopMessage> seen;
    TMessageLoop loop(Recorder(seen));
    RunWith(loop, [&] {
        PostNotification(target.get(), 7, sender.get());
        PostNotification(gone.get(), 8, sender.get());
        PostNotification(target.get(), 9, nullptr);
        // The target is freed before the queued notifications are processed, so the notification
        // aimed at it is dropped instead of delivered.
        gone.reset();
    });
    // Codes 7 and 9 remain, in the order they were posted, and a null sender stays null.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Kind, lmNotify);
    EXPECT_EQ(seen[0].Code, 7);
    EXPECT_EQ(seen[0].Target, target.get());
    EXPECT_EQ(seen[0].Sender, sender.get());
    EXPECT_EQ(seen[1].Code, 9);
    EXPECT_EQ(seen[1].Sender, nullptr);
}

TEST_F(MessageLoopTest, LosingTheActivationIsReported) {
    std::vector<TLoopMessage> seen;
    TMessageLoop loop(Recorder(seen));
    RunWith(loop, [&] {
        QEvent deactivate(QEvent::ApplicationDeactivate);
        // sendEvent delivers at once, while the loop is running.
        QCoreApplication::sendEvent(qApp, &deactivate);
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Kind, lmDeactivate);
}

TEST_F(MessageLoopTest, AnExceptionEscapingAHandlerEndsTheLoopAndCanBeRethrown) {
    TApplication& application = EnsureUiApp();
    int reportedByApplication = 0;
    // Counts the application's own error reports, which must stay at zero while the loop holds the
    // error.
    application.SetOnException([&](TObject*, const std::exception&) { ++reportedByApplication; });
    TWindowWithChild window(Bounds(40, 40, 200, 120));
    // Replaces the counting OnClick with one that throws out of the click.
    window.child->SetOnClick([](TObject*) { throw EInvalidOperation("broken handler"); });
    bool ranOn = false;
    TMessageLoop loop([](const TLoopMessage&) { return lvDeliver; });
    const TMessageLoop::TLoopEnd end = RunWith(loop, [&] {
        QTest::mouseClick(window.child, Qt::LeftButton);
        // This is queued after the throwing click. The loop ends on the error before the next
        // pass, so it never runs.
        QTimer::singleShot(0, [&] { ranOn = true; });
    });
    // leError means Run returned because of the exception, which the loop kept for RethrowError.
    EXPECT_EQ(end, TMessageLoop::leError);
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(reportedByApplication, 0);
    EXPECT_THROW(loop.RethrowError(), EInvalidOperation);
    // The application reports errors again once the loop has ended.
    QTest::mouseClick(window.child, Qt::LeftButton);
    // With no loop running, the handler's exception goes to the application's OnException instead.
    EXPECT_EQ(reportedByApplication, 1);
    application.SetOnException(nullptr);
    // Flushes events left over from the click before the next test.
    QCoreApplication::processEvents();
}

TEST_F(MessageLoopTest, WindowAtFindsTheFormUnderAScreenPosition) {
    TWindowWithChild left(Bounds(40, 40, 200, 120)), right(Bounds(300, 40, 200, 120));
    // The left form spans x 40..239 and y 40..159.
    EXPECT_EQ(WindowAt({50, 50}), left.form.get());
    EXPECT_EQ(WindowAt({60, 60}), left.form.get()); // over its child: still the form
    // (499, 159) is the last pixel of the right form: 300 + 200 - 1 by 40 + 120 - 1.
    EXPECT_EQ(WindowAt({499, 159}), right.form.get());
    // x 260 lies in the gap between the left form's edge at 240 and the right form at 300.
    EXPECT_EQ(WindowAt({260, 60}), nullptr);
    // (10, 10) is outside both forms, yet WorkAreaAt still answers the screen's work area.
    EXPECT_EQ(WorkAreaAt({10, 10}), Screen().WorkAreaRect());
}

} // namespace
} // namespace vux
