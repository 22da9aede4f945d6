#include "hud/DrawText.h"

#include <QFontMetricsF>
#include <QPainter>

#include "controls/Tools.h"

namespace pellimor::hud::DrawText {
namespace {

enum class Anchor { Centre, Start, End };

void Place(QPainter& painter, const QString& text, QPointF at, const QFont& font, Anchor anchor,
           std::optional<QColor> colour) {
    const QFontMetricsF metrics(font, painter.device());
    const double width = metrics.horizontalAdvance(text);
    const double left = anchor == Anchor::Start ? at.x()
                        : anchor == Anchor::End ? at.x() - width
                                                : at.x() - width / 2;
    // The line's box is centred on the point, as a label's would be.
    const double baseline = at.y() - metrics.height() / 2 + metrics.ascent();
    painter.save();
    painter.setFont(font);
    painter.setPen(colour.value_or(DefaultTextColour));
    painter.drawText(QPointF(left, baseline), text);
    painter.restore();
}

}  // namespace

void CenterText(QPainter& painter, const QString& text, QPointF at, int size, std::optional<QColor> colour) {
    Place(painter, text, at, controls::Tools::Font(size, true), Anchor::Centre, colour);
}

void LeftCenterText(QPainter& painter, const QString& text, QPointF at, int size,
                    std::optional<QColor> colour) {
    Place(painter, text, at, controls::Tools::Font(size, false), Anchor::Start, colour);
}

void RightCenterText(QPainter& painter, const QString& text, QPointF at, int size,
                     std::optional<QColor> colour) {
    Place(painter, text, at, controls::Tools::Font(size, false), Anchor::End, colour);
}

double TextWidth(const QString& text, int size) {
    return QFontMetricsF(controls::Tools::Font(size, false)).horizontalAdvance(text);
}

QString Elided(const QString& text, int size, double width) {
    return QFontMetricsF(controls::Tools::Font(size, false)).elidedText(text, Qt::ElideRight, width);
}

}  // namespace pellimor::hud::DrawText
