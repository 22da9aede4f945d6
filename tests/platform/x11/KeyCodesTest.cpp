#include <gmock/gmock.h>

#include <set>

#include "engine/KeyNames.h"
#include "platform/x11/KeyCodes.h"

namespace pellimor::platform::x11 {
namespace {

// Every key of a Mac keyboard has its place on an X keyboard, except Fn, which X never sees.
TEST(KeyPositions, CoverEveryNamedMacKeyButFn) {
    constexpr KeyCode kFunction = 63;
    std::vector<KeyCode> unplaced;
    for (const auto& entry : engine::keynames::All()) {
        if (entry.code != kFunction && !XKeycodeOf(entry.code)) unplaced.push_back(entry.code);
    }
    // The newer keyboards' keys that no X keycode reports.
    EXPECT_THAT(unplaced, ::testing::ElementsAre(176, 178, 179));
}

TEST(KeyPositions, TranslateBothWaysAndPostTheKeyAMacReports) {
    std::set<KeyCode> posted;
    for (const KeyPosition& position : KeyPositions()) {
        SCOPED_TRACE(position.x);
        EXPECT_EQ(MacKeyOf(position.x), position.mac);
        const auto back = XKeycodeOf(position.mac);
        ASSERT_TRUE(back);
        EXPECT_EQ(MacKeyOf(*back), position.mac);
        posted.insert(position.mac);
    }
    // The PC's Insert and the Help key share the Mac's Help; the one that is posted is the one in its place.
    EXPECT_EQ(XKeycodeOf(114), 118);
    EXPECT_EQ(MacKeyOf(146), 114);
}

TEST(KeyPositions, PlaceTheLettersAsOnAnAnsiKeyboard) {
    const std::vector<std::pair<KeyCode, XKeycode>> places{
        {0, 38},  {1, 39},  {6, 52}, {12, 24}, {14, 26},   {36, 36},   {48, 23},   {49, 65},
        {50, 49}, {51, 22}, {53, 9}, {10, 94}, {117, 119}, {123, 113}, {126, 111}, {122, 67}};
    for (const auto& [mac, x] : places) {
        SCOPED_TRACE(mac);
        EXPECT_EQ(XKeycodeOf(mac), x);
    }
    EXPECT_FALSE(MacKeyOf(107));  // Print Screen: no Mac has it
}

TEST(ModifierKeys, AreTheMacsFlagKeysWithTheirFlags) {
    const std::vector<std::pair<KeyCode, std::optional<std::uint64_t>>> modifiers{
        {54, kCommandFlag}, {55, kCommandFlag}, {56, kShiftFlag},  {57, std::nullopt}, {58, kOptionFlag},
        {59, kControlFlag}, {60, kShiftFlag},   {61, kOptionFlag}, {62, kControlFlag}};
    for (const auto& [key, flag] : modifiers) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(IsModifierKey(key));
        EXPECT_EQ(FlagOfModifierKey(key), flag);
    }
    EXPECT_FALSE(IsModifierKey(0));
    EXPECT_FALSE(IsModifierKey(53));
}

}  // namespace
}  // namespace pellimor::platform::x11
