/*
 * Plays Lr's side of the link over two local TCP servers, one that receives command lines and one
 * that carries replies. ReadCommands cuts a connection's bytes into lines, Handle parses each and
 * picks the Act overload for its type, and that overload updates the parameters or the state.
 * Answers go through Reply and WriteRaw to the newest reply connection, while signals report what
 * was received, changed, sent or left unsent. Stalling holds back both directions. Control maps
 * short text commands to the same actions that can be called directly.
 */
#include "StandinCore.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

#include "Presets.h"
#include "engine/LinkWords.h"

namespace pellimor::standin {
namespace {

namespace words = engine::words;

QString Fields(const QStringList& fields) {
    return fields.join(words::Tab);
}

// The five-field form, which also tells the range: parameter, value, lowest, highest (a whole number).
QString ValueLine(const Parameter& parameter) {
    // The cast drops any fraction, so this field relies on the upper limits being whole numbers.
    const auto highest = static_cast<qlonglong>(parameter.range.max.ToDouble());
    return Fields({words::ParamWord, parameter.name, parameter.value.ToString(),
                   parameter.range.min.ToString(), QString::number(highest)});
}

}  // namespace

QString ChannelName(Channel channel) {
    return channel == Channel::Commands ? QStringLiteral("commands") : QStringLiteral("replies");
}

// The servers are children of this object and are deleted with it. Their signals are connected
// before Listen can open a port, so no connection goes unnoticed.
StandinCore::StandinCore(QObject* parent)
    : QObject(parent), commandServer_(new QTcpServer(this)), replyServer_(new QTcpServer(this)) {
    connect(commandServer_, &QTcpServer::newConnection, this, &StandinCore::AcceptCommands);
    connect(replyServer_, &QTcpServer::newConnection, this, &StandinCore::AcceptReplies);
}

StandinCore::~StandinCore() = default;

// None means success, and otherwise the text says which port failed. With port 0 the system
// chooses one, which Port then tells.
std::optional<QString> StandinCore::Listen(quint16 commandPort, quint16 replyPort) {
    if (!commandServer_->listen(QHostAddress::LocalHost, commandPort)) {
        return QStringLiteral("cannot listen for commands on port %1: %2")
            .arg(commandPort)
            .arg(commandServer_->errorString());
    }
    if (!replyServer_->listen(QHostAddress::LocalHost, replyPort)) {
        // Both ports open or neither does: a program must not be able to connect for commands when
        // no reply connection is possible.
        commandServer_->close();
        return QStringLiteral("cannot listen for the reply connection on port %1: %2")
            .arg(replyPort)
            .arg(replyServer_->errorString());
    }
    return std::nullopt;
}

quint16 StandinCore::Port(Channel channel) const {
    return (channel == Channel::Commands ? commandServer_ : replyServer_)->serverPort();
}

int StandinCore::Connections(Channel channel) const {
    return static_cast<int>(channel == Channel::Commands ? commandSockets_.size() : replySockets_.size());
}

void StandinCore::AcceptCommands() {
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = commandServer_->nextPendingConnection()) {
        // The buffer has to exist before data is handled, since ReadCommands ignores a socket that
        // it cannot find here.
        commandSockets_.emplace(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ReadCommands(socket); });
        connect(socket, &QTcpSocket::disconnected, this,
                [this, socket] { Forget(Channel::Commands, socket); });
        emit ChannelConnected(Channel::Commands);
    }
}

void StandinCore::AcceptReplies() {
    while (QTcpSocket* socket = replyServer_->nextPendingConnection()) {
        // The program reads an older reply connection until it is closed; only the newest is written to.
        for (QTcpSocket* older : replySockets_)
            older->disconnectFromHost();
        // Replies are short, and without this option the system may hold them back to gather
        // larger packets.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // The newest connection must be last in the list before Reply runs below, because WriteRaw
        // writes to the last one.
        replySockets_.push_back(socket);
        connect(socket, &QTcpSocket::disconnected, this,
                [this, socket] { Forget(Channel::Replies, socket); });
        emit ChannelConnected(Channel::Replies);
        // A new reply connection learns at once where Lr stands.
        Reply({Fields({words::ModuleWord, module_}), Fields({words::MaskingWord, maskingTool_})});
    }
}

