#pragma once
// Places a line of text at a point, in the system font at a size in points: centred on the point, or
// starting or ending at it and centred on its height. The overlays write all their texts through here.

#include <QColor>
#include <QPointF>
#include <QString>

#include <optional>

class QPainter;

namespace pellimor::hud::DrawText {

inline const QColor DefaultTextColour{255, 255, 255, 240};

// Bold, centred on the point both ways.
void CenterText(QPainter& painter, const QString& text, QPointF at, int size,
                std::optional<QColor> colour = std::nullopt);
// Regular, starting at the point's x.
void LeftCenterText(QPainter& painter, const QString& text, QPointF at, int size,
                    std::optional<QColor> colour = std::nullopt);
// Regular, ending at the point's x.
void RightCenterText(QPainter& painter, const QString& text, QPointF at, int size,
                     std::optional<QColor> colour = std::nullopt);

// The width of the text as the regular helpers draw it.
double TextWidth(const QString& text, int size);
// The text, shortened with an ellipsis where it would be wider than the width.
QString Elided(const QString& text, int size, double width);

}  // namespace pellimor::hud::DrawText
