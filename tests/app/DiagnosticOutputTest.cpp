#include <gmock/gmock.h>

#include <QByteArray>
#include <QList>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "app/DiagnosticOutput.h"

namespace pellimor::app {
namespace {

using namespace std::chrono_literals;

void SetNonBlocking(int descriptor, bool nonBlocking) {
    const int flags = fcntl(descriptor, F_GETFL);
    fcntl(descriptor, F_SETFL, nonBlocking ? flags | O_NONBLOCK : flags & ~O_NONBLOCK);
}

// A pipe whose reader takes nothing until asked; stalled, it is full from the start, as an output that
// nobody has read for a while.
class Pipe {
  public:
    enum class Start { Empty, Full };
    explicit Pipe(Start start) {
        if (pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
        if (start == Start::Full) Fill();
    }
    ~Pipe() {
        close(ends_[0]);
        close(ends_[1]);
    }
    int WriteEnd() const { return ends_[1]; }
    void CloseReadEnd() {
        close(ends_[0]);
        ends_[0] = -1;
    }

    // What came through after the filling, read until it is what was waited for or the time is up.
    QByteArray ReadUntil(const std::function<bool(const QByteArray&)>& waitedFor,
                         std::chrono::milliseconds limit = 5s) {
        SetNonBlocking(ends_[0], true);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            char chunk[4096];
            for (ssize_t got = 0; (got = read(ends_[0], chunk, sizeof chunk)) > 0;)
                read_.append(chunk, got);
            if (waitedFor(read_.mid(filled_)) || std::chrono::steady_clock::now() >= deadline) break;
            pollfd ready{ends_[0], POLLIN, 0};
            poll(&ready, 1, 20);
        }
        return read_.mid(filled_);
    }

  private:
    void Fill() {
        SetNonBlocking(ends_[1], true);
        const char byte = '.';
        while (write(ends_[1], &byte, 1) == 1)
            ++filled_;
        SetNonBlocking(ends_[1], false);  // a writer blocks on it, as on a stalled output
    }

    int ends_[2] = {-1, -1};
    qsizetype filled_ = 0;
    QByteArray read_;
};

// Runs the work on a thread of its own: whether it ended within the time. Work that never ends is left
// behind with what it holds.
bool EndsWithin(std::chrono::milliseconds limit, std::function<void()> work) {
    auto ended = std::make_shared<std::promise<void>>();
    auto future = ended->get_future();
    std::thread([work = std::move(work), ended] {
        work();
        ended->set_value();
    }).detach();
    return future.wait_for(limit) == std::future_status::ready;
}

QList<QByteArray> Lines(const QByteArray& text) {
    return text.split('\n').mid(0, text.count('\n'));
}

bool IsDroppedNotice(const QByteArray& line) {
    return line.contains(" dropped: ");
}

// The lines said that the output accounts for, by themselves or in a count of dropped ones.
int Accounted(const QList<QByteArray>& lines) {
    int accounted = 0;
    for (const QByteArray& line : lines)
        accounted += IsDroppedNotice(line) ? line.split(' ').first().toInt() : 1;
    return accounted;
}

TEST(DiagnosticOutput, LinesGoOutWithTheirPrefixAndAllOfThemBeforeTheProgramEnds) {
    Pipe pipe(Pipe::Start::Empty);
    {
        DiagnosticOutput output(pipe.WriteEnd(), QStringLiteral("pellimor: "));
        output.Say(QStringLiteral("Key down: E"));
        output.Say(QStringLiteral("Key up: E"));
    }
    EXPECT_EQ(pipe.ReadUntil([](const QByteArray&) { return true; }),
              "pellimor: Key down: E\npellimor: Key up: E\n");
}

TEST(DiagnosticOutput, AnOutputThatTakesNothingMakesNoLineWaitAndIsToldHowManyItMissedOnceItTakesLines) {
    Pipe pipe(Pipe::Start::Full);
    auto output = std::make_unique<DiagnosticOutput>(pipe.WriteEnd(), QString(), 8);
    constexpr int kLines = 10'000;  // far more than the pipe and the queue hold together
    const bool said = EndsWithin(5s, [&output] {
        for (int i = 0; i < kLines; ++i)
            output->Say(QString::number(i));
    });
    if (!said) {
        output.release();  // still in use by the stuck sayer
        FAIL() << "a line waited for the output";
    }

    // The output takes lines again: the first ones go out in their order, and the rest are counted.
    const QList<QByteArray> lines =
        Lines(pipe.ReadUntil([](const QByteArray& text) { return Accounted(Lines(text)) >= kLines; }));
    EXPECT_EQ(Accounted(lines), kLines);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QByteArray& line) {
        return line.endsWith(" diagnostic lines dropped: the output took none for a while");
    }));
    std::vector<int> wentOut;
    for (const QByteArray& line : lines) {
        if (!IsDroppedNotice(line)) wentOut.push_back(line.toInt());
    }
    ASSERT_FALSE(wentOut.empty());
    EXPECT_EQ(wentOut.front(), 0);
    EXPECT_TRUE(std::is_sorted(wentOut.begin(), wentOut.end(), std::less_equal<>()));  // none twice

    output->Say(QStringLiteral("after"));
    EXPECT_TRUE(pipe.ReadUntil([](const QByteArray& text) { return text.endsWith("\nafter\n"); })
                    .endsWith("\nafter\n"));
}

TEST(DiagnosticOutput, TheProgramEndsWhileItsOutputTakesNothing) {
    Pipe pipe(Pipe::Start::Full);
    auto output = std::make_unique<DiagnosticOutput>(pipe.WriteEnd());
    output->Say(QStringLiteral("never read"));
    EXPECT_TRUE(EndsWithin(5s, [&output] { output.reset(); }));
}

// Written to a pipe without a reader, a line would end the program, and this test with it.
TEST(DiagnosticOutput, AnOutputWhoseReaderWentAwayEndsNothing) {
    Pipe pipe(Pipe::Start::Empty);
    pipe.CloseReadEnd();
    DiagnosticOutput output(pipe.WriteEnd());
    output.Say(QStringLiteral("nobody reads this"));
    output.Say(QStringLiteral("nor this"));
}  // both are written, and refused, before the output goes

}  // namespace
}  // namespace pellimor::app
