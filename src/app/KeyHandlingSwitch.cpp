/*
 * Keeps no copy of the state: On and both switches work directly on the shared handling_.enabled.
 * A switch to the value already held returns early, so Changed follows real changes only.
 */
#include "app/KeyHandlingSwitch.h"

#include "engine/DravikKeys.h"
#include "engine/HeldKeys.h"
#include "input/KeyboardHook.h"

namespace pellimor::app {

KeyHandlingSwitch::KeyHandlingSwitch(engine::KeyHandling& handling, engine::DravikKeys& dispatcher,
                                     input::KeyboardHook& keyboardHook)
    : handling_(handling), dispatcher_(dispatcher) {
    // The hook has flipped the state itself, and the dispatcher hears the same signal.
    connect(&keyboardHook, &input::KeyboardHook::TogglePLMEnabled, this,
            [this] { emit Changed(handling_.enabled); });
}

bool KeyHandlingSwitch::On() const {
    return handling_.enabled;
}

void KeyHandlingSwitch::SwitchFromMenu(bool on) {
    if (on == handling_.enabled) return;
    // The flag is written first, so that the dispatcher's handler and the slots of Changed find
    // the new state.
    handling_.enabled = on;
    dispatcher_.KeyboardHook_TogglePLMEnabled();
    emit Changed(on);
}

void KeyHandlingSwitch::SwitchFromQuickMenu(bool on) {
    if (on == handling_.enabled) return;
    handling_.enabled = on;
    emit Changed(on);
}

}  // namespace pellimor::app
