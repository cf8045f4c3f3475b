/*
 * Keeps the Qt event loop in step with engine work through one TEngineActivity object owned by the
 * application. ReadingHeld marks a held reading statement, which is let go when the dispatcher is
 * about to block. While work runs, Continue gets the elapsed milliseconds, shows the cancel strip
 * and handles events under this filter, and returns false once cancelled. Finished closes the
 * strip, resets the cancel state and repaints the windows whose painting was held back.
 */
#include "EngineEventLoop.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "EngineActivity.h"
#include "EngineDatabase.h"
#include "Input.h"
#include "flProgInfo.h"

namespace vux {

namespace {

// Continue first handles events once 400 ms have passed, then at most once per 50 ms: calls at 100
// and 399 ms just return true, one at 410 ms handles events, and one at about 440 ms only reports
// the cancel flag.
constexpr int kShowAfterMs = 400;
constexpr int kEventsEveryMs = 50;
constexpr const char* kWorking = "Working... (Esc cancels)";

class TEngineEventLoop : public QObject, public TEngineActivity {
public:
    explicit TEngineEventLoop(QObject* parent) : QObject(parent) {
        // The event loop is about to wait for the user: the action is over. (Work that handles
        // events as it goes, without waiting, keeps its statements.)
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // The flag is cleared before the release, so later waits do nothing until ReadingHeld
            // is called again.
            if (!held_) return;
            held_ = false;
            TEngineDatabase::ReleaseReading();
        });
        QCoreApplication::instance()->installEventFilter(this);
        SetEngineActivity(this);
    }
    ~TEngineEventLoop() override { SetEngineActivity(nullptr); }

    void ReadingHeld() override { held_ = true; }

    bool Continue(std::int64_t elapsedMs) override {
        if (elapsedMs < kShowAfterMs) return true;
        if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventsEveryMs) return !cancelled_;
        // The filter acts only while this is set, so input is held back only inside this
        // processEvents call.
        handlingEvents_ = true;
        if (!strip_) {
            // First to see every event from now on, before the filter of a pop-up's own loop.
            QCoreApplication::instance()->removeEventFilter(this);
            QCoreApplication::instance()->installEventFilter(this);
            strip_ = new TflProgInfoForm(nullptr);
            strip_->SetOnCancel([this](TObject*) { cancelled_ = true; });
            strip_->PlaceAt(MouseCursorPos());
            strip_->ShowText(kWorking);
        }
        QCoreApplication::processEvents();
        handlingEvents_ = false;
        // Started after the events have been handled, so the 50 ms count from the end of this
        // pass.
        sinceEvents_.start();
        return !cancelled_;
    }

    void Finished() override {
        if (strip_) strip_->Close();
        strip_ = nullptr;
        // With the timer invalidated, the first pass of the next work after 400 ms handles events
        // at once.
        cancelled_ = false;
        sinceEvents_.invalidate();
        // QPointer skips windows destroyed meanwhile; each remaining window gets an update and a
        // low-priority repaint request.
        for (const QPointer<QWidget>& window : unpainted_) {
            if (!window) continue;
            window->update();
            QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        }
        unpainted_.clear();
    }

protected:
    // While the engine works only the strip is served: its button takes the mouse, input
    // elsewhere is dropped (Escape anywhere cancels), timers wait (a timer whose event is not
    // delivered fires again), and painting waits for Finished.
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!handlingEvents_) return false;
        const bool toStrip = IsStrip(receiver);
        switch (event->type()) {
        case QEvent::KeyPress:
            // Every key press is swallowed, the strip's included; only Escape has an effect.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) cancelled_ = true;
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            // Mouse input to the strip passes so its button can be clicked.
            return !toStrip;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close:
            return true;
        case QEvent::Timer:
            // Timers of the strip keep running; the others are dropped.
            return !toStrip;
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Paint:
        case QEvent::Expose:
            if (toStrip) return false;
            RememberUnpainted(receiver);
            return true;
        default:
            return false;
        }
    }

private:
    bool IsStrip(QObject* receiver) const {
        if (!strip_) return false;
        // A child of the strip, such as its button, counts as the strip.
        if (auto* widget = qobject_cast<QWidget*>(receiver)) return widget == strip_ || strip_->isAncestorOf(widget);
        if (auto* window = qobject_cast<QWindow*>(receiver)) return window == strip_->windowHandle();
        return false;
    }

    void RememberUnpainted(QObject* receiver) {
        QWidget* window = nullptr;
        if (auto* widget = qobject_cast<QWidget*>(receiver)) window = widget->window();
        // A QWindow receiver is mapped to the top-level widget that owns it.
        if (auto* handle = qobject_cast<QWindow*>(receiver))
            for (QWidget* topLevel : QApplication::topLevelWidgets())
                if (topLevel->windowHandle() == handle) window = topLevel;
        // Each window is listed once, however many paint events it missed.
        if (window && std::find(unpainted_.begin(), unpainted_.end(), window) == unpainted_.end()) unpainted_.push_back(window);
    }

    bool held_ = false;
    TflProgInfoForm* strip_ = nullptr;
    bool handlingEvents_ = false;
    bool cancelled_ = false;
    QElapsedTimer sinceEvents_;
    std::vector<QPointer<QWidget>> unpainted_;
};

} // namespace

void WatchEngineActivity() {
    static TEngineEventLoop* watcher = nullptr;
    if (watcher) return;
    watcher = new TEngineEventLoop(QCoreApplication::instance());
    // Clearing the pointer when the application destroys the watcher lets a later call install a
    // new one.
    QObject::connect(watcher, &QObject::destroyed, [] { watcher = nullptr; });
}

} // namespace vux
