#include "platform/macos/Timebase.h"

#include <mach/mach_time.h>

namespace pellimor::platform::macos {
namespace {

std::uint64_t Distance(std::uint64_t a, std::uint64_t b) {
    return a > b ? a - b : b - a;
}

}  // namespace

Timebase::Timebase(std::uint32_t numerator, std::uint32_t denominator)
    : numerator_(denominator == 0 ? 1 : numerator), denominator_(denominator == 0 ? 1 : denominator) {}

Timebase Timebase::OfThisMachine() {
    mach_timebase_info_data_t info{};
    if (mach_timebase_info(&info) != KERN_SUCCESS) return {1, 1};
    return {info.numer, info.denom};
}

// Whole multiples of the denominator and the remainder apart, so that no product overflows.
Nanoseconds Timebase::ToNanoseconds(std::uint64_t ticks) const {
    return ticks / denominator_ * numerator_ + ticks % denominator_ * numerator_ / denominator_;
}

// The system's uptime in nanoseconds is its ticks scaled by the timebase, as the uptime clock counts it.
Nanoseconds Timebase::StampToNanoseconds(std::uint64_t stamp, std::uint64_t ticksNow) const {
    const Nanoseconds nanosecondsNow = ToNanoseconds(ticksNow);
    if (Distance(stamp, nanosecondsNow) <= Distance(stamp, ticksNow)) return stamp;
    return ToNanoseconds(stamp);
}

}  // namespace pellimor::platform::macos
