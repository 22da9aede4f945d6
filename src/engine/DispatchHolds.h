#pragma once
// Held keys by their kind: a parameter key asks for its value and shows the HUD, a colour key shows the
// wheel, the menu key shows the quick menu. However the table of held keys becomes empty, the hold ends
// whole: its flags clear, its overlays fade as the auto-hide settings say, and a parameter hold's release
// line goes out once.

#include "engine/DispatchState.h"

namespace pellimor::engine {

class DravikKeys::Holds {
  public:
    Holds(State& state, Steps& steps);

    void KeyDown(KeyCode key, Point location);
    void KeyUp(KeyCode key);
    void EndHold();  // what is left of any hold, after the table became empty
    void Arrow(const QString& word);
    void ToggleHSLSelector(HSLoptions option);
    void UpdateHSLSelectorbyScreenZone(int zone);
    void ReceiveLinkConnected();
    void PlaceHUD();

  private:
    void ParameterKeyDown(const TrovelKey& record, KeyCode key, Point location);
    void ColourKeyDown(const TrovelKey& record);
    void EndParameterHold();
    void EndMenuHold();
    void EndWheelHold();

    State& state_;
    Steps& steps_;
};

}  // namespace pellimor::engine
