#pragma once
// The CoreGraphics types and calls that the macOS layer uses: event taps, events and their fields, event
// sources and posting, the main display and the cursor. Each enumeration is a type of its own with the
// integer type that the system gives it, so that a plain integer does not pass for one.

#include <CoreFoundation/CoreFoundation.h>
#include <stdbool.h>
#include <sys/types.h>

typedef double CGFloat;
typedef struct {
    CGFloat x;
    CGFloat y;
} CGPoint;
typedef struct {
    CGFloat width;
    CGFloat height;
} CGSize;
typedef struct {
    CGPoint origin;
    CGSize size;
} CGRect;

typedef struct __CGEvent* CGEventRef;
typedef struct __CGEventSource* CGEventSourceRef;
typedef struct __CGEventTapProxy* CGEventTapProxy;
typedef uint16_t CGKeyCode;
typedef uint32_t CGDirectDisplayID;
typedef uint64_t CGEventMask;
typedef uint64_t CGEventFlags;
// Whether it counts nanoseconds or the clock's ticks is for the layer to find out from the events.
typedef uint64_t CGEventTimestamp;

enum CGError : int32_t {
    kCGErrorSuccess = 0,
};

enum CGEventType : uint32_t {
    kCGEventNull = 0,
    kCGEventLeftMouseDown = 1,
    kCGEventLeftMouseUp = 2,
    kCGEventMouseMoved = 5,
    kCGEventLeftMouseDragged = 6,
    kCGEventKeyDown = 10,
    kCGEventKeyUp = 11,
    kCGEventFlagsChanged = 12,
    kCGEventScrollWheel = 22,
    kCGEventOtherMouseDown = 25,
    kCGEventOtherMouseUp = 26,
    kCGEventTapDisabledByTimeout = 0xFFFFFFFE,
    kCGEventTapDisabledByUserInput = 0xFFFFFFFF,
};

enum CGEventTapLocation : uint32_t { kCGHIDEventTap = 0, kCGSessionEventTap = 1 };

enum CGEventTapPlacement : uint32_t { kCGHeadInsertEventTap = 0 };

enum CGEventTapOptions : uint32_t { kCGEventTapOptionDefault = 0, kCGEventTapOptionListenOnly = 1 };

enum CGEventField : uint32_t {
    kCGMouseEventClickState = 1,
    kCGMouseEventButtonNumber = 3,
    kCGKeyboardEventAutorepeat = 8,
    kCGKeyboardEventKeycode = 9,
    kCGEventSourceUserData = 42,  // what the posting source wrote on the event
};

enum CGEventSourceStateID : int32_t {
    kCGEventSourceStateCombinedSessionState = 0,
    kCGEventSourceStateHIDSystemState = 1,
};

// What the system reports of one tap that exists, among them the events it was allowed to keep.
typedef struct __CGEventTapInformation {
    uint32_t eventTapID;
    CGEventTapLocation tapPoint;
    CGEventTapOptions options;
    CGEventMask eventsOfInterest;
    pid_t tappingProcess;
    pid_t processBeingTapped;
    bool enabled;
    float minUsecLatency;
    float avgUsecLatency;
    float maxUsecLatency;
} CGEventTapInformation;

CF_ASSUME_NONNULL_BEGIN

typedef CGEventRef _Nullable (*CGEventTapCallBack)(CGEventTapProxy proxy, CGEventType type, CGEventRef event,
                                                   void* _Nullable userInfo);

#ifdef __cplusplus
extern "C" {
#endif

// None when the system refuses every event asked for; without the user's grant it keeps only some.
CFMachPortRef _Nullable CGEventTapCreate(CGEventTapLocation location, CGEventTapPlacement placement,
                                         CGEventTapOptions options, CGEventMask eventsOfInterest,
                                         CGEventTapCallBack callback, void* _Nullable userInfo);
void CGEventTapEnable(CFMachPortRef tap, bool enable);
CGError CGGetEventTapList(uint32_t room, CGEventTapInformation* _Nullable taps, uint32_t* _Nullable count);

CGEventRef _Nullable CGEventCreate(CGEventSourceRef _Nullable source);
// A modifier key's code makes a flags-changed event, whichever way it goes.
CGEventRef _Nullable CGEventCreateKeyboardEvent(CGEventSourceRef _Nullable source, CGKeyCode virtualKey,
                                                bool keyDown);
CGEventType CGEventGetType(CGEventRef _Nullable event);
void CGEventSetType(CGEventRef _Nullable event, CGEventType type);
int64_t CGEventGetIntegerValueField(CGEventRef _Nullable event, CGEventField field);
CGEventFlags CGEventGetFlags(CGEventRef _Nullable event);
void CGEventSetFlags(CGEventRef _Nullable event, CGEventFlags flags);
CGEventTimestamp CGEventGetTimestamp(CGEventRef _Nullable event);
CGPoint CGEventGetLocation(CGEventRef _Nullable event);
void CGEventPost(CGEventTapLocation tap, CGEventRef _Nullable event);

CGEventSourceRef _Nullable CGEventSourceCreate(CGEventSourceStateID state);
// Every event made from the source afterwards carries the data.
void CGEventSourceSetUserData(CGEventSourceRef _Nullable source, int64_t userData);
CGEventFlags CGEventSourceFlagsState(CGEventSourceStateID state);

CGDirectDisplayID CGMainDisplayID(void);
CGRect CGDisplayBounds(CGDirectDisplayID display);
CGError CGDisplayMoveCursorToPoint(CGDirectDisplayID display, CGPoint point);

#ifdef __cplusplus
}
#endif

CF_ASSUME_NONNULL_END
