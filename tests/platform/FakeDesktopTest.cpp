/*
 * Checks the fake desktop and the fake clock themselves, so that tests built on them can rely on
 * the order of events and timers. Keys go through the tap's callback before they reach the
 * application, and time moves only when a test advances the clock.
 */
#include <gmock/gmock.h>

#include "support/FakeClock.h"
#include "support/FakeDesktop.h"

namespace pellimor::testing {
namespace {

using namespace std::chrono_literals;
using platform::KeyEvent;
using platform::KeyEventType;
using platform::Verdict;
using ::testing::ElementsAre;

std::vector<platform::KeyCode> Keys(const std::vector<KeyEvent>& events) {
    std::vector<platform::KeyCode> keys;
    for (const auto& event : events)
        keys.push_back(event.key);
    return keys;
}

TEST(FakeDesktop, AnEventPostedInsideTheCallbackComesBackAfterItReturns) {
    FakeClock clock;
    FakeDesktop desktop(clock);
    std::vector<std::pair<platform::KeyCode, bool>> seen;  // key, and whether a callback was running
    bool inside = false;
    auto tap = desktop.CreateKeyboardTap([&](const KeyEvent& event) {
        seen.emplace_back(event.key, inside);
        inside = true;
        // Posted while the callback for key 1 is still running. Were it delivered at once, the
        // callback would be entered a second time and record key 2 with inside still true.
        if (event.key == 1) desktop.PostKeyEvent({KeyEventType::KeyDown, 2, 0, 5, {}, false});
        inside = false;
        return event.key == 1 ? Verdict::Swallow : Verdict::Pass;
    });
    desktop.KeyDown(1);
    EXPECT_THAT(seen, ElementsAre(std::pair<platform::KeyCode, bool>{1, false},
                                  std::pair<platform::KeyCode, bool>{2, false}));
    // Key 1 was swallowed, so only the posted key gets through to the application.
    EXPECT_THAT(Keys(desktop.keysReachingApp), ElementsAre(2));
    EXPECT_THAT(Keys(desktop.posted), ElementsAre(2));
}

TEST(FakeDesktop, RefusesTapsWithoutTheGrantAndStampsEventsWithItsClock) {
    FakeClock clock;
    FakeDesktop desktop(clock);
    desktop.grantsInput = false;
    EXPECT_EQ(desktop.CreateKeyboardTap([](const KeyEvent&) { return Verdict::Pass; }), nullptr);
    desktop.grantsInput = true;
    std::vector<platform::Nanoseconds> stamps;
    auto tap = desktop.CreateKeyboardTap([&](const KeyEvent& event) {
        stamps.push_back(event.timestamp);
        return Verdict::Pass;
    });
    desktop.KeyDown(0);
    clock.Advance(225ms);
    desktop.KeyUp(0);
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_EQ(stamps[1] - stamps[0], 225'000'000u);
    // Destroying the tap ends its deliveries, so the next key leaves no third stamp.
    tap.reset();
    desktop.KeyDown(0);
    EXPECT_EQ(stamps.size(), 2u);
}

TEST(FakeClock, FiresTimersInTimeOrderAsItAdvances) {
    FakeClock clock;
    std::vector<int> fired;
    auto every50 = clock.CreateTimer([&] { fired.push_back(50); }, false);
    auto once120 = clock.CreateTimer([&] { fired.push_back(120); }, true);
    every50->Start(50ms);
    once120->Start(120ms);
    clock.Advance(160ms);
    // The ticks fall due at 50, 100, 120 and 150 ms; the next would come at 200, after the 160 ms
    // have passed.
    EXPECT_THAT(fired, ElementsAre(50, 50, 120, 50));
    EXPECT_FALSE(once120->IsActive());
    every50->Stop();
    clock.Advance(1s);
    EXPECT_EQ(fired.size(), 4u);
    EXPECT_EQ(clock.ActiveTimers(), 0);
}

TEST(FakeClock, ATimerMayStopOrDestroyItselfWhileItFires) {
    FakeClock clock;
    int ticks = 0;
    // Declared before it is assigned, so that the callback can refer to the variable that owns its
    // own timer.
    std::unique_ptr<platform::Timer> timer;
    timer = clock.CreateTimer(
        [&] {
            if (++ticks == 2) timer.reset();
        },
        false);
    timer->Start(10ms);
    clock.Advance(100ms);
    EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace pellimor::testing
