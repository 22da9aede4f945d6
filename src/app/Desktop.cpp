#include "app/Desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextStream>

#include "app/InertDesktop.h"

#if defined(PELLIMOR_HAVE_MACOS)
#include "platform/macos/MacDesktop.h"
#elif defined(PELLIMOR_HAVE_X11)
#include "platform/x11/X11Desktop.h"
#endif

namespace pellimor::app {

OwnedDesktop CreateDesktop() {
#if defined(PELLIMOR_HAVE_MACOS)
    auto mac = std::make_shared<platform::macos::MacDesktop>();
    const platform::Desktop view = mac->AsDesktop();
    return {std::move(mac), view};
#elif defined(PELLIMOR_HAVE_X11)
    // Qt places the windows in points; X counts pixels.
    const auto pixelsPerPoint = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->devicePixelRatio() : 1.0;
    };
    if (auto x11 = platform::x11::X11Desktop::Open({}, pixelsPerPoint)) {
        const platform::Desktop view = x11->AsDesktop();
        return {std::shared_ptr<platform::x11::X11Desktop>(std::move(x11)), view};
    }
    QTextStream(stderr) << "Pellimor cannot open the X display; keys and the mouse are not watched.\n";
#endif
#if !defined(PELLIMOR_HAVE_MACOS)
    // A build without a desktop layer of its own: the windows work, keys and the mouse are not watched.
    auto desktop = std::make_shared<InertDesktop>();
    const platform::Desktop view = desktop->AsDesktop();
    return {std::move(desktop), view};
#endif
}

}  // namespace pellimor::app
