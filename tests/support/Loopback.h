#pragma once
// The plug-in's end of the link for tests, on 127.0.0.1, and the event loop that real sockets need.

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>
#include <functional>

namespace pellimor::testing {

// Makes the one application object of the test program, unless there is one already.
void EnsureCoreApplication();

// Runs the event loop until the condition holds or the time is up; says whether it holds.
bool Eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
// Runs the event loop for a while, for a test that something does not happen.
void RunEventsFor(std::chrono::milliseconds span);
// Deletes now the objects whose deletion is queued: a test's world ends with them, so that none is left to
// be deleted in a later test, after the clock or the services that it used have gone.
void DeleteQueuedObjects();

// One listening port of a stand-in plug-in: it accepts every connection, keeps the bytes that arrive and can
// write to or close the latest connection.
class PluginPort {
  public:
    PluginPort();
    int Port() const { return port_; }
    int Accepted() const { return static_cast<int>(connections_.size()); }
    bool WaitForConnections(int count);
    // Refuses connects until it listens again, on the same port.
    void StopListening() { server_.close(); }
    bool ListenAgain();

    QTcpSocket& Latest() { return *connections_.back(); }
    QTcpSocket& Connection(int index) { return *connections_.at(index); }
    void Write(const QByteArray& bytes, int connection = -1);

    QByteArray Received() const { return received_; }
    // The lines that arrived so far, without their terminator, and forgets them.
    QStringList TakeLines();
    // Waits until at least that many lines have arrived; the lines so far.
    QStringList WaitForLines(int count);

  private:
    QTcpServer server_;
    quint16 port_ = 0;
    QList<QTcpSocket*> connections_;  // owned by the server
    QByteArray received_;
};

// A port where nothing listens, so that a connect is refused.
int ClosedPort();

}  // namespace pellimor::testing
