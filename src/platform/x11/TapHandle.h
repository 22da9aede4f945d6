#pragma once
// The tap that the program holds for one entry of a tap list: Enable switches the entry on again after the
// system switched it off, and destroying the tap takes the entry off its list, if the list still exists.

#include <memory>

#include "platform/Desktop.h"
#include "platform/x11/TapRunner.h"

namespace pellimor::platform::x11 {

template <typename Owner, typename Entry>
class TapHandle final : public Tap {
  public:
    TapHandle(std::weak_ptr<Owner> owner, std::shared_ptr<Entry> entry)
        : owner_(std::move(owner)), entry_(std::move(entry)) {}
    ~TapHandle() override {
        if (auto owner = owner_.lock()) owner->Remove(entry_.get());
    }
    void Enable() override { entry_->enabled = true; }

  private:
    std::weak_ptr<Owner> owner_;
    std::shared_ptr<Entry> entry_;
};

// Switches the entries off, as a system does with a tap that answered too late, and tells their callbacks so
// once the runner is idle, unless their owner is gone by then.
template <typename Owner, typename Entries, typename Event>
void SwitchOffAfterTimeout(TapRunner& runner, std::weak_ptr<Owner> owner, const Entries& entries,
                           Event notice) {
    for (const auto& entry : entries)
        entry->enabled = false;
    runner.WhenIdle([&runner, owner = std::move(owner), entries, notice] {
        if (!owner.lock()) return;
        for (const auto& entry : entries)
            runner.Tell([&] { entry->callback(notice); });
    });
}

}  // namespace pellimor::platform::x11
