// A tapped key replayed to Lr through the layer, with the keyboard hook above it and the system handing every
// posted event back to the tap, as it does, with or without the mark that the program's source wrote on it.

#include <memory>
#include <string>
#include <vector>

#include "MacFixture.h"
#include "input/InputWorld.h"
#include "input/KeyboardHook.h"
#include "platform/macos/MacDesktop.h"

namespace pellimor::testing::mac {
namespace {

using platform::KeyCode;

constexpr KeyCode kE = 14;  // bound to Exposure
constexpr std::uint64_t kTicksPerMs = 1'000'000;

class Replay : public MacFixture, protected input::testing::InputWorld {
  protected:
    Replay() { hook->SetEnabled(true); }
    void TearDown() override {
        hook.reset();  // and its tap
        MacFixture::TearDown();
    }

    // An event from the keyboard, then, once the callback has returned, each event that the program posted
    // meanwhile, in turn, as the system delivers them; what the tap lets go on reaches Lr.
    void Keyboard(CGEventType type, KeyCode key) {
        Through(world.Event(type, {{kCGKeyboardEventKeycode, key}}, 0, world.ticksNow), "");
        DeliverPosted();
    }
    void Tap(KeyCode key) {
        Keyboard(kCGEventKeyDown, key);
        world.ticksNow += 50 * kTicksPerMs;
        Keyboard(kCGEventKeyUp, key);
    }
    void DeliverPosted() {
        // A program that posts again for each event it gets back would never stop: fail instead of hanging.
        constexpr std::size_t kRunaway = 100;
        for (std::size_t round = 0; delivered_ < world.posted.size(); ++delivered_, ++round) {
            if (round == kRunaway) {
                ADD_FAILURE() << "posted key events keep coming back and causing more";
                delivered_ = world.posted.size();
                return;
            }
            world.ticksNow += kTicksPerMs;
            CGEventRef posted = world.posted[delivered_];
            posted->timestamp = world.ticksNow;  // the moment the system takes it
            Through(posted, "posted ");
        }
    }
    void Through(CGEventRef event, const std::string& whose) {
        if (!world.Deliver(world.taps.front(), event->type, event)) return;
        const auto key = CGEventGetIntegerValueField(event, kCGKeyboardEventKeycode);
        reachingLr.push_back(whose + (event->type == kCGEventKeyDown ? "down " : "up ") +
                             std::to_string(key));
    }

    platform::macos::MacDesktop mac;
    std::unique_ptr<input::KeyboardHook> hook = std::make_unique<input::KeyboardHook>(
        mac, clock, heldKeys, handling, syntheticKeys, commands, actions, globals, nullptr);
    std::vector<std::string> reachingLr;

  private:
    std::size_t delivered_ = 0;
};

// Whether the system keeps the source's user data on a posted event is documented nowhere.
TEST_F(Replay, ATappedKeyReachesLrOnceWhenTheSystemDropsTheMarkOfPostedEvents) {
    world.dropsUserData = true;
    Tap(kE);
    EXPECT_THAT(reachingLr, ::testing::ElementsAre("posted down 14", "posted up 14"));
    Tap(kE);
    EXPECT_EQ(world.posted.size(), 4U);
}

// Once the mark has come back, the user's own press of the key, before the program's posted one is back, is
// the user's: it is held, not let through as the program's.
TEST_F(Replay, OnceAMarkedEventHasComeBackAnUnmarkedOneIsTheUsers) {
    Tap(kE);
    ASSERT_THAT(reachingLr, ::testing::ElementsAre("posted down 14", "posted up 14"));
    Keyboard(kCGEventKeyDown, kE);
    world.ticksNow += 50 * kTicksPerMs;
    Through(world.Event(kCGEventKeyUp, {{kCGKeyboardEventKeycode, kE}}, 0, world.ticksNow),
            "");  // replays it
    reachingLr.clear();
    Keyboard(kCGEventKeyDown, kE);  // the user's, ahead of the replayed pair
    EXPECT_TRUE(heldKeys.Holds(kE));
    EXPECT_THAT(reachingLr, ::testing::ElementsAre("posted down 14", "posted up 14"));
}

}  // namespace
}  // namespace pellimor::testing::mac
