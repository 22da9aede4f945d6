/*
 * Follows a press of the Auto button through MacOSAccessibilityHelper: a search of a fake
 * accessibility tree, then either a press of the button found or Lr's activation and the U
 * shortcut, with a second try later. The search runs off the main thread and its answer is awaited
 * on the event loop, while the delays run on the fake clock. Tests therefore alternate between
 * settling searches and advancing time. They judge by the presses on the nodes, the posted keys,
 * the activations and the diagnostics. The last test asks InputServices about zones, screen and
 * cursor.
 */
#include <gmock/gmock.h>

#include <condition_variable>
#include <mutex>

#include "input/InputServices.h"
#include "input/InputWorld.h"
#include "support/Loopback.h"

namespace pellimor::input::testing {
namespace {

using pellimor::testing::FakeAxNode;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Node = std::shared_ptr<FakeAxNode>;
using Strings = std::vector<std::string>;

const QString kButton = QStringLiteral("AXButton");
const QString kGroup = QStringLiteral("AXGroup");

// A title of nullopt is an element without a title, which is not the same as an empty one.
Node Element(const QString& role, std::optional<QString> title, std::vector<Node> children = {}) {
    auto node = std::make_shared<FakeAxNode>();
    node->role = role;
    node->title = std::move(title);
    node->children = std::move(children);
    return node;
}

Node AutoButton(const char* title = "Auto") {
    return Element(kButton, QString::fromUtf8(title));
}

// Lr's window with its panels; the Auto button, when there is one, sits deep in the basic panel.
Node LrWindow(const Node& button) {
    // "Reset" here and "Auto Sync" in the group before are decoys: the search meets both ahead of
    // the Auto button and must pass them by.
    std::vector<Node> basic{Element(kButton, QStringLiteral("Reset")),
                            Element(QStringLiteral("AXStaticText"), {})};
    if (button) basic.push_back(button);
    return Element(QStringLiteral("AXApplication"), {},
                   {Element(QStringLiteral("AXWindow"), QStringLiteral("Lr"),
                            {Element(kGroup, {}, {Element(kButton, QStringLiteral("Auto Sync"))}),
                             Element(kGroup, QStringLiteral("Basic"), basic)})});
}

class AutoButtonPress : public ::testing::Test, protected InputWorld {
  protected:
    using Helper = MacOSAccessibilityHelper;

    // Settle waits on the event loop, which needs an application object.
    AutoButtonPress() { pellimor::testing::EnsureCoreApplication(); }

    // A helper whose search reads the time that Lr's answers have taken.
    std::unique_ptr<Helper> NewHelper() {
        // The last function is the search's own clock. It reads the time charged for Lr's answers,
        // not the fake clock, so advancing timers uses up none of a search's deadline and a slow
        // answer moves no timer.
        return std::make_unique<Helper>(
            desktop, desktop, clock, globals, QStringLiteral("u"), [this](const QString& line) { Say(line); },
            [this] { return platform::TimePoint(platform::Duration(desktop.accessibilityTime.load())); });
    }
    void ShowLr(const Node& tree) { desktop.accessibilityTrees[lr] = tree; }
    // Returns the application in front.
    platform::ProcessId LrWithoutTheButtonBehindAnotherApplication() {
        ShowLr(LrWindow(nullptr));
        const auto other = desktop.Launch(QStringLiteral("Finder"), QStringLiteral("Finder"));
        desktop.BringToFront(other);
        return other;
    }
    // The keys that were posted since the last call, as "U down" and "U up".
    Strings Posted() {
        Strings posted;
        for (const KeyEvent& event : desktop.posted)
            posted.push_back(Name(event.key) + (event.type == KeyEventType::KeyDown ? " down" : " up"));
        // Each call empties the list, so a check in the middle of a test also sets the starting
        // point for the next one.
        desktop.posted.clear();
        return posted;
    }

    // Waits, on the event loop, for the answers of the searches under way.
    static void Settle(const Helper& on) {
        // A failed ASSERT leaves only this function, so the calling test still goes on.
        ASSERT_TRUE(pellimor::testing::Eventually([&] { return !on.Searching(); })) << "a search never ended";
    }
    // A press of the Auto button's action and the answer of its search.
    void Click(Helper& on) {
        on.ClickAutoButton(engine::Globals::LrProcessName);
        Settle(on);
    }
    void Click() { Click(*helper); }
    // Time passes on the main thread, and the searches that its timers start are answered as they come.
    void Pass(platform::Duration span, Helper* on = nullptr) {
        // Goes in steps of 1 ms because a timer may start a search whose answer starts another
        // timer. In one large step the answer would be taken only at the end, and the timer after
        // it would start too late.
        for (auto passed = platform::Duration::zero(); passed < span; passed += 1ms) {
            clock.Advance(1ms);
            Settle(on ? *on : *helper);
        }
    }

