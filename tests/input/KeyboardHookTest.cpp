/*
 * Plays key events on a fake desktop into a KeyboardHook and checks two records: the signals it
 * raises and the events that reach the application. The fixture stands in for the dispatcher,
 * because the hook reads held flags that its listeners have to keep. Signals() and App() empty
 * their record as they return it, so each expectation covers what happened since the one before.
 * Time moves when a test advances the fake clock, and most tests turn on the 225 ms limit that
 * parts a tap, which is replayed, from a hold, which is not. The last tests build their own hook
 * to look at its creation.
 */
#include <gmock/gmock.h>

#include "input/InputWorld.h"
#include "input/KeyboardHook.h"

namespace pellimor::input::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

// Flag masks for the modifiers held with an event, which can be combined with |. They are not key
// codes.
constexpr std::uint64_t kShift = platform::kShiftFlag;
constexpr std::uint64_t kControl = platform::kControlFlag;
constexpr std::uint64_t kOption = platform::kOptionFlag;
constexpr std::uint64_t kCommand = platform::kCommandFlag;

// The user's keys: E, C and T held for parameters (T is also Tint's increase key), M the quick menu, Space
// the action key, the brackets step Exposure, and a few action keys. K is bound to nothing.
class Keyboard : public ::testing::Test, protected InputWorld {
  protected:
    // The hook is a member, so it already exists when these bindings are made; it has to pick up
    // changes made after its construction.
    Keyboard() {
        commands.UpdateField(QStringLiteral("Exposure"), engine::LrCommands::IncreaseColumn,
                             QStringLiteral("RightBracket"));
        commands.UpdateField(QStringLiteral("Exposure"), engine::LrCommands::DecreaseColumn,
                             QStringLiteral("LeftBracket"));
        commands.UpdateField(QStringLiteral("Tint"), engine::LrCommands::IncreaseColumn, QStringLiteral("T"));
        // Bound with Option alone, so Q with Shift is not taken.
        actions.Add(FunctionAction("Q", ModifierKeyTypes::Option));
        actions.Add(FunctionAction("P", ModifierKeyTypes::None));
        actions.Add(FunctionAction("UpArrow", ModifierKeyTypes::None));
        // E now has two roles: alone it holds Exposure, and with Command it runs this function.
        actions.Add(FunctionAction("E", ModifierKeyTypes::Command));
        hook.SetEnabled(true);
        ListenAsTheDispatcherDoes();
    }

    // Records every signal, and keeps the held flags as the dispatcher keeps them.
    void ListenAsTheDispatcherDoes() {
        // Space, the action key, and keys with no record leave the flags alone, so a held Space
        // does not count as a parameter hold. The menu key sets both flags, and a parameter key
        // such as E sets the first.
        QObject::connect(&hook, &KeyboardHook::DravikKeyDown, [this](KeyCode key, platform::Point) {
            Log("DravikKeyDown " + Name(key));
            const auto record = commands.DravikKeyExists(QString::fromStdString(Name(key)));
            if (!record || record->KeyType == engine::DravikKeyTypes::ActionKey) return;
            handling.dravikKeyHeld = true;
            if (record->KeyType == engine::DravikKeyTypes::MenuKey) handling.dravikMenuHeld = true;
        });
        // The hook raises this once, when the last held key goes, so both flags can be cleared
        // without asking which key it was.
        QObject::connect(&hook, &KeyboardHook::DravikKeyUp, [this](KeyCode key) {
            Log("DravikKeyUp " + Name(key));
            EndHold();
        });
        // Some holds end with no DravikKeyUp, for example when a reserved key is pressed. Without
        // this listener the flags would stay set after them.
        heldKeys.OnEmptied([this] {
            Log("emptied");
            EndHold();
        });
        QObject::connect(&hook, &KeyboardHook::TogglePLMEnabled, [this] { Log("TogglePLMEnabled"); });
        QObject::connect(&hook, &KeyboardHook::IncreaseKey,
                         [this](KeyCode key) { Log("IncreaseKey " + Name(key)); });
        QObject::connect(&hook, &KeyboardHook::DecreaseKey,
                         [this](KeyCode key) { Log("DecreaseKey " + Name(key)); });
        QObject::connect(
            &hook, &KeyboardHook::ActionActivated, [this](KeyCode key, ModifierKeyTypes modifier) {
                // The modifier is logged as a number. In the expectations below 0 is no modifier,
                // 1 the action key, 2 Option and 4 Command.
                Log("ActionActivated " + Name(key) + " " + std::to_string(static_cast<int>(modifier)));
            });
        QObject::connect(&hook, &KeyboardHook::CTRLKey, [this] { Log("CTRLKey"); });
        QObject::connect(&hook, &KeyboardHook::UpArrow, [this] { Log("UpArrow"); });
        QObject::connect(&hook, &KeyboardHook::DownArrow, [this] { Log("DownArrow"); });
        QObject::connect(&hook, &KeyboardHook::LeftArrow, [this] { Log("LeftArrow"); });
        QObject::connect(&hook, &KeyboardHook::RightArrow, [this] { Log("RightArrow"); });
    }
    void Log(const std::string& line) { log.push_back(line); }
    void EndHold() {
        handling.dravikKeyHeld = false;
        handling.dravikMenuHeld = false;
    }

