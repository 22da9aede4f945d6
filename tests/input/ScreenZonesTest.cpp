/*
 * Checks how a pointer position is turned into one of four zones of the main screen, and how the
 * pointer is sent back to a saved point, with a fake desktop supplying the screens. Points count y
 * downwards from the top of the display with the menu bar, while a screen's frame starts at its
 * bottom edge and counts upwards, so the expected zones depend on turning one into the other. A
 * lookup also takes in the current main screen and may announce it, so the tests change the
 * desktop first and look up afterwards.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "input/ScreenZones.h"
#include "support/FakeClock.h"
#include "support/FakeDesktop.h"

namespace pellimor::input {
namespace {

using platform::Point;
using platform::Rect;
using ::testing::ElementsAre;

class Zones : public ::testing::Test {
  protected:
    Zones() {
        // Reads the zones back while the signal is being delivered: a listener must already find
        // the new screen in them, not the one before.
        QObject::connect(&zones, &ScreenZones::ActiveScreenChanged, [this] {
            ++changes;
            seenAtChange = {zones.ScreenX(), zones.ScreenY(), zones.ScreenWidth(), zones.ScreenHeight()};
        });
    }

    pellimor::testing::FakeClock clock;
    pellimor::testing::FakeDesktop desktop{clock};
    ScreenZones zones{desktop};
    int changes = 0;
    std::array<int, 4> seenAtChange{};
};

TEST_F(Zones, DivideTheMainScreenIntoATopQuarterAndThreeColumnsBelowIt) {
    struct Case {
        Point point;
        int zone;
    };
    // The screen is 1440 by 900, so the top band is 900 / 4 = 225 points high and a column 1440 /
    // 3 = 480 wide. A point off the screen goes to the nearest zone, and a coordinate that is not
    // a number gives zone 0.
    const std::vector<Case> cases{
        {{100, 224}, 4},   {{100, 225}, 1},  {{479.9, 500}, 1}, {{480, 500}, 2},  {{960, 500}, 2},
        {{960.5, 500}, 3}, {{1439, 899}, 3}, {{-50, 500}, 1},   {{2000, 500}, 3}, {{100, 1200}, 1},
        {{700, -10}, 4},   {{NAN, 500}, 0},  {{100, NAN}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zones.GetHSLZone(c.point), c.zone) << c.point.x << "," << c.point.y;
    }
    EXPECT_EQ(zones.ZoneWidth(), 480);
}

TEST_F(Zones, TheRightColumnTakesWhatThreeDoesNotDivide) {
    desktop.mainScreen = Rect{0, 0, 1441, 900};
    EXPECT_EQ(zones.GetHSLZone({960, 500}), 2);
    EXPECT_EQ(zones.GetHSLZone({960.5, 500}), 3);
    EXPECT_EQ(zones.ZoneWidth(), 480);
}

TEST_F(Zones, FollowAMainScreenBesideOrAboveTheDisplayWithTheMenuBar) {
    // A taller screen to the right, its bottom edge level with the main display's.
    desktop.mainScreen = Rect{1440, 0, 1920, 1080};
    desktop.mainScreenId = 2;
    EXPECT_EQ(zones.GetHSLZone({1500, 89}), 4);  // 269 points below its top edge: the top quarter ends at 270
    EXPECT_EQ(zones.GetHSLZone({1500, 90}), 1);
    // The columns are 1920 / 3 = 640 wide and start at 1440, so the middle one runs from 2080 up
    // to and including 2720.
    EXPECT_EQ(zones.GetHSLZone({2080, 500}), 2);
    EXPECT_EQ(zones.GetHSLZone({2721, 500}), 3);
    // A screen above the main display, in the negative part of the global coordinates.
    desktop.mainScreen = Rect{0, 900, 1440, 900};
    desktop.mainScreenId = 3;
    EXPECT_EQ(zones.GetHSLZone({100, -900 + 224}), 4);
    EXPECT_EQ(zones.GetHSLZone({100, -900 + 225}), 1);
}

TEST_F(Zones, TheFirstLookupAndEveryChangeOfMainScreenAreAnnounced) {
    zones.GetHSLZone({100, 500});
    zones.GetHSLZone({100, 500});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seenAtChange, (std::array{0, 0, 1440, 900}));

    desktop.mainScreen = Rect{1440, 0, 1920, 1080};
    zones.GetHSLZone({100, 500});
    EXPECT_EQ(changes, 1);  // the same screen, only rearranged
    desktop.mainScreenId = 2;
    zones.GetHSLZone({100, 500});
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(seenAtChange, (std::array{1440, 0, 1920, 1080}));
}

TEST_F(Zones, WithoutADisplayNoZoneIsChosenAndNothingIsAnnounced) {
    desktop.mainScreen.reset();
    EXPECT_EQ(zones.GetHSLZone({100, 500}), 0);
    EXPECT_EQ(changes, 0);
    desktop.mainScreen = Rect{0, 0, 1440, 900};
    EXPECT_EQ(zones.GetHSLZone({100, 500}), 1);
    EXPECT_EQ(changes, 1);
}

TEST(CursorPosition, GoesBackToTheSavedPointAsOftenAsAsked) {
    pellimor::testing::FakeClock clock;
    pellimor::testing::FakeDesktop desktop{clock};
    CursorPositionManager cursor(desktop);
    // Nothing has been saved yet, so this moves the pointer to {0, 0}.
    cursor.RestoreCursorPosition();
    cursor.SaveCursorPosition({120.5, 80});
    desktop.pointer = {600, 600};
    cursor.RestoreCursorPosition();
    cursor.RestoreCursorPosition();
    EXPECT_THAT(desktop.cursorMoves, ElementsAre(Point{0, 0}, Point{120.5, 80}, Point{120.5, 80}));
}

}  // namespace
}  // namespace pellimor::input
