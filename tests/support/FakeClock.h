#pragma once
// A clock that stands still until a test advances it; its timers fire in time order as it does.

#include <map>
#include <vector>

#include "platform/Clock.h"

namespace pellimor::testing {

class FakeClock final : public platform::Clock {
  public:
    FakeClock() = default;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;
    // A timer that outlives its clock is a fault of the test's world: it fails the test, and the timer,
    // left without a clock, never fires.
    ~FakeClock() override;

    platform::TimePoint Now() const override { return now_; }
    std::unique_ptr<platform::Timer> CreateTimer(std::function<void()> onTimeout, bool singleShot) override;

    // Moves time on, firing every timer that falls due on the way, each at its own moment.
    void Advance(platform::Duration by);
    int ActiveTimers() const;

  private:
    class FakeTimer;
    friend class FakeTimer;

    platform::TimePoint now_{std::chrono::hours(1)};
    std::vector<FakeTimer*> timers_;
};

}  // namespace pellimor::testing
