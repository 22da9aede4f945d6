/*
 * Checks the colour wheel: which section a point falls in, how the size and the values change the
 * drawing, and how the pointer on the centre disc governs clicks, dragging and the stored place.
 * Points are in the wheel's own coordinates, many of them made by At, and pictures are read back
 * pixel by pixel. On the disc the wheel takes over two shared flags of keyHandling,
 * suppressMouseEvent and mouseOverHUD, and the tests follow these through entering, dragging,
 * leaving and hiding.
 */
#include <QCursor>
#include <QLocale>

#include <numbers>

#include "OverlayFixture.h"
#include "hud/HSLCircle.h"
#include "support/FileReplacements.h"

namespace pellimor::hud {
namespace {

using engine::DravikKeyTypes;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class HSLCircleTest : public OverlayTest {
  protected:
    // The default locale belongs to the whole process, so TearDown has to put the system's back
    // for the tests that follow.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    void Size(int index) {
        settings.Set(HSLCircle::SizeKey, index);
        // SetRadius must come after the write, since it takes the radius from the stored index.
        wheel.SetRadius();
    }
    // A point at a distance from the centre, at an angle clockwise from twelve o'clock, in the wheel's terms.
    QPointF At(double distance, double degrees) const {
        // Sine gives x and cosine gives y, which is subtracted because y grows downwards: at
        // radius 130, At(60, 90) is (190, 130), due right of the centre.
        const double radians = degrees * std::numbers::pi / 180;
        const double r = wheel.Radius();
        return {r + distance * std::sin(radians), r - distance * std::cos(radians)};
    }
    QImage Drawing(double ratio) {
        return Render(wheel.size(), ratio, [this](QPainter& painter) { wheel.Paint(painter); });
    }
    // The At above hides the fixture's function of that name, so the pixel reader has to be called
    // with its class.
    QColor Pixel(const QImage& image, QPointF point) { return OverlayTest::At(image, point); }

