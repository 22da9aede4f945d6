#include <gmock/gmock.h>

#include "engine/SyntheticKeys.h"
#include "support/FakeClock.h"

namespace pellimor::engine {
namespace {

using namespace std::chrono_literals;
using platform::KeyEvent;
using platform::KeyEventType;

KeyEvent Event(KeyEventType type, platform::KeyCode key) {
    return {type, key, 0, 0, {}, false};
}

TEST(SyntheticKeys, LetsEachPostedEventThroughOnceAndNothingElse) {
    testing::FakeClock clock;
    SyntheticKeys keys(clock);
    keys.Expect(Event(KeyEventType::KeyDown, 14));
    keys.Expect(Event(KeyEventType::KeyUp, 14));
    EXPECT_FALSE(keys.PassIfExpected(Event(KeyEventType::KeyUp, 8)));  // another key
    EXPECT_FALSE(keys.PassIfExpected(Event(KeyEventType::FlagsChanged, 14)));
    EXPECT_TRUE(keys.PassIfExpected(Event(KeyEventType::KeyDown, 14)));
    EXPECT_FALSE(keys.PassIfExpected(Event(KeyEventType::KeyDown, 14)));  // the user's own press that follows
    EXPECT_TRUE(keys.PassIfExpected(Event(KeyEventType::KeyUp, 14)));
    EXPECT_FALSE(keys.IsExpecting());
}

TEST(SyntheticKeys, ForgetsAnExpectationThatNoEventAnswers) {
    testing::FakeClock clock;
    SyntheticKeys keys(clock);
    keys.Expect(Event(KeyEventType::KeyUp, 14));  // posted, but it never came back
    clock.Advance(1001ms);
    EXPECT_FALSE(keys.PassIfExpected(Event(KeyEventType::KeyUp, 14)));
    EXPECT_FALSE(keys.IsExpecting());
}

}  // namespace
}  // namespace pellimor::engine
