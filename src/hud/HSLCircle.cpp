/*
 * Draws a round chart of eight values and turns the pointer's place over it into a selected
 * section. Move events and FollowPointer both end in PointerAt, which runs SectionAt, keeps the
 * result in selectedSection_ and sets the flags of services_.keyHandling that go with the centre
 * disc. A press over the disc starts a drag; until the left button is released, pointer reports no
 * longer change the selection. Changes of size, values or selection go through RedrawViewArea,
 * which schedules a paint that ends in Paint.
 */
#include "hud/HSLCircle.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "hud/DrawText.h"
#include "hud/HUDValues.h"

namespace pellimor::hud {
namespace {

using engine::DravikKeyTypes;

constexpr double kSectionDegrees = 360.0 / HSLCircle::SectionCount;
constexpr float kCentreRadiusShare = 0.2f;
constexpr int kLabelSize = 14;
constexpr double kShapeSlack = 1.5;  // points that the window's shape leaves around the rim for its smoothing

// Section colours, clockwise from twelve o'clock in the order of the bands.
const std::array<QColor, HSLCircle::SectionCount> kSectionColours{
    QColor::fromRgbF(1, 0, 0),     QColor::fromRgbF(1, 0.5, 0), QColor::fromRgbF(1, 1, 0),
    QColor::fromRgbF(0, 1, 0),     QColor::fromRgbF(0, 1, 1),   QColor::fromRgbF(0, 0, 1),
    QColor::fromRgbF(0.5, 0, 0.5), QColor::fromRgbF(1, 0, 1)};
constexpr double kSelectedWedgeAlpha = 0.29;
constexpr double kWedgeAlpha = 0.09;
constexpr double kSelectedValueAlpha = 1.0;
constexpr double kValueAlpha = 0.55;

const QColor kBackground{40, 40, 40, 200};
const QColor kLines{255, 255, 255, 60};
constexpr double kDividerWidth = 2;
constexpr double kZeroRingWidth = 2;
constexpr double kRimWidth = 4;

struct Centre {
    QColor colour;
    QString label;
};

// An empty kind is taken as Parameter, which has no case here and so gets the grey disc without a
// label.
Centre CentreOf(std::optional<DravikKeyTypes> kind) {
    switch (kind.value_or(DravikKeyTypes::Parameter)) {
        case DravikKeyTypes::WheelHue:
            return {QColor(90, 0, 0), QStringLiteral("Hue")};
        case DravikKeyTypes::WheelSaturation:
            return {QColor(0, 70, 0), QStringLiteral("Sat")};
        case DravikKeyTypes::WheelLuminance:
            return {QColor(0, 0, 90), QStringLiteral("Lum")};
        case DravikKeyTypes::WheelGray:
            return {QColor(60, 60, 60), QStringLiteral("B&W")};
        default:
            return {QColor(60, 60, 60), QString()};
    }
}

QColor WithAlpha(QColor colour, double alpha) {
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// The point at a distance from the centre, at an angle in degrees clockwise from twelve o'clock.
QPointF AtAngle(QPointF centre, double distance, double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    // Widget y grows downward, so the cosine is subtracted: 0 degrees points straight up and 90
    // degrees to the right.
    return centre + QPointF(distance * std::sin(radians), -distance * std::cos(radians));
}

// The wedge of a section out to a radius.
QPainterPath Wedge(QPointF centre, double radius, int section) {
    // The path starts at the centre, so arcTo first draws a straight line out to the arc, and
    // closing the path adds the line back. Section 2 starts at 90 - 2 * 45 = 0, Qt's three
    // o'clock; the negative sweep runs clockwise.
    QPainterPath path(centre);
    // Qt counts angles anticlockwise from three o'clock.
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
               90 - section * kSectionDegrees, -kSectionDegrees);
    path.closeSubpath();
    return path;
}

void FillCircle(QPainter& painter, QPointF centre, double radius, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
}

void StrokeCircle(QPainter& painter, QPointF centre, double radius, double width, const QColor& colour) {
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
}

}  // namespace

HSLCircle::HSLCircle(const OverlayServices& services)
    : services_(services), fader_(*this, services.clock, FaderPanel::Background::Translucent) {
    // Without tracking, Qt sends move events only while a button is down, and hovering would
    // select nothing.
    setMouseTracking(true);
    // The origin is the bottom-left corner, so the window gets a size before it is placed;
    // SetRadius then applies the stored size around that corner.
    resize(2 * radius_, 2 * radius_);
    fader_.SetScreenOrigin(DefaultOrigin);
    SetRadius();
}

void HSLCircle::SetRadius() {
    const int index = services_.settings.Get(SizeKey, DefaultSizeIndex);
    // The index comes from the settings and may be anything, so it is checked before it reaches
    // the array. Index 1 gives a radius of 130 and a disc of 0.2 * 130 = 26.
    const bool known = index >= 0 && index < static_cast<int>(SizeRadii.size());
    radius_ = SizeRadii[static_cast<std::size_t>(known ? index : DefaultSizeIndex)];
    centreRadius_ = kCentreRadiusShare * static_cast<float>(radius_);
    fader_.SetSizeKeepingOrigin({2 * radius_, 2 * radius_});
    RedrawViewArea();
}

// Values that only repeat what the wheel shows are not drawn again: a plug-in may send them without end.
void HSLCircle::RefreshHSLChart(DravikKeyTypes kind, const std::vector<int>& values) {
    // The array starts as zeros, so a short list leaves 0 in the remaining sections, and the
    // smaller of the two sizes bounds the copy. On the first call keyType_ is still empty, so even
    // a list of zeros gets drawn.
    std::array<int, SectionCount> received{};
    std::copy_n(values.begin(), std::min(values.size(), received.size()), received.begin());
    if (kind == keyType_ && received == values_) return;
    keyType_ = kind;
    values_ = received;
    RedrawViewArea();
}

void HSLCircle::ReDrawSelection(int section) {
    selectedSection_ = section;
    RedrawViewArea();
}

int HSLCircle::GetSectionAtCursor() const {
    // The wheel has no parent widget, so geometry() is in screen coordinates, as the cursor
    // position is.
    return SectionAt(QPointF(QCursor::pos() - geometry().topLeft()));
}

int HSLCircle::SectionAt(QPointF point) const {
    const double dx = point.x() - radius_;
    const double dy = point.y() - radius_;  // downward
    const double distance = std::hypot(dx, dy);
    // A point exactly on the rim still counts as inside, and one exactly on the disc's edge
    // belongs to a section.
    if (distance > radius_) return NoSection;
    if (distance < centreRadius_) return CentreIndex;
    // With the arguments in this order the angle is 0 at twelve o'clock and grows clockwise, but
    // the left half comes out negative and needs a full turn added. At radius 130 the point (230,
    // 130) gives dx 100, dy 0, a quarter turn, and so section 2.
    double clockwise = std::atan2(dx, -dy);  // from twelve o'clock
    if (clockwise < 0) clockwise += 2 * std::numbers::pi;
    // A point on a border belongs to the section after it; the nudge keeps rounding from moving it back.
    constexpr double kBorderNudge = 1e-9;
    const int section = static_cast<int>(clockwise / (2 * std::numbers::pi / SectionCount) + kBorderNudge);
    // Just short of a full turn, the nudge can lift the quotient to 8; the limit keeps it in
    // section 7.
    return std::min(section, SectionCount - 1);
}

void HSLCircle::Paint(QPainter& painter) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    FillCircle(painter, QPointF(radius_, radius_), radius_, kBackground);
    for (int section = 0; section < SectionCount; ++section)
        DrawSection(painter, section);
    // The wedges start at the very centre, so the disc has to be painted after them to cover their
    // tips.
    DrawCentralCircle(painter);
    DrawGuidingCircles(painter);
}

