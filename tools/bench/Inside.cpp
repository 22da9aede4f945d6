#include "Inside.h"

#include <QCollator>
#include <QFile>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <random>
#include <variant>

#include "FileCalls.h"
#include "engine/ActionClass.h"
#include "engine/Globals.h"
#include "engine/HeldKeys.h"
#include "engine/KeyNames.h"
#include "engine/Link.h"
#include "engine/LrCPresets.h"
#include "engine/LrCommands.h"
#include "engine/ReplyParser.h"
#include "engine/SyntheticKeys.h"
#include "engine/UserSettings.h"
#include "input/KeyboardHook.h"
#include "support/FakeClock.h"
#include "support/FakeDesktop.h"
#include "support/FakeShell.h"
#include "support/TempHome.h"

namespace pellimor::bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using engine::ModifierKeyTypes;
using platform::KeyEvent;
using platform::KeyEventType;

constexpr int kActions = 100;
constexpr int kDecisionRounds = 7;
constexpr int kEventsPerRound = 200'000;
constexpr double kDecisionGoalUs = 2.0;
constexpr int kListRounds = 5;
constexpr double kListGoalMs = 20.0;
// Growth from 10,000 to 40,000 lines may exceed the sort's by this much before it counts as faster.
constexpr double kGrowthTolerance = 1.25;

double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The kernel's counts of this process's read and write system calls and of the bytes it made storage read
// and write. Not the characters read: reading this file counts its own length, which varies.
std::map<QByteArray, long long> FileCounts() {
    static const QList<QByteArray> kCounted{"syscr", "syscw", "read_bytes", "write_bytes"};
    QFile io(QStringLiteral("/proc/self/io"));
    std::map<QByteArray, long long> counts;
    if (!io.open(QIODevice::ReadOnly)) return counts;
    for (const QByteArray& line : io.readAll().split('\n')) {
        const auto colon = line.indexOf(':');
        if (colon > 0 && kCounted.contains(line.left(colon)))
            counts[line.left(colon)] = line.mid(colon + 1).trimmed().toLongLong();
    }
    return counts;
}

std::map<QByteArray, long long> Difference(const std::map<QByteArray, long long>& before,
                                           const std::map<QByteArray, long long>& after) {
    std::map<QByteArray, long long> change;
    for (const auto& [name, value] : after)
        change[name] = value - before.at(name);
    return change;
}

// The engine as the program builds it, over a fake desktop with Lr in front in its working module, and the
// keyboard hook with its gate open.
struct TapWorld {
    TapWorld() {
        lr = desktop.Launch(engine::Globals::LrProcessName, engine::Globals::LrAppName);
        desktop.BringToFront(lr);
        globals.LrHasFocusWatch().Start();
        clock.Advance(1s);
        hook.SetEnabled(true);
    }

    testing::TempHome home;
    testing::FakeClock clock;
    testing::FakeDesktop desktop{clock};
    testing::FakeShell shell;
    engine::DataFolder folder{home.paths.DataFolder, shell};
    engine::UserSettings settings{engine::TableFile(home.paths.SettingsFile, folder), shell, clock};
    engine::SyntheticKeys syntheticKeys{clock};
    engine::Globals globals{
        home.paths,
        QStringLiteral("1.0"),
        {desktop.AsDesktop(), clock, shell, settings, syntheticKeys, [](const QString&) {}}};
    engine::LrCommands commands{engine::TableFile(home.paths.CommandsFile, folder), shell};
    engine::ActionClass actions{engine::TableFile(home.paths.ActionKeysFile, folder), commands, shell};
    engine::HeldKeys heldKeys;
    engine::KeyHandling handling;
    input::KeyboardHook hook{
        desktop, clock, heldKeys, handling, syntheticKeys, commands, actions, globals, [](const QString&) {}};
    platform::ProcessId lr = 0;
};

// Action keys on letters under every modifier but none, until the store holds kActions; J stays free.
void FillActions(engine::ActionClass& actions) {
    constexpr std::array kModifiers{ModifierKeyTypes::ActionKey, ModifierKeyTypes::Option,
                                    ModifierKeyTypes::Control, ModifierKeyTypes::Command,
                                    ModifierKeyTypes::Shift};
    for (char letter = 'A'; letter <= 'Z' && actions.RowCount() < kActions; ++letter) {
        if (letter == 'J') continue;
        for (const ModifierKeyTypes modifier : kModifiers) {
            if (actions.RowCount() >= kActions) break;
            const QString key(QChar::fromLatin1(letter));
            if (actions.Exists(key, modifier)) continue;
            engine::Action action;
            action.Key = key;
            action.Modifier = modifier;
            action.Kind = engine::ActionTypes::LrFunction;
            action.Function = {QStringLiteral("Reset all"), QStringLiteral("reset-all"), false};
            actions.Add(action);
        }
    }
}

}  // namespace

