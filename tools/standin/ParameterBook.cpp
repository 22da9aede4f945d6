/*
 * Keeps a current value for each parameter name that is asked for and applies changes to it. Entry
 * creates a parameter on first use with the range that RangeOf finds, and Add, Nudge and Reset
 * pass their new value through Store, which clamps and rounds it. The wheel's values are read from
 * the same entries, so a changed band shows up in both kinds of answer. Entries live in a std::map
 * and are not removed, so a returned reference stays valid while other names are added, though its
 * value follows later changes.
 */
#include "ParameterBook.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace pellimor::standin {
namespace {

// Removed only to look up the range: "local_Exposure" uses the row of Exposure, but its entry is
// stored under the full name and so has a value of its own.
const QString kLocalPrefix = QStringLiteral("local_");

// The text must be a valid decimal, because the parse result is dereferenced unchecked. It is
// meant for the literals in this file, not for text from a connection.
Decimal D(const char* text) {
    return *Decimal::Parse(QString::fromLatin1(text));
}

// Numbers are kept as text so that a step such as 0.05 becomes an exact Decimal and does not pass
// through binary floating point.
struct RangeRow {
    const char* name;
    const char* min;
    const char* max;
    const char* initial;
    int decimals;
    const char* nudge;
};

// Lr's sliders of the develop module: lowest, highest, default, shown decimals, the step of one nudge.
constexpr RangeRow kRanges[] = {
    {"Temperature", "2000", "50000", "5500", 0, "50"},
    {"Tint", "-150", "150", "0", 0, "1"},
    {"Exposure", "-5", "5", "0", 2, "0.05"},
    {"Contrast", "-100", "100", "0", 0, "1"},
    {"Highlights", "-100", "100", "0", 0, "1"},
    {"Shadows", "-100", "100", "0", 0, "1"},
    {"Whites", "-100", "100", "0", 0, "1"},
    {"Blacks", "-100", "100", "0", 0, "1"},
    {"Texture", "-100", "100", "0", 0, "1"},
    {"Clarity", "-100", "100", "0", 0, "1"},
    {"Dehaze", "-100", "100", "0", 0, "1"},
    {"Vibrance", "-100", "100", "0", 0, "1"},
    {"Saturation", "-100", "100", "0", 0, "1"},
    {"CropAngle", "-45", "45", "0", 2, "0.1"},
    {"RemoveChromaticFringe", "0", "1", "0", 0, "1"},
    {"LensProfileDistortionScale", "0", "200", "100", 0, "1"},
    {"LensProfileVignettingScale", "0", "200", "100", 0, "1"},
    {"CurveRefineSaturation", "0", "200", "100", 0, "1"},
    {"SplitToningShadowHue", "0", "359", "0", 0, "1"},
    {"SplitToningShadowSaturation", "0", "100", "0", 0, "1"},
    {"ColorGradeMidtoneHue", "0", "359", "0", 0, "1"},
    {"ColorGradeMidtoneSat", "0", "100", "0", 0, "1"},
    {"SplitToningHighlightHue", "0", "359", "0", 0, "1"},
    {"SplitToningHighlightSaturation", "0", "100", "0", 0, "1"},
    {"ColorGradeGlobalHue", "0", "359", "0", 0, "1"},
    {"ColorGradeGlobalSat", "0", "100", "0", 0, "1"},
    {"ColorGradeBlending", "0", "100", "50", 0, "1"},
    {"Sharpness", "0", "150", "40", 0, "1"},
    {"SharpenRadius", "0.5", "3", "1.0", 1, "0.1"},
    {"SharpenDetail", "0", "100", "25", 0, "1"},
    {"SharpenEdgeMasking", "0", "100", "0", 0, "1"},
    {"LuminanceSmoothing", "0", "100", "0", 0, "1"},
    {"LuminanceNoiseReductionDetail", "0", "100", "50", 0, "1"},
    {"LuminanceNoiseReductionContrast", "0", "100", "0", 0, "1"},
    {"ColorNoiseReduction", "0", "100", "25", 0, "1"},
    {"ColorNoiseReductionDetail", "0", "100", "50", 0, "1"},
    {"ColorNoiseReductionSmoothness", "0", "100", "50", 0, "1"},
    {"PerspectiveRotate", "-10", "10", "0", 1, "0.1"},
    {"PerspectiveScale", "50", "150", "100", 0, "1"},
    {"PerspectiveX", "-100", "100", "0", 1, "0.1"},
    {"PerspectiveY", "-100", "100", "0", 1, "0.1"},
    {"LensVignettingMidpoint", "0", "100", "50", 0, "1"},
    {"DefringePurpleAmount", "0", "20", "0", 0, "1"},
    {"DefringePurpleHueLo", "0", "100", "30", 0, "1"},
    {"DefringePurpleHueHi", "0", "100", "70", 0, "1"},
    {"DefringeGreenAmount", "0", "20", "0", 0, "1"},
    {"DefringeGreenHueLo", "0", "100", "40", 0, "1"},
    {"DefringeGreenHueHi", "0", "100", "60", 0, "1"},
    {"PostCropVignetteStyle", "1", "3", "1", 0, "1"},
    {"PostCropVignetteMidpoint", "0", "100", "50", 0, "1"},
    {"PostCropVignetteFeather", "0", "100", "50", 0, "1"},
    {"PostCropVignetteHighlightContrast", "0", "100", "0", 0, "1"},
    {"GrainAmount", "0", "100", "0", 0, "1"},
    {"GrainSize", "0", "100", "25", 0, "1"},
    {"GrainFrequency", "0", "100", "50", 0, "1"},
};

// A whole slider of -100 to 100 that starts in the middle: most of Lr's, and the bands' options.
ParameterRange CommonRange() {
    return {D("-100"), D("100"), D("0"), 0, D("1")};
}
// Any other parameter: the common range, with the precision that its steps bring.
ParameterRange UnknownRange() {
    return {D("-100"), D("100"), D("0"), std::nullopt, D("1")};
}

// The position in this array is the band number, and WheelValues lists its values in the same
// order. Each colour is also the ending of a parameter name, so both order and spelling matter.
constexpr const char* kBandColours[kBandCount] = {"Red",  "Orange", "Yellow", "Green",
                                                  "Aqua", "Blue",   "Purple", "Magenta"};

struct WheelOption {
    DravikKeyTypes kind;
    const char* prefix;
};
constexpr WheelOption kWheelOptions[] = {
    {DravikKeyTypes::WheelHue, "HueAdjustment"},
    {DravikKeyTypes::WheelSaturation, "SaturationAdjustment"},
    {DravikKeyTypes::WheelLuminance, "LuminanceAdjustment"},
    {DravikKeyTypes::WheelGray, "GrayMixer"},
};

// Null means that the kind has no bands; BandParameter and WheelValues turn that into an empty
// result.
const char* PrefixOf(DravikKeyTypes kind) {
    for (const auto& option : kWheelOptions) {
        if (option.kind == kind) return option.prefix;
    }
    return nullptr;
}

// Indexed by the number of decimals to add or drop, from 0 to 9.
constexpr std::int64_t kPowersOfTen[] = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000,
};

