#pragma once
// Diagnostic lines to an output that may stall, such as a pipe that nobody reads, a terminal paused with
// Ctrl+S or a slow disk, without ever making the caller wait: the event loop decides every key and holds the
// keyboard while it does. A line is only queued, and a thread of the output's own writes the queue out; when
// the queue is full the line is dropped, and how many were dropped is said once the output takes lines again.

#include <QString>

#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>

namespace pellimor::app {

class DiagnosticOutput {
  public:
    // Enough for a burst of start-up lines, or for some seconds of keys, while the output is slow.
    static constexpr std::size_t kQueuedLines = 256;
    // How long the end of the program waits for the queue to go out.
    static constexpr auto kLastWrites = std::chrono::milliseconds(500);

    // Each line goes out after the prefix, with a line end of its own. The descriptor is open for writing
    // and stays open after this goes.
    explicit DiagnosticOutput(int descriptor, QString prefix = {}, std::size_t queuedLines = kQueuedLines);
    // Leaves the writer behind, rather than wait for it, when its output does not take what is queued.
    ~DiagnosticOutput();
    DiagnosticOutput(const DiagnosticOutput&) = delete;
    DiagnosticOutput& operator=(const DiagnosticOutput&) = delete;

    // Never waits for the output; safe from any thread.
    void Say(const QString& line);

  private:
    struct Queue;
    static void WriteOut(const std::shared_ptr<Queue>& queue);

    std::shared_ptr<Queue> queue_;  // shared with the writer, which may outlive this
    std::thread writer_;
};

}  // namespace pellimor::app