std::vector<Figure> MeasureTapDecision() {
    TapWorld world;
    FillActions(world.actions);
    const auto j = engine::keynames::CodeOf(QStringLiteral("J"));
    KeyEvent down;
    down.type = KeyEventType::KeyDown;
    down.key = j.value_or(0);
    down.location = {700, 450};
    KeyEvent up = down;
    up.type = KeyEventType::KeyUp;

    int swallowed = 0;
    platform::Nanoseconds stamp = 1'000'000'000;
    const auto decidePairs = [&](int pairs) {
        for (int i = 0; i < pairs; ++i) {
            down.timestamp = stamp;
            up.timestamp = stamp + 60'000'000;
            stamp += 120'000'000;
            swallowed += world.hook.EventTapHandler(down) == platform::Verdict::Swallow;
            swallowed += world.hook.EventTapHandler(up) == platform::Verdict::Swallow;
        }
    };
    decidePairs(1000);  // warm

    // Reading the kernel's counts costs reads of its own: the same reading with nothing between tells how
    // many. The calls by name are read inside that reading, so it adds none to them.
    const auto first = FileCounts();
    const auto second = FileCounts();
    const auto ownReading = Difference(first, second);
    std::vector<double> perEvent;
    std::map<QByteArray, long long> duringLoops;
    long long callsDuringLoops = 0;
    for (int round = 0; round < kDecisionRounds; ++round) {
        const auto before = FileCounts();
        const long long callsBefore = FileCalls();
        const auto start = Clock::now();
        decidePairs(kEventsPerRound / 2);
        perEvent.push_back(MicrosecondsSince(start) / kEventsPerRound);
        callsDuringLoops += FileCalls() - callsBefore;
        const auto change = Difference(before, FileCounts());
        for (const auto& [name, value] : change)
            duringLoops[name] += value - ownReading.at(name);
    }
    // The control: one look-up and one open by name, as the program would make them, must be counted.
    const long long callsBeforeControl = FileCalls();
    QFile control(world.home.paths.CommandsFile);
    const bool controlExists = control.exists();
    const bool controlOpened = control.open(QIODevice::ReadOnly);
    const long long controlCalls = FileCalls() - callsBeforeControl;
    const bool noFileAccess = callsDuringLoops == 0 && controlExists && controlOpened && controlCalls >= 2 &&
                              !duringLoops.empty() &&
                              std::all_of(duringLoops.begin(), duringLoops.end(),
                                          [](const auto& entry) { return entry.second == 0; });

    const Spread spread = SpreadOf(perEvent);
    Figure decision{
        QStringLiteral("tap decision, unbound key (%1 commands, %2 actions)")
            .arg(world.commands.TrovelKeys().size())
            .arg(world.actions.RowCount()),
        Text(spread, 3) + QStringLiteral(" µs/event"),
        QStringLiteral("< %1 µs").arg(kDecisionGoalUs, 0, 'f', 0),
        spread.median < kDecisionGoalUs && swallowed == 0 && world.actions.RowCount() == kActions};
    QStringList counts;
    for (const auto& [name, value] : duringLoops)
        counts.push_back(QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg(value));
    Figure files{QStringLiteral("  file access in %1 decisions").arg(kDecisionRounds * kEventsPerRound),
                 QStringLiteral("%1 opens or look-ups by name (a control open and look-up: %2); "
                                "/proc/self/io: %3")
                     .arg(callsDuringLoops)
                     .arg(controlCalls)
                     .arg(counts.join(QStringLiteral(", "))),
                 QStringLiteral("none"), noFileAccess};
    return {decision, files};
}

namespace {

// Names that read like a photographer's, shuffled, so that the sort has work to do.
QStringList PresetNames(int count) {
    static const std::array<const char*, 8> kWords{"Soft",   "Warm",     "Film", "Matte",
                                                   "Punchy", "Portrait", "Dusk", "Faded"};
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        names.push_back(QStringLiteral("%1 %2 %3")
                            .arg(QLatin1String(kWords[static_cast<std::size_t>(i) % kWords.size()]))
                            .arg(QLatin1String(kWords[static_cast<std::size_t>(i / 8) % kWords.size()]))
                            .arg(i));
    }
    std::shuffle(names.begin(), names.end(), std::mt19937(7));
    return names;
}

