#pragma once
// One event tap of the system, on the main run loop in its common modes, so that its callback runs on the
// main thread also while a menu tracks or a modal dialog runs. The access watch switches it on and off.
// Destroying it takes it off the run loop and out of the system.

#include <CoreGraphics/CoreGraphics.h>

#include <functional>
#include <memory>

#include "platform/Desktop.h"
#include "platform/macos/AccessWatch.h"
#include "platform/macos/CfRef.h"

namespace pellimor::platform::macos {

struct TapSettings {
    CGEventTapLocation location;
    CGEventTapPlacement placement;
    CGEventTapOptions options;
    CGEventMask events;
    friend bool operator==(const TapSettings&, const TapSettings&) = default;
};

constexpr CGEventMask MaskOf(std::initializer_list<CGEventType> types) {
    CGEventMask mask = 0;
    for (const CGEventType type : types)
        mask |= CGEventMask{1} << type;
    return mask;
}

// All three where events enter the user's session, ahead of the taps already there.
inline constexpr TapSettings kKeyboardTapSettings{
    kCGSessionEventTap, kCGHeadInsertEventTap, kCGEventTapOptionDefault,
    MaskOf({kCGEventKeyDown, kCGEventKeyUp, kCGEventFlagsChanged})};
// Only what the program may swallow passes through an active tap, which the system waits for.
inline constexpr TapSettings kActiveMouseTapSettings{
    kCGSessionEventTap, kCGHeadInsertEventTap, kCGEventTapOptionDefault,
    MaskOf({kCGEventLeftMouseDown, kCGEventScrollWheel, kCGEventOtherMouseDown, kCGEventOtherMouseUp})};
// Every move of the mouse comes here, and the system does not wait for a listen-only tap.
inline constexpr TapSettings kListenMouseTapSettings{
    kCGSessionEventTap, kCGHeadInsertEventTap, kCGEventTapOptionListenOnly,
    MaskOf({kCGEventLeftMouseUp, kCGEventMouseMoved, kCGEventLeftMouseDragged})};

class EventTap final : public Tap {
  public:
    // The event to let go on, or null to delete it.
    using Handler = std::function<CGEventRef(CGEventType type, CGEventRef event)>;

    // None when the system refuses the tap or any of its events: the program has not been granted input
    // access yet, or the user has taken it away and not given it back.
    static std::unique_ptr<EventTap> Create(const TapSettings& settings, AccessWatch& watch, Handler handler);
    ~EventTap() override;
    EventTap(const EventTap&) = delete;
    EventTap& operator=(const EventTap&) = delete;

    // Once the watch has found the access still there.
    void Enable() override;

  private:
    EventTap(AccessWatch& watch, Handler handler) : watch_(watch), handler_(std::move(handler)) {}
    static CGEventRef Callback(CGEventTapProxy proxy, CGEventType type, CGEventRef event, void* tap);

    AccessWatch& watch_;
    Handler handler_;
    CfRef<CFMachPortRef> port_;
    CfRef<CFRunLoopSourceRef> source_;
};

}  // namespace pellimor::platform::macos
