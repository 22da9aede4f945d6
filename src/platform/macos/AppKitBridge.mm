// The AppKit side of the macOS layer: the workspace, the activation policy, the main screen, scroll events
// as AppKit reads them and the overlays' windows.

#include "platform/macos/AppKitBridge.h"

#import <AppKit/AppKit.h>

namespace {

std::function<void()>& ReopenHandler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

// Receives the reopen event in place of the application's delegate, which belongs to Qt.
@interface PellimorReopenTarget : NSObject
- (void)handleReopen:(NSAppleEventDescriptor*)event withReplyEvent:(NSAppleEventDescriptor*)reply;
@end

@implementation PellimorReopenTarget
- (void)handleReopen:(NSAppleEventDescriptor*)event withReplyEvent:(NSAppleEventDescriptor*)reply {
    (void)event;
    (void)reply;
    if (ReopenHandler()) ReopenHandler()();
}
@end

namespace {

// Marks the tracking area that this layer added, so that a window shown again gets no second one.
NSString* const kHoverAreaMarker = @"PellimorHoverArea";

}  // namespace

namespace pellimor::platform::macos::appkit {

std::optional<std::string> FrontmostApplicationName() {
    @autoreleasepool {
        NSString* name = NSWorkspace.sharedWorkspace.frontmostApplication.localizedName;
        if (!name) return std::nullopt;
        return std::string(name.UTF8String);
    }
}

bool Activate(ProcessId pid) {
    @autoreleasepool {
        NSRunningApplication* application =
            [NSRunningApplication runningApplicationWithProcessIdentifier:static_cast<pid_t>(pid)];
        return application && [application activateWithOptions:NSApplicationActivateIgnoringOtherApps];
    }
}

void SetActivationPolicy(ActivationPolicy policy) {
    [NSApplication.sharedApplication setActivationPolicy:policy == ActivationPolicy::Regular
                                                             ? NSApplicationActivationPolicyRegular
                                                             : NSApplicationActivationPolicyAccessory];
}

void OnReopen(std::function<void()> reopened) {
    ReopenHandler() = std::move(reopened);
    static PellimorReopenTarget* const target = [[PellimorReopenTarget alloc] init];
    [[NSAppleEventManager sharedAppleEventManager] setEventHandler:target
                                                       andSelector:@selector(handleReopen:withReplyEvent:)
                                                     forEventClass:kCoreEventClass
                                                        andEventID:kAEReopenApplication];
}

bool OpenUrl(const std::string& url) {
    @autoreleasepool {
        NSURL* address = [NSURL URLWithString:[NSString stringWithUTF8String:url.c_str()]];
        return address && [NSWorkspace.sharedWorkspace openURL:address];
    }
}

std::optional<MainScreen> CurrentMainScreen() {
    @autoreleasepool {
        NSScreen* screen = NSScreen.mainScreen;
        if (!screen) return std::nullopt;
        const NSRect frame = screen.frame;
        NSNumber* number = screen.deviceDescription[@"NSScreenNumber"];
        return MainScreen{{frame.origin.x, frame.origin.y, frame.size.width, frame.size.height},
                          number ? number.unsignedIntValue : 0U};
    }
}

Scroll ScrollOf(CGEventRef event) {
    @autoreleasepool {
        NSEvent* scroll = [NSEvent eventWithCGEvent:event];
        if (!scroll) return {};
        Scroll reading;
        reading.info.deltaX = scroll.scrollingDeltaX;
        reading.info.deltaY = scroll.scrollingDeltaY;
        reading.info.precise = scroll.hasPreciseScrollingDeltas;
        // AppKit's phases are the same bits as the program's.
        reading.info.phase = static_cast<ScrollPhase>(scroll.phase);
        reading.info.momentumPhase = static_cast<ScrollPhase>(scroll.momentumPhase);
        reading.info.invertedFromDevice = scroll.isDirectionInvertedFromDevice;
        const NSPoint at = scroll.locationInWindow;
        reading.screenLocation = {at.x, at.y};
        return reading;
    }
}

void FloatOnEverySpace(std::uintptr_t nativeView) {
    NSView* view = (__bridge NSView*)reinterpret_cast<void*>(nativeView);
    NSWindow* window = view.window;
    if (!window) return;
    window.level = NSFloatingWindowLevel;
    window.collectionBehavior = window.collectionBehavior | NSWindowCollectionBehaviorCanJoinAllSpaces |
                                NSWindowCollectionBehaviorFullScreenAuxiliary;
    window.hidesOnDeactivate = NO;
    // Lr is in front whenever an overlay shows: the pointer must be tracked while this program is inactive.
    NSView* content = window.contentView;
    for (NSTrackingArea* area in content.trackingAreas) {
        if (area.userInfo[kHoverAreaMarker]) return;
    }
    NSTrackingArea* hover =
        [[NSTrackingArea alloc] initWithRect:NSZeroRect
                                     options:NSTrackingMouseEnteredAndExited | NSTrackingMouseMoved |
                                             NSTrackingActiveAlways | NSTrackingInVisibleRect
                                       owner:content
                                    userInfo:@{
                                        kHoverAreaMarker : @YES
                                    }];
    [content addTrackingArea:hover];
}

}  // namespace pellimor::platform::macos::appkit
