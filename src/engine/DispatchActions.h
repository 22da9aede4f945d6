#pragma once
// Action keys and the switch of key handling: an action posts a shortcut to Lr, has the plug-in run a
// function, applies a develop preset or starts a masking tool with a preset.

#include "engine/CommandLines.h"
#include "engine/DispatchState.h"

namespace pellimor::engine {

class DravikKeys::Actions {
  public:
    explicit Actions(State& state) : state_(state) {}
    void Activated(KeyCode key, ModifierKeyTypes modifier);
    void PerformLocalLrFunction(const QString& command);
    void Toggled();

  private:
    void SendChecked(const lines::Checked& checked);

    State& state_;
};

}  // namespace pellimor::engine
