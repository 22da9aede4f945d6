#pragma once
// One action key: a key and a modifier bound to a keyboard shortcut, an Lr function, a develop preset, or
// a masking tool with a masking preset.

#include <QString>

#include <cstdint>

#include "engine/ActionCatalogue.h"
#include "engine/ModifierKeys.h"

namespace pellimor::engine {

enum class ActionTypes : std::int32_t {
    None = 0,
    MaskingTool = 5,
    DevelopPreset = 10,
    KeyboardShortcut = 20,
    LrFunction = 30,
};

// The masking tools of Lr that an action can start.
enum class MaskingToolTypes : std::int32_t {
    Brush = 10,
    LinearGradient = 20,
    RadialGradient = 30,
    ColorRange = 40,
    LuminanceRange = 50,
    Subject = 60,
    Sky = 70,
    Background = 80,
    Objects = 90,
    People = 100,
};

struct MaskingPreset {
    MaskingToolTypes Tool = MaskingToolTypes::Brush;
    QString Preset;
    friend bool operator==(const MaskingPreset&, const MaskingPreset&) = default;
};

// A develop preset as the plug-in lists it.
struct DevelopPreset {
    QString Group;
    QString Name;
    QString Id;
    friend bool operator==(const DevelopPreset&, const DevelopPreset&) = default;
};

struct Action {
    QString Key;
    ModifierKeyTypes Modifier = ModifierKeyTypes::None;
    ActionTypes Kind = ActionTypes::None;
    KeyboardShortCut Shortcut;
    DevelopPreset Preset;
    MaskingPreset Masking;
    LrFunction Function;
    bool Editing = false;  // set by the editor on the copy it edits; never stored

    // How the editor names the action that already holds a key.
    QString ToString() const;
    friend bool operator==(const Action&, const Action&) = default;
};

}  // namespace pellimor::engine
