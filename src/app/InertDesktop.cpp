/*
 * Answers screen and pointer queries through Qt and hands out taps that do nothing. A caller gets
 * a real Tap object, so it needs no null check, but the callback it passed is dropped and never
 * runs.
 */
#include "app/InertDesktop.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace pellimor::app {
namespace {

class InertTap final : public platform::Tap {
  public:
    void Enable() override {}
};

}  // namespace

std::unique_ptr<platform::Tap> InertDesktop::CreateKeyboardTap(platform::KeyTapCallback) {
    return std::make_unique<InertTap>();
}

std::unique_ptr<platform::Tap> InertDesktop::CreateMouseTap(platform::TapMode, platform::MouseTapCallback) {
    return std::make_unique<InertTap>();
}

// The primary screen stands at the origin, so its frame reads the same with either origin.
std::optional<platform::Rect> InertDesktop::MainScreenFrame() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Qt returns null when no screen is attached; this method then answers with no frame, while
    // MainDisplayHeight answers 0.
    if (!screen) return std::nullopt;
    const QRect frame = screen->geometry();
    return platform::Rect{0, 0, static_cast<double>(frame.width()), static_cast<double>(frame.height())};
}

double InertDesktop::MainDisplayHeight() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

platform::Point InertDesktop::PointerLocation() const {
    const QPoint at = QCursor::pos();
    return {static_cast<double>(at.x()), static_cast<double>(at.y())};
}

}  // namespace pellimor::app
