/*
 * Types keys through driver() and compares what the tap's callback saw with what reached the probe
 * window. A KeyRecorder stores the events and gives the verdicts: Swallow keeps a key from the
 * window, Pass lets it on. The KeyboardTap tests cover kept and passed keys, modifier flags,
 * repeats and the end of a tap; the FrozenKeyboard tests cover callbacks that throw, take long or
 * run an event loop of their own. Tests wait for an expected number of events, and several then
 * spin a little longer, so that an event that should not come has time to show up.
 */
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <stdexcept>

#include "X11Fixture.h"
#include "platform/x11/Xlib.h"

namespace pellimor::platform::x11::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::Not;
using ::testing::SizeIs;

using Kind = WindowEvent::Kind;
using Step = std::pair<KeyEventType, KeyCode>;

constexpr auto kDown = KeyEventType::KeyDown;
constexpr auto kUp = KeyEventType::KeyUp;
constexpr auto kFlags = KeyEventType::FlagsChanged;

// A keyboard tap that records what it sees and keeps the keys it is told to keep.
struct KeyRecorder {
    std::vector<KeyEvent> seen;
    // Looked up anew at each event, so a test may set it after the tap was created.
    std::function<Verdict(const KeyEvent&)> decide = [](const KeyEvent&) { return Verdict::Pass; };

    // The callback points at this recorder, which must therefore outlive the tap. Tests declare it
    // before the tap, so that it is destroyed after it. The event is stored before decide runs, so
    // it counts as seen even while decide is still in a nested loop.
    KeyTapCallback Callback() {
        return [this](const KeyEvent& event) {
            seen.push_back(event);
            return decide(event);
        };
    }
    std::vector<Step> Steps() const {
        std::vector<Step> steps;
        for (const KeyEvent& event : seen)
            steps.emplace_back(event.type, event.key);
        return steps;
    }
};

// What reached the window, by Mac key.
std::vector<std::pair<Kind, KeyCode>> Keys(const std::vector<WindowEvent>& events) {
    std::vector<std::pair<Kind, KeyCode>> keys;
    for (const WindowEvent& event : events) {
        if (event.kind != Kind::KeyDown && event.kind != Kind::KeyUp) continue;
        // A key with no Mac counterpart becomes 0xFFFF, so it fails a comparison instead of
        // dropping out of the list unnoticed.
        keys.emplace_back(event.kind, MacKeyOf(static_cast<XKeycode>(event.detail)).value_or(0xFFFF));
    }
    return keys;
}

// Looks at the key alone and not at the direction, so the release is kept along with the press.
Verdict KeepOnly(KeyCode kept, const KeyEvent& event) {
    return event.key == kept ? Verdict::Swallow : Verdict::Pass;
}

class KeyboardTap : public OnX11 {};

TEST_P(KeyboardTap, KeptKeysNeverReachTheWindowAndPassedOnesArriveOnceWithTheirRelease) {
    KeyRecorder taps;
    taps.decide = [](const KeyEvent& event) { return KeepOnly(kE, event); };
    const auto tap = desktop().CreateKeyboardTap(taps.Callback());

    for (const KeyCode key : {kE, kX, kE, kY})
        driver().TypeKey(key);
    // Four typed keys make eight events for the tap; the two that pass, X and Y, make four for the
    // window.
    ASSERT_TRUE(SpinUntil([&] { return taps.seen.size() >= 8 && driver().WindowEvents().size() >= 4; }));
    // Time for a second copy of a passed key, or for a kept one, to arrive before the lists are
    // compared.
    Spin(100ms);

    EXPECT_THAT(taps.Steps(), ElementsAre(Step{kDown, kE}, Step{kUp, kE}, Step{kDown, kX}, Step{kUp, kX},
                                          Step{kDown, kE}, Step{kUp, kE}, Step{kDown, kY}, Step{kUp, kY}));
    EXPECT_THAT(Keys(driver().TakeWindowEvents()),
                ElementsAre(std::pair{Kind::KeyDown, kX}, std::pair{Kind::KeyUp, kX},
                            std::pair{Kind::KeyDown, kY}, std::pair{Kind::KeyUp, kY}));
    // Equal times are allowed; going back is not.
    for (std::size_t index = 1; index < taps.seen.size(); ++index)
        EXPECT_GE(taps.seen[index].timestamp, taps.seen[index - 1].timestamp);
    // E is typed twice, but with a release between the presses, so neither press counts as a
    // repeat.
    EXPECT_THAT(taps.seen, Contains(Field(&KeyEvent::autoRepeat, true)).Times(0));
}

