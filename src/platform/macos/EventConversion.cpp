/*
 * Turns the raw type and event that a tap callback receives into plain KeyEvent and MouseEvent
 * records. Each conversion maps the type first and reads the event's fields only if that type
 * carries any, so a notice that the tap was disabled yields a record with nothing but its type
 * set. The event is only read, neither kept nor released. Scroll details come through the AppKit
 * bridge, which ties mouse conversion to the main thread.
 */
#include "platform/macos/EventConversion.h"

#include <mach/mach_time.h>

#include "platform/macos/AppKitBridge.h"

namespace pellimor::platform::macos {
namespace {

// The two disabled notices are mapped although no tap's mask names them: the system hands them to
// the callback regardless.
std::optional<MouseEventType> MouseEventTypeOf(CGEventType type) {
    switch (type) {
        case kCGEventTapDisabledByTimeout:
            return MouseEventType::TapDisabledByTimeout;
        case kCGEventTapDisabledByUserInput:
            return MouseEventType::TapDisabledByUserInput;
        case kCGEventLeftMouseDown:
            return MouseEventType::LeftDown;
        case kCGEventLeftMouseUp:
            return MouseEventType::LeftUp;
        case kCGEventMouseMoved:
            return MouseEventType::Moved;
        case kCGEventLeftMouseDragged:
            return MouseEventType::LeftDragged;
        case kCGEventScrollWheel:
            return MouseEventType::Scroll;
        case kCGEventOtherMouseDown:
            return MouseEventType::OtherDown;
        case kCGEventOtherMouseUp:
            return MouseEventType::OtherUp;
        default:
            return std::nullopt;
    }
}

// Falls back to Null rather than to none, since the keyboard tap's handler calls its callback for
// every type.
KeyEventType KeyEventTypeOf(CGEventType type) {
    switch (type) {
        case kCGEventTapDisabledByTimeout:
            return KeyEventType::TapDisabledByTimeout;
        case kCGEventTapDisabledByUserInput:
            return KeyEventType::TapDisabledByUserInput;
        case kCGEventKeyDown:
            return KeyEventType::KeyDown;
        case kCGEventKeyUp:
            return KeyEventType::KeyUp;
        case kCGEventFlagsChanged:
            return KeyEventType::FlagsChanged;
        default:
            return KeyEventType::Null;
    }
}

Point LocationOf(CGEventRef event) {
    const CGPoint at = CGEventGetLocation(event);
    return {at.x, at.y};
}

}  // namespace

KeyEvent KeyEventOf(CGEventType type, CGEventRef event, const Timebase& timebase) {
    KeyEvent key;
    key.type = KeyEventTypeOf(type);
    // A notice that the tap was switched off carries nothing else worth reading.
    if (!event || key.type == KeyEventType::Null || key.type == KeyEventType::TapDisabledByTimeout ||
        key.type == KeyEventType::TapDisabledByUserInput)
        return key;
    key.key = static_cast<KeyCode>(CGEventGetIntegerValueField(event, kCGKeyboardEventKeycode));
    key.flags = CGEventGetFlags(event);
    key.timestamp = timebase.StampToNanoseconds(CGEventGetTimestamp(event), mach_absolute_time());
    key.location = LocationOf(event);
    key.autoRepeat = CGEventGetIntegerValueField(event, kCGKeyboardEventAutorepeat) != 0;
    // Only the raw comparison. The keyboard tap's handler passes it through PostedMark::Tells,
    // which withholds it until a marked event has come back.
    key.postedByProgram = CGEventGetIntegerValueField(event, kCGEventSourceUserData) == kPostedByProgramMark;
    return key;
}

std::optional<MouseEvent> MouseEventOf(CGEventType type, CGEventRef event) {
    const auto mouseType = MouseEventTypeOf(type);
    if (!mouseType) return std::nullopt;
    MouseEvent mouse;
    mouse.type = *mouseType;
    // Still a record, not none: for none the mouse tap's handler returns without calling its
    // callback, which would then never hear that the tap was disabled.
    if (!event || type == kCGEventTapDisabledByTimeout || type == kCGEventTapDisabledByUserInput)
        return mouse;
    mouse.location = LocationOf(event);
    mouse.clickState = static_cast<int>(CGEventGetIntegerValueField(event, kCGMouseEventClickState));
    mouse.button = static_cast<int>(CGEventGetIntegerValueField(event, kCGMouseEventButtonNumber));
    if (type == kCGEventScrollWheel) {
        // Here location counts y downward from the main display's top-left corner, while
        // screenLocation is in AppKit's screen coordinates, with y upward, so the two must not be
        // mixed.
        const appkit::Scroll scroll = appkit::ScrollOf(event);
        mouse.scroll = scroll.info;
        mouse.screenLocation = scroll.screenLocation;
    }
    return mouse;
}

}  // namespace pellimor::platform::macos
