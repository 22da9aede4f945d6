#pragma once
// Text between Qt and CoreFoundation, as UTF-16 both ways, so that nothing is lost on the way.

#include <CoreFoundation/CoreFoundation.h>

#include <QString>

#include "platform/macos/CfRef.h"

namespace pellimor::platform::macos {

QString StringOf(CFStringRef string);
// The text of a value of unknown type; none unless it is a string.
std::optional<QString> StringIn(CFTypeRef value);
CfRef<CFStringRef> CfStringOf(const QString& text);

}  // namespace pellimor::platform::macos
