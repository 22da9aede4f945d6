#pragma once
// Stands where the plug-in listens and relays both connections to the stand-in on ports of its own, on a
// thread of its own so that it answers while the benchmark waits for keys: it notes when the program
// connects and when each of its command lines arrives. It can also play a plug-in that floods the program
// with replies.

#include <QString>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace pellimor::bench {

using BenchClock = std::chrono::steady_clock;

class RelayWorker;

class LinkRelay : public QThread {
  public:
    struct Line {
        BenchClock::time_point at;
        QString text;
    };

    // Listens on the program's two ports on loopback and relays each to the stand-in's port.
    LinkRelay(quint16 commandPort, quint16 standinCommandPort, quint16 replyPort, quint16 standinReplyPort);
    ~LinkRelay() override;

    // False, with the reason, when a port could not be taken.
    bool WaitUntilListening(QString& whyNot);
    // The first command line that arrived after the moment and satisfies the test.
    std::optional<Line> WaitForLine(BenchClock::time_point after,
                                    const std::function<bool(const QString&)>& test,
                                    std::chrono::milliseconds limit);
    // When the program connected its reply link, the last of its two, after the moment.
    std::optional<BenchClock::time_point> WaitForReplyLink(BenchClock::time_point after,
                                                           std::chrono::milliseconds limit);
    void ForgetLines();

    // Writes the line again and again to the program's latest reply connection, as fast as the program
    // takes it, until that many bytes are written; false when there is no reply connection.
    bool StartFlood(const QByteArray& line, qint64 bytes);
    // Whether the program has read the whole flood: every byte written and none left waiting for it.
    bool FloodRead();

  protected:
    void run() override;

  private:
    friend class RelayWorker;
    void Listening(bool ok, const QString& whyNot);
    void Arrived(Line line);
    void ReplyLinkUp(BenchClock::time_point at);
    void FloodReadNow();

    const quint16 commandPort_;
    const quint16 standinCommandPort_;
    const quint16 replyPort_;
    const quint16 standinReplyPort_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<bool> listening_;
    QString whyNot_;
    std::vector<Line> lines_;
    std::optional<BenchClock::time_point> replyLinkAt_;
    bool floodRead_ = false;
    RelayWorker* worker_ = nullptr;  // while the thread runs
};

}  // namespace pellimor::bench
