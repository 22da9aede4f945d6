#pragma once
// Converts window frames between the two ways of placing them: stored positions and the engine use the
// bottom-left origin with upward y of the main screen, as macOS has it; Qt places a window by its top-left
// corner with downward y. Every overlay goes through here, so that both sides always agree.

#include <QRect>
#include <QRectF>

namespace pellimor::hud {

// Flips a frame about the bottom edge of the main screen (its geometry in Qt's coordinates); x is shared.
// The flip is its own inverse: it turns a stored frame into Qt's and Qt's into a stored one.
QRectF FlipFrame(const QRectF& frame, const QRect& mainScreen);

// The main screen's geometry in Qt's coordinates; empty without a screen.
QRect MainScreenGeometry();

}  // namespace pellimor::hud
