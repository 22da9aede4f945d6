#pragma once
// CoreGraphics with the accessibility calls that the macOS layer uses: application elements, attribute
// reads, the press action and the trust check.

#include <CoreFoundation/CoreFoundation.h>
#include <CoreGraphics/CoreGraphics.h>
#include <sys/types.h>

typedef const struct __AXUIElement* AXUIElementRef;
typedef int32_t AXError;
enum { kAXErrorSuccess = 0 };

#define kAXChildrenAttribute CFSTR("AXChildren")
#define kAXRoleAttribute CFSTR("AXRole")
#define kAXTitleAttribute CFSTR("AXTitle")
#define kAXButtonRole CFSTR("AXButton")
#define kAXPressAction CFSTR("AXPress")

#ifdef __cplusplus
extern "C" {
#endif

extern const CFStringRef kAXTrustedCheckOptionPrompt;

AXUIElementRef AXUIElementCreateApplication(pid_t pid);
AXError AXUIElementCopyAttributeValue(AXUIElementRef element, CFStringRef attribute, CFTypeRef* value);
AXError AXUIElementPerformAction(AXUIElementRef element, CFStringRef action);
Boolean AXIsProcessTrustedWithOptions(CFDictionaryRef options);

#ifdef __cplusplus
}
#endif
