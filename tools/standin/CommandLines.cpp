/*
 * Turns one line of text from the program into a typed Command. ReadCommand tests the line against
 * fixed words first, then against known prefixes, then against the catalogue's functions, and last
 * as a parameter name followed by a word. Once a prefix matches, the rest of the line goes to the
 * reader for that form, and a malformed rest gives UnknownLine at once instead of trying later
 * forms. Nothing here keeps state, so the result depends only on the line and on the constant
 * words and catalogue. KindOf goes the other way and gives a short label for a parsed command.
 */
#include "CommandLines.h"

#include <QStringList>

#include <optional>

#include "engine/ActionCatalogue.h"
#include "engine/LinkWords.h"

namespace pellimor::standin {
namespace {

namespace words = engine::words;

// An engaged but empty result means that the line was the prefix and nothing more. Callers must
// therefore still check the rest, as IsParameterName does.
std::optional<QString> After(const QString& line, const QString& prefix) {
    if (!line.startsWith(prefix)) return std::nullopt;
    return line.mid(prefix.size());
}

// Both an unreadable kind and a kind that is no colour key give none. StandinCore dereferences the
// wheel values for a kind without another check, so the band commands rely on this filter.
std::optional<DravikKeyTypes> WheelKind(const QString& text) {
    const auto kind = engine::ParseKind(text);
    if (!kind || !engine::IsWheelKind(*kind)) return std::nullopt;
    return kind;
}

// A tab separates fields, so a name that contains one means that the line had more fields than its
// form allows.
bool IsParameterName(const QString& text) {
    return !text.isEmpty() && !text.contains(words::Tab);
}

// Pairs the two lines that switch a setting with the name under which StandinCore stores it.
struct SettingLine {
    const QString& on;
    const QString& off;
    const char* name;
};
const SettingLine kSettings[] = {
    {words::PresetsInCatalogOn, words::PresetsInCatalogOff, "presets-catalogue"},
    {words::RevealPanelsOn, words::RevealPanelsOff, "reveal-panels"},
    {words::ConstrainCropOn, words::ConstrainCropOff, "constrain-crop"},
};

// Catalogue entries without a command text are skipped, since otherwise an empty line would count
// as a function.
bool IsFunction(const QString& line) {
    for (const engine::LrFunction& function : engine::catalogue::LrFunctions()) {
        if (!function.Command.isEmpty() && function.Command == line) return true;
    }
    return false;
}

// "param<TAB>amount", or "param<TAB>-amount" of the decrease hot key: the step is then taken down.
Command ReadDelta(const QString& rest) {
    // This form has to be looked for first: split at the tab alone, "Exposure<TAB>-0.05" would
    // also read as two fields. Cutting after the minus lets the step have a sign of its own:
    // "Exposure<TAB>-0.05" gives -0.05, while "Exposure<TAB>--0.05" parses -0.05 and negates it to
    // 0.05.
    const qsizetype decrease = rest.indexOf(words::DecreaseSeparator);
    if (decrease >= 0) {
        const QString param = rest.left(decrease);
        const auto step = Decimal::Parse(QStringView(rest).mid(decrease + words::DecreaseSeparator.size()));
        if (!IsParameterName(param) || !step) return UnknownLine{};
        return AdjustParam{param, -*step};
    }
    const QStringList fields = rest.split(words::Tab);
    if (fields.size() != 2 || !IsParameterName(fields[0])) return UnknownLine{};
    const auto delta = Decimal::Parse(fields[1]);
    if (!delta) return UnknownLine{};
    return AdjustParam{fields[0], *delta};
}

// Three fields: the kind, the parameter and a signed amount. Here a minus is simply part of the
// number, so -5 in the last field gives a delta of -5.
Command ReadBandDelta(const QString& rest) {
    const QStringList fields = rest.split(words::Tab);
    if (fields.size() != 3 || !IsParameterName(fields[1])) return UnknownLine{};
    const auto kind = WheelKind(fields[0]);
    const auto delta = Decimal::Parse(fields[2]);
    if (!kind || !delta) return UnknownLine{};
    return AdjustBand{*kind, fields[1], *delta};
}

Command ReadBandReset(const QString& rest) {
    const QStringList fields = rest.split(words::Tab);
    if (fields.size() != 2 || !IsParameterName(fields[1])) return UnknownLine{};
    const auto kind = WheelKind(fields[0]);
    if (!kind) return UnknownLine{};
    return ResetBand{*kind, fields[1]};
}

// "param<TAB>+" or "param<TAB>-".
Command ReadNudge(const QString& rest, bool band) {
    // The band flag does not affect the reading. It is passed on so that StandinCore can choose
    // between a wheel answer and a plain value answer.
    const QStringList fields = rest.split(words::Tab);
    if (fields.size() != 2 || !IsParameterName(fields[0])) return UnknownLine{};
    if (fields[1] == words::IncreaseWord) return NudgeParam{fields[0], true, band};
    if (fields[1] == words::DecreaseWord) return NudgeParam{fields[0], false, band};
    return UnknownLine{};
}

Command ReadParamWord(const QString& line) {
    // The last separator is used, so a name may contain the separator itself. A position of -1
    // means there is none and 0 means the name is empty; both are unknown.
    const qsizetype separator = line.lastIndexOf(words::WordSeparator);
    if (separator <= 0) return UnknownLine{};
    const QString param = line.left(separator);
    const QString word = line.mid(separator + words::WordSeparator.size());
    if (!IsParameterName(param)) return UnknownLine{};
    if (word == words::RefreshWord) return ValueRequest{param};
    if (word == words::ResetWord) return ResetParam{param};
    return UnknownLine{};
}

}  // namespace

// The order of the tests is part of the format: whole-line words, then prefixes, then functions,
// then the form without a prefix.
Command ReadCommand(const QString& line) {
    if (line == words::ParamKeyUpWord) return EndEditing{false};
    if (line == words::LocalToolKeyUpWord) return EndEditing{true};
    if (line == words::AppReadyWord) return AppReady{};
    if (line == words::MaskingPresetsRequest) return PresetsRequest{true};
    if (line == words::DevelopPresetsRequest) return PresetsRequest{false};
    // The state must match as a complete line, so any text between the state word and its end
    // other than the two known words falls through to the later tests.
    if (line == words::EnabledStateWord + words::EnabledWord + words::EnabledStateEnd)
        return EnabledState{true};
    if (line == words::EnabledStateWord + words::DisabledWord + words::EnabledStateEnd) {
        return EnabledState{false};
    }
    for (const SettingLine& setting : kSettings) {
        if (line == setting.on) return PluginSetting{QString::fromLatin1(setting.name), true};
        if (line == setting.off) return PluginSetting{QString::fromLatin1(setting.name), false};
    }

    if (const auto param = After(line, words::ParamKeyDownWord)) {
        if (!IsParameterName(*param)) return UnknownLine{};
        return BeginEditing{*param};
    }
    if (const auto kind = After(line, words::ColourKeyDownWord)) {
        const auto wheel = WheelKind(*kind);
        if (!wheel) return UnknownLine{};
        return ShowWheel{*wheel};
    }
    if (const auto rest = After(line, words::ParamDeltaWord)) return ReadDelta(*rest);
    if (const auto rest = After(line, words::HSLDeltaWord)) return ReadBandDelta(*rest);
    if (const auto rest = After(line, words::HSLResetPrefix)) return ReadBandReset(*rest);
    // The separator belongs to the prefix here, so a line that merely begins with the same letters
    // as the step word is not taken for a nudge.
    if (const auto rest = After(line, words::StepWordPrefix + words::WordSeparator))
        return ReadNudge(*rest, false);
    if (const auto rest = After(line, words::HSLStepWordPrefix + words::WordSeparator)) {
        return ReadNudge(*rest, true);
    }
    if (const auto rest = After(line, words::ApplyDevelopPresetWord)) {
        const QStringList fields = rest->split(words::Tab);
        // The name is required but the identifier may be empty. Splitting keeps empty fields, so a
        // line that ends in a tab still counts two fields.
        if (fields.size() != 2 || fields[0].isEmpty()) return UnknownLine{};
        return ApplyDevelopPreset{fields[0], fields[1]};
    }
    if (const auto rest = After(line, words::ApplyMaskingPresetWord)) {
        const QStringList fields = rest->split(words::Tab);
        // Only the number of fields is checked. An empty last field stands for no sub-tool, and
        // StandinCore then leaves it out of its message.
        if (fields.size() != 3) return UnknownLine{};
        return ApplyMaskingPreset{fields[0], fields[1], fields[2]};
    }
    if (const auto rest = After(line, words::StartMaskingToolWord)) {
        const QStringList fields = rest->split(words::Tab);
        if (fields.size() != 3 || fields[0].isEmpty() || fields[1].isEmpty()) return UnknownLine{};
        return StartMaskingTool{fields[0], fields[1], fields[2]};
    }
    // Functions are compared as whole lines before the parameter form is tried, because a command
    // that happens to end in a separator and a reset or refresh word would otherwise be read as a
    // parameter request.
    if (IsFunction(line)) return RunFunction{line};
    return ReadParamWord(line);
}

QString KindOf(const Command& command) {
    // std::visit needs an overload for each alternative of Command, with one common return type. A
    // new alternative without a name here therefore fails to compile rather than going unnamed.
    struct Namer {
        const char* operator()(const ValueRequest&) const { return "value request"; }
        const char* operator()(const ResetParam&) const { return "reset"; }
        const char* operator()(const NudgeParam&) const { return "nudge"; }
        const char* operator()(const AdjustParam&) const { return "adjust"; }
        const char* operator()(const AdjustBand&) const { return "band adjust"; }
        const char* operator()(const ResetBand&) const { return "band reset"; }
        const char* operator()(const BeginEditing&) const { return "key down"; }
        const char* operator()(const ShowWheel&) const { return "colour key down"; }
        const char* operator()(const EndEditing&) const { return "key up"; }
        const char* operator()(const PresetsRequest&) const { return "presets request"; }
        const char* operator()(const PluginSetting&) const { return "setting"; }
        const char* operator()(const AppReady&) const { return "ready"; }
        const char* operator()(const EnabledState&) const { return "enabled state"; }
        const char* operator()(const ApplyDevelopPreset&) const { return "develop preset"; }
        const char* operator()(const ApplyMaskingPreset&) const { return "masking preset"; }
        const char* operator()(const StartMaskingTool&) const { return "masking tool"; }
        const char* operator()(const RunFunction&) const { return "function"; }
        const char* operator()(const UnknownLine&) const { return "unknown"; }
    };
    return QString::fromLatin1(std::visit(Namer{}, command));
}

}  // namespace pellimor::standin
