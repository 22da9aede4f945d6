/*
 * Answers the Core Foundation, Core Graphics, accessibility, keyboard layout, IOKit and process
 * calls from one shared Frameworks object, which tests configure and read back. Its objects are
 * counted by reference: constructors enter them in a list of live objects, CFRetain and CFRelease
 * move the count, and the last release deletes them. Adopt marks how many references belong to the
 * world itself, so Imbalances can tell a caller's leak or excess release from what the test holds.
 * Reset deletes all but the constants and restores the initial settings.
 */
#include "FakeFrameworks.h"

#include <IOKit/hidsystem/IOHIDLib.h>
#include <libproc.h>
#include <mach/mach_time.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>

using pellimor::testing::mac::Frameworks;

namespace {

// The numbers are the fake's own and turn up in the messages of Imbalances: "type 7" there is a
// port, "type 9" an event.
enum TypeId : CFTypeID {
    kString = 1,
    kArray,
    kData,
    kBoolean,
    kDictionary,
    kRunLoop,
    kPort,
    kSource,
    kEvent,
    kEventSource,
    kElement,
    kInputSource
};

// The cast from void* adjusts no address, so FakeCfObject has to sit at the very start of each
// object that passes through here. Null isn't caught; callers must hand in an object.
FakeCfObject* ObjectOf(CFTypeRef ref) {
    return static_cast<FakeCfObject*>(const_cast<void*>(ref));
}

// Moves an object from the live list, where its constructor put it, to the constants. There it
// survives Reset, CFRelease doesn't delete it, and Imbalances expects its count to be back at one.
template <typename Object>
Object* Constant(Object* object) {
    Frameworks::Get().Forget(object);
    Frameworks::Get().constants.push_back(object);
    return object;
}

// Widens one char at a time without decoding, so it suits ASCII text.
std::u16string Utf16(const char* text) {
    return std::u16string(text, text + std::strlen(text));
}

}  // namespace

FakeCfObject::FakeCfObject(CFTypeID id) : typeId(id) {
    Frameworks::Get().Track(this);
}
FakeCfObject::~FakeCfObject() {
    Frameworks::Get().Forget(this);
}

__CFString::__CFString(std::u16string value) : FakeCfObject(kString), text(std::move(value)) {}
// Takes over references that the caller has already made and gives them back in its destructor.
// Passing values that weren't retained would release them once too often.
__CFArray::__CFArray(std::vector<CFTypeRef> retained) : FakeCfObject(kArray), values(std::move(retained)) {}
__CFArray::~__CFArray() {
    for (const CFTypeRef value : values)
        CFRelease(value);
}
__CFData::__CFData(std::vector<UInt8> content) : FakeCfObject(kData), bytes(std::move(content)) {}
__CFBoolean::__CFBoolean(bool v) : FakeCfObject(kBoolean), value(v) {}
__CFDictionary::__CFDictionary() : FakeCfObject(kDictionary) {}
// Matches the retains that CFDictionaryCreate makes for each key and value.
__CFDictionary::~__CFDictionary() {
    for (const auto& [key, value] : entries) {
        CFRelease(key);
        CFRelease(value);
    }
}
__CFRunLoop::__CFRunLoop() : FakeCfObject(kRunLoop) {}
__CFMachPort::__CFMachPort() : FakeCfObject(kPort) {}
// Takes over one reference to the port, so the port lives at least as long as its source.
__CFRunLoopSource::__CFRunLoopSource(CFMachPortRef retainedPort)
    : FakeCfObject(kSource), port(retainedPort) {}
__CFRunLoopSource::~__CFRunLoopSource() {
    CFRelease(port);
}
__CGEvent::__CGEvent() : FakeCfObject(kEvent) {}
__CGEventSource::__CGEventSource(CGEventSourceStateID s) : FakeCfObject(kEventSource), state(s) {}
__AXUIElement::__AXUIElement() : FakeCfObject(kElement) {}
__AXUIElement::~__AXUIElement() {
    if (title) CFRelease(title);
    for (const AXUIElementRef child : children)
        CFRelease(child);
}
// The layout may be null, for an input source without layout data; otherwise its reference passes
// to this object.
__TISInputSource::__TISInputSource(CFDataRef retainedLayout)
    : FakeCfObject(kInputSource), layout(retainedLayout) {}
