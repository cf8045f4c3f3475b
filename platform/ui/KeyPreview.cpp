#include "KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>

#include "EventGuard_p.h"
#include "Forms.h"
#include "QtBridge.h"

namespace vux {

TKeyPreview::TKeyPreview(TForm& form, TKeyEvent handler) : form_(form), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

TKeyPreview::~TKeyPreview() { qApp->removeEventFilter(this); }

bool TKeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !handler_) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A key that travels up from an ignoring child passes the application's filters again at
    // every parent: only its first stop counts.
    // The window hands its keys to its focus child first (to itself when it has none).
    QWidget* first = form_.focusWidget() ? form_.focusWidget() : &form_;
    if (!widget || widget != first || widget->window() != &form_) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    TKey key = KeyFromQt(keyEvent->key());
    if (key == 0) return false;
    // An error of the handler reaches the application's handler, not Qt.
    GuardEvent([&] { handler_(&form_, key, ShiftFromQt(keyEvent->modifiers(), Qt::NoButton)); });
    return key == 0;
}

} // namespace vux
