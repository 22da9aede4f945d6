#include "LinkRelay.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <linux/sockios.h>
#include <sys/ioctl.h>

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
            if (QTcpSocket* latest = Relay(replies_, relay_.standinReplyPort_, false))
                replyConnection_ = latest;
        });
        return true;
    }

    // On the relay's thread. The flood is written in chunks while the program takes them, so that what
    // waits here stays small; it is read once the system holds nothing more for the program either.
    bool StartFlood(const QByteArray& line, qint64 bytes) {
        if (!replyConnection_) return false;
        // The chunk holds whole lines: one of 25 bytes is repeated 65536 / 25 = 2621 times, giving
        // 65525 bytes. A line longer than the chunk size is taken once. The line must not be
        // empty, as its size is the divisor.
        chunk_ = line.repeated(std::max<qsizetype>(1, kFloodChunk / line.size()));
        floodLeft_ = bytes;
        // A second flood on the same connection must not make WriteFlood run twice for each
        // signal.
        connect(replyConnection_, &QTcpSocket::bytesWritten, this, &RelayWorker::WriteFlood,
                Qt::UniqueConnection);
        WriteFlood();
        return true;
    }

  private:
    static constexpr qsizetype kFloodChunk = 64 * 1024;
    static constexpr qint64 kFloodWaiting = 1024 * 1024;

    // Tops up the socket's buffer to about 1 MiB, then returns to the event loop; bytesWritten
    // calls it again as the buffer drains.
    void WriteFlood() {
        if (!replyConnection_) return;
        while (floodLeft_ > 0 && replyConnection_->bytesToWrite() < kFloodWaiting) {
            // The last piece is cut to the bytes left, so a flood may end inside a line: 1 MiB in
            // chunks of 65525 bytes is 16 chunks and 176 bytes, seven lines of 25 and one byte.
            const QByteArray& chunk = floodLeft_ >= chunk_.size() ? chunk_ : chunk_.left(floodLeft_);
            floodLeft_ -= replyConnection_->write(chunk);
        }
        if (floodLeft_ <= 0 && replyConnection_->bytesToWrite() == 0) WaitUntilRead();
    }

    // SIOCOUTQ gives the bytes still in the kernel's send queue, which Qt's bytesToWrite does not
    // count. No signal tells when it empties, hence the 5 ms polling. A lost connection or a
    // failed query ends it too.
    void WaitUntilRead() {
        int unread = 0;
        if (!replyConnection_ ||
            ioctl(static_cast<int>(replyConnection_->socketDescriptor()), SIOCOUTQ, &unread) != 0 ||
            unread == 0) {
            relay_.FloodReadNow();
            return;
        }
        QTimer::singleShot(5, this, [this] { WaitUntilRead(); });
    }

    // The program's end of the last connection relayed.
    QTcpSocket* Relay(QTcpServer& server, quint16 standinPort, bool noteLines) {
        QTcpSocket* latest = nullptr;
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
            latest = program;
            auto pending = std::make_shared<QByteArray>();
            // The time is taken before the bytes are read and forwarded, and all lines completed
            // by one read share it. An unfinished line waits in pending: "a\nb" and then "c\n"
            // give "a" at the first read and "bc" at the second.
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
        return latest;
    }

    LinkRelay& relay_;
    QTcpServer commands_;
    QTcpServer replies_;
    // Becomes null by itself when the socket is deleted after a disconnect.
    QPointer<QTcpSocket> replyConnection_;
    QByteArray chunk_;
    qint64 floodLeft_ = 0;
};

LinkRelay::LinkRelay(quint16 commandPort, quint16 standinCommandPort, quint16 replyPort,
                     quint16 standinReplyPort)
    : commandPort_(commandPort),
      standinCommandPort_(standinCommandPort),
      replyPort_(replyPort),
      standinReplyPort_(standinReplyPort) {}

// The thread must have ended before the members go, since the worker uses the mutex and the lists
// until then.
LinkRelay::~LinkRelay() {
    quit();
    wait();
}

// The worker is built here, not in the constructor, so that its servers and sockets belong to this
// thread. worker_ is set before Listening wakes the waiter, so a flood can be started right after.
void LinkRelay::run() {
    RelayWorker worker(*this);
    QString whyNot;
    const bool ok = worker.Listen(whyNot);
    {
        const std::lock_guard lock(mutex_);
        worker_ = &worker;
    }
    Listening(ok, whyNot);
    if (ok) exec();
    const std::lock_guard lock(mutex_);
    worker_ = nullptr;
}

bool LinkRelay::StartFlood(const QByteArray& line, qint64 bytes) {
    {
        const std::lock_guard lock(mutex_);
        // Cleared before the flood starts, so that the worker's report of its end cannot be
        // overwritten.
        floodRead_ = false;
        if (!worker_) return false;
    }
    bool started = false;
    // The mutex is released by now, because the worker takes it for its reports and would deadlock
    // with a caller that held it while blocked. For the same reason this must not be called on the
    // relay's thread.
    QMetaObject::invokeMethod(
        worker_, [&] { started = worker_->StartFlood(line, bytes); }, Qt::BlockingQueuedConnection);
    return started;
}

bool LinkRelay::FloodRead() {
    const std::lock_guard lock(mutex_);
    return floodRead_;
}

void LinkRelay::FloodReadNow() {
    const std::lock_guard lock(mutex_);
    floodRead_ = true;
    changed_.notify_all();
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

// Has no time limit: it returns only once run() has reported success or failure.
bool LinkRelay::WaitUntilListening(QString& whyNot) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return listening_.has_value(); });
    whyNot = whyNot_;
    return *listening_;
}

// Lines that came before the call count too, if not older than the given moment. The test runs
// with the mutex held, so it must not call back into this object.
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

// Only the latest connection is remembered, so a newer one replaces the time of an earlier one.
std::optional<BenchClock::time_point> LinkRelay::WaitForReplyLink(BenchClock::time_point after,
                                                                  std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return replyLinkAt_ && *replyLinkAt_ >= after; });
    if (replyLinkAt_ && *replyLinkAt_ >= after) return replyLinkAt_;
    return std::nullopt;
}

// WaitForLine scans the whole list at each wake-up, so clearing it between keys keeps that short.
void LinkRelay::ForgetLines() {
    const std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace pellimor::bench
