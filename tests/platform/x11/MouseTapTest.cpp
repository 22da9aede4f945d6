/*
 * Checks the mouse taps in two situations. With no key held, the taps merely hear of a click, and
 * the window gets it whatever they answer. While a kept key is down the buttons are grabbed, and
 * the active tap's verdict decides what the window gets. The fixture sets up an active tap, a
 * listening tap and a keyboard tap that keeps E, and HoldKey and ReleaseKey switch between the
 * situations. The tests look for presses, wheel notches and the other buttons' releases at the
 * active tap, and for motion and the left button's release at the listening one.
 */
#include <QEventLoop>
#include <QTimer>

#include <stdexcept>

#include "X11Fixture.h"
#include "platform/x11/Xlib.h"

namespace pellimor::platform::x11::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

using Kind = WindowEvent::Kind;
using Type = MouseEventType;

struct MouseRecorder {
    std::vector<MouseEvent> active;
    std::vector<MouseEvent> listening;
    // Answers for the active tap; the listening tap passes whatever it gets.
    std::function<Verdict(const MouseEvent&)> decide = [](const MouseEvent&) { return Verdict::Pass; };

    std::vector<Type> ActiveTypes() const { return TypesOf(active); }
    std::vector<Type> ListeningTypes() const { return TypesOf(listening); }
    static std::vector<Type> TypesOf(const std::vector<MouseEvent>& events) {
        std::vector<Type> types;
        for (const MouseEvent& event : events)
            types.push_back(event.type);
        return types;
    }
    // Forgets the events but leaves decide as it is.
    void Clear() {
        active.clear();
        listening.clear();
    }
};

// X reports wheel notches as presses of buttons 4 to 7, so they appear in this list too.
std::vector<std::pair<Kind, unsigned int>> Buttons(const std::vector<WindowEvent>& events) {
    std::vector<std::pair<Kind, unsigned int>> buttons;
    for (const WindowEvent& event : events) {
        if (event.kind == Kind::ButtonDown || event.kind == Kind::ButtonUp)
            buttons.emplace_back(event.kind, event.detail);
    }
    return buttons;
}

class MouseTap : public OnX11 {
  protected:
    void SetUp() override {
        OnX11::SetUp();
        // A skip in the base class returns from that function alone, so it must be asked for here
        // before the desktop is used.
        if (IsSkipped()) return;
        active_ = desktop().CreateMouseTap(TapMode::Active, [this](const MouseEvent& event) {
            // Stored before the verdict is asked for, so the event is on record even when decide
            // throws.
            mouse_.active.push_back(event);
            return mouse_.decide(event);
        });
        listening_ = desktop().CreateMouseTap(TapMode::ListenOnly, [this](const MouseEvent& event) {
            mouse_.listening.push_back(event);
            return Verdict::Pass;
        });
        keyboard_ = desktop().CreateKeyboardTap(
            [](const KeyEvent& event) { return event.key == kE ? Verdict::Swallow : Verdict::Pass; });
    }
    // The taps go before the base class takes down its part. Left to the destructor, they would
    // outlive it.
    void TearDown() override {
        active_.reset();
        listening_.reset();
        keyboard_.reset();
        OnX11::TearDown();
    }
    // A key that the keyboard tap keeps: while it is down, the buttons are grabbed.
    void HoldKey() {
        driver().Key(kE, true);
        // Waits for the grab, since a click sent earlier would take the raw path. A failing ASSERT
        // leaves this helper but not the test that called it.
        ASSERT_TRUE(SpinUntil([&] { return desktop().ButtonsGrabbed(); }));
    }
    void ReleaseKey() {
        driver().Key(kE, false);
        ASSERT_TRUE(SpinUntil([&] { return !desktop().ButtonsGrabbed(); }));
    }

    // Declared before the taps, whose callbacks write to it, so that it is destroyed after them.
    MouseRecorder mouse_;
    std::unique_ptr<Tap> active_;
    std::unique_ptr<Tap> listening_;
    std::unique_ptr<Tap> keyboard_;
};