__TISInputSource::~__TISInputSource() {
    if (layout) CFRelease(layout);
}

namespace pellimor::testing::mac {

// Built on the first call, because the constants below need it during static initialisation,
// before main runs.
Frameworks& Frameworks::Get() {
    static Frameworks* world = new Frameworks;  // outlives every object, constants included
    return *world;
}

void Frameworks::Reset() {
    // Every object goes at once, without the releases that its destruction would make.
    tearingDown = true;
    // Walks a copy, since each destructor erases its object from live_. With tearingDown set,
    // CFRelease returns at once; otherwise an array's destructor could touch a value that this
    // loop has already deleted.
    for (FakeCfObject* object : std::vector<FakeCfObject*>(live_))
        delete object;
    // Static variables go on pointing at the constants after a reset. If the list were lost,
    // CFRelease would take them for ordinary objects and delete them at zero.
    auto kept = std::move(constants);
    *this = Frameworks();
    constants = std::move(kept);
}

void Frameworks::Track(FakeCfObject* object) {
    live_.push_back(object);
}
// Also called for objects in neither list or in just one; erasing what isn't there does nothing.
void Frameworks::Forget(FakeCfObject* object) {
    std::erase(live_, object);
    std::erase(world_, object);
}
// Counts all references held at this moment as the world's. Later retains by the code under test
// then stand out as a difference until they are released.
void Frameworks::Adopt(FakeCfObject* object) {
    object->worldReferences = object->references;
    world_.push_back(object);
}

CFStringRef Frameworks::String(const std::u16string& text) {
    auto* string = new __CFString(text);
    Adopt(string);
    return string;
}

CGEventRef Frameworks::Event(CGEventType type, std::map<CGEventField, int64_t> fields, CGEventFlags flags,
                             CGEventTimestamp timestamp, CGPoint location) {
    auto* event = new __CGEvent;
    event->type = type;
    event->fields = std::move(fields);
    event->flags = flags;
    event->timestamp = timestamp;
    event->location = location;
    Adopt(event);
    return event;
}

AXUIElementRef Frameworks::Element(std::optional<std::u16string> role, CFTypeRef title,
                                   std::vector<AXUIElementRef> children) {
    auto* element = new __AXUIElement;
    element->role = std::move(role);
    // References between the world's own objects are the world's too.
    if (title) {
        element->title = CFRetain(title);
        // Keeps both counts level: a title from String() starts at one and one, and stands at two
        // and two once the element holds it. Without this, the element's own hold would look like
        // a leak.
        ++ObjectOf(title)->worldReferences;
    }
    for (const AXUIElementRef child : children) {
        element->children.push_back(static_cast<AXUIElementRef>(CFRetain(child)));
        ++ObjectOf(child)->worldReferences;
    }
    Adopt(element);
    return element;
}

// Plays the system's part on the calling thread, whatever the tap's mask and whether or not it is
// enabled or invalidated. The proxy is null, so a callback can't make use of it.
CGEventRef Frameworks::Deliver(CFMachPortRef tap, CGEventType type, CGEventRef event) {
    return tap->callback(nullptr, type, event, tap->userInfo);
}

// Returns one message for each mismatch, and an empty list when all references are accounted for.
// It is meaningful once the code under test has let go of its objects, since a reference still in
// use reads as a leak.
std::vector<std::string> Frameworks::Imbalances() const {
    std::vector<std::string> found;
    for (const FakeCfObject* object : live_) {
        const bool ofWorld = std::find(world_.begin(), world_.end(), object) != world_.end();
        // Nobody but the code under test owns such an object, so its mere survival means that a
        // reference is left.
        if (!ofWorld) {
            found.push_back("a reference of type " + std::to_string(object->typeId) + " still held");
        } else if (object->references != object->worldReferences) {
            // The comparison above catches both directions: a reference not given back, and one
            // released that belonged to the world while others kept the object alive.
            found.push_back("an object of type " + std::to_string(object->typeId) + " has " +
                            std::to_string(object->references - object->worldReferences) +
                            " references beyond the world's");
        }
    }
    for (const FakeCfObject* constant : constants)
        if (constant->references != 1)
            found.push_back("a constant of type " + std::to_string(constant->typeId) +
                            " retained or released unevenly");
    // Counted apart, in CFRelease, at the moment when a release would have destroyed an object
    // that the world still holds.
    if (overReleases > 0) found.push_back(std::to_string(overReleases) + " releases of objects already gone");
    return found;
}

}  // namespace pellimor::testing::mac

