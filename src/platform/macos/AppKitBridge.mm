// The AppKit side of the macOS layer: the workspace, activating Lr and hearing of activations, the
// activation policy, the main screen, scroll events as AppKit reads them and the overlays' windows. A text
// that AppKit may not have is checked before use.

#include "platform/macos/AppKitBridge.h"

#import <AppKit/AppKit.h>

#include <initializer_list>
#include <utility>

namespace {

std::function<void()>& ReopenHandler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

// Hears notifications for the watches below.
@interface PellimorNotificationTarget : NSObject
- (void)notified:(NSNotification*)notification;
@end

@implementation PellimorNotificationTarget {
  @public
    std::function<void(NSNotification*)> handler;
}
- (void)notified:(NSNotification*)notification {
    if (handler) handler(notification);
}
@end

namespace {

// A notification centre's observer, removed when the watch ends.
class Observation final : public pellimor::platform::Subscription {
  public:
    Observation(NSNotificationCenter* center, id observer) : center_(center), observer_(observer) {}
    ~Observation() override { [center_ removeObserver:observer_]; }
    Observation(const Observation&) = delete;
    Observation& operator=(const Observation&) = delete;

  private:
    NSNotificationCenter* center_;
    id observer_;
};

// Adds the observer for the names on the centre, where it hears them within the posting.
std::unique_ptr<pellimor::platform::Subscription> Observe(NSNotificationCenter* center,
                                                          std::initializer_list<NSNotificationName> names,
                                                          std::function<void(NSNotification*)> handler) {
    PellimorNotificationTarget* target = [[PellimorNotificationTarget alloc] init];
    target->handler = std::move(handler);
    for (NSNotificationName name : names)
        [center addObserver:target selector:@selector(notified:) name:name object:nil];
    return std::make_unique<Observation>(center, target);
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

namespace pellimor::platform::macos::appkit {

std::optional<std::string> FrontmostApplicationName() {
    @autoreleasepool {
        NSString* name = NSWorkspace.sharedWorkspace.frontmostApplication.localizedName;
        const char* text = name ? name.UTF8String : nullptr;
        if (!text) return std::nullopt;
        return std::string(text);
    }
}

// From macOS 14 one application no longer takes the front from another: the one in front lets it. This
// program yields what it has to Lr, and Lr's activation is asked from this program, the pair that
// NSRunningApplication.h describes at -activateFromApplication:options:. Its answer only says that the
// system allowed the request; the workspace tells when Lr is in front.
bool Activate(ProcessId pid) {
    @autoreleasepool {
        NSRunningApplication* application =
            [NSRunningApplication runningApplicationWithProcessIdentifier:static_cast<pid_t>(pid)];
        if (!application) return false;
        if (@available(macOS 14.0, *)) {
            [NSApplication.sharedApplication yieldActivationToApplication:application];
            return [application activateFromApplication:NSRunningApplication.currentApplication options:0];
        }
        // The systems before take the front for the asking, with an option that later ones drop.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
        return [application activateWithOptions:NSApplicationActivateIgnoringOtherApps];
#pragma clang diagnostic pop
    }
}

// NSWorkspace.h, at notificationCenter: the workspace's notifications come through its own centre alone.
std::unique_ptr<Subscription> WatchApplicationActivations(std::function<void(ProcessId)> activated) {
    return Observe(NSWorkspace.sharedWorkspace.notificationCenter,
                   {NSWorkspaceDidActivateApplicationNotification},
                   [activated = std::move(activated)](NSNotification* notification) {
                       NSRunningApplication* application = notification.userInfo[NSWorkspaceApplicationKey];
                       if (application) activated(application.processIdentifier);
                   });
}

// Qt hears of these notifications through the application's delegate, set when the application was made,
// before any window; the centre calls observers in the order in which they were added (seen, not promised:
// the checklist asks to look), so these run after Qt's.
std::unique_ptr<Subscription> WatchOwnActivation(std::function<void()> changed) {
    return Observe(NSNotificationCenter.defaultCenter,
                   {NSApplicationDidBecomeActiveNotification, NSApplicationDidResignActiveNotification},
                   [changed = std::move(changed)](NSNotification*) { changed(); });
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
        NSString* text = [NSString stringWithUTF8String:url.c_str()];
        NSURL* address = text ? [NSURL URLWithString:text] : nil;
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
}

}  // namespace pellimor::platform::macos::appkit
