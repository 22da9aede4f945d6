/*
 * Drives the link from two sources: the timer's ticks and the send socket's signals. A tick looks
 * for Lr's process or checks that it still runs, then retries the send side if it is down. The
 * socket's signals open or close the keyboard hook and bring up the receive side.
 */
#include "app/LinkWatch.h"

#include "engine/Globals.h"
#include "engine/HeldKeys.h"
#include "engine/Link.h"
#include "input/KeyboardHook.h"

namespace pellimor::app {

// The timer is built from services_, not from the parameter, which has been moved from by then;
// services_ must stay declared before lrTimer_.
LinkWatch::LinkWatch(Services services)
    : services_(std::move(services)), lrTimer_(services_.clock.CreateTimer([this] { LrTimer_Elapsed(); })) {
    connect(&services_.tx, &engine::lrSocketTX::ConnectionEstablished, this,
            &LinkWatch::LrSocketTX_ConnectionEstablished);
    // A drop is reported from inside a send, which may run inside a tap's callback; the hook's state changes
    // once that callback has returned.
    connect(&services_.tx, &engine::lrSocketTX::Disconnected, this, &LinkWatch::SocketTX_Disconnected,
            Qt::QueuedConnection);
}

LinkWatch::~LinkWatch() = default;

void LinkWatch::Start() {
    ConnectToLR();
    lrTimer_->Start(kFirstTick);
}

void LinkWatch::ConnectToLR() {
    // Set even for a retry, which is how a shown drop gives way to the search text.
    SetState(LinkState::Connecting);
    if (!services_.tx.Connected()) services_.tx.ConnectTXSocket(services_.ports.send);
}

void LinkWatch::LrSocketTX_ConnectionEstablished() {
    SetState(LinkState::Connected);
    // The callback is optional, and calling an empty std::function would throw.
    if (services_.diagnostics) services_.diagnostics(QStringLiteral("Connected to the plug-in"));
    services_.keyboardHook.SetEnabled(true);
    services_.rx.ConnectRXSocket(services_.ports.receive);
}

void LinkWatch::SocketTX_Disconnected() {
    SetState(LinkState::Disconnected);
    services_.keyboardHook.SetEnabled(false);
    services_.keyboardHook.SetIsKeyDown(false);  // forgets every held key
    services_.handling.suppressMouseEvent = false;
    if (lrProcess_) emit LrGone();
}

void LinkWatch::LrTimer_Elapsed() {
    if (!lrProcess_) {
        const auto found = services_.processes.ProcessesNamed(engine::Globals::LrProcessName);
        lrTimer_->Start(kSearchInterval);
        if (!found.empty()) lrProcess_ = found.front();
    }
    if (lrProcess_) {
        // Overrides the search interval set just above, so the tick that finds Lr already moves
        // from 7500 ms to 1000 ms.
        lrTimer_->Start(kWatchInterval);
        if (!services_.processes.IsRunning(*lrProcess_)) {
            lrTimer_->Stop();
            emit LrGone();
            return;
        }
    }
    if (!services_.tx.Connected()) ConnectToLR();
}

void LinkWatch::SetState(LinkState state) {
    state_ = state;
    emit StateChanged(state);
}

}  // namespace pellimor::app
