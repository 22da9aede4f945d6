#pragma once
// The two TCP connections to the plug-in inside Lr on this machine: command lines go out on one, replies come
// back on the other. Both connect without waiting; nothing here ever blocks the event loop.

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "engine/Replies.h"
#include "engine/ReplyParser.h"
#include "platform/Clock.h"

class QTcpSocket;

namespace pellimor::engine {

// The send side. It reports a lost link only when a command cannot go out.
class lrSocketTX : public QObject {
    Q_OBJECT
  public:
    lrSocketTX();
    ~lrSocketTX() override;

    // Starts a connect of a new socket to the plug-in's port and returns at once; a refused connect says
    // nothing, and the link stays down until the next try.
    void ConnectTXSocket(int port);
    // Sends one command line, given without its terminator, at once and without waiting for the plug-in.
    // Without a socket, or when the connection broke (the plug-in closed it, or a write failed):
    // Disconnected. While a connect is under way, the line is dropped.
    void SendCommand(const QString& text);
    bool Connected() const { return connected_; }

  signals:
    void ConnectionEstablished();
    void Disconnected();
    // A connect was refused or failed; one given up for a newer connect has not. The link is not affected.
    void ConnectFailed();

  private:
    void OnConnected();
    bool Write(const QString& text);
    void ReportLoss();

    QTcpSocket* socket_ = nullptr;  // owned; replaced by each connect
    bool connected_ = false;
    bool broken_ = false;  // the connection ended under us; the next send reports it
};

// The receive side, with the reply watchdog: when a reply that the dispatcher expects has not arrived within
// 100 ms, it connects again. It reads and hands on the replies in slices of a few kilobytes, one slice for
// each turn of the event loop, so that a plug-in that sends without pause holds up no key and fills no
// memory: what the program has not read yet waits in the system, which slows the plug-in down.
class lrSocketRX : public QObject {
    Q_OBJECT
  public:
    explicit lrSocketRX(platform::Clock& clock);
    ~lrSocketRX() override;

    void ConnectRXSocket(int port);
    // True from the first completed connect on: a lost receive connection is replaced, never reported.
    bool Connected() const { return connected_; }
    bool ExpectingPacket() const { return expectingPacket_; }
    // Arms the watchdog; setting it again while it is set does not move the deadline.
    void SetExpectingPacket(bool expecting);

    // The most that one turn of the event loop reads, and so the most that waits read but unparsed.
    static constexpr qint64 kReadSlice = 16 * 1024;

  signals:
    void ConnectionEstablished();
    // The replies of one slice, in order; each connection parses its own stream.
    void RepliesReceived(const std::vector<pellimor::engine::Reply>& replies);

  private:
    // A socket and the parser of its stream. An older connection is read until it ends.
    struct Connection {
        QTcpSocket* socket;  // owned; deleted later once the connection has ended
        ReplyParser parser;
    };

    void OnConnected(QTcpSocket* socket);
    void Read(QTcpSocket* socket);
    void End(QTcpSocket* socket);
    void CheckReply();
    Connection* Find(const QTcpSocket* socket);

    platform::Clock& clock_;
    bool connected_ = false;
    bool expectingPacket_ = false;
    int port_ = 0;
    std::vector<std::unique_ptr<Connection>> connections_;
    QTcpSocket* current_ = nullptr;  // the latest connect's socket, while it lives
    std::unique_ptr<platform::Timer> watchdog_;
    platform::Stopwatch sinceExpecting_;
};

}  // namespace pellimor::engine
