/*
 * Keeps the held keys in a small vector in press order, searched linearly by code. A key enters
 * once through Press and leaves through Release, which hands back its key-down event, or through
 * Clear. Of these, Clear alone runs the emptied handler.
 */
#include "engine/HeldKeys.h"

#include <algorithm>

#include "engine/KeyNames.h"

namespace pellimor::engine {

std::vector<HeldKeys::Entry>::const_iterator HeldKeys::Find(KeyCode key) const {
    return std::find_if(pressed_.begin(), pressed_.end(),
                        [key](const Entry& entry) { return entry.first == key; });
}

bool HeldKeys::Press(KeyCode key, const KeyEvent& keyDown) {
    // A repeated press keeps the first key-down event and the key's place in the order.
    if (Holds(key)) return false;
    pressed_.emplace_back(key, keyDown);
    return true;
}

std::optional<KeyEvent> HeldKeys::Release(KeyCode key) {
    const auto found = Find(key);
    if (found == pressed_.end()) return std::nullopt;
    // Copied first, since erasing invalidates the iterator.
    const KeyEvent keyDown = found->second;
    pressed_.erase(found);
    return keyDown;
}

bool HeldKeys::HoldsKeyNamed(const QString& name,
                             const std::function<void(const QString&)>& diagnostics) const {
    if (name.isEmpty()) return false;
    const auto key = keynames::CodeOf(name);
    if (!key) {
        if (diagnostics && name != reportedName_)
            diagnostics(QStringLiteral("The action key \"%1\" names no key.").arg(name));
        reportedName_ = name;
        return false;
    }
    return Holds(*key);
}

void HeldKeys::Clear() {
    if (pressed_.empty()) return;
    // Emptied before the handler runs, so the handler sees no held keys.
    pressed_.clear();
    if (onEmptied_) onEmptied_();
}

}  // namespace pellimor::engine