TEST_P(MouseTap, ButtonsAndWheelNotchesComeWithTheirKinds) {
    struct Case {
        int xButton;
        Type press;
        // Empty for a wheel notch, which comes as one event with no release.
        std::optional<Type> release;
        // X numbers the middle button 2 and the right one 3, while here the right is 1 and the
        // middle 2. Buttons 8 and 9 become 3 and 4.
        int macButton;
        double deltaX;
        // A notch of button 4 gives +1 and one of button 5 gives -1; buttons 6 and 7 do the same
        // for deltaX.
        double deltaY;
    };
    const std::vector<Case> cases{
        {1, Type::LeftDown, Type::LeftUp, 0, 0, 0},   {3, Type::OtherDown, Type::OtherUp, 1, 0, 0},
        {2, Type::OtherDown, Type::OtherUp, 2, 0, 0}, {8, Type::OtherDown, Type::OtherUp, 3, 0, 0},
        {9, Type::OtherDown, Type::OtherUp, 4, 0, 0}, {4, Type::Scroll, std::nullopt, 0, 0, 1},
        {5, Type::Scroll, std::nullopt, 0, 0, -1},    {6, Type::Scroll, std::nullopt, 0, 1, 0},
        {7, Type::Scroll, std::nullopt, 0, -1, 0},
    };
    // Read once, as nothing in this test moves the pointer.
    const Point pointer = desktop().PointerLocation();
    // Without a key held the events come raw; with one they pass the grab. Both tell the same.
    for (const bool keyHeld : {false, true}) {
        if (keyHeld) HoldKey();
        for (const Case& button : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "button " << button.xButton << (keyHeld ? " grabbed" : " raw"));
            mouse_.Clear();
            driver().Click(button.xButton);
            // A notch too reaches the window as a press and a release, so two events are right for
            // each case.
            ASSERT_TRUE(SpinUntil([&] {
                const auto reached = Buttons(driver().WindowEvents());
                return reached.size() >= 2;
            }));
            Spin(30ms);
            EXPECT_THAT(Buttons(driver().TakeWindowEvents()),
                        ElementsAre(std::pair{Kind::ButtonDown, unsigned(button.xButton)},
                                    std::pair{Kind::ButtonUp, unsigned(button.xButton)}));
            ASSERT_THAT(mouse_.active, Not(IsEmpty()));
            const MouseEvent& press = mouse_.active.front();
            EXPECT_EQ(press.type, button.press);
            EXPECT_EQ(press.location, pointer);
            // The same place with its height counted from the bottom of the screen.
            EXPECT_EQ(press.screenLocation, (Point{pointer.x, kScreenHeight - pointer.y}));
            if (button.press == Type::Scroll) {
                EXPECT_EQ(press.scroll.deltaX, button.deltaX);
                EXPECT_EQ(press.scroll.deltaY, button.deltaY);
                EXPECT_FALSE(press.scroll.precise);
                EXPECT_THAT(mouse_.active, SizeIs(1));
                EXPECT_THAT(mouse_.listening, IsEmpty());
                continue;
            }
            EXPECT_EQ(press.button, button.macButton);
            // The left button's release is looked for at the listening tap, the other buttons' at
            // the active one.
            const auto& releases = button.release == Type::LeftUp ? mouse_.listening : mouse_.active;
            ASSERT_THAT(releases, Not(IsEmpty()));
            // A notch has no release to read here; the continue above has already left with it.
            EXPECT_EQ(releases.back().type, *button.release);
            EXPECT_EQ(releases.back().button, button.macButton);
        }
    }
    ReleaseKey();
}

// A Mac turns Shift with the wheel into scrolling sideways; the horizontal wheel stays as it is.
TEST_P(MouseTap, WithShiftHeldAVerticalNotchScrollsSideways) {
    struct Case {
        int xButton;
        double deltaX;
    };
    // Buttons 4 and 5 must give their +1 and -1 across instead of down. Buttons 6 and 7 keep the
    // values they have without Shift.
    const std::vector<Case> cases{{4, 1}, {5, -1}, {6, 1}, {7, -1}};
    for (const bool keyHeld : {false, true}) {
        if (keyHeld) HoldKey();
        driver().Key(kShift, true);
        for (const Case& button : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "button " << button.xButton << (keyHeld ? " grabbed" : " raw"));
            mouse_.Clear();
            driver().Click(button.xButton);
            ASSERT_TRUE(SpinUntil([&] { return !mouse_.active.empty(); }));
            EXPECT_EQ(mouse_.active.front().scroll.deltaX, button.deltaX);
            EXPECT_EQ(mouse_.active.front().scroll.deltaY, 0);
        }
        driver().Key(kShift, false);
    }
    ReleaseKey();
}