    // Declared last, so it is destroyed before the desktop and clock of the InputWorld base that
    // it uses.
    std::unique_ptr<Helper> helper = NewHelper();
};

TEST_F(AutoButtonPress, FindsPressesAndKeepsTheButton) {
    const Node button = AutoButton();
    ShowLr(LrWindow(button));
    Click();
    EXPECT_EQ(button->presses, 1);

    // The second press can succeed only with the button kept from the first.
    desktop.accessibilityTrees[lr]->childrenReadable = false;  // no search could find it now
    Click();
    // Long enough for a second try, had one been started, to show up as a third press or a posted
    // key.
    Pass(1s);
    EXPECT_EQ(button->presses, 2);
    EXPECT_THAT(Posted(), IsEmpty());
    EXPECT_THAT(desktop.activations, IsEmpty());
}

// Each call to Lr waits for Lr's answer, and the main thread also serves the taps, whose events would wait.
TEST_F(AutoButtonPress, KeysAndTimersGoOnWhileLrKeepsTheSearchWaiting) {
    const Node button = AutoButton();
    ShowLr(LrWindow(button));
    std::mutex mutex;
    std::condition_variable answer;
    bool asked = false;
    bool answered = false;  // the test lets Lr answer
    bool lrWaiting = false;
    // Runs on the search's thread and holds it there. The wait gives up the mutex meanwhile, so
    // the tap and the test can take it.
    desktop.accessibilityTrees[lr]->children.front()->whileAsked = [&] {  // Lr's window, busy
        std::unique_lock lock(mutex);
        asked = lrWaiting = true;
        // The limit of 3 s makes a search on the main thread fail the test instead of hanging it,
        // as nobody could then set the answer.
        answer.wait_for(lock, 3s, [&] { return answered; });
        lrWaiting = false;
    };
    int keysWhileLrWaits = 0;
    const auto tap = desktop.CreateKeyboardTap([&](const KeyEvent&) {
        const std::lock_guard lock(mutex);
        // Counts a key only if it arrives while Lr is still holding up the search.
        keysWhileLrWaits += lrWaiting ? 1 : 0;
        return platform::Verdict::Pass;
    });

    helper->ClickAutoButton(engine::Globals::LrProcessName);
    // Without this wait the keys could pass before the search has reached Lr's window, and the
    // test would prove nothing.
    ASSERT_TRUE(pellimor::testing::Eventually([&] {
        const std::lock_guard lock(mutex);
        return asked;
    }));
    desktop.KeyDown(Code("A"));
    desktop.KeyUp(Code("A"));
    clock.Advance(100ms);
    {
        const std::lock_guard lock(mutex);
        EXPECT_TRUE(lrWaiting) << "the main thread waited for Lr";
        // Set under the mutex, so the waiting thread cannot miss the change between testing it and
        // falling asleep.
        answered = true;
    }
    answer.notify_all();
    // The press and the release of A.
    EXPECT_EQ(keysWhileLrWaits, 2);
    // The search uses this test's local variables through the hook, so it must have ended before
    // they go.
    Settle(*helper);
    EXPECT_EQ(button->presses, 1);
    EXPECT_THAT(Posted(), IsEmpty());
}

// Lr's whole window within one deadline, however many calls it takes: a slow Lr ends the search sooner.
TEST_F(AutoButtonPress, TheWholeSearchHasOneDeadline) {
    const auto slowWindow = [](platform::Duration perElement) {
        std::vector<Node> elements(20);
        for (Node& element : elements) {
            element = Element(kGroup, {});
            element->answerTime = perElement;
        }
        elements.push_back(AutoButton());
        return Element(QStringLiteral("AXApplication"), {}, {Element(kGroup, {}, elements)});
    };
    const struct {
        platform::Duration perElement;
        bool found;
    } cases[] = {{45ms, true}, {55ms, false}};
    // Charged once for each group, the twenty take 900 ms at 45 ms and 1100 ms at 55 ms. No single
    // answer is slow; only the sum decides.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.perElement.count());
        // The time spent in the case before would count against this search. The fresh helper
        // likewise starts without a kept button.
        desktop.accessibilityTime = 0;
        const auto fresh = NewHelper();
        ShowLr(slowWindow(c.perElement));
        Click(*fresh);
        Pass(1s, fresh.get());
        // A button found means a press and no key; one not found means the shortcut. Reading the
        // keys also clears them for the next case.
        EXPECT_EQ(Posted().empty(), c.found);
    }
    EXPECT_THAT(diagnostics,
                ::testing::Contains("Lr answered too slowly for its Auto button to be found in time."));
}

// The system's answer to the request says only that it was sent: Lr is in front once its activation is told.
TEST_F(AutoButtonPress, TheShortcutGoesOutOnceLrHasBecomeTheActiveApplication) {
    LrWithoutTheButtonBehindAnotherApplication();
    // The request is accepted, but the other application stays in front until the test brings Lr
    // forward.
    desktop.activationBringsToFront = false;
    Click();
    EXPECT_THAT(desktop.activations, ElementsAre(lr));
    Pass(100ms);
    EXPECT_THAT(Posted(), IsEmpty());
    // The keys are posted within this call, when the activation is told, with no timer in between.
    desktop.BringToFront(lr);
    EXPECT_THAT(Posted(), ElementsAre("U down", "U up"));
    // The second shortcut counts from the first one, not from the click: 350 ms to the second
    // search and 20 ms more, 370 ms in all.
    Pass(369ms);
    EXPECT_THAT(Posted(), IsEmpty());
    Pass(1ms);
    EXPECT_THAT(Posted(), ElementsAre("U down", "U up"));
}

TEST_F(AutoButtonPress, LrThatDoesNotComeToTheFrontWithinTheBoundGetsNoShortcut) {
    const auto other = LrWithoutTheButtonBehindAnotherApplication();
    desktop.activationBringsToFront = false;
    Click();
    // The bound ends the wait, and the extra second shows that no second try follows a shortcut
    // that was never sent.
    Pass(MacOSAccessibilityHelper::ActivationBound + 1s);
    EXPECT_THAT(Posted(), IsEmpty());
    EXPECT_THAT(diagnostics, ::testing::Contains("Lr is not in front; its Auto shortcut is not sent."));
    desktop.BringToFront(lr);  // too late for that press
    EXPECT_THAT(Posted(), IsEmpty());

    // A desktop that does not tell of activations: at the bound, Lr is seen in front.
    desktop.frontmost = other;
    Click();
    // Set directly and not through BringToFront, so no activation is told and the helper can only
    // find out by looking when the bound is reached.
    desktop.frontmost = lr;
    Pass(MacOSAccessibilityHelper::ActivationBound - 1ms);
    EXPECT_THAT(Posted(), IsEmpty());
    Pass(1ms);
    EXPECT_THAT(Posted(), ElementsAre("U down", "U up"));
}

// Another application in front would get the shortcut's key instead.
TEST_F(AutoButtonPress, NoShortcutGoesOutWhileLrCannotBeBroughtToTheFront) {
    LrWithoutTheButtonBehindAnotherApplication();
    // Here the request itself is refused, while in the tests before it was accepted and Lr merely
    // stayed behind.
    desktop.refusesActivation = true;
    Click();
    Pass(1s);
    EXPECT_THAT(Posted(), IsEmpty());
    EXPECT_THAT(diagnostics, ::testing::Contains("Lr is not in front; its Auto shortcut is not sent."));
}

TEST_F(AutoButtonPress, TheSearchLooksOnlyAsDeepAndAsFarAsItsBounds) {
    // A chain of groups with the button at its end.
    const auto chain = [](int depth) {
        Node node = AutoButton();
        // The button itself is level 1 and each round puts one group around it, so chain(3) is a
        // group in a group with the button at level 3 below the application.
        for (int level = 1; level < depth; ++level)
            node = Element(kGroup, {}, {node});
        return node;
    };
    // Plain elements side by side, the button after them.
    const auto row = [](int before) {
        std::vector<Node> elements(static_cast<std::size_t>(before));
        for (Node& element : elements)
            element = Element(QStringLiteral("AXStaticText"), {});
        elements.push_back(AutoButton());
        return Element(kGroup, {}, elements);
    };
    // A row is one group, its plain elements and the button. With MaxElements - 2 plain elements
    // these make exactly MaxElements, the application not counted, and the button is the last one
    // looked at.
    const struct {
        const char* name;
        Node below;
        bool found;
    } cases[] = {
        {"at the deepest level searched", chain(MacOSAccessibilityHelper::MaxDepth), true},
        {"a level deeper", chain(MacOSAccessibilityHelper::MaxDepth + 1), false},
        {"the last element searched", row(MacOSAccessibilityHelper::MaxElements - 2), true},
        {"one element further", row(MacOSAccessibilityHelper::MaxElements - 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fresh = NewHelper();
        ShowLr(Element(QStringLiteral("AXApplication"), {}, {c.below}));
        Click(*fresh);
        Pass(1s, fresh.get());
        EXPECT_EQ(Posted().empty(), c.found);
    }
}

TEST_F(AutoButtonPress, WithoutTheButtonLrGetsTheShortcutAndASecondTryAMomentLater) {
    ShowLr(LrWindow(nullptr));
    // With no application in front, Lr has to be activated first. The fake desktop does so at
    // once, and the first shortcut goes out before any time passes.
    desktop.frontmost.reset();
    Click();
    EXPECT_THAT(desktop.activations, ElementsAre(lr));
    EXPECT_THAT(Posted(), ElementsAre("U down", "U up"));

    const Node button = AutoButton();
    ShowLr(LrWindow(button));  // Lr has built its panel meanwhile
    // The second search comes 350 ms after the shortcut: nothing at 349 ms, the press one
    // millisecond later.
    Pass(349ms);
    EXPECT_EQ(button->presses, 0);
    Pass(1ms);
    EXPECT_EQ(button->presses, 1);
    Pass(19ms);
    EXPECT_THAT(Posted(), IsEmpty());
    Pass(1ms);
    // The second shortcut still follows 20 ms after the second search, even though that search
    // found and pressed the button.
    EXPECT_THAT(Posted(), ElementsAre("U down", "U up"));

    // The button found by the second try has been kept, so this click is a single press without
    // any shortcut.
    Click();
    Pass(1s);
    EXPECT_EQ(button->presses, 2);
    EXPECT_THAT(Posted(), IsEmpty());
}

TEST_F(AutoButtonPress, AButtonNeverFoundRepeatsTheWholeSequenceForEachPress) {
    ShowLr(LrWindow(nullptr));
    Click();
    Pass(100ms);
    Click();  // before the first one's second try
    Pass(1s);
    Click();
    Pass(1s);
    // Three clicks with two shortcuts each make six pairs. The second click, 100 ms after the
    // first, neither cancels nor replaces the second try already due.
    EXPECT_THAT(Posted(), ElementsAre("U down", "U up", "U down", "U up", "U down", "U up", "U down", "U up",
                                      "U down", "U up", "U down", "U up"));
    // One activation for each click; the second tries ask for none.
    EXPECT_EQ(desktop.activations.size(), 3u);
    EXPECT_EQ(clock.ActiveTimers(), 0);
}

TEST_F(AutoButtonPress, AKeptButtonThatNoLongerAnswersIsForgottenAndSoughtAgain) {
    const Node old = AutoButton();
    ShowLr(LrWindow(old));
    Click();
    // The press of the kept button now fails, and the same click has to go on to a new search.
    old->pressable = false;  // Lr rebuilt its window
    const Node rebuilt = AutoButton();
    ShowLr(LrWindow(rebuilt));
    Click();
    EXPECT_EQ(old->presses, 1);
    EXPECT_EQ(rebuilt->presses, 1);
    EXPECT_THAT(Posted(), IsEmpty());

    rebuilt->pressable = false;
    ShowLr(LrWindow(nullptr));
    // The kept button fails and the search finds no other, so this click falls back to the full
    // sequence of two shortcuts.
    Click();
    Pass(1s);
    EXPECT_THAT(Posted(), ElementsAre("U down", "U up", "U down", "U up"));
    EXPECT_EQ(rebuilt->presses, 1);
}

TEST_F(AutoButtonPress, WithLrNotRunningNothingIsPressedOrPosted) {
    const Node button = AutoButton();
    ShowLr(LrWindow(button));
    desktop.Quit(lr);
    Click();
    Pass(1s);
    EXPECT_EQ(button->presses, 0);
    EXPECT_THAT(Posted(), IsEmpty());
    EXPECT_THAT(desktop.activations, IsEmpty());
    // Lr's process is missing, so the click ends in this message, with no activation and no second
    // try.
    EXPECT_THAT(diagnostics,
                ::testing::Contains(engine::Globals::LrProcessName.toStdString() + " is not running."));
}

TEST_F(AutoButtonPress, OnlyAButtonWithAnAcceptedTitleInItsExactCaseCounts) {
    struct Case {
        Node element;
        bool pressed;
    };
    // The whole title has to match, in several languages: a different case or a trailing space is
    // enough to reject it. The last entry has the right title but the wrong role.
    const std::vector<Case> cases{
        {AutoButton("Auto"), true},
        {AutoButton("Automatisch"), true},
        {AutoButton("自動"), true},
        {AutoButton("auto"), false},
        {AutoButton("AUTO"), false},
        {AutoButton("Auto "), false},
        {AutoButton(""), false},
        {Element(kButton, std::nullopt), false},
        {Element(QStringLiteral("AXStaticText"), QStringLiteral("Auto")), false},
    };
    for (const Case& c : cases) {
        // A helper used for all cases would press the button kept from an earlier one and never
        // look at the new title.
        const auto fresh = NewHelper();
        ShowLr(LrWindow(c.element));
        Click(*fresh);
        Pass(1s, fresh.get());
        const std::string title = c.element->title.value_or(QStringLiteral("(none)")).toStdString();
        EXPECT_EQ(c.element->presses, c.pressed ? 1 : 0) << title;
        EXPECT_EQ(Posted().empty(), c.pressed) << title;
    }
}

TEST_F(AutoButtonPress, TheFirstButtonInDocumentOrderWinsDeepOrNot) {
    const Node deep = AutoButton("Automático");
    const Node later = AutoButton();
    const Node nested = AutoButton();
    const Node outer = Element(kButton, QStringLiteral("Auto"), {nested});
    // The deep button sits inside three groups that come before the other button. A search level
    // by level would reach the shallow one first; one that finishes each branch before the next
    // finds the deep one.
    ShowLr(Element(QStringLiteral("AXApplication"), {},
                   {Element(kGroup, {}, {Element(kGroup, {}, {Element(kGroup, {}, {deep})})}), later}));
    Click();
    EXPECT_EQ(deep->presses, 1);
    EXPECT_EQ(later->presses, 0);

    const auto fresh = NewHelper();
    // An element is judged before its children, so the outer button wins over the one inside it.
    ShowLr(Element(QStringLiteral("AXApplication"), {}, {outer}));
    Click(*fresh);
    EXPECT_EQ(outer->presses, 1);
    EXPECT_EQ(nested->presses, 0);
}

TEST_F(AutoButtonPress, AnUnreadableTreeIsSearchedNoFurther) {
    ShowLr(LrWindow(AutoButton()));
    // The application can still be read, but nothing below its window can, so the button in there
    // stays unfound and the click takes the shortcut way.
    desktop.accessibilityTrees[lr]->children.front()->childrenReadable = false;  // the window
    Click();
    Pass(1s);
    EXPECT_THAT(Posted(), ElementsAre("U down", "U up", "U down", "U up"));

    desktop.accessibilityTrees.erase(lr);  // no application element at all
    Click();
    Pass(1s);
    // A missing tree ends the same way as an unreadable one, with both shortcuts sent.
    EXPECT_THAT(Posted(), ElementsAre("U down", "U up", "U down", "U up"));
    EXPECT_THAT(diagnostics, ::testing::Contains("Lr's window cannot be read through accessibility."));
}

TEST(InputServices, AnswerForTheZonesTheScreenAndTheCursor) {
    InputWorld world;
    InputServices services{world.desktop.AsDesktop(), world.clock, world.globals, nullptr,
                           QStringLiteral("u")};
    int changes = 0;
    QObject::connect(&services.Zones(), &ScreenZones::ActiveScreenChanged, [&] { ++changes; });
    world.desktop.mainScreen = platform::Rect{1440, 0, 1920, 1080.5};
    // The point is 2721 - 1440 = 1281 from the screen's left edge, just past two thirds of the
    // width, 1280. Without taking off the screen's origin, it would lie beyond the width of 1920.
    EXPECT_EQ(services.GetHSLZone({2721, 500}), 3);
    // The height of 1080.5 comes back as a whole number.
    EXPECT_EQ(services.ScreenBounds(), (platform::Rect{1440, 0, 1920, 1080}));
    // Two questions were asked of the new screen, but its change is told once.
    EXPECT_EQ(changes, 1);
    services.SaveCursorPosition({5, 6});
    services.RestoreCursorPosition();
    // The single move is the restoring; saving a position moves nothing.
    EXPECT_THAT(world.desktop.cursorMoves, ElementsAre(platform::Point{5, 6}));
}

}  // namespace
}  // namespace pellimor::input::testing
