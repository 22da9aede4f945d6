/*
 * Checks how MacDesktop creates, runs and destroys event taps, against a fake of the system calls.
 * A test sets switches on the world, such as refusesTaps, creates a tap and then reads what the
 * fake recorded in world.taps and world.mainRunLoop. Events go in through world.Deliver, which
 * calls the tap's callback directly and hands back its answer: the event itself when it goes on,
 * null when it is deleted. The world holds its own reference to each port, so a test can still
 * read a port after the tap has let go of it.
 */
#include "platform/macos/EventTap.h"

#include <stdexcept>

#include "MacFixture.h"
#include "platform/macos/MacDesktop.h"

namespace pellimor::testing::mac {
namespace {

using platform::KeyEvent;
using platform::KeyEventType;
using platform::MouseEvent;
using platform::MouseEventType;
using platform::TapMode;
using platform::Verdict;
using platform::macos::MacDesktop;

class Taps : public MacFixture {
  protected:
    // Destroyed before the MacFixture part of the object, since a derived class's members go
    // before its base.
    MacDesktop desktop;
};

struct TapCase {
    const char* name;
    // Takes the desktop as a parameter, so the lambdas in the table capture nothing from the
    // fixture.
    std::function<std::unique_ptr<platform::Tap>(MacDesktop&)> create;
    CGEventTapOptions options;
    // One bit for each event type, at the type's number: key down, key up and flags changed are
    // 10, 11 and 12, which gives 0x1C00.
    CGEventMask events;
};

TEST_F(Taps, EachTapSitsAtTheHeadOfTheSessionWithItsMaskOnTheMainRunLoopInTheCommonModes) {
    const TapCase cases[] = {
        {"keyboard",
         [](MacDesktop& d) { return d.CreateKeyboardTap([](const KeyEvent&) { return Verdict::Pass; }); },
         kCGEventTapOptionDefault, 0x1C00},
        {"active mouse",
         [](MacDesktop& d) {
             return d.CreateMouseTap(TapMode::Active, [](const MouseEvent&) { return Verdict::Pass; });
         },
         kCGEventTapOptionDefault, 0x6400002},
        {"listening mouse",
         [](MacDesktop& d) {
             return d.CreateMouseTap(TapMode::ListenOnly, [](const MouseEvent&) { return Verdict::Pass; });
         },
         kCGEventTapOptionListenOnly, 0x64},
    };
    for (const TapCase& tapCase : cases) {
        SCOPED_TRACE(tapCase.name);
        // Empties world.taps and the run loop, so that the size checks below hold in each round.
        // The previous round's tap has already gone at the end of the loop body; if it outlived
        // this call, its destructor would work on deleted objects.
        world.Reset();
        const auto tap = tapCase.create(desktop);
        ASSERT_NE(tap, nullptr);
        ASSERT_EQ(world.taps.size(), 1U);
        const CFMachPortRef port = world.taps.back();
        EXPECT_EQ(port->location, kCGSessionEventTap);
        EXPECT_EQ(port->placement, kCGHeadInsertEventTap);
        EXPECT_EQ(port->options, tapCase.options);
        EXPECT_EQ(port->events, tapCase.events);
        EXPECT_TRUE(port->enabled);
        ASSERT_EQ(world.mainRunLoop.size(), 1U);
        // Ties the source on the run loop to this very port; a source made for another port would
        // pass the size check alone.
        EXPECT_EQ(world.mainRunLoop[0].source->port, port);
        EXPECT_EQ(world.mainRunLoop[0].mode, u"kCFRunLoopCommonModes");
    }
}

TEST_F(Taps, GoneTapIsSwitchedOffInvalidatedTakenOffTheRunLoopAndReleased) {
    auto tap = desktop.CreateKeyboardTap([](const KeyEvent&) { return Verdict::Pass; });
    // A borrowed pointer that stays readable after the reset, because world.taps retains the port.
    const CFMachPortRef port = world.taps.back();
    tap.reset();
    EXPECT_FALSE(port->enabled);
    EXPECT_TRUE(port->invalidated);
    EXPECT_TRUE(world.mainRunLoop.empty());
    // The fixture checks that the port and its source are released.
}

TEST_F(Taps, RefusedTapIsNoneAndLeavesNothingBehind) {
    // Makes CGEventTapCreate return null before it builds a port, so there is nothing to release
    // on this path.
    world.refusesTaps = true;
    EXPECT_EQ(desktop.CreateKeyboardTap([](const KeyEvent&) { return Verdict::Pass; }), nullptr);
    EXPECT_EQ(desktop.CreateMouseTap(TapMode::Active, [](const MouseEvent&) { return Verdict::Pass; }),
              nullptr);
    EXPECT_TRUE(world.mainRunLoop.empty());
}

// The system gives a keyboard tap without the user's grant all the same, with the flags-changed events alone.
TEST_F(Taps, KeyboardTapWithoutTheKeyEventsIsNoneUntilTheGrantComes) {
    // The fake clears the two key bits and still returns a port: 0x1C00 becomes 0x1000. A null
    // check on the created port therefore doesn't reveal the lack of the grant.
    world.grantsKeyEvents = false;
    EXPECT_EQ(desktop.CreateKeyboardTap([](const KeyEvent&) { return Verdict::Pass; }), nullptr);
    ASSERT_EQ(world.taps.size(), 1U);
    EXPECT_EQ(world.taps[0]->events, CGEventMask{1} << kCGEventFlagsChanged);
    EXPECT_TRUE(world.taps[0]->invalidated);
    EXPECT_TRUE(world.mainRunLoop.empty());
    // The active mouse mask, 0x6400002, has neither key bit, so the fake leaves it whole.
    const auto mouse =
        desktop.CreateMouseTap(TapMode::Active, [](const MouseEvent&) { return Verdict::Pass; });
    EXPECT_NE(mouse, nullptr) << "the mouse's events need no grant";

    world.grantsKeyEvents = true;
    const auto keyboard = desktop.CreateKeyboardTap([](const KeyEvent&) { return Verdict::Pass; });
    ASSERT_NE(keyboard, nullptr);
    // The list keeps invalidated ports and the mouse's port too, so the new keyboard port is the
    // last one, not the first.
    EXPECT_EQ(world.taps.back()->events, 0x1C00U);
}

TEST_F(Taps, TapWithoutARunLoopSourceIsNoneAndItsPortIsInvalidatedAndReleased) {
    // Fails the second step of the creation: the port exists by now, and its owner has to
    // invalidate and release it before giving up.
    world.refusesRunLoopSources = true;
    EXPECT_EQ(desktop.CreateKeyboardTap([](const KeyEvent&) { return Verdict::Pass; }), nullptr);
    ASSERT_EQ(world.taps.size(), 1U);
    EXPECT_TRUE(world.taps[0]->invalidated);
    EXPECT_TRUE(world.mainRunLoop.empty());
}

TEST_F(Taps, PassedEventGoesOnAndSwallowedOneIsDeleted) {
    auto verdict = Verdict::Pass;
    // Captures the verdict by reference, so one tap can give both answers to the same event.
    const auto tap = desktop.CreateKeyboardTap([&](const KeyEvent&) { return verdict; });
    const CGEventRef down = world.Event(kCGEventKeyDown, {{kCGKeyboardEventKeycode, 14}});
    EXPECT_EQ(world.Deliver(world.taps[0], kCGEventKeyDown, down), down);
    verdict = Verdict::Swallow;
    EXPECT_EQ(world.Deliver(world.taps[0], kCGEventKeyDown, down), nullptr);
}

TEST_F(Taps, ListeningTapLetsEverythingGoOnWhateverItsCallbackSays) {
    // The callback asks for the event to be swallowed; the listening mode has to overrule it and
    // return the same event.
    const auto tap =
        desktop.CreateMouseTap(TapMode::ListenOnly, [](const MouseEvent&) { return Verdict::Swallow; });
    const CGEventRef moved = world.Event(kCGEventMouseMoved);
    EXPECT_EQ(world.Deliver(world.taps[0], kCGEventMouseMoved, moved), moved);
}

TEST_F(Taps, ActiveMouseTapCanSwallowAndPassesTypesItDoesNotKnowWithoutAsking) {
    int calls = 0;
    const auto tap = desktop.CreateMouseTap(TapMode::Active, [&](const MouseEvent&) {
        ++calls;
        return Verdict::Swallow;
    });
    const CGEventRef press = world.Event(kCGEventLeftMouseDown, {{kCGMouseEventClickState, 1}});
    EXPECT_EQ(world.Deliver(world.taps[0], kCGEventLeftMouseDown, press), nullptr);
    // Deliver doesn't look at the tap's mask, so a type outside it can reach the callback.
    const CGEventRef unknown = world.Event(static_cast<CGEventType>(27));  // another button dragged
    EXPECT_EQ(world.Deliver(world.taps[0], static_cast<CGEventType>(27), unknown), unknown);
    // One call for the press and none for type 27, so the unknown type was passed on before the
    // handler was asked.
    EXPECT_EQ(calls, 1);
}

// The system calls the tap through a C callback, which an exception must not leave. One that
// escaped would come out of Deliver and fail the test.
TEST_F(Taps, FailingCallbackLetsTheEventGoOn) {
    const auto tap =
        desktop.CreateKeyboardTap([](const KeyEvent&) -> Verdict { throw std::runtime_error("no"); });
    const CGEventRef down = world.Event(kCGEventKeyDown);
    EXPECT_EQ(world.Deliver(world.taps[0], kCGEventKeyDown, down), down);
}

TEST_F(Taps, SwitchedOffTapHearsWhyAndIsSwitchedOnAgainWhileTheAccessHolds) {
    std::vector<KeyEventType> heard;
    // Declared apart from its creation, because the callback refers to the tap that it belongs to.
    // It is filled in by the time Deliver first runs the callback.
    std::unique_ptr<platform::Tap> tap;
    tap = desktop.CreateKeyboardTap([&](const KeyEvent& event) {
        heard.push_back(event.type);
        if (event.type == KeyEventType::TapDisabledByTimeout) tap->Enable();
        return Verdict::Pass;
    });
    const CFMachPortRef port = world.taps[0];
    CGEventTapEnable(port, false);  // as the system does after a slow callback
    // The switching off above doesn't count, since the fake counts calls that enable and not those
    // that disable.
    const int enablesBefore = port->enables;
    world.Deliver(port, kCGEventTapDisabledByTimeout, world.Event(kCGEventNull));
    // This notice comes without an event, so the callback has to tell the type before it reads
    // anything from the event.
    world.Deliver(port, kCGEventTapDisabledByUserInput, nullptr);
    EXPECT_THAT(heard, ::testing::ElementsAre(KeyEventType::TapDisabledByTimeout,
                                              KeyEventType::TapDisabledByUserInput));
    EXPECT_TRUE(WatchMakes([&] { return port->enabled.load(); }));
    // Exactly one more: the handler calls Enable() for the timeout and leaves the user-input
    // notice alone.
    EXPECT_EQ(port->enables, enablesBefore + 1);
}

}  // namespace
}  // namespace pellimor::testing::mac
