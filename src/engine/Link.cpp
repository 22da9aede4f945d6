#include "engine/Link.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <chrono>

#include "engine/LinkWords.h"

namespace pellimor::engine {
namespace {

using namespace std::chrono_literals;

constexpr auto kWatchdogTick = 50ms;
constexpr auto kReplyDeadline = 100ms;

void StartConnect(QTcpSocket* socket, int port) {
    socket->connectToHost(QHostAddress(QHostAddress::LocalHost), static_cast<quint16>(port));
}

// Command lines are small and each is wanted at once: no Nagle delay.
void SendWithoutDelay(QTcpSocket* socket) {
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

// A socket that serves for nothing more: it tells its old owner nothing and goes at the next turn of the
// event loop.
void Retire(QTcpSocket* socket, QObject* owner) {
    if (!socket) return;
    socket->disconnect(owner);
    socket->abort();
    socket->deleteLater();
}

}  // namespace

// The send side

lrSocketTX::lrSocketTX() = default;
lrSocketTX::~lrSocketTX() = default;

void lrSocketTX::ConnectTXSocket(int port) {
    connected_ = false;
    broken_ = false;
    Retire(socket_, this);
    auto* socket = new QTcpSocket(this);
    socket_ = socket;
    connect(socket, &QTcpSocket::connected, this, &lrSocketTX::OnConnected);
    connect(socket, &QTcpSocket::disconnected, this, [this] { broken_ = true; });
    connect(socket, &QTcpSocket::errorOccurred, this, [this] {
        if (!connected_ && !broken_) emit ConnectFailed();
    });
    // The plug-in has nothing to say on this connection; whatever it writes is not kept.
    connect(socket, &QTcpSocket::readyRead, this, [socket] { socket->readAll(); });
    StartConnect(socket, port);
}

void lrSocketTX::OnConnected() {
    SendWithoutDelay(socket_);
    connected_ = true;
    emit ConnectionEstablished();
}

void lrSocketTX::SendCommand(const QString& text) {
    if (!socket_ || broken_) return ReportLoss();
    // Connecting, or refused: the line is lost without a word, and the next link-watch tick tries again.
    if (socket_->state() != QAbstractSocket::ConnectedState) return;
    if (!Write(text)) ReportLoss();
}

// Hands the line to the system at once. A plug-in that stops reading fills Qt's buffer, never the caller's
// time.
bool lrSocketTX::Write(const QString& text) {
    const QByteArray line = (text + words::CommandTerminator).toUtf8();
    const bool written = socket_->write(line) == line.size();
    socket_->flush();
    return written && !broken_;
}

// Reported once per lost connection: the dead socket stays, so that later lines are dropped quietly until
// the next connect.
void lrSocketTX::ReportLoss() {
    connected_ = false;
    broken_ = false;
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
    }
    emit Disconnected();
}

// The receive side

lrSocketRX::lrSocketRX(platform::Clock& clock)
    : clock_(clock), watchdog_(clock.CreateTimer([this] { CheckReply(); })), sinceExpecting_(clock) {}

lrSocketRX::~lrSocketRX() = default;

void lrSocketRX::ConnectRXSocket(int port) {
    port_ = port;
    // A connect still under way serves for nothing now; a connection that is up is read until it ends.
    if (current_ && current_->state() != QAbstractSocket::ConnectedState) End(current_);
    auto* socket = new QTcpSocket(this);
    // What waits beyond a slice stays with the system, and the plug-in waits for its turn to write.
    socket->setReadBufferSize(kReadSlice);
    current_ = socket;
    connections_.push_back(std::make_unique<Connection>(Connection{socket, ReplyParser(clock_)}));
    connect(socket, &QTcpSocket::connected, this, [this, socket] { OnConnected(socket); });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
    connect(socket, &QTcpSocket::stateChanged, this, [this, socket](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState) End(socket);
    });
    StartConnect(socket, port);
}

void lrSocketRX::OnConnected(QTcpSocket* socket) {
    SendWithoutDelay(socket);
    connected_ = true;
    emit ConnectionEstablished();
    // A fresh connection: a reply asked for before it is not awaited on it.
    SetExpectingPacket(false);
}

// The socket holds no more than a slice, so each turn of the event loop with bytes waiting reads one.
void lrSocketRX::Read(QTcpSocket* socket) {
    Connection* connection = Find(socket);
    const QByteArray bytes = socket->read(kReadSlice);
    if (!connection || bytes.isEmpty()) return;
    const std::vector<Reply> replies = connection->parser.Feed(bytes);
    if (!replies.empty()) emit RepliesReceived(replies);
    SetExpectingPacket(false);
}

// What the plug-in sent before it closed is still read; an unfinished line goes with its connection.
void lrSocketRX::End(QTcpSocket* socket) {
    Read(socket);
    std::erase_if(connections_, [socket](const auto& connection) { return connection->socket == socket; });
    if (socket == current_) current_ = nullptr;
    Retire(socket, this);
}

lrSocketRX::Connection* lrSocketRX::Find(const QTcpSocket* socket) {
    const auto found =
        std::find_if(connections_.begin(), connections_.end(),
                     [socket](const auto& connection) { return connection->socket == socket; });
    return found == connections_.end() ? nullptr : found->get();
}

void lrSocketRX::SetExpectingPacket(bool expecting) {
    if (expecting && !expectingPacket_) {
        sinceExpecting_.Start();
        watchdog_->Start(kWatchdogTick);
    } else if (!expecting) {
        sinceExpecting_.Stop();
        watchdog_->Stop();
    }
    expectingPacket_ = expecting;
}

// The reply that the dispatcher expects is late: the receive connection is taken for dead and made anew.
void lrSocketRX::CheckReply() {
    if (!expectingPacket_ || port_ == 0 || sinceExpecting_.Elapsed() <= kReplyDeadline) return;
    ConnectRXSocket(port_);
    SetExpectingPacket(false);
}

}  // namespace pellimor::engine
