#include "hud/OverlayPanels.h"

#include "hud/ScreenFrames.h"

namespace pellimor::hud {

OverlayPanels::OverlayPanels(const OverlayServices& services, QWidget& dravikMenu)
    : hud_(services),
      hslHud_(services),
      dravikMenuPanel_(dravikMenu, services.clock, FaderPanel::Background::AsIs) {
    for (FaderPanel* panel : {&hud_.Fader(), &hslHud_.Fader(), &dravikMenuPanel_}) {
        panel->MaxOpacity = MaxOpacity;
        connect(panel, &FaderPanel::Pressed, this, &OverlayPanels::PanelPressed);
    }
    hslHud_.Fader().FadeOut();
    dravikMenuPanel_.FadeOut();
}

FaderPanel& OverlayPanels::Panel(engine::Overlay overlay) {
    switch (overlay) {
        case engine::Overlay::HUD:
            return hud_.Fader();
        case engine::Overlay::HSLHUD:
            return hslHud_.Fader();
        case engine::Overlay::DravikMenu:
            break;
    }
    return dravikMenuPanel_;
}

void OverlayPanels::SetFrameOrigin(engine::Overlay overlay, engine::IntPoint origin) {
    Panel(overlay).SetScreenOrigin(QPointF(origin.X, origin.Y));
}

void OverlayPanels::FadeIn(engine::Overlay overlay) {
    Panel(overlay).FadeIn();
}

void OverlayPanels::FadeOut(engine::Overlay overlay) {
    Panel(overlay).FadeOut();
}

double OverlayPanels::HUDWidth() const {
    return hud_.width();
}

void OverlayPanels::MoveHUD(platform::Point origin) {
    hud_.Fader().SetScreenOrigin(QPointF(origin.x, origin.y));
}

void OverlayPanels::RefreshView(const QString& param, const QString& caption, const QString& value,
                                std::optional<engine::Rgba> colour, double min, int max) {
    hud_.RefreshView(param, caption, value, colour, min, max);
}

void OverlayPanels::RefreshHSLChart(engine::DravikKeyTypes kind, const std::vector<int>& values) {
    hslHud_.RefreshHSLChart(kind, values);
}

int OverlayPanels::GetSectionAtCursor() {
    return hslHud_.GetSectionAtCursor();
}

void OverlayPanels::PointerMoved(platform::Point location) {
    const QPointF at = ToQtPosition(location, MainScreenGeometry());
    hud_.FollowPointer(at);
    hslHud_.FollowPointer(at);
}

}  // namespace pellimor::hud
