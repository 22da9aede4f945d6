#include <gmock/gmock.h>

#include "input/InputWorld.h"
#include "input/KeyboardHook.h"
#include "input/MouseHook.h"

namespace pellimor::input::testing {
namespace {

using engine::Wheel_Direction;
using platform::MouseEvent;
using platform::MouseEventType;
using platform::Point;
using platform::ScrollInfo;
using platform::ScrollPhase;
using platform::TapMode;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

constexpr Point kGlobal{300, 200};  // where button, move and drag events happen
constexpr Point kScreen{300, 700};  // the same place as scroll events give it

MouseEvent Button(MouseEventType type, int clickState = 1, int button = 0) {
    MouseEvent event;
    event.type = type;
    event.location = kGlobal;
    event.clickState = clickState;
    event.button = button;
    return event;
}

MouseEvent Scroll(ScrollInfo scroll) {
    MouseEvent event;
    event.type = MouseEventType::Scroll;
    event.location = kGlobal;
    event.screenLocation = kScreen;
    event.scroll = scroll;
    return event;
}

// A notch of a wheel that scrolls by lines.
MouseEvent Notch(double deltaY, bool naturalScrolling = false, double deltaX = 0) {
    return Scroll({deltaX, deltaY, false, ScrollPhase::None, ScrollPhase::None, naturalScrolling});
}

MouseEvent Trackpad(ScrollPhase phase, double deltaX, double deltaY) {
    return Scroll({deltaX, deltaY, true, phase, ScrollPhase::None, false});
}

std::string Where(Point point) {
    return std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y));
}

class Mouse : public ::testing::Test, protected InputWorld {
  protected:
    Mouse() {
        keyboard.SetEnabled(true);
        Listen();
    }

    void Listen() {
        QObject::connect(&hook, &MouseHook::Mouse_Wheel, [this](Point at, Wheel_Direction direction) {
            Log(std::string(direction == Wheel_Direction::Away ? "Wheel Away " : "Wheel Toward ") +
                Where(at));
        });
        const std::vector<std::pair<void (MouseHook::*)(Point), std::string>> located{
            {&MouseHook::Mouse_Middle_Up, "Middle_Up"},
            {&MouseHook::Mouse_Move, "Move"},
            {&MouseHook::Mouse_Left_Down, "Left_Down"},
            {&MouseHook::Mouse_Left_Up, "Left_Up"},
            {&MouseHook::Mouse_Left_DoubleClick, "Left_DoubleClick"},
            {&MouseHook::Mouse_Back_Down, "Back_Down"},
            {&MouseHook::Mouse_Forward_Down, "Forward_Down"},
        };
        for (const auto& [signal, name] : located) {
            QObject::connect(&hook, signal, [this, name = name](Point at) { Log(name + " " + Where(at)); });
        }
    }
    void Log(const std::string& line) { log.push_back(line); }

    // The key handling as the dispatcher leaves it while a key is held.
    void Hold(const char* key) {
        desktop.KeyDown(Code(key));
        ASSERT_TRUE(keyboard.IsKeyDown()) << key;
    }
    // Whether the event went on to the application.
    bool Passes(const MouseEvent& event) {
        const auto before = desktop.mouseReachingApp.size();
        desktop.Mouse(event);
        return desktop.mouseReachingApp.size() > before;
    }
    Strings Raised() { return std::exchange(log, {}); }

    KeyboardHook keyboard{desktop,  clock,   heldKeys, handling, syntheticKeys,
                          commands, actions, globals,  nullptr};
    MouseHook hook{desktop, clock, handling, keyboard};
    Strings log;
};

TEST_F(Mouse, WithNothingHeldEveryEventPassesAndNothingIsRaised) {
    handling.suppressMouseEvent = true;
    for (const MouseEvent& event :
         {Button(MouseEventType::LeftDown), Button(MouseEventType::LeftDown, 2),
          Button(MouseEventType::LeftUp), Button(MouseEventType::Moved), Button(MouseEventType::LeftDragged),
          Button(MouseEventType::OtherUp, 1, 2), Notch(1), Trackpad(ScrollPhase::Changed, 0, -30)}) {
        EXPECT_TRUE(Passes(event)) << static_cast<int>(event.type);
    }
    EXPECT_THAT(Raised(), IsEmpty());
    EXPECT_FALSE(handling.isLeftButtonDown);
}

