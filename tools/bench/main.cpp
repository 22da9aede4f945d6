// The speed benchmark: measures the program's figures against their goals in one run and prints a table.
// ./bench at the top builds the optimised program first and runs this. It exits with kEveryGoalMet, with
// kGoalMissed when every figure was measured but some missed its goal (on a shared machine that may be
// noise), and with kFigureMissing when a figure could not be measured whole (that is a fault).

#include <QApplication>
#include <QDateTime>
#include <QStringList>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cstdio>

#include "Inside.h"
#include "Live.h"

namespace {

using pellimor::bench::Figure;

// Its exit statuses; not 1, which ./bench gives when it cannot build or start this.
constexpr int kEveryGoalMet = 0;
constexpr int kFigureMissing = 2;
constexpr int kGoalMissed = 3;

void Print(const std::vector<Figure>& figures) {
    qsizetype whatWidth = 4;
    qsizetype measuredWidth = 8;
    for (const Figure& figure : figures) {
        whatWidth = std::max(whatWidth, figure.what.size());
        measuredWidth = std::max(measuredWidth, figure.measured.size());
    }
    const auto line = [&](const QString& what, const QString& measured, const QString& goal,
                          const QString& met) {
        std::printf("%s  %s  %s  %s\n", qPrintable(what.leftJustified(whatWidth)),
                    qPrintable(measured.leftJustified(measuredWidth)), qPrintable(goal.leftJustified(28)),
                    qPrintable(met));
    };
    line(QStringLiteral("what"), QStringLiteral("measured: median (range)"), QStringLiteral("goal"),
         QString());
    for (const Figure& figure : figures) {
        const QString met = !figure.complete        ? QStringLiteral("INCOMPLETE")
                            : figure.goal.isEmpty() ? QString()
                            : figure.met            ? QStringLiteral("met")
                                                    : QStringLiteral("MISSED");
        line(figure.what, figure.measured, figure.goal, met);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const QStringList arguments = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list.push_back(QString::fromLocal8Bit(argv[i]));
        return list;
    }();
    if (arguments.contains(QStringLiteral("--bare-grab"))) {
        QCoreApplication application(argc, argv);
        return pellimor::bench::RunBareGrab();
    }
    // The widgets of the engine's fakes need no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const bool quick = arguments.contains(QStringLiteral("--quick"));
    const bool insideOnly = arguments.contains(QStringLiteral("--inside"));
    const bool floodOnly = arguments.contains(QStringLiteral("--flood"));

    std::printf("Pellimor %s benchmark, %s, %s, %d cores\n", PELLIMOR_VERSION,
                qPrintable(QDateTime::currentDateTime().toString(Qt::ISODate)),
                qPrintable(QSysInfo::prettyProductName()), QThread::idealThreadCount());
    std::fflush(stdout);
    std::vector<Figure> figures;
    if (!floodOnly) {
        figures = pellimor::bench::MeasureTapDecision();
        for (Figure& figure : pellimor::bench::MeasurePresetLists())
            figures.push_back(std::move(figure));
    }
    if (!insideOnly) {
        pellimor::bench::LiveOptions options;
        options.pellimor = QStringLiteral(PELLIMOR_BINARY);
        options.standin = QStringLiteral(STANDIN_BINARY);
        options.bench = QCoreApplication::applicationFilePath();
        if (quick) {
            options.rounds = 2;
            options.unboundKeysPerRound = 50;
            options.boundKeysPerRound = 20;
            options.holds = 1000;
        }
        options.floodOnly = floodOnly;
        for (Figure& figure : pellimor::bench::MeasureLive(options))
            figures.push_back(std::move(figure));
    }
    Print(figures);
    const bool allComplete =
        std::all_of(figures.begin(), figures.end(), [](const Figure& figure) { return figure.complete; });
    const bool allMet = std::all_of(figures.begin(), figures.end(),
                                    [](const Figure& figure) { return figure.goal.isEmpty() || figure.met; });
    if (!allComplete) {
        std::printf("Some figures were not measured whole.\n");
        return kFigureMissing;
    }
    if (!allMet) {
        std::printf("Every figure was measured; some missed their goals.\n");
        return kGoalMissed;
    }
    std::printf("Every figure was measured and met its goal.\n");
    return kEveryGoalMet;
}
