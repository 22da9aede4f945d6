#pragma once
// What the engine asks of the windows, done with real ones: modal alerts, the HTML message panel, and the
// plug-in's requests to show the main window and to quit. Showing and quitting go out as signals, for the
// application to carry out.

#include <QCheckBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "engine/Shell.h"

namespace pellimor::app {

// A message in HTML, with images and without scripts, and optionally a box to never show it again.
class MessagePanel final : public QWidget {
    Q_OBJECT
  public:
    MessagePanel(int id, const QString& title, const QString& html, bool showCheckBox);

  signals:
    // When it is closed with the box ticked.
    void HiddenForGood(int id);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    int id_;
    QCheckBox* chkDoNotDisplayAgain_ = nullptr;
};

class WindowShell final : public QObject, public engine::Shell {
    Q_OBJECT
  public:
    WindowShell();
    ~WindowShell() override;

    void ShowAlert(const QString& informative, const QString& message) override;
    bool AskYesNo(const QString& informative, const QString& message) override;
    void ShowHTMLMessage(int id, const QString& title, const QString& html, bool showCheckBox) override;
    void ShowMainWindow() override { emit ShowMainWindowRequested(); }
    void Terminate() override { emit TerminateRequested(); }
    void QuitNow() override { emit QuitNowRequested(); }

    // Where a message that the user never wants to see again is remembered.
    void OnMessageHidden(std::function<void(int id)> remember) { remember_ = std::move(remember); }

  signals:
    void ShowMainWindowRequested();
    void TerminateRequested();
    void QuitNowRequested();

  private:
    std::function<void(int)> remember_;
    std::vector<QPointer<MessagePanel>> panels_;
};

}  // namespace pellimor::app
