#pragma once
// The three looks of the value HUD, each a small drawer made once with the HUD's size: style 0 a dark
// caption strip with a tall bar above it, style 1 a slim bar along the bottom edge with small text above
// it, style 2 a rounded pill with a thin track and a bar that grows from the centre. Each also tells the
// shape that it covers, so that the window can be cut to it.

#include <QRegion>
#include <QSize>

#include <optional>

#include "hud/HUDValues.h"

class QPainter;

namespace pellimor::hud {

// What the HUD asks of each style.
class HUDStyle {
  public:
    virtual ~HUDStyle() = default;
    virtual int Margin() const = 0;  // points between the frame's sides and the bar's track
    virtual void Draw(QPainter& painter, const HUDValues& values) const = 0;
    virtual QRegion Shape() const = 0;
};

class HUDStyle1 final : public HUDStyle {
  public:
    explicit HUDStyle1(QSize frame) : frame_(frame) {}
    int Margin() const override { return 10; }
    void Draw(QPainter& painter, const HUDValues& values) const override;
    QRegion Shape() const override;

  private:
    QSize frame_;
};

class HUDStyle2 final : public HUDStyle {
  public:
    explicit HUDStyle2(QSize frame) : frame_(frame) {}
    int Margin() const override { return 30; }
    void Draw(QPainter& painter, const HUDValues& values) const override;
    QRegion Shape() const override;

  private:
    QSize frame_;
};

class HUDStyle3 final : public HUDStyle {
  public:
    explicit HUDStyle3(QSize frame) : frame_(frame) {}
    int Margin() const override { return 20; }
    void Draw(QPainter& painter, const HUDValues& values) const override;
    QRegion Shape() const override;

  private:
    QSize frame_;
};

// The colour that stands out on a colour: black on light ones, white on dark ones.
QColor GetContrastingColor(const QColor& colour);

}  // namespace pellimor::hud
