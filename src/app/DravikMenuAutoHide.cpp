/*
 * Stores a changed auto-hide value before Changed goes out, so slots run after the write.
 */
#include "app/DravikMenuAutoHide.h"

#include "engine/UserSettings.h"

namespace pellimor::app {

bool DravikMenuAutoHide::On() const {
    return settings_.Get(Key, Default);
}

void DravikMenuAutoHide::Set(bool on) {
    if (On() == on) return;
    settings_.Set(Key, on);
    emit Changed(on);
}

}  // namespace pellimor::app