void StandinCore::Forget(Channel channel, QTcpSocket* socket) {
    if (channel == Channel::Commands) {
        // What came before the close is still read; a line without its terminator is lost.
        ReadCommands(socket);
        commandSockets_.erase(socket);
    } else {
        std::erase(replySockets_, socket);
    }
    // This runs inside a signal of the socket itself, so the deletion has to wait for the event
    // loop.
    socket->deleteLater();
    emit ChannelDisconnected(channel);
}

void StandinCore::ReadCommands(QTcpSocket* socket) {
    const auto found = commandSockets_.find(socket);
    // While stalled, the bytes are left in the socket, and Stall(false) reads them later.
    if (found == commandSockets_.end() || stalled_) return;
    QByteArray& pending = found->second;
    // A chunk may end in the middle of a line. After "AB\r\nCD" the line "AB" is handled and "CD"
    // stays in the buffer until its line feed arrives.
    pending += socket->readAll();
    // Lines end with CR LF; a bare LF is taken as well.
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
        QByteArray line = pending.left(end);
        // The line leaves the buffer before it is handled, so a slot that leads back into this
        // method cannot handle it a second time.
        pending.remove(0, end + 1);
        if (line.endsWith('\r')) line.chop(1);
        Handle(QString::fromUtf8(line));
        // Handling may have led to this socket's end.
        if (!commandSockets_.contains(socket)) return;
    }
}

// The line is reported before it is carried out, so listeners see the command ahead of the answers
// it causes. An unknown line gets an extra signal and then an empty action.
void StandinCore::Handle(const QString& line) {
    const Command command = ReadCommand(line);
    emit CommandReceived(line, KindOf(command));
    if (std::holds_alternative<UnknownLine>(command)) emit UnknownCommand(line);
    // The overload is chosen at compile time, so a command type without its own Act does not
    // compile.
    std::visit([this](const auto& known) { Act(known); }, command);
}

void StandinCore::Act(const ValueRequest& command) {
    AnswerValue(parameters_.Get(command.param), false);
}

void StandinCore::Act(const ResetParam& command) {
    AnswerValue(parameters_.Reset(command.param), true);
}

void StandinCore::Act(const NudgeParam& command) {
    const Parameter& parameter = parameters_.Nudge(command.param, command.up);
    const auto kind = ParameterBook::WheelKindOf(command.param);
    // The wheel line is sent only if the nudge was made as a band's and the name really is a band
    // parameter. A band nudge with any other name is answered like a plain one.
    if (command.band && kind) {
        AnswerBand(*kind, parameter, true);
    } else {
        AnswerValue(parameter, true);
    }
}

void StandinCore::Act(const AdjustParam& command) {
    AnswerValue(parameters_.Add(command.param, command.delta), true);
}

void StandinCore::Act(const AdjustBand& command) {
    AnswerBand(command.kind, parameters_.Add(command.param, command.delta), true);
}

void StandinCore::Act(const ResetBand& command) {
    AnswerBand(command.kind, parameters_.Reset(command.param), true);
}

void StandinCore::Act(const BeginEditing& command) {
    edited_ = command.param;
    emit EditingChanged(edited_);
}

void StandinCore::Act(const ShowWheel& command) {
    // A colour key shows the band that was last answered for its kind, or band 0 if there was
    // none: for WheelHue that is HueAdjustmentRed.
    const auto last = lastBand_.find(command.kind);
    const QString param =
        last != lastBand_.end() ? last->second : *ParameterBook::BandParameter(command.kind, 0);
    AnswerBand(command.kind, parameters_.Get(param), false);
}

// Both key-up words end the editing in the same way, so the mask flag is not looked at.
void StandinCore::Act(const EndEditing&) {
    edited_.clear();
    emit EditingChanged(edited_);
}

