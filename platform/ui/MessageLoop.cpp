/*
 * Runs a nested QEventLoop whose application-wide event filter turns mouse-button, wheel, key,
 * deactivation and posted notification events into TLoopMessage values for the loop's filter. Run
 * installs a TMessageLoopFilter, pushes the loop onto a shared stack of running loops so only the
 * top one decides, and swaps the application's exception handler so an escaping exception is
 * stored and stops the loop. A shared record of the last mouse event lets each event be judged
 * once although Qt redelivers copies to parent widgets. Stop acts only while Run is executing.
 */
#include "MessageLoop.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <vector>

#include "Controls.h"
#include "Forms.h"
#include "QtBridge.h"

namespace vux {
namespace {

const QEvent::Type kNotificationEvent = static_cast<QEvent::Type>(QEvent::User + 0x27);

class TNotificationEvent : public QEvent {
public:
    TNotificationEvent(int code, TControl* sender) : QEvent(kNotificationEvent), code_(code), sender_(sender) {}
    int Code() const { return code_; }
    TControl* Sender() const { return dynamic_cast<TControl*>(sender_.data()); }

private:
    int code_;
    // A QPointer becomes null when the sending widget is destroyed, so Sender() then returns
    // nullptr.
    QPointer<QWidget> sender_;
};

std::vector<TMessageLoop*>& RunningLoops() {
    static std::vector<TMessageLoop*> loops;
    return loops;
}

// What makes one mouse event the same as the copies Qt hands on from the window to its
// controls and from a control to its parents.
struct TMouseIdentity {
    int type = 0;
    int button = 0;
    quint64 timestamp = 0;
    QPointF global;
    bool operator==(const TMouseIdentity&) const = default;
};

TMouseIdentity& LastMouseEvent() {
    static TMouseIdentity last;
    return last;
}

bool IsMouseButtonEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::Wheel;
}

TMouseButton ButtonOf(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return mbLeft;
    if (button == Qt::RightButton) return mbRight;
    return mbMiddle;
}

TLoopMessage MouseMessage(QEvent* event) {
    TLoopMessage message;
    message.Kind = lmMouseButton;
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        message.Action = maWheel;
        // The wheel has no button of its own, so it reports mbMiddle; Action tells it apart from a
        // middle click.
        message.Button = mbMiddle;
        message.ScreenPos = FromQPoint(wheel->globalPosition().toPoint());
        return message;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    message.Action = event->type() == QEvent::MouseButtonPress     ? maPress
                     : event->type() == QEvent::MouseButtonRelease ? maRelease
                                                                   : maDoubleClick;
    message.Button = ButtonOf(mouse->button());
    message.ScreenPos = FromQPoint(mouse->globalPosition().toPoint());
    return message;
}

TMouseIdentity IdentityOf(QEvent* event) {
    // Mouse and wheel events both derive from QSinglePointEvent, which gives the button, timestamp
    // and global position for either.
    auto* input = static_cast<QSinglePointEvent*>(event);
    return {event->type(), int(input->button()), input->timestamp(), input->globalPosition()};
}

bool IsDeactivation(QEvent* event) {
    if (event->type() == QEvent::ApplicationDeactivate) return true;
    if (event->type() != QEvent::ApplicationStateChange) return false;
    // Any state other than active (inactive, hidden or suspended) counts as losing the activation.
    return static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive;
}

} // namespace

// Watches the application's events for one loop and hands them to its filter.
class TMessageLoopFilter : public QObject {
public:
    explicit TMessageLoopFilter(TMessageLoop* loop) : loop_(loop) {}

