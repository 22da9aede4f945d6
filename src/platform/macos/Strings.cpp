/*
 * Copies 16-bit units in bulk, so a character beyond the basic plane, such as an emoji, counts as
 * two in the lengths on both sides.
 */
#include "platform/macos/Strings.h"

#include <optional>

namespace pellimor::platform::macos {

QString StringOf(CFStringRef string) {
    if (!string) return {};
    const CFIndex length = CFStringGetLength(string);
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    CFStringGetCharacters(string, CFRange{0, length}, reinterpret_cast<UniChar*>(text.data()));
    return text;
}

std::optional<QString> StringIn(CFTypeRef value) {
    // Null is ruled out first, because CFGetTypeID needs a real object to inspect.
    if (!value || CFGetTypeID(value) != CFStringGetTypeID()) return std::nullopt;
    return StringOf(static_cast<CFStringRef>(value));
}

CfRef<CFStringRef> CfStringOf(const QString& text) {
    return CfRef<CFStringRef>(CFStringCreateWithCharacters(
        kCFAllocatorDefault, reinterpret_cast<const UniChar*>(text.utf16()), text.size()));
}

}  // namespace pellimor::platform::macos
