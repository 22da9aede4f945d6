#include "platform/x11/TapRunner.h"

#include <QtDebug>

#include <exception>

namespace pellimor::platform::x11 {

TapRunner::TapRunner() {
    watchdog_.setSingleShot(true);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] {
        if (auto onLate = std::exchange(onLate_, nullptr)) onLate();
    });
}

Verdict TapRunner::Ask(const std::function<Verdict()>& ask, std::function<void()> onLate) {
    onLate_ = std::move(onLate);
    watchdog_.start(kFrozenLimit);
    Verdict verdict = Verdict::Pass;
    ++depth_;
    try {
        verdict = ask();
    } catch (const std::exception& error) {
        qWarning("A tap callback failed, its event goes on: %s", error.what());
    } catch (...) {
        qWarning("A tap callback failed, its event goes on");
    }
    --depth_;
    watchdog_.stop();
    onLate_ = nullptr;
    return verdict;
}

void TapRunner::Tell(const std::function<void()>& tell) {
    ++depth_;
    try {
        tell();
    } catch (const std::exception& error) {
        qWarning("A tap callback failed: %s", error.what());
    } catch (...) {
        qWarning("A tap callback failed");
    }
    --depth_;
}

void TapRunner::WhenIdle(std::function<void()> work) {
    waiting_.push_back(std::move(work));
    if (!Busy()) RunWaiting();
}

void TapRunner::RunWaiting() {
    // What runs here may ask callbacks and make more wait; one loop takes it all, in order.
    if (Busy() || runningWaiting_) return;
    runningWaiting_ = true;
    while (!waiting_.empty()) {
        auto work = std::move(waiting_.front());
        waiting_.pop_front();
        work();
    }
    runningWaiting_ = false;
}

}  // namespace pellimor::platform::x11