void StandinCore::Act(const PresetsRequest& command) {
    QStringList lines;
    // Either list starts with its own word and closes with the end word. Masking presets are bare
    // names, while develop presets are three tab-separated fields a line.
    if (command.masking) {
        lines << words::LocalPresetsWord << MaskingPresetNames();
    } else {
        lines << words::DevelopPresetsWord;
        for (const engine::DevelopPreset& preset : DevelopPresets()) {
            lines << Fields({preset.Group, preset.Name, preset.Id});
        }
    }
    // One write, so that the whole list reaches the program as one text.
    Reply(lines << words::EndWord);
}

void StandinCore::Act(const PluginSetting& command) {
    settings_[command.name] = command.on;
    emit StateChanged();
    emit Happened(QStringLiteral("Setting %1 is now %2")
                      .arg(command.name, command.on ? QStringLiteral("on") : QStringLiteral("off")));
}

void StandinCore::Act(const AppReady&) {
    appReady_ = true;
    emit StateChanged();
    emit Happened(QStringLiteral("Pellimor said it is ready"));
}

void StandinCore::Act(const EnabledState& command) {
    keysEnabled_ = command.on;
    emit StateChanged();
    emit Happened(QStringLiteral("Message shown: Pellimor (%1)")
                      .arg(command.on ? words::EnabledWord : words::DisabledWord));
}

void StandinCore::Act(const ApplyDevelopPreset& command) {
    emit Happened(QStringLiteral("Develop preset applied: %1").arg(command.name));
}

void StandinCore::Act(const ApplyMaskingPreset& command) {
    // An empty sub-tool is left out together with its space.
    const QString tool = command.subTool.isEmpty() ? command.tool : command.tool + u' ' + command.subTool;
    emit Happened(QStringLiteral("Masking preset applied: %1 with %2").arg(command.preset, tool));
}

void StandinCore::Act(const StartMaskingTool& command) {
    const QString tool = command.subTool.isEmpty() ? command.tool : command.tool + u' ' + command.subTool;
    emit Happened(QStringLiteral("Masking tool started: %1 (%2)").arg(tool, command.option));
}

void StandinCore::Act(const RunFunction& command) {
    emit Happened(QStringLiteral("Function run: %1").arg(command.command));
}

void StandinCore::Act(const UnknownLine&) {}

void StandinCore::AnswerValue(const Parameter& parameter, bool changed) {
    emit ParameterAnswered(parameter.name, changed);
    Reply({ValueLine(parameter)});
}

void StandinCore::AnswerBand(DravikKeyTypes kind, const Parameter& parameter, bool changed) {
    // Remembered for ShowWheel, so pressing the colour key again returns to this band.
    lastBand_[kind] = parameter.name;
    emit ParameterAnswered(parameter.name, changed);
    Reply({WheelLine(kind), ValueLine(parameter)});
}

// The values are read after the change has been stored, so the line already holds the new one:
// with only red at 5 the list is "5,0,0,0,0,0,0,0". The kind must be a colour key's, since the
// optional is dereferenced.
QString StandinCore::WheelLine(DravikKeyTypes kind) {
    const auto wheel = parameters_.WheelValues(kind);
    QStringList values;
    for (const int value : *wheel)
        values << QString::number(value);
    return Fields({words::HSLWord, engine::KindName(kind), values.join(u',')});
}

// Puts the terminator after every line and sends them in one write. The lines are also passed on
// as they are, for the signals.
void StandinCore::Reply(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += (line + words::ReplyTerminator).toUtf8();
    WriteRaw(bytes, lines);
}

void StandinCore::WriteRaw(const QByteArray& bytes, const QStringList& shown) {
    QTcpSocket* newest = replySockets_.empty() ? nullptr : replySockets_.back();
    // Replies that cannot go out now are reported and dropped, not queued, so the end of a stall
    // does not bring them back.
    if (!newest || newest->state() != QAbstractSocket::ConnectedState || stalled_) {
        for (const QString& line : shown)
            emit ReplyUnsent(line);
        return;
    }
    newest->write(bytes);
    newest->flush();
    for (const QString& line : shown)
        emit ReplySent(line);
}

