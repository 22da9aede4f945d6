#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "hud/HUDValues.h"

namespace pellimor::hud {
namespace {

TEST(BarLength, PlacesAValueAcrossItsRangeAndATemperatureOnItsScales) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* param;
        double value;
        double min;
        int max;
        int track;
        int length;
    } cases[] = {
        {"Contrast", 0, -100, 100, 230, 115},  // the middle of the range is the middle of the track
        {"Contrast", -100, -100, 100, 230, 0},
        {"Contrast", 100, -100, 100, 230, 230},
        {"Contrast", 50, -100, 100, 230, 172},
        {"Whites", 25, 0, 100, 210, 52},             // 52.5, cut toward zero
        {"Exposure", 1.5, -5, 5, 190, 123},          // 95 + 1.5 x 19 = 123.5
        {"Contrast", 150, -100, 100, 230, 287},      // beyond the range, beyond the track
        {"Contrast", -150, -100, 100, 230, -57},     // and before it
        {"Temperature", 5500, -100, 100, 230, 118},  // kelvin: logarithmic from 2000 to 50000
        {"Temperature", 2000, -100, 100, 230, 0},
        {"Temperature", 50000, -100, 100, 230, 230},
        {"Temperature", 1800, -100, 100, 230, -70},
        {"Temperature", -100, -100, 100, 230, 0},  // relative, as in a local adjustment
        {"Temperature", 0, -100, 100, 230, 115},
        {"Temperature", 100, -100, 100, 230, 230},
        // Values that have no place on the bar give an empty bar.
        {"Temperature", 1000, -100, 100, 230, 0},  // between the two scales
        {"Temperature", 1750, -100, 100, 230, 0},
        {"Temperature", kNaN, -100, 100, 230, 0},
        {"Contrast", 7, 1, 1, 230, 0},  // an empty range
        {"Contrast", kNaN, -100, 100, 230, 0},
        {"Contrast", kInfinity, -100, 100, 230, 0},
        {"Contrast", 1e300, -100, 100, 230, 0},  // beyond any whole number
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BarLength(QString::fromLatin1(c.param), c.value, c.min, c.max, c.track), c.length)
            << c.param << " " << c.value << " on " << c.min << ".." << c.max;
    }
}

TEST(BarLength, KnowsTheHueParameters) {
    for (const char* hue :
         {"SplitToningShadowHue", "ColorGradeMidtoneHue", "SplitToningHighlightHue", "ColorGradeGlobalHue"})
        EXPECT_TRUE(IsHueParam(QString::fromLatin1(hue))) << hue;
    EXPECT_FALSE(IsHueParam(QStringLiteral("HueAdjustmentRed")));
    EXPECT_FALSE(IsHueParam(QStringLiteral("Temperature")));
}

}  // namespace
}  // namespace pellimor::hud
