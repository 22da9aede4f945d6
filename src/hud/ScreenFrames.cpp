#include "hud/ScreenFrames.h"

#include <QGuiApplication>
#include <QScreen>

namespace pellimor::hud {

QRectF FlipFrame(const QRectF& frame, const QRect& mainScreen) {
    const double bottomEdge = mainScreen.y() + mainScreen.height();
    return {frame.x(), bottomEdge - frame.y() - frame.height(), frame.width(), frame.height()};
}

QRect MainScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

}  // namespace pellimor::hud
