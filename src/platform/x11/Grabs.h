#pragma once
// Passive grabs on the root window that freeze the device at each press until the layer answers. A window
// manager holds some key and button combinations for its own shortcuts; those stay its own, and the grab
// takes every other combination that the keyboard map can set.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/x11/Connection.h"

namespace pellimor::platform::x11 {

class PassiveGrab {
  public:
    enum class Device { Keyboard, Pointer };
    PassiveGrab(Connection& connection, Device device);
    ~PassiveGrab();
    PassiveGrab(const PassiveGrab&) = delete;
    PassiveGrab& operator=(const PassiveGrab&) = delete;

    // Combinations of a key or button with modifiers that another client holds.
    int conflicts() const { return conflicts_; }
    // The keyboard map changed: a modifier that no key set before may be set now, and the keys that another
    // client holds with some modifiers are grabbed with that one too.
    void OnModifiersChanged();

  private:
    void GrabCombinations(std::uint16_t modifiers);

    Connection& connection_;
    Device device_;
    std::vector<int> shared_;  // keys or buttons that another client holds with some modifiers
    std::optional<std::uint16_t> grabbedModifiers_;  // the shared ones hold every combination of these
    int conflicts_ = 0;
};

}  // namespace pellimor::platform::x11