// The calls, as the system offers them.
extern "C" {

const CFAllocatorRef kCFAllocatorDefault = nullptr;
const CFBooleanRef kCFBooleanTrue = Constant(new __CFBoolean(true));
const CFBooleanRef kCFBooleanFalse = Constant(new __CFBoolean(false));
const CFRunLoopMode kCFRunLoopCommonModes = Constant(new __CFString(u"kCFRunLoopCommonModes"));
// Left empty, because CFDictionaryCreate below ignores the callbacks and retains every key and
// value itself.
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks{};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks{};
CFStringRef kAXTrustedCheckOptionPrompt = Constant(new __CFString(u"AXTrustedCheckOptionPrompt"));
const CFStringRef kTISPropertyUnicodeKeyLayoutData =
    Constant(new __CFString(u"TISPropertyUnicodeKeyLayoutData"));

CFTypeRef CFRetain(CFTypeRef object) {
    ++ObjectOf(object)->references;
    return object;
}

// Lowers the count and deletes the object at zero, unless it is a constant or the world has a
// claim to it. Deleting a container releases its contents through this same function.
void CFRelease(CFTypeRef object) {
    auto& world = Frameworks::Get();
    if (world.tearingDown) return;
    FakeCfObject* fake = ObjectOf(object);
    const bool isConstant =
        std::find(world.constants.begin(), world.constants.end(), fake) != world.constants.end();
    // The count drops before the test for constants, so that a constant released too often also
    // shows up in Imbalances.
    if (--fake->references > 0 || isConstant) return;
    if (fake->worldReferences > 0) {
        ++world.overReleases;  // the world still holds it: the layer released what it never owned
        // Keeps the object for the tests that still point at it, and holds the count at zero so
        // that each further release is counted again.
        fake->references = 0;
        return;
    }
    delete fake;
}

CFTypeID CFGetTypeID(CFTypeRef object) {
    return ObjectOf(object)->typeId;
}
CFTypeID CFStringGetTypeID(void) {
    return kString;
}
CFTypeID CFArrayGetTypeID(void) {
    return kArray;
}

// Counts UTF-16 units, not characters: one outside the basic plane counts as two.
CFIndex CFStringGetLength(CFStringRef string) {
    return static_cast<CFIndex>(string->text.size());
}

// Writes exactly range.length units and no terminator. The range must lie within the text and the
// buffer must have room for it; neither is checked.
void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar* buffer) {
    std::copy_n(string->text.begin() + range.location, range.length, buffer);
}

CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* characters, CFIndex count) {
    return new __CFString(std::u16string(characters, characters + count));
}

// Stands behind the CFSTR macro. Equal literals share one object, which is a constant because this
// map keeps its pointer through every Reset.
CFStringRef __CFStringMakeConstantString(const char* text) {
    static std::map<std::string, CFStringRef> interned;
    auto& string = interned[text];
    if (!string) string = Constant(new __CFString(Utf16(text)));
    return string;
}

CFIndex CFArrayGetCount(CFArrayRef array) {
    return static_cast<CFIndex>(array->values.size());
}
const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index) {
    // Hands out a borrowed reference: the caller must retain it to keep it beyond the array. An
    // index outside the array throws, a negative one too, since it becomes a huge unsigned number.
    return array->values.at(static_cast<std::size_t>(index));
}

const UInt8* CFDataGetBytePtr(CFDataRef data) {
    return data->bytes.data();
}

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const void** keys, const void** values, CFIndex count,
                                   const CFDictionaryKeyCallBacks*, const CFDictionaryValueCallBacks*) {
    auto* dictionary = new __CFDictionary;
    for (CFIndex index = 0; index < count; ++index)
        dictionary->entries.emplace_back(CFRetain(keys[index]), CFRetain(values[index]));
    return dictionary;
}

