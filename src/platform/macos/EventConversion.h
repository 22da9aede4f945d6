#pragma once
// The system's events as the program's plain records.

#include <CoreGraphics/CoreGraphics.h>

#include <optional>

#include "platform/Events.h"
#include "platform/macos/Timebase.h"

namespace pellimor::platform::macos {

// Any type that the keyboard tap does not ask for reads as a null event.
KeyEvent KeyEventOf(CGEventType type, CGEventRef event, const Timebase& timebase);
// None for a type that the mouse taps do not ask for.
std::optional<MouseEvent> MouseEventOf(CGEventType type, CGEventRef event);

}  // namespace pellimor::platform::macos
