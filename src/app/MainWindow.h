#pragma once
// The main window: the sidebar of page buttons, the four pages, the status line of the link and of key
// handling, the version line and the exit button. It is hidden at start, and closing or minimising it only
// hides it again; it lives for the whole run. On a desktop without the program's menu-bar item it is never
// hidden, since nothing could bring it back: minimising keeps it in the taskbar and closing it quits.

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>

#include <array>

#include "app/LinkStatus.h"
#include "app/MenuButton.h"
#include "platform/Desktop.h"

namespace pellimor::engine {
class Globals;
}

namespace pellimor::app {

enum class Page { KeyBindings, StepValues, ActionKeys, Preferences };

// The status line: its text on a rounded band of its background colour.
class StatusLabel final : public QLabel {
  public:
    using QLabel::QLabel;
    QColor Background() const { return palette().color(QPalette::Window); }
    void SetBackground(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class MainWindow final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMinimumWidth = 1020;
    static constexpr int kMinimumHeight = 830;
    static constexpr int kSidebarWidth = 260;

    struct Services {
        engine::Globals& globals;
        platform::Processes& processes;
    };
    MainWindow(Services services, bool keysOn);

    // The menu's command: the program gets its Dock icon and its window comes forward.
    void ShowFromMenu();
    // The plug-in's request: the same, in front of other applications.
    void ShowInFront();
    // The program opened again while it runs: the window comes forward, the Dock icon stays as it is.
    void ShowReopened();
    // Hidden, with no Dock icon: what closing and minimising do.
    void HideToMenuBar();
    // Out of the way of an overlay that the user presses: hidden, or minimised without a menu-bar item.
    void StepAside();
    void SetMenuBarItem(bool present) { menuBarItem_ = present; }

    void ShowLink(LinkState link);
    void ShowKeyHandling(bool on);

    // A page takes the place of the empty one; the window owns it from then on.
    void InstallPage(Page page, QWidget* widget);
    // The key-binding page's way to the step values, and the step-values page's way back.
    void ShowStepValuesPage();
    void ShowKeyBindingsPage();

    Page CurrentPage() const { return current_; }
    QWidget& PageWidget(Page page) const;
    MenuButton& btnDravikKeys() const { return *btnDravikKeys_; }
    MenuButton& btnShortcuts() const { return *btnShortcuts_; }
    MenuButton& btnPreferences() const { return *btnPreferences_; }
    const MenuButton* ActiveMenuButton() const { return activeMenuButton_; }

  signals:
    void ExitButtonClicked();
    void Activated();  // the window became the active one

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QWidget* BuildSidebar();
    QWidget* BuildContent();
    void CreatePages();
    void DrawButtons();
    MenuButton* CreateButton(const QString& title, const QString& icon);
    void LoadPage(MenuButton* sender, Page page);
    void ActivateMenuButton(MenuButton* button);
    void RefreshStatus();

    Services services_;
    bool keysOn_;
    bool menuBarItem_ = true;
    LinkState link_ = LinkState::Connecting;
    bool statusColoured_ = false;  // the first connect, drop or switch colours the status line

    QWidget* menuStackView_ = nullptr;
    QStackedWidget* pageView_ = nullptr;
    QLabel* lblPage_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    StatusLabel* lblLRConnectionStatus_ = nullptr;
    QPushButton* btnExit_ = nullptr;
    MenuButton* btnDravikKeys_ = nullptr;
    MenuButton* btnShortcuts_ = nullptr;
    MenuButton* btnPreferences_ = nullptr;
    MenuButton* activeMenuButton_ = nullptr;
    std::array<QWidget*, 4> pages_{};
    Page current_ = Page::KeyBindings;
};

}  // namespace pellimor::app