    void Down(const char* key) { desktop.KeyDown(Code(key)); }
    // The second argument marks the press as an automatic repeat of a key that is already down.
    void Repeat(const char* key) { desktop.KeyDown(Code(key), true); }
    void Up(const char* key) { desktop.KeyUp(Code(key)); }
    void Press(const char* key, platform::Duration heldFor) {
        Down(key);
        clock.Advance(heldFor);
        Up(key);
    }
    // 100 ms, well under the 225 ms limit.
    void Tap(const char* key) { Press(key, 100ms); }
    // Modifier keys arrive as FlagsChanged for both press and release. The flags tell the two
    // apart: the key's mask when it goes down, 0 when it comes up.
    void Flags(const char* key, std::uint64_t flags) {
        desktop.Key({KeyEventType::FlagsChanged, Code(key), flags, 0, {}, false});
    }

    // The signals since the last call.
    Strings Signals() { return std::exchange(log, {}); }
    // What reached the application since the last call.
    Strings App() {
        Strings reached;
        for (const KeyEvent& event : desktop.keysReachingApp) {
            const char* what = event.type == KeyEventType::KeyDown ? " down"
                               : event.type == KeyEventType::KeyUp ? " up"
                                                                   : " flags";
            reached.push_back(Name(event.key) + what);
        }
        desktop.keysReachingApp.clear();
        return reached;
    }

    // The pieces passed in belong to the InputWorld base, which is constructed before any member
    // of this class.
    KeyboardHook hook{desktop,  clock,         heldKeys,
                      handling, syntheticKeys, commands,
                      actions,  globals,       [this](const QString& line) { Say(line); }};
    Strings log;
};

TEST_F(Keyboard, ABriefPressIsReplayedToTheApplicationOnceAndAHoldIsNot) {
    struct Case {
        platform::Duration heldFor;
        bool replayed;
    };
    // The limit itself is no longer a tap: one nanosecond less than 225 ms is replayed, exactly
    // 225 ms is not. The repeat in between must not add a second replay.
    for (const Case& c : {Case{0ns, true}, Case{224'999'999ns, true}, Case{225ms, false}, Case{2s, false}}) {
        Down("E");
        Repeat("E");
        clock.Advance(c.heldFor);
        Up("E");
        EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown E", "DravikKeyUp E")) << c.heldFor.count();
        EXPECT_EQ(App(), (c.replayed ? Strings{"E down", "E up"} : Strings{})) << c.heldFor.count();
        EXPECT_EQ(desktop.posted.size(), c.replayed ? 2u : 0u);
        EXPECT_FALSE(hook.IsKeyDown());
        EXPECT_FALSE(syntheticKeys.IsExpecting());
        // App() empties what reached the application but not this list of posted events, so it is
        // cleared by hand for the next case.
        desktop.posted.clear();
        clock.Advance(1s);
    }
}

