#include "platform/macos/EventTap.h"

namespace pellimor::platform::macos {

std::unique_ptr<EventTap> EventTap::Create(const TapSettings& settings, Handler handler) {
    // Made first, so that the system is handed the address that the callback will find.
    std::unique_ptr<EventTap> tap(new EventTap(std::move(handler)));
    tap->port_ =
        CfRef<CFMachPortRef>(CGEventTapCreate(settings.location, settings.placement, settings.options,
                                              settings.events, &EventTap::Callback, tap.get()));
    if (!tap->port_) return nullptr;
    tap->source_ =
        CfRef<CFRunLoopSourceRef>(CFMachPortCreateRunLoopSource(kCFAllocatorDefault, tap->port_.get(), 0));
    if (!tap->source_) return nullptr;
    CFRunLoopAddSource(CFRunLoopGetMain(), tap->source_.get(), kCFRunLoopCommonModes);
    CGEventTapEnable(tap->port_.get(), true);
    return tap;
}

EventTap::~EventTap() {
    if (source_) CFRunLoopRemoveSource(CFRunLoopGetMain(), source_.get(), kCFRunLoopCommonModes);
    if (port_) {
        CGEventTapEnable(port_.get(), false);
        CFMachPortInvalidate(port_.get());
    }
}

void EventTap::Enable() {
    CGEventTapEnable(port_.get(), true);
}

// Nothing may unwind into the system's frames: an event whose handling failed goes on unchanged.
CGEventRef EventTap::Callback(CGEventTapProxy, CGEventType type, CGEventRef event, void* tap) {
    try {
        return static_cast<EventTap*>(tap)->handler_(type, event);
    } catch (...) {
        return event;
    }
}

}  // namespace pellimor::platform::macos
