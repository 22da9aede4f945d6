#include "controls/Look.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

#include "controls/AppColors.h"

namespace pellimor::controls {
namespace {

const QColor kButtonFace{72, 72, 72};
const QColor kDisabledText{130, 130, 130};
const QColor kPlaceholder{150, 150, 150};
const QColor kToolTip{30, 30, 30};
const QColor kToolTipText{235, 235, 235};

// The indicator stands square in the middle of the room that the style gives it, on whole pixels' edges.
QRectF Square(const QRect& room) {
    const int side = std::min(room.width(), room.height());
    const QRect square(room.x() + (room.width() - side) / 2, room.y() + (room.height() - side) / 2, side,
                       side);
    return QRectF(square).adjusted(0.5, 0.5, -0.5, -0.5);
}

struct IndicatorColours {
    QColor fill;
    QColor edge;
};

IndicatorColours ColoursOf(const QStyleOption& option, bool on) {
    const bool enabled = option.state & QStyle::State_Enabled;
    if (!enabled)
        return on ? IndicatorColours{indicator::OnDisabled, indicator::OnDisabled}
                  : IndicatorColours{indicator::Box, indicator::EdgeDisabled};
    if (on) {
        const QColor fill = option.state & QStyle::State_Sunken ? indicator::OnPressed : indicator::On;
        return {fill, fill};
    }
    return {indicator::Box,
            option.state & QStyle::State_MouseOver ? indicator::EdgeUnderPointer : indicator::Edge};
}

QPen MarkPen(qreal side) {
    QPen pen(indicator::Mark, std::max(1.5, side * 0.15));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void DrawCheckBox(QPainter& painter, const QStyleOption& option) {
    const QRectF box = Square(option.rect);
    const bool ticked = option.state & QStyle::State_On;
    const bool partly = option.state & QStyle::State_NoChange;
    const IndicatorColours colours = ColoursOf(option, ticked || partly);
    painter.setPen(QPen(colours.edge, 1));
    painter.setBrush(colours.fill);
    painter.drawRoundedRect(box, 3, 3);
    const qreal side = box.width();
    const auto at = [&](qreal x, qreal y) { return box.topLeft() + QPointF(x * side, y * side); };
    painter.setPen(MarkPen(side));
    painter.setBrush(Qt::NoBrush);
    if (ticked) {
        QPainterPath tick(at(0.24, 0.52));
        tick.lineTo(at(0.43, 0.71));
        tick.lineTo(at(0.77, 0.31));
        painter.drawPath(tick);
    } else if (partly) {
        painter.drawLine(at(0.27, 0.5), at(0.73, 0.5));
    }
}

void DrawRadioButton(QPainter& painter, const QStyleOption& option) {
    const QRectF circle = Square(option.rect);
    const bool on = option.state & QStyle::State_On;
    const IndicatorColours colours = ColoursOf(option, on);
    painter.setPen(QPen(colours.edge, 1));
    painter.setBrush(colours.fill);
    painter.drawEllipse(circle);
    if (!on) return;
    const qreal dot = circle.width() * 0.2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(indicator::Mark);
    painter.drawEllipse(circle.center(), dot, dot);
}

}  // namespace

QPalette DarkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, AppColors::PageGray);
    palette.setColor(QPalette::WindowText, AppColors::TextWhite);
    palette.setColor(QPalette::Base, AppColors::Gray50);
    palette.setColor(QPalette::AlternateBase, AppColors::Gray40);
    palette.setColor(QPalette::Text, AppColors::TextWhite);
    palette.setColor(QPalette::Button, kButtonFace);
    palette.setColor(QPalette::ButtonText, AppColors::TextWhite);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, QColor(100, 100, 100));
    palette.setColor(QPalette::Midlight, QColor(85, 85, 85));
    palette.setColor(QPalette::Mid, QColor(50, 50, 50));
    palette.setColor(QPalette::Dark, QColor(35, 35, 35));
    palette.setColor(QPalette::Shadow, QColor(20, 20, 20));
    palette.setColor(QPalette::Highlight, AppColors::AccentYellow);
    palette.setColor(QPalette::HighlightedText, AppColors::Gray30);
    palette.setColor(QPalette::Link, AppColors::AccentYellow);
    palette.setColor(QPalette::PlaceholderText, kPlaceholder);
    palette.setColor(QPalette::ToolTipBase, kToolTip);
    palette.setColor(QPalette::ToolTipText, kToolTipText);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, kDisabledText);
    return palette;
}

// Fusion draws every control from the palette, so that the dark colours reach menus and drop-downs on every
// platform; a native style would draw them in the system's light look.
LookStyle::LookStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void LookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton)
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (element == PE_IndicatorCheckBox) {
        DrawCheckBox(*painter, *option);
    } else {
        DrawRadioButton(*painter, *option);
    }
    painter->restore();
}

Look::Look() {
    QApplication::setStyle(new LookStyle);
    QApplication::setPalette(DarkPalette());
}

}  // namespace pellimor::controls
