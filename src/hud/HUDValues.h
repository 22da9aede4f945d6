#pragma once
// What the value HUD draws: the parameter, its caption and value text, the bar's colour, the range, and
// where the value stands on the bar; and the scales that turn a value into that place.

#include <QColor>
#include <QString>

namespace pellimor::hud {

inline const QString kTemperatureParam = QStringLiteral("Temperature");
// The parameters whose value is a hue in degrees: the bar takes the colour of that hue.
bool IsHueParam(const QString& param);

// What the plug-in sends for a parameter without a value, and what the HUD shows then.
inline const QString kNoValueMarker = QStringLiteral("nil");
inline const QString kNoValueText = QStringLiteral("\u2013");

struct HUDValues {
    QString Param = QStringLiteral("Exposure");
    QString Caption = QStringLiteral("Hold a key down");
    QString ValueText = kNoValueText;  // as shown, in the user's locale
    QColor BarColour = Qt::yellow;
    double Min = -100.0;
    int Max = 100;
    int Margin = 15;    // of the style drawn last; it gives the track on which the next value is placed
    int BarLength = 0;  // points from the track's left end; not clamped to the track
};

// Numbers as the overlays show them, in the user's locale without group separators, which numbers of a few
// digits do not need: whole numbers, and decimals with two places.
QString WholeNumberText(int value);
QString DecimalText(double value);

// Where a value stands on a track of the width, in points from its left end: the temperature on its own
// scale (relative -100 to 100, or kelvin from 2000 to 50000), any other parameter across its range.
// 0 when the value has no place: an empty range, a temperature between the two scales, or a position
// that is not finite or beyond a whole number's range.
int BarLength(const QString& param, double value, double min, int max, int trackWidth);

}  // namespace pellimor::hud
