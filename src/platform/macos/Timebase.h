#pragma once
// Event timestamps count the system's clock ticks, and a tick is a nanosecond only on some Macs: others tick
// 125 times in 3 microseconds. The timebase turns ticks into true nanoseconds, which the program's rules of
// time (a tap is shorter than 225 ms) are written in.

#include <cstdint>

#include "platform/Events.h"

namespace pellimor::platform::macos {

class Timebase {
  public:
    // Nanoseconds per tick, as the fraction numerator / denominator; a zero denominator counts as 1 / 1.
    Timebase(std::uint32_t numerator, std::uint32_t denominator);
    static Timebase OfThisMachine();

    Nanoseconds ToNanoseconds(std::uint64_t ticks) const;

  private:
    std::uint64_t numerator_;
    std::uint64_t denominator_;
};

}  // namespace pellimor::platform::macos