TEST_P(MouseTap, ClicksCountUpByTimeAndPlace) {
    const auto clicksOf = [&] {
        std::vector<int> counts;
        for (const MouseEvent& event : mouse_.active)
            counts.push_back(event.clickState);
        return counts;
    };
    driver().Click(1);
    driver().Click(1);
    driver().Click(1);
    ASSERT_TRUE(SpinUntil([&] { return mouse_.active.size() == 3; }));
    EXPECT_THAT(clicksOf(), ElementsAre(1, 2, 3));
    // A release carries the count of its press.
    EXPECT_EQ(mouse_.listening.back().clickState, 3);

    // The place of a press is exact through the grab, while a key is held; a raw event has none of its own.
    HoldKey();
    mouse_.Clear();
    // Lets the series of three run out, so that the next click counts from 1 again.
    Spin(600ms);
    driver().Click(1);
    // Far enough to start a new count, although the second click follows at once.
    driver().MoveBy(20, 0);
    driver().Click(1);
    // Another button starts its own count: 1 for its press and 1 for its release, after the two
    // left presses.
    driver().Click(3);
    ASSERT_TRUE(SpinUntil([&] { return mouse_.active.size() == 4; }));
    EXPECT_THAT(clicksOf(), ElementsAre(1, 1, 1, 1));  // the right button's release is the fourth
    ReleaseKey();
}

TEST_P(MouseTap, HeldBackClicksAndWheelNotchesNeverReachTheWindowWhileAKeyIsHeld) {
    mouse_.decide = [](const MouseEvent& event) {
        return event.type == Type::LeftDown || event.type == Type::Scroll ? Verdict::Swallow : Verdict::Pass;
    };
    HoldKey();
    driver().Click(1);
    driver().Click(4);
    // The middle button is passed, and its two events show that the window is still served while
    // the others are held back.
    driver().Click(2);
    ASSERT_TRUE(SpinUntil([&] { return Buttons(driver().WindowEvents()).size() >= 2; }));
    Spin(100ms);
    EXPECT_THAT(Buttons(driver().TakeWindowEvents()),
                ElementsAre(std::pair{Kind::ButtonDown, 2U}, std::pair{Kind::ButtonUp, 2U}));
    EXPECT_THAT(mouse_.ActiveTypes(),
                ElementsAre(Type::LeftDown, Type::Scroll, Type::OtherDown, Type::OtherUp));
    // The tap still hears the release of the press that was held back, though the window gets
    // neither.
    EXPECT_THAT(mouse_.ListeningTypes(), Contains(Type::LeftUp));

    // With no key held nothing waits for this program: the taps hear the click, the window gets it.
    ReleaseKey();
    mouse_.Clear();
    driver().Click(1);
    ASSERT_TRUE(SpinUntil([&] { return Buttons(driver().WindowEvents()).size() >= 2; }));
    EXPECT_THAT(Buttons(driver().TakeWindowEvents()),
                ElementsAre(std::pair{Kind::ButtonDown, 1U}, std::pair{Kind::ButtonUp, 1U}));
    // The verdict for this press was still Swallow, yet the window got the click: raw events
    // cannot be held back.
    EXPECT_THAT(mouse_.ActiveTypes(), ElementsAre(Type::LeftDown));
}

