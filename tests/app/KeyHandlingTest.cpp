/*
 * Switches key handling from the tray menu, with Shift and Escape and from the quick menu, and
 * checks that the tray items, tray icon and status line follow. The fixture starts with a live
 * link and keys on; Switch changes the state and ExpectShown compares each view with it. Lines
 * hands out what was sent since it was last read, so each switch can be matched with its own
 * message.
 */
#include <gmock/gmock.h>

#include "AppWorld.h"

namespace pellimor::app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const QString kOffLine = QStringLiteral("show-message: Pellimor (keys are suspended)");
const QString kOnLine = QStringLiteral("show-message: Pellimor (keys are on)");

enum class Where { Menu, ShiftEscape };

const char* NameOf(Where where) {
    return where == Where::Menu ? "the menu" : "Shift and Escape";
}

class KeyHandling : public ::testing::Test {
  protected:
    KeyHandling() {
        world.LaunchLrInFront();
        world.StartAndLaunch();
        world.WaitForLink();
    }

    // Shift and Escape toggles, so on is ignored there and callers must ask for the opposite of
    // the present state. The menu has one item for each direction, and only the one that would
    // change something is enabled.
    void Switch(Where where, bool on) {
        if (where == Where::ShiftEscape) return world.PressShiftEscape();
        QAction& item = on ? world.Tray().enableItem() : world.Tray().disableItem();
        ASSERT_TRUE(item.isEnabled());
        item.trigger();
    }

    // Every view shows the same state.
    void ExpectShown(bool on) {
        EXPECT_EQ(world.app->Handling().enabled, on);
        EXPECT_EQ(world.Tray().disableItem().isEnabled(), on);
        EXPECT_EQ(world.Tray().enableItem().isEnabled(), !on);
        // QIcon has no equality operator, so the pictures are compared instead.
        EXPECT_EQ(Picture(world.Tray().StatusItem().icon()), Picture(controls::icons::TrayIcon(on)));
        EXPECT_EQ(world.StatusText(), on ? status::ConnectedText : status::OffText);
        EXPECT_EQ(world.StatusColour(), on ? status::ConnectedColour : status::OffColour);
    }

    AppWorld world;
};

TEST_F(KeyHandling, MenuIconAndStatusLineAgreeWhereverKeysAreSwitchedAndThePlugInHearsEachSwitch) {
    // Runs all four pairs of ways. Each pass ends with keys on, the state the next one needs.
    for (const Where off : {Where::Menu, Where::ShiftEscape}) {
        for (const Where on : {Where::Menu, Where::ShiftEscape}) {
            SCOPED_TRACE(std::string("off with ") + NameOf(off) + ", on with " + NameOf(on));
            Switch(off, false);
            ExpectShown(false);
            EXPECT_THAT(world.Lines(), ElementsAre(kOffLine));
            Switch(on, true);
            ExpectShown(true);
            EXPECT_THAT(world.Lines(), ElementsAre(kOnLine));
        }
    }
}

TEST_F(KeyHandling, SwitchingOffLetsGoOfHeldKeys) {
    const platform::KeyEvent down{platform::KeyEventType::KeyDown, 14, 0, 0, {}, false};
    world.app->Held().Press(14, down);
    Switch(Where::Menu, false);
    EXPECT_FALSE(world.app->Held().IsKeyDown());
}

TEST_F(KeyHandling, TheQuickMenusBoxMovesEveryViewAndSendsNothing) {
    world.app->KeySwitch().SwitchFromQuickMenu(false);
    ExpectShown(false);
    world.app->KeySwitch().SwitchFromQuickMenu(true);
    ExpectShown(true);
    // Lines was not read between the two switches, so this one check covers both.
    EXPECT_THAT(world.Lines(), IsEmpty());
}

TEST_F(KeyHandling, WhileKeysAreOffAConnectKeepsTheOffTextAndADropIsShownUntilTheNextTry) {
    Switch(Where::Menu, false);
    world.Lines();
    world.commandPort.Latest().disconnectFromHost();
    RunEventsFor(30ms);
    world.app->Dispatcher().SendAppReadyToLrC();  // the send that finds the link gone
    ASSERT_TRUE(Eventually([&] { return world.app->Watch().State() == LinkState::Disconnected; }));
    // A drop outranks the off text: keys are off here, yet the line reports the lost link.
    EXPECT_EQ(world.StatusText(), status::DisconnectedText);
    EXPECT_EQ(world.StatusColour(), status::NotConnectedColour);

    // The tick starts a new try, which ends the dropped state, so the off text is back even before
    // the link is up.
    world.Advance(LinkWatch::kFirstTick);
    EXPECT_EQ(world.StatusText(), status::OffText);
    // The count includes the connection that the fixture made.
    ASSERT_TRUE(world.commandPort.WaitForConnections(2));
    ASSERT_TRUE(Eventually([&] { return world.app->Watch().State() == LinkState::Connected; }));
    EXPECT_EQ(world.StatusText(), status::OffText);
    EXPECT_EQ(world.StatusColour(), status::OffColour);
    Switch(Where::Menu, true);
    EXPECT_EQ(world.StatusText(), status::ConnectedText);
    // The drop came before the watch had found Lr, so it does not end the program.
    EXPECT_EQ(world.terminations, 0);
}

}  // namespace
}  // namespace pellimor::app::testing
