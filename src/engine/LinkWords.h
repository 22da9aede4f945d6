#pragma once
// Every fixed word of the link to the plug-in inside Lr, in one place: the plug-in must speak the same texts.
// Commands go out as one line each, ended by CommandTerminator; replies come back as lines of TAB-separated
// fields. docs/protocol.md describes both directions.

#include <QString>

namespace pellimor::engine::words {

// Framing
inline const QString CommandTerminator = QStringLiteral("\r\n");
inline const QString LinkEncoding = QStringLiteral("UTF-8");
inline constexpr char16_t Tab = u'\t';

// Held keys and steps
inline const QString ParamKeyDownWord = QStringLiteral("begin-editing: ");
inline const QString ColourKeyDownWord = QStringLiteral("show: ");
inline const QString ParamKeyUpWord = QStringLiteral("end-editing-main");
inline const QString LocalToolKeyUpWord = QStringLiteral("end-editing-mask");
inline const QString WordSeparator = QStringLiteral(" = ");
inline const QString RefreshWord = QStringLiteral("?");
inline const QString ResetWord = QStringLiteral("reset");
inline const QString StepWordPrefix = QStringLiteral("nudge-param");
inline const QString HSLStepWordPrefix = QStringLiteral("nudge-hsl-band");
inline const QString IncreaseWord = QStringLiteral("+");
inline const QString DecreaseWord = QStringLiteral("-");
inline const QString HSLResetPrefix = QStringLiteral("reset-hsl: ");
inline const QString ParamDeltaWord = QStringLiteral("adjust-param: ");
inline const QString DecreaseSeparator = QStringLiteral("\t-");
inline const QString HSLDeltaWord = QStringLiteral("adjust-hsl-band: ");

// Words that choose a branch of the step handling and never reach the link.
inline const QString UpStepWord = QStringLiteral("++");
inline const QString DownStepWord = QStringLiteral("--");
inline const QString HSLResetWord = QStringLiteral("hslreset");
// The parameter that never takes steps, resets or value requests: the action key's own record.
inline const QString ExcludedParam = QStringLiteral("doaction");

// Action keys
inline const QString ApplyDevelopPresetWord = QStringLiteral("use-develop-preset: ");
inline const QString ApplyMaskingPresetWord = QStringLiteral("apply-masking-preset: ");

// Masking tools, as the plug-in names them and reports the current one.
inline const QString ToolWord10 = QStringLiteral("brush");
inline const QString ToolWord20 = QStringLiteral("graduated-mask");
inline const QString LocalToolWordA = QStringLiteral("circular");  // also the tool word of code 30
inline const QString LocalToolWordB = QStringLiteral("graduated-filter");
inline const QString LocalToolWordC = QStringLiteral("brushmask");
inline const QString ToolWord40 = QStringLiteral("rangemask");
inline const QString SubToolWord40 = QStringLiteral("color");
inline const QString SubToolWord50 = QStringLiteral("luminance");
inline const QString ToolWord60 = QStringLiteral("auto-select");
inline const QString SubToolWord60 = QStringLiteral("subject");
inline const QString SubToolWord70 = QStringLiteral("sky");
inline const QString SubToolWord80 = QStringLiteral("background");
inline const QString SubToolWord90 = QStringLiteral("objects");
inline const QString SubToolWord100 = QStringLiteral("people");

// The quick menu: a masking tool started for a new mask or to add to or subtract from the current one, and
// a local preset applied to the mask being edited.
inline const QString StartMaskingToolWord = QStringLiteral("start-masking: ");
inline const QString NewMaskOption = QStringLiteral("new");
inline const QString AddToMaskOption = QStringLiteral("add");
inline const QString SubtractFromMaskOption = QStringLiteral("subtract");
inline const QString CurrentMaskToolWord = QStringLiteral("mask");

// State, settings and requests
inline const QString AppReadyWord = QStringLiteral("companion-ready");
inline const QString EnabledStateWord = QStringLiteral("show-message: Pellimor (");
inline const QString EnabledWord = QStringLiteral("keys are on");
inline const QString DisabledWord = QStringLiteral("keys are suspended");
inline const QString EnabledStateEnd = QStringLiteral(")");
inline const QString PresetsInCatalogOn = QStringLiteral("set presets-catalogue: 1");
inline const QString PresetsInCatalogOff = QStringLiteral("set presets-catalogue: 0");
inline const QString RevealPanelsOn = QStringLiteral("set reveal-panels: 1");
inline const QString RevealPanelsOff = QStringLiteral("set reveal-panels: 0");
inline const QString ConstrainCropOn = QStringLiteral("set constrain-crop: 1");
inline const QString ConstrainCropOff = QStringLiteral("set constrain-crop: 0");
inline const QString MaskingPresetsRequest = QStringLiteral("fetch-masking-presets");
inline const QString DevelopPresetsRequest = QStringLiteral("fetch-develop-presets");

// Replies
inline constexpr char16_t ReplyTerminator = u'\n';
inline const QString EndWord = QStringLiteral("ENDLIST");
inline const QString ParamWord = QStringLiteral("param");
inline const QString ModuleWord = QStringLiteral("inmodule");
inline const QString MaskingWord = QStringLiteral("tool");
inline const QString LocalPresetsWord = QStringLiteral("localpresets");
inline const QString DevelopPresetsWord = QStringLiteral("developpresets");
inline const QString HSLWord = QStringLiteral("HSL");
inline const QString ShowWindowWord = QStringLiteral("reveal");
inline const QString ExitWord = QStringLiteral("EXIT");
inline const QString QuitText = QStringLiteral("QUITNOW\n");

// Caption suffixes of a band's parameter, by HSL option.
inline const QString HSLOptionSuffixes[] = {QStringLiteral(" Hue"), QStringLiteral(" Saturation"),
                                            QStringLiteral(" Luminance"), QStringLiteral(" B&W")};

}  // namespace pellimor::engine::words
