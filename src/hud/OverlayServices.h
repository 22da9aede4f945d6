#pragma once
// What the overlays use of the engine: time, the settings, the focus helper, the flags that they share with
// the dispatcher and the mouse tap, the held keys, and where diagnostic lines go.

#include <QString>

#include <functional>

#include "engine/Globals.h"
#include "engine/HeldKeys.h"
#include "engine/UserSettings.h"
#include "platform/Clock.h"

namespace pellimor::hud {

struct OverlayServices {
    platform::Clock& clock;
    engine::UserSettings& settings;
    engine::Globals& globals;
    engine::KeyHandling& keyHandling;
    const engine::HeldKeys& heldKeys;
    std::function<void(const QString&)> diagnostics;
};

}  // namespace pellimor::hud
