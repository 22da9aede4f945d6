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

typedef NSString* NSNotificationName;

@interface NSNotification : NSObject
@property(nullable, readonly, copy) NSDictionary* userInfo;
@end

// An observer hears a notification on the thread that posts it, within the posting.
@interface NSNotificationCenter : NSObject
@property(class, readonly, strong) NSNotificationCenter* defaultCenter;
- (void)addObserver:(id)observer
           selector:(SEL)selector
               name:(nullable NSNotificationName)name
             object:(nullable id)object;
- (void)removeObserver:(id)observer;
@end

typedef NSUInteger NSApplicationActivationOptions;
enum : NSApplicationActivationOptions {
    NSApplicationActivateIgnoringOtherApps = 1 << 1,
};

@interface NSRunningApplication : NSObject
+ (nullable instancetype)runningApplicationWithProcessIdentifier:(pid_t)pid;
@property(class, readonly, strong) NSRunningApplication* currentApplication;
@property(nullable, readonly) NSString* localizedName;
@property(readonly) pid_t processIdentifier;
- (BOOL)activateWithOptions:(NSApplicationActivationOptions)options;
// From macOS 14: the activation taken from the given application, which yielded it before.
- (BOOL)activateFromApplication:(NSRunningApplication*)application
                        options:(NSApplicationActivationOptions)options;
@end

@interface NSWorkspace : NSObject
@property(class, readonly) NSWorkspace* sharedWorkspace;
@property(readonly, strong) NSNotificationCenter* notificationCenter;  // the only one for its notifications
@property(nullable, readonly) NSRunningApplication* frontmostApplication;
- (BOOL)openURL:(NSURL*)url;
@end

#ifdef __cplusplus
extern "C" {
#endif
// The workspace's notification of an application that became the active one; the application is the
// value of its user information's application key.
extern NSNotificationName const NSWorkspaceDidActivateApplicationNotification;
extern NSString* const NSWorkspaceApplicationKey;
// This application becoming active or ceasing to be, on the default centre.
extern NSNotificationName NSApplicationDidBecomeActiveNotification;
extern NSNotificationName NSApplicationDidResignActiveNotification;
#ifdef __cplusplus
}
#endif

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
