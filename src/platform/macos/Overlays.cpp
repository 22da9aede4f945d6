#include "platform/macos/Overlays.h"

#include <QCoreApplication>
#include <QEvent>

#include "platform/macos/AppKitBridge.h"

namespace pellimor::platform::macos {

bool IsOverlay(Qt::WindowFlags flags) {
    return (flags & Qt::WindowType_Mask) == Qt::Tool && flags.testFlag(Qt::FramelessWindowHint) &&
           flags.testFlag(Qt::WindowStaysOnTopHint);
}

OverlayWatch::OverlayWatch() {
    if (auto* application = QCoreApplication::instance()) application->installEventFilter(this);
}

// On every showing, since the native window may have been made anew since the last one.
bool OverlayWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show) return false;
    const auto* window = qobject_cast<QWindow*>(watched);
    if (window && IsOverlay(window->flags())) appkit::FloatOnEverySpace(window->winId());
    return false;
}

}  // namespace pellimor::platform::macos
