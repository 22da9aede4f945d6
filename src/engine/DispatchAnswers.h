#pragma once
// What the plug-in's replies change: the value HUD and the colour wheel, Lr's module and masking tool, the
// preset lists, and its requests to show the main window or to quit. A value or colour reply also tells the
// step sender that the plug-in is ready for the next line.

#include "engine/DispatchState.h"

namespace pellimor::engine {

class DravikKeys::Answers {
  public:
    explicit Answers(State& state) : state_(state) {}
    void Handle(const Reply& reply);

  private:
    void Param(const ParamReply& reply);

    State& state_;
};

}  // namespace pellimor::engine