TEST_F(Keyboard, AReleaseStampedBeforeItsPressIsNoTap) {
    // The release is stamped 1 ms before the press. A difference of -1 ms is below 225 ms and
    // would pass for a tap if the order were not checked.
    desktop.Key({KeyEventType::KeyDown, Code("E"), 0, 5'000'000'000, {}, false});
    desktop.Key({KeyEventType::KeyUp, Code("E"), 0, 4'999'000'000, {}, false});
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown E", "DravikKeyUp E"));
    EXPECT_THAT(App(), IsEmpty());
}

TEST_F(Keyboard, AHeldKeyRepeatsSilentlyAndTwoHeldKeysEndOnceWithTheLastRelease) {
    Down("E");
    Repeat("E");
    Down("C");
    Repeat("C");
    // The current key follows the latest press or repeat: C takes over from E, and E's next repeat
    // takes it back.
    EXPECT_EQ(heldKeys.CurrentTrovelKey, Code("C"));
    Repeat("E");
    EXPECT_EQ(heldKeys.CurrentTrovelKey, Code("E"));
    clock.Advance(300ms);
    // C is still down, so this release raises nothing. The one DravikKeyUp comes with the last
    // release and names C.
    Up("E");
    EXPECT_TRUE(hook.IsKeyDown());
    Up("C");
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown E", "DravikKeyDown C", "DravikKeyUp C"));
    EXPECT_THAT(App(), IsEmpty());
}

// A hot key with nothing else held is never a held key: it raises no DravikKeyDown, and it steps
// on the press and again on the repeat. Shift does not take it out of hand.
TEST_F(Keyboard, AHotKeyAloneStepsAtOnceAndWithEveryRepeat) {
    Down("RightBracket");
    Repeat("RightBracket");
    Up("RightBracket");
    desktop.modifiers = kShift;
    Down("LeftBracket");
    Repeat("LeftBracket");
    Up("LeftBracket");
    EXPECT_THAT(Signals(), ElementsAre("IncreaseKey RightBracket", "IncreaseKey RightBracket",
                                       "DecreaseKey LeftBracket", "DecreaseKey LeftBracket"));
    EXPECT_THAT(App(), IsEmpty());
    EXPECT_FALSE(hook.IsKeyDown());
}

TEST_F(Keyboard, AHotKeyDuringAHoldStepsOnlyWhenTapped) {
    Down("E");
    // During a hold the bracket is treated as one more held key, and whether it steps is decided
    // when it is released. After 100 ms it does, after 300 ms it does not. Neither release raises
    // DravikKeyUp, because E is still down.
    Tap("RightBracket");
    Press("RightBracket", 300ms);
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown E", "DravikKeyDown RightBracket",
                                       "IncreaseKey RightBracket", "DravikKeyDown RightBracket"));
    EXPECT_THAT(App(), IsEmpty());
    EXPECT_TRUE(hook.IsKeyDown());
}

TEST_F(Keyboard, AKeyThatIsHeldAndHotHoldsLikeAParameterAndStepsWhenTapped) {
    Press("T", 300ms);
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown T", "DravikKeyUp T"));
    // The tap steps the value in place of a replay, after the hold has ended, so no T reaches the
    // application.
    Tap("T");
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown T", "DravikKeyUp T", "IncreaseKey T"));
    EXPECT_THAT(App(), IsEmpty());
}

TEST_F(Keyboard, ModifiersTakeAKeyOutOfHandFirstUnlessItIsBoundForThem) {
    struct Case {
        std::uint64_t modifiers;
        const char* key;
        platform::Duration heldFor;
        Strings raised;
        Strings app;
    };
    // Command with C passes, yet Command and Shift with C is held like plain C; GetModifierKey
    // likewise ranks Shift above Command. A bound key fires its action when tapped and is then not
    // replayed, and the same key held for 300 ms does neither. Shift with Q passes, since Q is
    // bound for Option.
    const std::vector<Case> cases{
        {kOption, "RightBracket", 100ms, {}, {"RightBracket down", "RightBracket up"}},
        {kControl, "RightBracket", 100ms, {}, {"RightBracket down", "RightBracket up"}},
        {kCommand, "LeftBracket", 100ms, {}, {"LeftBracket down", "LeftBracket up"}},
        {kCommand, "C", 100ms, {}, {"C down", "C up"}},
        {kCommand | kShift, "C", 100ms, {"DravikKeyDown C", "DravikKeyUp C"}, {"C down", "C up"}},
        {kCommand, "E", 100ms, {"DravikKeyDown E", "DravikKeyUp E", "ActionActivated E 4"}, {}},
        {kOption, "Q", 100ms, {"DravikKeyDown Q", "DravikKeyUp Q", "ActionActivated Q 2"}, {}},
        {kOption, "Q", 300ms, {"DravikKeyDown Q", "DravikKeyUp Q"}, {}},
        {0, "P", 100ms, {"DravikKeyDown P", "DravikKeyUp P", "ActionActivated P 0"}, {}},
        {kShift, "Q", 100ms, {}, {"Q down", "Q up"}},
    };
    for (const Case& c : cases) {
        desktop.modifiers = c.modifiers;
        Press(c.key, c.heldFor);
        EXPECT_EQ(Signals(), c.raised) << c.key << " with " << c.modifiers;
        EXPECT_EQ(App(), c.app) << c.key << " with " << c.modifiers;
        clock.Advance(1s);
    }
}

TEST_F(Keyboard, WhileTheActionKeyIsHeldEveryOtherKeyFiresItsAction) {
    Down("Space");
    Down("D1");
    // The action fired on the press; a repeat does not fire it again.
    Repeat("D1");
    Up("D1");  // an action key with the action key: swallowed
    // The hook raises ActionActivated without checking that an action exists: K is bound to
    // nothing and is still reported.
    Down("K");
    Repeat("K");
    Up("K");  // no action key at all: its press went nowhere, and so does its release
    // Takes Space past the tap limit, so that it is not replayed as a typed space.
    clock.Advance(300ms);
    Up("Space");
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown Space", "ActionActivated D1 1", "ActionActivated K 1",
                                       "DravikKeyUp Space"));
    EXPECT_THAT(App(), IsEmpty());
}

