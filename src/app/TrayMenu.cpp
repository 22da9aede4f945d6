#include "app/TrayMenu.h"

#include <QCursor>

#include "controls/Icons.h"

namespace pellimor::app {

TrayMenu::TrayMenu(bool keysOn)
    : showWindowItem_(AddItem(tr("Show Pellimor"), "showWindowItem")),
      disableItem_(AddItem(tr("Keys Off"), "disableItem")),
      enableItem_(AddItem(tr("Keys On"), "enableItem")),
      accessItem_(AddItem(tr("Grant Access to Keys…"), "accessItem")),
      quitItem_(AddItem(tr("Quit"), "quitItem")) {
    menu_.setTitle(tr("Keys"));
    menu_.addAction(showWindowItem_);
    menu_.addSeparator();
    menu_.addAction(disableItem_);
    menu_.addAction(enableItem_);
    menu_.addSeparator();
    menu_.addAction(accessItem_);
    menu_.addSeparator();
    menu_.addAction(quitItem_);

    connect(showWindowItem_, &QAction::triggered, this, &TrayMenu::ShowWindowChosen);
    connect(disableItem_, &QAction::triggered, this, [this] { emit SwitchChosen(false); });
    connect(enableItem_, &QAction::triggered, this, [this] { emit SwitchChosen(true); });
    connect(accessItem_, &QAction::triggered, this, &TrayMenu::AccessChosen);
    connect(quitItem_, &QAction::triggered, this, &TrayMenu::QuitChosen);

    statusItem_.setToolTip(QStringLiteral("Pellimor"));
    statusItem_.setContextMenu(&menu_);
#if !defined(Q_OS_MACOS)
    // A plain click opens the menu as well, as a click on the item does in the macOS menu bar.
    connect(&statusItem_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) menu_.popup(QCursor::pos());
            });
#endif
    ShowKeyHandling(keysOn);
    statusItem_.show();
}

TrayMenu::~TrayMenu() {
    statusItem_.setContextMenu(nullptr);
}

QAction* TrayMenu::AddItem(const QString& title, const char* name) {
    auto* item = new QAction(title, this);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

void TrayMenu::ShowKeyHandling(bool on) {
    disableItem_->setEnabled(on);
    enableItem_->setEnabled(!on);
    statusItem_.setIcon(controls::icons::TrayIcon(on));
    statusItem_.setToolTip(on ? tr("Pellimor: keys are on") : tr("Pellimor: keys are off"));
}

}  // namespace pellimor::app
