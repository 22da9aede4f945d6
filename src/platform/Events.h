#pragma once
// Plain event records that pass between the desktop layer and the program: keys, mice, screens.
// Keys are macOS virtual key codes on every platform; locations carry their coordinate system in their name.

#include <cstdint>
#include <optional>

namespace pellimor::platform {

using KeyCode = std::uint16_t;
using Nanoseconds = std::uint64_t;  // since system start-up, as event timestamps are

// Device-independent modifier bits, as the system reports them in an event's flags.
enum ModifierFlag : std::uint64_t {
    kShiftFlag = 0x20000,
    kControlFlag = 0x40000,
    kOptionFlag = 0x80000,
    kCommandFlag = 0x100000,
};

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// What a tap answers for an event: let it go on to the frontmost application, or delete it.
enum class Verdict { Pass, Swallow };

enum class KeyEventType : std::int32_t {
    Null = 0,
    KeyDown = 10,
    KeyUp = 11,
    FlagsChanged = 12,
    TapDisabledByTimeout = -2,    // the system switched the tap off: its callback took too long
    TapDisabledByUserInput = -1,  // the system switched the tap off at the user's request
};

struct KeyEvent {
    KeyEventType type = KeyEventType::Null;
    KeyCode key = 0;          // for a flags-changed event, the modifier key's code
    std::uint64_t flags = 0;  // the event's own modifier flags
    Nanoseconds timestamp = 0;
    Point location;  // global display coordinates: top-left origin, y downward
    bool autoRepeat = false;
    // Whether this program posted it, where the platform marks what it posts; none where it cannot tell.
    std::optional<bool> postedByProgram = std::nullopt;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

enum class MouseEventType : std::int32_t {
    TapDisabledByTimeout = -2,
    TapDisabledByUserInput = -1,
    LeftDown = 1,
    LeftUp = 2,
    Moved = 5,
    LeftDragged = 6,
    Scroll = 22,
    OtherDown = 25,
    OtherUp = 26,
};

enum class ScrollPhase : std::int32_t {
    None = 0,
    Began = 1,
    Stationary = 2,
    Changed = 4,
    Ended = 8,
    Cancelled = 16,
    MayBegin = 32,
};

struct ScrollInfo {
    double deltaX = 0;
    double deltaY = 0;
    bool precise = false;  // a trackpad or similar device, rather than a wheel that scrolls by lines
    ScrollPhase phase = ScrollPhase::None;
    ScrollPhase momentumPhase = ScrollPhase::None;
    bool invertedFromDevice = false;  // natural scrolling
    friend bool operator==(const ScrollInfo&, const ScrollInfo&) = default;
};

struct MouseEvent {
    MouseEventType type = MouseEventType::Moved;
    Point location;        // global display coordinates: top-left origin, y downward
    Point screenLocation;  // screen coordinates: bottom-left origin, y upward (scroll events)
    int clickState = 0;    // 1 single, 2 double, ...
    int button = 0;        // 0 left, 1 right, 2 middle, 3 back, 4 forward
    ScrollInfo scroll;
    friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

}  // namespace pellimor::platform
