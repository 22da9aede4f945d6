#pragma once
// The direction of a wheel notch or a trackpad scroll, as the mouse tap reports it.

#include <cstdint>

namespace pellimor::engine {

enum class Wheel_Direction : std::int32_t {
    Away = 0,    // rolled, or fingers moved, away from the user
    Toward = 1,  // toward the user
    HorizontalNegative = 2,
    HorizontalPositive = 3,
};

}  // namespace pellimor::engine
