/*
 * Declarations for getting text from a key: the current input source gives its layout data as a
 * property, and UCKeyTranslate applies that layout to a key code and modifiers.
 */
#pragma once
// The text-input-source and key-translation calls that the macOS layer uses.

#include <CoreFoundation/CoreFoundation.h>

typedef struct __TISInputSource* TISInputSourceRef;
typedef struct UCKeyboardLayout UCKeyboardLayout;
typedef int32_t OSStatus;
typedef uint32_t OptionBits;
typedef unsigned long UniCharCount;

enum { noErr = 0 };
enum { kUCKeyActionDisplay = 3 };
enum { kUCKeyTranslateNoDeadKeysMask = 1 };

#ifdef __cplusplus
extern "C" {
#endif

extern const CFStringRef kTISPropertyUnicodeKeyLayoutData;

// The caller owns the returned source and must release it; the property read below gives only a
// borrowed pointer.
TISInputSourceRef TISCopyCurrentKeyboardLayoutInputSource(void);
void* TISGetInputSourceProperty(TISInputSourceRef source, CFStringRef key);
UInt8 LMGetKbdType(void);
OSStatus UCKeyTranslate(const UCKeyboardLayout* layout, UInt16 virtualKeyCode, UInt16 keyAction,
                        UInt32 modifierKeyState, UInt32 keyboardType, OptionBits keyTranslateOptions,
                        UInt32* deadKeyState, UniCharCount maxStringLength, UniCharCount* actualStringLength,
                        UniChar* unicodeString);

#ifdef __cplusplus
}
#endif
