#include "hud/HUDv2.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <utility>

#include "hud/HSLColor.h"

namespace pellimor::hud {
namespace {

const QString kDiagnosticPrefix = QStringLiteral("HUD value unread: ");
const QChar kDecimalPoint = u'.';  // the plug-in writes numbers in the invariant form
constexpr float kHueSaturation = 0.8f;
constexpr float kHueLightness = 0.4f;

}  // namespace

HUDv2::HUDv2(const OverlayServices& services)
    : services_(services), fader_(*this, services.clock, FaderPanel::Background::Translucent) {
    setFixedSize(Size);
    setMouseTracking(true);
    fader_.SetScreenOrigin(DefaultOrigin);
    RedrawViewArea();
}

void HUDv2::RefreshView(const QString& param, const QString& caption, const QString& value,
                        std::optional<engine::Rgba> colour, double min, int max) {
    Refresh refresh{param, caption, value, colour, min, max, values_.Margin};
    if (refresh == lastRefresh_) return;
    lastRefresh_ = std::move(refresh);
    values_.Param = param;
    values_.Caption = caption;
    values_.ValueText = value;
    values_.BarColour =
        colour ? QColor(colour->red, colour->green, colour->blue, colour->alpha) : QColor(Qt::yellow);
    values_.Min = min;
    values_.Max = max;
    UpdateHUDValues();
    RedrawViewArea();
}

void HUDv2::UpdateHUDValues() {
    // The dash is no number either: it goes unread, and the bar keeps its place.
    if (values_.ValueText == kNoValueMarker) values_.ValueText = kNoValueText;
    const auto unread = [this] {
        // The bar keeps the place of the last value that was read.
        if (services_.diagnostics) {
            services_.diagnostics(
                kDiagnosticPrefix +
                QStringLiteral("\"%1\" is not a number of its kind").arg(values_.ValueText));
        }
    };
    const QLocale invariant = QLocale::c();
    bool read = false;
    if (IsHueParam(values_.Param)) {
        const int hue = invariant.toInt(values_.ValueText, &read);
        const auto rgb = read ? HSLColor::HSLToRGB({hue, kHueSaturation, kHueLightness}) : std::nullopt;
        if (!rgb) return unread();
        values_.BarColour = QColor(rgb->R, rgb->G, rgb->B);
    }
    const double value = invariant.toDouble(values_.ValueText, &read);
    if (!read) return unread();
    if (values_.Param == kTemperatureParam) return PlaceBar(value);  // shown as it came, kelvin or relative
    if (values_.Max == 0) {
        values_.Max = 1;
        values_.Min = 1.0;
    }
    PlaceBar(value);
    if (values_.ValueText.contains(kDecimalPoint)) {
        values_.ValueText = DecimalText(value);
        return;
    }
    const int whole = invariant.toInt(values_.ValueText, &read);
    if (!read) return unread();
    values_.ValueText = WholeNumberText(whole);
}

// The track is that of the style drawn last: a change of style shows in the bar from the next value on.
void HUDv2::PlaceBar(double value) {
    values_.BarLength =
        BarLength(values_.Param, value, values_.Min, values_.Max, Size.width() - 2 * values_.Margin);
}

const HUDStyle* HUDv2::CurrentStyle() {
    switch (services_.settings.Get(StyleKey, 0)) {
        case 0:
            return &style1_;
        case 1:
            return &style2_;
        case 2:
            return &style3_;
        default:
            return nullptr;
    }
}

void HUDv2::Paint(QPainter& painter) {
    const HUDStyle* style = CurrentStyle();
    if (!style) return;  // a style that does not exist draws nothing
    values_.Margin = style->Margin();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    style->Draw(painter, values_);
}

void HUDv2::RedrawViewArea() {
    // Cut the window to what the style covers: without a compositor the rest would show black. Qt takes an
    // empty mask for none, so a style that draws nothing keeps a single pixel.
    const HUDStyle* style = CurrentStyle();
    const QRegion shape = style ? style->Shape() : QRegion(0, 0, 1, 1);
    if (mask() != shape) setMask(shape);
    // Once on screen the HUD is drawn even while faded out, so a style chosen meanwhile places the next
    // value; a hidden window gets no drawing pass, so the style's margin is taken here.
    if (style && shownOnce_ && isHidden()) values_.Margin = style->Margin();
    update();
}

void HUDv2::showEvent(QShowEvent*) {
    shownOnce_ = true;
}

void HUDv2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter);
}

void HUDv2::enterEvent(QEnterEvent*) {
    PointerEntered();
}

void HUDv2::leaveEvent(QEvent*) {
    if (!dragging_) PointerLeft();
}

// The window system tells of the pointer too where it can; either way each crossing counts once.
void HUDv2::FollowPointer(QPointF globalLocation) {
    if (dragging_ || (!inside_ && !isVisible())) return;  // most moves, cheaply
    const QPoint local = mapFromGlobal(globalLocation).toPoint();
    const bool over = isVisible() && rect().contains(local) && (mask().isEmpty() || mask().contains(local));
    if (over && !inside_) PointerEntered();
    if (!over && inside_) PointerLeft();
}

void HUDv2::PointerEntered() {
    if (!inside_) savedSuppression_ = services_.keyHandling.suppressMouseEvent;
    inside_ = true;
    services_.keyHandling.suppressMouseEvent = false;  // a press reaches the HUD and can drag it
    services_.keyHandling.mouseOverHUD = true;
}

void HUDv2::PointerLeft() {
    services_.keyHandling.suppressMouseEvent = services_.heldKeys.IsKeyDown();
    services_.keyHandling.mouseOverHUD = false;
    inside_ = false;
}

void HUDv2::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !inside_) return;
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - geometry().topLeft();
}

void HUDv2::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && services_.keyHandling.mouseOverHUD)
        move(event->globalPosition().toPoint() - dragOffset_);
}

void HUDv2::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = false;
    services_.keyHandling.suppressMouseEvent = savedSuppression_;
    services_.settings.Set(PositionKey, fader_.WholeOrigin());
    services_.globals.SetFocusToLr();
    // Leaving during the drag was put off; a button that went up off the HUD ends the stay now.
    if (!rect().contains(event->position().toPoint())) PointerLeft();
}

}  // namespace pellimor::hud
