#include "platform/macos/MacDesktop.h"

#include <ApplicationServices/ApplicationServices.h>
#include <IOKit/hidsystem/IOHIDLib.h>

#include <limits>

#include "platform/macos/AppKitBridge.h"
#include "platform/macos/AxTree.h"
#include "platform/macos/CfRef.h"
#include "platform/macos/EventConversion.h"
#include "platform/macos/EventTap.h"
#include "platform/macos/Layout.h"
#include "platform/macos/ProcessTable.h"

namespace pellimor::platform::macos {
namespace {

// Lr answers an accessibility call in far less; a busy Lr must not hold the program up for long.
constexpr float kAccessibilityTimeoutSeconds = 0.25f;

CGEventRef Answer(CGEventRef event, Verdict verdict) {
    return verdict == Verdict::Pass ? event : nullptr;
}

}  // namespace

MacDesktop::MacDesktop(std::chrono::milliseconds accessWatchPeriod)
    : timebase_(Timebase::OfThisMachine()), accessWatch_(accessWatchPeriod) {
    const CfRef<AXUIElementRef> everyElement(AXUIElementCreateSystemWide());
    if (everyElement) AXUIElementSetMessagingTimeout(everyElement.get(), kAccessibilityTimeoutSeconds);
}

MacDesktop::~MacDesktop() = default;

std::unique_ptr<Tap> MacDesktop::CreateKeyboardTap(KeyTapCallback callback) {
    return EventTap::Create(kKeyboardTapSettings, accessWatch_,
                            [callback = std::move(callback), timebase = timebase_, &mark = postedMark_](
                                CGEventType type, CGEventRef event) {
                                KeyEvent key = KeyEventOf(type, event, timebase);
                                key.postedByProgram = mark.Tells(key.postedByProgram);
                                return Answer(event, callback(key));
                            });
}

std::unique_ptr<Tap> MacDesktop::CreateMouseTap(TapMode mode, MouseTapCallback callback) {
    const bool active = mode == TapMode::Active;
    return EventTap::Create(active ? kActiveMouseTapSettings : kListenMouseTapSettings, accessWatch_,
                            [callback = std::move(callback), active](CGEventType type, CGEventRef event) {
                                const auto mouse = MouseEventOf(type, event);
                                if (!mouse) return event;
                                const Verdict verdict = callback(*mouse);
                                return active ? Answer(event, verdict) : event;
                            });
}

// A new event from the state of the login session, which the header of event sources advises for a program
// that posts from within one (the HID system's state is for daemons and drivers), with exactly the flags
// asked for: a shortcut's key-up carries none, and a replayed key its own. A flags-changed event says by its
// flags alone whether its key went down. The system stamps the event with the time of posting, and the
// source marks it as this program's.
void MacDesktop::PostKeyEvent(const KeyEvent& event) {
    const CfRef<CGEventSourceRef> source(CGEventSourceCreate(kCGEventSourceStateCombinedSessionState));
    CGEventSourceSetUserData(source.get(), kPostedByProgramMark);
    const bool down = event.type == KeyEventType::KeyDown;
    const CfRef<CGEventRef> posted(CGEventCreateKeyboardEvent(source.get(), event.key, down));
    if (!posted) return;
    if (event.type == KeyEventType::FlagsChanged) CGEventSetType(posted.get(), kCGEventFlagsChanged);
    CGEventSetFlags(posted.get(), event.flags);
    CGEventPost(kCGHIDEventTap, posted.get());
}

// The keys held at this moment, whatever event is being handled.
std::uint64_t MacDesktop::CurrentModifierFlags() const {
    return CGEventSourceFlagsState(kCGEventSourceStateCombinedSessionState);
}

std::optional<Rect> MacDesktop::MainScreenFrame() const {
    const auto screen = appkit::CurrentMainScreen();
    if (!screen) return std::nullopt;
    return screen->frame;
}

std::uint64_t MacDesktop::MainScreenId() const {
    const auto screen = appkit::CurrentMainScreen();
    return screen ? screen->id : 0;
}

// In points, as the global coordinates are: the display's pixels differ on a Retina display.
double MacDesktop::MainDisplayHeight() const {
    return CGDisplayBounds(CGMainDisplayID()).size.height;
}

Point MacDesktop::PointerLocation() const {
    const CfRef<CGEventRef> now(CGEventCreate(nullptr));
    if (!now) return {};
    const CGPoint at = CGEventGetLocation(now.get());
    return {at.x, at.y};
}

// The main display's top-left corner is the origin of the global coordinates.
void MacDesktop::MoveCursorTo(Point globalLocation) {
    CGDisplayMoveCursorToPoint(CGMainDisplayID(), CGPoint{globalLocation.x, globalLocation.y});
}

std::vector<ProcessId> MacDesktop::ProcessesNamed(const QString& name) const {
    return macos::ProcessesNamed(name);
}

bool MacDesktop::IsRunning(ProcessId pid) const {
    return IsProcessRunning(pid);
}

std::optional<QString> MacDesktop::FrontmostApplicationName() const {
    const auto name = appkit::FrontmostApplicationName();
    if (!name) return std::nullopt;
    return QString::fromStdString(*name);
}

bool MacDesktop::Activate(ProcessId pid) {
    return appkit::Activate(pid);
}

void MacDesktop::SetActivationPolicy(ActivationPolicy policy) {
    appkit::SetActivationPolicy(policy);
}

void MacDesktop::OnReopen(std::function<void()> reopened) {
    appkit::OnReopen(std::move(reopened));
}

std::unique_ptr<Subscription> MacDesktop::WatchActivations(std::function<void(ProcessId)> activated) {
    return appkit::WatchApplicationActivations(std::move(activated));
}

bool MacDesktop::OpenUrl(const QString& url) {
    return appkit::OpenUrl(url.toStdString());
}

bool MacDesktop::HasPostEventAccess() const {
    return IOHIDCheckAccess(kIOHIDRequestTypePostEvent) == kIOHIDAccessTypeGranted;
}

void MacDesktop::RequestPostEventAccess() {
    IOHIDRequestAccess(kIOHIDRequestTypePostEvent);
}

bool MacDesktop::IsTrustedForAccessibility(bool prompt) {
    const void* keys[] = {kAXTrustedCheckOptionPrompt};
    const void* values[] = {prompt ? kCFBooleanTrue : kCFBooleanFalse};
    const CfRef<CFDictionaryRef> options(CFDictionaryCreate(kCFAllocatorDefault, keys, values, 1,
                                                            &kCFTypeDictionaryKeyCallBacks,
                                                            &kCFTypeDictionaryValueCallBacks));
    return AXIsProcessTrustedWithOptions(options.get());
}

void MacDesktop::OnAccessWithdrawn(std::function<void()> withdrawn) {
    accessWatch_.OnWithdrawn(std::move(withdrawn));
}

AxElementRef MacDesktop::ApplicationElement(ProcessId pid) {
    return AxApplicationElement(pid);
}

std::optional<std::vector<AxElementRef>> MacDesktop::Children(const AxElementRef& element) {
    return AxChildren(element);
}

std::optional<QString> MacDesktop::Role(const AxElementRef& element) {
    return AxRole(element);
}

std::optional<QString> MacDesktop::Title(const AxElementRef& element) {
    return AxTitle(element);
}

bool MacDesktop::Press(const AxElementRef& element) {
    return AxPress(element);
}

KeyLayout::Text MacDesktop::TextForKey(KeyCode key) {
    return LayoutTextForKey(key);
}

// Key code 0 is the A key; only a number too large for a key code is none.
std::optional<KeyCode> MacDesktop::KeyOfWindowEvent(std::uint32_t, std::uint32_t nativeVirtualKey) const {
    if (nativeVirtualKey > std::numeric_limits<KeyCode>::max()) return std::nullopt;
    return static_cast<KeyCode>(nativeVirtualKey);
}

}  // namespace pellimor::platform::macos
