#include <gmock/gmock.h>

#include "input/InputServices.h"
#include "input/InputWorld.h"

namespace pellimor::input::testing {
namespace {

using pellimor::testing::FakeAxNode;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Node = std::shared_ptr<FakeAxNode>;
using Strings = std::vector<std::string>;

const QString kButton = QStringLiteral("AXButton");
const QString kGroup = QStringLiteral("AXGroup");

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
    void ShowLr(const Node& tree) { desktop.accessibilityTrees[lr] = tree; }
    // The keys that were posted since the last call, as "U down" and "U up".
    Strings Posted() {
        Strings posted;
        for (const KeyEvent& event : desktop.posted)
            posted.push_back(Name(event.key) + (event.type == KeyEventType::KeyDown ? " down" : " up"));
        desktop.posted.clear();
        return posted;
    }

    // A press of the Auto button's action, and the event loop's next turn, where the search runs.
    static void Click(InputServices& on, pellimor::testing::FakeClock& clock) {
        on.ClickAutoButton();
        clock.Advance(kNextTurn);
    }
    void Click() { Click(services, clock); }
    static constexpr platform::Duration kNextTurn{1};

    InputServices services{desktop.AsDesktop(), clock, globals, [this](const QString& line) { Say(line); },
                           QStringLiteral("u")};
};

TEST_F(AutoButtonPress, FindsPressesAndKeepsTheButton) {
    const Node button = AutoButton();
    ShowLr(LrWindow(button));
    Click();
    EXPECT_EQ(button->presses, 1);

    desktop.accessibilityTrees[lr]->childrenReadable = false;  // no search could find it now
    Click();
    clock.Advance(1s);
    EXPECT_EQ(button->presses, 2);
    EXPECT_THAT(Posted(), IsEmpty());
    EXPECT_THAT(desktop.activations, IsEmpty());
}

// Every call to Lr waits for Lr's answer: inside the keyboard tap's callback the desktop's input would wait.
TEST_F(AutoButtonPress, ThePressAnswersAtOnceAndSearchesOnTheEventLoopsNextTurn) {
    const Node button = AutoButton();
    ShowLr(LrWindow(button));
    services.ClickAutoButton();
    EXPECT_EQ(button->presses, 0);
    EXPECT_THAT(desktop.activations, IsEmpty());
    EXPECT_THAT(Posted(), IsEmpty());
    clock.Advance(kNextTurn);
    EXPECT_EQ(button->presses, 1);
}

// Another application in front would get the shortcut's key instead.
TEST_F(AutoButtonPress, NoShortcutGoesOutWhileLrCannotBeBroughtToTheFront) {
    ShowLr(LrWindow(nullptr));
    const auto other = desktop.Launch(QStringLiteral("Finder"), QStringLiteral("Finder"));
    desktop.BringToFront(other);
    desktop.refusesActivation = true;
    Click();
    clock.Advance(1s);
    EXPECT_THAT(Posted(), IsEmpty());
    EXPECT_THAT(diagnostics, ::testing::Contains("Lr is not in front; its Auto shortcut is not sent."));

    desktop.refusesActivation = false;  // the system takes the request, but Lr is not in front yet
    desktop.activationBringsToFront = false;
    Click();
    clock.Advance(1s);
    EXPECT_THAT(Posted(), IsEmpty());
}

TEST_F(AutoButtonPress, TheSearchLooksOnlyAsDeepAndAsFarAsItsBounds) {
    // A chain of groups with the button at its end.
    const auto chain = [](int depth) {
        Node node = AutoButton();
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
        InputServices fresh{desktop.AsDesktop(), clock, globals, nullptr, QStringLiteral("u")};
        ShowLr(Element(QStringLiteral("AXApplication"), {}, {c.below}));
        Click(fresh, clock);
        clock.Advance(1s);
        EXPECT_EQ(Posted().empty(), c.found);
    }
}

TEST_F(AutoButtonPress, WithoutTheButtonLrGetsTheShortcutAndASecondTryAMomentLater) {
    ShowLr(LrWindow(nullptr));
    desktop.frontmost.reset();
    Click();
    EXPECT_THAT(desktop.activations, ElementsAre(lr));
    EXPECT_THAT(Posted(), ElementsAre("U down", "U up"));

    const Node button = AutoButton();
    ShowLr(LrWindow(button));  // Lr has built its panel meanwhile
    clock.Advance(349ms);
    EXPECT_EQ(button->presses, 0);
    clock.Advance(1ms);
    EXPECT_EQ(button->presses, 1);
    clock.Advance(19ms);
    EXPECT_THAT(Posted(), IsEmpty());
    clock.Advance(1ms);
    EXPECT_THAT(Posted(), ElementsAre("U down", "U up"));

    Click();
    clock.Advance(1s);
    EXPECT_EQ(button->presses, 2);
    EXPECT_THAT(Posted(), IsEmpty());
}

TEST_F(AutoButtonPress, AButtonNeverFoundRepeatsTheWholeSequenceForEachPress) {
    ShowLr(LrWindow(nullptr));
    Click();
    clock.Advance(100ms);
    services.ClickAutoButton();  // before the first one's second try
    clock.Advance(1s);
    Click();
    clock.Advance(1s);
    EXPECT_THAT(Posted(), ElementsAre("U down", "U up", "U down", "U up", "U down", "U up", "U down", "U up",
                                      "U down", "U up", "U down", "U up"));
    EXPECT_EQ(desktop.activations.size(), 3u);
    EXPECT_EQ(clock.ActiveTimers(), 0);
}

TEST_F(AutoButtonPress, AKeptButtonThatNoLongerAnswersIsForgottenAndSoughtAgain) {
    const Node old = AutoButton();
    ShowLr(LrWindow(old));
    Click();
    old->pressable = false;  // Lr rebuilt its window
    const Node rebuilt = AutoButton();
    ShowLr(LrWindow(rebuilt));
    Click();
    EXPECT_EQ(old->presses, 1);
    EXPECT_EQ(rebuilt->presses, 1);
    EXPECT_THAT(Posted(), IsEmpty());

    rebuilt->pressable = false;
    ShowLr(LrWindow(nullptr));
    Click();
    clock.Advance(1s);
    EXPECT_THAT(Posted(), ElementsAre("U down", "U up", "U down", "U up"));
    EXPECT_EQ(rebuilt->presses, 1);
}

TEST_F(AutoButtonPress, WithLrNotRunningNothingIsPressedOrPosted) {
    const Node button = AutoButton();
    ShowLr(LrWindow(button));
    desktop.Quit(lr);
    Click();
    clock.Advance(1s);
    EXPECT_EQ(button->presses, 0);
    EXPECT_THAT(Posted(), IsEmpty());
    EXPECT_THAT(desktop.activations, IsEmpty());
    EXPECT_THAT(diagnostics,
                ::testing::Contains(engine::Globals::LrProcessName.toStdString() + " is not running."));
}

TEST_F(AutoButtonPress, OnlyAButtonWithAnAcceptedTitleInItsExactCaseCounts) {
    struct Case {
        Node element;
        bool pressed;
    };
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
        InputServices fresh{desktop.AsDesktop(), clock, globals, nullptr, QStringLiteral("u")};
        ShowLr(LrWindow(c.element));
        Click(fresh, clock);
        clock.Advance(1s);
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
    ShowLr(Element(QStringLiteral("AXApplication"), {},
                   {Element(kGroup, {}, {Element(kGroup, {}, {Element(kGroup, {}, {deep})})}), later}));
    Click();
    EXPECT_EQ(deep->presses, 1);
    EXPECT_EQ(later->presses, 0);

    InputServices fresh{desktop.AsDesktop(), clock, globals, nullptr, QStringLiteral("u")};
    ShowLr(Element(QStringLiteral("AXApplication"), {}, {outer}));
    Click(fresh, clock);
    EXPECT_EQ(outer->presses, 1);
    EXPECT_EQ(nested->presses, 0);
}

TEST_F(AutoButtonPress, AnUnreadableTreeIsSearchedNoFurther) {
    ShowLr(LrWindow(AutoButton()));
    desktop.accessibilityTrees[lr]->children.front()->childrenReadable = false;  // the window
    Click();
    clock.Advance(1s);
    EXPECT_THAT(Posted(), ElementsAre("U down", "U up", "U down", "U up"));

    desktop.accessibilityTrees.erase(lr);  // no application element at all
    Click();
    clock.Advance(1s);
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
    EXPECT_EQ(services.GetHSLZone({2721, 500}), 3);
    EXPECT_EQ(services.ScreenBounds(), (platform::Rect{1440, 0, 1920, 1080}));
    EXPECT_EQ(changes, 1);
    services.SaveCursorPosition({5, 6});
    services.RestoreCursorPosition();
    EXPECT_THAT(world.desktop.cursorMoves, ElementsAre(platform::Point{5, 6}));
}

}  // namespace
}  // namespace pellimor::input::testing