// Another key went on while a kept key was down, and the replay that let it on ended the grab; the kept
// key's release is kept all the same, and the keys after it go on as before.
TEST_P(KeyboardTap, AKeptKeysReleaseIsKeptAfterAnotherKeyWentOn) {
    KeyRecorder taps;
    taps.decide = [](const KeyEvent& event) { return KeepOnly(kE, event); };
    const auto tap = desktop().CreateKeyboardTap(taps.Callback());

    driver().Key(kE, true);
    // Waits until the press of E was handled, so that X is certain to come while E is held.
    ASSERT_TRUE(SpinUntil([&] { return taps.seen.size() == 1; }));
    driver().TypeKey(kX);
    ASSERT_TRUE(SpinUntil([&] { return driver().WindowEvents().size() == 2; }));
    driver().Key(kE, false);
    driver().TypeKey(kY);
    // Two events each for E, X and Y at the tap, and four at the window, where both of E's are
    // missing.
    ASSERT_TRUE(SpinUntil([&] { return taps.seen.size() == 6 && driver().WindowEvents().size() >= 4; }));
    Spin(100ms);

    EXPECT_THAT(taps.Steps(), ElementsAre(Step{kDown, kE}, Step{kDown, kX}, Step{kUp, kX}, Step{kUp, kE},
                                          Step{kDown, kY}, Step{kUp, kY}));
    EXPECT_THAT(Keys(driver().TakeWindowEvents()),
                ElementsAre(std::pair{Kind::KeyDown, kX}, std::pair{Kind::KeyUp, kX},
                            std::pair{Kind::KeyDown, kY}, std::pair{Kind::KeyUp, kY}));
}

// The flags that the event carries and those that the callback reads meanwhile, as on a Mac.
TEST_P(KeyboardTap, ModifierKeysComeAsFlagChangesWithTheFlagsAfterThem) {
    struct Case {
        KeyCode key;
        std::uint64_t flag;
    };
    const std::vector<Case> cases{{56, kShiftFlag},   {60, kShiftFlag},  {59, kControlFlag},
                                  {62, kControlFlag}, {58, kOptionFlag}, {61, kOptionFlag},
                                  {55, kCommandFlag}, {54, kCommandFlag}};
    KeyRecorder taps;
    std::vector<std::uint64_t> flagsRead;
    // Reads the flags from inside the callback, where they must already agree with the event being
    // handled.
    taps.decide = [&](const KeyEvent&) {
        flagsRead.push_back(desktop().CurrentModifierFlags());
        return Verdict::Pass;
    };
    const auto tap = desktop().CreateKeyboardTap(taps.Callback());
    for (const Case& modifier : cases) {
        SCOPED_TRACE(modifier.key);
        taps.seen.clear();
        flagsRead.clear();
        driver().TypeKey(modifier.key);
        ASSERT_TRUE(SpinUntil([&] { return taps.seen.size() == 2; }));
        // Press and release have the same type; the flags alone tell them apart.
        EXPECT_THAT(taps.Steps(), ElementsAre(Step{kFlags, modifier.key}, Step{kFlags, modifier.key}));
        // An X event carries the modifier state from just before it, whereas the tap must report
        // the state after it: the flag on the press and nothing on the release.
        EXPECT_EQ(taps.seen[0].flags, modifier.flag);
        EXPECT_EQ(taps.seen[1].flags, 0U);
        EXPECT_THAT(flagsRead, ElementsAre(modifier.flag, 0U));
    }
}

TEST_P(KeyboardTap, AFlagStaysWhileTheModifierOnTheOtherSideIsStillDown) {
    constexpr KeyCode kRightShift = 60;
    KeyRecorder taps;
    const auto tap = desktop().CreateKeyboardTap(taps.Callback());
    driver().Key(kShift, true);
    driver().Key(kRightShift, true);
    driver().Key(kRightShift, false);
    driver().Key(kShift, false);
    // Left down, right down, right up, left up: the third event still has Shift, since the left
    // key is held, and the fourth has none. Clearing the flag at any Shift release would fail at
    // the third.
    ASSERT_TRUE(SpinUntil([&] { return taps.seen.size() == 4; }));
    std::vector<std::uint64_t> flags;
    for (const KeyEvent& event : taps.seen)
        flags.push_back(event.flags);
    EXPECT_THAT(flags, ElementsAre(kShiftFlag, kShiftFlag, kShiftFlag, 0U));
}

