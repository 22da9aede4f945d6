#pragma once
// One record of the command table: a parameter or command of Lr, its key, its steps and its kind.

#include <QString>

#include <cstdint>
#include <optional>

#include "engine/Decimal.h"

namespace pellimor::engine {

// What holding a key of the record does.
enum class DravikKeyTypes : std::int32_t {
    ActionKey = 1,        // the modifier of the user's action keys
    MenuKey = 2,          // shows the quick menu
    Parameter = 3,        // steps the record's parameter
    WheelHue = 4,         // the colour wheel, on HSL option 0
    WheelSaturation = 5,  // option 1
    WheelLuminance = 6,   // option 2
    WheelGray = 7,        // option 3
};

// The member name, as definitions, command lines and replies carry it; empty for a value without a name.
QString KindName(DravikKeyTypes kind);
// A member name (letter case counting) or a decimal number; none for anything else.
std::optional<DravikKeyTypes> ParseKind(const QString& text);
bool IsWheelKind(DravikKeyTypes kind);

struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// The number format that the step-values page enforces on both steps; all zero when none was given.
struct GetNumberInfoStruct {
    Decimal Min;
    Decimal Max;
    bool IsInteger = false;
    std::int32_t Decimals = 0;
    friend bool operator==(const GetNumberInfoStruct&, const GetNumberInfoStruct&) = default;
};

struct TrovelKey {
    QString LrParam;
    QString Caption;
    QString DravikKey;  // name of the bound key; empty when none
    std::optional<Rgba> DisplayColor;
    Decimal DeltaChange;
    Decimal DeltaChangeShift;
    Decimal DefaultDeltaChange;
    Decimal DefaultDeltaChangeShift;
    QString IncreaseKey;
    QString DecreaseKey;
    DravikKeyTypes KeyType = DravikKeyTypes::Parameter;
    GetNumberInfoStruct NumberInfo;
};

}  // namespace pellimor::engine