// Lr keeps a slider at its own precision: half a unit of the last decimal rounds away from zero.
Decimal RoundTo(const Decimal& value, int decimals) {
    // Only the scale grows and the number stays the same: 5 with two decimals becomes 500 units,
    // written 5.00.
    if (value.Scale() <= decimals) {
        return Decimal::FromUnits(value.Units() * kPowersOfTen[decimals - value.Scale()], decimals);
    }
    // Integer division cuts toward zero, then half or more moves one unit outward. For -0.125 at
    // two decimals, -125 units divided by 10 give -12 with a rest of -5, and the result is -0.13.
    // The sign comes from the value and not from the quotient, because -0.5 at no decimals has a
    // quotient of 0 and must still become -1.
    const std::int64_t divisor = kPowersOfTen[value.Scale() - decimals];
    std::int64_t whole = value.Units() / divisor;
    const std::int64_t rest = value.Units() % divisor;
    if (std::llabs(rest) * 2 >= divisor) whole += value.Units() < 0 ? -1 : 1;
    return Decimal::FromUnits(whole, decimals);
}

}  // namespace

ParameterBook::ParameterBook() = default;

ParameterRange ParameterBook::RangeOf(const QString& name) {
    const QString global = name.startsWith(kLocalPrefix) ? name.mid(kLocalPrefix.size()) : name;
    for (const RangeRow& row : kRanges) {
        if (global == QLatin1String(row.name)) {
            // The default is brought to the row's decimals here, so an untouched parameter already
            // has the precision of a changed one: Exposure starts at 0.00.
            return {D(row.min), D(row.max), RoundTo(D(row.initial), row.decimals), row.decimals,
                    D(row.nudge)};
        }
    }
    // Band parameters have no rows of their own; they are recognised by prefix and colour.
    if (WheelKindOf(global)) return CommonRange();
    return UnknownRange();
}

