#pragma once
// The Objective-C classes, methods and constants that the macOS layer's AppKit file uses, for checking
// that file's syntax off a Mac, with the system's nullability, so that a value that may be nil is checked
// before it is passed on. Nothing here is ever linked.

#include <CoreGraphics/CoreGraphics.h>
#include <sys/types.h>

typedef unsigned long NSUInteger;
typedef long NSInteger;
typedef double CGFloat;
// The system's own boolean on Apple silicon, a signed character on Intel.
#if defined(__OBJC_BOOL_IS_BOOL) && __OBJC_BOOL_IS_BOOL
typedef bool BOOL;
#else
typedef signed char BOOL;
#endif
#define YES ((BOOL)1)
#define NO ((BOOL)0)
typedef CGPoint NSPoint;
typedef CGRect NSRect;
#define nil nullptr

CF_ASSUME_NONNULL_BEGIN

@class NSString, NSDictionary;

@interface NSObject
+ (instancetype)alloc;
- (instancetype)init;
@end

@interface NSString : NSObject
+ (nullable instancetype)stringWithUTF8String:(const char*)text;
@property(nullable, readonly) const char* UTF8String;
@end

@interface NSNumber : NSObject
@property(readonly) unsigned int unsignedIntValue;
@end

@interface NSDictionary : NSObject
- (nullable id)objectForKeyedSubscript:(id)key;
@end

@interface NSURL : NSObject
+ (nullable instancetype)URLWithString:(NSString*)text;
@end

typedef NSUInteger NSApplicationActivationOptions;
enum : NSApplicationActivationOptions {
    NSApplicationActivateIgnoringOtherApps = 1 << 1,
};

@interface NSRunningApplication : NSObject
+ (nullable instancetype)runningApplicationWithProcessIdentifier:(pid_t)pid;
@property(nullable, readonly) NSString* localizedName;
- (BOOL)activateWithOptions:(NSApplicationActivationOptions)options;
@end

@interface NSWorkspace : NSObject
@property(class, readonly) NSWorkspace* sharedWorkspace;
@property(nullable, readonly) NSRunningApplication* frontmostApplication;
- (BOOL)openURL:(NSURL*)url;
@end

typedef unsigned int AEEventClass;
typedef unsigned int AEEventID;
enum : AEEventClass { kCoreEventClass = 0x61657674 };    // 'aevt'
enum : AEEventID { kAEReopenApplication = 0x72617070 };  // 'rapp'

@interface NSAppleEventDescriptor : NSObject
@end

@interface NSAppleEventManager : NSObject
+ (NSAppleEventManager*)sharedAppleEventManager;
- (void)setEventHandler:(id)handler
            andSelector:(SEL)selector
          forEventClass:(AEEventClass)eventClass
             andEventID:(AEEventID)eventID;
@end

enum NSApplicationActivationPolicy : NSInteger {
    NSApplicationActivationPolicyRegular = 0,
    NSApplicationActivationPolicyAccessory = 1,
};

@interface NSApplication : NSObject
@property(class, readonly) NSApplication* sharedApplication;
- (BOOL)setActivationPolicy:(NSApplicationActivationPolicy)policy;
// From macOS 14: lets the application take the front from this one when it next asks.
- (void)yieldActivationToApplication:(NSRunningApplication*)application;
@end

@interface NSScreen : NSObject
@property(class, nullable, readonly) NSScreen* mainScreen;
@property(readonly) NSRect frame;
@property(readonly) NSDictionary* deviceDescription;
@end

typedef NSUInteger NSEventPhase;

@interface NSEvent : NSObject
+ (nullable NSEvent*)eventWithCGEvent:(CGEventRef)event;
@property(readonly) CGFloat scrollingDeltaX;
@property(readonly) CGFloat scrollingDeltaY;
@property(readonly) BOOL hasPreciseScrollingDeltas;
@property(readonly) NSEventPhase phase;
@property(readonly) NSEventPhase momentumPhase;
@property(readonly, getter=isDirectionInvertedFromDevice) BOOL directionInvertedFromDevice;
@property(readonly) NSPoint locationInWindow;
@end

@class NSWindow;

@interface NSView : NSObject
@property(nullable, readonly) NSWindow* window;
@end

typedef NSInteger NSWindowLevel;
static const NSWindowLevel NSFloatingWindowLevel = 3;

typedef NSUInteger NSWindowCollectionBehavior;
enum : NSWindowCollectionBehavior {
    NSWindowCollectionBehaviorCanJoinAllSpaces = 1 << 0,
    NSWindowCollectionBehaviorFullScreenAuxiliary = 1 << 8,
};

@interface NSWindow : NSObject
@property NSWindowLevel level;
@property NSWindowCollectionBehavior collectionBehavior;
@property BOOL hidesOnDeactivate;
@end

CF_ASSUME_NONNULL_END