QByteArray MaskingList(const QStringList& names) {
    return "localpresets\n" + names.join(u'\n').toUtf8() + "\nENDLIST\n";
}

QByteArray DevelopList(const QStringList& names) {
    QByteArray block = "developpresets\n";
    for (int i = 0; i < names.size(); ++i)
        block += QStringLiteral("Group %1\t%2\tid-%3\n").arg(i / 50).arg(names[i]).arg(i).toUtf8();
    return block + "ENDLIST\n";
}

// As the receive link hands the bytes on: in reads of a socket's size.
std::vector<engine::Reply> FeedInReads(engine::ReplyParser& parser, const QByteArray& bytes) {
    constexpr qsizetype kRead = 64 * 1024;
    std::vector<engine::Reply> replies;
    for (qsizetype at = 0; at < bytes.size(); at += kRead) {
        auto more = parser.Feed(bytes.mid(at, kRead));
        std::move(more.begin(), more.end(), std::back_inserter(replies));
    }
    return replies;
}

struct ListTimes {
    double masking = 0;  // parsed and sorted, as the program keeps it
    double develop = 0;  // parsed
    double sortAlone = 0;
};

ListTimes TimeLists(int count) {
    testing::FakeClock clock;
    engine::lrSocketTX tx;
    engine::lrSocketRX rx{clock};
    engine::LrCPresets presets{tx, rx, clock};
    const QStringList names = PresetNames(count);
    const QByteArray masking = MaskingList(names);
    const QByteArray develop = DevelopList(names);
    std::vector<double> maskingMs;
    std::vector<double> developMs;
    std::vector<double> sortMs;
    for (int round = 0; round < kListRounds; ++round) {
        auto start = Clock::now();
        engine::ReplyParser maskingParser(clock);
        auto replies = FeedInReads(maskingParser, masking);
        presets.CompletedMaskingPresets(std::get<engine::MaskingPresetsReply>(std::move(replies.at(0))));
        maskingMs.push_back(MicrosecondsSince(start) / 1000);

        start = Clock::now();
        engine::ReplyParser developParser(clock);
        replies = FeedInReads(developParser, develop);
        presets.CompletedAll(std::get<engine::DevelopPresetsReply>(std::move(replies.at(0))));
        developMs.push_back(MicrosecondsSince(start) / 1000);

        QStringList copy = names;
        start = Clock::now();
        std::sort(copy.begin(), copy.end(), QCollator());
        sortMs.push_back(MicrosecondsSince(start) / 1000);
    }
    if (presets.MaskingPresets().size() != count ||
        static_cast<int>(presets.DevelopPresets().size()) != count)
        return {-1, -1, -1};
    return {SpreadOf(maskingMs).median, SpreadOf(developMs).median, SpreadOf(sortMs).median};
}

}  // namespace

std::vector<Figure> MeasurePresetLists() {
    constexpr std::array kCounts{10'000, 20'000, 40'000};
    std::vector<ListTimes> times;
    for (const int count : kCounts)
        times.push_back(TimeLists(count));
    const double sortGrowth = times[2].sortAlone / times[0].sortAlone;
    const auto row = [&](const QString& what, double ListTimes::*part) {
        const double growth = times[2].*part / times[0].*part;
        QStringList parts;
        for (std::size_t i = 0; i < kCounts.size(); ++i)
            parts.push_back(QStringLiteral("%1").arg(times[i].*part, 0, 'f', 2));
        return Figure{
            what,
            parts.join(QStringLiteral(" / ")) + QStringLiteral(" ms; ×%1 for 4× (sort alone ×%2)")
                                                    .arg(growth, 0, 'f', 1)
                                                    .arg(sortGrowth, 0, 'f', 1),
            QStringLiteral("10k < %1 ms; grows like the sort").arg(kListGoalMs, 0, 'f', 0),
            times[0].*part >= 0 && times[0].*part < kListGoalMs && growth <= sortGrowth * kGrowthTolerance};
    };
    return {row(QStringLiteral("masking presets 10k/20k/40k, parse + sort"), &ListTimes::masking),
            row(QStringLiteral("develop presets 10k/20k/40k, parse"), &ListTimes::develop)};
}

}  // namespace pellimor::bench
