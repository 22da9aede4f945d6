#pragma once
// What the current keyboard layout types for a key with no modifier and without dead-key processing, so
// that a dead accent key shows its accent.

#include "platform/Desktop.h"

namespace pellimor::platform::macos {

KeyLayout::Text LayoutTextForKey(KeyCode key);

}  // namespace pellimor::platform::macos
