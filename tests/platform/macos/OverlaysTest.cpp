/*
 * Checks which window flags make an overlay and when overlays are floated, as the fake world
 * records in floatedViews. The window tests keep an OverlayWatch alive while they show and hide
 * real QWindows, so floating comes from Qt's own events and from the activation callback, not from
 * a direct call.
 */
#include "platform/macos/Overlays.h"

#include <QGuiApplication>
#include <QWindow>

#include <optional>

#include "MacFixture.h"

namespace pellimor::testing::mac {
namespace {

using platform::macos::IsOverlay;
using platform::macos::OverlayWatch;

TEST(Overlays, OnlyFramelessToolWindowsThatStayOnTopAreOverlays) {
    constexpr auto kOverlay = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    EXPECT_TRUE(IsOverlay(kOverlay));
    EXPECT_TRUE(IsOverlay(kOverlay | Qt::WindowDoesNotAcceptFocus));
    EXPECT_FALSE(IsOverlay(Qt::Tool | Qt::FramelessWindowHint));
    // Qt::Tool shares bits with Qt::Window and Qt::Popup, so the window type has to be compared
    // whole; testing for any common bit would take these two for tools.
    EXPECT_FALSE(IsOverlay(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(IsOverlay(Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
}

class OverlayWindows : public MacFixture {};

TEST_F(OverlayWindows, ShownOverlayFloatsOnEverySpaceEachTimeAndOtherWindowsDoNot) {
    const OverlayWatch watch;
    QWindow overlay;
    overlay.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QWindow mainWindow;
    mainWindow.show();
    overlay.show();
    // Without the hide, the second show would change nothing.
    overlay.hide();
    overlay.show();
    EXPECT_THAT(world.floatedViews, ::testing::ElementsAre(overlay.winId(), overlay.winId()));
}

// Qt lowers the floating windows of an application whose activity changes, and Lr takes the front then: the
// overlays float again within the system's notification, with no turn of the event loop between.
TEST_F(OverlayWindows, OverlaysThatShowFloatAgainWithinTheNotificationOfEachActivationChange) {
    // Held in an optional so that the watch can end while the windows still exist.
    std::optional<OverlayWatch> watch(std::in_place);
    QWindow shown;
    shown.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QWindow hidden;
    hidden.setFlags(shown.flags());
    shown.show();
    // Drops the entry from the show itself, so that only activation changes count below.
    world.floatedViews.clear();
    ASSERT_TRUE(world.ownActivationWatch);
    for (int change = 0; change < 2; ++change)
        world.ownActivationWatch();
    EXPECT_THAT(world.floatedViews, ::testing::ElementsAre(shown.winId(), shown.winId()));

    world.floatedViews.clear();
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);  // Qt's own, told afterwards
    EXPECT_THAT(world.floatedViews, ::testing::ElementsAre(shown.winId()));

    watch.reset();
    EXPECT_FALSE(world.ownActivationWatch) << "the watch ends with the overlays' watch";
}

}  // namespace
}  // namespace pellimor::testing::mac