TEST_P(KeyboardTap, KeysCarryTheModifiersHeldAndTheCurrentFlagsFollowThem) {
    KeyRecorder taps;
    std::uint64_t flagsDuringA = 0;
    taps.decide = [&](const KeyEvent& event) {
        // Read at the press of A alone, while Shift is certainly down.
        if (event.key == kA && event.type == kDown) flagsDuringA = desktop().CurrentModifierFlags();
        return Verdict::Pass;
    };
    const auto tap = desktop().CreateKeyboardTap(taps.Callback());

    driver().Key(kShift, true);
    driver().TypeKey(kA);
    driver().Key(kShift, false);
    ASSERT_TRUE(SpinUntil([&] { return taps.seen.size() == 4; }));

    // The four events are Shift down, A down, A up and Shift up, so index 1 is the press of A.
    EXPECT_EQ(taps.seen[1].flags, kShiftFlag);
    EXPECT_EQ(flagsDuringA, kShiftFlag);
    EXPECT_EQ(desktop().CurrentModifierFlags(), 0U);
    // The window got the letter with Shift, as a passed key should.
    const auto reached = driver().TakeWindowEvents();
    // Shift was passed too, so the window has the same four events, with the press of A again at
    // index 1.
    ASSERT_THAT(reached, SizeIs(4));
    EXPECT_EQ(reached[1].state & ShiftMask, unsigned{ShiftMask});
}

TEST_P(KeyboardTap, AKeptRightControlNeverReachesTheWindow) {
    KeyRecorder taps;
    taps.decide = [](const KeyEvent& event) { return KeepOnly(kRightControl, event); };
    const auto tap = desktop().CreateKeyboardTap(taps.Callback());

    driver().TypeKey(kRightControl);
    driver().TypeKey(kX);
    ASSERT_TRUE(SpinUntil([&] { return driver().WindowEvents().size() == 2; }));
    EXPECT_THAT(Keys(driver().TakeWindowEvents()),
                ElementsAre(std::pair{Kind::KeyDown, kX}, std::pair{Kind::KeyUp, kX}));
    // Keeping the key from the window does not hide its flag from the tap.
    EXPECT_EQ(taps.seen[0].flags, kControlFlag);
}

TEST_P(KeyboardTap, RepeatsOfAHeldKeyAreMarked) {
    driver().SetAutoRepeat(150, 30);
    KeyRecorder taps;
    taps.decide = [](const KeyEvent& event) { return KeepOnly(kE, event); };
    const auto tap = desktop().CreateKeyboardTap(taps.Callback());

    // E is kept and X is passed, so repeats are checked on both paths.
    for (const KeyCode key : {kE, kX}) {
        SCOPED_TRACE(key);
        taps.seen.clear();
        driver().Key(key, true);
        // Holds the key long enough for the server to repeat it; the count below asks for at least
        // a press, two repeats and a release.
        Spin(400ms);
        driver().Key(key, false);
        ASSERT_TRUE(SpinUntil([&] { return !taps.seen.empty() && taps.seen.back().type == kUp; }));
        ASSERT_GE(taps.seen.size(), 4U);
        EXPECT_FALSE(taps.seen.front().autoRepeat);
        // Leaves out the first event, the real press, and the last, the release. What lies between
        // must be repeats.
        for (std::size_t index = 1; index + 1 < taps.seen.size(); ++index) {
            EXPECT_EQ(taps.seen[index].type, kDown);
            EXPECT_TRUE(taps.seen[index].autoRepeat);
        }
    }
    // The kept key's repeats stayed here; the passed key's reached the window, each one.
    const auto reached = Keys(driver().TakeWindowEvents());
    EXPECT_THAT(reached, Not(Contains(std::pair{Kind::KeyDown, kE})));
    // The first press and at least two repeats.
    EXPECT_GE(std::count(reached.begin(), reached.end(), std::pair{Kind::KeyDown, kX}), 3);
}

