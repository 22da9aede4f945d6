#pragma once
// What the engine asks of the windows, done with real ones: modal alerts, the HTML message panel, and the
// plug-in's requests to show the main window and to quit. Showing and quitting go out as signals, for the
// application to carry out. Messages show one at a time, in the order they came, so that none hides another.

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <deque>
#include <functional>

#include "app/MessagePanel.h"
#include "engine/Shell.h"
#include "platform/Desktop.h"

namespace pellimor::app {

class WindowShell final : public QObject, public engine::Shell {
    Q_OBJECT
  public:
    struct Services {
        platform::Processes& processes;  // opens the messages' links
        QUrl messageBase;                // the messages' relative links and images resolve against it
    };
    explicit WindowShell(Services services);
    ~WindowShell() override;

    void ShowAlert(const QString& informative, const QString& message) override;
    bool AskYesNo(const QString& informative, const QString& message) override;
    void ShowHTMLMessage(int id, const QString& title, const QString& html, bool showCheckBox) override;
    void ShowMainWindow() override { emit ShowMainWindowRequested(); }
    void Terminate() override { emit TerminateRequested(); }
    void QuitNow() override { emit QuitNowRequested(); }

    // The message on screen comes in front of the other windows.
    void RaiseMessages();

    // Where a message that the user never wants to see again is remembered.
    void OnMessageHidden(std::function<void(int id)> remember) { remember_ = std::move(remember); }

  signals:
    void ShowMainWindowRequested();
    void TerminateRequested();
    void QuitNowRequested();

  private:
    struct Message {
        int id;
        QString title;
        QString html;
        bool showCheckBox;
    };
    void ShowNextMessage();

    Services services_;
    QNetworkAccessManager network_;
    std::function<void(int)> remember_;
    QPointer<MessagePanel> shown_;  // from its loading until it is closed
    std::deque<Message> waiting_;
};

}  // namespace pellimor::app