TEST_F(Mouse, DuringAHoldPressesAreReportedByClickCountAndSwallowedOnlyWhenClaimed) {
    Hold("E");
    struct Case {
        int clickState;
        Strings raised;
    };
    const std::vector<Case> cases{{1, {"Left_Down 300,200"}}, {2, {"Left_DoubleClick 300,200"}}, {3, {}}};
    for (const bool claimed : {false, true}) {
        handling.suppressMouseEvent = claimed;
        for (const Case& c : cases) {
            EXPECT_EQ(Passes(Button(MouseEventType::LeftDown, c.clickState)), !claimed) << c.clickState;
            EXPECT_EQ(Raised(), c.raised) << c.clickState;
        }
        EXPECT_EQ(Passes(Notch(1)), !claimed);
        EXPECT_THAT(Raised(), ElementsAre("Wheel Away 300,700"));
        // Releases, moves and drags cannot be held back.
        EXPECT_TRUE(Passes(Button(MouseEventType::LeftUp)));
        EXPECT_TRUE(Passes(Button(MouseEventType::OtherUp, 1, 2)));
        EXPECT_THAT(Raised(), ElementsAre("Left_Up 300,200", "Middle_Up 300,200"));
    }
}

TEST_F(Mouse, TheClaimIsReadAfterTheHandlersHaveRun) {
    Hold("E");
    QObject::connect(&hook, &MouseHook::Mouse_Left_Down, [this] { handling.suppressMouseEvent = true; });
    QObject::connect(&hook, &MouseHook::Mouse_Wheel, [this] { handling.suppressMouseEvent = false; });
    EXPECT_FALSE(Passes(Button(MouseEventType::LeftDown)));
    EXPECT_TRUE(Passes(Notch(1)));
}

TEST_F(Mouse, TheQuickMenuAndTheActionKeyLetClaimedEventsThrough) {
    handling.suppressMouseEvent = true;
    for (const char* key : {"M", "Space"}) {
        Hold(key);
        if (std::string(key) == "M") handling.dravikMenuHeld = true;  // as the dispatcher sets it
        EXPECT_TRUE(Passes(Button(MouseEventType::LeftDown))) << key;
        EXPECT_TRUE(Passes(Notch(-1))) << key;
        EXPECT_THAT(Raised(), ElementsAre("Left_Down 300,200", "Wheel Toward 300,700")) << key;
        clock.Advance(1s);
        desktop.KeyUp(Code(key));
        handling.dravikMenuHeld = false;
    }
}

TEST_F(Mouse, TheQuickMenuAloneEnablesTheMouseAndKeyHandlingOffDisablesIt) {
    handling.dravikMenuHeld = true;
    EXPECT_TRUE(hook.Enabled());
    handling.enabled = false;
    EXPECT_FALSE(hook.Enabled());
    handling.enabled = true;
    handling.dravikMenuHeld = false;
    EXPECT_FALSE(hook.Enabled());
    Hold("E");
    EXPECT_TRUE(hook.Enabled());
}

TEST_F(Mouse, TheExtraButtonsActOnTheirReleaseAndAlwaysPass) {
    Hold("E");
    handling.suppressMouseEvent = true;
    for (const int button : {1, 2, 3, 4, 5}) {
        EXPECT_TRUE(Passes(Button(MouseEventType::OtherDown, 1, button)));
        EXPECT_TRUE(Passes(Button(MouseEventType::OtherUp, 1, button)));
    }
    EXPECT_THAT(Raised(), ElementsAre("Middle_Up 300,200", "Back_Down 300,200", "Forward_Down 300,200"));
}

TEST_F(Mouse, MovesAndDragsKeepTheLeftButtonStateWhileAKeyIsHeld) {
    Hold("E");
    desktop.Mouse(Button(MouseEventType::LeftDragged));
    EXPECT_TRUE(handling.isLeftButtonDown);
    desktop.Mouse(Button(MouseEventType::LeftUp));
    EXPECT_FALSE(handling.isLeftButtonDown);
    desktop.Mouse(Button(MouseEventType::LeftDown));
    EXPECT_TRUE(handling.isLeftButtonDown);
    desktop.Mouse(Button(MouseEventType::Moved));
    EXPECT_FALSE(handling.isLeftButtonDown);
    EXPECT_THAT(Raised(),
                ElementsAre("Move 300,200", "Left_Up 300,200", "Left_Down 300,200", "Move 300,200"));

    // Once nothing is held the mouse is not watched: the state stays as it was last seen.
    desktop.Mouse(Button(MouseEventType::LeftDragged));
    clock.Advance(1s);
    desktop.KeyUp(Code("E"));
    desktop.Mouse(Button(MouseEventType::Moved));
    EXPECT_TRUE(handling.isLeftButtonDown);
}

