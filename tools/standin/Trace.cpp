/*
 * Turns the signals of a StandinCore into lines of text in a file that is opened once, in the
 * constructor. Follow makes the connections, and each handler builds one line and hands it to
 * Write, which callers may also use directly for events of their own. When the file cannot be
 * opened, the reason is kept for the caller and Write drops its lines.
 */
#include "Trace.h"

#include "StandinCore.h"

namespace pellimor::standin {

Trace::Trace(const QString& path, QObject* parent) : QObject(parent), file_(path) {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        error_ = QStringLiteral("cannot write the trace file %1: %2").arg(path, file_.errorString());
    }
}

void Trace::Follow(StandinCore& core) {
    connect(&core, &StandinCore::ChannelConnected, this,
            [this](Channel channel) { Write(QStringLiteral("connected ") + ChannelName(channel)); });
    connect(&core, &StandinCore::ChannelDisconnected, this,
            [this](Channel channel) { Write(QStringLiteral("disconnected ") + ChannelName(channel)); });
    connect(&core, &StandinCore::CommandReceived, this,
            [this](const QString& line) { Write(QStringLiteral("command ") + line); });
    connect(&core, &StandinCore::UnknownCommand, this,
            [this](const QString& line) { Write(QStringLiteral("unknown ") + line); });
    // An answer that changed nothing leaves no line. The value is read back from the core, so the
    // line shows what it holds.
    connect(&core, &StandinCore::ParameterAnswered, this, [this, &core](const QString& name, bool changed) {
        if (changed)
            Write(QStringLiteral("value %1 %2").arg(name, core.Parameters().Get(name).value.ToString()));
    });
    connect(&core, &StandinCore::ReplySent, this,
            [this](const QString& line) { Write(QStringLiteral("reply ") + line); });
    connect(&core, &StandinCore::ReplyUnsent, this,
            [this](const QString& line) { Write(QStringLiteral("unsent ") + line); });
}

void Trace::Write(const QString& event) {
    if (!file_.isOpen()) return;
    file_.write((event + u'\n').toUtf8());
}

}  // namespace pellimor::standin
