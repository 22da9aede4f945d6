#pragma once
// Mouse gestures while a key is held: drags and the wheel step the parameter, a middle click or a double
// click resets it, the back and forward buttons browse in Lr, and the pointer picks the HSL option by screen
// zone or, over the colour wheel, the band.

#include "engine/DispatchState.h"

namespace pellimor::engine {

class DravikKeys::Gestures {
  public:
    Gestures(State& state, Steps& steps, Holds& holds);

    void Wheel(Wheel_Direction direction);
    void MiddleUp();
    void Move(Point location);
    void LeftDown(Point location);
    void LeftUp(Point location);
    void DoubleClick();
    void BackOrForward(int functionRow);

  private:
    void SelectUnderPointer(Point location);
    std::optional<QString> DragWord(Point location) const;

    State& state_;
    Steps& steps_;
    Holds& holds_;
};

}  // namespace pellimor::engine
