// On a Mac the window system tells the overlays nothing of the pointer while Lr is in front, which is when
// they show: the mouse tap's moves take its place.

#include <gmock/gmock.h>

#include "AppWorld.h"

namespace pellimor::app::testing {
namespace {

using platform::MouseEvent;
using platform::MouseEventType;

class OverlayHover : public ::testing::Test, protected AppWorld {
  protected:
    void SetUp() override { Start(); }
    // The pointer moves to a place in global coordinates, as the listening tap sees every move.
    void MoveTo(QPoint at, MouseEventType type = MouseEventType::Moved) {
        MouseEvent move;
        move.type = type;
        move.location = {static_cast<double>(at.x()), static_cast<double>(at.y())};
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

}  // namespace
}  // namespace pellimor::app::testing
