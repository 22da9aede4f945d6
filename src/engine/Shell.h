#pragma once
// What the engine asks of the windows above it: modal alerts and the HTML message panel.
// The application implements it with real windows; tests record what was asked.

#include <QString>

namespace pellimor::engine {

class Shell {
  public:
    virtual ~Shell() = default;
    // A modal alert with one button; the bold first line is the message, the smaller text below it the
    // informative text. Returns once the user has dismissed it.
    virtual void ShowAlert(const QString& informative, const QString& message) = 0;
    // The same with the buttons "No" (the default) and "Yes"; true when the user chose "Yes".
    virtual bool AskYesNo(const QString& informative, const QString& message) = 0;
    // Shows the message panel once its HTML has loaded; does not wait for that.
    virtual void ShowHTMLMessage(int id, const QString& title, const QString& html, bool showCheckBox) = 0;
    // Brings the main window forward, the program into the Dock and in front of other applications.
    virtual void ShowMainWindow() = 0;
    // Quits through the application's orderly end.
    virtual void Terminate() = 0;
    // Ends the process at once.
    virtual void QuitNow() = 0;
};

}  // namespace pellimor::engine
