// The entry point: the Qt application, the desktop and the clock, then the program itself, which starts in
// the menu bar with its window hidden.

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

#include "app/Application.h"
#include "app/Desktop.h"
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

// Diagnostic lines go to the standard output, each at once, also into a pipe.
void Say(const QString& line) {
    std::fprintf(stdout, "pellimor: %s\n", qPrintable(line));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pellimor"));
    QApplication::setApplicationVersion(QStringLiteral(PELLIMOR_VERSION));
    // The program lives in the menu bar: closing an alert or hiding the window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    const auto clock = pellimor::platform::CreateSystemClock();
    const pellimor::app::OwnedDesktop desktop = pellimor::app::CreateDesktop();
    pellimor::app::Application application(
        {desktop.desktop, *clock, QDir::homePath(), {}, Say, ServiceAddresses()});
    // Not quit(): that asks the windows first, and the main window only ever hides.
    QObject::connect(
        &application, &pellimor::app::Application::TerminateRequested, &qtApplication,
        [] { QCoreApplication::exit(EXIT_SUCCESS); }, Qt::QueuedConnection);
    QObject::connect(&application, &pellimor::app::Application::QuitNowRequested,
                     [] { std::_Exit(EXIT_SUCCESS); });
    QTimer::singleShot(0, &application, &pellimor::app::Application::Launch);
    return qtApplication.exec();
}
