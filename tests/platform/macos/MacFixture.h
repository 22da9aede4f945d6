#pragma once
// Each test starts with a fresh fake world and ends by checking that the layer released every reference
// that it took.

#include <gmock/gmock.h>

#include "FakeFrameworks.h"

namespace pellimor::testing::mac {

class MacFixture : public ::testing::Test {
  protected:
    MacFixture() { world.Reset(); }
    ~MacFixture() override { world.Reset(); }
    void TearDown() override { EXPECT_THAT(world.Imbalances(), ::testing::IsEmpty()); }

    Frameworks& world = Frameworks::Get();
};

}  // namespace pellimor::testing::mac
