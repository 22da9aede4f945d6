#include "Presets.h"

namespace pellimor::standin {

QStringList MaskingPresetNames() {
    // Not in order: the program sorts them itself.
    return {QStringLiteral("Darken top edge"), QStringLiteral("Burn (Darken)"),
            QStringLiteral("Dodge (Lighten)"), QStringLiteral("Soften Skin"),
            QStringLiteral("Teeth Whitening"), QStringLiteral("Iris Enhance")};
}

std::vector<engine::DevelopPreset> DevelopPresets() {
    // Consecutive presets of one group form one submenu; the identifiers are Lr's own kind of text.
    const auto preset = [](const char* group, const char* name, const char* id) {
        return engine::DevelopPreset{QString::fromUtf8(group), QString::fromUtf8(name),
                                     QString::fromUtf8(id)};
    };
    return {
        preset("Colour", "Warm Afternoon", "3F2A8C1E-5B7D-4E19-A6C2-9D0F4B8E7A11"),
        preset("Colour", "Cool Shadows", "8E4B2D90-1C6A-4F3E-B7D5-2A9C0E6F4B22"),
        preset("Colour", "Faded Film", "C7D1E5A3-9F2B-4A6C-8E0D-5B3F1A7C9D33"),
        preset("Black & White", "High Contrast", "1A9E7C5B-3D2F-4B8A-9C6E-0F4D2B8A1E44"),
        preset("Black & White", "Soft Grey", "6B3F0D8E-2A4C-4E9B-A1D7-8C5E3F0B2A55"),
        preset("Portrait", "Gentle Skin", "9D5A2F7C-4E1B-4C3D-B8A6-1E7F9C2D5B66"),
        preset("Portrait", "Bright Eyes", "E2C8B4A6-7F3D-4D1E-9A5B-6C0E8D4F3A77"),
    };
}

}  // namespace pellimor::standin
