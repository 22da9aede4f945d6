/*
 * Checks the lookup of processes by name and the running check against real child processes,
 * polling wherever a child changes state in its own time.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/x11/ProcessTable.h"

namespace pellimor::platform::x11 {
namespace {

using ::testing::Contains;
using ::testing::Not;

bool Eventually(const std::function<bool()>& condition) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > 3000) return false;
        QThread::msleep(10);
    }
    return true;
}

TEST(ProcessTable, FindsAProcessByTheFileNameOfItsFirstArgumentUntilItEnds) {
    QProcess standIn;
    // bash replaces itself with sleep through exec, so the pid stays the same while the first
    // argument becomes a path with spaces in it.
    standIn.start(QStringLiteral("bash"),
                  {QStringLiteral("-c"), QStringLiteral("exec -a '/opt/Lr Stand In/Lr Stand In' sleep 30")});
    ASSERT_TRUE(standIn.waitForStarted());
    const ProcessId pid = standIn.processId();
    // waitForStarted can return while bash still runs under its own name, so the lookup is
    // repeated until the exec has happened.
    ASSERT_TRUE(Eventually([&] {
        const auto found = ProcessesNamed(QStringLiteral("Lr Stand In"));
        return std::find(found.begin(), found.end(), pid) != found.end();
    }));
    EXPECT_THAT(ProcessesNamed(QStringLiteral("Lr Stand")), Not(Contains(pid)));
    EXPECT_THAT(ProcessesNamed(QStringLiteral("lr stand in")), Not(Contains(pid)));
    EXPECT_THAT(ProcessesNamed(QStringLiteral("/opt/Lr Stand In/Lr Stand In")), Not(Contains(pid)));
    EXPECT_TRUE(IsProcessRunning(pid));

    standIn.kill();
    standIn.waitForFinished();
    EXPECT_FALSE(IsProcessRunning(pid));
    EXPECT_THAT(ProcessesNamed(QStringLiteral("Lr Stand In")), Not(Contains(pid)));
}

TEST(ProcessTable, AProcessThatEndedIsNotRunningThoughItsParentHasNotCollectedIt) {
    const pid_t child = fork();
    // The child stays a zombie until the waitpid below, so its pid still exists while the check
    // has to say no. _exit skips the exit handlers and stream buffers the child inherited from the
    // test.
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(Eventually([&] { return !IsProcessRunning(child); }));
    waitpid(child, nullptr, 0);

    EXPECT_TRUE(IsProcessRunning(QCoreApplication::applicationPid()));
    EXPECT_FALSE(IsProcessRunning(0));
    EXPECT_FALSE(IsProcessRunning(-1));
}

}  // namespace
}  // namespace pellimor::platform::x11
