/*
 * Formats numbers for display and converts a parameter's value into a bar length on a track.
 * BarLength picks a logarithmic, relative or linear position, and Truncated turns it into whole
 * points.
 */
#include "hud/HUDValues.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellimor::hud {
namespace {

constexpr double kRelativeTemperatureTop = 100;  // at or below, a temperature is relative, -100 to 100
constexpr double kKelvinPerStep = 250;           // the kelvin scale: 2000 K at 0, 50000 K at the track's end
constexpr double kKelvinOffsetSteps = 7;
constexpr double kKelvinScaleSteps = 193;

constexpr int kShownDecimals = 2;

QLocale ShownLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

int Truncated(double position) {
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    // Converting a non-finite or too large double to int is undefined, so such positions become 0.
    if (!std::isfinite(position) || position < kLowest || position > kHighest) return 0;
    return static_cast<int>(std::trunc(position));
}

double TemperaturePosition(double value, int trackWidth) {
    // On a track of 200, a relative 50 lands at 100 + 50 = 150, while 5000 K gives log10(13) /
    // log10(193) * 200, about 97.
    if (value <= kRelativeTemperatureTop) return trackWidth / 2 + value * trackWidth / 200;
    // Below the kelvin scale's reach the logarithm has no value, and the position is not finite.
    return std::log10(value / kKelvinPerStep - kKelvinOffsetSteps) *
           (trackWidth / std::log10(kKelvinScaleSteps));
}

}  // namespace

QString WholeNumberText(int value) {
    return ShownLocale().toString(value);
}

QString DecimalText(double value) {
    return ShownLocale().toString(value, 'f', kShownDecimals);
}

bool IsHueParam(const QString& param) {
    static const QString kHueParams[] = {
        QStringLiteral("SplitToningShadowHue"), QStringLiteral("ColorGradeMidtoneHue"),
        QStringLiteral("SplitToningHighlightHue"), QStringLiteral("ColorGradeGlobalHue")};
    return std::find(std::begin(kHueParams), std::end(kHueParams), param) != std::end(kHueParams);
}

int BarLength(const QString& param, double value, double min, int max, int trackWidth) {
    if (param == kTemperatureParam) return Truncated(TemperaturePosition(value, trackWidth));
    // Equal limits would divide by zero below.
    if (max - min == 0) return 0;
    // The middle of the range sits at the middle of the track: for 0 to 100 on a track of 200, 75
    // gives 100 + 25 * 200 / 100 = 150.
    return Truncated(trackWidth / 2 + (value - (min + max) / 2) * trackWidth / (max - min));
}

}  // namespace pellimor::hud