// A constant, so that the pointer in the static variable outlives Reset and comparisons with it go
// on working.
CFRunLoopRef CFRunLoopGetMain(void) {
    static CFRunLoopRef main = Constant(new __CFRunLoop);
    return main;
}

// Retains the source as the run loop's own, so the caller can release its reference afterwards. A
// loop other than the main one is ignored.
void CFRunLoopAddSource(CFRunLoopRef loop, CFRunLoopSourceRef source, CFRunLoopMode mode) {
    if (loop != CFRunLoopGetMain()) return;
    CFRetain(source);
    Frameworks::Get().mainRunLoop.push_back({source, mode->text});
}

// Loop, source and mode must all match the entry; otherwise the source stays where it is, and so
// does its reference.
void CFRunLoopRemoveSource(CFRunLoopRef loop, CFRunLoopSourceRef source, CFRunLoopMode mode) {
    auto& entries = Frameworks::Get().mainRunLoop;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
        return loop == CFRunLoopGetMain() && entry.source == source && entry.mode == mode->text;
    });
    if (found == entries.end()) return;
    // The entry goes first, because the release may delete the source, and with it the source's
    // hold on the port.
    entries.erase(found);
    CFRelease(source);
}

CFRunLoopSourceRef CFMachPortCreateRunLoopSource(CFAllocatorRef, CFMachPortRef port, CFIndex) {
    if (Frameworks::Get().refusesRunLoopSources) return nullptr;
    // The retained reference passes to the source, which releases it in its destructor.
    return new __CFRunLoopSource(static_cast<CFMachPortRef>(const_cast<void*>(CFRetain(port))));
}

// Sets the flag alone: the tap isn't disabled and its source stays on the run loop, so the owner
// has to do those steps itself.
void CFMachPortInvalidate(CFMachPortRef port) {
    port->invalidated = true;
}

CFMachPortRef CGEventTapCreate(CGEventTapLocation location, CGEventTapPlacement placement,
                               CGEventTapOptions options, CGEventMask events, CGEventTapCallBack callback,
                               void* userInfo) {
    auto& world = Frameworks::Get();
    // Without the grant the key bits drop out quietly: 0x1C00 becomes 0x1000 and a port is still
    // made. A mask of key events alone becomes 0, which the next check refuses.
    if (!world.grantsKeyEvents)
        events &= ~(CGEventMask{1} << kCGEventKeyDown | CGEventMask{1} << kCGEventKeyUp);
    if (world.refusesTaps || events == 0) return nullptr;
    auto* port = new __CFMachPort;
    port->location = location;
    port->placement = placement;
    port->options = options;
    port->events = events;
    port->callback = callback;
    port->userInfo = userInfo;
    world.taps.push_back(static_cast<CFMachPortRef>(const_cast<void*>(CFRetain(port))));
    // By now the count is two, one from the creation and one for world.taps. Adopt would claim
    // both for the world, so the next line lowers the claim to one and the caller's reference
    // counts as a leak until it is released.
    world.Adopt(port);
    port->worldReferences = 1;  // the world's look at it; the layer owns the other
    return port;
}

// With a null array it reports how many taps there are, otherwise how many it filled in. With
// three valid taps and room for two, the array gets two and the count is 2; without an array the
// count is 3.
CGError CGGetEventTapList(uint32_t room, CGEventTapInformation* taps, uint32_t* count) {
    uint32_t listed = 0;
    for (const CFMachPortRef port : Frameworks::Get().taps) {
        // Invalidated ports stay in world.taps for the tests to read, but the system's list must
        // not show them.
        if (port->invalidated) continue;
        if (taps && listed < room) {
            taps[listed] = {};
            taps[listed].tapPoint = port->location;
            taps[listed].options = port->options;
            taps[listed].eventsOfInterest = port->events;
            taps[listed].tappingProcess = getpid();
            taps[listed].enabled = port->enabled;
        }
        ++listed;
    }
    if (count) *count = taps ? std::min(listed, room) : listed;
    return kCGErrorSuccess;
}

