#pragma once
// Overlays and input services for tests of the dispatcher: they record what the dispatcher asked of them.

#include <QString>

#include <map>
#include <vector>

#include "engine/InputPort.h"
#include "engine/Overlays.h"

namespace pellimor::testing {

class FakeOverlays final : public engine::Overlays {
  public:
    struct View {
        QString param, caption, value;
        std::optional<engine::Rgba> colour;
        double min = 0;
        int max = 0;
    };
    void FadeIn(engine::Overlay overlay) override { shown[overlay] = true; }
    void FadeOut(engine::Overlay overlay) override { shown[overlay] = false; }
    double HUDWidth() const override { return hudWidth; }
    void MoveHUD(platform::Point origin) override { hudOrigin = origin; }
    void RefreshView(const QString& param, const QString& caption, const QString& value,
                     std::optional<engine::Rgba> colour, double min, int max) override {
        views.push_back({param, caption, value, colour, min, max});
    }
    void RefreshHSLChart(engine::DravikKeyTypes kind, const std::vector<int>& values) override {
        charts.emplace_back(kind, values);
    }
    int GetSectionAtCursor() override { return sectionAtCursor; }

    bool Shown(engine::Overlay overlay) const {
        const auto found = shown.find(overlay);
        return found != shown.end() && found->second;
    }

    std::map<engine::Overlay, bool> shown;
    double hudWidth = 250;
    std::optional<platform::Point> hudOrigin;
    std::vector<View> views;
    std::vector<std::pair<engine::DravikKeyTypes, std::vector<int>>> charts;
    int sectionAtCursor = -1;
};

class FakeInputPort final : public engine::InputPort {
  public:
    int GetHSLZone(platform::Point location) override {
        if (location.y < 225) return 4;
        return location.x < 480 ? 1 : location.x <= 960 ? 2 : 3;
    }
    platform::Rect ScreenBounds() const override { return screen; }
    void SaveCursorPosition(platform::Point location) override { saved.push_back(location); }
    void RestoreCursorPosition() override { ++restores; }
    void ClickAutoButton() override { ++autoButtonPresses; }

    platform::Rect screen{0, 0, 1440, 900};
    std::vector<platform::Point> saved;
    int restores = 0;
    int autoButtonPresses = 0;
};

}  // namespace pellimor::testing
