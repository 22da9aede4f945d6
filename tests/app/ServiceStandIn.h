#pragma once
// The maker's web service for tests, on 127.0.0.1: it answers every request with the status and body it is
// given (for every path, or for one), or keeps silent and leaves the connection open, and keeps the request
// lines that it saw.

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <map>
#include <vector>

namespace pellimor::app::testing {

class ServiceStandIn {
  public:
    ServiceStandIn() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                Serve(socket);
        });
    }

    QUrl Address(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }

    void Answer(int status, const QByteArray& body) {
        status_ = status;
        body_ = body;
        silent_ = false;
    }
    void AnswerPath(const QByteArray& path, int status, const QByteArray& body) {
        byPath_[path] = {status, body};
    }
    void KeepSilent() { silent_ = true; }

    // "GET /news?i=... HTTP/1.1", one for each request.
    std::vector<QByteArray> requestLines;
    int answered = 0;
    int hungUpByClient = 0;  // connections that the client closed before it had an answer

  private:
    void Serve(QTcpSocket* socket) {
        auto* received = new QByteArray;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            received->append(socket->readAll());
            const auto headerEnd = received->indexOf("\r\n\r\n");
            if (headerEnd < 0 || socket->property("seen").toBool()) return;
            socket->setProperty("seen", true);
            requestLines.push_back(received->left(received->indexOf("\r\n")));
            if (silent_) return;
            const auto found = byPath_.find(requestLines.back().split(' ').value(1));
            const auto [status, body] = found != byPath_.end() ? found->second : std::pair(status_, body_);
            socket->write("HTTP/1.1 " + QByteArray::number(status) + " Answer\r\n" +
                          "Content-Type: application/json; charset=utf-8\r\n" + "Content-Length: " +
                          QByteArray::number(body.size()) + "\r\n" + "Connection: close\r\n\r\n" + body);
            socket->setProperty("answered", true);
            ++answered;
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, received] {
            if (!socket->property("answered").toBool()) ++hungUpByClient;
            delete received;
            socket->deleteLater();
        });
    }

    QTcpServer server_;
    int status_ = 200;
    QByteArray body_;
    bool silent_ = false;
    std::map<QByteArray, std::pair<int, QByteArray>> byPath_;
};

}  // namespace pellimor::app::testing
