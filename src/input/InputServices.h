#pragma once
// What the dispatcher asks of the input layer, over the screen zones, the cursor and Lr's Auto button.

#include <QString>

#include <functional>

#include "engine/InputPort.h"
#include "input/MacOSAccessibilityHelper.h"
#include "input/ScreenZones.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"

namespace pellimor::engine {
class Globals;
}

namespace pellimor::input {

// The keys of the Auto button's row of the shortcut catalogue.
QString AutoButtonShortcut();

class InputServices final : public engine::InputPort {
  public:
    using Diagnostics = std::function<void(const QString&)>;

    InputServices(platform::Desktop desktop, platform::Clock& clock, engine::Globals& globals,
                  Diagnostics diagnostics, QString autoButtonShortcut = AutoButtonShortcut());

    int GetHSLZone(platform::Point globalLocation) override { return zones_.GetHSLZone(globalLocation); }
    platform::Rect ScreenBounds() const override;
    void SaveCursorPosition(platform::Point globalLocation) override {
        cursor_.SaveCursorPosition(globalLocation);
    }
    void RestoreCursorPosition() override { cursor_.RestoreCursorPosition(); }
    void ClickAutoButton() override;

    // For the dispatcher to follow the main screen.
    ScreenZones& Zones() { return zones_; }

  private:
    ScreenZones zones_;
    CursorPositionManager cursor_;
    MacOSAccessibilityHelper autoButton_;
};

}  // namespace pellimor::input
