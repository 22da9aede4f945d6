/*
 * Runs the real keyboard and mouse hooks, wired to a started dispatcher, against a fake desktop
 * and checks what comes out at the far ends: the lines sent to the plug-in, the overlays shown,
 * and the key and mouse events that got through to the application in front. The fixture builds
 * the whole chain and enables the keys last. A test then plays events and moves the fake clock,
 * because how long a key is held decides what its release does. Plug-in lines travel over sockets
 * and need the Qt event loop, so tests read them through Lines().
 */
#include <gmock/gmock.h>

#include <functional>
#include <random>
#include <set>
#include <string_view>

#include "input/InputServices.h"
#include "input/KeyboardHook.h"
#include "input/MouseHook.h"
#include "input/Wiring.h"
#include "support/EngineRig.h"

namespace pellimor::input {
namespace {

using namespace std::chrono_literals;
using engine::Overlay;
using platform::KeyCode;
using platform::KeyEventType;
using platform::MouseEvent;
using platform::MouseEventType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr KeyCode kE = 14;      // Exposure
constexpr KeyCode kC = 8;       // Contrast
constexpr KeyCode kM = 46;      // the quick menu
constexpr KeyCode kJ = 38;      // bound to nothing
constexpr KeyCode kSpace = 49;  // the action key
constexpr KeyCode kD4 = 21;     // the hue wheel
constexpr KeyCode kEscape = 53;
constexpr KeyCode kShift = 56;

// The whole way from a key on the desktop to the plug-in and back: the real hooks and dispatcher over a fake
// desktop, with the plug-in on loopback sockets.
class KeyPath : public ::testing::Test {
  protected:
    // The dispatcher has to be started first, because ConnectToDispatcher dereferences it.
    // LrHasFocus is called for its effect, not its answer, and the second that follows is longer
    // than the 700 ms the tests below allow for a change of application to be noticed.
    KeyPath() {
        rig.StartDispatcher(services);
        ConnectToDispatcher(keyboard, mouse, services.Zones(), *rig.dispatcher);
        rig.LaunchLrInFront();
        rig.globals.LrHasFocus();
        rig.clock.Advance(1s);
        rig.Connect();
        keyboard.SetEnabled(true);
    }

    // Gives the socket traffic 30 ms of event loop before reading. Taking the lines also removes
    // them, so a second call in a test sees what was sent since the first.
    QStringList Lines() {
        testing::RunEventsFor(30ms);
        return rig.TakeLines();
    }
    // A press and its release both count, so a single tap of E reads as kE, kE.
    std::vector<KeyCode> KeysReachingLr() const {
        std::vector<KeyCode> keys;
        for (const auto& event : rig.desktop.keysReachingApp)
            keys.push_back(event.key);
        return keys;
    }
    void Scroll(double deltaY) {
        MouseEvent scroll;
        scroll.type = MouseEventType::Scroll;
        scroll.scroll.deltaY = deltaY;
        rig.desktop.Mouse(scroll);
    }
    void Click(platform::Point at) {
        MouseEvent down;
        down.type = MouseEventType::LeftDown;
        down.location = at;
        down.clickState = 1;
        rig.desktop.Mouse(down);
        MouseEvent up = down;
        up.type = MouseEventType::LeftUp;
        rig.desktop.Mouse(up);
    }