void CGEventTapEnable(CFMachPortRef tap, bool enable) {
    tap->enabled = enable;
    // Counts each call that enables, even if the tap was already on.
    if (enable) ++tap->enables;
}

// Takes the pointer's position at this moment, so an event made without a source serves to ask
// where the pointer is.
CGEventRef CGEventCreate(CGEventSourceRef source) {
    auto* event = new __CGEvent;
    if (source) event->sourceState = source->state;
    event->location = Frameworks::Get().pointer;
    return event;
}

CGEventRef CGEventCreateKeyboardEvent(CGEventSourceRef source, CGKeyCode virtualKey, bool keyDown) {
    constexpr CGKeyCode kFirstModifierKey = 54;  // right-hand Command, up to the Function key
    constexpr CGKeyCode kLastModifierKey = 63;
    CGEventRef event = CGEventCreate(source);
    // The modifier range wins over keyDown: key 55 gives a flags-changed event for press and
    // release alike, while key 14 with keyDown false gives a key up.
    const bool modifier = virtualKey >= kFirstModifierKey && virtualKey <= kLastModifierKey;
    event->type = modifier ? kCGEventFlagsChanged : keyDown ? kCGEventKeyDown : kCGEventKeyUp;
    event->fields[kCGKeyboardEventKeycode] = virtualKey;
    // Copied at creation, so user data has to be set on the source first; a later change doesn't
    // reach this event.
    if (source) event->fields[kCGEventSourceUserData] = source->userData;
    event->flags = Frameworks::Get().modifierFlags;  // as the system does, from the source's state
    return event;
}

CGEventType CGEventGetType(CGEventRef event) {
    return event->type;
}
void CGEventSetType(CGEventRef event, CGEventType type) {
    event->type = type;
}
// A field that was never set reads as 0, just like one set to 0.
int64_t CGEventGetIntegerValueField(CGEventRef event, CGEventField field) {
    const auto found = event->fields.find(field);
    return found == event->fields.end() ? 0 : found->second;
}
CGEventFlags CGEventGetFlags(CGEventRef event) {
    return event->flags;
}
void CGEventSetFlags(CGEventRef event, CGEventFlags flags) {
    event->flags = flags;
}
CGEventTimestamp CGEventGetTimestamp(CGEventRef event) {
    return event->timestamp;
}
CGPoint CGEventGetLocation(CGEventRef event) {
    return event->location;
}

// Records the event and goes no further: it isn't delivered to any tap.
void CGEventPost(CGEventTapLocation tap, CGEventRef event) {
    auto& world = Frameworks::Get();
    // Lets a test see what happens when the mark that the source put on the event is lost on the
    // way.
    if (world.dropsUserData) event->fields.erase(kCGEventSourceUserData);
    world.posted.push_back(static_cast<CGEventRef>(const_cast<void*>(CFRetain(event))));
    world.Adopt(event);
    // As in CGEventTapCreate, one reference is the world's, for its list, and the poster still has
    // to release its own.
    event->worldReferences = 1;
    // Runs parallel to posted: the same index gives the event and the place where it was posted.
    world.postedAt.push_back(tap);
}

CGEventSourceRef CGEventSourceCreate(CGEventSourceStateID state) {
    return new __CGEventSource(state);
}

void CGEventSourceSetUserData(CGEventSourceRef source, int64_t userData) {
    if (source) source->userData = userData;
}

// Any state but the combined session's reads as no modifiers held.
CGEventFlags CGEventSourceFlagsState(CGEventSourceStateID state) {
    return state == kCGEventSourceStateCombinedSessionState ? Frameworks::Get().modifierFlags : 0;
}

// A fixed number by which the two calls below recognise the main display; for another one they
// give an empty rectangle or an error.
CGDirectDisplayID CGMainDisplayID(void) {
    return 69734208;
}
CGRect CGDisplayBounds(CGDirectDisplayID display) {
    return display == CGMainDisplayID() ? Frameworks::Get().mainDisplayBounds : CGRect{};
}
CGError CGDisplayMoveCursorToPoint(CGDirectDisplayID display, CGPoint point) {
    constexpr CGError kIllegalArgument = static_cast<CGError>(1001);
    if (display != CGMainDisplayID()) return kIllegalArgument;
    // Notes the move but leaves world.pointer alone, so a later CGEventCreate still reports the
    // old position.
    Frameworks::Get().cursorMoves.push_back(point);
    return kCGErrorSuccess;
}

