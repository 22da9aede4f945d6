#pragma once
// Whether the user still grants the access that the event taps were made with, watched off the main thread.
// An active tap that loses its process's accessibility or input-monitoring access while it runs is the known
// way for a program like this one to freeze every click and key of the desktop: the system waits on the tap
// for a long while before it reports a timeout, and the main thread may be the one that is stuck. So this
// watch, on a thread of its own, looks while taps exist, switches them all off itself the moment an access
// is gone, and only then tells the main thread, which removes them. Every switching on of a tap goes
// through here too, so that none happens while the access is gone.
//
// No header says on which threads these calls may be made (CGEvent.h speaks of threads only for the tap's
// callback, which runs on its run loop). The two checks only ask the system about this process, and
// switching a tap on or off takes nothing but its port: none of them touches a run loop or an object of
// the program's.

#include <CoreFoundation/CoreFoundation.h>

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QThread;

namespace pellimor::platform::macos {

class AccessWatch {
  public:
    static constexpr std::chrono::milliseconds kPeriod{200};

    explicit AccessWatch(std::chrono::milliseconds period = kPeriod);
    ~AccessWatch();
    AccessWatch(const AccessWatch&) = delete;
    AccessWatch& operator=(const AccessWatch&) = delete;

    // Runs on the main thread, after the watch has switched every tap off for an access that went.
    void OnWithdrawn(std::function<void()> withdrawn) { withdrawn_ = std::move(withdrawn); }
    // From the moment an access is gone until all that went is back: no tap may be made.
    bool Withdrawn() const { return accessGone_; }

    // A tap just made is watched from now on and switched on; while the access is gone it is neither.
    bool Admit(CFMachPortRef port);
    // Before a tap goes: the watch lets go of it, and does not touch it after this returns.
    void Forget(CFMachPortRef port);
    // The system switched a tap off: on again once a fresh look finds the access there.
    void SwitchOnAgain(CFMachPortRef port);

  private:
    enum Grant : unsigned { kTrusted = 1U << 0U, kListening = 1U << 1U };
    static unsigned GrantsNow();
    void Run();
    void Look(const std::vector<CFMachPortRef>& toSwitchOn);
    void SwitchAllOff();
    bool Watches(CFMachPortRef port);

    const std::chrono::milliseconds period_;
    std::function<void()> withdrawn_;  // main thread only
    QObject mainThread_;               // what the news of a withdrawal is posted to

    // Held by whoever switches a watched tap on or off, so that a withdrawal and a new tap never cross.
    std::mutex switching_;
    std::atomic<bool> accessGone_ = false;  // written under switching_

    std::mutex mutex_;  // never held over a call to the system
    std::condition_variable wake_;
    std::vector<CFMachPortRef> ports_;
    std::vector<CFMachPortRef> toSwitchOn_;
    bool stopping_ = false;
    std::optional<unsigned> granted_;  // at the last look since the first of the taps there are now

    unsigned missing_ = 0;  // the watch thread's own: what went, and must come back before taps can be made

    std::unique_ptr<QThread> thread_;
};

}  // namespace pellimor::platform::macos
