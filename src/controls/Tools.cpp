/*
 * Makes the fixed-size labels, buttons and icons that panels are built from, coloured through
 * their palettes. CreateLabel and CreateButton both take their font from Font, while CreateIcon
 * returns an IconView, which keeps a resource and a colour and draws from them at each paint. The
 * functions keep no state: a widget belongs to the parent passed in, and without one the caller
 * has to place or delete it.
 */
#include "controls/Tools.h"

#include <QFontDatabase>
#include <QPainter>

#include "controls/AppColors.h"
#include "controls/Icons.h"

namespace pellimor::controls {

IconView::IconView(QString resource, QSize size, const QColor& colour, QWidget* parent)
    : QWidget(parent), resource_(std::move(resource)), colour_(colour) {
    setFixedSize(size);
    // Clicks and hovering go to the widget beneath; an owner that wants a tool tip on the icon has
    // to turn this off again.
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

namespace Tools {

QFont Font(int size, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(size);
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
    palette.setColor(QPalette::WindowText, controls::AppColors::TextWhite);
    palette.setColor(QPalette::Window, controls::AppColors::Clear);
    label->setPalette(palette);
    // Just the horizontal part of the caller's alignment counts: AlignLeft | AlignTop becomes
    // AlignLeft | AlignVCenter.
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

void DarkenScrollBar(QScrollBar& bar) {
    // By the palette, which a style of scroll bars drawn in colours follows and a native one ignores.
    QPalette palette = bar.palette();
    palette.setColor(QPalette::Window, AppColors::Gray40);
    palette.setColor(QPalette::Base, AppColors::Gray40);
    palette.setColor(QPalette::Button, QColor(95, 95, 95));
    palette.setColor(QPalette::Light, QColor(110, 110, 110));
    palette.setColor(QPalette::Midlight, QColor(100, 100, 100));
    palette.setColor(QPalette::Mid, QColor(70, 70, 70));
    palette.setColor(QPalette::Dark, QColor(50, 50, 50));
    palette.setColor(QPalette::Shadow, QColor(30, 30, 30));
    palette.setColor(QPalette::ButtonText, QColor(170, 170, 170));
    bar.setPalette(palette);
}

void ShowUnlessHidden(QWidget& view) {
    // A child never shown yet also reports isHidden(), so that alone cannot tell a new view from
    // one hidden on purpose. The attribute is set by an explicit show or hide; only both together
    // mean "leave it hidden".
    if (!view.testAttribute(Qt::WA_WState_ExplicitShowHide) || !view.isHidden()) view.show();
}

}  // namespace Tools
}  // namespace pellimor::controls
