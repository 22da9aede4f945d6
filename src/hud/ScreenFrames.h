#pragma once
// Converts places between the desktop's coordinates and Qt's. Stored positions and the engine place a frame
// by its bottom-left corner, y upward, and the mouse tap reports places by their distance from the top-left
// corner, y downward; both count from the main screen's corner, as macOS has it. Qt places a window by its
// top-left corner with downward y, counting from the corner of the whole desktop, where the main screen need
// not stand. Every overlay goes through here, so that all sides always agree.

#include <QPointF>
#include <QRect>
#include <QRectF>

#include "platform/Events.h"

namespace pellimor::hud {

// A frame in screen coordinates (bottom-left origin) as Qt places it, given the main screen's geometry in
// Qt's coordinates; and back.
QRectF ToQtFrame(const QRectF& screenFrame, const QRect& mainScreen);
QRectF ToScreenFrame(const QRectF& qtFrame, const QRect& mainScreen);

// A place in global display coordinates (top-left origin at the main screen's corner) in Qt's.
QPointF ToQtPosition(platform::Point global, const QRect& mainScreen);

// The main screen's geometry in Qt's coordinates; empty without a screen.
QRect MainScreenGeometry();

}  // namespace pellimor::hud
