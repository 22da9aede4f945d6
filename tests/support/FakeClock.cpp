/*
 * Keeps a list of live timers and fires them by hand, with no real time passing. Each timer enters
 * the list when built and leaves it when destroyed, so the clock holds pointers but the caller
 * owns the timers. Advance finds the earliest due timer, sets the time to its moment and fires it,
 * until none is due by the end.
 */
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pellimor::testing {

class FakeClock::FakeTimer final : public platform::Timer {
  public:
    FakeTimer(FakeClock& clock, std::function<void()> onTimeout, bool singleShot)
        : clock_(&clock), onTimeout_(std::move(onTimeout)), singleShot_(singleShot) {
        clock_->timers_.push_back(this);
    }
    ~FakeTimer() override {
        if (clock_) std::erase(clock_->timers_, this);
    }

    void Start(platform::Duration interval) override {
        if (!clock_) return;
        // At least one tick, or a repeating timer with a zero interval would stay due and Advance
        // would never finish.
        interval_ = std::max(interval, platform::Duration(1));
        due_ = clock_->now_ + interval_;
        active_ = true;
    }
    void Stop() override { active_ = false; }
    bool IsActive() const override { return active_; }

    platform::TimePoint Due() const { return due_; }
    void Orphan() {
        clock_ = nullptr;
        active_ = false;
    }
    void Fire() {
        if (singleShot_) {
            active_ = false;
        } else {
            // Counts from the last due time and before the callback, so a Start or Stop made there
            // has the last word.
            due_ += interval_;
        }
        auto callback = onTimeout_;  // the callback may destroy this timer
        callback();
    }

  private:
    FakeClock* clock_;  // none once the clock has gone
    std::function<void()> onTimeout_;
    bool singleShot_;
    bool active_ = false;
    platform::Duration interval_{1};
    platform::TimePoint due_{};
};

FakeClock::~FakeClock() {
    if (!timers_.empty()) ADD_FAILURE() << timers_.size() << " timers outlive their clock";
    for (FakeTimer* timer : timers_)
        timer->Orphan();
}

std::unique_ptr<platform::Timer> FakeClock::CreateTimer(std::function<void()> onTimeout, bool singleShot) {
    return std::make_unique<FakeTimer>(*this, std::move(onTimeout), singleShot);
}

void FakeClock::Advance(platform::Duration by) {
    const auto end = now_ + by;
    for (;;) {
        // Searched afresh each round because a callback can change the list. With a repeating 30
        // ms timer, Advance by 100 ms fires at 30, 60 and 90, then stops at 100.
        FakeTimer* next = nullptr;
        for (FakeTimer* timer : timers_) {
            if (timer->IsActive() && timer->Due() <= end && (!next || timer->Due() < next->Due()))
                next = timer;
        }
        if (!next) break;
        now_ = std::max(now_, next->Due());
        next->Fire();  // may create, stop or destroy timers, this one included
    }
    now_ = end;
}

int FakeClock::ActiveTimers() const {
    return static_cast<int>(
        std::count_if(timers_.begin(), timers_.end(), [](auto* t) { return t->IsActive(); }));
}

}  // namespace pellimor::testing
