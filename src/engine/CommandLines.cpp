#include "engine/CommandLines.h"

#include "engine/LinkWords.h"

namespace pellimor::engine::lines {
namespace {

using namespace words;

bool BreaksAField(const QString& text) {
    return text.contains(u'\t') || text.contains(u'\r') || text.contains(u'\n');
}

Checked Refuse(const QString& what, QString text) {
    text.replace(u'\t', QStringLiteral("\\t"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\n', QStringLiteral("\\n"));
    return {std::nullopt, QStringLiteral("Not sent: %1 \"%2\" holds a tab or a line break.").arg(what, text)};
}

}  // namespace

bool IsUsableMaskingPreset(const QString& preset) {
    return !preset.isEmpty() && !BreaksAField(preset);
}

QString ParamKeyDown(const QString& param) {
    return ParamKeyDownWord + param;
}

QString ColourKeyDown(DravikKeyTypes kind) {
    return ColourKeyDownWord + KindName(kind);
}

QString ParamKeyUp(const QString& maskingTool) {
    return maskingTool == LocalToolWordC ? LocalToolKeyUpWord : ParamKeyUpWord;
}

QString ParamWord(const QString& param, const QString& word) {
    return param + WordSeparator + word;
}

QString StepWord(bool hslMode, const QString& param, const QString& word) {
    return (hslMode ? HSLStepWordPrefix : StepWordPrefix) + WordSeparator + param + Tab + word;
}

QString HSLReset(DravikKeyTypes kind, const QString& param) {
    return HSLResetPrefix + KindName(kind) + Tab + param;
}

QString ParamDelta(const QString& param, const Decimal& delta) {
    return ParamDeltaWord + param + Tab + delta.ToString();
}

QString HotKeyDecrease(const QString& param, const Decimal& step) {
    return ParamDeltaWord + param + DecreaseSeparator + step.ToString();
}

QString HSLDelta(DravikKeyTypes kind, const QString& param, const Decimal& delta) {
    return HSLDeltaWord + KindName(kind) + Tab + param + Tab + delta.ToString();
}

QString AppReady() {
    return AppReadyWord;
}

QString EnabledState(bool enabled) {
    return EnabledStateWord + (enabled ? EnabledWord : DisabledWord) + EnabledStateEnd;
}

std::pair<QString, QString> ToolWords(MaskingToolTypes tool) {
    switch (tool) {
        case MaskingToolTypes::Brush:
            return {ToolWord10, {}};
        case MaskingToolTypes::LinearGradient:
            return {ToolWord20, {}};
        case MaskingToolTypes::RadialGradient:
            return {LocalToolWordA, {}};
        case MaskingToolTypes::ColorRange:
            return {ToolWord40, SubToolWord40};
        case MaskingToolTypes::LuminanceRange:
            return {ToolWord40, SubToolWord50};
        case MaskingToolTypes::Subject:
            return {ToolWord60, SubToolWord60};
        case MaskingToolTypes::Sky:
            return {ToolWord60, SubToolWord70};
        case MaskingToolTypes::Background:
            return {ToolWord60, SubToolWord80};
        case MaskingToolTypes::Objects:
            return {ToolWord60, SubToolWord90};
        case MaskingToolTypes::People:
            return {ToolWord60, SubToolWord100};
    }
    return {};
}

QString StartMaskingTool(const QString& option, MaskingToolTypes tool) {
    const auto [toolWord, subTool] = ToolWords(tool);
    return StartMaskingToolWord + option + Tab + toolWord + Tab + subTool;
}

Checked Function(const LrFunction& function) {
    if (BreaksAField(function.Command)) return Refuse(QStringLiteral("the function"), function.Command);
    return {function.Command, {}};
}

Checked DevelopPresetLine(const DevelopPreset& preset) {
    if (BreaksAField(preset.Name)) return Refuse(QStringLiteral("the develop preset"), preset.Name);
    if (BreaksAField(preset.Id)) return Refuse(QStringLiteral("the develop preset id"), preset.Id);
    return {ApplyDevelopPresetWord + preset.Name + Tab + preset.Id, {}};
}

Checked MaskingPresetLine(const MaskingPreset& masking) {
    if (BreaksAField(masking.Preset)) return Refuse(QStringLiteral("the masking preset"), masking.Preset);
    const auto [tool, subTool] = ToolWords(masking.Tool);
    return {ApplyMaskingPresetWord + tool + Tab + masking.Preset + Tab + subTool, {}};
}

Checked CurrentMaskPresetLine(const QString& preset) {
    if (BreaksAField(preset)) return Refuse(QStringLiteral("the masking preset"), preset);
    return {ApplyMaskingPresetWord + CurrentMaskToolWord + Tab + preset + Tab, {}};
}

}  // namespace pellimor::engine::lines
