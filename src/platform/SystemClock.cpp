/*
 * Backs the clock interface with the standard steady clock and with Qt timers, which need a
 * running event loop in the thread that creates them.
 */
#include <QTimer>

#include "platform/Clock.h"

namespace pellimor::platform {
namespace {

class QtTimer final : public Timer {
  public:
    QtTimer(std::function<void()> onTimeout, bool singleShot) {
        timer_.setSingleShot(singleShot);
        // Qt's default coarse type may be off by about 5 percent of the interval.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, std::move(onTimeout));
    }
    void Start(Duration interval) override {
        // The cast drops fractions: 1.9 ms becomes 1 ms, and 0.5 ms becomes 0, which fires as soon
        // as the event loop is free.
        timer_.start(std::chrono::duration_cast<std::chrono::milliseconds>(interval));
    }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};

class SystemClock final : public Clock {
  public:
    TimePoint Now() const override {
        return std::chrono::time_point_cast<Duration>(std::chrono::steady_clock::now());
    }
    std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout, bool singleShot) override {
        return std::make_unique<QtTimer>(std::move(onTimeout), singleShot);
    }
};

}  // namespace

std::unique_ptr<Clock> CreateSystemClock() {
    return std::make_unique<SystemClock>();
}

}  // namespace pellimor::platform
