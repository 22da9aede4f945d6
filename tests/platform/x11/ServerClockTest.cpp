#include <gmock/gmock.h>

#include "platform/x11/Connection.h"

namespace pellimor::platform::x11 {
namespace {

constexpr std::uint64_t kMillisecond = 1'000'000;
constexpr std::uint64_t kWrap = std::uint64_t{1} << 32;

// The tap rule subtracts timestamps, so they must grow across the server clock's wrap after 49 days.
TEST(ServerClock, CountsMillisecondsAsNanosecondsAndKeepsGrowingAcrossTheWrap) {
    ServerClock clock;
    EXPECT_EQ(clock.ToNanoseconds(1000), 1000 * kMillisecond);
    EXPECT_EQ(clock.ToNanoseconds(0x80000000), 0x80000000 * kMillisecond);
    EXPECT_EQ(clock.ToNanoseconds(0xFFFFFF00), 0xFFFFFF00 * kMillisecond);
    EXPECT_EQ(clock.ToNanoseconds(0x10), (kWrap + 0x10) * kMillisecond);
    // A raw event reported a little late is not a wrap.
    EXPECT_EQ(clock.ToNanoseconds(0x08), (kWrap + 0x08) * kMillisecond);
    EXPECT_EQ(clock.ToNanoseconds(0x20), (kWrap + 0x20) * kMillisecond);
    EXPECT_EQ(clock.Latest(), (kWrap + 0x20) * kMillisecond);
}

TEST(ServerClock, AnEventFromJustBeforeTheWrapStaysBeforeIt) {
    ServerClock clock;
    clock.ToNanoseconds(0xFFFFFFF0);
    clock.ToNanoseconds(0x05);
    EXPECT_EQ(clock.ToNanoseconds(0xFFFFFFF8), 0xFFFFFFF8 * kMillisecond);
}

}  // namespace
}  // namespace pellimor::platform::x11
