#pragma once
// The engine pieces that the input layer works with, over a fake desktop and clock, with Lr running in front
// in its working module: what the keyboard, mouse and service tests share.

#include <gmock/gmock.h>

#include <QString>

#include <string>
#include <vector>

#include "engine/ActionClass.h"
#include "engine/Globals.h"
#include "engine/HeldKeys.h"
#include "engine/KeyNames.h"
#include "engine/LrCommands.h"
#include "engine/SyntheticKeys.h"
#include "engine/UserSettings.h"
#include "support/FakeClock.h"
#include "support/FakeDesktop.h"
#include "support/FakeShell.h"
#include "support/QtMatchers.h"
#include "support/TempHome.h"

namespace pellimor::input::testing {

using namespace std::chrono_literals;
using engine::ModifierKeyTypes;
using platform::KeyCode;
using platform::KeyEvent;
using platform::KeyEventType;

inline KeyCode Code(const char* name) {
    const auto code = engine::keynames::CodeOf(QString::fromLatin1(name));
    EXPECT_TRUE(code.has_value()) << name;
    return code.value_or(0);
}

inline std::string Name(KeyCode key) {
    return engine::keynames::NameOf(key).toStdString();
}

// An action that runs an Lr function: the kind does not matter to the taps, only the key and modifier.
inline engine::Action FunctionAction(const char* key, ModifierKeyTypes modifier) {
    engine::Action action;
    action.Key = QString::fromLatin1(key);
    action.Modifier = modifier;
    action.Kind = engine::ActionTypes::LrFunction;
    action.Function = {QStringLiteral("Reset all"), QStringLiteral("reset-all"), false};
    return action;
}

struct InputWorld {
    InputWorld() {
        lr = desktop.Launch(engine::Globals::LrProcessName, engine::Globals::LrAppName);
        desktop.BringToFront(lr);
        // The dispatcher starts the focus cache at start-up; by the first key it has long run.
        globals.LrHasFocusWatch().Start();
        clock.Advance(1s);
    }

    void Say(const QString& line) { diagnostics.push_back(line.toStdString()); }

    pellimor::testing::TempHome home;
    pellimor::testing::FakeClock clock;
    pellimor::testing::FakeDesktop desktop{clock};
    pellimor::testing::FakeShell shell;
    engine::DataFolder folder{home.paths.DataFolder, shell};
    engine::UserSettings settings{engine::TableFile(home.paths.SettingsFile, folder), shell, clock};
    engine::SyntheticKeys syntheticKeys{clock};
    std::vector<std::string> diagnostics;
    engine::Globals globals{home.paths,
                            QStringLiteral("1.0"),
                            {desktop.AsDesktop(), clock, shell, settings, syntheticKeys,
                             [this](const QString& line) { Say(line); }}};
    engine::LrCommands commands{engine::TableFile(home.paths.CommandsFile, folder), shell};
    engine::ActionClass actions{engine::TableFile(home.paths.ActionKeysFile, folder), commands, shell};
    engine::HeldKeys heldKeys;
    engine::KeyHandling handling;
    platform::ProcessId lr = 0;
};

}  // namespace pellimor::input::testing
