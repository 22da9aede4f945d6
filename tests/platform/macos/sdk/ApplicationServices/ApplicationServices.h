#pragma once
// CoreGraphics with the accessibility calls that the macOS layer uses: application elements, attribute
// reads, the press action, the time allowed for an answer and the trust check.

#include <CoreFoundation/CoreFoundation.h>
#include <CoreGraphics/CoreGraphics.h>
#include <sys/types.h>

typedef const struct __AXUIElement* AXUIElementRef;

enum AXError : SInt32 {
    kAXErrorSuccess = 0,
    kAXErrorCannotComplete = -25204,  // messaging failed, or the application is busy or does not answer
};

#define kAXChildrenAttribute CFSTR("AXChildren")
#define kAXRoleAttribute CFSTR("AXRole")
#define kAXTitleAttribute CFSTR("AXTitle")
#define kAXButtonRole CFSTR("AXButton")
#define kAXPressAction CFSTR("AXPress")

CF_ASSUME_NONNULL_BEGIN

#ifdef __cplusplus
extern "C" {
#endif

extern CFStringRef kAXTrustedCheckOptionPrompt;

AXUIElementRef AXUIElementCreateApplication(pid_t pid);
// The element that stands for the whole system: a messaging timeout set on it holds for every element.
AXUIElementRef AXUIElementCreateSystemWide(void);
AXError AXUIElementSetMessagingTimeout(AXUIElementRef element, float timeoutInSeconds);
AXError AXUIElementCopyAttributeValue(AXUIElementRef element, CFStringRef attribute,
                                      CFTypeRef _Nullable* _Nonnull value);
AXError AXUIElementPerformAction(AXUIElementRef element, CFStringRef action);
Boolean AXIsProcessTrustedWithOptions(CFDictionaryRef _Nullable options);
Boolean AXIsProcessTrusted(void);

#ifdef __cplusplus
}
#endif

CF_ASSUME_NONNULL_END
