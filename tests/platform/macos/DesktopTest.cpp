// The rest of the desktop: posting, modifiers, the layout, processes, access, the accessibility tree,
// screens and the window keys.

#include "platform/macos/MacDesktop.h"

#include "platform/macos/EventConversion.h"

#include "MacFixture.h"

namespace pellimor::testing::mac {
namespace {

using platform::KeyEvent;
using platform::KeyEventType;
using platform::macos::MacDesktop;
using ::testing::ElementsAre;
using ::testing::Optional;

// The desktop is made after the fixture's base and destroyed before it, so the fake system is
// there for its whole life.
class Desktop : public MacFixture {
  protected:
    MacDesktop desktop;
};

TEST_F(Desktop, PostedKeysEnterWhereHardwareDoesWithExactlyTheirOwnFlags) {
    world.modifierFlags = platform::kOptionFlag;  // held by the user while the program posts
    desktop.PostKeyEvent(
        {KeyEventType::KeyDown, 12, platform::kCommandFlag | platform::kShiftFlag, 0, {}, false});
    desktop.PostKeyEvent({KeyEventType::KeyUp, 12, 0, 0, {}, false});
    ASSERT_EQ(world.posted.size(), 2U);
    // The HID tap is the point where the hardware's own events come in, ahead of the taps of the
    // session.
    EXPECT_THAT(world.postedAt, ElementsAre(kCGHIDEventTap, kCGHIDEventTap));
    const CGEventRef down = world.posted[0];
    const CGEventRef up = world.posted[1];
    EXPECT_EQ(down->type, kCGEventKeyDown);
    EXPECT_EQ(CGEventGetIntegerValueField(down, kCGKeyboardEventKeycode), 12);
    // Option is held in the session but was not asked for, so it must not appear here, nor in the
    // release below.
    EXPECT_EQ(down->flags, platform::kCommandFlag | platform::kShiftFlag);
    // CGEventSource.h, on the source states: a program that posts from a login session uses the session's.
    EXPECT_EQ(down->sourceState, kCGEventSourceStateCombinedSessionState);
    EXPECT_EQ(up->type, kCGEventKeyUp);
    EXPECT_EQ(up->flags, 0U);
}

// A real press of the same key a moment after the program posted one is the user's own.
TEST_F(Desktop, EventsThatTheProgramPostedAreKnownAgainAndNoOthers) {
    desktop.PostKeyEvent({KeyEventType::KeyDown, 14, 0, 0, {}, false});
    ASSERT_EQ(world.posted.size(), 1U);
    // One tick is one nanosecond here; the stamps play no part in this test.
    const platform::macos::Timebase timebase(1, 1);
    // Reads the posted event back through the conversion that tap events take, as if it had come
    // round to the program's own tap.
    const auto posted = platform::macos::KeyEventOf(kCGEventKeyDown, world.posted[0], timebase);
    EXPECT_EQ(posted.postedByProgram, true);
    const CGEventRef pressed = world.Event(kCGEventKeyDown, {{kCGKeyboardEventKeycode, 14}});
    EXPECT_EQ(platform::macos::KeyEventOf(kCGEventKeyDown, pressed, timebase).postedByProgram, false);
    // This event carries a mark too, but a different one. The value has to be compared; a test for
    // any mark at all would take this event for the program's own.
    const CGEventRef another =
        world.Event(kCGEventKeyDown, {{kCGKeyboardEventKeycode, 14}, {kCGEventSourceUserData, 7}});
    EXPECT_EQ(platform::macos::KeyEventOf(kCGEventKeyDown, another, timebase).postedByProgram, false);
}

TEST_F(Desktop, AccessibilityCallsWaitAQuarterOfASecondAtMostForAnAnswer) {
    // The test calls nothing on the desktop, so the timeout must be in place once it is
    // constructed. Set on the system-wide element, it holds for the accessibility calls of the
    // whole process.
    ASSERT_NE(world.systemWide, nullptr);
    EXPECT_THAT(world.systemWide->messagingTimeout, Optional(0.25f));
}

TEST_F(Desktop, PostedModifierKeyIsAFlagsChangedEvent) {
    desktop.PostKeyEvent({KeyEventType::FlagsChanged, 56, platform::kShiftFlag, 0, {}, false});
    ASSERT_EQ(world.posted.size(), 1U);
    // A modifier key shows itself by a change of flags, not by a key press, so both the type and
    // the flag have to arrive.
    EXPECT_EQ(world.posted[0]->type, kCGEventFlagsChanged);
    EXPECT_EQ(world.posted[0]->flags, platform::kShiftFlag);
}

TEST_F(Desktop, ModifierFlagsAreTheSessionsOwnAtThisMoment) {
    world.modifierFlags = platform::kControlFlag | platform::kCommandFlag;
    EXPECT_EQ(desktop.CurrentModifierFlags(), platform::kControlFlag | platform::kCommandFlag);
}

TEST_F(Desktop, LayoutTranslatesForDisplayWithoutModifiersOrDeadKeys) {
    world.translationText = u"\u00b4";  // a dead acute accent
    // With dead keys left on, the system would hold the accent back to combine it with the next
    // key; for display the accent itself is wanted.
    const auto text = desktop.TextForKey(24);
    EXPECT_EQ(text.status, platform::KeyLayout::Text::Status::Ok);
    EXPECT_EQ(text.units, u"\u00b4");
    ASSERT_EQ(world.translations.size(), 1U);
    const Translation& asked = world.translations[0];
    EXPECT_EQ(asked.key, 24);
    EXPECT_EQ(asked.action, kUCKeyActionDisplay);
    EXPECT_EQ(asked.modifiers, 0U);
    EXPECT_EQ(asked.keyboardType, 40U);
    EXPECT_EQ(asked.options, static_cast<OptionBits>(kUCKeyTranslateNoDeadKeysMask));
    // Room for four units is all that the system is offered, which is where the limit in the next
    // test comes from.
    EXPECT_EQ(asked.room, 4U);
}

TEST_F(Desktop, LayoutTextNeverHoldsMoreThanFourUnits) {
    world.translationText = u"abcdef";
    EXPECT_EQ(desktop.TextForKey(1).units, u"abcd");
}

TEST_F(Desktop, LayoutFailuresSayWhichAndReleaseTheSource) {
    using Status = platform::KeyLayout::Text::Status;
    // Two different lacks give the same status: no layout source at all, and a source that has no
    // layout data.
    world.hasLayoutSource = false;
    EXPECT_EQ(desktop.TextForKey(0).status, Status::NoLayout);
    world.hasLayoutSource = true;
    world.layoutData.reset();
    EXPECT_EQ(desktop.TextForKey(0).status, Status::NoLayout);
    // Source and data are both there again, so only the translation itself can fail now.
    world.layoutData = std::vector<UInt8>{1};
    world.translationStatus = -25340;
    EXPECT_EQ(desktop.TextForKey(0).status, Status::TranslationFailed);
    EXPECT_TRUE(desktop.TextForKey(0).units.empty());
}

TEST_F(Desktop, ProcessesAreFoundByTheirWholeExecutableNameInOrder) {
    // The higher id is listed first and the result is still ascending. The other two differ only
    // at the end of the name, one longer and one cut short, so neither a comparison of beginnings
    // nor a search within the path would do.
    world.processPaths = {
        {812, "/Applications/Lr Photo Editor Desktop.app/Contents/MacOS/Lr Photo Editor Desktop"},
        {97, "/Applications/Lr Photo Editor Desktop.app/Contents/MacOS/Lr Photo Editor Desktop"},
        {300, "/usr/libexec/Lr Photo Editor Desktop Helper"},
        {301, "/Applications/Lr Photo Ed"}};
    EXPECT_THAT(desktop.ProcessesNamed(QStringLiteral("Lr Photo Editor Desktop")), ElementsAre(97, 812));
    EXPECT_TRUE(desktop.IsRunning(97));
    world.processPaths.erase(97);
    EXPECT_FALSE(desktop.IsRunning(97));
    // Process 0 is not among the processes, and must not pass for a running one.
    EXPECT_FALSE(desktop.IsRunning(0));
}

TEST_F(Desktop, PostEventAccessIsGrantedOnlyWhenTheSystemSaysSo) {
    // Unknown means that the user has not been asked yet; it counts as no access, just as a
    // refusal does.
    for (const auto access : {kIOHIDAccessTypeDenied, kIOHIDAccessTypeUnknown}) {
        world.postEventAccess = access;
        EXPECT_FALSE(desktop.HasPostEventAccess());
    }
    world.postEventAccess = kIOHIDAccessTypeGranted;
    EXPECT_TRUE(desktop.HasPostEventAccess());
    desktop.RequestPostEventAccess();
    // Exactly one request: the three checks before it only looked and did not ask the user for
    // anything.
    EXPECT_EQ(world.accessRequests, 1);
}

TEST_F(Desktop, TrustCheckAsksWithThePromptOptionAndReleasesItsDictionary) {
    world.trusted = true;
    EXPECT_TRUE(desktop.IsTrustedForAccessibility(true));
    EXPECT_TRUE(desktop.IsTrustedForAccessibility(false));
    // The second call passes the option with the value false; an option left out would be recorded
    // as no value.
    EXPECT_THAT(world.trustPrompts, ElementsAre(Optional(true), Optional(false)));
}

TEST_F(Desktop, AccessibilityTreeIsWalkedAndPressedAndEveryElementReleased) {
    // Builds an application that holds an untitled group, which in turn holds the button. Children
    // gives one level at a time, so the test has to go down twice to reach the button.
    const CFStringRef title = world.String(u"Auto");
    const AXUIElementRef button = world.Element(u"AXButton", title);
    const AXUIElementRef group = world.Element(u"AXGroup", nullptr, {button});
    world.applications[4711] = world.Element(u"AXApplication", nullptr, {group});
    {
        const auto application = desktop.ApplicationElement(4711);
        ASSERT_NE(application, nullptr);
        const auto top = desktop.Children(application);
        ASSERT_TRUE(top);
        ASSERT_EQ(top->size(), 1U);
        EXPECT_THAT(desktop.Role(top->at(0)), Optional(QStringLiteral("AXGroup")));
        // The group has a role but no title; a missing title is no value, not an empty string.
        EXPECT_EQ(desktop.Title(top->at(0)), std::nullopt);
        const auto inner = desktop.Children(top->at(0));
        ASSERT_TRUE(inner);
        ASSERT_EQ(inner->size(), 1U);
        EXPECT_THAT(desktop.Title(inner->at(0)), Optional(QStringLiteral("Auto")));
        EXPECT_TRUE(desktop.Press(inner->at(0)));
        EXPECT_EQ(button->presses, 1);
    }
    // The world holds an application for 4711 only, so this process id yields no element.
    EXPECT_EQ(desktop.ApplicationElement(1), nullptr);
}

TEST_F(Desktop, AccessibilityReadsThatFailOrGiveOtherTypesAreNoneAndReleased) {
    // The title of this button is another element instead of a string, so reading it as text has
    // to give no value.
    const AXUIElementRef numberTitled = world.Element(u"AXButton", world.Element(std::nullopt));
    auto* unreadable = const_cast<__AXUIElement*>(world.Element(u"AXGroup"));
    unreadable->childrenReadable = false;
    // The read fails and hands over a value all the same. The result must follow the error code,
    // and the value still has to be released.
    unreadable->handsOverValueOnFailure = true;
    const_cast<__AXUIElement*>(numberTitled)->pressResult = static_cast<AXError>(-25200);
    world.applications[1] = world.Element(u"AXApplication", nullptr, {numberTitled, unreadable});
    const auto children = desktop.Children(desktop.ApplicationElement(1));
    ASSERT_TRUE(children);
    EXPECT_EQ(desktop.Title(children->at(0)), std::nullopt);
    EXPECT_FALSE(desktop.Press(children->at(0)));
    // Children that cannot be read are no value, which a caller can tell from an empty list.
    EXPECT_EQ(desktop.Children(children->at(1)), std::nullopt);
}

// AXUIElement.h, at AXUIElementPerformAction: "cannot complete" is a busy application, not a failed press;
// a second press would apply Auto twice.
TEST_F(Desktop, APressThatLrWasTooBusyToAnswerCountsAsDone) {
    const struct {
        AXError answer;
        bool pressed;
    } cases[] = {{kAXErrorSuccess, true},
                 {kAXErrorCannotComplete, true},
                 {static_cast<AXError>(-25200), false},   // a failure
                 {static_cast<AXError>(-25202), false}};  // an element that has gone
    for (const auto& c : cases) {
        auto* button = const_cast<__AXUIElement*>(world.Element(u"AXButton", world.String(u"Auto")));
        button->pressResult = c.answer;
        // Each round puts a new button into the application, so no answer carries over from the
        // round before.
        world.applications[1] = world.Element(u"AXApplication", nullptr, {button});
        const auto children = desktop.Children(desktop.ApplicationElement(1));
        ASSERT_TRUE(children);
        EXPECT_EQ(desktop.Press(children->at(0)), c.pressed) << c.answer;
    }
}

// The workspace tells which application became the active one; the watch ends with its subscription.
TEST_F(Desktop, ActivationsAreToldUntilTheWatchEnds) {
    std::vector<platform::ProcessId> told;
    auto watch = desktop.WatchActivations([&](platform::ProcessId pid) { told.push_back(pid); });
    ASSERT_TRUE(world.activationWatch);
    // Calls the subscribed function directly, as the workspace would when an application becomes
    // active.
    world.activationWatch(812);
    EXPECT_THAT(told, ElementsAre(812));
    watch.reset();
    EXPECT_FALSE(world.activationWatch);
}

TEST_F(Desktop, ElementOfAnotherDesktopIsNeitherReadNorPressed) {
    // Derives from the common element type but is not one of this desktop's own. Treating it as
    // one without a check would read a handle that it does not have.
    struct Foreign final : platform::AxElement {};
    const platform::AxElementRef foreign = std::make_shared<Foreign>();
    EXPECT_EQ(desktop.Children(foreign), std::nullopt);
    EXPECT_EQ(desktop.Role(foreign), std::nullopt);
    EXPECT_FALSE(desktop.Press(foreign));
}

TEST_F(Desktop, ScreensPointerAndCursorUseTheGlobalPointsOfTheMainDisplay) {
    world.mainDisplayBounds = {{0, 0}, {1512, 982}};
    world.pointer = {700.5, 20};
    EXPECT_EQ(desktop.MainDisplayHeight(), 982);
    // The pointer and the cursor moves already use global points, so both pass through unchanged.
    EXPECT_EQ(desktop.PointerLocation(), (platform::Point{700.5, 20}));
    desktop.MoveCursorTo({10, 20});
    ASSERT_EQ(world.cursorMoves.size(), 1U);
    EXPECT_EQ(world.cursorMoves[0].x, 10);
    EXPECT_EQ(world.cursorMoves[0].y, 20);
    // With no main screen the frame is no value and the id is 0; the size of the main display is
    // known even then.
    EXPECT_EQ(desktop.MainScreenFrame(), std::nullopt);
    EXPECT_EQ(desktop.MainScreenId(), 0U);
    world.mainScreen = platform::macos::appkit::MainScreen{{0, 0, 1512, 982}, 2};
    EXPECT_EQ(desktop.MainScreenFrame(), (platform::Rect{0, 0, 1512, 982}));
    EXPECT_EQ(desktop.MainScreenId(), 2U);
}

TEST_F(Desktop, WindowKeyIsTheNativeVirtualKeyAndKeyZeroIsTheAKey) {
    EXPECT_THAT(desktop.KeyOfWindowEvent(0, 0), Optional(platform::KeyCode{0}));
    // Only the second number counts: 38 is ignored and 126 comes back.
    EXPECT_THAT(desktop.KeyOfWindowEvent(38, 126), Optional(platform::KeyCode{126}));
    // One more than 16 bits can hold. Cut down to 16 bits it would become 0 and pass for the A
    // key.
    EXPECT_EQ(desktop.KeyOfWindowEvent(0, 0x10000), std::nullopt);
}

TEST_F(Desktop, FrontmostApplicationAndWorkspaceGoThroughAppKit) {
    EXPECT_EQ(desktop.FrontmostApplicationName(), std::nullopt);
    // The two bytes at the end are one letter in UTF-8; read byte by byte they would become two.
    world.frontmostName = "Lr Editor Desktop \xc3\xa9";
    EXPECT_THAT(desktop.FrontmostApplicationName(), Optional(QStringLiteral("Lr Editor Desktop \u00e9")));
    EXPECT_TRUE(desktop.OpenUrl(QStringLiteral("https://pellimor.invalid/news")));
    EXPECT_THAT(world.openedUrls, ElementsAre("https://pellimor.invalid/news"));
}

}  // namespace
}  // namespace pellimor::testing::mac
