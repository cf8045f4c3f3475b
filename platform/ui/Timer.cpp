/*
 * Wraps a QTimer owned by this component. Every setter stores its value and calls Update, which
 * stops the QTimer and restarts it only when enabled, with a positive interval and a handler. Each
 * timeout goes through Fire, which switches a one-shot timer off before calling the handler, so
 * the handler may enable it again.
 */
#include "Timer.h"

#include <QTimer>

#include "EventGuard_p.h"

namespace vux {

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Fire(); });
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool on) {
    enabled_ = on;
    Update();
}

void TTimer::SetInterval(int milliseconds) {
    interval_ = std::max(milliseconds, 0);
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    Update();
}

void TTimer::Update() {
    // Stopping first means any change restarts the count from a full interval.
    timer_->stop();
    if (enabled_ && interval_ > 0 && onTimer_) timer_->start(interval_);
}

void TTimer::Fire() {
    if (oneShot_) SetEnabled(false);
    // The handler runs inside GuardEvent and only if one is still assigned.
    GuardEvent([&] {
        if (onTimer_) onTimer_(this);
    });
}

} // namespace vux
