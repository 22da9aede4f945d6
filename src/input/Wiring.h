#pragma once
// Connects the hooks' events to the dispatcher, which handles each of them inside the tap's callback.

namespace pellimor::engine {
class DravikKeys;
}

namespace pellimor::input {

class KeyboardHook;
class MouseHook;
class ScreenZones;

void ConnectToDispatcher(KeyboardHook& keyboard, MouseHook& mouse, ScreenZones& zones,
                         engine::DravikKeys& dispatcher);

}  // namespace pellimor::input
