/*
 * Declares plain C types and functions without any bodies, so the layer compiles against them and
 * the linked definitions decide what happens. Ownership follows the names: a result of Create or
 * Retain is the caller's to release, while a result of Get is borrowed from the object that holds
 * it.
 */
#pragma once
// The CoreFoundation types and calls that the macOS layer uses: references, strings, arrays, data,
// dictionaries, mach ports and the run loop.

#include <stdint.h>

// Nullability as the system marks it, which clang checks; other compilers read past it.
#if defined(__clang__)
#define CF_ASSUME_NONNULL_BEGIN _Pragma("clang assume_nonnull begin")
#define CF_ASSUME_NONNULL_END _Pragma("clang assume_nonnull end")
#else
#define CF_ASSUME_NONNULL_BEGIN
#define CF_ASSUME_NONNULL_END
#define _Nullable
#define _Nonnull
#endif

// Each reference type below converts to this one implicitly; going back takes a cast, so check
// CFGetTypeID first when the kind is uncertain.
typedef const void* CFTypeRef;
typedef unsigned long CFTypeID;
typedef long CFIndex;
typedef unsigned char Boolean;
typedef unsigned char UInt8;
typedef uint16_t UInt16;
typedef uint32_t UInt32;
typedef int32_t SInt32;
// In C++ this is a different type from char16_t, though both hold UTF-16 units, so buffers need a
// cast between them.
typedef unsigned short UniChar;
typedef uint32_t CFStringEncoding;

typedef const struct __CFAllocator* CFAllocatorRef;
typedef const struct __CFString* CFStringRef;
typedef const struct __CFArray* CFArrayRef;
typedef const struct __CFData* CFDataRef;
typedef const struct __CFDictionary* CFDictionaryRef;
typedef const struct __CFBoolean* CFBooleanRef;
typedef struct __CFMachPort* CFMachPortRef;
typedef struct __CFRunLoop* CFRunLoopRef;
typedef struct __CFRunLoopSource* CFRunLoopSourceRef;
typedef CFStringRef CFRunLoopMode;

// A start and a count, not an end: {2, 3} covers the indexes 2, 3 and 4.
typedef struct {
    CFIndex location;
    CFIndex length;
} CFRange;

typedef struct {
    CFIndex version;
    const void* callbacks[5];
} CFDictionaryKeyCallBacks;

// One callback fewer than for keys, because values are never hashed.
typedef struct {
    CFIndex version;
    const void* callbacks[4];
} CFDictionaryValueCallBacks;

#ifdef __cplusplus
extern "C" {
#endif

extern const CFAllocatorRef kCFAllocatorDefault;
extern const CFBooleanRef kCFBooleanTrue;
extern const CFBooleanRef kCFBooleanFalse;
extern const CFRunLoopMode kCFRunLoopCommonModes;
extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

CF_ASSUME_NONNULL_BEGIN
CFTypeRef CFRetain(CFTypeRef object);
void CFRelease(CFTypeRef object);
CFTypeID CFGetTypeID(CFTypeRef object);
CF_ASSUME_NONNULL_END

CFTypeID CFStringGetTypeID(void);
CFIndex CFStringGetLength(CFStringRef string);
// The buffer needs room for range.length units, and no terminator is written.
void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar* buffer);
CFStringRef CFStringCreateWithCharacters(CFAllocatorRef allocator, const UniChar* characters, CFIndex count);
// A string that lives as long as the program; what the system's CFSTR macro makes.
CFStringRef __CFStringMakeConstantString(const char* text);

CFTypeID CFArrayGetTypeID(void);
CFIndex CFArrayGetCount(CFArrayRef array);
// Borrowed from the array: retain the value if it must outlive it.
const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);

const UInt8* CFDataGetBytePtr(CFDataRef data);

// Keys and values are parallel C arrays, each with count entries.
CFDictionaryRef CFDictionaryCreate(CFAllocatorRef allocator, const void** keys, const void** values,
                                   CFIndex count, const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks);

CFRunLoopRef CFRunLoopGetMain(void);
void CFRunLoopAddSource(CFRunLoopRef loop, CFRunLoopSourceRef source, CFRunLoopMode mode);
void CFRunLoopRemoveSource(CFRunLoopRef loop, CFRunLoopSourceRef source, CFRunLoopMode mode);
// Adding the source to a run loop does not use up the caller's reference, which still has to be
// released.
CFRunLoopSourceRef CFMachPortCreateRunLoopSource(CFAllocatorRef allocator, CFMachPortRef port, CFIndex order);
void CFMachPortInvalidate(CFMachPortRef port);

#ifdef __cplusplus
}
#endif

#define CFSTR(text) __CFStringMakeConstantString(text)
