#pragma once
// One function builds each command line that goes to the plug-in; the words are those of LinkWords.h.
// Numbers are written in the invariant form whatever the user's locale. A line built from stored or received
// text that would change its own fields or add a line (a TAB, CR or LF inside a name) is not built.

#include <QString>

#include <optional>
#include <utility>

#include "engine/Action.h"
#include "engine/Decimal.h"
#include "engine/TrovelKey.h"

namespace pellimor::engine::lines {

QString ParamKeyDown(const QString& param);
QString ColourKeyDown(DravikKeyTypes kind);
QString ParamKeyUp(const QString& maskingTool);
QString ParamWord(const QString& param, const QString& word);  // a value request or a reset
QString StepWord(bool hslMode, const QString& param, const QString& word);
QString HSLReset(DravikKeyTypes kind, const QString& param);
QString ParamDelta(const QString& param, const Decimal& delta);
QString HotKeyDecrease(const QString& param, const Decimal& step);
QString HSLDelta(DravikKeyTypes kind, const QString& param, const Decimal& delta);
QString AppReady();
QString EnabledState(bool enabled);

// The tool word and the sub-tool word of a masking tool; both empty for a code that names no tool.
std::pair<QString, QString> ToolWords(MaskingToolTypes tool);

// A masking tool started with one of the three masking options.
QString StartMaskingTool(const QString& option, MaskingToolTypes tool);

// A masking preset that a line can carry: a name with no TAB, CR or LF in it. The menus offer no other.
bool IsUsableMaskingPreset(const QString& preset);

// Lines from an action's stored texts: none, with the reason, when a text would break the line apart.
struct Checked {
    std::optional<QString> line;
    QString refusal;
};
Checked Function(const LrFunction& function);
Checked DevelopPresetLine(const DevelopPreset& preset);
Checked MaskingPresetLine(const MaskingPreset& masking);
// A local preset applied to the mask being edited, with no tool of its own.
Checked CurrentMaskPresetLine(const QString& preset);

}  // namespace pellimor::engine::lines
