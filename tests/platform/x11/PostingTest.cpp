#include "X11Fixture.h"
#include "platform/x11/Xlib.h"

namespace pellimor::platform::x11::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;
using ::testing::SizeIs;

using Kind = WindowEvent::Kind;

constexpr KeyCode kCommand = 55;

KeyEvent Posted(KeyEventType type, KeyCode key, std::uint64_t flags = 0, Nanoseconds timestamp = 0) {
    KeyEvent event;
    event.type = type;
    event.key = key;
    event.flags = flags;
    event.timestamp = timestamp;
    return event;
}

std::vector<WindowEvent> KeyEventsOf(const std::vector<WindowEvent>& events, KeyCode key) {
    std::vector<WindowEvent> found;
    for (const WindowEvent& event : events) {
        if (MacKeyOf(static_cast<XKeycode>(event.detail)) == key &&
            (event.kind == Kind::KeyDown || event.kind == Kind::KeyUp))
            found.push_back(event);
    }
    return found;
}

class Posting : public OnX11 {
  protected:
    // Taps see every event and let it go on, each with the depth of callbacks it arrived at.
    void Watch() {
        tap_ = desktop().CreateKeyboardTap([this](const KeyEvent& event) {
            ++depth_;
            seen_.push_back(event);
            depths_.push_back(depth_);
            const Verdict verdict = decide_ ? decide_(event) : Verdict::Pass;
            --depth_;
            return verdict;
        });
    }
    bool Saw(KeyEventType type, KeyCode key) const {
        return std::any_of(seen_.begin(), seen_.end(),
                           [&](const KeyEvent& event) { return event.type == type && event.key == key; });
    }

    std::unique_ptr<Tap> tap_;
    std::function<Verdict(const KeyEvent&)> decide_;
    std::vector<KeyEvent> seen_;
    std::vector<int> depths_;
    int depth_ = 0;
};

TEST_P(Posting, AShortcutArrivesWithItsModifiersWhichAreReleasedAfterwards) {
    Watch();
    desktop().PostKeyEvent(Posted(KeyEventType::KeyDown, kS, kCommandFlag | kShiftFlag));
    desktop().PostKeyEvent(Posted(KeyEventType::KeyUp, kS));
    ASSERT_TRUE(SpinUntil([&] { return KeyEventsOf(driver().WindowEvents(), kS).size() == 2; }));
    Spin(100ms);

    const auto reached = driver().TakeWindowEvents();
    const auto letter = KeyEventsOf(reached, kS);
    EXPECT_EQ(letter[0].kind, Kind::KeyDown);
    EXPECT_EQ(letter[0].state & (ShiftMask | Mod4Mask), unsigned{ShiftMask | Mod4Mask});
    EXPECT_FALSE(driver().IsKeyDown(kShift));
    EXPECT_FALSE(driver().IsKeyDown(kCommand));
    // The taps see the posted key like any other, with the flags it was posted with.
    const auto down = std::find_if(seen_.begin(), seen_.end(), [](const KeyEvent& event) {
        return event.type == KeyEventType::KeyDown && event.key == kS;
    });
    ASSERT_NE(down, seen_.end());
    EXPECT_EQ(down->flags, kCommandFlag | kShiftFlag);
    EXPECT_TRUE(Saw(KeyEventType::KeyUp, kS));
}

TEST_P(Posting, AModifierTheUserHoldsStaysHeld) {
    Watch();
    driver().Key(kShift, true);
    ASSERT_TRUE(SpinUntil([&] { return Saw(KeyEventType::FlagsChanged, kShift); }));
    desktop().PostKeyEvent(Posted(KeyEventType::KeyDown, kS, kShiftFlag));
    desktop().PostKeyEvent(Posted(KeyEventType::KeyUp, kS));
    ASSERT_TRUE(SpinUntil([&] { return KeyEventsOf(driver().WindowEvents(), kS).size() == 2; }));
    Spin(100ms);

    EXPECT_TRUE(driver().IsKeyDown(kShift));
    EXPECT_THAT(KeyEventsOf(driver().TakeWindowEvents(), kShift), SizeIs(1));  // the user's own press
    driver().Key(kShift, false);
}

TEST_P(Posting, WhatACallbackPostsArrivesAfterItReturnedAndReachesTheWindowOnce) {
    // The replay of a tapped key: kept at first, posted again at its release, and let through then.
    bool replaying = false;
    decide_ = [&](const KeyEvent& event) {
        if (event.key != kE) return Verdict::Pass;
        if (replaying) {
            if (event.type == KeyEventType::KeyUp) replaying = false;
            return Verdict::Pass;
        }
        if (event.type == KeyEventType::KeyUp) {
            replaying = true;
            desktop().PostKeyEvent(Posted(KeyEventType::KeyDown, kE));
            desktop().PostKeyEvent(Posted(KeyEventType::KeyUp, kE));
        }
        return Verdict::Swallow;
    };
    Watch();
    driver().TypeKey(kE);
    ASSERT_TRUE(SpinUntil([&] { return seen_.size() == 4; }));
    Spin(100ms);

    EXPECT_THAT(depths_, ElementsAre(1, 1, 1, 1));
    EXPECT_EQ(seen_[2].type, KeyEventType::KeyDown);
    const auto reached = KeyEventsOf(driver().TakeWindowEvents(), kE);
    ASSERT_THAT(reached, SizeIs(2));
    EXPECT_EQ(reached[0].kind, Kind::KeyDown);
    EXPECT_EQ(reached[1].kind, Kind::KeyUp);
}

