#pragma once
// The menu from which the user picks what an action key does: a develop preset or a masking tool with a
// masking preset, as the plug-in last listed them, or one of the built-in keyboard shortcuts and Lr
// functions. It is filled afresh each time it opens; each item carries a text tag that names its choice.

#include <QMenu>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "controls/MaskingTools.h"
#include "engine/Action.h"

namespace pellimor::editors {

using controls::LookOf;
using controls::MaskingToolLook;
using controls::MaskingTools;

namespace picker {
inline const QString DevelopTitle = QStringLiteral("Develop presets");
inline const QString ShortcutTitle = QStringLiteral("Keyboard shortcuts");
inline const QString FunctionTitle = QStringLiteral("Lr functions");
inline const QString MaskingTitle = QStringLiteral("Masking presets");
inline const QString NoDevelopPresets = QStringLiteral("No develop presets have come from Lr");
inline const QString NoMaskingPresets = QStringLiteral("No masking presets have come from Lr");
}  // namespace picker

// One choice of the menu: the kind with its part, and how the create-action button names it.
struct PickedAction {
    engine::Action action;  // only the kind and the part of that kind are set
    QString title;
};

// The masking preset as the user reads it: the last piece of its path.
QString MaskingPresetName(const QString& preset);
// The button's title for a masking tool with a preset: "Preset (Tool)".
QString MaskingChoiceTitle(const engine::MaskingPreset& masking);

// Empties the menu and fills it with the four entries: develop presets grouped as the plug-in listed them,
// the shortcut catalogue, the function catalogue with its one level of submenus, and each masking preset
// with every masking tool. Choosing an item calls picked.
void FillActionMenu(QMenu& menu, const std::vector<engine::DevelopPreset>& developPresets,
                    const QStringList& maskingPresets, std::function<void(const PickedAction&)> picked);

}  // namespace pellimor::editors
