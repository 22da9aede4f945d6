#include "input/ScreenZones.h"

#include <cmath>

namespace pellimor::input {
namespace {

constexpr double kTopZoneShare = 0.25;
constexpr int kColumns = 3;

enum Zone : int { kNoZone = 0, kLeft = 1, kMiddle = 2, kRight = 3, kTop = 4 };

}  // namespace

ScreenZones::ScreenZones(const platform::Screens& screens) : screens_(screens) {
    if (const auto frame = screens_.MainScreenFrame()) {
        screenWidth_ = static_cast<int>(frame->width);
        screenHeight_ = static_cast<int>(frame->height);
    }
}

void ScreenZones::GetScreenBounds() {
    // Without a display there is no rectangle to read: the last one stays, and no change is announced.
    const auto frame = screens_.MainScreenFrame();
    if (!frame) return;
    screenWidth_ = static_cast<int>(frame->width);
    screenHeight_ = static_cast<int>(frame->height);
    screenX_ = static_cast<int>(frame->x);
    screenY_ = static_cast<int>(frame->y);
    zoneWidth_ = screenWidth_ / kColumns;
    const std::uint64_t screen = screens_.MainScreenId();
    if (lastScreen_ == screen) return;
    lastScreen_ = screen;
    emit ActiveScreenChanged();
}

int ScreenZones::GetHSLZone(platform::Point globalLocation) {
    if (!screens_.MainScreenFrame()) return kNoZone;
    if (std::isnan(globalLocation.x) || std::isnan(globalLocation.y)) return kNoZone;
    GetScreenBounds();
    // The rectangle's top edge, turned from bottom-left into the point's top-left coordinates.
    const double belowTop = globalLocation.y - screens_.MainDisplayHeight() + (screenHeight_ + screenY_);
    if (belowTop < kTopZoneShare * screenHeight_) return kTop;
    if (globalLocation.x < screenX_ + zoneWidth_) return kLeft;
    if (globalLocation.x <= screenX_ + 2 * zoneWidth_) return kMiddle;
    return kRight;
}

}  // namespace pellimor::input
