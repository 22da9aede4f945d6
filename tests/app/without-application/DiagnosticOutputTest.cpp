// What runs before the program makes its application object, in a test program that makes none of its own.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

#include <poll.h>
#include <unistd.h>

#include <cstdlib>

#include "app/DiagnosticOutput.h"

namespace pellimor::app {
namespace {

// The program's outputs begin before its application object, and their writers with them. The first thread
// to make anything of Qt's that belongs to a thread becomes Qt's main thread, whose event loop the window
// system's events wake: were that a writer, the application's loop would sleep through them.
bool AnApplicationMadeAfterTheWriterBeganIsWokenAsTheMainThread() {
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) return false;
    DiagnosticOutput output(ends[1]);
    output.Say(QStringLiteral("begun"));
    // The line out means that the writer has begun.
    QByteArray read;
    while (!read.endsWith('\n')) {
        pollfd ready{ends[0], POLLIN, 0};
        if (poll(&ready, 1, 5000) != 1) return false;
        char chunk[64];
        const ssize_t got = ::read(ends[0], chunk, sizeof chunk);
        if (got <= 0) return false;
        read.append(chunk, got);
    }
    int argc = 1;
    char name[] = "pellimor";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    return read == "begun\n" && QCoreApplication::eventDispatcher() != nullptr;
}

TEST(DiagnosticOutput, TheWriterLeavesQtsMainThreadToTheApplication) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a new process, in which nothing of Qt has run yet
    EXPECT_EXIT(std::exit(AnApplicationMadeAfterTheWriterBeganIsWokenAsTheMainThread() ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pellimor::app
