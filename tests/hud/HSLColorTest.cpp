#include <gmock/gmock.h>

#include "hud/HSLColor.h"

namespace pellimor::hud {
namespace {

using HSLColor::HSL;
using HSLColor::RGB;

TEST(HSLColor, ConvertsAsTheBarNeedsItTruncatingEachChannel) {
    const struct {
        HSL hsl;
        RGB rgb;
    } cases[] = {
        {{0, 0, 0.5f}, {127, 127, 127}},  // grey: 127.5 truncated
        {{0, 1, 0.5f}, {255, 0, 0}},         {{60, 1, 0.5f}, {255, 255, 0}},
        {{120, 1, 0.5f}, {0, 255, 0}},       {{240, 1, 0.5f}, {0, 0, 255}},
        {{360, 1, 0.5f}, {255, 0, 0}},     // a full turn is red again
        {{0, 0.8f, 0.4f}, {183, 20, 20}},  // the HUD's hue bar; rounding would give 184
        {{100, 0.8f, 0.4f}, {74, 183, 20}},  {{120, 0.8f, 0.4f}, {20, 183, 20}},
        {{-100, 0.8f, 0.4f}, {74, 20, 183}},  // a negative hue wraps once
        {{260, 0.8f, 0.4f}, {74, 20, 183}},  {{30, 0.5f, 0.5f}, {191, 127, 63}},
        {{200, 0.7f, 0}, {0, 0, 0}},         {{0, 0.5f, 1}, {255, 255, 255}},
        {{0, 0.8f, 1}, {254, 255, 255}},  // single precision leaves the top just below 1
    };
    for (const auto& [hsl, rgb] : cases) {
        EXPECT_EQ(HSLColor::HSLToRGB(hsl), rgb) << hsl.H << " " << hsl.S << " " << hsl.L;
    }
}

TEST(HSLColor, GivesNothingForAChannelOutsideTheBytes) {
    EXPECT_EQ(HSLColor::HSLToRGB({-241, 1, 0.5f}), std::nullopt);
    EXPECT_EQ(HSLColor::HSLToRGB({0, 0, 1.5f}), std::nullopt);
    EXPECT_EQ(HSLColor::HSLToRGB({0, 0, -0.1f}), std::nullopt);
    EXPECT_NE(HSLColor::HSLToRGB({-240, 1, 0.5f}), std::nullopt);
}

}  // namespace
}  // namespace pellimor::hud