TEST_F(Mouse, AWheelNotchGoesByThePhysicalMotionAndShiftTurnsItSideways) {
    Hold("E");
    struct Case {
        double deltaY;
        double deltaX;
        bool natural;
        bool shift;
        Strings raised;
    };
    const std::vector<Case> cases{
        {1, 0, false, false, {"Wheel Away 300,700"}},  // rolled away from the user
        {-1, 0, true, false, {"Wheel Away 300,700"}},  // the same with natural scrolling
        {-1, 0, false, false, {"Wheel Toward 300,700"}},
        {1, 0, true, false, {"Wheel Toward 300,700"}},
        {0, 1, false, true, {"Wheel Away 300,700"}},
        {5, -1, false, true, {"Wheel Toward 300,700"}},
        {0, 3, false, false, {}},  // no vertical motion, and Shift is not held
        {4, 0, false, true, {}},   // no horizontal motion, and Shift is held
    };
    for (const Case& c : cases) {
        heldKeys.ShiftDown = c.shift;
        desktop.Mouse(Notch(c.deltaY, c.natural, c.deltaX));
        EXPECT_EQ(Raised(), c.raised) << c.deltaY << " " << c.deltaX << " " << c.natural << c.shift;
    }
}

TEST_F(Mouse, TrackpadChangesAreThrottledTheMoreTheSlowerTheyMove) {
    Hold("E");
    struct Case {
        platform::Duration sinceLastPassed;
        double deltaY;
        bool passes;
    };
    const std::vector<Case> cases{
        {50ms, -100, true},     {45ms, -100, false}, {46ms, 100, true},
        {50ms, -10, false},     {90ms, -10, false},  {91ms, 10, true},
        {94'900us, 0.5, false}, {95ms, -0.5, true},  {1ms, -200, true},
    };
    for (const Case& c : cases) {
        clock.Advance(1s);
        desktop.Mouse(Trackpad(ScrollPhase::Changed, 0, -1));
        Raised();
        clock.Advance(c.sinceLastPassed);
        desktop.Mouse(Trackpad(ScrollPhase::Changed, 0, c.deltaY));
        const Strings expected{c.deltaY > 0 ? "Wheel Away 300,700" : "Wheel Toward 300,700"};
        EXPECT_EQ(Raised(), c.passes ? expected : Strings{}) << c.sinceLastPassed.count() << " " << c.deltaY;
    }
}

TEST_F(Mouse, ADroppedChangeLeavesTheThrottleRunningAndAPassedOneRestartsItEvenWhenItRaisesNothing) {
    Hold("E");
    clock.Advance(1s);
    desktop.Mouse(Trackpad(ScrollPhase::Changed, 0, -10));
    clock.Advance(50ms);
    desktop.Mouse(Trackpad(ScrollPhase::Changed, 0, -10));  // dropped
    clock.Advance(41ms);
    desktop.Mouse(Trackpad(ScrollPhase::Changed, 0, -10));  // 91 ms since the first
    EXPECT_THAT(Raised(), ElementsAre("Wheel Toward 300,700", "Wheel Toward 300,700"));

    clock.Advance(1s);
    desktop.Mouse(Trackpad(ScrollPhase::Changed, -20, 5));  // sideways: passes the throttle, raises nothing
    clock.Advance(50ms);
    desktop.Mouse(Trackpad(ScrollPhase::Changed, 0, -10));
    EXPECT_THAT(Raised(), IsEmpty());
}

TEST_F(Mouse, AScrollWithoutVerticalMotionRaisesNoWheel) {
    Hold("E");
    clock.Advance(1s);
    for (const ScrollPhase phase : {ScrollPhase::Began, ScrollPhase::Changed, ScrollPhase::Ended,
                                    ScrollPhase::Cancelled, ScrollPhase::MayBegin}) {
        desktop.Mouse(Trackpad(phase, 0, 0));
    }
    ScrollInfo momentumEnd{0, 0, true, ScrollPhase::None, ScrollPhase::Ended, false};
    desktop.Mouse(Scroll(momentumEnd));
    desktop.Mouse(Notch(0));
    EXPECT_THAT(Raised(), IsEmpty());

    // The edges of a gesture that did move go by the line rule.
    desktop.Mouse(Trackpad(ScrollPhase::Began, 0, 3));
    momentumEnd.deltaY = -2;
    desktop.Mouse(Scroll(momentumEnd));
    EXPECT_THAT(Raised(), ElementsAre("Wheel Away 300,700", "Wheel Toward 300,700"));
}

TEST_F(Mouse, ASideSwipeBeyond370PointsGoesBackOrForward) {
    Hold("E");
    struct Case {
        double sum;
        Strings atTheEnd;
    };
    const std::vector<Case> cases{
        {370, {}}, {371, {"Back_Down 300,700"}}, {-370, {}}, {-371, {"Forward_Down 300,700"}}};
    for (const Case& c : cases) {
        clock.Advance(1s);
        desktop.Mouse(Trackpad(ScrollPhase::Began, c.sum > 0 ? 8 : -8, 2));
        EXPECT_THAT(Raised(), ElementsAre("Wheel Away 300,700")) << c.sum;  // the Began edge itself
        desktop.Mouse(Trackpad(ScrollPhase::Changed, c.sum / 2, 1));
        clock.Advance(1s);
        desktop.Mouse(Trackpad(ScrollPhase::Changed, 0, 30));  // mostly vertical, yet part of the swipe
        clock.Advance(1s);
        desktop.Mouse(Trackpad(ScrollPhase::Changed, c.sum / 2, 1));
        EXPECT_THAT(Raised(), IsEmpty()) << c.sum;
        desktop.Mouse(Trackpad(ScrollPhase::Ended, 0, 0));
        EXPECT_EQ(Raised(), c.atTheEnd) << c.sum;
    }
}

TEST_F(Mouse, ACancelledSwipeOrOneThatBeganVerticallyGoesNowhere) {
    Hold("E");
    desktop.Mouse(Trackpad(ScrollPhase::Began, 10, 2));
    desktop.Mouse(Trackpad(ScrollPhase::Changed, 500, 1));
    desktop.Mouse(Trackpad(ScrollPhase::Cancelled, 0, 0));
    desktop.Mouse(Trackpad(ScrollPhase::Ended, 0, 0));
    EXPECT_THAT(Raised(), ElementsAre("Wheel Away 300,700"));

    clock.Advance(1s);
    desktop.Mouse(Trackpad(ScrollPhase::Began, 5, -10));
    desktop.Mouse(Trackpad(ScrollPhase::Changed, 500, 1));
    clock.Advance(1s);
    desktop.Mouse(Trackpad(ScrollPhase::Changed, 0, 30));
    desktop.Mouse(Trackpad(ScrollPhase::Ended, 0, 0));
    EXPECT_THAT(Raised(), ElementsAre("Wheel Toward 300,700", "Wheel Away 300,700"));
}

TEST_F(Mouse, OneTrackpadGestureStepsOneWayFromItsFirstEventToTheEndOfItsMomentum) {
    Hold("E");
    for (const bool natural : {false, true}) {
        // Fingers moved away from the user: natural scrolling delivers the motion with the other sign.
        const double away = natural ? -1 : 1;
        const auto event = [&](ScrollPhase phase, ScrollPhase momentum, double deltaY) {
            return Scroll({0, away * deltaY, true, phase, momentum, natural});
        };
        clock.Advance(1s);
        desktop.Mouse(event(ScrollPhase::Began, ScrollPhase::None, 2));
        desktop.Mouse(event(ScrollPhase::Changed, ScrollPhase::None, 12));
        clock.Advance(100ms);
        desktop.Mouse(event(ScrollPhase::Changed, ScrollPhase::None, 20));
        desktop.Mouse(event(ScrollPhase::None, ScrollPhase::Began, 15));
        clock.Advance(100ms);
        desktop.Mouse(event(ScrollPhase::None, ScrollPhase::Changed, 8));
        desktop.Mouse(event(ScrollPhase::None, ScrollPhase::Ended, 1));
        EXPECT_EQ(Raised(), Strings(6, "Wheel Away 300,700")) << "natural scrolling " << natural;
    }
}

TEST_F(Mouse, ATapThatTheSystemSwitchedOffIsSwitchedOnAgainWithItsPartner) {
    desktop.SwitchOffMouseTap(TapMode::ListenOnly);
    EXPECT_EQ(desktop.mouseTapEnables(TapMode::Active), 1);
    EXPECT_EQ(desktop.mouseTapEnables(TapMode::ListenOnly), 1);
    desktop.SwitchOffMouseTap(TapMode::Active);
    EXPECT_EQ(desktop.mouseTapEnables(TapMode::Active), 2);
    EXPECT_EQ(desktop.mouseTapEnables(TapMode::ListenOnly), 2);
}

TEST(MouseTaps, AreCreatedOnceTheUserGrantsInputAccess) {
    InputWorld world;
    world.desktop.grantsInput = false;
    KeyboardHook keyboard(world.desktop, world.clock, world.heldKeys, world.handling, world.syntheticKeys,
                          world.commands, world.actions, world.globals, nullptr);
    MouseHook hook(world.desktop, world.clock, world.handling, keyboard);
    EXPECT_FALSE(hook.TapsExist());
    world.clock.Advance(1s);
    world.desktop.grantsInput = true;
    world.clock.Advance(1499ms);
    EXPECT_EQ(world.desktop.mouseTaps(TapMode::Active), 0);
    world.clock.Advance(1ms);
    EXPECT_TRUE(hook.TapsExist());
    world.clock.Advance(10s);
    EXPECT_EQ(world.desktop.mouseTaps(TapMode::Active), 1);
    EXPECT_EQ(world.desktop.mouseTaps(TapMode::ListenOnly), 1);
}

}  // namespace
}  // namespace pellimor::input::testing
