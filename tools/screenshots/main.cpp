// Builds the whole program in a home folder of its own, with two loopback ports standing in for the
// plug-in, fills the windows with sample content and saves each as a PNG:
//     pellimor-screenshots OUTPUT-FOLDER
// Run it on a display (a virtual one will do): the key fields show the names of its keyboard layout. The
// README shows hud-styles, wheel-medium, quick-menu, key-bindings and preferences, from docs/images.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>

#include "app/Application.h"
#include "app/Desktop.h"
#include "app/MessagePanel.h"
#include "editors/ActionKeysUI.h"
#include "editors/ActionPicker.h"
#include "engine/Globals.h"

using namespace pellimor;

namespace {

// What the overlays are drawn over: a dark grey, as behind Lr's photo.
const QColor kBackdrop{38, 38, 38};

void RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void RunEventsFor(int ms) {
    RunEventsUntil([] { return false; }, ms);
}

// A port that takes connections and reads nothing back: enough for the link to count as up.
class SilentPort {
  public:
    SilentPort() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        });
    }
    int Port() const { return server_.serverPort(); }

  private:
    QTcpServer server_;
};

class Shots {
  public:
    explicit Shots(QString folder) : folder_(std::move(folder)) {}

    void Save(const QImage& image, const QString& name) {
        const QString path = QDir(folder_).filePath(name + QStringLiteral(".png"));
        if (!image.save(path)) ok_ = false;
        QTextStream(stdout) << path << ' ' << image.width() << 'x' << image.height() << '\n';
    }
    void Save(QWidget& widget, const QString& name) {
        RunEventsFor(150);
        Save(widget.grab().toImage(), name);
    }
    // What the screen shows within a window's frame, with the menus and drop-downs open over it.
    void SaveScreen(const QWidget& window, const QString& name) {
        RunEventsFor(300);
        Save(
            window.screen()->grabWindow(0, window.x(), window.y(), window.width(), window.height()).toImage(),
            name);
    }
    bool Ok() const { return ok_; }

  private:
    QString folder_;
    bool ok_ = true;
};

// An overlay draws itself translucent; it is shown on the backdrop, with a margin around it.
template <typename Overlay>
QImage OnBackdrop(Overlay& overlay, QSize size, int margin = 12) {
    QImage image(size + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    image.fill(kBackdrop);
    QPainter painter(&image);
    painter.translate(margin, margin);
    overlay.Paint(painter);
    return image;
}

void ValueHUDs(app::Application& app, Shots& shots) {
    constexpr int kMargin = 12;
    hud::HUDv2& hud = app.Overlays().HUD();
    const auto exposure = app.Commands().GetKeyByLrParam(QStringLiteral("Exposure"));
    const auto colour = exposure ? exposure->DisplayColor : std::nullopt;
    const QSize size = hud::HUDv2::Size;
    // The three styles one above the other, as the preferences offer them.
    QImage all(size.width() + 2 * kMargin, 3 * (size.height() + kMargin) + kMargin,
               QImage::Format_ARGB32_Premultiplied);
    all.fill(kBackdrop);
    for (int style = 0; style < 3; ++style) {
        app.Settings().Set(hud::HUDv2::StyleKey, style);
        // The first refresh places the bar before the style's margin is known; the second in the style.
        for (int pass = 0; pass < 2; ++pass) {
            hud.RefreshView(QStringLiteral("Exposure"), QStringLiteral("Exposure"), QStringLiteral("0.85"),
                            colour, -5, 5);
            QImage scratch(size, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&scratch);
            hud.Paint(painter);
        }
        shots.Save(OnBackdrop(hud, size), QStringLiteral("hud-style-%1").arg(style + 1));
        QPainter painter(&all);
        painter.translate(kMargin, kMargin + style * (size.height() + kMargin));
        hud.Paint(painter);
    }
    shots.Save(all, QStringLiteral("hud-styles"));
    app.Settings().Set(hud::HUDv2::StyleKey, 0);
}

void ColourWheels(app::Application& app, Shots& shots) {
    hud::HSLCircle& wheel = app.Overlays().HSLHUD();
    const char* names[] = {"small", "medium", "large"};
    for (int size = 0; size < 3; ++size) {
        app.Settings().Set(hud::HSLCircle::SizeKey, size);
        wheel.SetRadius();
        wheel.RefreshHSLChart(engine::DravikKeyTypes::WheelSaturation, {12, 35, -20, 0, -45, 60, 8, -5});
        wheel.ReDrawSelection(1);
        const int side = 2 * wheel.Radius();
        shots.Save(OnBackdrop(wheel, QSize(side, side)), QStringLiteral("wheel-%1").arg(names[size]));
    }
    app.Settings().Set(hud::HSLCircle::SizeKey, hud::HSLCircle::DefaultSizeIndex);
    wheel.SetRadius();
}

// A first start but for a few local presets in the quick menu.
void WriteSettings(const QString& home) {
    const engine::AppPaths paths = engine::AppPaths::ForHome(home);
    QDir().mkpath(paths.DataFolder);
    QFile file(paths.SettingsFile);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<Pellimor>
  <SettingEntry>
    <Key>LocalPresets</Key>
    <Value>Portrait/Brighten eyes&#9;Portrait/Soften skin&#9;Landscape/Deepen blue sky&#9;Landscape/Warm the foreground&#9;</Value>
  </SettingEntry>
</Pellimor>
)");
}