    QEventLoop& EventLoop() { return eventLoop_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // After Detach filter_ is empty, and outer loops leave every event to the innermost one;
        // returning false lets Qt deliver the event as usual.
        if (!loop_->filter_ || !loop_->Innermost()) return false;
        TLoopMessage message;
        // Notifications are checked before the modal test, so they reach the filter even while a
        // modal window or popup menu owns the input.
        if (event->type() == kNotificationEvent) {
            auto* notification = static_cast<TNotificationEvent*>(event);
            message.Kind = lmNotify;
            message.Code = notification->Code();
            message.Target = dynamic_cast<TControl*>(watched);
            message.Sender = notification->Sender();
        } else if (OwnedByAnotherWindow()) {
            return false;
        } else if (IsMouseButtonEvent(event->type())) {
            const TMouseIdentity identity = IdentityOf(event);
            // A copy already judged is delivered without asking the filter again.
            if (identity == LastMouseEvent()) return false;
            LastMouseEvent() = identity;
            message = MouseMessage(event);
        } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            message.Kind = lmKey;
            message.Key = KeyFromQt(key->key());
            message.KeyDown = event->type() == QEvent::KeyPress;
        } else if (IsDeactivation(event)) {
            message.Kind = lmDeactivate;
        } else {
            return false;
        }
        try {
            // Returning true tells Qt the event is consumed and reaches no widget.
            return loop_->filter_(message) == lvHandled;
        } catch (...) {
            loop_->error_ = std::current_exception();
            loop_->Stop();
            // The event that raised is swallowed too, and Run then returns leError.
            return true;
        }
    }

private:
    // A modal window or popup menu opened from inside the loop handles its own input (and the
    // program's activation while it runs).
    bool OwnedByAnotherWindow() const {
        // A modal window already active when Run started does not count, so a loop started from a
        // dialog still gets that dialog's input.
        return QApplication::activePopupWidget() || QApplication::activeModalWidget() != loop_->modalAtStart_;
    }

    TMessageLoop* loop_;
    QEventLoop eventLoop_;
};

TMessageLoop::TMessageLoop(TFilter filter) : filter_(std::move(filter)) {}

TMessageLoop::~TMessageLoop() { Detach(); }

bool TMessageLoop::Innermost() const { return !RunningLoops().empty() && RunningLoops().back() == this; }

TMessageLoop::TLoopEnd TMessageLoop::Run() {
    TMessageLoopFilter watcher(this);
    watcher_ = &watcher;
    running_ = true;
    error_ = nullptr;
    modalAtStart_ = QApplication::activeModalWidget();
    // Clearing the record keeps an event from an earlier run from being taken for a copy.
    LastMouseEvent() = {};
    RunningLoops().push_back(this);
    qApp->installEventFilter(&watcher);

    // Exceptions that escape handlers reach the application's handler; while the loop runs they
    // end it instead.
    TApplication* application = Application();
    TExceptionEvent reportError;
    if (application) {
        reportError = application->OnException();
        // The replacement stores the exception being handled and stops the loop; the previous
        // handler is put back once exec returns.
        application->SetOnException([this](TObject*, const std::exception&) {
            error_ = std::current_exception();
            Stop();
        });
    }
    watcher.EventLoop().exec();
    if (application) application->SetOnException(std::move(reportError));

    qApp->removeEventFilter(&watcher);
    std::erase(RunningLoops(), this);
    running_ = false;
    watcher_ = nullptr;
    return error_ ? leError : leStopped;
}

void TMessageLoop::Stop() {
    // Outside Run watcher_ is null and Stop does nothing; quit makes exec return once control is
    // back in the loop.
    if (watcher_) watcher_->EventLoop().quit();
}

void TMessageLoop::Detach() {
    filter_ = nullptr;
    Stop();
}

void TMessageLoop::RethrowError() const {
    if (error_) std::rethrow_exception(error_);
}

void PostNotification(TControl* target, int code, TControl* sender) {
    // A null target is ignored; Qt discards events still queued for an object when that object is
    // deleted, which drops notifications for freed controls.
    if (target) QCoreApplication::postEvent(target, new TNotificationEvent(code, sender));
}

} // namespace vux
