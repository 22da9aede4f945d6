#pragma once
// The whole engine for tests, over a fake desktop, a fake clock, fake overlays and a fake plug-in on real
// loopback sockets: a test presses keys or calls the dispatcher and reads the lines that reached the plug-in.

#include <memory>

#include "engine/ActionClass.h"
#include "engine/DravikKeys.h"
#include "engine/Globals.h"
#include "engine/HeldKeys.h"
#include "engine/Link.h"
#include "engine/LrCPresets.h"
#include "engine/LrCommands.h"
#include "engine/SyntheticKeys.h"
#include "engine/UserSettings.h"
#include "support/FakeClock.h"
#include "support/FakeDesktop.h"
#include "support/FakeOverlays.h"
#include "support/FakeShell.h"
#include "support/Loopback.h"
#include "support/TempHome.h"

namespace pellimor::testing {

struct EngineRig {
    EngineRig();
    ~EngineRig();

    // First of all members: sockets and timers need the application.
    struct Application {
        Application() { EnsureCoreApplication(); }
    } application;

    // Makes the dispatcher over these input services (the fake ones unless a test brings the real ones).
    void StartDispatcher(engine::InputPort& inputPort);
    void StartDispatcher() { StartDispatcher(input); }
    // Connects both sides to the fake plug-in and waits until they are up; then forgets the lines so far.
    void Connect();
    QStringList TakeLines() { return commandPort.TakeLines(); }
    QStringList WaitForLines(int count) { return commandPort.WaitForLines(count); }
    void Reply(const QByteArray& bytes);  // and waits until the dispatcher has it
    platform::ProcessId LaunchLrInFront();

    TempHome home;
    FakeClock clock;
    FakeDesktop desktop{clock};
    FakeShell shell;
    FakeOverlays overlays;
    FakeInputPort input;
    PluginPort commandPort;  // the plug-in's two ports
    PluginPort replyPort;
    std::vector<QString> diagnostics;

    engine::DataFolder folder{home.paths.DataFolder, shell};
    engine::UserSettings settings{engine::TableFile(home.paths.SettingsFile, folder), shell, clock};
    engine::SyntheticKeys syntheticKeys{clock};
    engine::Globals globals;
    engine::LrCommands commands{engine::TableFile(home.paths.CommandsFile, folder), shell};
    engine::ActionClass actions{engine::TableFile(home.paths.ActionKeysFile, folder), commands, shell};
    engine::lrSocketTX tx;
    engine::lrSocketRX rx{clock};
    engine::LrCPresets presets{tx, rx, clock};
    engine::LrCSettings pluginSettings{tx, rx, settings};
    engine::HeldKeys heldKeys;
    engine::KeyHandling handling;
    std::unique_ptr<engine::DravikKeys> dispatcher;
    int repliesHandled = 0;
};

}  // namespace pellimor::testing
