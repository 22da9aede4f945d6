#pragma once
// The Objective-C classes, methods and constants that the macOS layer's AppKit file uses, for checking
// that file's syntax off a Mac. Nothing here is ever linked.

#include <CoreGraphics/CoreGraphics.h>
#include <sys/types.h>

typedef unsigned long NSUInteger;
typedef long NSInteger;
typedef double CGFloat;
typedef signed char BOOL;
#define YES ((BOOL)1)
#define NO ((BOOL)0)
typedef CGPoint NSPoint;
typedef CGRect NSRect;
#define nil nullptr
extern const NSRect NSZeroRect;

@class NSString, NSDictionary;

@interface NSObject
+ (instancetype)alloc;
- (instancetype)init;
@end

@interface NSString : NSObject
+ (instancetype)stringWithUTF8String:(const char*)text;
@property(readonly) const char* UTF8String;
@end

@interface NSNumber : NSObject
+ (NSNumber*)numberWithBool:(BOOL)value;
@property(readonly) unsigned int unsignedIntValue;
@end

@interface NSDictionary : NSObject
+ (instancetype)dictionaryWithObjects:(const id[])objects forKeys:(const id[])keys count:(NSUInteger)count;
- (id)objectForKeyedSubscript:(id)key;
@end

@interface NSArray : NSObject
- (NSUInteger)countByEnumeratingWithState:(void*)state
                                  objects:(id __unsafe_unretained[])buffer
                                    count:(NSUInteger)length;
@end

@interface NSURL : NSObject
+ (instancetype)URLWithString:(NSString*)text;
@end

typedef NSUInteger NSApplicationActivationOptions;
enum { NSApplicationActivateIgnoringOtherApps = 1 << 1 };

@interface NSRunningApplication : NSObject
+ (instancetype)runningApplicationWithProcessIdentifier:(pid_t)pid;
@property(readonly) NSString* localizedName;
- (BOOL)activateWithOptions:(NSApplicationActivationOptions)options;
@end

@interface NSWorkspace : NSObject
@property(class, readonly) NSWorkspace* sharedWorkspace;
@property(readonly) NSRunningApplication* frontmostApplication;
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

typedef NSInteger NSApplicationActivationPolicy;
enum { NSApplicationActivationPolicyRegular = 0, NSApplicationActivationPolicyAccessory = 1 };

@interface NSApplication : NSObject
@property(class, readonly) NSApplication* sharedApplication;
- (BOOL)setActivationPolicy:(NSApplicationActivationPolicy)policy;
@end

@interface NSScreen : NSObject
@property(class, readonly) NSScreen* mainScreen;
@property(readonly) NSRect frame;
@property(readonly) NSDictionary* deviceDescription;
@end

typedef NSUInteger NSEventPhase;

@interface NSEvent : NSObject
+ (NSEvent*)eventWithCGEvent:(CGEventRef)event;
@property(readonly) CGFloat scrollingDeltaX;
@property(readonly) CGFloat scrollingDeltaY;
@property(readonly) BOOL hasPreciseScrollingDeltas;
@property(readonly) NSEventPhase phase;
@property(readonly) NSEventPhase momentumPhase;
@property(readonly, getter=isDirectionInvertedFromDevice) BOOL directionInvertedFromDevice;
@property(readonly) NSPoint locationInWindow;
@end

typedef NSUInteger NSTrackingAreaOptions;
enum {
    NSTrackingMouseEnteredAndExited = 0x01,
    NSTrackingMouseMoved = 0x02,
    NSTrackingActiveAlways = 0x80,
    NSTrackingInVisibleRect = 0x200,
};

@interface NSTrackingArea : NSObject
- (instancetype)initWithRect:(NSRect)rect
                     options:(NSTrackingAreaOptions)options
                       owner:(id)owner
                    userInfo:(NSDictionary*)userInfo;
@property(readonly) NSDictionary* userInfo;
@end

@class NSWindow;

@interface NSView : NSObject
@property(readonly) NSWindow* window;
@property(readonly) NSArray* trackingAreas;
- (void)addTrackingArea:(NSTrackingArea*)area;
@end

typedef NSInteger NSWindowLevel;
enum { NSFloatingWindowLevel = 3 };

typedef NSUInteger NSWindowCollectionBehavior;
enum {
    NSWindowCollectionBehaviorCanJoinAllSpaces = 1 << 0,
    NSWindowCollectionBehaviorFullScreenAuxiliary = 1 << 8,
};

@interface NSWindow : NSObject
@property NSWindowLevel level;
@property NSWindowCollectionBehavior collectionBehavior;
@property BOOL hidesOnDeactivate;
@property(readonly) NSView* contentView;
@end
