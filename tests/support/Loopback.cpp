#include "support/Loopback.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace pellimor::testing {

void EnsureCoreApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    QTimer wake;  // so that the wait below ends even when nothing else happens
    wake.start(std::chrono::milliseconds(5));
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void RunEventsFor(std::chrono::milliseconds span) {
    Eventually([] { return false; }, span);
}

void DeleteQueuedObjects() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

PluginPort::PluginPort() {
    EnsureCoreApplication();
    server_.listen(QHostAddress(QHostAddress::LocalHost), 0);
    port_ = server_.serverPort();
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connections_.append(socket);
            QObject::connect(socket, &QTcpSocket::readyRead,
                             [this, socket] { received_ += socket->readAll(); });
        }
    });
}

bool PluginPort::ListenAgain() {
    return server_.listen(QHostAddress(QHostAddress::LocalHost), port_);
}

bool PluginPort::WaitForConnections(int count) {
    return Eventually([&] { return Accepted() >= count; });
}

void PluginPort::Write(const QByteArray& bytes, int connection) {
    QTcpSocket& socket = connection < 0 ? Latest() : Connection(connection);
    socket.write(bytes);
    socket.flush();
}

QStringList PluginPort::TakeLines() {
    const qsizetype end = received_.lastIndexOf("\r\n");
    if (end < 0) return {};
    const QByteArray complete = received_.left(end);
    received_.remove(0, end + 2);
    return QString::fromUtf8(complete).split(QStringLiteral("\r\n"));
}

QStringList PluginPort::WaitForLines(int count) {
    Eventually([&] { return received_.count("\r\n") >= count; });
    return TakeLines();
}

int ClosedPort() {
    QTcpServer server;
    server.listen(QHostAddress(QHostAddress::LocalHost), 0);
    return server.serverPort();
}

}  // namespace pellimor::testing
