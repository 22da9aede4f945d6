#pragma once
// The three overlays that the dispatcher fades and refreshes: the value HUD, the colour wheel and the
// quick menu, which arrives as a ready window and fades like the other two. All three stop at the same
// strength; the wheel and the menu start faded out, and the HUD appears with its first fade-in.

#include <QObject>
#include <QWidget>

#include "engine/Overlays.h"
#include "hud/FaderPanel.h"
#include "hud/HSLCircle.h"
#include "hud/HUDv2.h"
#include "hud/OverlayServices.h"

namespace pellimor::hud {

class OverlayPanels final : public QObject, public engine::Overlays {
    Q_OBJECT

  public:
    static constexpr double MaxOpacity = 0.95;

    // The menu's window becomes a floating panel; it must outlive these panels.
    OverlayPanels(const OverlayServices& services, QWidget& dravikMenu);

    HUDv2& HUD() { return hud_; }
    HSLCircle& HSLHUD() { return hslHud_; }
    FaderPanel& DravikMenuPanel() { return dravikMenuPanel_; }
    FaderPanel& Panel(engine::Overlay overlay);

    // Places an overlay by its window origin in screen coordinates (bottom-left origin).
    void SetFrameOrigin(engine::Overlay overlay, engine::IntPoint origin);

    void FadeIn(engine::Overlay overlay) override;
    void FadeOut(engine::Overlay overlay) override;
    double HUDWidth() const override;
    void MoveHUD(platform::Point origin) override;
    void RefreshView(const QString& param, const QString& caption, const QString& value,
                     std::optional<engine::Rgba> colour, double min, int max) override;
    void RefreshHSLChart(engine::DravikKeyTypes kind, const std::vector<int>& values) override;
    int GetSectionAtCursor() override;
    // Where the pointer is, in global display coordinates, as the mouse tap saw it.
    void PointerMoved(platform::Point location);

  signals:
    // The user pressed the mouse on an overlay: the main window steps aside.
    void PanelPressed();

  private:
    HUDv2 hud_;
    HSLCircle hslHud_;
    FaderPanel dravikMenuPanel_;
};

}  // namespace pellimor::hud
