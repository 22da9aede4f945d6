/*
 * Builds the whole program in the constructor, joins its parts with signals and callbacks, and
 * finishes the start in Launch. Mouse and key input goes from the hooks to the dispatcher, which
 * also gets what the plug-in sends back through rx_. The exit button, the tray's quit item and the
 * loss of Lr all lead to the shell's Terminate, and the shell's requests leave here as this
 * class's own signals. launched_ and firstConnect_ are shared by the constructor's connect watch
 * and Launch, so that the greeting goes out whichever of the two finishes last.
 */
#include "app/Application.h"

#include "app/PreferencesUI.h"
#include "app/WelcomeMessage.h"
#include "editors/ActionKeysUI.h"
#include "editors/DravikKeysUI.h"
#include "editors/DravikKeysValuesUI.h"
#include "input/Wiring.h"

namespace pellimor::app {
// Members are initialised in the order of their declaration in the header, whatever the order
// here, so moving a declaration can hand a part a reference to something not yet built. The
// parameter is moved from at once, so later initialisers read setup_. The members missing from
// this list, such as tx_, heldKeys_, handling_ and quickMenuWindow_, are default-constructed at
// their declared place, before the parts that take them.
Application::Application(Setup setup)
    : setup_(std::move(setup)),
      paths_(engine::AppPaths::ForHome(setup_.home)),
      shell_({setup_.desktop.processes, setup_.services.newsAddress}),
      folder_(paths_.DataFolder, shell_),
      settings_(engine::TableFile(paths_.SettingsFile, folder_), shell_, setup_.clock),
      syntheticKeys_(setup_.clock),
      globals_(paths_, QStringLiteral(PELLIMOR_VERSION),
               {setup_.desktop, setup_.clock, shell_, settings_, syntheticKeys_,
                [this](const QString& line) { Say(line); }}),
      lrCommands_(engine::TableFile(paths_.CommandsFile, folder_), shell_),
      actionClass_(engine::TableFile(paths_.ActionKeysFile, folder_), lrCommands_, shell_),
      rx_(setup_.clock),
      presets_(tx_, rx_, setup_.clock),
      pluginSettings_(tx_, rx_, settings_),
      keyboardHook_(setup_.desktop.input, setup_.clock, heldKeys_, handling_, syntheticKeys_, lrCommands_,
                    actionClass_, globals_, [this](const QString& line) { Say(line); }),
      mouseHook_(setup_.desktop.input, setup_.clock, handling_, keyboardHook_),
      inputServices_(setup_.desktop, setup_.clock, globals_, [this](const QString& line) { Say(line); }),
      accessibility_(setup_.desktop.access, setup_.desktop.processes, globals_),
      overlays_({setup_.clock, settings_, globals_, handling_, heldKeys_,
                 [this](const QString& line) { Say(line); }},
                quickMenuWindow_),
      dravikKeys_({settings_, globals_, lrCommands_, actionClass_, tx_, rx_, presets_, pluginSettings_,
                   heldKeys_, handling_, syntheticKeys_, overlays_, inputServices_, shell_, setup_.clock,
                   [this](const QString& line) { Say(line); }}),
      keySwitch_(handling_, dravikKeys_, keyboardHook_),
      dravikMenuAutoHide_(settings_),
      quickMenu_(quickMenuWindow_, {setup_.clock, settings_, globals_, tx_, rx_, presets_, handling_,
                                    keySwitch_, dravikMenuAutoHide_, overlays_.DravikMenuPanel()}),
      mainWindow_({globals_, setup_.desktop.processes}, handling_.enabled),
      linkWatch_({setup_.clock, setup_.desktop.processes, tx_, rx_, keyboardHook_, handling_, setup_.ports,
                  [this](const QString& line) { Say(line); }}),
      updates_(globals_, setup_.services),
      menuBarItem_(setup_.systemTrayAvailable()) {
    input::ConnectToDispatcher(keyboardHook_, mouseHook_, inputServices_.Zones(), dravikKeys_);
    connect(&rx_, &engine::lrSocketRX::ConnectionEstablished, this,
            [this] { dravikKeys_.SocketRXConnected(); });
    connect(&rx_, &engine::lrSocketRX::RepliesReceived, this,
            [this](const std::vector<engine::Reply>& replies) { dravikKeys_.SocketRXreceivedCmd(replies); });

    // The settings take the shell when they are built, so the shell comes first and cannot be
    // given them. It hands back the id of a hidden message through this callback instead.
    shell_.OnMessageHidden(
        [this](int id) { settings_.AppendSetting(QStringLiteral("HiddenMessageIds"), QString::number(id)); });
    connect(&shell_, &WindowShell::ShowMainWindowRequested, &mainWindow_, &MainWindow::ShowInFront);
    connect(&overlays_, &hud::OverlayPanels::PanelPressed, &mainWindow_, &MainWindow::StepAside);
    connect(&mouseHook_, &input::MouseHook::PointerMoved, &overlays_, &hud::OverlayPanels::PointerMoved);
    connect(&shell_, &WindowShell::TerminateRequested, this, &Application::TerminateRequested);
    // The process ends without unwinding, so what the user was still changing goes to the file first.
    connect(&shell_, &WindowShell::QuitNowRequested, this, [this] {
        settings_.Settle();
        emit QuitNowRequested();
    });

    // The window took its first state from handling_.enabled when it was built; this signal brings
    // the later changes.
    connect(&keySwitch_, &KeyHandlingSwitch::Changed, &mainWindow_, &MainWindow::ShowKeyHandling);
    connect(&linkWatch_, &LinkWatch::StateChanged, &mainWindow_, &MainWindow::ShowLink);
    connect(&linkWatch_, &LinkWatch::LrGone, &shell_, &WindowShell::Terminate);
    connect(&mainWindow_, &MainWindow::ExitButtonClicked, &shell_, &WindowShell::Terminate);
    setup_.desktop.access.OnAccessWithdrawn([this] { AccessWithdrawn(); });
    InstallEditorPages();
    // Connected before the link watch starts, so that the outcome of its first try cannot be
    // missed.
    WatchFirstConnect();
    linkWatch_.Start();
    mainWindow_.SetMenuBarItem(menuBarItem_);
    DisplayWelcomeMessage(globals_, menuBarItem_);
}

void Application::InstallEditorPages() {
    const editors::EditorServices services{lrCommands_, actionClass_, globals_, FieldServices()};
    auto* keyBindings = new editors::DravikKeysUI(services);
    auto* stepValues = new editors::DravikKeysValuesUI(services);
    connect(keyBindings, &editors::DravikKeysUI::EditChangeValuesActivated, &mainWindow_,
            &MainWindow::ShowStepValuesPage);
    connect(stepValues, &editors::DravikKeysValuesUI::EditDravikKeysClicked, &mainWindow_,
            &MainWindow::ShowKeyBindingsPage);
    mainWindow_.InstallPage(Page::KeyBindings, keyBindings);
    mainWindow_.InstallPage(Page::StepValues, stepValues);
    mainWindow_.InstallPage(Page::ActionKeys,
                            new editors::ActionKeysUI({actionClass_, presets_, FieldServices()}));

    // By now the quick menu has given its window a first size, so the place and size that the
    // preferences restore come after it and win.
    auto* preferences = new PreferencesUI(
        {settings_, dravikKeys_, pluginSettings_, overlays_, dravikMenuAutoHide_, updates_});
    mainWindow_.InstallPage(Page::Preferences, preferences);
    preferences->StartUp();
}

Application::~Application() {
    // The callback set in the constructor captures this. Replacing it with an empty one here,
    // before any member is destroyed, keeps a late withdrawal from reaching hooks that are gone.
    setup_.desktop.access.OnAccessWithdrawn({});
}

// To be called once: a second call would build another tray menu and could greet the plug-in
// again. Tray() returns null until this has run.
void Application::Launch() {
    // The menu starts from the switch's present state because Changed reports only what happens
    // after the connection is made.
    tray_ = std::make_unique<TrayMenu>(keySwitch_.On());
    connect(&keySwitch_, &KeyHandlingSwitch::Changed, tray_.get(), &TrayMenu::ShowKeyHandling);
    connect(tray_.get(), &TrayMenu::ShowWindowChosen, &mainWindow_, &MainWindow::ShowFromMenu);
    connect(tray_.get(), &TrayMenu::SwitchChosen, &keySwitch_, &KeyHandlingSwitch::SwitchFromMenu);
    connect(tray_.get(), &TrayMenu::AccessChosen, this, [this] { accessibility_.Request(); });
    connect(tray_.get(), &TrayMenu::QuitChosen, &shell_, &WindowShell::Terminate);
    if (menuBarItem_) {
        setup_.desktop.processes.SetActivationPolicy(platform::ActivationPolicy::Accessory);
    } else {
        // Nothing else could open the window or quit: it shows now, under the welcome message, which goes
        // above it once the window manager has put the window up.
        Say(QStringLiteral("No system tray: the window shows, and closing it quits"));
        // Connected before the window is shown, since showing it may activate it. The connection
        // ends after one activation, so later ones do not lift the messages again.
        connect(&mainWindow_, &MainWindow::Activated, &shell_, &WindowShell::RaiseMessages,
                Qt::SingleShotConnection);
        mainWindow_.ShowFromMenu();
    }
    setup_.desktop.processes.OnReopen([this] { mainWindow_.ShowReopened(); });
    launched_ = true;
    // A link that came up before launch was only recorded, so its greeting is sent here. If the
    // state is still Pending, the handler in WatchFirstConnect sends it later; if it is Failed,
    // nothing is sent.
    if (firstConnect_ == FirstConnect::Up) dravikKeys_.SendAppReadyToLrC();
    accessibility_.Check();
}

// The program greets the plug-in that was listening at launch: a link that comes up before any connect was
// refused, however long the start took. A link that comes up later, when Lr starts after the program, gets
// no greeting.
void Application::WatchFirstConnect() {
    // The first outcome is final, because both connections are dropped before it is stored. If a
    // refusal comes first and a connect follows, the state stays Failed and no greeting goes out.
    // If the connect comes first but before launch, Up is stored and Launch does the sending.
    const auto decided = [this](FirstConnect outcome) {
        disconnect(firstConnectUp_);
        disconnect(firstConnectFailed_);
        firstConnect_ = outcome;
        if (launched_ && outcome == FirstConnect::Up) dravikKeys_.SendAppReadyToLrC();
    };
    // The slots hold copies of the lambda, since the local one is gone when this method returns.
    firstConnectUp_ = connect(&tx_, &engine::lrSocketTX::ConnectionEstablished, this,
                              [decided] { decided(FirstConnect::Up); });
    firstConnectFailed_ =
        connect(&tx_, &engine::lrSocketTX::ConnectFailed, this, [decided] { decided(FirstConnect::Failed); });
}

// The user took an access away in the system's settings while the taps existed: the program goes back to
// where a start without it leaves it, and the hooks' retries make the taps again once it is back.
void Application::AccessWithdrawn() {
    Say(QStringLiteral("Access taken away: no keys or mouse are watched until it is back"));
    keyboardHook_.RemoveTap();
    mouseHook_.RemoveTaps();
    // Before launch the check is left out, as Launch ends with the same one.
    if (launched_) accessibility_.Check();
}

controls::FieldServices Application::FieldServices() {
    return {setup_.clock, setup_.desktop.layout, lrCommands_, globals_, keyboardHook_};
}

// Reads nothing but setup_, which is initialised ahead of the parts that are given this as a
// callback, so they may call it even while they are being built. The test is needed because
// calling an empty std::function throws.
void Application::Say(const QString& line) const {
    if (setup_.diagnostics) setup_.diagnostics(line);
}

}  // namespace pellimor::app