    // Declared first because the services and hooks below are built from its parts; members are
    // destroyed in reverse order, so the rig outlives them.
    testing::EngineRig rig;
    InputServices services{rig.desktop.AsDesktop(), rig.clock, rig.globals, {}, QStringLiteral("R")};
    KeyboardHook keyboard{
        rig.desktop,  rig.clock,         rig.heldKeys,
        rig.handling, rig.syntheticKeys, rig.commands,
        rig.actions,  rig.globals,       [this](const QString& line) { rig.diagnostics.push_back(line); }};
    MouseHook mouse{rig.desktop, rig.clock, rig.handling, keyboard};
};

TEST_F(KeyPath, HoldingAKeyAndScrollingChangesItsParameterAndShowsTheHud) {
    rig.desktop.KeyDown(kE);
    Scroll(1);
    rig.clock.Advance(33ms);
    EXPECT_THAT(Lines(),
                ElementsAre("Exposure = ?", "begin-editing: Exposure", "adjust-param: Exposure\t0.05"));
    EXPECT_TRUE(rig.overlays.Shown(Overlay::HUD));
    EXPECT_THAT(rig.desktop.mouseReachingApp, IsEmpty());  // the scroll was the user's step, not Lr's
    rig.Reply("param\tExposure\t0.05\t-5\t5\n");
    // An ASSERT, not an EXPECT: back() on an empty vector is undefined, so the test has to stop
    // here if no view was drawn.
    ASSERT_FALSE(rig.overlays.views.empty());
    EXPECT_EQ(rig.overlays.views.back().value, "0.05");
    // With the 33 ms above, E has been down for 333 ms. That is past the 225 ms tap limit, so its
    // release ends the edit and no E is replayed to Lr.
    rig.clock.Advance(300ms);
    rig.desktop.KeyUp(kE);
    EXPECT_THAT(Lines(), ElementsAre("end-editing-main"));
    EXPECT_FALSE(rig.overlays.Shown(Overlay::HUD));
    EXPECT_THAT(KeysReachingLr(), IsEmpty());
}

TEST_F(KeyPath, ATappedKeyAndAnUnboundKeyReachLrOnce) {
    rig.desktop.KeyDown(kE);
    // 100 ms is a tap, so the swallowed E is posted again as a press and a release. J is bound to
    // nothing and passes straight through, which gives two events for each key and no doubles.
    rig.clock.Advance(100ms);
    rig.desktop.KeyUp(kE);
    rig.desktop.KeyDown(kJ);
    rig.desktop.KeyUp(kJ);
    EXPECT_THAT(KeysReachingLr(), ElementsAre(kE, kE, kJ, kJ));
    EXPECT_FALSE(rig.syntheticKeys.IsExpecting());
}

// The two halves close the gate for different reasons: first Lr is behind another application,
// then it is in front but in the library module. The 700 ms waits let the cached focus answer
// catch up with the switch.
TEST_F(KeyPath, NothingIsCapturedWhileAnotherApplicationOrModuleIsInFront) {
    rig.desktop.BringToFront(rig.desktop.Launch("Mail", "Mail"));
    rig.clock.Advance(700ms);
    rig.desktop.KeyDown(kE);
    rig.desktop.KeyUp(kE);
    rig.desktop.BringToFront(rig.desktop.ProcessesNamed(engine::Globals::LrProcessName).front());
    rig.Reply("inmodule\tlibrary\n");
    rig.clock.Advance(700ms);
    rig.desktop.KeyDown(kC);
    rig.desktop.KeyUp(kC);
    EXPECT_THAT(KeysReachingLr(), ElementsAre(kE, kE, kC, kC));
    EXPECT_THAT(Lines(), IsEmpty());
}

// A held menu key keeps capture going even outside Lr. If dravikMenuHeld stayed set after M went
// up before C, the C typed in Mail at the end would be swallowed too.
TEST_F(KeyPath, TheMenuKeyReleasedFirstLeavesNoKeyCapturedAnywhere) {
    rig.desktop.KeyDown(kM);
    rig.desktop.KeyDown(kC);
    rig.clock.Advance(300ms);
    rig.desktop.KeyUp(kM);
    rig.desktop.KeyUp(kC);
    EXPECT_FALSE(rig.handling.dravikMenuHeld);
    rig.desktop.BringToFront(rig.desktop.Launch("Mail", "Mail"));
    rig.clock.Advance(700ms);
    rig.desktop.KeyDown(kC);  // in another application: it must pass
    rig.desktop.KeyUp(kC);
    EXPECT_THAT(KeysReachingLr(), ElementsAre(kC, kC));
}

// A click during a parameter or colour hold belongs to the hold and never reaches Lr, whatever the holds and
// gestures before it left behind.
struct ClickCase {
    // One of the phrases that Play compares against. A phrase that matches none of them plays
    // nothing, which is how "nothing" works.
    const char* before;
    KeyCode held;
    // GoogleTest finds this through the argument's type and uses it to describe the case when a
    // test fails.
    friend void PrintTo(const ClickCase& c, std::ostream* out) {
        *out << c.before << ", then key " << c.held;
    }
};

class ClickDuringAHold : public KeyPath, public ::testing::WithParamInterface<ClickCase> {
  protected:
    void Play(std::string_view before) {
        if (before == "a parameter hold") Hold(kE);
        if (before == "a colour hold") Hold(kD4);
        if (before == "a colour hold with a scroll") Hold(kD4, [&] { Scroll(1); });
        if (before == "a parameter hold, then keys off and on") {
            Hold(kE);
            // Two presses of Shift+Escape: the first switches the keys off and the second on
            // again. After an odd number the next hold would not be captured.
            for (int press = 0; press < 2; ++press) {
                rig.desktop.modifiers = platform::kShiftFlag;
                rig.desktop.KeyDown(kEscape);
                rig.desktop.KeyUp(kEscape);
                rig.desktop.modifiers = 0;
            }
        }
    }
    // 300 ms is past the tap limit, so the key is not replayed when it goes up. The callback is
    // tested first because calling an empty std::function throws.
    void Hold(KeyCode key, const std::function<void()>& during = {}) {
        rig.desktop.KeyDown(key);
        if (during) during();
        rig.clock.Advance(300ms);
        rig.desktop.KeyUp(key);
    }
};

TEST_P(ClickDuringAHold, IsSwallowed) {
    Play(GetParam().before);
    rig.desktop.KeyDown(GetParam().held);
    // Drops what the earlier gestures let through, so the count below belongs to this click alone.
    rig.desktop.mouseReachingApp.clear();
    Click({700, 400});
    // The press is swallowed and the release still passes, hence exactly one event, and it is
    // LeftUp.
    ASSERT_EQ(rig.desktop.mouseReachingApp.size(), 1u);
    EXPECT_EQ(rig.desktop.mouseReachingApp[0].type, MouseEventType::LeftUp);
    rig.desktop.KeyUp(GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(KeyPath, ClickDuringAHold,
                         ::testing::Values(ClickCase{"nothing", kD4}, ClickCase{"a parameter hold", kD4},
                                           ClickCase{"a parameter hold, then keys off and on", kD4},
                                           ClickCase{"a colour hold with a scroll", kD4},
                                           ClickCase{"nothing", kE}, ClickCase{"a colour hold", kE}));

TEST_F(KeyPath, AnActionKeyThatNamesNoKeyIsReportedOnce) {
    rig.commands.UpdateDravikKey(engine::LrCommands::ActionDravikKeyParam(), QStringLiteral("NoSuchKey"));
    rig.commands.LoadTrovelKeys();
    // Each round sends a move, a scroll and a click during a hold, so a report per event or per
    // hold would bring the count well above 1.
    for (int hold = 0; hold < 3; ++hold) {
        rig.desktop.KeyDown(kE);
        MouseEvent move;
        move.type = MouseEventType::Moved;
        move.location = {700, 400};
        rig.desktop.Mouse(move);
        Scroll(1);
        Click({700, 400});
        rig.clock.Advance(300ms);
        rig.desktop.KeyUp(kE);
    }
    EXPECT_EQ(std::ranges::count_if(rig.diagnostics,
                                    [](const QString& line) { return line.contains(u"NoSuchKey"); }),
              1);
}

TEST_F(KeyPath, ShiftEscapeSwitchesKeysOffAndOnFromAnywhere) {
    rig.desktop.modifiers = platform::kShiftFlag;
    rig.desktop.KeyDown(kEscape);
    rig.desktop.KeyUp(kEscape);
    rig.desktop.modifiers = 0;
    EXPECT_FALSE(rig.handling.enabled);
    rig.desktop.KeyDown(kE);
    rig.desktop.KeyUp(kE);
    // The suspended message is the sole line: E, pressed after the switch, starts no edit. The
    // Escape that did the switching also reaches Lr.
    EXPECT_THAT(Lines(), ElementsAre("show-message: Pellimor (keys are suspended)"));
    EXPECT_THAT(KeysReachingLr(), ElementsAre(kEscape, kEscape, kE, kE));
}

// A seeded run of random key and mouse events. Whatever happened, once every key is up nothing may be held,
// shown or swallowed: the next click and scroll reach Lr, and the next key types.
TEST_F(KeyPath, AfterAnyRunOfEventsWithAllKeysUpNothingIsHeldShownOrSwallowed) {
    // Bound and unbound keys are mixed with reserved ones: kShift, kEscape, 62 and 36 are all in
    // KeyboardHook::ReservedKeys().
    const std::vector<KeyCode> keys{kE, kC, kM, kJ, kSpace, kD4, kShift, kEscape, 123, 124, 62, 36};
    // The rig is not rebuilt between seeds, so a failure at seed 7 may depend on what seeds 1 to 6
    // left behind. Plain remainders of mt19937 are used because its output is fixed by the
    // standard, while that of the library's distributions is not.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        std::vector<KeyCode> down;
        for (int step = 0; step < 300; ++step) {
            // Of the ten values, 0 to 2 press a key, 3 to 5 release one, 6 scrolls, 7 clicks, and
            // 8 and 9 move the mouse. With no key down, 3 to 5 fall through to the scroll.
            const int what = static_cast<int>(random() % 10);
            const KeyCode key = keys[random() % keys.size()];
            rig.desktop.modifiers = random() % 6 == 0 ? std::uint64_t{platform::kShiftFlag} : 0;
            if (what < 3) {
                // Pressing a key that is already down is sent as a repeat, and the key is then
                // listed twice.
                rig.desktop.KeyDown(key, std::find(down.begin(), down.end(), key) != down.end());
                down.push_back(key);
            } else if (what < 6 && !down.empty()) {
                const KeyCode up = down[random() % down.size()];
                // Erases every copy, so a key that repeated is released once: from {E, E, C},
                // picking E leaves {C}.
                std::erase(down, up);
                rig.desktop.KeyUp(up);

            } else if (what < 7) {
                Scroll(random() % 2 ? 1 : -1);
            } else if (what < 8) {
                Click({static_cast<double>(random() % 1440), static_cast<double>(random() % 900)});
            } else {
                MouseEvent move;
                move.type = MouseEventType::Moved;
                move.location = {static_cast<double>(random() % 1440), static_cast<double>(random() % 900)};
                rig.desktop.Mouse(move);
            }
            // Steps of 0 to 299 ms put releases on both sides of the 225 ms tap limit.
            rig.clock.Advance(std::chrono::milliseconds(random() % 300));
        }
        rig.desktop.modifiers = 0;
        // The set drops the duplicates left by repeats, so each key still down is released once.
        for (const KeyCode key : std::set<KeyCode>(down.begin(), down.end()))
            rig.desktop.KeyUp(key);
        if (!rig.handling.enabled) {  // the run switched keys off: the check is the same with them on
            rig.desktop.modifiers = platform::kShiftFlag;
            rig.desktop.KeyUp(kEscape);
            rig.desktop.modifiers = 0;
        }
        // Longer than both the tap limit and the focus wait, so the state read below has settled.
        rig.clock.Advance(2s);

        EXPECT_FALSE(rig.heldKeys.IsKeyDown()) << "seed " << seed;
        EXPECT_FALSE(rig.handling.dravikKeyHeld) << "seed " << seed;
        EXPECT_FALSE(rig.handling.dravikMenuHeld) << "seed " << seed;
        EXPECT_FALSE(rig.handling.hslCircleMode) << "seed " << seed;
        for (const Overlay overlay : {Overlay::HUD, Overlay::HSLHUD, Overlay::DravikMenu}) {
            EXPECT_FALSE(rig.overlays.Shown(overlay))
                << "seed " << seed << " overlay " << static_cast<int>(overlay);
        }
        // The random run let events through as well; both records start empty so that the counts
        // are exact. Three mouse events are the click's press and release and the scroll.
        rig.desktop.mouseReachingApp.clear();
        rig.desktop.keysReachingApp.clear();
        Click({700, 400});
        Scroll(1);
        rig.desktop.KeyDown(kJ);
        rig.desktop.KeyUp(kJ);
        EXPECT_EQ(rig.desktop.mouseReachingApp.size(), 3u) << "seed " << seed;
        EXPECT_THAT(KeysReachingLr(), ElementsAre(kJ, kJ)) << "seed " << seed;
        // Called to throw away this seed's lines, so that they do not pile up over the run.
        Lines();
    }
}

}  // namespace
}  // namespace pellimor::input
