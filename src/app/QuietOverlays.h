#pragma once
// Placeholder overlays that show nothing, so that the program runs before the real value HUD, colour wheel
// and quick menu are part of it. Delete this file when they are, and hand the dispatcher those instead.

#include "engine/Overlays.h"

namespace pellimor::app {

class QuietOverlays final : public engine::Overlays {
  public:
    void FadeIn(engine::Overlay) override {}
    void FadeOut(engine::Overlay) override {}
    double HUDWidth() const override { return 0; }
    void MoveHUD(platform::Point) override {}
    void RefreshView(const QString&, const QString&, const QString&, std::optional<engine::Rgba>, double,
                     int) override {}
    void RefreshHSLChart(engine::DravikKeyTypes, const std::vector<int>&) override {}
    int GetSectionAtCursor() override { return -1; }  // the pointer is over no section
};

}  // namespace pellimor::app
