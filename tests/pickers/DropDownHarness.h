#pragma once
// Dropping drop-downs in tests: windows around them, the mouse and keys as the platform delivers
// them, and a drop that runs the test's actions inside the drop-down's loop.

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "DropDownForm.h"
#include "QtBridge.h"
#include "vuxButtons.h"

namespace vux::test {

// A form with a button that counts its clicks.
struct TCountingWindow {
    TCountingWindow(TRect bounds, TRect buttonBounds) {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        button = new TvuxButton(form.get());
        button->SetBounds(buttonBounds.Left, buttonBounds.Top, buttonBounds.Width(), buttonBounds.Height());
        button->SetParent(form.get());
        button->SetOnClick([this](TObject*) { ++clicks; });
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    std::unique_ptr<TForm> form;
    TvuxButton* button;
    int clicks = 0;
};

// The mouse as the platform delivers it: to a window, at a screen position.
inline void MouseAt(QWidget* window, TPoint screen, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint local = window->mapFromGlobal(ToQPoint(screen));
    QWindow* handle = window->windowHandle();
    switch (type) {
    case QEvent::MouseButtonPress: QTest::mousePress(handle, button, {}, local); break;
    case QEvent::MouseButtonRelease: QTest::mouseRelease(handle, button, {}, local); break;
    case QEvent::MouseButtonDblClick: {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(local), QPointF(ToQPoint(screen)), button, button, {});
        QCoreApplication::sendEvent(handle, &event);
        break;
    }
    case QEvent::Wheel: {
        QWheelEvent event(QPointF(local), QPointF(ToQPoint(screen)), {}, QPoint(0, 120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(handle, &event);
        break;
    }
    default: QTest::mouseClick(handle, button, {}, local); break;
    }
}

inline void ClickAt(QWidget* window, TPoint screen, Qt::MouseButton button = Qt::LeftButton) {
    MouseAt(window, screen, QEvent::None, button);
}

inline void PressEscape(QWidget* window) { QTest::keyClick(window->windowHandle(), Qt::Key_Escape); }

// Lets posted events (close requests, injected clicks, deferred frees) take effect.
inline void Settle() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

struct TDropResult {
    bool wentOn = false; // the loop still ran after inLoop had finished
    bool visibleInLoop = false;
};

// Drops form from the opener, runs inLoop once the loop runs and, when the loop still runs
// a little later, notes that and ends it with Escape. A loop that even Escape cannot end
// is ended by closing the form, so that a broken rule fails the test instead of hanging it.
inline TDropResult Drop(TfmDropDown* form, TControl* parent, const std::function<void()>& inLoop, TPoint at,
                        TSize size = {-1, -1}) {
    TDropResult result;
    QPointer<TfmDropDown> guarded(form);
    QTimer start, probe, guard;
    for (QTimer* timer : {&start, &probe, &guard}) timer->setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, [&] {
        result.visibleInLoop = guarded && guarded->isVisible();
        inLoop();
        probe.start(30);
    });
    QObject::connect(&probe, &QTimer::timeout, [&] {
        result.wentOn = true;
        if (guarded) PressEscape(guarded);
        guard.start(2000);
    });
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the drop-down's loop did not end";
        if (guarded) guarded->Close();
    });
    start.start(0);
    form->DropDown(parent, at.X, at.Y, size.cx, size.cy);
    return result;
}

// The first mouse-button event after showing never closes; tests that check what a click
// does begin with a click on the form itself.
inline void ClickInside(TfmDropDown* form) { ClickAt(form, form->ClientToScreen({100, 100})); }

} // namespace vux::test
