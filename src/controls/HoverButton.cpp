#include "controls/HoverButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include <algorithm>

#include "controls/AppColors.h"
#include "controls/Icons.h"
#include "engine/Globals.h"

namespace pellimor::controls {
namespace {

using namespace std::chrono_literals;

constexpr int kFadeStep = 6;
constexpr int kLastVisibleAlpha = 5;
constexpr auto kLeaveGrace = 10ms;      // a pointer that only brushed the button still shows the highlight
constexpr auto kLongestHover = 5000ms;  // a pointer resting on the button does not keep it lit forever
constexpr int kHighlightGrey = 150;
constexpr int kTitleInset = 10;  // a title set to one side keeps clear of the highlight's round end
constexpr int kLargestImage =
    26;  // the icons are drawn for 24 points; larger buttons leave a margin round them

}  // namespace

HoverButton::HoverButton(int width, int height, platform::Clock& clock, const QString& fullPresetPath,
                         const QString& toolTip, const QString& imageName, QWidget* parent)
    : QPushButton(parent),
      FullPresetPath(fullPresetPath),
      fadeTimer_(clock.CreateTimer([this] { FadeStep(); })),
      hoverStopwatch_(clock),
      imageName_(imageName.trimmed()) {
    setFixedSize(width, height);
    setFlat(true);
    // Like a Mac's image buttons: a click acts but leaves the focus where it was, in the field being edited.
    setFocusPolicy(Qt::NoFocus);
    setToolTip(toolTip);
}

HoverButton::~HoverButton() = default;

QString HoverButton::GetPresetName() const {
    return engine::Globals::GetPresetName(FullPresetPath).value_or(FullPresetPath);
}

bool HoverButton::IsFading() const {
    return fadeTimer_->IsActive();
}

void HoverButton::enterEvent(QEnterEvent* event) {
    if (!fadeTimer_->IsActive()) fadeTimer_->Start(kFadeInterval);
    hoverStopwatch_.Start();
    alpha_ = StartAlpha;
    update();
    QPushButton::enterEvent(event);
}

void HoverButton::leaveEvent(QEvent* event) {
    // The highlight stays until the fade takes it away.
    QPushButton::leaveEvent(event);
}

void HoverButton::FadeStep() {
    const platform::Duration hovered = hoverStopwatch_.Elapsed();
    if (!((hovered > kLeaveGrace && !underMouse()) || hovered > kLongestHover)) return;
    alpha_ = std::max(0, alpha_ - kFadeStep);
    update();
    if (alpha_ < kLastVisibleAlpha) {
        fadeTimer_->Stop();
        hoverStopwatch_.Stop();
    }
}

// As the style shows the focus of other buttons: once the user moves it with the keyboard.
bool HoverButton::ShowsFocus() const {
    QStyleOption option;
    option.initFrom(this);
    return option.state.testFlag(QStyle::State_HasFocus) &&
           option.state.testFlag(QStyle::State_KeyboardFocusChange);
}

void HoverButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (alpha_ > 0) {
        // Round for a square icon button, a pill for a wide one.
        const QRectF area = QRectF(rect());
        const qreal radius = std::min(area.width(), area.height()) / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(kHighlightGrey, kHighlightGrey, kHighlightGrey, alpha_));
        painter.drawRoundedRect(area, radius, radius);
    }
    if (ShowsFocus()) {
        // A ring of the accent inside the button's edge, the shape of its highlight.
        constexpr qreal kRingWidth = 1.5;
        const QRectF ring =
            QRectF(rect()).adjusted(kRingWidth / 2, kRingWidth / 2, -kRingWidth / 2, -kRingWidth / 2);
        const qreal radius = std::min(ring.width(), ring.height()) / 2;
        painter.setPen(QPen(AppColors::AccentYellow, kRingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(ring, radius, radius);
    }
    const QColor ink = isEnabled() ? AppColors::TextWhite : AppColors::Gray100;
    if (!imageName_.isEmpty()) {
        // At the density of what is painted on, so that the image is sharp in a grab at 2x too.
        const int side = std::min({width(), height(), kLargestImage});
        painter.drawPixmap(
            (width() - side) / 2, (height() - side) / 2,
            icons::Render(imageName_, QSize(side, side), ink, painter.device()->devicePixelRatioF()));
    }
    if (!text().isEmpty()) {
        painter.setPen(isEnabled() && TitleColour ? *TitleColour : ink);
        const int inset = TitleAlignment.testFlag(Qt::AlignHCenter) ? 0 : kTitleInset;
        painter.drawText(rect().adjusted(inset, 0, -inset, 0), TitleAlignment | Qt::AlignVCenter, text());
    }
}

}  // namespace pellimor::controls