// Once the held parameter key is let go, the action key is held alone, whether the parameter key was
// replayed or held long.
TEST_F(Keyboard, TheActionKeyPressedDuringAHoldFiresActionsOnceTheHeldKeyIsLetGo) {
    for (const platform::Duration heldFor : {100ms, 300ms}) {
        Down("E");
        clock.Advance(heldFor);
        Down("Space");
        // Space is still held, so no DravikKeyUp is raised here. E is judged by its own time: held
        // for 100 ms it is replayed, held for 300 ms it is not.
        Up("E");
        // The action key outranks Shift: K is reported with 1, the action key, although Shift is
        // down.
        desktop.modifiers = kShift;
        Tap("K");
        desktop.modifiers = 0;
        clock.Advance(300ms);
        Up("Space");
        EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown E", "DravikKeyDown Space", "ActionActivated K 1",
                                           "DravikKeyUp Space"))
            << heldFor.count();
        EXPECT_EQ(App(), (heldFor < 225ms ? Strings{"E down", "E up"} : Strings{})) << heldFor.count();
        clock.Advance(1s);
    }
}

TEST_F(Keyboard, TheActionKeyTappedAloneReachesTheApplication) {
    // Tapping the action key with no other key keeps its usual use: it is replayed like any tapped
    // key.
    Tap("Space");
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown Space", "DravikKeyUp Space"));
    EXPECT_THAT(App(), ElementsAre("Space down", "Space up"));
}

