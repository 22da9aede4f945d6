/*
 * A worker thread compares the current grants with those of its last look and switches the watched
 * taps off when one has gone. Two mutexes split the work: mutex_ guards the lists and is held
 * briefly, switching_ covers the switching itself. Where both are held, switching_ is taken first;
 * the opposite order could deadlock with the watch thread.
 */
#include "platform/macos/AccessWatch.h"

#include <ApplicationServices/ApplicationServices.h>
#include <CoreGraphics/CoreGraphics.h>
#include <IOKit/hidsystem/IOHIDLib.h>

#include <QThread>

#include <algorithm>

namespace pellimor::platform::macos {
namespace {

class Thread final : public QThread {
  public:
    explicit Thread(std::function<void()> body) : body_(std::move(body)) {}

  private:
    void run() override { body_(); }
    std::function<void()> body_;
};

}  // namespace

AccessWatch::AccessWatch(std::chrono::milliseconds period)
    : period_(period), thread_(std::make_unique<Thread>([this] { Run(); })) {
    thread_->start();
}

AccessWatch::~AccessWatch() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so that the thread cannot test the flag, miss the wake-up and sleep
        // on.
        stopping_ = true;
    }
    wake_.notify_one();
    thread_->wait();
}

// An access that the user has not decided on counts as not granted: it cannot go, since it was never there.
unsigned AccessWatch::GrantsNow() {
    unsigned grants = 0;
    if (AXIsProcessTrusted()) grants |= kTrusted;
    if (IOHIDCheckAccess(kIOHIDRequestTypeListenEvent) == kIOHIDAccessTypeGranted) grants |= kListening;
    return grants;
}

bool AccessWatch::Admit(CFMachPortRef port) {
    {
        // Makes check and switching one step: a withdrawal comes either before, and the tap is
        // refused, or after, and finds the port in the list.
        const std::lock_guard switching(switching_);
        if (accessGone_) return false;
        {
            const std::lock_guard lock(mutex_);
            ports_.push_back(port);
        }
        CGEventTapEnable(port, true);
    }
    wake_.notify_one();  // the first look of a new tap is at once: it is what later looks compare with
    return true;
}

void AccessWatch::Forget(CFMachPortRef port) {
    {
        const std::lock_guard lock(mutex_);
        std::erase(ports_, port);
        std::erase(toSwitchOn_, port);
        if (ports_.empty() && !accessGone_) granted_.reset();  // the next tap is judged by what holds then
    }
    // The watch may be switching it at this moment; once that is done it no longer sees the port.
    const std::lock_guard switching(switching_);
}

void AccessWatch::SwitchOnAgain(CFMachPortRef port) {
    {
        const std::lock_guard lock(mutex_);
        if (std::find(toSwitchOn_.begin(), toSwitchOn_.end(), port) == toSwitchOn_.end())
            toSwitchOn_.push_back(port);
    }
    wake_.notify_one();
}

void AccessWatch::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // While access is gone the loop keeps looking even without taps, since it takes a look to
        // clear accessGone_, and until then Admit refuses.
        if (ports_.empty() && !accessGone_) {
            wake_.wait(lock, [this] { return stopping_ || !ports_.empty(); });
            continue;
        }
        const std::vector<CFMachPortRef> toSwitchOn = std::exchange(toSwitchOn_, {});
        lock.unlock();
        Look(toSwitchOn);
        lock.lock();
        wake_.wait_for(lock, period_, [this] { return stopping_ || !toSwitchOn_.empty(); });
    }
}

void AccessWatch::Look(const std::vector<CFMachPortRef>& toSwitchOn) {
    const unsigned now = GrantsNow();
    const std::lock_guard switching(switching_);
    unsigned lost = 0;
    {
        const std::lock_guard lock(mutex_);
        // With both grants held before (3) and only trust left (1), lost is 3 & ~1 = 2. Without an
        // earlier look to compare with, nothing counts as lost.
        lost = granted_.value_or(0) & ~now;
        granted_ = now;
    }
    missing_ |= lost;
    if (lost != 0 && !accessGone_) {
        accessGone_ = true;
        SwitchAllOff();
        // Queued, since the callback belongs to the main thread, and a Forget called from it here
        // would wait for switching_, which this function holds.
        QMetaObject::invokeMethod(
            &mainThread_,
            [this] {
                if (withdrawn_) withdrawn_();
            },
            Qt::QueuedConnection);
    }
    // Losses add up: with both gone, missing_ is 3, and the return of one grant is not enough.
    if (accessGone_ && (now & missing_) == missing_) {
        accessGone_ = false;
        missing_ = 0;
    }
    if (accessGone_) return;
    // A port may have been forgotten since the list was taken, so it is looked up again.
    for (const CFMachPortRef port : toSwitchOn)
        if (Watches(port)) CGEventTapEnable(port, true);
}

void AccessWatch::SwitchAllOff() {
    std::vector<CFMachPortRef> ports;
    {
        const std::lock_guard lock(mutex_);
        ports = ports_;
    }
    for (const CFMachPortRef port : ports)
        CGEventTapEnable(port, false);
}

bool AccessWatch::Watches(CFMachPortRef port) {
    const std::lock_guard lock(mutex_);
    return std::find(ports_.begin(), ports_.end(), port) != ports_.end();
}

}  // namespace pellimor::platform::macos
