#pragma once
// Passive grabs on the root window that freeze the device at each press until the layer answers. A window
// manager holds some key and button combinations for its own shortcuts; those stay its own, and the grab
// takes every other combination.

#include <cstdint>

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

  private:
    Connection& connection_;
    Device device_;
    int conflicts_ = 0;
};

}  // namespace pellimor::platform::x11
