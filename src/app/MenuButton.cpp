#include "app/MenuButton.h"

#include <QMouseEvent>

#include "controls/AppColors.h"

namespace pellimor::app {
namespace {

const QColor kHover{60, 60, 60, 200};
const QColor kHoverTitle{180, 180, 180, 250};
const QColor kPressed{160, 160, 160, 100};

void Fill(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

}  // namespace

MenuButton::MenuButton(const QString& title, const QString& iconResource, int width, int height,
                       QWidget* parent)
    : QWidget(parent),
      indicator_(new QWidget(this)),
      titleLabel_(controls::Tools::CreateLabel(width - titleX, height, Qt::AlignLeft, fontSize, true, this)),
      icon_(
          controls::Tools::CreateIcon(iconSize, iconSize, iconResource, controls::AppColors::Gray100, this)) {
    resize(width, height);
    setFixedHeight(height);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);

    titleLabel_->setText(title);
    titleLabel_->move(titleX, 0);
    titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);

    indicator_->setGeometry(0, 0, indicatorWidth, height);
    indicator_->setAutoFillBackground(true);
    indicator_->setAttribute(Qt::WA_TransparentForMouseEvents);

    icon_->move(iconCentreX - iconSize / 2, (height - iconSize) / 2);
    ShowNormalLook();
}

void MenuButton::SetActive(bool active) {
    active_ = active;
    if (active) {
        SetBackground(controls::AppColors::Gray50);
        SetTitleColour(controls::AppColors::AccentYellow);
        SetIndicatorColour(controls::AppColors::AccentYellow);
    } else {
        ShowNormalLook();
    }
}

void MenuButton::ShowNormalLook() {
    SetBackground(controls::AppColors::Gray40);
    SetTitleColour(controls::AppColors::Gray100);
    SetIndicatorColour(controls::AppColors::Gray40);
}

// The left button presses the button; the others leave it alone.
void MenuButton::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    event->accept();  // so that the release comes here too
    SetBackground(kPressed);
}

// The normal background even on the active button: the page switch leaves a button that is already active
// as it is, so its colours stay yellow on the normal grey until the next switch.
void MenuButton::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    SetBackground(controls::AppColors::Gray40);
    emit Clicked(this);
}

void MenuButton::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (active_) return;
    SetBackground(kHover);
    SetTitleColour(kHoverTitle);
    SetIndicatorColour(kHover);
}

void MenuButton::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (active_) return;
    ShowNormalLook();
}

void MenuButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    titleLabel_->setFixedSize(width() - titleX, height());
    indicator_->setFixedHeight(height());
}

void MenuButton::SetBackground(const QColor& colour) {
    Fill(*this, colour);
}

// The icon takes the title's colour, so that the two read as one.
void MenuButton::SetTitleColour(const QColor& colour) {
    QPalette palette = titleLabel_->palette();
    palette.setColor(QPalette::WindowText, colour);
    titleLabel_->setPalette(palette);
    icon_->SetColour(colour);
}

void MenuButton::SetIndicatorColour(const QColor& colour) {
    Fill(*indicator_, colour);
}

}  // namespace pellimor::app
