/*
 * Drives OverlayPanels on real widgets, then reads the outcome from the panels behind it: opacity,
 * frames, values and the signal for a press. The fades run on the fixture's fake clock, so a test
 * steps it past a fade before looking.
 */
#include <QCursor>

#include "OverlayFixture.h"
#include "hud/OverlayPanels.h"
#include "hud/ScreenFrames.h"

namespace pellimor::hud {
namespace {

using namespace std::chrono_literals;
using engine::Overlay;

class OverlayPanelsTest : public OverlayTest {
  protected:
    QWidget menu;
    // Takes the menu by reference, so the menu is declared first and destroyed last.
    OverlayPanels overlays{services, menu};
};

TEST_F(OverlayPanelsTest, AllThreeFadeToTheSameStrengthFromNothingShown) {
    for (Overlay overlay : {Overlay::HUD, Overlay::HSLHUD, Overlay::DravikMenu}) {
        EXPECT_FALSE(overlays.Panel(overlay).Window().isVisible());
        overlays.FadeIn(overlay);
        clock.Advance(1s);
        EXPECT_TRUE(overlays.Panel(overlay).Window().isVisible());
        EXPECT_EQ(overlays.Panel(overlay).Opacity(), 0.95);
        overlays.FadeOut(overlay);
        clock.Advance(1s);
        EXPECT_FALSE(overlays.Panel(overlay).Window().isVisible());
    }
    EXPECT_EQ(&overlays.Panel(Overlay::DravikMenu).Window(), &menu);
    EXPECT_FALSE(menu.testAttribute(Qt::WA_TranslucentBackground)) << "the menu keeps its own background";
}

TEST_F(OverlayPanelsTest, PlacesTheHUDInScreenCoordinates) {
    EXPECT_EQ(overlays.HUDWidth(), 250);
    overlays.MoveHUD({120.0, 155.0});
    EXPECT_EQ(overlays.HUD().Fader().ScreenFrame(), QRectF(120, 155, 250, 60));
    // The y of 155 counts upwards from the bottom of the screen. On a screen with rows 0 to 899,
    // the window's last row is 744, which leaves 155 rows below it.
    EXPECT_EQ(overlays.HUD().geometry().bottom(), MainScreenGeometry().bottom() - 155);
    overlays.SetFrameOrigin(Overlay::HSLHUD, {300, 100});
    EXPECT_EQ(overlays.HSLHUD().Fader().ScreenFrame().topLeft(), QPointF(300, 100));
}

TEST_F(OverlayPanelsTest, HandsTheValuesToTheHUDAndTheWheel) {
    overlays.RefreshView(QStringLiteral("Contrast"), QStringLiteral("Contrast"), QStringLiteral("0"),
                         std::nullopt, -100, 100);
    // Zero lies halfway from -100 to 100: (0 + 100) / 200 * 220 = 110.
    EXPECT_EQ(overlays.HUD().Values().BarLength, 110) << "before the first draw, on a track of 220";
    EXPECT_EQ(overlays.HUD().Values().BarColour, QColor(Qt::yellow)) << "a binding without a colour";
    overlays.RefreshHSLChart(engine::DravikKeyTypes::WheelLuminance, {5, 6});
    EXPECT_EQ(overlays.HSLHUD().Values()[1], 6);
    QCursor::setPos(overlays.HSLHUD().geometry().center());
    EXPECT_EQ(overlays.GetSectionAtCursor(), HSLCircle::CentreIndex);
}

TEST_F(OverlayPanelsTest, APressOnAnyOverlayAsksTheMainWindowToStepAside) {
    int presses = 0;
    QObject::connect(&overlays, &OverlayPanels::PanelPressed, [&presses] { ++presses; });
    Press(overlays.HUD(), {20, 20});
    Press(overlays.HSLHUD(), {130, 130});
    // The menu is a plain QWidget, so its press can be noticed only by something attached to it
    // from outside.
    Press(menu, {5, 5});
    EXPECT_EQ(presses, 3);
}

}  // namespace
}  // namespace pellimor::hud
