#pragma once
// What the dispatcher asks of the overlays above it: fading the value HUD, the colour wheel and the quick
// menu in and out, placing the HUD, and handing them what the plug-in reported.

#include <QString>

#include <optional>
#include <vector>

#include "engine/TrovelKey.h"
#include "platform/Events.h"

namespace pellimor::engine {

enum class Overlay { HUD, HSLHUD, DravikMenu };

class Overlays {
  public:
    virtual ~Overlays() = default;
    virtual void FadeIn(Overlay overlay) = 0;
    virtual void FadeOut(Overlay overlay) = 0;
    virtual double HUDWidth() const = 0;
    // Moves the HUD's window origin, in screen coordinates (bottom-left origin); size and visibility stay.
    virtual void MoveHUD(platform::Point origin) = 0;
    virtual void RefreshView(const QString& param, const QString& caption, const QString& value,
                             std::optional<Rgba> colour, double min, int max) = 0;
    virtual void RefreshHSLChart(DravikKeyTypes kind, const std::vector<int>& values) = 0;
    // The wheel's section under the pointer: -1 outside, 100 over the centre disc, else 0 to 7.
    virtual int GetSectionAtCursor() = 0;
};

}  // namespace pellimor::engine
