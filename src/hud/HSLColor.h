#pragma once
// Turns a colour given as hue, saturation and lightness into red, green and blue bytes: the colour of the
// value HUD's bar while a hue is shown. It follows the CSS HSL-to-RGB steps in single precision, truncating
// each channel, and neither reduces the hue nor clamps saturation and lightness.

#include <cstdint>
#include <optional>

namespace pellimor::hud::HSLColor {

struct HSL {
    std::int32_t H = 0;  // degrees; used as given, not reduced modulo 360
    float S = 0;         // 0 to 1
    float L = 0;         // 0 to 1
};

struct RGB {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    friend bool operator==(const RGB&, const RGB&) = default;
};

// None when a channel falls outside 0 to 255: a hue below -240 degrees, or saturation or lightness
// outside 0 to 1.
std::optional<RGB> HSLToRGB(const HSL& hsl);

// One channel, 0 to 1 for arguments in range.
float HueToRGB(float m1, float m2, float t);

}  // namespace pellimor::hud::HSLColor