TEST_F(Keyboard, TheRightControlKeyResetsDuringAHoldAndPassesOtherwise) {
    Down("E");
    // With E held, the press of the right Control key raises CTRLKey, and neither it nor its
    // release gets through. The other Control key passes both ways, and the right one passes again
    // once the hold is over.
    Flags("RightControl", kControl);
    Flags("RightControl", 0);
    Flags("Control", kControl);
    Flags("Control", 0);
    clock.Advance(300ms);
    Up("E");
    Flags("RightControl", kControl);
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown E", "CTRLKey", "DravikKeyUp E"));
    EXPECT_THAT(App(), ElementsAre("Control flags", "Control flags", "RightControl flags"));
}

TEST_F(Keyboard, ArrowsStepDuringAHoldUnlessBoundAsActionKeys) {
    Down("E");
    for (const char* arrow : {"LeftArrow", "RightArrow", "DownArrow"}) {
        // An arrow steps on its press and again on the repeat, which gives two signals for each
        // arrow in the loop.
        Down(arrow);
        Repeat(arrow);
        Up(arrow);
    }
    // UpArrow is bound as an action key, and that binding wins: its tap fires the action and the
    // UpArrow signal is never raised.
    Tap("UpArrow");
    clock.Advance(300ms);
    Up("E");
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown E", "LeftArrow", "LeftArrow", "RightArrow",
                                       "RightArrow", "DownArrow", "DownArrow", "DravikKeyDown UpArrow",
                                       "ActionActivated UpArrow 0", "DravikKeyUp E"));
    EXPECT_THAT(App(), IsEmpty());

    // With no key held, an arrow is the application's own and raises no signal.
    Tap("LeftArrow");
    EXPECT_THAT(App(), ElementsAre("LeftArrow down", "LeftArrow up"));
    EXPECT_THAT(Signals(), IsEmpty());
}

TEST_F(Keyboard, AReservedKeyEndsEveryHoldAndPasses) {
    Down("E");
    Down("C");
    // Return clears both holds at once, reported as "emptied" and with no DravikKeyUp. Unlike an
    // unbound key, it does not cause the brief presses to be replayed.
    Tap("Return");
    EXPECT_FALSE(hook.IsKeyDown());
    clock.Advance(300ms);
    // These presses were swallowed, so their late releases are swallowed too; the application must
    // not see a release without its press.
    Up("E");
    Up("C");
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown E", "DravikKeyDown C", "emptied"));
    EXPECT_THAT(App(), ElementsAre("Return down", "Return up"));
    EXPECT_FALSE(handling.dravikKeyHeld);
}

TEST_F(Keyboard, AnUnboundKeyDuringABriefHoldGoesFirstAndTheHeldKeyIsReplayedAfterIt) {
    Down("E");
    clock.Advance(100ms);
    Down("K");
    // K is already on its way through when E is posted, so K's press comes first and E's pair
    // follows it.
    EXPECT_THAT(App(), ElementsAre("K down", "E down", "E up"));
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown E", "DravikKeyUp E"));
    clock.Advance(300ms);
    Up("K");
    // The hold ended when K cut it. This real release raises no signal, and the application does
    // not see a second one.
    Up("E");
    EXPECT_THAT(App(), ElementsAre("K up"));
    EXPECT_THAT(Signals(), IsEmpty());
    EXPECT_FALSE(syntheticKeys.IsExpecting());
}

TEST_F(Keyboard, HeldKeysCutByAnUnboundKeyAreLetGoAndReplayedInTheOrderTheyWerePressed) {
    // C has the lower code, 8 against 14, so a replay in the order of an ordered set would put it
    // first. The expected order is that of the presses, and the single DravikKeyUp names the key
    // pressed last.
    Down("E");  // after C in the order of key codes
    clock.Advance(50ms);
    Down("C");
    clock.Advance(50ms);
    Down("K");
    EXPECT_THAT(App(), ElementsAre("K down", "E down", "E up", "C down", "C up"));
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown E", "DravikKeyDown C", "DravikKeyUp C"));
}