AXUIElementRef AXUIElementCreateApplication(pid_t pid) {
    const auto& applications = Frameworks::Get().applications;
    const auto found = applications.find(pid);
    if (found == applications.end()) return nullptr;
    // The caller owns what a create call returns, so the element is retained on top of the world's
    // own reference.
    return static_cast<AXUIElementRef>(CFRetain(found->second));
}

AXUIElementRef AXUIElementCreateSystemWide(void) {
    auto& world = Frameworks::Get();
    // Made on first use and kept, so repeated calls return the same element until Reset, and a
    // timeout set on it can be read back.
    if (!world.systemWide) world.systemWide = world.Element(u"AXSystemWide");
    return static_cast<AXUIElementRef>(CFRetain(world.systemWide));
}

AXError AXUIElementSetMessagingTimeout(AXUIElementRef element, float timeoutInSeconds) {
    constexpr auto kIllegalArgument = static_cast<AXError>(-25201);
    if (timeoutInSeconds < 0) return kIllegalArgument;
    const_cast<__AXUIElement*>(element)->messagingTimeout = timeoutInSeconds;
    return kAXErrorSuccess;
}

// Whatever lands in value belongs to the caller, who has to release it. It is cleared first, so a
// failure leaves null there, with the one exception below.
AXError AXUIElementCopyAttributeValue(AXUIElementRef element, CFStringRef attribute, CFTypeRef* value) {
    constexpr auto kAttributeUnsupported = static_cast<AXError>(-25205);
    constexpr auto kNoValue = static_cast<AXError>(-25212);
    *value = nullptr;
    const std::u16string& name = attribute->text;
    if (name == u"AXChildren") {
        if (!element->childrenReadable) {
            // An error that comes with a value all the same: the caller has to release the array
            // despite the failure, or Imbalances reports it as still held.
            if (element->handsOverValueOnFailure) *value = new __CFArray({});
            return kAttributeUnsupported;
        }
        std::vector<CFTypeRef> children;
        // One reference for each child goes to the new array, which releases them when it is
        // destroyed.
        for (const AXUIElementRef child : element->children)
            children.push_back(CFRetain(child));
        *value = new __CFArray(std::move(children));
        return kAXErrorSuccess;
    }
    if (name == u"AXRole") {
        if (!element->role) return kNoValue;
        *value = new __CFString(*element->role);
        return kAXErrorSuccess;
    }
    // The title is any CFTypeRef, so a test can supply one that isn't a string and the caller has
    // to check the type.
    if (name == u"AXTitle") {
        if (!element->title) return kNoValue;
        *value = CFRetain(element->title);
        return kAXErrorSuccess;
    }
    return kAttributeUnsupported;
}

AXError AXUIElementPerformAction(AXUIElementRef element, CFStringRef action) {
    if (action->text != u"AXPress") return static_cast<AXError>(-25206);
    auto* pressed = const_cast<__AXUIElement*>(element);
    // Counted before the result is looked at, so a press that fails counts as well.
    ++pressed->presses;
    return pressed->pressResult;
}

Boolean AXIsProcessTrustedWithOptions(CFDictionaryRef options) {
    auto& world = Frameworks::Get();
    // Three outcomes are told apart: prompt asked for, prompt declined, and nothing said, which
    // covers null options, a missing key and a value that isn't a Boolean.
    std::optional<bool> prompt;
    if (options) {
        for (const auto& [key, value] : options->entries)
            if (key == kAXTrustedCheckOptionPrompt && CFGetTypeID(value) == kBoolean)
                prompt = static_cast<CFBooleanRef>(value)->value;
    }
    // Records each call, so tests can see how often the check was made and with what wish for a
    // prompt.
    world.trustPrompts.push_back(prompt);
    return world.trusted;
}

Boolean AXIsProcessTrusted(void) {
    auto& world = Frameworks::Get();
    ++world.trustLooks;
    return world.trusted;
}

