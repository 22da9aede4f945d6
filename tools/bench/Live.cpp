#include "Live.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <poll.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "Desktop.h"
#include "LinkRelay.h"
#include "TestDisplay.h"
#include "engine/DravikKeys.h"
#include "engine/Globals.h"
#include "engine/KeyNames.h"
#include "platform/x11/Connection.h"
#include "platform/x11/Grabs.h"
#include "platform/x11/KeyCodes.h"

#include "platform/x11/Xlib.h"

namespace pellimor::bench {
namespace {

using namespace std::chrono_literals;
using platform::x11::kXFalse;

constexpr double kPassedKeyGoal = 1.5;  // times the bare grab
constexpr double kBoundKeyGoal = 2.5;
// A tap is replayed only once it is up: both of its keys pass through the program, which then posts the
// press and the release. Four to six times the bare grab when it was first measured, a few round trips to
// the server; the goal leaves room for a shared machine's noise, not for a wait of a millisecond.
constexpr double kTappedKeyGoal = 8.0;
constexpr double kLinkUpGoalMs = 300;
constexpr double kIdleCpuGoalPercent = 0.3;
constexpr double kIdleMemoryGoalMb = 60;
// Growth of the resident size between the thousandth hold and the last that still counts as none: what the
// allocator's own rounding gives, far below what a byte kept by each hold would add up to.
constexpr double kHoldGrowthLimitMb = 0.5;
constexpr auto kIdleWindow = 10s;  // ten ticks of the link watch, the slowest timer while connected
constexpr int kIdleWindows = 3;
constexpr auto kKeyLimit = 2s;
// The program looks at which window is in front again after 650 ms; by then a window that it maps has taken
// the focus, too.
constexpr auto kFocusSettles = 800ms;
constexpr int kFocusAttempts = 5;
constexpr double kFloodKeyGoalMs = 50;
constexpr double kFloodMemoryGoalMb = 60;
constexpr auto kFloodLimit = 300s;
constexpr auto kFloodKeyLimit = 30s;  // a key held up longer than this is counted as lost
// The value of the parameter on show, the same again and again, as a plug-in gone wrong might send it.
constexpr QByteArrayView kFloodLine = "param\tExposure\t0.35\t-5\t5\n";

double Milliseconds(BenchClock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

platform::KeyCode Key(const char* name) {
    return engine::keynames::CodeOf(QString::fromLatin1(name)).value_or(0);
}

// CPU time of a process, in nanoseconds: of all its threads, those that have ended included, so that a
// worker thread that ends during a window takes nothing away from it.
double CpuNanoseconds(qint64 pid) {
    clockid_t clock = 0;
    timespec time{};
    if (clock_getcpuclockid(static_cast<pid_t>(pid), &clock) != 0 || clock_gettime(clock, &time) != 0)
        return 0;
    return static_cast<double>(time.tv_sec) * 1e9 + static_cast<double>(time.tv_nsec);
}

double ResidentMb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// The window of Lr's class that has the focus, read directly from the server so that the moment a key
// reaches it is known.
class LrWindow {
  public:
    LrWindow(e2e::XDesktop& desktop, qint64 standinPid) : desktop_(desktop), driver_(desktop.Display()) {
        window_ = driver_.OpenWindow(PELLIMOR_LR_APP_NAME, standinPid);
    }

    // Makes sure that the window has the focus before a measurement: takes it back when another window
    // took it, and gives the program the time to see it. False when the window cannot get it back.
    bool KeepFocus() {
        if (!whyNoFocus_.isEmpty()) return false;
        if (HasFocus()) return true;
        if (focusTakenBack_++ == 0) firstTaker_ = ActiveWindowName();
        return TakeFocus();
    }
    bool TakeFocus() {
        for (int attempt = 0; attempt < kFocusAttempts; ++attempt) {
            Activate();
            std::this_thread::sleep_for(kFocusSettles);
            if (HasFocus()) {
                Drain();
                return true;
            }
        }
        const QString taker = ActiveWindowName();
        whyNoFocus_ = QStringLiteral("the benchmark's window cannot get the focus") +
                      (taker.isEmpty() ? QString() : QStringLiteral(" from \"%1\"").arg(taker));
        return false;
    }
    // "; the focus taken back 2 times, first from "Pellimor"", or nothing.
    QString FocusNote() const {
        if (focusTakenBack_ == 0) return {};
        return QStringLiteral("; the focus taken back %1 times").arg(focusTakenBack_) +
               (firstTaker_.isEmpty() ? QString() : QStringLiteral(", first from \"%1\"").arg(firstTaker_));
    }
    // Empty while the window has, or could take back, the focus.
    const QString& WhyNoFocus() const { return whyNoFocus_; }

    void Press(platform::KeyCode key, bool down) { driver_.Key(key, down); }

    // Waits for the key's press or release at the window; the moment it arrived.
    std::optional<BenchClock::time_point> WaitFor(platform::KeyCode key, bool down,
                                                  std::chrono::milliseconds limit = kKeyLimit) {
        Display* display = driver_.display();
        const auto keycode = platform::x11::XKeycodeOf(key);
        const auto deadline = BenchClock::now() + limit;
        for (;;) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                const bool wanted = event.type == (down ? KeyPress : KeyRelease) &&
                                    event.xkey.window == window_ && keycode && event.xkey.keycode == *keycode;
                if (wanted) return BenchClock::now();
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - BenchClock::now());
            if (left <= 0ms) return std::nullopt;
            pollfd ready{ConnectionNumber(display), POLLIN, 0};
            poll(&ready, 1, static_cast<int>(left.count()) + 1);
        }
    }

