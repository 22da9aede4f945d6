#include "hud/HUDStyles.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "hud/DrawText.h"

namespace pellimor::hud {
namespace {

const QColor kMarkerWhite{255, 255, 255, 255};
const QColor kTrackStroke{255, 255, 255, 60};

constexpr double kTextGap = 8;       // points between a shortened caption and the value text
constexpr double kShapeSlack = 1.5;  // points that the window's shape leaves around an edge for its smoothing

// A rounded rectangle, filled and, when a stroke colour is given, stroked 1 point wide just inside its edge,
// so that the stroke stays sharp at every pixel ratio.
void FillRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& fill,
                 std::optional<QColor> stroke = std::nullopt) {
    const QRectF area = rect.normalized();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(area, radius, radius);
    if (!stroke || area.width() < 1) return;
    painter.setPen(QPen(*stroke, 1));
    painter.setBrush(Qt::NoBrush);
    const double inner = std::max(0.0, radius - 0.5);
    painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), inner, inner);
}

// A vertical line of the width centred on x, with its edges on device pixels so that it stays sharp.
void Marker(QPainter& painter, double x, double top, double bottom, double width, const QColor& colour) {
    const double ratio = painter.device()->devicePixelRatioF();
    const double left = std::round((x - width / 2) * ratio) / ratio;
    painter.fillRect(QRectF(left, top, width, bottom - top), colour);
}

// The caption starting at its point and the value text ending at its point; a caption that would run into
// the value text is shortened.
void CaptionAndValue(QPainter& painter, const HUDValues& values, QPointF captionAt, int captionSize,
                     QPointF valueEnd, int valueSize) {
    const double room =
        valueEnd.x() - DrawText::TextWidth(values.ValueText, valueSize) - kTextGap - captionAt.x();
    DrawText::LeftCenterText(painter, DrawText::Elided(values.Caption, captionSize, room), captionAt,
                             captionSize);
    DrawText::RightCenterText(painter, values.ValueText, valueEnd, valueSize);
}

