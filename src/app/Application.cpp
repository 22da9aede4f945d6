#include "app/Application.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "controls/AppColors.h"
#include "editors/ActionKeysUI.h"
#include "input/Wiring.h"

namespace pellimor::app {
namespace {

// Until the quick menu itself is part of the program, its window says what it will hold.
void ShowQuickMenuToCome(QWidget& window) {
    constexpr QSize kSize{300, 110};
    window.resize(kSize);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, controls::AppColors::Gray40);
    palette.setColor(QPalette::WindowText, controls::AppColors::TextWhite);
    window.setPalette(palette);
    auto* label = new QLabel(QObject::tr("<b>Quick menu</b><br>Masking selections and your local presets "
                                         "come with a later version."),
                             &window);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(&window))->addWidget(label);
}

// Stores the quick menu window's origin and size whenever either changes, so that the next start places it
// there again.
class QuickMenuGeometryStore final : public QObject {
  public:
    QuickMenuGeometryStore(engine::UserSettings& settings, hud::FaderPanel& panel, QWidget& window)
        : QObject(&window), settings_(settings), panel_(panel) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move)
            settings_.Set(Application::QuickMenuPositionKey, panel_.WholeOrigin());
        if (event->type() == QEvent::Resize) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            settings_.Set(Application::QuickMenuSizeKey, engine::IntSize{size.width(), size.height()});
        }
        return false;
    }

  private:
    engine::UserSettings& settings_;
    hud::FaderPanel& panel_;
};

}  // namespace

Application::Application(Setup setup)
    : setup_(std::move(setup)),
      paths_(engine::AppPaths::ForHome(setup_.home)),
      folder_(paths_.DataFolder, shell_),
      settings_(engine::TableFile(paths_.SettingsFile, folder_), shell_),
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
      mainWindow_({globals_, setup_.desktop.processes}, handling_.enabled),
      linkWatch_({setup_.clock, setup_.desktop.processes, tx_, rx_, keyboardHook_, handling_, setup_.ports,
                  [this](const QString& line) { Say(line); }}),
      readyLineGrace_(setup_.clock.CreateTimer([this] { disconnect(readyLineWait_); }, true)) {
    ShowQuickMenuToCome(quickMenuWindow_);
    mainWindow_.InstallPage(Page::ActionKeys,
                            new editors::ActionKeysUI({actionClass_, presets_, FieldServices()}));
    new QuickMenuGeometryStore(settings_, overlays_.DravikMenuPanel(), quickMenuWindow_);
    input::ConnectToDispatcher(keyboardHook_, mouseHook_, inputServices_.Zones(), dravikKeys_);
    connect(&rx_, &engine::lrSocketRX::ConnectionEstablished, this,
            [this] { dravikKeys_.SocketRXConnected(); });
    connect(&rx_, &engine::lrSocketRX::RepliesReceived, this,
            [this](const std::vector<engine::Reply>& replies) { dravikKeys_.SocketRXreceivedCmd(replies); });

    shell_.OnMessageHidden(
        [this](int id) { settings_.AppendSetting(QStringLiteral("HiddenMessageIds"), QString::number(id)); });
    connect(&shell_, &WindowShell::ShowMainWindowRequested, &mainWindow_, &MainWindow::ShowInFront);
    connect(&overlays_, &hud::OverlayPanels::PanelPressed, &mainWindow_, &QWidget::hide);
    connect(&shell_, &WindowShell::TerminateRequested, this, &Application::TerminateRequested);
    connect(&shell_, &WindowShell::QuitNowRequested, this, &Application::QuitNowRequested);

    connect(&keySwitch_, &KeyHandlingSwitch::Changed, &mainWindow_, &MainWindow::ShowKeyHandling);
    connect(&linkWatch_, &LinkWatch::StateChanged, &mainWindow_, &MainWindow::ShowLink);
    connect(&linkWatch_, &LinkWatch::LrGone, &shell_, &WindowShell::Terminate);
    connect(&mainWindow_, &MainWindow::ExitButtonClicked, &shell_, &WindowShell::Terminate);
    linkWatch_.Start();
}

Application::~Application() = default;

void Application::Launch() {
    tray_ = std::make_unique<TrayMenu>(keySwitch_.On());
    connect(&keySwitch_, &KeyHandlingSwitch::Changed, tray_.get(), &TrayMenu::ShowKeyHandling);
    connect(tray_.get(), &TrayMenu::ShowWindowChosen, &mainWindow_, &MainWindow::ShowFromMenu);
    connect(tray_.get(), &TrayMenu::SwitchChosen, &keySwitch_, &KeyHandlingSwitch::SwitchFromMenu);
    connect(tray_.get(), &TrayMenu::AccessChosen, this, [this] { accessibility_.Request(); });
    connect(tray_.get(), &TrayMenu::QuitChosen, &shell_, &WindowShell::Terminate);
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        Say(QStringLiteral("No system tray: the window shows when Lr asks for it"));

    setup_.desktop.processes.SetActivationPolicy(platform::ActivationPolicy::Accessory);
    SendAppReadyOnceConnected();
    accessibility_.Check();
}

// The program greets the plug-in that was listening at launch, once the first connect has had its turn; a
// link that comes up later, when Lr starts after the program, gets no greeting.
void Application::SendAppReadyOnceConnected() {
    if (tx_.Connected()) return dravikKeys_.SendAppReadyToLrC();
    readyLineGrace_->Start(kReadyLineGrace);
    readyLineWait_ = connect(&tx_, &engine::lrSocketTX::ConnectionEstablished, this, [this] {
        disconnect(readyLineWait_);
        readyLineGrace_->Stop();
        dravikKeys_.SendAppReadyToLrC();
    });
}

controls::FieldServices Application::FieldServices() {
    return {setup_.clock, setup_.desktop.layout, lrCommands_, globals_, keyboardHook_};
}

void Application::Say(const QString& line) const {
    if (setup_.diagnostics) setup_.diagnostics(line);
}

}  // namespace pellimor::app
