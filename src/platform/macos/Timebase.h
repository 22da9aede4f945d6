#pragma once
// Event timestamps count either the system's clock ticks or nanoseconds, and the headers and the system
// disagree on which. A tick is a nanosecond on an Intel Mac; on Apple silicon the clock runs at 24 MHz, so
// 3 ticks make 125 ns (the timebase 125 / 3). The program's rules of time (a tap is shorter than 225 ms) are
// written in nanoseconds, so each stamp is read in the unit that it turns out to have.

#include <cstdint>

#include "platform/Events.h"

namespace pellimor::platform::macos {

class Timebase {
  public:
    // Nanoseconds per tick, as the fraction numerator / denominator; a zero denominator counts as 1 / 1.
    Timebase(std::uint32_t numerator, std::uint32_t denominator);
    static Timebase OfThisMachine();

    Nanoseconds ToNanoseconds(std::uint64_t ticks) const;
    // An event's stamp in nanoseconds, from the clock's ticks now: a stamp is a moment ago, so it lies near
    // the present in its own unit and far from it in the other.
    Nanoseconds StampToNanoseconds(std::uint64_t stamp, std::uint64_t ticksNow) const;

  private:
    std::uint64_t numerator_;
    std::uint64_t denominator_;
};

}  // namespace pellimor::platform::macos
