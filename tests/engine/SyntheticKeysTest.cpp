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

// Where the platform marks what the program posted, a press of the user's own a moment after one that the
// program posted is no match, and an event that the program posted without expecting it (a held key's
// release) is handled as any other.
TEST(SyntheticKeys, WhereThePlatformMarksPostedEventsOnlyMarkedExpectedOnesPass) {
    testing::FakeClock clock;
    SyntheticKeys keys(clock);
    const auto marked = [](KeyEventType type, platform::KeyCode key, bool posted) {
        KeyEvent event = Event(type, key);
        event.postedByProgram = posted;
        return event;
    };
    keys.Expect(Event(KeyEventType::KeyDown, 14));
    EXPECT_FALSE(keys.PassIfExpected(marked(KeyEventType::KeyDown, 14, false))) << "the user's press";
    EXPECT_TRUE(keys.PassIfExpected(marked(KeyEventType::KeyDown, 14, true)));
    EXPECT_FALSE(keys.PassIfExpected(marked(KeyEventType::KeyUp, 2, true))) << "posted, not expected";
    EXPECT_FALSE(keys.IsExpecting());
}

}  // namespace
}  // namespace pellimor::engine
