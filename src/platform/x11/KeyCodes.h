#pragma once
// The keys of a Mac keyboard by their position: macOS virtual key codes, as the program names keys, against
// the X keycodes of the evdev keycode set, which every current X server uses.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/Events.h"

namespace pellimor::platform::x11 {

using XKeycode = std::uint8_t;

struct KeyPosition {
    KeyCode mac;
    XKeycode x;
};

// One row per X keycode that a Mac key code stands for. A Mac code appears once, except where a PC key and
// a Mac key share a place (the row that comes first is the one posted).
std::span<const KeyPosition> KeyPositions();

std::optional<KeyCode> MacKeyOf(XKeycode keycode);
std::optional<XKeycode> XKeycodeOf(KeyCode key);

// The keys that macOS reports as flags-changed events rather than as key-downs and key-ups.
bool IsModifierKey(KeyCode key);
// The modifier flag that a modifier key sets; none for Caps Lock and for other keys.
std::optional<std::uint64_t> FlagOfModifierKey(KeyCode key);

// The left-hand key that sets each of the four flags, for posting.
inline constexpr KeyCode kShiftKey = 56;
inline constexpr KeyCode kControlKey = 59;
inline constexpr KeyCode kOptionKey = 58;
inline constexpr KeyCode kCommandKey = 55;

}  // namespace pellimor::platform::x11
