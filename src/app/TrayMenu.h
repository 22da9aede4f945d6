#pragma once
// The program's item in the menu bar (the system tray on Linux) and its menu of five commands: show the
// window, switch key handling off, switch it on, ask for the access the taps need, and quit. Of the two
// switching commands only the one that changes something is enabled, and the icon shows the state too.

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

namespace pellimor::app {

class TrayMenu final : public QObject {
    Q_OBJECT
  public:
    explicit TrayMenu(bool keysOn);
    ~TrayMenu() override;

    void ShowKeyHandling(bool on);

    QAction& showWindowItem() { return *showWindowItem_; }
    QAction& disableItem() { return *disableItem_; }
    QAction& enableItem() { return *enableItem_; }
    QAction& accessItem() { return *accessItem_; }
    QAction& quitItem() { return *quitItem_; }
    QMenu& Menu() { return menu_; }
    const QSystemTrayIcon& StatusItem() const { return statusItem_; }

  signals:
    void ShowWindowChosen();
    void SwitchChosen(bool on);
    void AccessChosen();
    void QuitChosen();

  private:
    QAction* AddItem(const QString& title, const char* name);

    QMenu menu_;
    QSystemTrayIcon statusItem_;
    QAction* showWindowItem_;
    QAction* disableItem_;
    QAction* enableItem_;
    QAction* accessItem_;
    QAction* quitItem_;
};

}  // namespace pellimor::app
