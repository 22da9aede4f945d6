#include "hud/ScreenFrames.h"

#include <QGuiApplication>
#include <QScreen>

namespace pellimor::hud {
namespace {

double BottomEdge(const QRect& mainScreen) {
    return mainScreen.y() + mainScreen.height();
}

}  // namespace

QRectF ToQtFrame(const QRectF& screenFrame, const QRect& mainScreen) {
    return {mainScreen.x() + screenFrame.x(), BottomEdge(mainScreen) - screenFrame.y() - screenFrame.height(),
            screenFrame.width(), screenFrame.height()};
}

QRectF ToScreenFrame(const QRectF& qtFrame, const QRect& mainScreen) {
    return {qtFrame.x() - mainScreen.x(), BottomEdge(mainScreen) - qtFrame.y() - qtFrame.height(),
            qtFrame.width(), qtFrame.height()};
}

QPointF ToQtPosition(platform::Point global, const QRect& mainScreen) {
    return QPointF(mainScreen.topLeft()) + QPointF(global.x, global.y);
}

QRect MainScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

}  // namespace pellimor::hud