void HSLCircle::DrawSection(QPainter& painter, int section) const {
    const QPointF centre(radius_, radius_);
    const bool selected = section == selectedSection_;
    const QColor& colour = kSectionColours[static_cast<std::size_t>(section)];
    const int value = values_[static_cast<std::size_t>(section)];
    // Maps -100 to 100 onto 0 to 1, from the disc's edge to the rim. With radius 130 and disc 26,
    // a value of 50 gives 0.75 and a wedge out to 26 + 104 * 0.75 = 104. Below -150 the radius
    // would turn negative, hence the lower limit of 0.
    const float share = static_cast<float>(value + 100) / 200.0f;
    const float valueRadius =
        std::max(0.0f, centreRadius_ + (static_cast<float>(radius_) - centreRadius_) * share);

    painter.setPen(Qt::NoPen);
    painter.setBrush(WithAlpha(colour, selected ? kSelectedWedgeAlpha : kWedgeAlpha));
    painter.drawPath(Wedge(centre, radius_, section));
    painter.setBrush(WithAlpha(colour, selected ? kSelectedValueAlpha : kValueAlpha));
    painter.drawPath(Wedge(centre, valueRadius, section));

    // Each section draws just its later border, so the eight sections together draw every divider
    // once.
    const double border = (section + 1) * kSectionDegrees;  // to the next section, clockwise
    painter.setPen(QPen(kLines, kDividerWidth));
    painter.drawLine(AtAngle(centre, centreRadius_, border), AtAngle(centre, radius_, border));

    DrawText::CenterText(painter, WholeNumberText(value),
                         AtAngle(centre, radius_ - radius_ / 4, (section + 0.5) * kSectionDegrees),
                         kLabelSize);
}