TEST_F(Keyboard, AnUnboundKeyDuringALongHoldEndsItWithoutAReplay) {
    Down("E");
    // Past the tap limit: K still ends the hold, but E is dropped and not typed.
    clock.Advance(300ms);
    Down("K");
    Up("K");
    Up("E");
    EXPECT_THAT(App(), ElementsAre("K down", "K up"));
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown E", "DravikKeyUp E"));
}

TEST_F(Keyboard, AKeyReleasedUnderOtherModifiersEndsItsHoldAndIsNoTap) {
    Down("C");
    // Command goes down while C is held. The release no longer matches the way the key was
    // pressed, but it still has to end the hold or C would stay held. At 50 ms it would otherwise
    // have been a tap.
    desktop.modifiers = kCommand;
    clock.Advance(50ms);
    Up("C");
    EXPECT_FALSE(hook.IsKeyDown());
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown C", "DravikKeyUp C"));
    EXPECT_THAT(App(), IsEmpty());
    EXPECT_TRUE(desktop.posted.empty());

    // The next plain tap is replayed as usual, so nothing was left over from the odd release.
    desktop.modifiers = 0;
    Tap("C");
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown C", "DravikKeyUp C"));
    EXPECT_THAT(App(), ElementsAre("C down", "C up"));
}

TEST_F(Keyboard, WhileDisabledEveryKeyPassesAndNothingStaysHeldUntilShiftEscape) {
    Down("M");
    EXPECT_TRUE(handling.dravikMenuHeld);
    // Written directly and not through Shift+Escape, so the hook is not told that M's hold should
    // end and has to find out from the keys that follow.
    handling.enabled = false;
    Tap("E");
    Up("M");
    EXPECT_FALSE(hook.IsKeyDown());
    EXPECT_FALSE(handling.dravikMenuHeld);
    EXPECT_FALSE(handling.dravikKeyHeld);
    EXPECT_THAT(App(), ElementsAre("E down", "E up"));  // M's press went nowhere

    desktop.modifiers = kShift;
    // Shift+Escape is still heard while disabled. The listener for TogglePLMEnabled just logs, so
    // it is the hook itself that sets enabled back to true.
    Tap("Escape");
    EXPECT_TRUE(handling.enabled);
    desktop.modifiers = 0;
    Down("E");
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown M", "emptied", "TogglePLMEnabled", "DravikKeyDown E"));
    EXPECT_THAT(App(), ElementsAre("Escape down", "Escape up"));
}

TEST_F(Keyboard, TheGateOpensWithTheLinkUpAndLrInFrontInItsWorkingModuleOrWithTheMenuKeyHeld) {
    const auto other = desktop.Launch(QStringLiteral("Finder"), QStringLiteral("Finder"));
    struct Case {
        bool linkUp;
        bool lrInFront;
        const char* module;
        bool menuHeld;
        bool captured;
    };
    // The columns are link, Lr in front, module, menu key held, and whether C is captured. A held
    // menu key makes up for the wrong application and module, as in the fifth case, but not for a
    // missing link, as in the sixth.
    const std::vector<Case> cases{
        {true, true, "develop", false, true},   {false, true, "develop", false, false},
        {true, false, "develop", false, false}, {true, true, "library", false, false},
        {true, false, "library", true, true},   {false, true, "develop", true, false},
    };
    for (const Case& c : cases) {
        hook.SetEnabled(c.linkUp);
        desktop.BringToFront(c.lrInFront ? lr : other);
        globals.CurrentModule = QString::fromLatin1(c.module);
        handling.dravikMenuHeld = c.menuHeld;
        clock.Advance(1s);  // past the focus cache
        // The press has to be longer than a tap. A captured tap would be replayed, and App() would
        // then not be empty.
        Press("C", 300ms);
        // Set by hand, so it is also cleared by hand: when C is not captured, no listener runs to
        // clear it.
        handling.dravikMenuHeld = false;
        EXPECT_EQ(!Signals().empty(), c.captured) << c.linkUp << c.lrInFront << c.module << c.menuHeld;
        EXPECT_EQ(App().empty(), c.captured) << c.linkUp << c.lrInFront << c.module << c.menuHeld;
    }
}