void StandinCore::SwitchModule(const QString& module) {
    // Stored before sending, so that without a reply connection the next one still learns the
    // module from AcceptReplies.
    module_ = module;
    emit StateChanged();
    Reply({Fields({words::ModuleWord, module_})});
}

void StandinCore::SwitchMaskingTool(const QString& tool) {
    maskingTool_ = tool;
    emit StateChanged();
    Reply({Fields({words::MaskingWord, maskingTool_})});
}

void StandinCore::SendQuit() {
    // The program ends at once only on a text that is this alone.
    WriteRaw(words::QuitText.toUtf8(), {words::QuitText.trimmed()});
}

void StandinCore::SendExit() {
    Reply({words::ExitWord});
}

void StandinCore::SendReveal() {
    Reply({words::ShowWindowWord});
}

void StandinCore::SendRubbish() {
    // The length is given because the text begins with a zero byte, at which a plain C string
    // would end.
    QByteArray bytes("\x00\xff\xfe\x80 binary \x00\r\n", 16);
    // Each line breaks a different rule: a value without fields, a range that is not numeric, an
    // unknown kind with a bad number, and a module without a name.
    for (const QString& line : {Fields({words::ParamWord}),
                                Fields({words::ParamWord, QStringLiteral("Exposure"), QStringLiteral("1"),
                                        QStringLiteral("low"), QStringLiteral("high")}),
                                Fields({words::HSLWord, QStringLiteral("NoSuchKind"), QStringLiteral("1,x")}),
                                Fields({words::ModuleWord})})
        bytes += (line + words::ReplyTerminator).toUtf8();
    bytes += QByteArray(64 * 1024, '#') + '\n';  // one very long line of nothing
    WriteRaw(bytes, {QStringLiteral("rubbish")});
}

void StandinCore::Stall(bool stalled) {
    stalled_ = stalled;
    emit StateChanged();
    // Reading has to be started by hand, because readyRead is not emitted again for bytes that
    // have already arrived. The sockets are copied first, as handling a line may change the map.
    if (stalled) return;
    // What the program sent meanwhile waited in the connections; it is read now.
    std::vector<QTcpSocket*> sockets;
    for (const auto& [socket, pending] : commandSockets_)
        sockets.push_back(socket);
    for (QTcpSocket* socket : sockets)
        ReadCommands(socket);
}

// The servers close first so that no new connection comes in. Aborting drops unsent bytes and can
// run Forget at once, which erases from both containers, so the loop works on a copy.
void StandinCore::Die() {
    commandServer_->close();
    replyServer_->close();
    std::vector<QTcpSocket*> sockets(replySockets_);
    for (const auto& [socket, pending] : commandSockets_)
        sockets.push_back(socket);
    for (QTcpSocket* socket : sockets)
        socket->abort();
}

// The first word selects the action and the remainder is its argument, inner spaces included:
// "tool Linear Gradient" passes "Linear Gradient". A missing or surplus argument makes the line
// unknown, so "quit now" returns false and does nothing.
bool StandinCore::Control(const QString& line) {
    const QString text = line.trimmed();
    const QString word = text.section(u' ', 0, 0);
    const QString argument = text.section(u' ', 1).trimmed();
    if (word == QLatin1String("quit") && argument.isEmpty()) {
        SendQuit();
    } else if (word == QLatin1String("exit") && argument.isEmpty()) {
        SendExit();
    } else if (word == QLatin1String("reveal") && argument.isEmpty()) {
        SendReveal();
    } else if (word == QLatin1String("module") && !argument.isEmpty()) {
        SwitchModule(argument);
    } else if (word == QLatin1String("tool") && !argument.isEmpty()) {
        SwitchMaskingTool(argument);
    } else if (word == QLatin1String("rubbish") && argument.isEmpty()) {
        SendRubbish();
    } else if (word == QLatin1String("stall") && argument.isEmpty()) {
        Stall(true);
    } else if (word == QLatin1String("resume") && argument.isEmpty()) {
        Stall(false);
    } else if (word == QLatin1String("die") && argument.isEmpty()) {
        Die();
    } else {
        return false;
    }
    return true;
}

}  // namespace pellimor::standin
