#include "LinkRelay.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace pellimor::bench {

// Lives on the relay's thread: the servers and the sockets of every relayed connection.
class RelayWorker : public QObject {
  public:
    explicit RelayWorker(LinkRelay& relay) : relay_(relay) {}

    bool Listen(QString& whyNot) {
        if (!commands_.listen(QHostAddress::LocalHost, relay_.commandPort_) ||
            !replies_.listen(QHostAddress::LocalHost, relay_.replyPort_)) {
            whyNot = QStringLiteral("port %1 or %2 is taken: %3")
                         .arg(relay_.commandPort_)
                         .arg(relay_.replyPort_)
                         .arg(commands_.isListening() ? replies_.errorString() : commands_.errorString());
            return false;
        }
        connect(&commands_, &QTcpServer::newConnection, this,
                [this] { Relay(commands_, relay_.standinCommandPort_, true); });
        connect(&replies_, &QTcpServer::newConnection, this, [this] {
            relay_.ReplyLinkUp(BenchClock::now());
            Relay(replies_, relay_.standinReplyPort_, false);
        });
        return true;
    }

  private:
    void Relay(QTcpServer& server, quint16 standinPort, bool noteLines) {
        while (QTcpSocket* program = server.nextPendingConnection()) {
            auto* standin = new QTcpSocket(this);
            program->setParent(this);
            program->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            standin->connectToHost(QHostAddress::LocalHost, standinPort);
            if (!standin->waitForConnected(2000)) {
                program->abort();
                program->deleteLater();
                standin->deleteLater();
                continue;
            }
            standin->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            auto pending = std::make_shared<QByteArray>();
            connect(program, &QTcpSocket::readyRead, this, [this, program, standin, noteLines, pending] {
                const auto at = BenchClock::now();
                const QByteArray bytes = program->readAll();
                standin->write(bytes);
                if (!noteLines) return;
                *pending += bytes;
                for (qsizetype end = pending->indexOf('\n'); end >= 0; end = pending->indexOf('\n')) {
                    relay_.Arrived({at, QString::fromUtf8(pending->left(end)).remove(u'\r')});
                    pending->remove(0, end + 1);
                }
            });
            connect(standin, &QTcpSocket::readyRead, this,
                    [program, standin] { program->write(standin->readAll()); });
            for (QTcpSocket* end : {program, standin}) {
                QTcpSocket* other = end == program ? standin : program;
                connect(end, &QTcpSocket::disconnected, this, [end, other] {
                    other->disconnectFromHost();
                    end->deleteLater();
                });
            }
        }
    }

    LinkRelay& relay_;
    QTcpServer commands_;
    QTcpServer replies_;
};

LinkRelay::LinkRelay(quint16 commandPort, quint16 standinCommandPort, quint16 replyPort,
                     quint16 standinReplyPort)
    : commandPort_(commandPort),
      standinCommandPort_(standinCommandPort),
      replyPort_(replyPort),
      standinReplyPort_(standinReplyPort) {}

LinkRelay::~LinkRelay() {
    quit();
    wait();
}

void LinkRelay::run() {
    RelayWorker worker(*this);
    QString whyNot;
    const bool ok = worker.Listen(whyNot);
    Listening(ok, whyNot);
    if (ok) exec();
}

void LinkRelay::Listening(bool ok, const QString& whyNot) {
    const std::lock_guard lock(mutex_);
    listening_ = ok;
    whyNot_ = whyNot;
    changed_.notify_all();
}

void LinkRelay::Arrived(Line line) {
    const std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
    changed_.notify_all();
}

void LinkRelay::ReplyLinkUp(BenchClock::time_point at) {
    const std::lock_guard lock(mutex_);
    replyLinkAt_ = at;
    changed_.notify_all();
}

bool LinkRelay::WaitUntilListening(QString& whyNot) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return listening_.has_value(); });
    whyNot = whyNot_;
    return *listening_;
}

std::optional<LinkRelay::Line> LinkRelay::WaitForLine(BenchClock::time_point after,
                                                      const std::function<bool(const QString&)>& test,
                                                      std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    std::optional<Line> found;
    changed_.wait_for(lock, limit, [&] {
        for (const Line& line : lines_) {
            if (line.at >= after && test(line.text)) {
                found = line;
                return true;
            }
        }
        return false;
    });
    return found;
}

std::optional<BenchClock::time_point> LinkRelay::WaitForReplyLink(BenchClock::time_point after,
                                                                  std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return replyLinkAt_ && *replyLinkAt_ >= after; });
    if (replyLinkAt_ && *replyLinkAt_ >= after) return replyLinkAt_;
    return std::nullopt;
}

void LinkRelay::ForgetLines() {
    const std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace pellimor::bench
