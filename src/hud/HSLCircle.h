#pragma once
// The colour wheel, shown in place of the value HUD while a colour key is held: eight sections, one per
// HSL colour band clockwise from twelve o'clock, each filled outwards from a centre disc as far as the
// band's value of the adjustment that the key selects, which the disc names. The same geometry tells the
// dispatcher which band the pointer is over. Dragging the centre disc moves the wheel; its place is stored.

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "engine/TrovelKey.h"
#include "hud/FaderPanel.h"
#include "hud/OverlayServices.h"

namespace pellimor::hud {

class HSLCircle : public QWidget {
    Q_OBJECT

  public:
    static constexpr int SectionCount = 8;
    static constexpr int NoSection = -1;
    static constexpr int CentreIndex = 100;  // the hit test's answer over the centre disc
    // The radii in points that the size setting chooses by index; an index outside them takes the middle.
    static constexpr std::array<int, 3> SizeRadii{100, 130, 160};
    static constexpr int DefaultSizeIndex = 1;
    static constexpr int FirstRadius = 130;
    // Where the wheel stands before it is placed, in screen coordinates (bottom-left origin).
    static constexpr QPoint DefaultOrigin{1100, 150};
    static inline const QString SizeKey = QStringLiteral("HSLHUDSize");
    static inline const QString PositionKey = QStringLiteral("HSLHUDPosition");

    explicit HSLCircle(const OverlayServices& services);

    FaderPanel& Fader() { return fader_; }
    int Radius() const { return radius_; }
    float CentreRadius() const { return centreRadius_; }
    int SelectedSection() const { return selectedSection_; }
    const std::array<int, SectionCount>& Values() const { return values_; }
    std::optional<engine::DravikKeyTypes> KeyType() const { return keyType_; }

    // Takes the radius from the size setting and resizes the wheel, keeping its bottom-left corner.
    void SetRadius();
    // The band values of one adjustment, in section order; missing ones count as 0, extra ones are not shown.
    void RefreshHSLChart(engine::DravikKeyTypes kind, const std::vector<int>& values);
    void ReDrawSelection(int section);
    // The section under the pointer: NoSection outside the wheel, CentreIndex over the disc, else 0 to 7.
    int GetSectionAtCursor() const;
    // The same for a point in the wheel's own coordinates.
    int SectionAt(QPointF point) const;

    // The pointer at a place in Qt's global coordinates, as the mouse tap saw it: the wheel follows it as it
    // follows the pointer over its own window.
    void FollowPointer(QPointF globalLocation);

    // Draws the whole wheel: the window paints through here, and so can a test.
    void Paint(QPainter& painter);
    void RedrawViewArea();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void PointerAt(QPointF local);
    void PointerLeft();
    void LeaveCentre();
    void DrawSection(QPainter& painter, int section) const;
    void DrawCentralCircle(QPainter& painter) const;
    void DrawGuidingCircles(QPainter& painter) const;

    OverlayServices services_;
    FaderPanel fader_;
    int radius_ = FirstRadius;
    float centreRadius_ = 0.2f * FirstRadius;
    std::array<int, SectionCount> values_{};
    int selectedSection_ = NoSection;
    std::optional<engine::DravikKeyTypes> keyType_;
    bool savedSuppressMouseEvent_ = false;
    bool isDragging_ = false;
    bool isOverCentre_ = false;
    bool isOver_ = false;  // the pointer is over the window
    QPoint dragOffset_;    // from the window's top-left corner to the pointer, when the drag began
};

}  // namespace pellimor::hud
