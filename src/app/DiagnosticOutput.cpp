#include "app/DiagnosticOutput.h"

#include <QByteArray>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace pellimor::app {
namespace {

QByteArray DroppedLine(std::size_t dropped) {
    const QString what = dropped == 1 ? QStringLiteral("1 diagnostic line")
                                      : QStringLiteral("%1 diagnostic lines").arg(dropped);
    return (what + QStringLiteral(" dropped: the output took none for a while\n")).toUtf8();
}

// The whole line, unless the output refuses it.
void WriteAll(int descriptor, const QByteArray& bytes) {
    const char* next = bytes.constData();
    auto left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t wrote = ::write(descriptor, next, left);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        next += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
}

}  // namespace

// A thread of the output's own: a write to a stalled output cannot be made to return at once from the event
// loop on every platform, short of changing the descriptor for every process that shares it. The lock is
// held only to queue a line or to take the queue, never while writing. The writer makes nothing of Qt's that
// belongs to a thread: it begins before the application object, and the first thread to make such a thing
// becomes Qt's main thread, whose loop the window system's events wake.
struct DiagnosticOutput::Queue {
    int descriptor = -1;
    QByteArray prefix;
    std::size_t capacity = 0;

    std::mutex mutex;
    std::condition_variable wake;     // a line is queued, or the program ends
    std::condition_variable written;  // the writer has written out everything and ended
    std::deque<QByteArray> lines;
    std::size_t dropped = 0;  // since the writer last took the queue
    bool closing = false;
    bool finished = false;
};

DiagnosticOutput::DiagnosticOutput(int descriptor, QString prefix, std::size_t queuedLines)
    : queue_(std::make_shared<Queue>()) {
    queue_->descriptor = descriptor;
    queue_->prefix = prefix.toUtf8();
    queue_->capacity = queuedLines;
    writer_ = std::thread(WriteOut, queue_);
}

DiagnosticOutput::~DiagnosticOutput() {
    bool finished = false;
    {
        std::unique_lock lock(queue_->mutex);
        queue_->closing = true;
        queue_->wake.notify_one();
        finished = queue_->written.wait_for(lock, kLastWrites, [this] { return queue_->finished; });
    }
    if (finished) {
        writer_.join();
    } else {
        writer_.detach();  // stuck in a write; it ends with the process
    }
}

void DiagnosticOutput::Say(const QString& line) {
    QByteArray bytes = queue_->prefix + line.toUtf8() + '\n';
    {
        const std::lock_guard lock(queue_->mutex);
        if (queue_->lines.size() >= queue_->capacity) {
            ++queue_->dropped;
            return;
        }
        queue_->lines.push_back(std::move(bytes));
    }
    queue_->wake.notify_one();
}

void DiagnosticOutput::WriteOut(const std::shared_ptr<Queue>& queue) {
    // An output whose reader has gone refuses the line; it does not end the program.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);

    std::unique_lock lock(queue->mutex);
    for (;;) {
        queue->wake.wait(lock, [&] { return !queue->lines.empty() || queue->closing; });
        if (queue->lines.empty()) break;
        const std::deque<QByteArray> batch = std::exchange(queue->lines, {});
        const std::size_t dropped = std::exchange(queue->dropped, 0);
        lock.unlock();
        // A line that the output refuses is lost like a dropped one; the next may go through.
        for (const QByteArray& line : batch)
            WriteAll(queue->descriptor, line);
        // The lines were dropped after the batch was queued, and before anything queued since.
        if (dropped > 0) WriteAll(queue->descriptor, queue->prefix + DroppedLine(dropped));
        lock.lock();
    }
    queue->finished = true;
    queue->written.notify_all();
}

}  // namespace pellimor::app