TEST_F(Keyboard, WithTheGateClosedShiftEscapeStillSwitchesKeyHandling) {
    hook.SetEnabled(false);
    desktop.modifiers = kShift;
    // Both taps are made with the gate closed, and each raises one signal and flips the flag.
    // Escape reaches the application as well.
    Tap("Escape");
    EXPECT_FALSE(handling.enabled);
    Tap("Escape");
    EXPECT_TRUE(handling.enabled);
    EXPECT_THAT(Signals(), ElementsAre("TogglePLMEnabled", "TogglePLMEnabled"));
    EXPECT_THAT(App(), ElementsAre("Escape down", "Escape up", "Escape down", "Escape up"));
}

TEST_F(Keyboard, ThePostedPairOfAShortcutPassesUntouchedAndLeavesNothingExpected) {
    // At a closed gate, while disabled, and during a hold, where C alone would be captured.
    hook.SetEnabled(false);
    // The pair is posted on the desktop and comes back through the hook, which has to recognise it
    // as its own side's work and let it pass.
    globals.MacSendShortCut(QStringLiteral("^+c"));
    hook.SetEnabled(true);
    handling.enabled = false;
    globals.MacSendShortCut(QStringLiteral("c"));
    handling.enabled = true;
    Down("E");
    // Pressed by the user, C would join the hold. The posted C passes by, and E stays held.
    globals.MacSendShortCut(QStringLiteral("c"));
    EXPECT_THAT(App(), ElementsAre("C down", "C up", "C down", "C up", "C down", "C up"));
    EXPECT_FALSE(syntheticKeys.IsExpecting());
    EXPECT_TRUE(hook.IsKeyDown());

    clock.Advance(300ms);
    Up("E");
    // An expectation left over from the three pairs would let this real C slip through. Its two
    // signals show that it was captured.
    Tap("C");
    EXPECT_THAT(Signals(),
                ElementsAre("DravikKeyDown E", "DravikKeyUp E", "DravikKeyDown C", "DravikKeyUp C"));
}

TEST_F(Keyboard, ModifierClassesFollowTheKeysHeldAtTheMomentOfAsking) {
    // When two modifiers are down one class wins: Shift over Command, and Control over Option.
    const std::vector<std::pair<std::uint64_t, ModifierKeyTypes>> cases{
        {kShift | kCommand, ModifierKeyTypes::Shift},
        {kControl | kOption, ModifierKeyTypes::Control},
        {kCommand, ModifierKeyTypes::Command},
        {kOption, ModifierKeyTypes::Option},
        {0, ModifierKeyTypes::None},
    };
    for (const auto& [flags, expected] : cases) {
        desktop.modifiers = flags;
        EXPECT_EQ(hook.GetModifierKey(), expected) << flags;
    }
    desktop.modifiers = 0;
    Down("Space");
    // Changed without sending an event, so the answer has to come from the desktop's present
    // state. The held action key still comes before Shift.
    desktop.modifiers = kShift;
    EXPECT_TRUE(hook.ActionKeyDown());
    EXPECT_EQ(hook.GetModifierKey(), ModifierKeyTypes::ActionKey);
}

TEST_F(Keyboard, WritingIsKeyDownEndsEveryHold) {
    for (const bool value : {true, false}) {
        Down("E");
        // The value written does not matter: true ends the hold just as false does. The release
        // that follows raises nothing more.
        hook.SetIsKeyDown(value);
        EXPECT_FALSE(hook.IsKeyDown());
        Up("E");
    }
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown E", "emptied", "DravikKeyDown E", "emptied"));
}

