#include "platform/macos/Overlays.h"

#include <QGuiApplication>
#include <QWindow>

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
    overlay.hide();
    overlay.show();
    EXPECT_THAT(world.floatedViews, ::testing::ElementsAre(overlay.winId(), overlay.winId()));
}

// Qt lowers the floating windows of an application whose activity changes, and Lr takes the front then.
TEST_F(OverlayWindows, OverlaysThatShowFloatAgainOnceTheApplicationsActivityHasChanged) {
    const OverlayWatch watch;
    QWindow shown;
    shown.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QWindow hidden;
    hidden.setFlags(shown.flags());
    shown.show();
    world.floatedViews.clear();
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_THAT(world.floatedViews, ::testing::IsEmpty()) << "not before Qt has done with the change";
    QCoreApplication::processEvents();
    EXPECT_THAT(world.floatedViews, ::testing::ElementsAre(shown.winId()));
}

}  // namespace
}  // namespace pellimor::testing::mac
