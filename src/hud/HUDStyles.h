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

class HUDStyle1 {
  public:
    static constexpr int Margin = 10;
    explicit HUDStyle1(QSize frame) : frame_(frame) {}
    void Draw(QPainter& painter, const HUDValues& values) const;
    QRegion Shape() const;

  private:
    QSize frame_;
};

class HUDStyle2 {
  public:
    static constexpr int Margin = 30;
    explicit HUDStyle2(QSize frame) : frame_(frame) {}
    void Draw(QPainter& painter, const HUDValues& values) const;
    QRegion Shape() const;

  private:
    QSize frame_;
};

class HUDStyle3 {
  public:
    static constexpr int Margin = 20;
    explicit HUDStyle3(QSize frame) : frame_(frame) {}
    void Draw(QPainter& painter, const HUDValues& values) const;
    QRegion Shape() const;

  private:
    QSize frame_;
};

// The colour that stands out on a colour: black on light ones, white on dark ones.
QColor GetContrastingColor(const QColor& colour);

}  // namespace pellimor::hud
