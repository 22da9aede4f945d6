// The entry point: the Qt application, the desktop and the clock, then the program itself, which starts in
// the menu bar with its window hidden.

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "app/Application.h"
#include "app/Desktop.h"
#include "app/DiagnosticOutput.h"
#include "platform/Clock.h"

namespace {

// The build's addresses of the maker's services, unless the environment names others; an empty one turns
// its check off.
pellimor::app::NewsAndUpdates::Services ServiceAddresses() {
    auto services = pellimor::app::NewsAndUpdates::BuiltInServices();
    if (qEnvironmentVariableIsSet("PELLIMOR_NEWS_URL"))
        services.newsAddress = QUrl(qEnvironmentVariable("PELLIMOR_NEWS_URL"));
    if (qEnvironmentVariableIsSet("PELLIMOR_UPDATE_URL"))
        services.updateAddress = QUrl(qEnvironmentVariable("PELLIMOR_UPDATE_URL"));
    return services;
}

constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// Qt's own messages go to the standard error as they always do, but as diagnostic lines that never wait. A
// fatal one is written at once, since the program ends with it.
class QtMessages {
  public:
    QtMessages() : previous_(qInstallMessageHandler(&QtMessages::Write)) { output_ = &standardError_; }
    ~QtMessages() {
        qInstallMessageHandler(previous_);
        output_ = nullptr;
    }
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;

  private:
    static void Write(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        const QString line = qFormatLogMessage(type, context, message);
        pellimor::app::DiagnosticOutput* const output = output_;
        if (type == QtFatalMsg || !output) {
            std::fprintf(stderr, "%s\n", qPrintable(line));
            return;
        }
        output->Say(line);
    }

    // A message handler is a plain function: it finds the output here while this object lives.
    static inline std::atomic<pellimor::app::DiagnosticOutput*> output_ = nullptr;
    pellimor::app::DiagnosticOutput standardError_{kStandardError};
    QtMessageHandler previous_;
};

}  // namespace

int main(int argc, char* argv[]) {
    // First, so that they go last, after every window and tap.
    pellimor::app::DiagnosticOutput diagnostics(kStandardOutput, QStringLiteral("pellimor: "));
    const QtMessages qtMessages;
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pellimor"));
    QApplication::setApplicationVersion(QStringLiteral(PELLIMOR_VERSION));
    // The program lives in the menu bar: closing an alert or hiding the window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    const auto clock = pellimor::platform::CreateSystemClock();
    const pellimor::app::OwnedDesktop desktop = pellimor::app::CreateDesktop();
    const auto say = [&diagnostics](const QString& line) { diagnostics.Say(line); };
    pellimor::app::Application application(
        {desktop.desktop, *clock, QDir::homePath(), {}, say, ServiceAddresses()});
    // Not quit(): that asks the windows first, and the main window only ever hides.
    QObject::connect(
        &application, &pellimor::app::Application::TerminateRequested, &qtApplication,
        [] { QCoreApplication::exit(EXIT_SUCCESS); }, Qt::QueuedConnection);
    QObject::connect(&application, &pellimor::app::Application::QuitNowRequested,
                     [] { std::_Exit(EXIT_SUCCESS); });
    QTimer::singleShot(0, &application, &pellimor::app::Application::Launch);
    return qtApplication.exec();
}
