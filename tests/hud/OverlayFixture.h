#pragma once
// What every overlay test stands on: the engine's services on a fake desktop and clock, a home of its own,
// and helpers that hand the overlays pointer events and draw them into images.

#include <gmock/gmock.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <vector>

#include "engine/Globals.h"
#include "engine/HeldKeys.h"
#include "engine/TableFile.h"
#include "engine/UserSettings.h"
#include "hud/FaderPanel.h"
#include "hud/OverlayServices.h"
#include "support/FakeClock.h"
#include "support/FakeDesktop.h"
#include "support/FakeShell.h"
#include "support/TempHome.h"

namespace pellimor::hud {

class OverlayTest : public ::testing::Test {
  protected:
    platform::ProcessId LaunchLr() {
        return desktop.Launch(engine::Globals::LrProcessName, engine::Globals::LrAppName);
    }
    QString Setting(const QString& key) { return settings.Get(key, QString()); }

    // The pointer comes onto a window, moves, presses and lets go, at points in the window's coordinates.
    static void Enter(QWidget& window, QPointF at) {
        QEnterEvent event(at, at, window.mapToGlobal(at));
        QApplication::sendEvent(&window, &event);
    }
    static void Leave(QWidget& window) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&window, &event);
    }
    static void Mouse(QWidget& window, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, window.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
    static void Move(QWidget& window, QPointF at, bool buttonDown = false) {
        Mouse(window, QEvent::MouseMove, at, buttonDown ? Qt::LeftButton : Qt::NoButton);
    }
    static void Press(QWidget& window, QPointF at) {
        Mouse(window, QEvent::MouseButtonPress, at, Qt::LeftButton);
    }
    static void Release(QWidget& window, QPointF at) {
        Mouse(window, QEvent::MouseButtonRelease, at, Qt::NoButton);
    }

    // The pointer and the button as the desktop hands them to a shown window, which Qt routes on to the
    // widget under the pointer or the one that took the press, and tells of entering and leaving.
    static void PointerTo(QWidget& window, QPoint at) {
        if (!window.underMouse()) {
            QEnterEvent enter(at, at, window.mapToGlobal(QPointF(at)));
            QApplication::sendEvent(window.windowHandle(), &enter);
        }
        QTest::mouseMove(window.windowHandle(), at);
    }
    static void ButtonDown(QWidget& window, QPoint at) {
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at);
    }
    // Done with a window: QTest forgets a button that went up out of its sight.
    static void ButtonUpElsewhere(QWidget& window) {
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, {-100, -100});
    }
    void FadeInFully(FaderPanel& panel) {
        panel.FadeIn();
        clock.Advance(std::chrono::seconds(1));
    }
    void FadeOutUntilHidden(FaderPanel& panel) {
        panel.FadeOut();
        clock.Advance(std::chrono::seconds(1));
    }

    // A drawing of the given size in points, at a pixel ratio, on a transparent ground.
    template <typename Paint>
    static QImage Render(QSize size, double ratio, Paint paint) {
        QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(painter);
        return image;
    }
    // Whether the window drew itself again after the change, once the event loop had its turn.
    template <typename Change>
    static bool DrawsAgainAfter(QWidget& window, Change change) {
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) ++paints;
                return false;
            }
        } counter;
        window.show();
        QApplication::processEvents();
        window.installEventFilter(&counter);
        change();
        QApplication::processEvents();
        window.removeEventFilter(&counter);
        return counter.paints > 0;
    }
    // The colour at a point in points, read at the pixel that covers it.
    static QColor At(const QImage& image, QPointF point) {
        const double ratio = image.devicePixelRatio();
        return image.pixelColor(int(point.x() * ratio), int(point.y() * ratio));
    }

    testing::TempHome home;
    testing::FakeClock clock;
    testing::FakeDesktop desktop{clock};
    testing::FakeShell shell;
    engine::DataFolder folder{home.paths.DataFolder, shell};
    engine::UserSettings settings{engine::TableFile(home.paths.SettingsFile, folder), shell, clock};
    engine::SyntheticKeys syntheticKeys{clock};
    engine::Globals globals{
        home.paths,
        QStringLiteral("1.0"),
        {desktop.AsDesktop(), clock, shell, settings, syntheticKeys, [](const QString&) {}}};
    engine::KeyHandling keyHandling;
    engine::HeldKeys heldKeys;
    std::vector<QString> diagnostics;
    OverlayServices services{clock,    settings,
                             globals,  keyHandling,
                             heldKeys, [this](const QString& line) { diagnostics.push_back(line); }};
};

}  // namespace pellimor::hud