    void Drain() {
        Display* display = driver_.display();
        XSync(display, kXFalse);
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
    }

  private:
    void Activate() {
        desktop_.Run(QStringLiteral("xdotool"),
                     {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window_)});
        driver_.Focus(window_);
    }

    // Keys go to the window, and the program sees Lr in front.
    bool HasFocus() {
        Display* display = driver_.display();
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        return focus == window_ && ActiveWindow() == window_;
    }

    Window ActiveWindow() {
        Display* display = driver_.display();
        const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", kXFalse);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        Window window = platform::x11::kNoWindow;
        if (XGetWindowProperty(display, DefaultRootWindow(display), active, 0, 1, kXFalse, XA_WINDOW, &type,
                               &format, &count, &after, &data) == 0 &&
            data && count == 1 && format == 32) {
            window = *reinterpret_cast<Window*>(data);
        }
        if (data) XFree(data);
        return window;
    }

    QString ActiveWindowName() const {
        return desktop_
            .Run(QStringLiteral("xdotool"),
                 {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")})
            .trimmed();
    }

    e2e::XDesktop& desktop_;
    platform::x11::testing::Driver driver_;
    unsigned long window_ = 0;
    int focusTakenBack_ = 0;
    QString firstTaker_;
    QString whyNoFocus_;
};

// A program on the benchmark's desktop, silent, ended when it goes. Its standard output is read only when
// it is waited for; otherwise it goes nowhere, as a program started by the desktop does.
class Program {
  public:
    enum class Output { Read, Discarded };
    Program(const e2e::XDesktop& desktop, const QString& path, const QStringList& arguments,
            Output output = Output::Discarded) {
        process_.setProcessEnvironment(desktop.Environment());
        process_.setStandardErrorFile(QProcess::nullDevice());
        if (output == Output::Discarded) process_.setStandardOutputFile(QProcess::nullDevice());
        process_.start(path, arguments);
        process_.waitForStarted(5000);
    }
    ~Program() {
        process_.terminate();
        if (!process_.waitForFinished(3000)) process_.kill();
        process_.waitForFinished(1000);
    }
    qint64 Pid() const { return process_.processId(); }
    bool WaitForOutput(const QByteArray& text, int limitMs) {
        QByteArray output;
        while (!output.contains(text)) {
            if (!process_.waitForReadyRead(limitMs)) return false;
            output += process_.readAllStandardOutput();
        }
        return true;
    }

  private:
    QProcess process_;
};

// Presses and releases an unbound key again and again: how long each press takes to reach the window.
std::vector<double> PassedKeys(LrWindow& window, int count) {
    const platform::KeyCode j = Key("J");
    std::vector<double> ms;
    for (int i = 0; i < count && window.KeepFocus(); ++i) {
        const auto start = BenchClock::now();
        window.Press(j, true);
        const auto arrived = window.WaitFor(j, true);
        window.Press(j, false);
        window.WaitFor(j, false);
        if (arrived) ms.push_back(Milliseconds(*arrived - start));
        std::this_thread::sleep_for(2ms);
    }
    return ms;
}

bool IsEnd(const QString& line) {
    return line.startsWith(QStringLiteral("end-editing"));
}

bool IsStep(const QString& line) {
    return line.startsWith(QStringLiteral("adjust-param: "));
}

// One hold of a bound key, as a brief press: the moment its first line reached the plug-in, none when the
// program did not answer. With a step, the up arrow is pressed during the hold and its line awaited, which
// the program sends at its send timer's next tick.
std::optional<double> Hold(LrWindow& window, LinkRelay& relay, bool step) {
    const platform::KeyCode e = Key("E");
    const platform::KeyCode up = Key("UpArrow");
    const auto start = BenchClock::now();
    window.Press(e, true);
    const auto first = relay.WaitForLine(
        start, [](const QString&) { return true; }, kKeyLimit);
    std::optional<LinkRelay::Line> stepped;
    if (step) {
        const auto pressed = BenchClock::now();
        window.Press(up, true);
        window.Press(up, false);
        stepped = relay.WaitForLine(pressed, IsStep, kKeyLimit);
    }
    const auto released = BenchClock::now();
    window.Press(e, false);
    const auto end = relay.WaitForLine(released, IsEnd, kKeyLimit);
    // A brief press is a tap, and the program replays it to Lr: it has come once the release is here.
    window.WaitFor(e, false, 500ms);
    if (!first || !end || (step && !stepped)) return std::nullopt;
    return Milliseconds(first->at - start);
}

std::vector<double> BoundKeys(LrWindow& window, LinkRelay& relay, int count) {
    std::vector<double> ms;
    for (int i = 0; i < count && window.KeepFocus(); ++i) {
        if (const auto took = Hold(window, relay, false)) ms.push_back(*took);
        relay.ForgetLines();
        std::this_thread::sleep_for(20ms);
    }
    return ms;
}

// A bound key only tapped, which the program replays to Lr once it is up again: how long from the press
// until the replayed press reached the window.
std::vector<double> TappedKeys(LrWindow& window, LinkRelay& relay, int count) {
    const platform::KeyCode e = Key("E");
    std::vector<double> ms;
    for (int i = 0; i < count && window.KeepFocus(); ++i) {
        const auto start = BenchClock::now();
        window.Press(e, true);
        window.Press(e, false);
        const auto arrived = window.WaitFor(e, true);
        window.WaitFor(e, false);
        if (arrived) ms.push_back(Milliseconds(*arrived - start));
        relay.ForgetLines();
        std::this_thread::sleep_for(20ms);
    }
    return ms;
}

// A plug-in floods the program with replies while unbound keys are pressed: the worst time a key took to
// reach the window, and the resident memory once the program has read the whole flood.
std::vector<Figure> Flood(LrWindow& window, LinkRelay& relay, qint64 pid, qint64 bytes) {
    const QString what = QStringLiteral("flood of %1 MB of value replies").arg(bytes / (1024 * 1024));
    if (!relay.StartFlood(kFloodLine.toByteArray(), bytes))
        return {Missing(what, QStringLiteral("no reply connection"))};
    const platform::KeyCode j = Key("J");
    std::vector<double> ms;
    int lost = 0;
    const auto start = BenchClock::now();
    while (!relay.FloodRead() && BenchClock::now() - start < kFloodLimit && window.KeepFocus()) {
        const auto pressed = BenchClock::now();
        window.Press(j, true);
        const auto arrived = window.WaitFor(j, true, kFloodKeyLimit);
        window.Press(j, false);
        window.WaitFor(j, false, kFloodKeyLimit);
        if (arrived) {
            ms.push_back(Milliseconds(*arrived - pressed));
        } else {
            ++lost;
        }
        std::this_thread::sleep_for(2ms);
    }
    if (!window.WhyNoFocus().isEmpty()) return {Missing(what, window.WhyNoFocus())};
    const double seconds = Milliseconds(BenchClock::now() - start) / 1000;
    const bool read = relay.FloodRead();
    std::this_thread::sleep_for(2s);
    const double residentMb = ResidentMb(pid);
    const Spread keys = SpreadOf(ms);
    const bool complete = read && lost == 0 && !ms.empty();
    return {
        {what + QStringLiteral(": worst delay of an unbound key (%1 keys)").arg(ms.size()),
         QStringLiteral("%1 ms, median %2 ms; read in %3 s%4%5")
             .arg(keys.high, 0, 'f', 1)
             .arg(keys.median, 0, 'f', 2)
             .arg(seconds, 0, 'f', 1)
             .arg(read ? QString() : QStringLiteral(", not all read"))
             .arg(lost ? QStringLiteral(", %1 lost").arg(lost) : QString()),
         QStringLiteral("< %1 ms").arg(kFloodKeyGoalMs, 0, 'f', 0), complete && keys.high < kFloodKeyGoalMs,
         complete},
        {QStringLiteral("  resident memory after the flood"),
         QStringLiteral("%1 MB").arg(residentMb, 0, 'f', 1),
         QStringLiteral("< %1 MB").arg(kFloodMemoryGoalMb, 0, 'f', 0),
         read && residentMb < kFloodMemoryGoalMb, read},
    };
}

quint16 ListeningPort(const e2e::Trace& trace, const QString& channel) {
    const QString prefix = QStringLiteral("listening %1 ").arg(channel);
    if (!e2e::WaitFor([&] { return !trace.Starting(prefix).isEmpty(); })) return 0;
    return static_cast<quint16>(trace.Starting(prefix).first().mid(prefix.size()).toUInt());
}

// The key figures of every round: each key's time, and each round's median set against that round's bare
// grab.
struct KeyFigure {
    std::vector<double> ms;
    std::vector<double> roundRatios;

    void AddRound(const std::vector<double>& round, double bareMedian) {
        ms.insert(ms.end(), round.begin(), round.end());
        if (!round.empty()) roundRatios.push_back(SpreadOf(round).median / bareMedian);
    }
};

}  // namespace

std::vector<Figure> MeasureLive(const LiveOptions& options) {
    e2e::XDesktop desktop;
    if (!desktop.Ready()) return {Missing(QStringLiteral("live figures"), QStringLiteral("no X server"))};
    const e2e::Trace trace(desktop.Home() + QStringLiteral("/standin.trace"));
    QProcess& standin =
        desktop.Start(options.standin,
                      {QStringLiteral("--trace"), trace.Path(), QStringLiteral("--command-port"),
                       QStringLiteral("0"), QStringLiteral("--reply-port"), QStringLiteral("0")},
                      engine::Globals::LrProcessName);
    const quint16 standinCommands = ListeningPort(trace, QStringLiteral("commands"));
    const quint16 standinReplies = ListeningPort(trace, QStringLiteral("replies"));
    if (!standinCommands || !standinReplies)
        return {Missing(QStringLiteral("live figures"), QStringLiteral("the stand-in did not start"))};

    LinkRelay relay(engine::DravikKeys::txPort, standinCommands, engine::DravikKeys::rxPort, standinReplies);
    relay.start();
    QString whyNot;
    if (!relay.WaitUntilListening(whyNot)) return {Missing(QStringLiteral("live figures"), whyNot)};

    LrWindow window(desktop, standin.processId());
    std::vector<double> bareMs;
    KeyFigure passed;
    KeyFigure bound;
    KeyFigure tapped;
    std::vector<double> linkUpMs;
    int linkFailures = 0;
    const auto startPellimor = [&]() -> std::pair<std::unique_ptr<Program>, std::optional<double>> {
        const auto start = BenchClock::now();
        auto program = std::make_unique<Program>(desktop, options.pellimor, QStringList());
        const auto up = relay.WaitForReplyLink(start, 10s);
        if (!up) return {std::move(program), std::nullopt};
        return {std::move(program), Milliseconds(*up - start)};
    };
    if (options.floodOnly) {
        const auto [pellimor, linkUp] = startPellimor();
        if (!linkUp) return {Missing(QStringLiteral("flood"), QStringLiteral("the program did not link"))};
        if (!window.TakeFocus()) return {Missing(QStringLiteral("flood"), window.WhyNoFocus())};
        return Flood(window, relay, pellimor->Pid(), options.floodBytes);
    }
    for (int round = 0; round < options.rounds && window.WhyNoFocus().isEmpty(); ++round) {
        std::vector<double> bareRound;
        {
            Program bare(desktop, options.bench, {QStringLiteral("--bare-grab")}, Program::Output::Read);
            if (!bare.WaitForOutput("ready", 5000)) return {Missing(QStringLiteral("baseline"), "no grab")};
            if (!window.TakeFocus()) break;
            bareRound = PassedKeys(window, options.unboundKeysPerRound);
        }
        const auto [pellimor, linkUp] = startPellimor();
        if (!linkUp) {
            ++linkFailures;
            continue;
        }
        linkUpMs.push_back(*linkUp);
        // Where the desktop has no system tray the program shows its main window now, which takes the focus.
        if (!window.TakeFocus()) break;
        const auto passedRound = PassedKeys(window, options.unboundKeysPerRound);
        const auto boundRound = BoundKeys(window, relay, options.boundKeysPerRound);
        const auto tappedRound = TappedKeys(window, relay, options.boundKeysPerRound);
        const double bare = SpreadOf(bareRound).median;
        passed.AddRound(passedRound, bare);
        bound.AddRound(boundRound, bare);
        tapped.AddRound(tappedRound, bare);
        bareMs.insert(bareMs.end(), bareRound.begin(), bareRound.end());
    }

    std::vector<Figure> figures;
    const auto keyRow = [&](const QString& what, const KeyFigure& keys, double goal, int expected) {
        if (!window.WhyNoFocus().isEmpty()) return Missing(what, window.WhyNoFocus());
        const Spread ratio = SpreadOf(keys.roundRatios);
        const int lost = expected * options.rounds - static_cast<int>(keys.ms.size());
        const bool complete = lost == 0 && !keys.roundRatios.empty();
        return Figure{what,
                      QStringLiteral("%1 ms, ×%2 (rounds ×%3–%4)%5")
                          .arg(SpreadOf(keys.ms).median, 0, 'f', 3)
                          .arg(ratio.median, 0, 'f', 2)
                          .arg(ratio.low, 0, 'f', 2)
                          .arg(ratio.high, 0, 'f', 2)
                          .arg(lost ? QStringLiteral(", %1 lost").arg(lost) : QString()),
                      QStringLiteral("≤ ×%1 the bare grab").arg(goal, 0, 'f', 1),
                      complete && ratio.median <= goal, complete};
    };
    figures.push_back({QStringLiteral("baseline: bare grab, key to window (%1 keys)").arg(bareMs.size()),
                       Text(SpreadOf(bareMs), 3) + QStringLiteral(" ms"), QStringLiteral("(baseline)"),
                       !bareMs.empty(), !bareMs.empty()});
    figures.push_back(keyRow(QStringLiteral("unbound key to Lr's window"), passed, kPassedKeyGoal,
                             options.unboundKeysPerRound));
    figures.push_back(keyRow(QStringLiteral("bound key-down to its first line"), bound, kBoundKeyGoal,
                             options.boundKeysPerRound));
    figures.push_back(keyRow(QStringLiteral("bound key tapped, replayed to Lr's window"), tapped,
                             kTappedKeyGoal, options.boundKeysPerRound));
    const Spread linkUp = SpreadOf(linkUpMs);
    const bool allLinked = linkFailures == 0 && !linkUpMs.empty();
    figures.push_back({QStringLiteral("start to link up (%1 starts)").arg(linkUpMs.size() + linkFailures),
                       Text(linkUp, 0) + QStringLiteral(" ms") +
                           (linkFailures ? QStringLiteral(", %1 never linked").arg(linkFailures) : QString()),
                       QStringLiteral("< %1 ms").arg(kLinkUpGoalMs, 0, 'f', 0),
                       allLinked && linkUp.median < kLinkUpGoalMs, allLinked});

    // Idle and connected, then many holds, then idle again.
    auto [pellimor, linkUp2] = startPellimor();
    if (!linkUp2) {
        figures.push_back(
            Missing(QStringLiteral("idle and holds"), QStringLiteral("the program did not link")));
        return figures;
    }
    if (!window.TakeFocus()) {
        figures.push_back(Missing(QStringLiteral("idle and holds"), window.WhyNoFocus()));
        return figures;
    }
    const qint64 pid = pellimor->Pid();
    std::vector<double> cpuPercent;
    std::vector<double> residentMb;
    for (int i = 0; i < kIdleWindows; ++i) {
        const double before = CpuNanoseconds(pid);
        const auto start = BenchClock::now();
        std::this_thread::sleep_for(kIdleWindow);
        const double elapsedNs = std::chrono::duration<double, std::nano>(BenchClock::now() - start).count();
        cpuPercent.push_back(100 * (CpuNanoseconds(pid) - before) / elapsedNs);
        residentMb.push_back(ResidentMb(pid));
    }
    const Spread cpu = SpreadOf(cpuPercent);
    const Spread memory = SpreadOf(residentMb);
    figures.push_back({QStringLiteral("idle, connected: CPU (%1 × %2 s)")
                           .arg(kIdleWindows)
                           .arg(std::chrono::duration_cast<std::chrono::seconds>(kIdleWindow).count()),
                       Text(cpu, 3) + QStringLiteral(" % of a core"),
                       QStringLiteral("≤ %1 %").arg(kIdleCpuGoalPercent, 0, 'f', 1),
                       cpu.median <= kIdleCpuGoalPercent});
    figures.push_back(
        {QStringLiteral("idle, connected: resident memory"), Text(memory, 1) + QStringLiteral(" MB"),
         QStringLiteral("≤ %1 MB").arg(kIdleMemoryGoalMb, 0, 'f', 0), memory.high <= kIdleMemoryGoalMb});

    const QString holdsWhat =
        QStringLiteral("%1 holds with a step: memory after the 1,000th → after the last").arg(options.holds);
    std::vector<double> holdMs;
    double afterFirstThousand = 0;
    int lost = 0;
    const auto holdsStart = BenchClock::now();
    for (int i = 1; i <= options.holds && window.KeepFocus(); ++i) {
        if (const auto took = Hold(window, relay, true)) {
            holdMs.push_back(*took);
        } else {
            ++lost;
        }
        relay.ForgetLines();
        if (i == std::min(1000, options.holds)) afterFirstThousand = ResidentMb(pid);
    }
    if (!window.WhyNoFocus().isEmpty()) {
        figures.push_back(Missing(holdsWhat, window.WhyNoFocus()));
        return figures;
    }
    const double holdsSeconds = Milliseconds(BenchClock::now() - holdsStart) / 1000;
    std::this_thread::sleep_for(1s);
    const double afterAll = ResidentMb(pid);
    const double growth = afterAll - afterFirstThousand;
    figures.push_back({holdsWhat,
                       QStringLiteral("%1 → %2 MB (%3%4 MB) in %5 s%6")
                           .arg(afterFirstThousand, 0, 'f', 1)
                           .arg(afterAll, 0, 'f', 1)
                           .arg(growth >= 0 ? QStringLiteral("+") : QString())
                           .arg(growth, 0, 'f', 2)
                           .arg(holdsSeconds, 0, 'f', 0)
                           .arg(lost ? QStringLiteral(", %1 unanswered").arg(lost) : QString()),
                       QStringLiteral("no growth (< %1 MB)").arg(kHoldGrowthLimitMb, 0, 'f', 1),
                       lost == 0 && growth < kHoldGrowthLimitMb, lost == 0});
    figures.push_back({QStringLiteral("  key-down to first line during the holds"),
                       Text(SpreadOf(holdMs), 3) + QStringLiteral(" ms") + window.FocusNote(), QString(),
                       true});
    for (Figure& figure : Flood(window, relay, pid, options.floodBytes))
        figures.push_back(std::move(figure));
    return figures;
}

int RunBareGrab() {
    const auto connection = platform::x11::Connection::Open(qEnvironmentVariable("DISPLAY"));
    if (!connection) return 1;
    const platform::x11::PassiveGrab grab(*connection, platform::x11::PassiveGrab::Device::Keyboard);
    Display* display = connection->display();
    connection->SetHandlers(
        [display](XEvent& event) {
            if (event.type == KeyPress) XAllowEvents(display, ReplayKeyboard, CurrentTime);
        },
        [&connection] { connection->Flush(); });
    connection->Flush();
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

}  // namespace pellimor::bench
