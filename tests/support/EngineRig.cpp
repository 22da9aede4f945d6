/*
 * Builds the engine's parts over fakes and real sockets, and passes what one link reports on to
 * the dispatcher. Control starts with StartDispatcher, then Connect opens the command socket,
 * whose connection makes rx open the reply socket. The dispatcher must exist before Connect,
 * because the handlers set up in the constructor dereference it.
 */
#include "support/EngineRig.h"

namespace pellimor::testing {

namespace {

// Runs while the rig is still being built, so it may use only members declared before globals.
engine::Globals::Services GlobalServices(EngineRig& rig) {
    return {rig.desktop.AsDesktop(),
            rig.clock,
            rig.shell,
            rig.settings,
            rig.syntheticKeys,
            [&rig](const QString& line) { rig.diagnostics.push_back(line); }};
}

}  // namespace

EngineRig::EngineRig() : globals(home.paths, QStringLiteral("1.0"), GlobalServices(*this)) {
    QObject::connect(&rx, &engine::lrSocketRX::ConnectionEstablished,
                     [this] { dispatcher->SocketRXConnected(); });
    QObject::connect(&rx, &engine::lrSocketRX::RepliesReceived,
                     [this](const std::vector<engine::Reply>& replies) {
                         dispatcher->SocketRXreceivedCmd(replies);
                         // Counted after the dispatcher returns, so a wait on this number ends
                         // with the replies already handled.
                         ++repliesHandled;
                     });
    QObject::connect(&tx, &engine::lrSocketTX::ConnectionEstablished,
                     [this] { rx.ConnectRXSocket(replyPort.Port()); });
}

// A world built on the rig (pages, panels) may have queued deletions of widgets that hold the clock's timers.
EngineRig::~EngineRig() {
    DeleteQueuedObjects();
}

void EngineRig::StartDispatcher(engine::InputPort& inputPort) {
    dispatcher.reset();  // one dispatcher at a time: it owns the held keys' emptied handler
    dispatcher = std::make_unique<engine::DravikKeys>(
        engine::DravikKeys::Services{settings, globals, commands, actions, tx, rx, presets, pluginSettings,
                                     heldKeys, handling, syntheticKeys, overlays, inputPort, shell, clock,
                                     [this](const QString& line) { diagnostics.push_back(line); }});
}

void EngineRig::Connect() {
    tx.ConnectTXSocket(commandPort.Port());
    // Waits for the accepted connection too, since a client can be up before the port has taken
    // it.
    Eventually([&] { return tx.Connected() && rx.Connected() && replyPort.Accepted() > 0; });
    // Lets lines sent on connecting arrive, so that TakeLines drops them.
    RunEventsFor(std::chrono::milliseconds(20));
    commandPort.TakeLines();
}

void EngineRig::Reply(const QByteArray& bytes) {
    // Read before writing, so this reply is what raises the count.
    const int before = repliesHandled;
    replyPort.Write(bytes);
    Eventually([&] { return repliesHandled > before; });
}

platform::ProcessId EngineRig::LaunchLrInFront() {
    const auto pid = desktop.Launch(engine::Globals::LrProcessName, engine::Globals::LrAppName);
    desktop.BringToFront(pid);
    return pid;
}

}  // namespace pellimor::testing