TEST_P(Posting, TheReleaseOfAKeyTheUserStillHoldsReachesTheTapsWithItsTimestamp) {
    Nanoseconds interruptedAt = 0;
    decide_ = [&](const KeyEvent& event) {
        if (event.key == kX && event.type == KeyEventType::KeyDown) {
            interruptedAt = event.timestamp;
            desktop().PostKeyEvent(Posted(KeyEventType::KeyUp, kE, 0, event.timestamp));
        }
        return event.key == kE ? Verdict::Swallow : Verdict::Pass;
    };
    Watch();
    driver().Key(kE, true);
    ASSERT_TRUE(SpinUntil([&] { return seen_.size() == 1; }));
    driver().Key(kX, true);
    ASSERT_TRUE(SpinUntil([&] { return seen_.size() >= 2; }));
    Spin(50ms);

    ASSERT_THAT(seen_, SizeIs(3));
    EXPECT_EQ(seen_[2].type, KeyEventType::KeyUp);
    EXPECT_EQ(seen_[2].key, kE);
    EXPECT_EQ(seen_[2].timestamp, interruptedAt);
    EXPECT_TRUE(driver().IsKeyDown(kE));

    driver().Key(kX, false);
    driver().Key(kE, false);
    ASSERT_TRUE(SpinUntil([&] { return seen_.size() >= 5; }));
    EXPECT_EQ(seen_[4].type, KeyEventType::KeyUp);
    EXPECT_EQ(seen_[4].key, kE);
}

// The server takes no press of a key that is down already: the replay of a key that the user still holds
// reaches the taps at once, as on a Mac, and the window once the key is let go, with what was posted after
// it.
TEST_P(Posting, APressOfAKeyTheUserStillHoldsReachesTheWindowAfterItsReleaseWithWhatWasPostedAfterIt) {
    bool keptTheUsersPress = false;  // and let everything after it through
    decide_ = [&](const KeyEvent& event) {
        if (keptTheUsersPress || event.key != kE) return Verdict::Pass;
        keptTheUsersPress = true;
        return Verdict::Swallow;
    };
    Watch();
    driver().Key(kE, true);
    ASSERT_TRUE(SpinUntil([&] { return Saw(KeyEventType::KeyDown, kE); }));
    for (const KeyCode key : {kE, kY}) {
        desktop().PostKeyEvent(Posted(KeyEventType::KeyDown, key));
        desktop().PostKeyEvent(Posted(KeyEventType::KeyUp, key));
    }
    ASSERT_TRUE(SpinUntil([&] { return seen_.size() == 5; }));
    Spin(100ms);
    EXPECT_THAT(driver().TakeWindowEvents(), IsEmpty());

    driver().Key(kE, false);
    ASSERT_TRUE(SpinUntil([&] { return driver().WindowEvents().size() >= 4; }));
    Spin(100ms);
    const auto reached = driver().TakeWindowEvents();
    ASSERT_THAT(reached, SizeIs(4));
    EXPECT_THAT(KeyEventsOf(reached, kE), ElementsAre(Field(&WindowEvent::kind, Kind::KeyDown),
                                                      Field(&WindowEvent::kind, Kind::KeyUp)));
    EXPECT_EQ(MacKeyOf(static_cast<XKeycode>(reached[0].detail)), kE);
    EXPECT_EQ(MacKeyOf(static_cast<XKeycode>(reached[2].detail)), kY);
    // The taps heard each posted event once, when it was posted, and then the user's release.
    std::vector<std::pair<KeyEventType, KeyCode>> heard;
    for (const KeyEvent& event : seen_)
        heard.emplace_back(event.type, event.key);
    EXPECT_THAT(heard, ElementsAre(std::pair{KeyEventType::KeyDown, kE}, std::pair{KeyEventType::KeyDown, kE},
                                   std::pair{KeyEventType::KeyUp, kE}, std::pair{KeyEventType::KeyDown, kY},
                                   std::pair{KeyEventType::KeyUp, kY}, std::pair{KeyEventType::KeyUp, kE}));
}

// The same while the user's press is still on its way to the layer: the server's record of the keys held
// is ahead of the events read so far, and the server would take the posted press as a repeat of the user's.
TEST_P(Posting, APressOfAKeyTheUserHasJustPressedWaitsForItsReleaseThoughTheLayerHasNotSeenThePressYet) {
    decide_ = [](const KeyEvent& event) { return event.key == kE ? Verdict::Swallow : Verdict::Pass; };
    Watch();
    driver().Key(kE, true);
    XSync(driver().display(), kXFalse);
    desktop().PostKeyEvent(Posted(KeyEventType::KeyDown, kE));
    desktop().PostKeyEvent(Posted(KeyEventType::KeyUp, kE));
    Spin(200ms);
    EXPECT_THAT(driver().TakeWindowEvents(), IsEmpty());

    driver().Key(kE, false);
    ASSERT_TRUE(SpinUntil([&] { return driver().WindowEvents().size() >= 2; }));
    Spin(100ms);
    EXPECT_THAT(
        KeyEventsOf(driver().TakeWindowEvents(), kE),
        ElementsAre(Field(&WindowEvent::kind, Kind::KeyDown), Field(&WindowEvent::kind, Kind::KeyUp)));
}

PELLIMOR_ON_BOTH_DESKTOPS(Posting);

}  // namespace
}  // namespace pellimor::platform::x11::testing
