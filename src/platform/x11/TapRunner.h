#pragma once
// Runs the taps' callbacks one at a time. A callback that opens a nested event loop (a modal dialog) is not
// called again from inside it: what arrives meanwhile waits until it returns. A callback that holds a device
// frozen for too long loses its event, which then goes on, as a system switches a slow tap off.

#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>

#include "platform/Events.h"

namespace pellimor::platform::x11 {

using namespace std::chrono_literals;

// The keyboard or the mouse waits for the answer this long at most, and only a nested loop can see it pass.
inline constexpr auto kFrozenLimit = 500ms;

class TapRunner {
  public:
    TapRunner();

    bool Busy() const { return depth_ > 0; }

    // Asks for the verdict on an event that keeps its device frozen. When the limit passes first (inside a
    // nested loop), onLate runs then and there, so that the device goes on; the late verdict is returned.
    // A callback that throws passes the event.
    Verdict Ask(const std::function<Verdict()>& ask, std::function<void()> onLate);
    // Tells a callback of an event that has already gone on or cannot be held back.
    void Tell(const std::function<void()>& tell);
    // Runs now when no callback runs, else once the outermost one has returned and its event is answered.
    void WhenIdle(std::function<void()> work);
    // Runs what waited; callers do so after answering their event.
    void RunWaiting();

  private:
    int depth_ = 0;
    bool runningWaiting_ = false;
    std::deque<std::function<void()>> waiting_;
    QTimer watchdog_;
    std::function<void()> onLate_;
};

}  // namespace pellimor::platform::x11
