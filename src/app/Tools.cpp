#include "app/Tools.h"

#include <QApplication>
#include <QPainter>

#include "app/Icons.h"
#include "hud/AppColors.h"

namespace pellimor::app {

IconView::IconView(QString resource, QSize size, const QColor& colour, QWidget* parent)
    : QWidget(parent), resource_(std::move(resource)), colour_(colour) {
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconView::SetColour(const QColor& colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void IconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, icons::Render(resource_, size(), colour_, devicePixelRatioF()));
}

namespace tools {

QFont Font(int size, bool bold) {
    QFont font = QApplication::font();
    font.setPointSize(size);
    font.setBold(bold);
    return font;
}

QLabel* CreateLabel(int width, int height, Qt::Alignment alignment, int fontSize, bool bold,
                    QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFixedSize(width, height);
    label->setAutoFillBackground(false);
    label->setFont(Font(fontSize, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, hud::AppColors::TextWhite);
    palette.setColor(QPalette::Window, hud::AppColors::Clear);
    label->setPalette(palette);
    label->setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    return label;
}

QPushButton* CreateButton(int width, int height, const QString& title, int fontSize, const QColor& tint,
                          bool bordered, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setFixedSize(width, height);
    button->setFont(Font(fontSize, false));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, tint);
    button->setPalette(palette);
    button->setFlat(!bordered);
    return button;
}

IconView* CreateIcon(int width, int height, const QString& resource, const QColor& colour, QWidget* parent) {
    return new IconView(resource, QSize(width, height), colour, parent);
}

}  // namespace tools
}  // namespace pellimor::app
