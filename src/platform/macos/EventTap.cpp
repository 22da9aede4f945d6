#include "platform/macos/EventTap.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace pellimor::platform::macos {
namespace {

// Without the user's grant the system drops the key events from a tap's mask and makes the tap all the
// same, with what is left. Such a tap is not the one asked for. A list that cannot be read tells nothing.
bool SystemKeptEveryEvent(const TapSettings& settings) {
    std::uint32_t count = 0;
    if (CGGetEventTapList(0, nullptr, &count) != kCGErrorSuccess) return true;
    std::vector<CGEventTapInformation> taps(count);
    if (CGGetEventTapList(count, taps.data(), &count) != kCGErrorSuccess) return true;
    taps.resize(std::min<std::size_t>(count, taps.size()));
    const pid_t self = getpid();
    return std::none_of(taps.begin(), taps.end(), [&](const CGEventTapInformation& tap) {
        const bool ours = tap.tappingProcess == self && tap.tapPoint == settings.location &&
                          tap.options == settings.options && (tap.eventsOfInterest & ~settings.events) == 0;
        return ours && tap.eventsOfInterest != settings.events;
    });
}

}  // namespace

std::unique_ptr<EventTap> EventTap::Create(const TapSettings& settings, AccessWatch& watch, Handler handler) {
    if (watch.Withdrawn()) return nullptr;
    // Made first, so that the system is handed the address that the callback will find.
    std::unique_ptr<EventTap> tap(new EventTap(watch, std::move(handler)));
    tap->port_ =
        CfRef<CFMachPortRef>(CGEventTapCreate(settings.location, settings.placement, settings.options,
                                              settings.events, &EventTap::Callback, tap.get()));
    if (!tap->port_ || !SystemKeptEveryEvent(settings)) return nullptr;
    tap->source_ =
        CfRef<CFRunLoopSourceRef>(CFMachPortCreateRunLoopSource(kCFAllocatorDefault, tap->port_.get(), 0));
    if (!tap->source_) return nullptr;
    CFRunLoopAddSource(CFRunLoopGetMain(), tap->source_.get(), kCFRunLoopCommonModes);
    if (!watch.Admit(tap->port_.get())) return nullptr;
    return tap;
}

EventTap::~EventTap() {
    if (port_) watch_.Forget(port_.get());
    if (source_) CFRunLoopRemoveSource(CFRunLoopGetMain(), source_.get(), kCFRunLoopCommonModes);
    if (port_) {
        CGEventTapEnable(port_.get(), false);
        CFMachPortInvalidate(port_.get());
    }
}

void EventTap::Enable() {
    watch_.SwitchOnAgain(port_.get());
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
