#include "engine/DispatchActions.h"

#include "engine/CommandLines.h"
#include "engine/KeyNames.h"

namespace pellimor::engine {

void DravikKeys::Actions::Activated(KeyCode key, ModifierKeyTypes modifier) {
    const auto action = state_.services.actionClass.GetAction(keynames::NameOf(key), modifier);
    if (!action) return;
    switch (action->Kind) {
        case ActionTypes::KeyboardShortcut:
            state_.services.globals.SendShortcutToLr(action->Shortcut.Keys);
            break;
        case ActionTypes::LrFunction:
            if (action->Function.Local) {
                PerformLocalLrFunction(action->Function.Command);
            } else {
                SendChecked(lines::Function(action->Function));
            }
            break;
        case ActionTypes::DevelopPreset:
            SendChecked(lines::DevelopPresetLine(action->Preset));
            break;
        case ActionTypes::MaskingTool:
            SendChecked(lines::MaskingPresetLine(action->Masking));
            break;
        case ActionTypes::None:
            break;
    }
}

void DravikKeys::Actions::SendChecked(const lines::Checked& checked) {
    if (checked.line) {
        state_.Send(*checked.line);
    } else {
        state_.Diagnose(checked.refusal);
    }
}

void DravikKeys::Actions::PerformLocalLrFunction(const QString& command) {
    if (command == catalogue::LocalFunctionWord) state_.services.input.ClickAutoButton();
}

void DravikKeys::Actions::Toggled() {
    auto& services = state_.services;
    services.handling.suppressMouseEvent = false;
    services.heldKeys.Clear();
    services.syntheticKeys.Forget();
    state_.Send(lines::EnabledState(services.handling.enabled));
}

}  // namespace pellimor::engine
