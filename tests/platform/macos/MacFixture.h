#pragma once
// Each test starts with a fresh fake world and ends by checking that the layer released every reference
// that it took.

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <thread>

#include "FakeFrameworks.h"

namespace pellimor::testing::mac {

class MacFixture : public ::testing::Test {
  protected:
    MacFixture() { world.Reset(); }
    ~MacFixture() override { world.Reset(); }
    void TearDown() override { EXPECT_THAT(world.Imbalances(), ::testing::IsEmpty()); }

    Frameworks& world = Frameworks::Get();
};

// Waits, for a few seconds at most, until what the layer's access watch does on its own thread makes the
// condition hold; the main thread's events do not run meanwhile, as if the main thread were stuck.
inline bool WatchMakes(const std::function<bool()>& condition) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace pellimor::testing::mac
