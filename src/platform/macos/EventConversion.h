#pragma once
// The system's events as the program's plain records.

#include <CoreGraphics/CoreGraphics.h>

#include <cstdint>
#include <optional>

#include "platform/Events.h"
#include "platform/macos/Timebase.h"

namespace pellimor::platform::macos {

// What this program writes on the source of every event that it posts, so that it knows them again.
inline constexpr std::int64_t kPostedByProgramMark = 0x50656c6c696d6f72;

// Any type that the keyboard tap does not ask for reads as a null event.
KeyEvent KeyEventOf(CGEventType type, CGEventRef event, const Timebase& timebase);
// None for a type that the mouse taps do not ask for.
std::optional<MouseEvent> MouseEventOf(CGEventType type, CGEventRef event);

}  // namespace pellimor::platform::macos
