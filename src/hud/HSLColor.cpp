/*
 * Computes two bounds from saturation and lightness, then reads each channel off the same curve
 * with the hue shifted by a third of a turn; one channel out of range voids the whole colour.
 */
#include "hud/HSLColor.h"

#include <cmath>

namespace pellimor::hud::HSLColor {
namespace {

constexpr float kFullChannel = 255.0f;

std::optional<std::uint8_t> ToByte(float channel) {
    const float truncated = std::trunc(kFullChannel * channel);
    // Written as a negated test so that NaN fails too; it must precede the cast, which is
    // undefined out of range. 0.5 gives 127.5, stored as 127.
    if (!(truncated >= 0.0f && truncated <= kFullChannel)) return std::nullopt;
    return static_cast<std::uint8_t>(truncated);
}

}  // namespace

float HueToRGB(float m1, float m2, float t) {
    // One turn is enough for hues of 0 to 360, where t lies between -1/3 and 4/3.
    if (t < 0.0f) t += 1.0f;
    if (t > 1.0f) t -= 1.0f;
    if (6.0f * t < 1.0f) return m1 + (m2 - m1) * 6.0f * t;
    if (2.0f * t < 1.0f) return m2;
    if (3.0f * t < 2.0f) return static_cast<float>(m1 + (m2 - m1) * (2.0 / 3.0 - t) * 6.0);
    return m1;
}

std::optional<RGB> HSLToRGB(const HSL& hsl) {
    if (hsl.S == 0.0f) {
        const auto grey = ToByte(hsl.L);
        if (!grey) return std::nullopt;
        return RGB{*grey, *grey, *grey};
    }
    const float h = static_cast<float>(hsl.H / 360.0);
    const float m2 = hsl.L < 0.5f ? hsl.L * (1.0f + hsl.S) : (hsl.L + hsl.S) - hsl.L * hsl.S;
    const float m1 = 2.0f * hsl.L - m2;
    const auto r = ToByte(HueToRGB(m1, m2, static_cast<float>(double{h} + 1.0 / 3.0)));
    const auto g = ToByte(HueToRGB(m1, m2, h));
    const auto b = ToByte(HueToRGB(m1, m2, static_cast<float>(double{h} - 1.0 / 3.0)));
    if (!r || !g || !b) return std::nullopt;
    return RGB{*r, *g, *b};
}

}  // namespace pellimor::hud::HSLColor
