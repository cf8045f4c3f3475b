#include "EngineEventLoop.h"

#include <QCoreApplication>
#include <QTimer>

#include "EngineActivity.h"
#include "EngineDatabase.h"

namespace vux {

namespace {

class TEngineEventLoop : public QObject, public TEngineActivity {
public:
    explicit TEngineEventLoop(QObject* parent) : QObject(parent) {
        release_.setSingleShot(true);
        release_.setInterval(0);
        QObject::connect(&release_, &QTimer::timeout, [] { TEngineDatabase::ReleaseReading(); });
        SetEngineActivity(this);
    }
    ~TEngineEventLoop() override { SetEngineActivity(nullptr); }

    void ReadingHeld() override {
        if (!release_.isActive()) release_.start();
    }

private:
    QTimer release_;
};

} // namespace

void WatchEngineActivity() {
    static TEngineEventLoop* watcher = nullptr;
    if (watcher) return;
    watcher = new TEngineEventLoop(QCoreApplication::instance());
    QObject::connect(watcher, &QObject::destroyed, [] { watcher = nullptr; });
}

} // namespace vux
