#pragma once
// A fake of the system calls that the macOS layer makes, so that its C++ part runs in tests off a Mac.
// The fake keeps a small world (taps, a run loop, events, processes, a keyboard layout, accessibility
// trees) and counts every reference, so that a test can tell that the layer released what it owned.

#include <ApplicationServices/ApplicationServices.h>
#include <Carbon/Carbon.h>
#include <IOKit/hidsystem/IOHIDLib.h>
#include <mach/mach_time.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/macos/AppKitBridge.h"

// What every fake CoreFoundation object is. The world's objects live until the world is reset; the
// layer's live until their last reference is released.
struct FakeCfObject {
    explicit FakeCfObject(CFTypeID typeId);
    virtual ~FakeCfObject();
    FakeCfObject(const FakeCfObject&) = delete;
    FakeCfObject& operator=(const FakeCfObject&) = delete;
    CFTypeID typeId;
    int references = 1;
    int worldReferences = 0;  // the references that the world itself holds
};

struct __CFString final : FakeCfObject {
    explicit __CFString(std::u16string value);
    std::u16string text;
};

struct __CFArray final : FakeCfObject {
    explicit __CFArray(std::vector<CFTypeRef> retained);
    ~__CFArray() override;
    std::vector<CFTypeRef> values;
};

struct __CFData final : FakeCfObject {
    explicit __CFData(std::vector<UInt8> content);
    std::vector<UInt8> bytes;
};

struct __CFBoolean final : FakeCfObject {
    explicit __CFBoolean(bool v);
    bool value;
};

struct __CFDictionary final : FakeCfObject {
    __CFDictionary();
    ~__CFDictionary() override;
    std::vector<std::pair<CFTypeRef, CFTypeRef>> entries;
};

struct __CFRunLoop final : FakeCfObject {
    __CFRunLoop();
};

struct __CFMachPort final : FakeCfObject {
    __CFMachPort();
    CGEventTapLocation location = kCGHIDEventTap;
    CGEventTapPlacement placement = kCGHeadInsertEventTap;
    CGEventTapOptions options = kCGEventTapOptionDefault;
    CGEventMask events = 0;
    CGEventTapCallBack callback = nullptr;
    void* userInfo = nullptr;
    std::atomic<bool> enabled = false;  // switched on and off from the access watch's thread too
    bool invalidated = false;
    std::atomic<int> enables = 0;  // how often it was switched on
};

struct __CFRunLoopSource final : FakeCfObject {
    explicit __CFRunLoopSource(CFMachPortRef retainedPort);
    ~__CFRunLoopSource() override;
    CFMachPortRef port;
};

struct __CGEvent final : FakeCfObject {
    __CGEvent();
    CGEventType type = kCGEventNull;
    std::map<CGEventField, int64_t> fields;
    CGEventFlags flags = 0;
    CGEventTimestamp timestamp = 0;
    CGPoint location{0, 0};
    std::optional<CGEventSourceStateID> sourceState;  // of the source it was made from
};

struct __CGEventSource final : FakeCfObject {
    explicit __CGEventSource(CGEventSourceStateID s);
    CGEventSourceStateID state;
    int64_t userData = 0;  // what every event made from it carries
};

struct __AXUIElement final : FakeCfObject {
    __AXUIElement();
    ~__AXUIElement() override;
    std::optional<std::u16string> role;
    CFTypeRef title = nullptr;             // any value, as an application may answer anything; retained
    std::vector<AXUIElementRef> children;  // retained
    bool childrenReadable = true;
    bool handsOverValueOnFailure = false;  // a failed read that still gives a value, which must be released
    AXError pressResult = kAXErrorSuccess;
    int presses = 0;
    std::optional<float> messagingTimeout;
};

struct __TISInputSource final : FakeCfObject {
    explicit __TISInputSource(CFDataRef retainedLayout);
    ~__TISInputSource() override;
    CFDataRef layout;
};

namespace pellimor::testing::mac {

// A value of the world that the layer's access watch reads on its own thread while a test changes it.
template <typename T>
class Shared {
  public:
    Shared(T value = {}) : value_(value) {}
    Shared(const Shared& other) : value_(other.value_.load()) {}
    Shared& operator=(const Shared& other) {
        value_ = other.value_.load();
        return *this;
    }
    Shared& operator=(T value) {
        value_ = value;
        return *this;
    }
    operator T() const { return value_; }
    T operator++() { return ++value_; }

