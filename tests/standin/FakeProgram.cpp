/*
 * Plays the program's end of the link against a StandinCore it owns, over two local sockets:
 * command lines leave on one, replies gather from the other. Data moves only while the event loop
 * runs, so the waits go through QTest::qWaitFor, which runs it. Replies are kept as raw bytes and
 * as complete lines, and neither is used up by reading. Exchange finds the end of its replies by
 * asking for one more value and waiting for that answer.
 */
#include "FakeProgram.h"

#include <QHostAddress>
#include <QtTest/QTest>

#include <stdexcept>

namespace pellimor::standin::testing {
namespace {

constexpr int kPatience = 5000;  // ms; everything here is local and takes a few

const QString kSentinel = QStringLiteral("SentinelParam");

void Require(bool condition, const char* what) {
    if (!condition) throw std::runtime_error(what);
}

}  // namespace

QStringList LinesOf(const QByteArray& bytes) {
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    // Text that ends in a newline splits into one empty piece too many. Just that one goes:
    // "a\n\nb\n" gives "a", "" and "b".
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

FakeProgram::FakeProgram() {
    Require(!core_.Listen(0, 0), "the stand-in cannot listen");
    QObject::connect(&replies_, &QTcpSocket::readyRead, [this] {
        received_ += replies_.readAll();
        // A read may end inside a line. Without any newline lastIndexOf gives -1, complete is 0
        // and lines_ stays empty; the tail waits in received_ for the next read.
        const qsizetype complete = received_.lastIndexOf('\n') + 1;
        lines_ = LinesOf(received_.left(complete));
    });
    commands_.connectToHost(QHostAddress::LocalHost, core_.Port(Channel::Commands));
    replies_.connectToHost(QHostAddress::LocalHost, core_.Port(Channel::Replies));
    Require(QTest::qWaitFor(
                [this] {
                    return core_.Connections(Channel::Commands) == 1 &&
                           core_.Connections(Channel::Replies) == 1;
                },
                kPatience),
            "the stand-in took no connection");
    greeting_ = TakeReplies(2);
    // Both must be cleared: lines_ is rebuilt from received_, so the greeting would otherwise
    // return with the next reply.
    lines_.clear();
    received_.clear();
}

void FakeProgram::Send(const QString& line) {
    SendBytes((line + QStringLiteral("\r\n")).toUtf8());
}

void FakeProgram::SendBytes(const QByteArray& bytes) {
    commands_.write(bytes);
    commands_.flush();
}

QStringList FakeProgram::TakeReplies(int count) {
    // On a timeout the caller sees what did come.
    static_cast<void>(QTest::qWaitFor([&] { return lines_.size() >= count; }, kPatience));
    return lines_;
}

QStringList FakeProgram::Exchange(const QStringList& lines) {
    // Replies from before this call are left out of the result.
    const qsizetype before = lines_.size();
    for (const QString& line : lines)
        Send(line);
    Send(kSentinel + QStringLiteral(" = ?"));
    const auto sentinel = [&] {
        for (qsizetype i = before; i < lines_.size(); ++i) {
            if (lines_[i].startsWith(QStringLiteral("param\t") + kSentinel + u'\t')) return i;
        }
        return qsizetype{-1};
    };
    static_cast<void>(QTest::qWaitFor([&] { return sentinel() >= 0; }, kPatience));
    const qsizetype end = sentinel();
    // The added line makes a comparison fail visibly and shows what did arrive.
    return end < 0 ? lines_.mid(before) << QStringLiteral("(no answer to the value request sent last)")
                   : lines_.mid(before, end - before);
}

std::unique_ptr<QTcpSocket> FakeProgram::ConnectRepliesAgain(QStringList& greeting) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, core_.Port(Channel::Replies));
    QByteArray bytes;
    QObject::connect(socket.get(), &QTcpSocket::readyRead,
                     [&bytes, raw = socket.get()] { bytes += raw->readAll(); });
    static_cast<void>(QTest::qWaitFor([&] { return LinesOf(bytes).size() >= 2; }, kPatience));
    // The handler writes to the local bytes, so it must be gone before this function returns while
    // the socket lives on.
    QObject::disconnect(socket.get(), &QTcpSocket::readyRead, nullptr, nullptr);
    greeting = LinesOf(bytes);
    return socket;
}

}  // namespace pellimor::standin::testing
