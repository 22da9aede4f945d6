#include "platform/macos/Overlays.h"

#include <QEvent>
#include <QGuiApplication>

#include "platform/macos/AppKitBridge.h"

namespace pellimor::platform::macos {

bool IsOverlay(Qt::WindowFlags flags) {
    return (flags & Qt::WindowType_Mask) == Qt::Tool && flags.testFlag(Qt::FramelessWindowHint) &&
           flags.testFlag(Qt::WindowStaysOnTopHint);
}

OverlayWatch::OverlayWatch() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application) return;
    application->installEventFilter(this);
    activation_ = appkit::WatchOwnActivation([this] { FloatShownOverlays(); });
    // Where Qt's own handling of the change comes later, its end is told here.
    connect(application, &QGuiApplication::applicationStateChanged, this, &OverlayWatch::FloatShownOverlays);
}

OverlayWatch::~OverlayWatch() = default;

// On every showing, since the native window may have been made anew since the last one.
bool OverlayWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show) return false;
    const auto* window = qobject_cast<QWindow*>(watched);
    if (window && IsOverlay(window->flags())) appkit::FloatOnEverySpace(window->winId());
    return false;
}

void OverlayWatch::FloatShownOverlays() {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && IsOverlay(window->flags())) appkit::FloatOnEverySpace(window->winId());
    }
}

}  // namespace pellimor::platform::macos