TEST_P(MouseTap, DragsAreSeenWithTheButtonHeldBackOrPassedAndWithoutAKeyHeld) {
    const auto lastMotion = [&] {
        // Goes from the newest event backwards past presses and releases, so a button event after
        // the motion does not hide it.
        for (auto event = mouse_.listening.rbegin(); event != mouse_.listening.rend(); ++event) {
            if (event->type == Type::Moved || event->type == Type::LeftDragged) return *event;
        }
        return MouseEvent{};
    };
    const auto movedTo = [&](Type type, Point place) {
        return SpinUntil([&] {
            // Type and place must match in the same event; a motion at the right place with the
            // wrong type is not enough.
            const MouseEvent motion = lastMotion();
            return motion.type == type && motion.location == place;
        });
    };
    driver().MoveTo(300, 300);
    EXPECT_TRUE(movedTo(Type::Moved, {300, 300}));

    HoldKey();
    driver().MoveTo(310, 300);
    EXPECT_TRUE(movedTo(Type::Moved, {310, 300}));
    // A press held back never reaches the window, but the tap must still call the motion after it
    // a drag.
    for (const Verdict press : {Verdict::Swallow, Verdict::Pass}) {
        SCOPED_TRACE(press == Verdict::Swallow ? "press held back" : "press passed");
        mouse_.decide = [press](const MouseEvent&) { return press; };
        driver().Button(1, true);
        driver().MoveTo(320, 310);
        EXPECT_TRUE(movedTo(Type::LeftDragged, {320, 310}));
        // A relative move from 320, 310, so the drag must be reported at 325, 315.
        driver().MoveBy(5, 5);
        EXPECT_TRUE(movedTo(Type::LeftDragged, {325, 315}));
        driver().Button(1, false);
        // Waits for the release before moving back, so that the next motion counts as plain
        // movement.
        EXPECT_TRUE(SpinUntil([&] { return mouse_.listening.back().type == Type::LeftUp; }));
        driver().MoveTo(300, 300);
        EXPECT_TRUE(movedTo(Type::Moved, {300, 300}));
    }
    ReleaseKey();
}

TEST_P(MouseTap, NeverStaysFrozenAfterACallbackThatThrowsOrRunsANestedLoop) {
    HoldKey();
    mouse_.decide = [](const MouseEvent& event) -> Verdict {
        // No verdict comes back from this press, and the click must then reach the window.
        if (event.type == Type::LeftDown) throw std::runtime_error("callback failed");
        return Verdict::Swallow;
    };
    driver().Click(1);
    ASSERT_TRUE(SpinUntil([&] { return Buttons(driver().WindowEvents()).size() >= 2; }));
    EXPECT_THAT(Buttons(driver().TakeWindowEvents()),
                ElementsAre(std::pair{Kind::ButtonDown, 1U}, std::pair{Kind::ButtonUp, 1U}));

    std::vector<WindowEvent> reachedMeanwhile;
    // Covers three cases: the notice of being switched off enables the tap again, the first press
    // runs a loop of 1200 ms, and later presses are swallowed at once.
    mouse_.decide = [&](const MouseEvent& event) {
        if (event.type == Type::TapDisabledByTimeout) {
            active_->Enable();
        } else if (event.type == Type::LeftDown && reachedMeanwhile.empty()) {
            QEventLoop dialog;
            QTimer::singleShot(1200ms, &dialog, &QEventLoop::quit);
            dialog.exec();
            // Filled when the loop ends. From then on it is not empty, which keeps a later press
            // from opening a second loop.
            reachedMeanwhile = driver().TakeWindowEvents();
        }
        return Verdict::Swallow;
    };
    mouse_.Clear();
    driver().Click(1);
    ASSERT_TRUE(SpinUntil([&] { return !reachedMeanwhile.empty(); }, 5s));
    // The press went on to the window during the loop, before the callback's Swallow could count.
    EXPECT_THAT(Buttons(reachedMeanwhile), Contains(std::pair{Kind::ButtonDown, 1U}));
    ASSERT_TRUE(SpinUntil([&] {
        return std::any_of(mouse_.active.begin(), mouse_.active.end(),
                           [](const MouseEvent& event) { return event.type == Type::TapDisabledByTimeout; });
    }));
    // Enabled again, it holds clicks back as before.
    driver().Click(1);
    // A fixed wait, as there is no event to wait for when the click is held back.
    Spin(200ms);
    EXPECT_THAT(Buttons(driver().TakeWindowEvents()), Not(Contains(std::pair{Kind::ButtonDown, 1U})));
    ReleaseKey();
}

PELLIMOR_ON_BOTH_DESKTOPS(MouseTap);

}  // namespace
}  // namespace pellimor::platform::x11::testing