QColor WithAlpha(QColor colour, double alpha) {
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

QRegion RoundedRegion(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect.adjusted(-kShapeSlack, -kShapeSlack, kShapeSlack, kShapeSlack), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

QRegion RectRegion(const QRectF& rect) {
    return RoundedRegion(rect, 0);
}

}  // namespace

QColor GetContrastingColor(const QColor& colour) {
    const double luma = 0.299 * colour.redF() + 0.587 * colour.greenF() + 0.114 * colour.blueF();
    return luma > 0.7 ? QColor(Qt::black) : QColor(Qt::white);
}

// Style 0: the strip carries the texts, the bar stands above it. Sizes and widths are in points.
namespace {
constexpr int kStripOffset = 32;  // from the bottom edge to the strip's top
constexpr int kStripHeight = 30;
constexpr int kStripRadius = 12;
constexpr int kStyle1BarHeight = 17;
constexpr int kStyle1BarGap = 22;  // from the bar's top to the strip's top
const QColor kStripFill{10, 10, 10, 70};
const QColor kStyle1TrackFill{10, 10, 10, 175};
const QColor kStyle1CentreMarker{255, 255, 255, 200};
constexpr double kStyle1ContrastAlpha = 0.7;
}  // namespace

void HUDStyle1::Draw(QPainter& painter, const HUDValues& values) const {
    const int w = frame_.width();
    const int m = Margin();
    const QRectF strip(0, frame_.height() - kStripOffset, w, kStripHeight);
    const double barY = strip.y() - kStyle1BarGap;
    const double barBottom = barY + kStyle1BarHeight;
    const double textY = strip.y() + kStripHeight / 2;
    const double end = m + values.BarLength;

    FillRounded(painter, strip, kStripRadius, kStripFill);
    CaptionAndValue(painter, values, {double(m), textY}, 17, {double(w - m), textY}, 22);
    FillRounded(painter, QRectF(m, barY, w - 2 * m, kStyle1BarHeight), 0, kStyle1TrackFill, kTrackStroke);
    Marker(painter, w / 2, barY, barBottom, 2, kStyle1CentreMarker);
    FillRounded(painter, QRectF(m, barY, values.BarLength, kStyle1BarHeight), 0, values.BarColour);
    Marker(painter, end, barY, barBottom, 3, kMarkerWhite);
    if (end > w / 2) {
        Marker(painter, w / 2, barY, barBottom, 2,
               WithAlpha(GetContrastingColor(values.BarColour), kStyle1ContrastAlpha));
    }
}

QRegion HUDStyle1::Shape() const {
    const int h = frame_.height();
    const QRectF strip(0, h - kStripOffset, frame_.width(), kStripHeight);
    const double barY = strip.y() - kStyle1BarGap;
    return RoundedRegion(strip, kStripRadius) |
           RectRegion(QRectF(Margin(), barY, frame_.width() - 2 * Margin(), kStyle1BarHeight));
}

// Style 1: a slim bar on the bottom edge, small texts above it on nothing.
namespace {
constexpr int kStyle2BarHeight = 8;
constexpr int kStyle2TextAboveBar = 9;
constexpr double kStyle2TextRoom = 12;  // points above and below the text line that the texts take
const QColor kStyle2TrackFill{80, 80, 80, 175};
const QColor kStyle2CentreMarker{255, 255, 255, 100};
constexpr double kStyle2ContrastAlpha = 0.5;
}  // namespace

void HUDStyle2::Draw(QPainter& painter, const HUDValues& values) const {
    const int w = frame_.width();
    const int m = Margin();
    const double barY = frame_.height() - kStyle2BarHeight;
    const double barBottom = barY + kStyle2BarHeight;
    const double textY = frame_.height() - kStyle2BarHeight - kStyle2TextAboveBar;
    const double end = m + values.BarLength;

    FillRounded(painter, QRectF(m, barY, w - 2 * m, kStyle2BarHeight), 0, kStyle2TrackFill, kTrackStroke);
    Marker(painter, w / 2, barY, barBottom, 2, kStyle2CentreMarker);
    FillRounded(painter, QRectF(m, barY, values.BarLength, kStyle2BarHeight), 0, values.BarColour);
    Marker(painter, end, barY, barBottom, 3, kMarkerWhite);
    CaptionAndValue(painter, values, {double(m), textY}, 13, {double(w - m), textY}, 14);
    if (end > w / 2) {
        Marker(painter, w / 2, barY, barBottom, 2,
               WithAlpha(GetContrastingColor(values.BarColour), kStyle2ContrastAlpha));
    }
}

QRegion HUDStyle2::Shape() const {
    const double textTop = frame_.height() - kStyle2BarHeight - kStyle2TextAboveBar - kStyle2TextRoom;
    return RectRegion(QRectF(Margin(), textTop, frame_.width() - 2 * Margin(), frame_.height() - textTop));
}

// Style 2: a pill; the bar grows from the centre of a thin track.
namespace {
constexpr int kPillHeight = 50;
constexpr int kPillBarOffset = 9;  // from the pill's top to the bar's
constexpr int kStyle3BarHeight = 8;
constexpr int kStyle3TrackInset = 2;  // the track is the bar's height less this above and below
constexpr int kStyle3TrackRadius = 2;
constexpr int kStyle3EndMarkerReach = 2;   // above and below the bar
constexpr double kStyle3TextInset = 0.85;  // of the margin, from the pill's ends
constexpr int kStyle3ValueRaise = 2;
const QColor kPillFill{10, 10, 10, 95};
const QColor kStyle3Track{255, 255, 255, 60};
const QColor kStyle3CentreMarker{255, 255, 255, 100};
const QColor kStyle3BarStroke{255, 255, 255, 90};
}  // namespace

void HUDStyle3::Draw(QPainter& painter, const HUDValues& values) const {
    const int w = frame_.width();
    const int h = frame_.height();
    const int m = Margin();
    const QRectF pill(0, h - kPillHeight, w, kPillHeight);
    const double barY = pill.y() + kPillBarOffset;
    const double textY = h - (h - (barY + kStyle3BarHeight)) / 2;
    const int fromCentre = values.BarLength - w / 2 + m;

    FillRounded(painter, pill, kPillHeight / 2, kPillFill);
    const QRectF track(m, barY + kStyle3TrackInset, w - 2 * m, kStyle3BarHeight - 2 * kStyle3TrackInset);
    FillRounded(painter, track, kStyle3TrackRadius, kStyle3Track, kStyle3Track);
    Marker(painter, w / 2, barY, barY + kStyle3BarHeight, 2, kStyle3CentreMarker);
    FillRounded(painter, QRectF(w / 2, barY, fromCentre, kStyle3BarHeight), 0, values.BarColour,
                kStyle3BarStroke);
    Marker(painter, m + values.BarLength, barY - kStyle3EndMarkerReach,
           barY + kStyle3BarHeight + kStyle3EndMarkerReach, 4, kMarkerWhite);
    CaptionAndValue(painter, values, {kStyle3TextInset * m, textY}, 17,
                    {w - kStyle3TextInset * m, textY - kStyle3ValueRaise}, 23);
}

QRegion HUDStyle3::Shape() const {
    const QRectF pill(0, frame_.height() - kPillHeight, frame_.width(), kPillHeight);
    return RoundedRegion(pill, kPillHeight / 2);
}

}  // namespace pellimor::hud
