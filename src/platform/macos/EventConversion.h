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

// Whether the system keeps a source's user data on an event posted where hardware events enter is documented
// nowhere: CGEventSource.h, at CGEventSourceSetUserData, says only that every event made from the source
// carries it. Were the mark trusted and lost, every replayed key would be taken for a new press of the
// user's, and replayed again, for ever. So it tells whether an event is the program's own only once one
// posted event has come back with it; until then it tells nothing, and the list of expected events decides
// alone.
class PostedMark {
  public:
    std::optional<bool> Tells(std::optional<bool> marked) {
        if (marked == true) seenOnReturn_ = true;
        return seenOnReturn_ ? marked : std::nullopt;
    }

  private:
    bool seenOnReturn_ = false;
};

// Any type that the keyboard tap does not ask for reads as a null event.
KeyEvent KeyEventOf(CGEventType type, CGEventRef event, const Timebase& timebase);
// None for a type that the mouse taps do not ask for.
std::optional<MouseEvent> MouseEventOf(CGEventType type, CGEventRef event);

}  // namespace pellimor::platform::macos
