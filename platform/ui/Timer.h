#pragma once
// TTimer: raises OnTimer every Interval milliseconds while Enabled and a handler is assigned.
// A OneShot timer switches itself off (Enabled false) just before it raises OnTimer, so it
// fires once each time it is enabled.

#include <memory>

#include "Component.h"
#include "Events.h"

class QTimer;

namespace vux {

class TTimer : public TComponent {
public:
    // Enabled, 1000 ms, repeating.
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Milliseconds; 0 stops the timer. Negative values count as 0.
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    bool OneShot() const { return oneShot_; }
    void SetOneShot(bool on) { oneShot_ = on; }
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);

private:
    void Update();
    void Fire();

    bool enabled_ = true;
    int interval_ = 1000;
    bool oneShot_ = false;
    TNotifyEvent onTimer_;
    std::unique_ptr<QTimer> timer_;
};

} // namespace vux
