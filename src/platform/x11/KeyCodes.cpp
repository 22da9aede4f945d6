#include "platform/x11/KeyCodes.h"

#include <algorithm>
#include <array>

namespace pellimor::platform::x11 {
namespace {

// By X keycode; the evdev key name of each position is in the comment.
constexpr std::array kPositions{
    KeyPosition{53, 9},     // ESC
    KeyPosition{18, 10},    // AE01  1
    KeyPosition{19, 11},    // AE02  2
    KeyPosition{20, 12},    // AE03  3
    KeyPosition{21, 13},    // AE04  4
    KeyPosition{23, 14},    // AE05  5
    KeyPosition{22, 15},    // AE06  6
    KeyPosition{26, 16},    // AE07  7
    KeyPosition{28, 17},    // AE08  8
    KeyPosition{25, 18},    // AE09  9
    KeyPosition{29, 19},    // AE10  0
    KeyPosition{27, 20},    // AE11  minus
    KeyPosition{24, 21},    // AE12  equal
    KeyPosition{51, 22},    // BKSP  the Mac's Delete
    KeyPosition{48, 23},    // TAB
    KeyPosition{12, 24},    // AD01  Q
    KeyPosition{13, 25},    // AD02  W
    KeyPosition{14, 26},    // AD03  E
    KeyPosition{15, 27},    // AD04  R
    KeyPosition{17, 28},    // AD05  T
    KeyPosition{16, 29},    // AD06  Y
    KeyPosition{32, 30},    // AD07  U
    KeyPosition{34, 31},    // AD08  I
    KeyPosition{31, 32},    // AD09  O
    KeyPosition{35, 33},    // AD10  P
    KeyPosition{33, 34},    // AD11  left bracket
    KeyPosition{30, 35},    // AD12  right bracket
    KeyPosition{36, 36},    // RTRN
    KeyPosition{59, 37},    // LCTL
    KeyPosition{0, 38},     // AC01  A
    KeyPosition{1, 39},     // AC02  S
    KeyPosition{2, 40},     // AC03  D
    KeyPosition{3, 41},     // AC04  F
    KeyPosition{5, 42},     // AC05  G
    KeyPosition{4, 43},     // AC06  H
    KeyPosition{38, 44},    // AC07  J
    KeyPosition{40, 45},    // AC08  K
    KeyPosition{37, 46},    // AC09  L
    KeyPosition{41, 47},    // AC10  semicolon
    KeyPosition{39, 48},    // AC11  quote
    KeyPosition{50, 49},    // TLDE  grave, left of 1 on ANSI keyboards
    KeyPosition{56, 50},    // LFSH
    KeyPosition{42, 51},    // BKSL
    KeyPosition{6, 52},     // AB01  Z
    KeyPosition{7, 53},     // AB02  X
    KeyPosition{8, 54},     // AB03  C
    KeyPosition{9, 55},     // AB04  V
    KeyPosition{11, 56},    // AB05  B
    KeyPosition{45, 57},    // AB06  N
    KeyPosition{46, 58},    // AB07  M
    KeyPosition{43, 59},    // AB08  comma
    KeyPosition{47, 60},    // AB09  period
    KeyPosition{44, 61},    // AB10  slash
    KeyPosition{60, 62},    // RTSH
    KeyPosition{67, 63},    // KPMU
    KeyPosition{58, 64},    // LALT  the Mac's Option
    KeyPosition{49, 65},    // SPCE
    KeyPosition{57, 66},    // CAPS
    KeyPosition{122, 67},   // FK01
    KeyPosition{120, 68},   // FK02
    KeyPosition{99, 69},    // FK03
    KeyPosition{118, 70},   // FK04
    KeyPosition{96, 71},    // FK05
    KeyPosition{97, 72},    // FK06
    KeyPosition{98, 73},    // FK07
    KeyPosition{100, 74},   // FK08
    KeyPosition{101, 75},   // FK09
    KeyPosition{109, 76},   // FK10
    KeyPosition{71, 77},    // NMLK  the Mac keypad's Clear sits there
    KeyPosition{89, 79},    // KP7
    KeyPosition{91, 80},    // KP8
    KeyPosition{92, 81},    // KP9
    KeyPosition{78, 82},    // KPSU
    KeyPosition{86, 83},    // KP4
    KeyPosition{87, 84},    // KP5
    KeyPosition{88, 85},    // KP6
    KeyPosition{69, 86},    // KPAD
    KeyPosition{83, 87},    // KP1
    KeyPosition{84, 88},    // KP2
    KeyPosition{85, 89},    // KP3
    KeyPosition{82, 90},    // KP0
    KeyPosition{65, 91},    // KPDL
    KeyPosition{10, 94},    // LSGT  the extra key of ISO keyboards
    KeyPosition{103, 95},   // FK11
    KeyPosition{111, 96},   // FK12
    KeyPosition{94, 97},    // AB11  JIS underscore
    KeyPosition{95, 103},   // JPCM  JIS keypad comma
    KeyPosition{76, 104},   // KPEN
    KeyPosition{62, 105},   // RCTL
    KeyPosition{75, 106},   // KPDV
    KeyPosition{61, 108},   // RALT
    KeyPosition{115, 110},  // HOME
    KeyPosition{126, 111},  // UP
    KeyPosition{116, 112},  // PGUP
    KeyPosition{123, 113},  // LEFT
    KeyPosition{124, 114},  // RGHT
    KeyPosition{119, 115},  // END
    KeyPosition{125, 116},  // DOWN
    KeyPosition{121, 117},  // PGDN
    KeyPosition{114, 118},  // INS   the Mac's Help sits there
    KeyPosition{117, 119},  // DELE  the Mac's forward delete
    KeyPosition{74, 121},   // MUTE
    KeyPosition{73, 122},   // VOL-
    KeyPosition{72, 123},   // VOL+
    KeyPosition{81, 125},   // KPEQ
    KeyPosition{160, 128},  // I128  mission control
    KeyPosition{104, 130},  // HNGL  the JIS Kana key reports as this
    KeyPosition{102, 131},  // HJCV  the JIS Eisu key reports as this
    KeyPosition{93, 132},   // AE13  JIS yen
    KeyPosition{55, 133},   // LWIN  the Mac's Command
    KeyPosition{54, 134},   // RWIN
    KeyPosition{110, 135},  // COMP  the PC menu key
    KeyPosition{114, 146},  // HELP
    KeyPosition{105, 191},  // FK13
    KeyPosition{107, 192},  // FK14
    KeyPosition{113, 193},  // FK15
    KeyPosition{106, 194},  // FK16
    KeyPosition{64, 195},   // FK17
    KeyPosition{79, 196},   // FK18
    KeyPosition{80, 197},   // FK19
    KeyPosition{90, 198},   // FK20
    KeyPosition{131, 212},  // I212  launchpad
    KeyPosition{177, 225},  // I225  search
    KeyPosition{145, 232},  // I232  brightness down
    KeyPosition{144, 233},  // I233  brightness up
};

constexpr bool KeycodesAscend() {
    return std::adjacent_find(kPositions.begin(), kPositions.end(),
                              [](const KeyPosition& a, const KeyPosition& b) { return a.x >= b.x; }) ==
           kPositions.end();
}
static_assert(KeycodesAscend(), "one row per X keycode, in ascending order");

constexpr auto kMacByX = [] {
    std::array<int, 256> byX{};
    byX.fill(-1);
    for (const auto& position : kPositions)
        byX[position.x] = position.mac;
    return byX;
}();

// The first row of a Mac code wins, so that posting uses the key a Mac keyboard reports.
constexpr auto kXByMac = [] {
    std::array<int, 256> byMac{};
    byMac.fill(-1);
    for (const auto& position : kPositions) {
        if (byMac[position.mac] < 0) byMac[position.mac] = position.x;
    }
    return byMac;
}();

struct ModifierKey {
    KeyCode key;
    std::optional<std::uint64_t> flag;
};
constexpr std::array<ModifierKey, 9> kModifierKeys{{
    {54, kCommandFlag},
    {55, kCommandFlag},
    {56, kShiftFlag},
    {57, std::nullopt},
    {58, kOptionFlag},
    {59, kControlFlag},
    {60, kShiftFlag},
    {61, kOptionFlag},
    {62, kControlFlag},
}};

const ModifierKey* FindModifierKey(KeyCode key) {
    const auto found = std::find_if(kModifierKeys.begin(), kModifierKeys.end(),
                                    [key](const ModifierKey& entry) { return entry.key == key; });
    return found == kModifierKeys.end() ? nullptr : &*found;
}

}  // namespace

std::span<const KeyPosition> KeyPositions() {
    return kPositions;
}

std::optional<KeyCode> MacKeyOf(XKeycode keycode) {
    const int mac = kMacByX[keycode];
    if (mac < 0) return std::nullopt;
    return static_cast<KeyCode>(mac);
}

std::optional<XKeycode> XKeycodeOf(KeyCode key) {
    if (key >= kXByMac.size() || kXByMac[key] < 0) return std::nullopt;
    return static_cast<XKeycode>(kXByMac[key]);
}

bool IsModifierKey(KeyCode key) {
    return FindModifierKey(key) != nullptr;
}

std::optional<std::uint64_t> FlagOfModifierKey(KeyCode key) {
    const ModifierKey* entry = FindModifierKey(key);
    return entry ? entry->flag : std::nullopt;
}

}  // namespace pellimor::platform::x11