// Joins prefix and colour, so WheelHue with band 7 gives HueAdjustmentMagenta. A band outside 0 to
// 7 gives none.
std::optional<QString> ParameterBook::BandParameter(DravikKeyTypes kind, int band) {
    const char* prefix = PrefixOf(kind);
    if (!prefix || band < 0 || band >= kBandCount) return std::nullopt;
    return QString::fromLatin1(prefix) + QString::fromLatin1(kBandColours[band]);
}

// The reverse of BandParameter: it compares the whole name with the combinations of prefix and
// colour, so a prefix alone or one with another ending gives none.
std::optional<DravikKeyTypes> ParameterBook::WheelKindOf(const QString& name) {
    for (const auto& option : kWheelOptions) {
        for (const char* colour : kBandColours) {
            if (name == QString::fromLatin1(option.prefix) + QString::fromLatin1(colour)) return option.kind;
        }
    }
    return std::nullopt;
}

Parameter& ParameterBook::Entry(const QString& name) {
    auto found = parameters_.find(name);
    if (found == parameters_.end()) {
        const ParameterRange range = RangeOf(name);
        found = parameters_.emplace(name, Parameter{name, range.initial, range}).first;
    }
    return found->second;
}

// Clamping comes before rounding: Exposure at 4.98 plus 0.05 is 5.03, is held at 5 and stored as
// 5.00. Without fixed decimals the scale is taken from the unclamped value, so 100.25 is stored as
// 100.00 rather than losing its decimals at the limit.
const Parameter& ParameterBook::Store(Parameter& parameter, const Decimal& value) {
    const ParameterRange& range = parameter.range;
    const Decimal clamped = std::clamp(value, range.min, range.max);
    // Without a precision of Lr's own, a clamped value keeps the precision of the steps.
    parameter.value = RoundTo(clamped, range.decimals.value_or(value.Scale()));
    return parameter;
}

const Parameter& ParameterBook::Get(const QString& name) {
    return Entry(name);
}

const Parameter& ParameterBook::Add(const QString& name, const Decimal& delta) {
    Parameter& parameter = Entry(name);
    return Store(parameter, parameter.value + delta);
}

const Parameter& ParameterBook::Nudge(const QString& name, bool up) {
    Parameter& parameter = Entry(name);
    const Decimal step = parameter.range.nudge;
    return Store(parameter, up ? parameter.value + step : parameter.value - step);
}

// Goes through Store like other changes, so a default is stored with the same precision rules.
const Parameter& ParameterBook::Reset(const QString& name) {
    Parameter& parameter = Entry(name);
    return Store(parameter, parameter.range.initial);
}

// Reading goes through Get, which creates missing bands at their default. After one call the eight
// bands of that kind are therefore among the parameters in Seen.
std::optional<std::array<int, kBandCount>> ParameterBook::WheelValues(DravikKeyTypes kind) {
    if (!PrefixOf(kind)) return std::nullopt;
    std::array<int, kBandCount> values{};
    for (int band = 0; band < kBandCount; ++band) {
        // The bands are whole sliders, so the value is its own whole number.
        const Parameter& parameter = Get(*BandParameter(kind, band));
        values[static_cast<std::size_t>(band)] = static_cast<int>(RoundTo(parameter.value, 0).Units());
    }
    return values;
}

}  // namespace pellimor::standin
