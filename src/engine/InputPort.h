#pragma once
// What the dispatcher asks of the input layer above it: the screen zone under a point, the main screen's
// rectangle, the cursor, and pressing Lr's Auto button.

#include "platform/Events.h"

namespace pellimor::engine {

class InputPort {
  public:
    virtual ~InputPort() = default;
    // 1 to 3 the thirds below the top quarter of the main screen, left to right; 4 the top quarter.
    virtual int GetHSLZone(platform::Point globalLocation) = 0;
    // The main screen's frame in screen coordinates (bottom-left origin), whole numbers.
    virtual platform::Rect ScreenBounds() const = 0;
    virtual void SaveCursorPosition(platform::Point globalLocation) = 0;
    virtual void RestoreCursorPosition() = 0;
    // Presses Lr's Auto button, or falls back to its shortcut; returns before that has finished.
    virtual void ClickAutoButton() = 0;
};

}  // namespace pellimor::engine
