#pragma once
// The running program: it owns the settings, the globals, the command table, the action store, the link,
// the held keys, the hooks, the dispatcher, the overlays and the windows, makes them in the order in which
// each needs the ones before, and wires them together. Quitting is asked for by signals, which the entry
// point carries out.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "app/DravikMenu.h"
#include "app/DravikMenuAutoHide.h"
#include "app/KeyHandlingSwitch.h"
#include "app/LinkPorts.h"
#include "app/LinkWatch.h"
#include "app/MainWindow.h"
#include "app/NewsAndUpdates.h"
#include "app/TrayMenu.h"
#include "app/UpdateChecks.h"
#include "app/WindowShell.h"
#include "controls/Look.h"
#include "controls/QKTextView.h"
#include "engine/ActionClass.h"
#include "engine/DravikKeys.h"
#include "engine/Globals.h"
#include "engine/HeldKeys.h"
#include "engine/Link.h"
#include "engine/LrCPresets.h"
#include "engine/LrCommands.h"
#include "engine/SyntheticKeys.h"
#include "engine/TableFile.h"
#include "engine/UserSettings.h"
#include "hud/OverlayPanels.h"
#include "input/Accessibility.h"
#include "input/InputServices.h"
#include "input/KeyboardHook.h"
#include "input/MouseHook.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"

namespace pellimor::app {

class Application final : public QObject {
    Q_OBJECT
  public:
    struct Setup {
        platform::Desktop desktop;
        platform::Clock& clock;
        QString home;     // the program's files live below it
        LinkPorts ports;  // where the plug-in listens
        std::function<void(const QString&)> diagnostics;
        // The maker's news and update services; an empty address is never asked.
        NewsAndUpdates::Services services = NewsAndUpdates::BuiltInServices();
        // Whether the desktop shows the menu-bar item; without one the main window stands in for it.
        std::function<bool()> systemTrayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;
    };
    // Everything up to the hidden main window: the link is being tried and the watch runs. Without a system
    // tray the window shows at launch instead, and closing it quits.
    explicit Application(Setup setup);
    ~Application() override;

    // Once the event loop runs: the menu-bar item, the app-ready line and the access check.
    void Launch();

    MainWindow& Window() { return mainWindow_; }
    TrayMenu* Tray() { return tray_.get(); }  // from launch on
    KeyHandlingSwitch& KeySwitch() { return keySwitch_; }
    DravikMenuAutoHide& QuickMenuAutoHide() { return dravikMenuAutoHide_; }
    LinkWatch& Watch() { return linkWatch_; }
    input::KeyboardHook& Keyboard() { return keyboardHook_; }
    engine::DravikKeys& Dispatcher() { return dravikKeys_; }
    engine::HeldKeys& Held() { return heldKeys_; }
    engine::KeyHandling& Handling() { return handling_; }
    engine::UserSettings& Settings() { return settings_; }
    engine::LrCSettings& PluginSettings() { return pluginSettings_; }
    hud::OverlayPanels& Overlays() { return overlays_; }
    engine::Globals& Globals() { return globals_; }
    engine::LrCommands& Commands() { return lrCommands_; }
    QWidget& QuickMenuWindow() { return quickMenuWindow_; }
    // The news and update checks, which the preferences start.
    UpdateChecks& Updates() { return updates_; }
    DravikMenu& QuickMenu() { return quickMenu_; }

  signals:
    // The orderly end, once the current event has been handled.
    void TerminateRequested();
    // The end of the process at once.
    void QuitNowRequested();

  private:
    void Say(const QString& line) const;
    // What the editor pages' key and number fields need of the program.
    controls::FieldServices FieldServices();
    void WatchFirstConnect();
    void InstallEditorPages();
    void AccessWithdrawn();

    controls::Look look_;  // before the first window
    Setup setup_;
    engine::AppPaths paths_;
    WindowShell shell_;
    engine::DataFolder folder_;
    engine::UserSettings settings_;
    engine::SyntheticKeys syntheticKeys_;
    engine::Globals globals_;
    engine::LrCommands lrCommands_;
    engine::ActionClass actionClass_;
    engine::lrSocketTX tx_;
    engine::lrSocketRX rx_;
    engine::LrCPresets presets_;
    engine::LrCSettings pluginSettings_;
    engine::HeldKeys heldKeys_;
    engine::KeyHandling handling_;
    input::KeyboardHook keyboardHook_;
    input::MouseHook mouseHook_;
    input::InputServices inputServices_;
    input::Accessibility accessibility_;
    QWidget quickMenuWindow_;  // the quick menu's window, which the overlays fade like their own
    hud::OverlayPanels overlays_;
    engine::DravikKeys dravikKeys_;
    KeyHandlingSwitch keySwitch_;
    DravikMenuAutoHide dravikMenuAutoHide_;
    DravikMenu quickMenu_;  // inside its window
    MainWindow mainWindow_;
    LinkWatch linkWatch_;
    NewsAndUpdates updates_;
    std::unique_ptr<TrayMenu> tray_;
    // Whether a connect came up before any was refused: the plug-in listening at launch is greeted.
    enum class FirstConnect { Pending, Up, Failed };
    FirstConnect firstConnect_ = FirstConnect::Pending;
    QMetaObject::Connection firstConnectUp_, firstConnectFailed_;
    bool launched_ = false;
    bool menuBarItem_;  // whether the desktop has a system tray to show the program's item in
};

}  // namespace pellimor::app
