#pragma once
// The whole program over a fake desktop and clock, with the plug-in's two ports on loopback: a test starts
// it, plays the user, the desktop and Lr, and reads what the windows show and what reached the plug-in.

#include <gmock/gmock.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "controls/Icons.h"
#include "engine/Globals.h"
#include "support/FakeClock.h"
#include "support/FakeDesktop.h"
#include "support/Loopback.h"
#include "support/QtMatchers.h"
#include "support/TempHome.h"

namespace pellimor::app::testing {

using namespace std::chrono_literals;
using pellimor::testing::Eventually;
using pellimor::testing::RunEventsFor;

// The icon's picture, for comparing one icon with another.
inline QImage Picture(const QIcon& icon) {
    return icon.pixmap(QSize(22, 22)).toImage();
}

// Dismisses the next modal alert, pressing the button with the given text, once the alert is open.
inline void AnswerNextAlert(const QString& buttonText = {}) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, buttonText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll->stop();
        poll->deleteLater();
        for (QAbstractButton* button : box->buttons()) {
            if (buttonText.isEmpty() || button->text() == buttonText) return button->click();
        }
    });
    poll->start();
}

class AppWorld {
  public:
    AppWorld() = default;
    ~AppWorld() {
        app.reset();
        pellimor::testing::DeleteQueuedObjects();
    }

    // Makes the program, up to its hidden window; by default against the plug-in's two loopback ports.
    void Start(std::optional<LinkPorts> ports = std::nullopt) {
        const LinkPorts chosen = ports.value_or(LinkPorts{commandPort.Port(), replyPort.Port()});
        app = std::make_unique<Application>(
            Application::Setup{desktop.AsDesktop(), clock, home.Path(), chosen,
                               [this](const QString& line) { diagnostics.push_back(line.toStdString()); },
                               services, [this] { return systemTray; }});
        QObject::connect(app.get(), &Application::TerminateRequested, [this] { ++terminations; });
        QObject::connect(app.get(), &Application::QuitNowRequested, [this] { ++quitsNow; });
    }
    // Start-up and launch, as the program begins.
    void StartAndLaunch(std::optional<LinkPorts> ports = std::nullopt) {
        Start(ports);
        app->Launch();
    }

    // Settings as a user's earlier runs left them, before the program starts.
    void StoreSettings(std::initializer_list<std::pair<const char*, const char*>> rows) {
        QByteArray xml = "<?xml version=\"1.0\"?><Pellimor>";
        for (const auto& [key, value] : rows)
            xml +=
                QByteArray("<SettingEntry><Key>") + key + "</Key><Value>" + value + "</Value></SettingEntry>";
        pellimor::testing::TempHome::Write(home.paths.SettingsFile, xml + "</Pellimor>");
    }

    // Waits until both sides of the link are up.
    void WaitForLinkUp() {
        EXPECT_TRUE(Eventually(
            [&] { return app->Watch().State() == LinkState::Connected && replyPort.Accepted() > 0; }));
        RunEventsFor(20ms);
    }
    // The same, then forgets the lines so far.
    void WaitForLink() {
        WaitForLinkUp();
        commandPort.TakeLines();
    }

    QStringList Lines() {
        RunEventsFor(30ms);
        return commandPort.TakeLines();
    }

    void Advance(platform::Duration by) {
        clock.Advance(by);
        RunEventsFor(5ms);
    }

    platform::ProcessId LaunchLrInFront() {
        const auto pid = desktop.Launch(engine::Globals::LrProcessName, engine::Globals::LrAppName);
        desktop.BringToFront(pid);
        return pid;
    }

    // Shift and Escape, released with Shift held: the keyboard hook's switch.
    void PressShiftEscape() {
        constexpr platform::KeyCode kEscape = 53;
        desktop.modifiers = platform::kShiftFlag;
        desktop.KeyDown(kEscape);
        desktop.KeyUp(kEscape);
        desktop.modifiers = 0;
    }

    MainWindow& Window() { return app->Window(); }
    TrayMenu& Tray() { return *app->Tray(); }
    QString StatusText() {
        return Window().findChild<QLabel*>(QStringLiteral("lblLRConnectionStatus"))->text();
    }
    QColor StatusColour() {
        return Window().findChild<StatusLabel*>(QStringLiteral("lblLRConnectionStatus"))->Background();
    }

    pellimor::testing::TempHome home;
    pellimor::testing::FakeClock clock;
    pellimor::testing::FakeDesktop desktop{clock};
    pellimor::testing::PluginPort commandPort;
    pellimor::testing::PluginPort replyPort;
    std::vector<std::string> diagnostics;
    // No service stands behind the program in tests unless one sets its addresses.
    NewsAndUpdates::Services services{};
    bool systemTray = true;  // whether the desktop shows the program's menu-bar item
    int terminations = 0;
    int quitsNow = 0;
    std::unique_ptr<Application> app;
};

}  // namespace pellimor::app::testing
