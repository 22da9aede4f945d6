/*
 * Checks when the watch looks for Lr, when it tries to connect and when it ends the program.
 * Advance moves the app's clock in exact steps, so a tick can be pinned between two neighbouring
 * milliseconds, while RunEventsFor and Eventually give the sockets time to work. To produce a
 * drop, the tests close the plug-in's end and then send, as the send is what notices the loss.
 */
#include <gmock/gmock.h>

#include <QTcpServer>

#include "AppWorld.h"

namespace pellimor::app::testing {
namespace {

using ::testing::Optional;

constexpr platform::KeyCode kE = 14;

// Nothing is started here, because the tests differ in whether Lr is running before Start.
class Watch : public AppWorld, public ::testing::Test {
  protected:
    // Empty until a tick has found Lr; asking does not start a search.
    std::optional<platform::ProcessId> Found() { return app->Watch().LrProcess(); }
};

TEST_F(Watch, TheFirstTickComesAfter1200MillisecondsAndFindsLrByItsProcessName) {
    const auto lr = LaunchLrInFront();
    // Launched after Lr, so a watch that took the newest program would pick the wrong one.
    desktop.Launch(QStringLiteral("Another program"), QStringLiteral("Another program"));
    Start();
    Advance(1199ms);
    EXPECT_EQ(Found(), std::nullopt);
    Advance(1ms);
    EXPECT_THAT(Found(), Optional(lr));
}

TEST_F(Watch, WhileLrIsNotRunningItLooksEvery7500MillisecondsAndNeverQuits) {
    Start();
    Advance(1200ms);
    // Lr appears just after the tick at 1200 ms has missed it, so the next look comes at 1200 +
    // 7500 = 8700 ms.
    const auto lr = LaunchLrInFront();
    Advance(7499ms);
    EXPECT_EQ(Found(), std::nullopt);
    Advance(1ms);
    EXPECT_THAT(Found(), Optional(lr));
    EXPECT_EQ(terminations, 0);
}

TEST_F(Watch, OnceLrIsFoundItChecksEverySecondAndQuitsWhenLrHasExited) {
    const auto lr = LaunchLrInFront();
    Start();
    Advance(1200ms);
    // Passes the checks at 2200, 3200 and 4200 ms with Lr still running. It quits right after the
    // last, so the exit is noticed at 5200 ms.
    Advance(3000ms);
    desktop.Quit(lr);
    Advance(999ms);
    EXPECT_EQ(terminations, 0);
    Advance(1ms);
    EXPECT_EQ(terminations, 1);
    Advance(10s);
    EXPECT_EQ(terminations, 1);  // the watch has stopped
}

TEST_F(Watch, AConnectIsTriedOnEveryTickWhileTheSendSideIsDown) {
    // Nothing listens on this port at first, so the try on the first tick fails.
    const int port = pellimor::testing::ClosedPort();
    Start(LinkPorts{port, replyPort.Port()});
    Advance(1200ms);
    RunEventsFor(30ms);
    QTcpServer plugIn;
    // The plug-in starts listening on that same port between two ticks; with Lr absent the next
    // tick is 7500 ms after the first.
    ASSERT_TRUE(plugIn.listen(QHostAddress(QHostAddress::LocalHost), static_cast<quint16>(port)));
    RunEventsFor(50ms);
    EXPECT_FALSE(plugIn.hasPendingConnections());  // no try between ticks
    Advance(7500ms);
    EXPECT_TRUE(Eventually([&] { return plugIn.hasPendingConnections(); }));
}

TEST_F(Watch, TheSendSidesConnectOpensTheKeyboardGateAndConnectsTheReceiveSide) {
    LaunchLrInFront();
    Start();
    Advance(700ms);  // past the focus cache's first answer
    WaitForLink();
    EXPECT_EQ(replyPort.Accepted(), 1);
    EXPECT_TRUE(app->Keyboard().Enabled());
    EXPECT_EQ(StatusText(), status::ConnectedText);
    EXPECT_EQ(StatusColour(), status::ConnectedColour);
}

TEST(LinkDrop, ClosesTheGateForgetsHeldKeysAndQuitsOnlyWhenLrHadBeenSeen) {
    for (const bool lrSeen : {false, true}) {
        SCOPED_TRACE(lrSeen ? "Lr seen" : "Lr not seen yet");
        // Each case gets its own world, so the count of terminations and the clock start afresh.
        AppWorld world;
        world.LaunchLrInFront();
        world.Start();
        world.WaitForLink();
        // 1200 ms reaches the first tick, which finds Lr; 700 ms stops short of it. The assertion
        // below confirms which case this is.
        world.Advance(lrSeen ? 1200ms : 700ms);
        ASSERT_EQ(world.app->Watch().LrProcess().has_value(), lrSeen);
        ASSERT_TRUE(world.app->Keyboard().Enabled());

        // Sets up a held key and mouse suppression, so that the checks below can see the drop
        // clear them.
        world.app->Held().Press(kE, platform::KeyEvent{platform::KeyEventType::KeyDown, kE, 0, 0, {}, false});
        world.app->Handling().suppressMouseEvent = true;
        world.commandPort.Latest().disconnectFromHost();
        RunEventsFor(30ms);
        world.app->Dispatcher().SendAppReadyToLrC();  // the send that finds the link gone
        ASSERT_TRUE(Eventually([&] { return world.app->Watch().State() == LinkState::Disconnected; }));

        EXPECT_EQ(world.StatusText(), status::DisconnectedText);
        EXPECT_EQ(world.StatusColour(), status::NotConnectedColour);
        EXPECT_FALSE(world.app->Keyboard().Enabled());
        EXPECT_FALSE(world.app->Held().IsKeyDown());
        EXPECT_FALSE(world.app->Handling().suppressMouseEvent);
        EXPECT_EQ(world.terminations, lrSeen ? 1 : 0);
    }
}

TEST_F(Watch, AfterADropBeforeLrWasSeenTheNextTickConnectsAgain) {
    Start();
    WaitForLink();
    commandPort.Latest().disconnectFromHost();
    RunEventsFor(30ms);
    app->Dispatcher().SendAppReadyToLrC();
    ASSERT_TRUE(Eventually([&] { return app->Watch().State() == LinkState::Disconnected; }));
    Advance(1200ms);
    EXPECT_TRUE(commandPort.WaitForConnections(2));
    EXPECT_TRUE(Eventually([&] { return app->Watch().State() == LinkState::Connected; }));
    EXPECT_EQ(StatusText(), status::ConnectedText);
    // Lr was never launched in this test, so the drop leads to a new connection and not to the end
    // of the program.
    EXPECT_EQ(terminations, 0);
}

}  // namespace
}  // namespace pellimor::app::testing