void HSLCircle::DrawCentralCircle(QPainter& painter) const {
    const QPointF centre(radius_, radius_);
    const Centre disc = CentreOf(keyType_);
    FillCircle(painter, centre, centreRadius_, disc.colour);
    DrawText::CenterText(painter, disc.label, centre, kLabelSize);
}

void HSLCircle::DrawGuidingCircles(QPainter& painter) const {
    const QPointF centre(radius_, radius_);
    // Halfway between disc and rim is where DrawSection ends a value of 0, so the ring marks zero;
    // at radius 130 it lies at 78.
    StrokeCircle(painter, centre, centreRadius_ + (radius_ - centreRadius_) / 2, kZeroRingWidth, kLines);
    StrokeCircle(painter, centre, radius_, kRimWidth, kLines);
}

void HSLCircle::RedrawViewArea() {
    const double reach = radius_ + kShapeSlack;
    const QRegion shape(QRectF(radius_ - reach, radius_ - reach, 2 * reach, 2 * reach).toAlignedRect(),
                        QRegion::Ellipse);
    // This runs for each change of value or selection, but the shape depends on the radius alone,
    // so the mask is set only when it differs.
    if (mask() != shape) setMask(shape);  // without a compositor the corners would show black
    update();
}

void HSLCircle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter);
}

void HSLCircle::mouseMoveEvent(QMouseEvent* event) {
    if (isDragging_) {
        // Subtracting the offset taken at the press keeps the grabbed point under the pointer.
        // With offset (120, 120), a pointer at (510, 300) puts the top-left corner at (390, 180).
        if (selectedSection_ == CentreIndex) move(event->globalPosition().toPoint() - dragOffset_);
        return;
    }
    PointerAt(event->position());
}

// The window system tells of the pointer too where it can; both come to the same.
void HSLCircle::FollowPointer(QPointF globalLocation) {
    // A hidden wheel that still counts as hovered passes this test, so that PointerLeft below can
    // end the hover.
    if (isDragging_ || (!isOver_ && !isVisible())) return;  // most moves, cheaply
    const QPointF local = mapFromGlobal(globalLocation);
    if (isVisible() && rect().contains(local.toPoint())) {
        PointerAt(local);
    } else if (isOver_) {
        PointerLeft();
    }
}

void HSLCircle::PointerAt(QPointF local) {
    isOver_ = true;
    const int section = SectionAt(local);
    if (section != selectedSection_) ReDrawSelection(section);
    if (section == CentreIndex) {
        // Over the disc a press must reach the wheel, to drag it, and the dispatcher must leave it alone.
        if (!isOverCentre_) savedSuppressMouseEvent_ = services_.keyHandling.suppressMouseEvent;
        services_.keyHandling.suppressMouseEvent = false;
        services_.keyHandling.mouseOverHUD = true;
        isOverCentre_ = true;
        return;
    }
    services_.keyHandling.mouseOverHUD = false;
    LeaveCentre();
}

void HSLCircle::LeaveCentre() {
    // Without this guard, leaving any other section would write an old saved value over the
    // current flag.
    if (!isOverCentre_) return;
    services_.keyHandling.suppressMouseEvent = savedSuppressMouseEvent_;
    isOverCentre_ = false;
}

void HSLCircle::leaveEvent(QEvent*) {
    // A fast drag can take the pointer off the window for a moment; mouseReleaseEvent makes up for
    // a leave ignored here.
    if (!isDragging_) PointerLeft();
}

void HSLCircle::PointerLeft() {
    isOver_ = false;
    services_.keyHandling.mouseOverHUD = false;
    LeaveCentre();
    ReDrawSelection(NoSection);
}

void HSLCircle::mousePressEvent(QMouseEvent* event) {
    // Relies on isOverCentre_ from the last pointer report, not on the place of the press itself.
    if (event->button() != Qt::LeftButton || !isOverCentre_) return;
    isDragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - geometry().topLeft();
}

void HSLCircle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    isDragging_ = false;
    // Must come before PointerLeft, which resets the selection and would keep the new place from
    // being stored.
    if (selectedSection_ == CentreIndex) {
        services_.settings.Set(PositionKey, fader_.WholeOrigin());
    }
    services_.globals.SetFocusToLr();
    if (!rect().contains(event->position().toPoint())) PointerLeft();
}

}  // namespace pellimor::hud
