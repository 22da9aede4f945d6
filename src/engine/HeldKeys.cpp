#include "engine/HeldKeys.h"

namespace pellimor::engine {

bool HeldKeys::Press(KeyCode key, const KeyEvent& keyDown) {
    return pressed_.emplace(key, keyDown).second;
}

std::optional<KeyEvent> HeldKeys::Release(KeyCode key) {
    const auto found = pressed_.find(key);
    if (found == pressed_.end()) return std::nullopt;
    const KeyEvent keyDown = found->second;
    pressed_.erase(found);
    return keyDown;
}

void HeldKeys::Clear() {
    if (pressed_.empty()) return;
    pressed_.clear();
    if (onEmptied_) onEmptied_();
}

}  // namespace pellimor::engine
