#pragma once
// The layer's own connection to the X server, read on the main event loop: every event that arrives goes
// to one handler, in order, and requests are flushed before the loop sleeps.

#include <QMetaObject>
#include <QSocketNotifier>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Events.h"

struct _XDisplay;
union _XEvent;
struct xcb_connection_t;

namespace pellimor::platform::x11 {

using XWindow = unsigned long;
using XTime = unsigned long;

// X server time counts milliseconds in 32 bits and wraps after 49 days; events carry nanoseconds that grow.
class ServerClock {
  public:
    Nanoseconds ToNanoseconds(XTime serverTime);
    Nanoseconds Latest() const;  // of the times seen so far

  private:
    std::optional<std::uint32_t> last_;
    std::uint64_t wraps_ = 0;
};

struct PointerState {
    int rootX = 0;
    int rootY = 0;
    unsigned int mask = 0;  // modifiers and buttons, as core events report them
};

class Connection {
  public:
    using EventHandler = std::function<void(_XEvent&)>;

    // None when the display cannot be opened or lacks an extension the layer needs (XInput 2.2, XTest, XKB);
    // needs a Qt event loop on this thread.
    static std::unique_ptr<Connection> Open(const QString& displayName);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    _XDisplay* display() const { return display_.get(); }
    xcb_connection_t* xcb() const { return xcb_; }
    XWindow root() const { return root_; }
    int xinputOpcode() const { return xinputOpcode_; }
    int xkbEventBase() const { return xkbEventBase_; }
    std::optional<int> randrEventBase() const { return randrEventBase_; }
    ServerClock& clock() { return clock_; }

    // The handler sees each event; afterIdle runs once the events that have arrived are all handled.
    void SetHandlers(EventHandler onEvent, std::function<void()> afterIdle);
    // Handles what has arrived. Re-entrant: a handler that runs a nested event loop gets here again.
    void Drain();
    void Flush();
    PointerState QueryPointer() const;

  private:
    struct DisplayCloser {
        void operator()(_XDisplay* display) const;
    };
    explicit Connection(_XDisplay* display);
    void DrainIfQueued();

    std::unique_ptr<_XDisplay, DisplayCloser> display_;
    xcb_connection_t* xcb_ = nullptr;
    XWindow root_ = 0;
    int xinputOpcode_ = 0;
    int xkbEventBase_ = 0;
    std::optional<int> randrEventBase_;
    ServerClock clock_;
    EventHandler onEvent_;
    std::function<void()> afterIdle_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QMetaObject::Connection aboutToBlock_;
};

}  // namespace pellimor::platform::x11
