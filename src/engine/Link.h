#pragma once
// The two TCP connections to the plug-in inside Lr on this machine: command lines go out on one, replies come
// back on the other. Both connect without waiting; nothing here ever blocks the event loop.

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "engine/Replies.h"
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

  private:
    QTcpSocket* socket_ = nullptr;  // owned; replaced by each connect
    bool connected_ = false;
};

// The receive side, with the reply watchdog: when a reply that the dispatcher expects has not arrived within
// 100 ms, it connects again.
class lrSocketRX : public QObject {
    Q_OBJECT
  public:
    explicit lrSocketRX(platform::Clock& clock);
    ~lrSocketRX() override;

    void ConnectRXSocket(int port);
    // True from the first completed connect on: a lost receive connection is replaced, never reported.
    bool Connected() const { return connected_; }
    bool ExpectingPacket() const { return expectingPacket_; }
    void SetExpectingPacket(bool expecting);

  signals:
    void ConnectionEstablished();
    // The replies of one read, in order; each connection parses its own stream.
    void RepliesReceived(const std::vector<pellimor::engine::Reply>& replies);

  private:
    platform::Clock& clock_;
    bool connected_ = false;
    bool expectingPacket_ = false;
    int port_ = 0;
    // ... the implementation's state: the current socket and its parser, older sockets still being read,
    // the watchdog's timer and stopwatch.
};

}  // namespace pellimor::engine
