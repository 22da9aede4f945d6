#pragma once
// The value HUD: a small floating panel that shows, while a parameter key is held, the parameter's
// caption, its value and a bar that places the value in its range, in the style that the settings choose.
// The user can drag it to a new place, which is stored; while the pointer is over it, the mouse tap lets
// clicks through and the dispatcher leaves the pointer alone.

#include <QWidget>

#include <optional>

#include "engine/TrovelKey.h"
#include "hud/FaderPanel.h"
#include "hud/HUDStyles.h"
#include "hud/HUDValues.h"
#include "hud/OverlayServices.h"

namespace pellimor::hud {

class HUDv2 : public QWidget {
    Q_OBJECT

  public:
    static constexpr QSize Size{250, 60};
    // Where the HUD stands before it is placed, in screen coordinates (bottom-left origin).
    static constexpr QPoint DefaultOrigin{1100, 250};
    static inline const QString StyleKey = QStringLiteral("HUDStyle");
    static inline const QString PositionKey = QStringLiteral("HUDPosition");

    explicit HUDv2(const OverlayServices& services);

    FaderPanel& Fader() { return fader_; }
    const HUDValues& Values() const { return values_; }

    // A value that the plug-in reported, with the caption, colour and range of its binding. A refresh that
    // only repeats the last one, on the same track, changes nothing and is not drawn again.
    void RefreshView(const QString& param, const QString& caption, const QString& value,
                     std::optional<engine::Rgba> colour, double min, int max);
    // Draws the HUD in the style of the setting: the window paints through here, and so can a test.
    void Paint(QPainter& painter);
    // Asks for a fresh drawing, after a change of what is shown or of the style.
    void RedrawViewArea();
    // The pointer at a place in Qt's global coordinates, as the mouse tap saw it: it comes onto the HUD or
    // leaves it as over the window itself.
    void FollowPointer(QPointF globalLocation);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // The drawer of the style that the settings choose; none for a style that does not exist.
    const HUDStyle* CurrentStyle();
    void UpdateHUDValues();
    void PlaceBar(double value);
    void PointerEntered();
    void PointerLeft();

    // What the last refresh brought, and the margin that placed its value.
    struct Refresh {
        QString param;
        QString caption;
        QString value;
        std::optional<engine::Rgba> colour;
        double min = 0;
        int max = 0;
        int margin = 0;
        friend bool operator==(const Refresh&, const Refresh&) = default;
    };

    OverlayServices services_;
    FaderPanel fader_;
    HUDStyle1 style1_{Size};
    HUDStyle2 style2_{Size};
    HUDStyle3 style3_{Size};
    HUDValues values_;
    bool dragging_ = false;
    bool inside_ = false;
    bool savedSuppression_ = false;
    QPoint dragOffset_;  // from the window's top-left corner to the pointer, when the drag began

    bool shownOnce_ = false;  // before its first showing the HUD has never been drawn
    std::optional<Refresh> lastRefresh_;
};

}  // namespace pellimor::hud
