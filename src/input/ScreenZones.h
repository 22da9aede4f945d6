#pragma once
// The main screen's rectangle and its four zones, with which the pointer picks one of the four HSL options:
// the top quarter, and the left, middle and right thirds below it. It also notices when the main screen
// changes, so that the value HUD can follow the user to another screen.

#include <QObject>

#include <cstdint>
#include <optional>

#include "platform/Desktop.h"
#include "platform/Events.h"

namespace pellimor::input {

class ScreenZones : public QObject {
    Q_OBJECT
  public:
    explicit ScreenZones(const platform::Screens& screens);

    // Reads the main screen's frame again, and says so when the main screen is another one than last time.
    void GetScreenBounds();
    // 1 to 3 the thirds below the top quarter, left to right, 4 the top quarter; 0 without a main screen
    // or for a point that is not a number, which selects no option.
    int GetHSLZone(platform::Point globalLocation);

    // In screen coordinates (bottom-left origin), whole numbers, as of the last refresh.
    int ScreenX() const { return screenX_; }
    int ScreenY() const { return screenY_; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    int ZoneWidth() const { return zoneWidth_; }

  signals:
    void ActiveScreenChanged();

  private:
    const platform::Screens& screens_;
    int screenX_ = 0;
    int screenY_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    int zoneWidth_ = 0;
    std::optional<std::uint64_t> lastScreen_;
};

// Remembers one pointer position and puts the pointer back there, so that a drag can end where it began.
class CursorPositionManager {
  public:
    explicit CursorPositionManager(platform::Screens& screens) : screens_(screens) {}
    void SaveCursorPosition(platform::Point globalLocation) { saved_ = globalLocation; }
    // Before any save the pointer goes to the main display's top-left corner.
    void RestoreCursorPosition() { screens_.MoveCursorTo(saved_); }

  private:
    platform::Screens& screens_;
    platform::Point saved_;
};

}  // namespace pellimor::input
