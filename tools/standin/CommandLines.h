#pragma once
// Reads one command line of the program, as the plug-in inside Lr would: which request it is and its fields.

#include <QString>

#include <variant>

#include "engine/Decimal.h"
#include "engine/TrovelKey.h"

namespace pellimor::standin {

using engine::Decimal;
using engine::DravikKeyTypes;

struct ValueRequest {
    QString param;
};
struct ResetParam {
    QString param;
};
struct NudgeParam {  // one step of Lr's own size
    QString param;
    bool up = true;
    bool band = false;  // a band's option, while a colour key is held
};
struct AdjustParam {  // the pending delta, and both hot keys
    QString param;
    Decimal delta;
};
struct AdjustBand {
    DravikKeyTypes kind;
    QString param;
    Decimal delta;
};
struct ResetBand {
    DravikKeyTypes kind;
    QString param;
};
struct BeginEditing {
    QString param;
};
struct ShowWheel {
    DravikKeyTypes kind;
};
struct EndEditing {
    bool mask = false;
};
struct PresetsRequest {
    bool masking = false;  // else the develop presets
};
struct PluginSetting {
    QString name;  // as the line names it, e.g. "presets-catalogue"
    bool on = false;
};
struct AppReady {};
struct EnabledState {
    bool on = false;
};
struct ApplyDevelopPreset {
    QString name;
    QString id;
};
struct ApplyMaskingPreset {
    QString tool;
    QString preset;
    QString subTool;
};
struct StartMaskingTool {  // the quick menu's masking panels
    QString option;        // a new mask, or add to or subtract from the current one
    QString tool;
    QString subTool;
};
struct RunFunction {
    QString command;
};
struct UnknownLine {};

using Command =
    std::variant<ValueRequest, ResetParam, NudgeParam, AdjustParam, AdjustBand, ResetBand, BeginEditing,
                 ShowWheel, EndEditing, PresetsRequest, PluginSetting, AppReady, EnabledState,
                 ApplyDevelopPreset, ApplyMaskingPreset, StartMaskingTool, RunFunction, UnknownLine>;

// One line without its terminator. A line that is malformed or names nothing that Lr knows is unknown.
Command ReadCommand(const QString& line);

// A short name of the request, for the window and the trace.
QString KindOf(const Command& command);

}  // namespace pellimor::standin