// Openbox holds E with the Super key for a shortcut of its own, so E is grabbed combination by combination
// there: only with the modifiers that some key sets, until the map gives another one a key.
TEST_P(KeyboardTap, AKeyThatTheWindowManagerSharesIsSeenWithEveryModifierThatTheMapSets) {
    // The place of Mod3 among X's eight modifiers, counted from Shift as 0; Mod3Mask is the bit 1
    // << 5.
    constexpr int kMod3 = 5;
    constexpr unsigned int kSpareKeycode = 191;
    KeyRecorder taps;
    taps.decide = [](const KeyEvent& event) { return KeepOnly(kE, event); };
    const auto tap = desktop().CreateKeyboardTap(taps.Callback());

    // First shows that E is caught under the map as it stands, before the map changes.
    driver().TypeKey(kE);
    ASSERT_TRUE(SpinUntil([&] { return taps.seen.size() == 2; }));
    driver().AddToModifier(kMod3, kSpareKeycode);
    Spin(200ms);  // the layer hears of the new map
    // A key grab in X matches an exact set of modifiers, so E with Mod3 on needs a grab of its
    // own. Locking the modifier keeps it on without a key being held.
    driver().LockModifiers(Mod3Mask, true);
    taps.seen.clear();
    driver().TypeKey(kE);
    driver().TypeKey(kX);
    // X is typed after E and is passed, so its two events show that the window is still being
    // served. If two events of a leaked E ended the wait early, the spin below gives the rest time
    // to come.
    ASSERT_TRUE(SpinUntil([&] { return driver().WindowEvents().size() >= 2; }));
    Spin(100ms);

    EXPECT_THAT(taps.Steps(), ElementsAre(Step{kDown, kE}, Step{kUp, kE}, Step{kDown, kX}, Step{kUp, kX}));
    EXPECT_THAT(Keys(driver().TakeWindowEvents()), Not(Contains(std::pair{Kind::KeyDown, kE})));
}

TEST_P(KeyboardTap, DestroyingTheTapLetsEveryKeyThrough) {
    KeyRecorder taps;
    taps.decide = [](const KeyEvent&) { return Verdict::Swallow; };
    auto tap = desktop().CreateKeyboardTap(taps.Callback());
    driver().TypeKey(kE);
    // Both events of E were swallowed while the tap lived, which makes the same key a fair
    // comparison after it is gone.
    ASSERT_TRUE(SpinUntil([&] { return taps.seen.size() == 2; }));

    // Destroying the tap object is what ends the tap; there is no separate call to stop it.
    tap.reset();
    driver().TypeKey(kE);
    ASSERT_TRUE(SpinUntil([&] { return driver().WindowEvents().size() == 2; }));
    EXPECT_THAT(Keys(driver().TakeWindowEvents()),
                ElementsAre(std::pair{Kind::KeyDown, kE}, std::pair{Kind::KeyUp, kE}));
    // Still the two events from before, so the callback was not called again.
    EXPECT_THAT(taps.seen, SizeIs(2));
}

// Whatever the callback does, the keyboard goes on afterwards.
struct Misbehaviour {
    // Also chooses the last expectation of the test, which compares it with "throws". Change both
    // together.
    const char* name;
    std::function<void()> act;
};

class FrozenKeyboard : public OnX11 {};

// Misbehaves at the press of E, then types X to show that the keyboard is alive and keys are kept
// again.
TEST_P(FrozenKeyboard, NeverOutlastsACallbackThatThrowsOrIsSlow) {
    const std::vector<Misbehaviour> cases{
        {"throws", [] { throw std::runtime_error("callback failed"); }},
        {"is slow", [] { QThread::msleep(300); }},
    };
    for (const Misbehaviour& misbehaviour : cases) {
        SCOPED_TRACE(misbehaviour.name);
        int calls = 0;
        // Belongs to one round of the loop, so the next case starts with a new tap.
        const auto tap = desktop().CreateKeyboardTap([&](const KeyEvent& event) {
            // Counted before the callback misbehaves, so that a call that throws is counted as
            // well.
            ++calls;
            if (event.key == kE && event.type == kDown) misbehaviour.act();
            return Verdict::Swallow;
        });
        driver().TypeKey(kE);
        ASSERT_TRUE(SpinUntil([&] { return calls >= 1; }));
        // A callback that failed passed its key; the keys after it are kept again.
        driver().TypeKey(kX);
        ASSERT_TRUE(SpinUntil([&] { return calls >= 3; }));
        Spin(100ms);
        const auto reached = Keys(driver().TakeWindowEvents());
        EXPECT_THAT(reached, Not(Contains(std::pair{Kind::KeyDown, kX})));
        // With an exception no verdict comes back, and E must get through. The slow callback does
        // return Swallow, and nothing is asked about E in that case.
        if (std::string(misbehaviour.name) == "throws") {
            EXPECT_THAT(reached, Contains(std::pair{Kind::KeyDown, kE}));
        }
    }
}

