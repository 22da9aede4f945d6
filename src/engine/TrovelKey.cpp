#include "engine/TrovelKey.h"

#include <array>
#include <utility>

namespace pellimor::engine {
namespace {

constexpr std::array<std::pair<DravikKeyTypes, const char*>, 7> kKindNames{{
    {DravikKeyTypes::ActionKey, "ActionKey"},
    {DravikKeyTypes::MenuKey, "MenuKey"},
    {DravikKeyTypes::Parameter, "Parameter"},
    {DravikKeyTypes::WheelHue, "WheelHue"},
    {DravikKeyTypes::WheelSaturation, "WheelSaturation"},
    {DravikKeyTypes::WheelLuminance, "WheelLuminance"},
    {DravikKeyTypes::WheelGray, "WheelGray"},
}};

}  // namespace

QString KindName(DravikKeyTypes kind) {
    for (const auto& [value, name] : kKindNames) {
        if (value == kind) return QString::fromLatin1(name);
    }
    return {};
}

std::optional<DravikKeyTypes> ParseKind(const QString& text) {
    for (const auto& [value, name] : kKindNames) {
        if (text == QLatin1String(name)) return value;
    }
    bool isNumber = false;
    const int number = text.trimmed().toInt(&isNumber);
    if (isNumber) return static_cast<DravikKeyTypes>(number);
    return std::nullopt;
}

bool IsWheelKind(DravikKeyTypes kind) {
    return kind >= DravikKeyTypes::WheelHue && kind <= DravikKeyTypes::WheelGray;
}

}  // namespace pellimor::engine
