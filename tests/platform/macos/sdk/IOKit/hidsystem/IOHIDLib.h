#pragma once
// The HID access check and request that the macOS layer uses.

#include <stdbool.h>

typedef enum { kIOHIDRequestTypePostEvent = 0, kIOHIDRequestTypeListenEvent = 1 } IOHIDRequestType;
typedef enum {
    kIOHIDAccessTypeGranted = 0,
    kIOHIDAccessTypeDenied = 1,
    kIOHIDAccessTypeUnknown = 2
} IOHIDAccessType;

#ifdef __cplusplus
extern "C" {
#endif

IOHIDAccessType IOHIDCheckAccess(IOHIDRequestType request);
bool IOHIDRequestAccess(IOHIDRequestType request);

#ifdef __cplusplus
}
#endif
