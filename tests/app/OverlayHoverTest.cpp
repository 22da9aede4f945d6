// On a Mac the window system tells the overlays nothing of the pointer while Lr is in front, which is when
// they show: the mouse tap's moves take its place.

#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QScreen>

#include "AppWorld.h"
#include "hud/ScreenFrames.h"

namespace pellimor::app::testing {
namespace {

using platform::MouseEvent;
using platform::MouseEventType;

class OverlayHover : public ::testing::Test, protected AppWorld {
  protected:
    void SetUp() override { Start(); }
    // The pointer moves to a place on the desktop in Qt's coordinates. The listening tap sees every move, at
    // its distance from the main screen's corner.
    void MoveTo(QPoint at, MouseEventType type = MouseEventType::Moved) {
        const QPoint fromMainCorner = at - hud::MainScreenGeometry().topLeft();
        MouseEvent move;
        move.type = type;
        move.location = {static_cast<double>(fromMainCorner.x()), static_cast<double>(fromMainCorner.y())};
        desktop.Mouse(move);
    }
    engine::KeyHandling& Handling() { return app->Handling(); }
};

TEST_F(OverlayHover, TheTapsMovesBringThePointerOntoTheHUDAndOffItWithNoKeyHeld) {
    hud::HUDv2& hud = app->Overlays().HUD();
    hud.Fader().SetScreenOrigin({300, 200});
    hud.show();
    const QPoint inside = hud.geometry().topLeft() + QPoint(50, 30);
    ASSERT_TRUE(hud.mask().isEmpty() || hud.mask().contains(QPoint(50, 30)));
    Handling().suppressMouseEvent = true;

    MoveTo(inside);
    EXPECT_TRUE(Handling().mouseOverHUD);
    EXPECT_FALSE(Handling().suppressMouseEvent) << "a press reaches the HUD and can drag it";
    MoveTo(inside + QPoint(10, 0), MouseEventType::LeftDragged);
    EXPECT_TRUE(Handling().mouseOverHUD);

    MoveTo(inside + QPoint(400, 0));
    EXPECT_FALSE(Handling().mouseOverHUD);
    EXPECT_FALSE(Handling().suppressMouseEvent) << "no key is held: the tap swallows nothing";
}

TEST_F(OverlayHover, TheTapsMovesSelectTheWheelsSectionsAndItsCentre) {
    hud::HSLCircle& wheel = app->Overlays().HSLHUD();
    wheel.Fader().SetScreenOrigin({400, 100});
    wheel.show();
    const QPoint centre = wheel.geometry().topLeft() + QPoint(wheel.Radius(), wheel.Radius());
    Handling().suppressMouseEvent = true;

    MoveTo(centre + QPoint(wheel.Radius() / 2, 0));
    EXPECT_EQ(wheel.SelectedSection(), 2);
    EXPECT_FALSE(Handling().mouseOverHUD);
    MoveTo(centre);
    EXPECT_EQ(wheel.SelectedSection(), hud::HSLCircle::CentreIndex);
    EXPECT_TRUE(Handling().mouseOverHUD);
    EXPECT_FALSE(Handling().suppressMouseEvent);

    MoveTo(centre + QPoint(0, 3 * wheel.Radius()));
    EXPECT_EQ(wheel.SelectedSection(), hud::HSLCircle::NoSection);
    EXPECT_FALSE(Handling().mouseOverHUD);
    EXPECT_TRUE(Handling().suppressMouseEvent) << "the tap swallows as it did before the centre";
}

// Qt counts from the corner of the whole desktop; the tap and the stored places from the main screen's.
class OverlayHoverOnTwoScreens : public OverlayHover {
  protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "CTest runs these tests on two screens";
        ASSERT_GT(hud::MainScreenGeometry().x(), 0) << "the main screen stands right of the other";
        OverlayHover::SetUp();
    }
};

TEST_F(OverlayHoverOnTwoScreens, TheOverlaysStandOnTheMainScreenAndTheTapsMovesFindThemThere) {
    hud::HUDv2& hud = app->Overlays().HUD();
    hud::HSLCircle& wheel = app->Overlays().HSLHUD();
    hud.Fader().SetScreenOrigin({300, 200});
    wheel.Fader().SetScreenOrigin({700, 100});
    hud.show();
    wheel.show();
    EXPECT_TRUE(hud::MainScreenGeometry().contains(hud.geometry()));
    EXPECT_TRUE(hud::MainScreenGeometry().contains(wheel.geometry()));
    Handling().suppressMouseEvent = true;

    const QPoint onHUD = hud.geometry().topLeft() + QPoint(50, 30);
    MoveTo(onHUD);
    EXPECT_TRUE(Handling().mouseOverHUD);
    EXPECT_FALSE(Handling().suppressMouseEvent) << "a press reaches the HUD and can drag it";
    // The HUD's place in Qt's coordinates, taken as the tap's, lies a screen's width further right.
    MoveTo(onHUD + hud::MainScreenGeometry().topLeft());
    EXPECT_FALSE(Handling().mouseOverHUD);

    const QPoint centre = wheel.geometry().topLeft() + QPoint(wheel.Radius(), wheel.Radius());
    MoveTo(centre + QPoint(wheel.Radius() / 2, 0));
    EXPECT_EQ(wheel.SelectedSection(), 2);
    MoveTo(centre);
    EXPECT_EQ(wheel.SelectedSection(), hud::HSLCircle::CentreIndex);
    EXPECT_TRUE(Handling().mouseOverHUD);
}

}  // namespace
}  // namespace pellimor::app::testing
