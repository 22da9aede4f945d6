// The stand-in for Lr and its plug-in: a window under Lr's names that listens where the plug-in listens.

#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>

#include <cstdio>
#include <memory>
#include <optional>

#include <unistd.h>

#include "StandinCore.h"
#include "StandinWindow.h"
#include "Trace.h"

namespace {

using pellimor::standin::Channel;
using pellimor::standin::ChannelName;
using pellimor::standin::StandinCore;
using pellimor::standin::StandinWindow;
using pellimor::standin::Trace;

// Gives the fallback when the option is absent, and nothing when its value is no port: "abc" fails
// the conversion, 70000 the range check. 0 passes.
std::optional<quint16> PortOption(const QCommandLineParser& parser, const QString& name, quint16 fallback) {
    if (!parser.isSet(name)) return fallback;
    bool ok = false;
    const uint port = parser.value(name).toUInt(&ok);
    // The range is checked before the cast, which would turn 65536 into 0.
    if (!ok || port > 65535) return std::nullopt;
    return static_cast<quint16>(port);
}

void Complain(const QString& message) {
    std::fprintf(stderr, "pellimor-standin: %s\n", qPrintable(message));
}

// Doesn't end the program itself; main has to return the 1.
int Fail(const QString& message) {
    Complain(message);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // On X11 this is the class of the window's WM_CLASS, by which the program knows Lr is in front.
    QApplication::setApplicationName(QStringLiteral(PELLIMOR_LR_APP_NAME));
    QApplication::setApplicationVersion(QStringLiteral(PELLIMOR_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays Lr and its plug-in for Pellimor: listens on 127.0.0.1 for the program's commands and answers "
        "them. Start it as \"" PELLIMOR_LR_PROCESS_NAME "\" (exec -a) so that the program takes it for Lr."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {QStringLiteral("command-port"),
         QStringLiteral("Port on which the program's commands arrive (default %1).")
             .arg(StandinCore::kCommandPort),
         QStringLiteral("port")},
        {QStringLiteral("reply-port"),
         QStringLiteral("Port from which the program reads the replies (default %1).")
             .arg(StandinCore::kReplyPort),
         QStringLiteral("port")},
        {QStringLiteral("trace"), QStringLiteral("Append one line per event to this file."),
         QStringLiteral("file")},
        {QStringLiteral("stdin-control"),
         QStringLiteral(
             "Read control lines from standard input: quit, exit, reveal, module NAME, tool NAME, rubbish, "
             "stall, resume, die.")},
    });
    // Ends the program by itself after --help, --version or an unknown option, so nothing below
    // runs then.
    parser.process(app);

    const auto commandPort = PortOption(parser, QStringLiteral("command-port"), StandinCore::kCommandPort);
    const auto replyPort = PortOption(parser, QStringLiteral("reply-port"), StandinCore::kReplyPort);
    if (!commandPort || !replyPort) return Fail(QStringLiteral("a port is a number from 0 to 65535"));

    StandinCore core;
    std::unique_ptr<Trace> trace;
    // The trace is opened and connected before the core listens, so that even the first connection
    // gets its line, and a file that cannot be opened stops the program before it takes a port.
    if (parser.isSet(QStringLiteral("trace"))) {
        trace = std::make_unique<Trace>(parser.value(QStringLiteral("trace")));
        if (!trace->Error().isEmpty()) return Fail(trace->Error());
        trace->Follow(core);
    }
    if (const auto error = core.Listen(*commandPort, *replyPort)) return Fail(*error);
    if (trace) {
        // Written only once Listen has succeeded, so a test can wait for these lines before it
        // connects. The port is asked of the core, not taken from the option, which may be 0.
        for (const Channel channel : {Channel::Commands, Channel::Replies}) {
            trace->Write(QStringLiteral("listening %1 %2").arg(ChannelName(channel)).arg(core.Port(channel)));
        }
    }

    pellimor::standin::ApplyDarkTheme(app);
    StandinWindow window(core);
    if (trace) {
        // The handlers hold the trace pointer by reference; the window is declared after it and so
        // is destroyed first.
        QObject::connect(
            &window, &StandinWindow::KeyReceived, trace.get(),
            [&trace](const QString& event, const QString& name) { trace->Write(event + u' ' + name); });
        QObject::connect(
            &window, &StandinWindow::ButtonPressed, trace.get(),
            [&trace](const QString& button) { trace->Write(QStringLiteral("mouse-down ") + button); });
    }

    // Both outlive the block below because its handler uses them by reference for as long as the
    // event loop runs. Without the option the notifier stays null and standard input is left
    // alone.
    std::unique_ptr<QSocketNotifier> input;
    QByteArray pendingInput;
    if (parser.isSet(QStringLiteral("stdin-control"))) {
        input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(input.get(), &QSocketNotifier::activated, &core, [&] {
            char buffer[4096];
            // One read for each activation: a second could block the event loop, and the notifier
            // fires again if more is waiting.
            const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (count <= 0) {  // end of input, or none to be had: nothing more will come
                // At its end, input still counts as readable, so an enabled notifier would fire
                // without pause. The window goes on running.
                input->setEnabled(false);
                return;
            }
            pendingInput.append(buffer, count);
            // A read may bring several lines or part of one. From "quit\nmod" this takes "quit"
            // and keeps "mod" until the rest arrives.
            for (qsizetype end = pendingInput.indexOf('\n'); end >= 0; end = pendingInput.indexOf('\n')) {
                // Decoded only as a whole line, so a character split between two reads is joined
                // again first.
                const QString line = QString::fromUtf8(pendingInput.left(end)).trimmed();
                pendingInput.remove(0, end + 1);
                // Written before the core acts, so the line stands ahead of the events it causes;
                // unknown lines are traced too.
                if (trace) trace->Write(QStringLiteral("control ") + line);
                if (!core.Control(line)) Complain(QStringLiteral("unknown control line: ") + line);
            }
        });
    }

    window.show();
    return app.exec();
}