// A callback that opens a dialog holds up its own verdict. The keyboard must not wait for it: X,
// typed meanwhile, has to reach the window although the callback would swallow it.
TEST_P(FrozenKeyboard, IsLetGoWhileACallbackRunsANestedLoopAndTheTapIsToldItWasSwitchedOff) {
    KeyRecorder taps;
    std::vector<WindowEvent> reachedDuringTheDialog;
    // Created before decide is set, because decide needs the tap to enable it again.
    auto tap = desktop().CreateKeyboardTap(taps.Callback());
    taps.decide = [&](const KeyEvent& event) {
        if (event.type == KeyEventType::TapDisabledByTimeout) {
            // The tap learns that it was switched off through an event of this type. The last part
            // of the test relies on this call.
            tap->Enable();
            return Verdict::Pass;
        }
        if (event.key == kE && event.type == kDown) {
            // A modal dialog: the user types into another window meanwhile.
            QTimer::singleShot(700ms, [&] { driver().TypeKey(kX); });
            QEventLoop dialog;
            QTimer::singleShot(1500ms, &dialog, &QEventLoop::quit);
            dialog.exec();
            // Taken as soon as the dialog ends, so it holds just what arrived up to then. Once it
            // is not empty, the test also knows that the dialog is over.
            reachedDuringTheDialog = driver().TakeWindowEvents();
        }
        return Verdict::Swallow;
    };

    driver().TypeKey(kE);
    // The longer limit leaves room for the dialog's own 1.5 seconds.
    ASSERT_TRUE(SpinUntil([&] { return !reachedDuringTheDialog.empty(); }, 5s));
    EXPECT_THAT(Keys(reachedDuringTheDialog), Contains(std::pair{Kind::KeyDown, kX}));
    // The notice may come after the dialog has closed, so it is waited for separately.
    ASSERT_TRUE(SpinUntil([&] {
        return std::any_of(taps.seen.begin(), taps.seen.end(), [](const KeyEvent& event) {
            return event.type == KeyEventType::TapDisabledByTimeout;
        });
    }));

    // Enabled again, the tap keeps keys as before.
    taps.seen.clear();
    driver().TypeKey(kY);
    ASSERT_TRUE(SpinUntil([&] { return taps.seen.size() >= 2; }));
    Spin(100ms);
    EXPECT_THAT(Keys(driver().TakeWindowEvents()), Not(Contains(std::pair{Kind::KeyDown, kY})));
}

// The counterpart of the test above: here a timer opens the loop, not a callback, so no verdict is
// outstanding and the tap must go on keeping E.
TEST_P(FrozenKeyboard, TapsKeepWorkingInsideAModalLoopThatACallbackDidNotOpen) {
    KeyRecorder taps;
    taps.decide = [](const KeyEvent& event) { return KeepOnly(kE, event); };
    const auto tap = desktop().CreateKeyboardTap(taps.Callback());
    bool dialogDone = false;
    // Starts once the event loop runs, which is in the SpinUntil below.
    QTimer::singleShot(0, [&] {
        QEventLoop dialog;
        // Types at 100 ms, well within the 800 ms that the dialog lasts.
        QTimer::singleShot(100ms, [&] {
            driver().TypeKey(kE);
            driver().TypeKey(kX);
        });
        QTimer::singleShot(800ms, &dialog, &QEventLoop::quit);
        dialog.exec();
        dialogDone = true;
    });
    // Set after the dialog's loop has returned, so the comparison comes after everything typed
    // inside it.
    ASSERT_TRUE(SpinUntil([&] { return dialogDone; }));
    EXPECT_THAT(taps.Steps(), ElementsAre(Step{kDown, kE}, Step{kUp, kE}, Step{kDown, kX}, Step{kUp, kX}));
    EXPECT_THAT(Keys(driver().TakeWindowEvents()),
                ElementsAre(std::pair{Kind::KeyDown, kX}, std::pair{Kind::KeyUp, kX}));
}

PELLIMOR_ON_BOTH_DESKTOPS(KeyboardTap);
PELLIMOR_ON_BOTH_DESKTOPS(FrozenKeyboard);

}  // namespace
}  // namespace pellimor::platform::x11::testing
