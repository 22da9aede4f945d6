#pragma once
// The link policy: it connects the send side to the plug-in at start and on every tick while it is down,
// connects the receive side once the send side is up, opens the keyboard hook's gate with the link and
// closes it when the link drops, and watches Lr's process, so that the program ends when Lr has gone.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "app/LinkPorts.h"
#include "app/LinkStatus.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"

namespace pellimor::engine {
class HeldKeys;
class lrSocketRX;
class lrSocketTX;
struct KeyHandling;
}  // namespace pellimor::engine

namespace pellimor::input {
class KeyboardHook;
}

namespace pellimor::app {

class LinkWatch final : public QObject {
    Q_OBJECT
  public:
    static constexpr auto kFirstTick = std::chrono::milliseconds(1200);
    static constexpr auto kSearchInterval = std::chrono::milliseconds(7500);
    static constexpr auto kWatchInterval = std::chrono::milliseconds(1000);

    struct Services {
        platform::Clock& clock;
        platform::Processes& processes;
        engine::lrSocketTX& tx;
        engine::lrSocketRX& rx;
        input::KeyboardHook& keyboardHook;
        engine::KeyHandling& handling;
        LinkPorts ports;
        std::function<void(const QString&)> diagnostics;
    };
    explicit LinkWatch(Services services);
    ~LinkWatch() override;

    // Tries the first connect and starts the watch.
    void Start();

    LinkState State() const { return state_; }
    // Lr's process, from the tick that found it on.
    std::optional<platform::ProcessId> LrProcess() const { return lrProcess_; }

  signals:
    void StateChanged(pellimor::app::LinkState state);
    // Lr's process has exited, or the link dropped after it had been seen: the program ends.
    void LrGone();

  private:
    void ConnectToLR();
    void LrSocketTX_ConnectionEstablished();
    void SocketTX_Disconnected();
    void LrTimer_Elapsed();
    void SetState(LinkState state);

    Services services_;
    std::unique_ptr<platform::Timer> lrTimer_;
    std::optional<platform::ProcessId> lrProcess_;
    LinkState state_ = LinkState::Connecting;
};

}  // namespace pellimor::app
