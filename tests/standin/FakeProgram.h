#pragma once
// The program's side of the link to a stand-in on free ports: a command connection and a reply connection.

#include <QByteArray>
#include <QStringList>
#include <QTcpSocket>

#include <memory>

#include "StandinCore.h"

namespace pellimor::standin::testing {

class FakeProgram {
  public:
    // Listens on free ports, connects both ways and takes the greeting of the reply connection.
    FakeProgram();

    StandinCore& Core() { return core_; }
    QStringList Greeting() const { return greeting_; }

    void Send(const QString& line);
    void SendBytes(const QByteArray& bytes);
    // Sends the lines and returns the reply lines that came for them, in order: every reply up to the answer
    // to a value request sent after them.
    QStringList Exchange(const QStringList& lines);
    // Waits until this many reply lines have come after the greeting, and returns all that have.
    QStringList TakeReplies(int count);
    bool ReplyConnectionOpen() const { return replies_.state() == QAbstractSocket::ConnectedState; }
    // What has come on the reply connection so far, as bytes.
    const QByteArray& Received() const { return received_; }

    // Opens another reply connection, as the program's watchdog does; takes its greeting.
    std::unique_ptr<QTcpSocket> ConnectRepliesAgain(QStringList& greeting);

  private:
    StandinCore core_;
    QTcpSocket commands_;
    QTcpSocket replies_;
    QByteArray received_;
    QStringList lines_;
    QStringList greeting_;
};

// Lines of the reply text, with the terminator taken off.
QStringList LinesOf(const QByteArray& bytes);

}  // namespace pellimor::standin::testing