TEST_F(Keyboard, ATapThatTheSystemSwitchedOffIsSwitchedOnAgain) {
    // macOS can switch an event tap off and tells it so with one of these two event types. Each is
    // answered with one call that enables it again, hence the count of 2.
    desktop.Key({KeyEventType::TapDisabledByTimeout, 0, 0, 0, {}, false});
    desktop.Key({KeyEventType::TapDisabledByUserInput, 0, 0, 0, {}, false});
    EXPECT_EQ(desktop.tapEnables, 2);
    Down("E");
    EXPECT_THAT(Signals(), ElementsAre("DravikKeyDown E"));
}

TEST_F(Keyboard, ReservedKeysAreTheOnesThatCannotBeBound) {
    // ElementsAre compares the order as well as the codes, so a key added or moved in the list has
    // to be changed here too.
    EXPECT_THAT(KeyboardHook::ReservedKeys(), ElementsAre(53, 56, 60, 59, 62, 57, 58, 36, 61, 117, 51));
}

TEST(KeyboardTap, IsCreatedOnceTheUserGrantsInputAccess) {
    InputWorld world;
    // Set before the hook is built, so that its first attempt to create a tap fails.
    world.desktop.grantsInput = false;
    KeyboardHook hook(world.desktop, world.clock, world.heldKeys, world.handling, world.syntheticKeys,
                      world.commands, world.actions, world.globals, nullptr);
    EXPECT_FALSE(hook.TapExists());
    world.clock.Advance(1s);
    world.desktop.grantsInput = true;
    // Access is granted at 1000 ms, but the tap appears at 1750 ms and not a millisecond sooner:
    // the hook finds out by trying again on the clock.
    world.clock.Advance(749ms);
    EXPECT_FALSE(hook.TapExists());
    world.clock.Advance(1ms);
    EXPECT_TRUE(hook.TapExists());
    world.clock.Advance(10s);
    // Ten more seconds add no second tap, so the retries stop once one has worked. The wait for
    // access raises no alert either.
    EXPECT_EQ(world.desktop.keyboardTaps(), 1);
    EXPECT_TRUE(world.shell.alerts.empty());
}

TEST(KeyboardTap, AnActionKeyThatNamesNoKeyIsNeverHeld) {
    InputWorld world;
    struct Case {
        const char* boundKey;
        bool reported;
    };
    // An empty binding is a normal state and goes unreported; a name that stands for no key is
    // reported. In both cases the action key counts as not held.
    for (const Case& c : {Case{"", false}, Case{"NoSuchKey", true}}) {
        pellimor::testing::TempHome::Write(
            world.home.paths.CommandsFile,
            QStringLiteral(
                "<?xml version=\"1.0\"?><Pellimor><TrovelKey><LrParam>%1</LrParam><BoundKey>%2</BoundKey>"
                "<DeltaChange>0</DeltaChange><DeltaChangeShift>0</DeltaChangeShift></TrovelKey></Pellimor>")
                .arg(engine::LrCommands::ActionDravikKeyParam(), QString::fromLatin1(c.boundKey))
                .toUtf8());
        // A separate table that reads the file just written, used in place of world.commands.
        engine::LrCommands commands(engine::TableFile(world.home.paths.CommandsFile, world.folder),
                                    world.shell);
        // Checks that the table kept the odd name as written; had it been dropped on loading, the
        // expectations below would be testing something else.
        ASSERT_EQ(commands.ActionDravikKey(), QString::fromLatin1(c.boundKey));
        world.diagnostics.clear();
        KeyboardHook hook(world.desktop, world.clock, world.heldKeys, world.handling, world.syntheticKeys,
                          commands, world.actions, world.globals,
                          [&](const QString& line) { world.Say(line); });
        EXPECT_FALSE(hook.ActionKeyDown()) << c.boundKey;
        EXPECT_EQ(hook.GetModifierKey(), ModifierKeyTypes::None) << c.boundKey;
        EXPECT_EQ(world.diagnostics.empty(), !c.reported) << c.boundKey;
    }
}

}  // namespace
}  // namespace pellimor::input::testing