TISInputSourceRef TISCopyCurrentKeyboardLayoutInputSource(void) {
    const auto& world = Frameworks::Get();
    if (!world.hasLayoutSource) return nullptr;
    // Without layout data the source still exists but its property is null, a case apart from
    // having no source at all.
    return new __TISInputSource(world.layoutData ? new __CFData(*world.layoutData) : nullptr);
}

// The key is compared by identity, not by text. The returned data is borrowed and lives no longer
// than the source.
void* TISGetInputSourceProperty(TISInputSourceRef source, CFStringRef key) {
    if (key != kTISPropertyUnicodeKeyLayoutData) return nullptr;
    return const_cast<__CFData*>(source->layout);
}

UInt8 LMGetKbdType(void) {
    return 40;
}

OSStatus UCKeyTranslate(const UCKeyboardLayout*, UInt16 virtualKeyCode, UInt16 keyAction,
                        UInt32 modifierKeyState, UInt32 keyboardType, OptionBits keyTranslateOptions,
                        UInt32* deadKeyState, UniCharCount maxStringLength, UniCharCount* actualStringLength,
                        UniChar* unicodeString) {
    auto& world = Frameworks::Get();
    // Recorded before the status check, so failed translations are listed too.
    world.translations.push_back(
        {virtualKeyCode, keyAction, modifierKeyState, keyboardType, keyTranslateOptions, maxStringLength});
    // On failure the output parameters stay untouched, so the caller must not read them.
    if (world.translationStatus != noErr) return world.translationStatus;
    *deadKeyState = 0;
    // As the system does, the whole length, even where the buffer holds fewer units.
    *actualStringLength = world.translationText.size();
    // Copies no more than fits. With six units of text and room for four, four are written while
    // the length above says six, so the caller has to limit the length itself.
    std::copy_n(world.translationText.begin(), std::min(maxStringLength, world.translationText.size()),
                unicodeString);
    return noErr;
}

IOHIDAccessType IOHIDCheckAccess(IOHIDRequestType request) {
    const auto& world = Frameworks::Get();
    switch (request) {
        case kIOHIDRequestTypePostEvent:
            return world.postEventAccess;
        case kIOHIDRequestTypeListenEvent:
            return world.listenEventAccess;
    }
    return kIOHIDAccessTypeDenied;
}

// Grants nothing by itself: it counts requests to post events and returns false, while
// IOHIDCheckAccess goes on answering from the world's settings.
bool IOHIDRequestAccess(IOHIDRequestType request) {
    if (request == kIOHIDRequestTypePostEvent) ++Frameworks::Get().accessRequests;
    return false;
}

kern_return_t mach_timebase_info(struct mach_timebase_info* info) {
    *info = Frameworks::Get().timebase;
    return KERN_SUCCESS;
}

// The clock stands still until ticksNow is changed, which keeps time calculations repeatable.
uint64_t mach_absolute_time(void) {
    return Frameworks::Get().ticksNow;
}

// The size is in bytes, but the result counts pids. With four-byte ints and 10 bytes, two pids
// fit, since a third would need 12. A null buffer asks for the number of processes.
int proc_listallpids(void* buffer, int bufferSize) {
    const auto& paths = Frameworks::Get().processPaths;
    if (!buffer) return static_cast<int>(paths.size());
    auto* pids = static_cast<int*>(buffer);
    int written = 0;
    for (const auto& [pid, path] : paths) {
        if ((written + 1) * static_cast<int>(sizeof(int)) > bufferSize) break;
        pids[written++] = pid;
    }
    return written;
}

int proc_pidpath(int pid, void* buffer, uint32_t bufferSize) {
    const auto& paths = Frameworks::Get().processPaths;
    const auto found = paths.find(pid);
    // The buffer needs room for the terminator too: a path of 10 characters fails with a size of
    // 10 and fits with 11. The length returned leaves the terminator out, and 0 means failure.
    if (found == paths.end() || found->second.size() >= bufferSize) return 0;
    std::memcpy(buffer, found->second.c_str(), found->second.size() + 1);
    return static_cast<int>(found->second.size());
}

}  // extern "C"