  private:
    std::atomic<T> value_;
};

struct RunLoopEntry {
    CFRunLoopSourceRef source;
    std::u16string mode;
};

struct Translation {
    UInt16 key = 0;
    UInt16 action = 0;
    UInt32 modifiers = 0;
    UInt32 keyboardType = 0;
    OptionBits options = 0;
    UniCharCount room = 0;
};

// One world, reset for every test.
class Frameworks {
  public:
    static Frameworks& Get();
    void Reset();

    // What the world does.
    bool refusesTaps = false;
    // Without it the system keeps a tap's events other than the keys, and makes a tap if any are left.
    bool grantsKeyEvents = true;
    bool refusesRunLoopSources = false;
    CGEventFlags modifierFlags = 0;
    mach_timebase_info_data_t timebase{1, 1};
    uint64_t ticksNow = 3'600'000'000'000;  // an hour since start-up, in the timebase's ticks
    CGRect mainDisplayBounds{{0, 0}, {1440, 900}};
    CGPoint pointer{100, 200};
    std::map<int, std::string> processPaths;  // pid to the path of its executable
    bool hasLayoutSource = true;
    std::optional<std::vector<UInt8>> layoutData = std::vector<UInt8>{1, 2, 3};
    OSStatus translationStatus = noErr;
    std::u16string translationText = u"a";
    Shared<IOHIDAccessType> postEventAccess = kIOHIDAccessTypeGranted;
    Shared<IOHIDAccessType> listenEventAccess = kIOHIDAccessTypeUnknown;  // input monitoring
    Shared<bool> trusted = false;
    bool dropsUserData = false;  // posted events reach the taps without their source's user data
    std::map<pid_t, AXUIElementRef> applications;
    AXUIElementRef systemWide = nullptr;  // made on first use

    // AppKit, as the bridge answers.
    std::optional<std::string> frontmostName;
    std::vector<platform::ProcessId> activated;
    std::vector<platform::ActivationPolicy> policies;
    std::function<void()> reopen;  // the handler of the system's reopen event
    std::vector<std::string> openedUrls;
    std::optional<platform::macos::appkit::MainScreen> mainScreen;
    std::map<CGEventRef, platform::macos::appkit::Scroll> scrolls;
    std::vector<std::uintptr_t> floatedViews;
    // The watches of the workspace's activations and of the program's own, while they last.
    std::function<void(platform::ProcessId)> activationWatch;
    std::function<void()> ownActivationWatch;

    // What the layer did.
    std::vector<CFMachPortRef> taps;  // every tap made, in order; the world keeps them for inspection
    std::vector<RunLoopEntry> mainRunLoop;
    std::vector<CGEventRef> posted;  // with the tap location each was posted at
    std::vector<CGEventTapLocation> postedAt;
    std::vector<Translation> translations;
    std::vector<std::optional<bool>> trustPrompts;  // the prompt option of each trust check
    int accessRequests = 0;
    Shared<int> trustLooks = 0;  // trust checks without a prompt, as the access watch makes them
    std::vector<CGPoint> cursorMoves;

    // The world's own objects.
    CFStringRef String(const std::u16string& text);
    CGEventRef Event(CGEventType type, std::map<CGEventField, int64_t> fields = {}, CGEventFlags flags = 0,
                     CGEventTimestamp timestamp = 0, CGPoint location = {0, 0});
    AXUIElementRef Element(std::optional<std::u16string> role, CFTypeRef title = nullptr,
                           std::vector<AXUIElementRef> children = {});
    // Hands an event to a tap as the system would, and returns what the tap let go on.
    CGEventRef Deliver(CFMachPortRef tap, CGEventType type, CGEventRef event);

    // References that the layer still holds, or released once too often; empty when all is well.
    std::vector<std::string> Imbalances() const;

    void Track(FakeCfObject* object);
    void Forget(FakeCfObject* object);
    void Adopt(FakeCfObject* object);  // makes an object the world's
    int overReleases = 0;
    bool tearingDown = false;

  private:
    Frameworks() = default;
    std::vector<FakeCfObject*> live_;
    std::vector<FakeCfObject*> world_;

  public:
    std::vector<FakeCfObject*> constants;  // live as long as the program, as the system's constants do
};

}  // namespace pellimor::testing::mac
