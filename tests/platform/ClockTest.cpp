/*
 * Runs a repeating and a single-shot timer on a real Qt event loop, which the single-shot one
 * ends, and times the run with a stopwatch.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/Clock.h"

namespace pellimor::platform {
namespace {

using namespace std::chrono_literals;

TEST(SystemClock, TimersFireOnTheEventLoopAndStopWatchesMeasure) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    auto clock = CreateSystemClock();
    Stopwatch watch(*clock);
    watch.Start();
    int ticks = 0;
    auto repeating = clock->CreateTimer([&] { ++ticks; });
    auto once = clock->CreateTimer([&] { app.quit(); }, true);
    repeating->Start(5ms);
    once->Start(40ms);
    app.exec();
    // About eight ticks fit into 40 ms; two are enough on a slow machine.
    EXPECT_GE(ticks, 2);
    EXPECT_FALSE(once->IsActive());
    EXPECT_GE(watch.Elapsed(), 40ms);
}

}  // namespace
}  // namespace pellimor::platform
