#pragma once
// Time for the whole program: a monotonic clock and the timers that run on it.
// The program reads time only through here, so that tests can advance it instead of sleeping.

#include <chrono>
#include <functional>
#include <memory>

namespace pellimor::platform {

using Duration = std::chrono::nanoseconds;
using TimePoint = std::chrono::time_point<std::chrono::steady_clock, Duration>;

// A timer on the main event loop; destroying it stops it.
class Timer {
  public:
    virtual ~Timer() = default;
    virtual void Start(Duration interval) = 0;  // restarts when already running
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
    // The callback runs on the main event loop each time the interval has passed, until stopped;
    // a single-shot timer stops itself before its callback runs.
    virtual std::unique_ptr<Timer> CreateTimer(std::function<void()> onTimeout, bool singleShot = false) = 0;
};

// Measures elapsed time on a clock; not running until started.
class Stopwatch {
  public:
    explicit Stopwatch(const Clock& clock) : clock_(&clock) {}
    void Start() {
        start_ = clock_->Now();
        running_ = true;
    }
    void Stop() { running_ = false; }
    bool IsRunning() const { return running_; }
    Duration Elapsed() const { return running_ ? clock_->Now() - start_ : Duration::zero(); }

  private:
    const Clock* clock_;
    TimePoint start_{};
    bool running_ = false;
};

// The real clock: steady time, timers on the Qt event loop.
std::unique_ptr<Clock> CreateSystemClock();

}  // namespace pellimor::platform