    HSLCircle wheel{services};
};

TEST_F(HSLCircleTest, FindsTheSectionClockwiseFromTwelveOClockTheBorderGoingToTheNext) {
    ASSERT_EQ(wheel.Radius(), 130);
    const double r = 130;
    // Sections are 45 degrees wide, and a border belongs to the one that follows clockwise. The
    // disc is what lies strictly within 26 of the centre, a fifth of the radius, so 26 itself is
    // section 0 already. The rim at 130 still counts, while the corner, about 184 away, does not.
    const struct {
        QPointF point;
        int section;
    } cases[] = {
        {{r, 10}, 0},             // straight above
        {{r + 50, r - 50}, 1},    // on the border at 45 degrees
        {{r + 50, r - 50.5}, 0},  // just before it
        {{250, r}, 2},            // three o'clock
        {{r + 50, r + 50}, 3},
        {{r, 250}, 4},
        {{r - 50, r + 50}, 5},
        {{10, r}, 6},
        {{r - 50, r - 50}, 7},
        {{r - 0.5, 10}, 7},              // just left of twelve o'clock
        {{r, 0}, 0},                     // on the rim
        {{0, 0}, HSLCircle::NoSection},  // a corner of the window, outside the wheel
        {{r, r - 26}, 0},                // on the centre disc's edge
        {{r, r - 25.5}, HSLCircle::CentreIndex},
        {{r, r}, HSLCircle::CentreIndex},
    };
    for (const auto& [point, section] : cases)
        EXPECT_EQ(wheel.SectionAt(point), section) << point.x() << ", " << point.y();
}

TEST_F(HSLCircleTest, TheSizeSettingChoosesTheRadiusAndTheMiddleForAnythingElse) {
    const struct {
        int index;
        int radius;
    } cases[] = {{0, 100}, {1, 130}, {2, 160}, {3, 130}, {-1, 130}};
    for (const auto& [index, radius] : cases) {
        Size(index);
        EXPECT_EQ(wheel.Radius(), radius) << index;
        EXPECT_EQ(wheel.size(), QSize(2 * radius, 2 * radius)) << index;
        EXPECT_FLOAT_EQ(wheel.CentreRadius(), 0.2f * radius) << index;
    }
}

TEST_F(HSLCircleTest, AfterAChangeOfSizeTheWheelKeepsItsCornerAndTracksItsPresentArea) {
    wheel.Fader().SetScreenOrigin({400, 100});
    // The place is the bottom-left corner, so in going from 260 to 320 across, the wheel grows
    // upwards and to the right. Its centre is then (160, 160) in its own terms, and (310, 160)
    // lies 150 from that, inside the new radius of 160.
    Size(2);
    EXPECT_EQ(wheel.Fader().ScreenFrame(), QRectF(400, 100, 320, 320));
    EXPECT_EQ(wheel.SectionAt({310, 160}), 2) << "beyond the old rim";
    EXPECT_EQ(wheel.SectionAt({160, 160}), HSLCircle::CentreIndex);
    EXPECT_TRUE(wheel.mask().contains(QPoint(310, 160)));

    // The pointer leaving over the new part: a release there is still on the wheel.
    Move(wheel, {160, 160});
    Press(wheel, {160, 160});
    Release(wheel, {300, 160});
    EXPECT_EQ(wheel.SelectedSection(), HSLCircle::CentreIndex);
    EXPECT_TRUE(keyHandling.mouseOverHUD);
}

TEST_F(HSLCircleTest, AsksThePointerWhereItIs) {
    wheel.Fader().SetScreenOrigin({200, 100});
    const QPoint topLeft = wheel.geometry().topLeft();
    const struct {
        QPoint offset;
        int section;
    } cases[] = {{{130, 10}, 0},
                 {{250, 130}, 2},
                 {{130, 130}, HSLCircle::CentreIndex},
                 {{1, 1}, HSLCircle::NoSection}};
    for (const auto& [offset, section] : cases) {
        QCursor::setPos(topLeft + offset);
        // Stops here if the platform did not put the pointer where it was asked to; the section
        // would then be read at the wrong place.
        ASSERT_EQ(QCursor::pos(), topLeft + offset);
        EXPECT_EQ(wheel.GetSectionAtCursor(), section);
    }
}

TEST_F(HSLCircleTest, TakesEightValuesMissingOnesBeingZero) {
    wheel.RefreshHSLChart(DravikKeyTypes::WheelSaturation, {10, -20, 30});
    EXPECT_THAT(wheel.Values(), ElementsAre(10, -20, 30, 0, 0, 0, 0, 0));
    EXPECT_EQ(wheel.KeyType(), DravikKeyTypes::WheelSaturation);
    wheel.RefreshHSLChart(DravikKeyTypes::WheelHue, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_THAT(wheel.Values(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

TEST_F(HSLCircleTest, ValuesThatOnlyRepeatWhatIsShownAreNotDrawnAgain) {
    const auto drawsAfter = [this](DravikKeyTypes kind, std::vector<int> values) {
        return DrawsAgainAfter(wheel, [&] { wheel.RefreshHSLChart(kind, values); });
    };
    // A new wheel already stands at eight zeros, so this call draws because of the kind alone, as
    // does the later one that goes from hue to saturation with the same values.
    EXPECT_TRUE(drawsAfter(DravikKeyTypes::WheelHue, {0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(drawsAfter(DravikKeyTypes::WheelHue, {0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(drawsAfter(DravikKeyTypes::WheelHue, {0, 0, 0}));  // the missing ones are zero
    EXPECT_TRUE(drawsAfter(DravikKeyTypes::WheelHue, {0, 0, 5}));
    EXPECT_TRUE(drawsAfter(DravikKeyTypes::WheelSaturation, {0, 0, 5}));
    EXPECT_FALSE(drawsAfter(DravikKeyTypes::WheelSaturation, {0, 0, 5}));
    wheel.hide();
}

TEST_F(HSLCircleTest, OverTheCentreClicksReachTheWheelAndAwayTheTapIsAsBefore) {
    keyHandling.suppressMouseEvent = true;
    Move(wheel, At(60, 100));
    EXPECT_EQ(wheel.SelectedSection(), 2);
    EXPECT_TRUE(keyHandling.suppressMouseEvent) << "over a section the tap swallows on";
    EXPECT_FALSE(keyHandling.mouseOverHUD);
    for (int visit = 0; visit < 3; ++visit) {
        Move(wheel, At(5, 0));
        EXPECT_EQ(wheel.SelectedSection(), HSLCircle::CentreIndex);
        EXPECT_FALSE(keyHandling.suppressMouseEvent);
        EXPECT_TRUE(keyHandling.mouseOverHUD);
        // Still on the disc, being 10 from the centre and so under 26. This second move must not
        // save the flag again: it is false by now, and the true from before the visit would be
        // lost.
        Move(wheel, At(10, 90));
        Move(wheel, At(60, 300));
        EXPECT_EQ(wheel.SelectedSection(), 6);
        EXPECT_TRUE(keyHandling.suppressMouseEvent) << visit;
        EXPECT_FALSE(keyHandling.mouseOverHUD);
    }
    Move(wheel, At(5, 0));
    Leave(wheel);
    EXPECT_EQ(wheel.SelectedSection(), HSLCircle::NoSection);
    EXPECT_TRUE(keyHandling.suppressMouseEvent);
    EXPECT_FALSE(keyHandling.mouseOverHUD);
}

TEST_F(HSLCircleTest, DraggingTheCentreMovesTheWheelAndStoresItsPlace) {
    const auto lr = LaunchLr();
    wheel.Fader().SetScreenOrigin({500, 300});
    Move(wheel, At(5, 0));
    Press(wheel, At(5, 0));
    testing::FileReplacements writes(home.paths.SettingsFile);
    // The wheel moves along under the pointer, so the same local point means a further 8 left and
    // 5 down: five steps turn 500 into 460 and, with y counted upwards, 300 into 275.
    for (int step = 0; step < 5; ++step)
        Move(wheel, At(5, 0) + QPointF(-8, 5), true);  // 40 left and 25 down, the wheel following
    Leave(wheel);                                      // a drag ignores the pointer leaving
    EXPECT_EQ(wheel.Fader().ScreenFrame().topLeft(), QPointF(460, 275));
    EXPECT_TRUE(keyHandling.mouseOverHUD);
    EXPECT_EQ(writes.Count(), 0);
    Release(wheel, At(5, 0));
    EXPECT_EQ(writes.Count(), 1);
    EXPECT_EQ(Setting(HSLCircle::PositionKey), QStringLiteral("{X=460,Y=275}"));
    EXPECT_THAT(desktop.activations, ElementsAre(lr));
}

TEST_F(HSLCircleTest, HiddenDuringADragOfTheCentreTheWheelStoresItsPlaceAndLetsGoOfThePointer) {
    const auto lr = LaunchLr();
    wheel.Fader().SetScreenOrigin({500, 300});
    FadeInFully(wheel.Fader());
    heldKeys.Press(21, {});
    keyHandling.suppressMouseEvent = true;
    const QPoint centre = At(5, 0).toPoint();
    PointerTo(wheel, centre);
    ASSERT_TRUE(keyHandling.mouseOverHUD);
    ButtonDown(wheel, centre);
    PointerTo(wheel, centre + QPoint(-40, 25));  // 40 left and 25 down
    heldKeys.Clear();                            // the colour key goes up before the button
    FadeOutUntilHidden(wheel.Fader());
    ASSERT_FALSE(wheel.isVisible());
    EXPECT_EQ(Setting(HSLCircle::PositionKey), QStringLiteral("{X=460,Y=275}"));
    EXPECT_THAT(desktop.activations, ElementsAre(lr));
    EXPECT_FALSE(keyHandling.mouseOverHUD) << "or the dispatcher would ignore the mouse from now on";
    // The saved true comes back although the colour key has gone up. The HUD differs here: hidden
    // in the middle of a drag, it sets the flag by whether a key is held.
    EXPECT_TRUE(keyHandling.suppressMouseEvent) << "as it was before the pointer came onto the disc";
    EXPECT_EQ(wheel.SelectedSection(), HSLCircle::NoSection);
    ButtonUpElsewhere(wheel);
}

// The press lands in section 4, and only the disc is a handle for dragging. The place setting
// therefore stays unset, yet the release still activates lr.
TEST_F(HSLCircleTest, AClickOnASectionMovesNothingAndStoresNothing) {
    const auto lr = LaunchLr();
    wheel.Fader().SetScreenOrigin({500, 300});
    Move(wheel, At(60, 200));
    Press(wheel, At(60, 200));
    Move(wheel, At(60, 200) + QPointF(30, 30), true);
    Release(wheel, At(60, 200) + QPointF(30, 30));
    EXPECT_EQ(wheel.Fader().ScreenFrame().topLeft(), QPointF(500, 300));
    EXPECT_EQ(Setting(HSLCircle::PositionKey), QString());
    EXPECT_THAT(desktop.activations, ElementsAre(lr));
}

// Drawing: the wedges, the rings and the disc at the places the geometry gives, at both pixel ratios.
TEST_F(HSLCircleTest, ANewWheelShowsEveryBandAtZeroAroundAGreyDisc) {
    for (double ratio : {1.0, 2.0}) {
        const QImage image = Drawing(ratio);
        // At radius 130 the bands run from the disc's edge at 26 to the rim, 104 wide, so the
        // value 0 lies halfway, at 26 + 52 = 78. Eight points inside that ring must be clearly
        // more saturated than eight points outside it.
        const double zeroRing = 26 + 52;
        for (int section = 0; section < HSLCircle::SectionCount; ++section) {
            const double middle = section * 45 + 30;  // away from the label and the dividers
            const QColor inside = Pixel(image, At(zeroRing - 8, middle));
            const QColor outside = Pixel(image, At(zeroRing + 8, middle));
            EXPECT_GT(inside.saturation(), outside.saturation() + 60) << section << " at " << ratio;
        }
        EXPECT_EQ(Pixel(image, At(20, 180)), QColor(60, 60, 60)) << ratio;  // the disc, below its empty label
        EXPECT_EQ(Pixel(image, {2, 2}).alpha(), 0) << ratio;                // the window's corner
    }
}

TEST_F(HSLCircleTest, ValuesFillTheirSectionsFromTheDiscToTheRim) {
    wheel.RefreshHSLChart(DravikKeyTypes::WheelHue, {100, -100, 0, 0, 0, 0, 0, 0});
    wheel.ReDrawSelection(2);
    for (double ratio : {1.0, 2.0}) {
        const QImage image = Drawing(ratio);
        // 120 is near the rim at 130, and 40 is not far beyond the disc, so the two tell a full
        // section from an empty one. Yellow's value of 0 fills it out to 78, which puts its point
        // inside the fill.
        const QColor full = Pixel(image, At(120, 30));      // red, filled to the rim
        const QColor empty = Pixel(image, At(40, 75));      // orange, nothing beyond the disc
        const QColor selected = Pixel(image, At(40, 100));  // yellow, chosen: at full strength
        EXPECT_GT(full.red(), 150) << ratio;
        EXPECT_LT(full.green(), 60) << ratio;
        EXPECT_LT(empty.saturation(), 120) << ratio;
        EXPECT_EQ(selected, QColor(255, 255, 0)) << ratio;
        EXPECT_EQ(Pixel(image, At(20, 180)), QColor(90, 0, 0)) << ratio;  // the hue disc
    }
}

TEST_F(HSLCircleTest, TheDiscLabelIsDrawnInTheTextColourAlone) {
    wheel.RefreshHSLChart(DravikKeyTypes::WheelGray, {});
    for (double ratio : {1.0, 2.0}) {
        const QImage image = Drawing(ratio);
        int darker = 0;  // than the grey disc under the light label: a shadow
        // The corners of this area are 20 from the centre, within the disc's 26, so just the disc
        // and its label are scanned. Light text smoothed over a grey of 60 can only brighten it;
        // the limit of 58 leaves room for rounding.
        for (double x = -16; x <= 16; x += 0.5) {
            for (double y = -12; y <= 12; y += 0.5)
                darker += Pixel(image, QPointF(130 + x, 130 + y)).red() < 58 ? 1 : 0;
        }
        EXPECT_EQ(darker, 0) << ratio;
    }
}

}  // namespace
}  // namespace pellimor::hud
