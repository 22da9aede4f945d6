#include "platform/macos/Overlays.h"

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

}  // namespace
}  // namespace pellimor::testing::mac
