#include "platform/macos/Layout.h"

#include <Carbon/Carbon.h>

#include <array>

#include "platform/macos/CfRef.h"

namespace pellimor::platform::macos {

// The layout beneath the input source rather than the input source itself: an input method (Kana, Pinyin)
// has no layout data of its own, and its keys would otherwise have no names.
KeyLayout::Text LayoutTextForKey(KeyCode key) {
    using Status = KeyLayout::Text::Status;
    const CfRef<TISInputSourceRef> source(TISCopyCurrentKeyboardLayoutInputSource());
    if (!source) return {Status::NoLayout, {}};
    const auto data =
        static_cast<CFDataRef>(TISGetInputSourceProperty(source.get(), kTISPropertyUnicodeKeyLayoutData));
    const UInt8* bytes = data ? CFDataGetBytePtr(data) : nullptr;
    if (!bytes) return {Status::NoLayout, {}};
    const auto* layout = static_cast<const UCKeyboardLayout*>(static_cast<const void*>(bytes));

    std::array<UniChar, 4> units{};
    UniCharCount length = 0;
    UInt32 deadKeyState = 0;
    const OSStatus status =
        UCKeyTranslate(layout, key, kUCKeyActionDisplay, 0, LMGetKbdType(), kUCKeyTranslateNoDeadKeysMask,
                       &deadKeyState, units.size(), &length, units.data());
    if (status != noErr) return {Status::TranslationFailed, {}};
    return {Status::Ok,
            std::u16string(units.begin(), units.begin() + std::min<UniCharCount>(length, units.size()))};
}

}  // namespace pellimor::platform::macos