void QuickMenu(app::Application& app, Shots& shots) {
    QWidget& window = app.QuickMenuWindow();
    window.setWindowOpacity(1.0);
    window.show();
    shots.Save(window, QStringLiteral("quick-menu"));
    app.QuickMenu().chkCompactList().click();
    shots.Save(window, QStringLiteral("quick-menu-compact"));
    app.QuickMenu().chkCompactList().click();
    window.hide();
}

void MainWindowPages(app::Application& app, Shots& shots) {
    app::MainWindow& window = app.Window();
    window.resize(app::MainWindow::kMinimumWidth, app::MainWindow::kMinimumHeight);
    window.show();
    RunEventsUntil([&] { return app.Watch().State() == app::LinkState::Connected; });
    emit window.btnDravikKeys().Clicked(&window.btnDravikKeys());
    shots.Save(window, QStringLiteral("key-bindings"));
    window.ShowStepValuesPage();
    shots.Save(window, QStringLiteral("step-values"));
    emit window.btnShortcuts().Clicked(&window.btnShortcuts());
    shots.Save(window, QStringLiteral("action-keys"));
    emit window.btnPreferences().Clicked(&window.btnPreferences());
    shots.Save(window, QStringLiteral("preferences"));
    window.hide();
}

// The list of Lr's masking presets open below the quick menu's add button.
void PresetChoice(app::Application& app, Shots& shots) {
    QWidget& window = app.QuickMenuWindow();
    window.setWindowOpacity(1.0);
    window.show();
    app::PresetChoice& choice = app.QuickMenu().cboLocalPresets();
    choice.clear();
    choice.addItems({QStringLiteral("Landscape/Darken the sky"), QStringLiteral("Landscape/Lift the shadows"),
                     QStringLiteral("Portrait/Whiten teeth"), QStringLiteral("Street/Warm the light")});
    choice.setCurrentIndex(-1);
    app.QuickMenu().btnAddLocalPreset().hide();
    choice.show();
    RunEventsFor(150);
    choice.showPopup();
    shots.SaveScreen(window, QStringLiteral("quick-menu-add-preset"));
    choice.hidePopup();
    window.hide();
}

// The menu of actions open on the action-key page, with its shortcuts shown.
void ActionPicker(app::Application& app, Shots& shots) {
    app::MainWindow& window = app.Window();
    window.show();
    emit window.btnShortcuts().Clicked(&window.btnShortcuts());
    RunEventsFor(150);
    auto& page = dynamic_cast<editors::ActionKeysUI&>(window.PageWidget(app::Page::ActionKeys));
    QMenu& menu = page.PickerMenu();
    editors::FillActionMenu(menu,
                            {{QStringLiteral("Portrait"), QStringLiteral("Soft light"), QStringLiteral("1")}},
                            {QStringLiteral("Portrait/Brighten eyes")}, [](const editors::PickedAction&) {});
    menu.popup(window.mapToGlobal(QPoint(330, 240)));
    RunEventsFor(150);
    QAction* shortcuts = menu.actions().value(1);
    menu.setActiveAction(shortcuts);
    if (shortcuts && shortcuts->menu()) shortcuts->menu()->popup(menu.mapToGlobal(QPoint(menu.width(), 30)));
    shots.SaveScreen(window, QStringLiteral("action-picker"));
    menu.hide();
    window.hide();
}

void WelcomeMessage(Shots& shots) {
    app::MessagePanel* panel = nullptr;
    RunEventsUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* candidate = qobject_cast<app::MessagePanel*>(widget);
            if (candidate && candidate->Loaded()) panel = candidate;
        }
        return panel != nullptr;
    });
    if (panel) shots.Save(*panel, QStringLiteral("welcome"));
}

void TrayMenu(app::Application& app, Shots& shots) {
    if (!app.Tray()) return;
    QMenu& menu = app.Tray()->Menu();
    menu.popup(QPoint(40, 40));
    shots.Save(menu, QStringLiteral("tray-menu"));
    menu.hide();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pellimor"));
    QApplication::setApplicationVersion(QStringLiteral(PELLIMOR_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pellimor-screenshots OUTPUT-FOLDER\n");
        return 2;
    }
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    Shots shots(QString::fromLocal8Bit(argv[1]));

    QTemporaryDir home;
    SilentPort commands;
    SilentPort replies;
    WriteSettings(home.path());
    const app::OwnedDesktop desktop = app::CreateDesktop();
    const auto clock = platform::CreateSystemClock();
    // No news or update service is asked; the windows are drawn as with the menu-bar item.
    app::Application application({desktop.desktop,
                                  *clock,
                                  home.path(),
                                  {commands.Port(), replies.Port()},
                                  [](const QString&) {},
                                  {},
                                  [] { return true; }});
    application.Launch();
    RunEventsFor(300);

    WelcomeMessage(shots);
    MainWindowPages(application, shots);
    QuickMenu(application, shots);
    PresetChoice(application, shots);
    ActionPicker(application, shots);
    ValueHUDs(application, shots);
    ColourWheels(application, shots);
    TrayMenu(application, shots);
    return shots.Ok() ? 0 : 1;
}
