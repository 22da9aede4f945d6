#pragma once
// The dispatcher: it turns the keyboard and mouse hooks' events and the plug-in's replies into command lines
// and fades of the overlays. A thin front over one small class for each job: holds, steps, gestures, replies
// and actions, which share the dispatcher's state.

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ModifierKeys.h"
#include "engine/Replies.h"
#include "engine/TrovelKey.h"
#include "engine/WheelDirection.h"
#include "platform/Clock.h"
#include "platform/Events.h"

namespace pellimor::engine {

class ActionClass;
class Globals;
class HeldKeys;
class InputPort;
class LrCPresets;
class LrCSettings;
class LrCommands;
class Overlays;
class Shell;
class SyntheticKeys;
class UserSettings;
class lrSocketRX;
class lrSocketTX;
struct KeyHandling;

using platform::KeyCode;
using platform::Point;

class DravikKeys {
  public:
    static constexpr int txPort = 55545;
    static constexpr int rxPort = 55544;
    static constexpr int maxSensitivity = 30;

    struct Services {
        UserSettings& settings;
        Globals& globals;
        LrCommands& lrCommands;
        ActionClass& actionClass;
        lrSocketTX& tx;
        lrSocketRX& rx;
        LrCPresets& presets;
        LrCSettings& pluginSettings;
        HeldKeys& heldKeys;
        KeyHandling& handling;
        SyntheticKeys& syntheticKeys;
        Overlays& overlays;
        InputPort& input;
        Shell& shell;
        platform::Clock& clock;
        std::function<void(const QString&)> diagnostics;
    };
    explicit DravikKeys(Services services);
    ~DravikKeys();

    // The keyboard hook's events.
    void KeyboardHook_TogglePLMEnabled();
    void kHook_DravikKeyDown(KeyCode key, Point location);
    void kHook_DravikKeyUp(KeyCode key);
    void KeyboardHook_IncreaseKey(KeyCode key);
    void KeyboardHook_DecreaseKey(KeyCode key);
    void KeyboardHook_ActionActivated(KeyCode key, ModifierKeyTypes modifier);
    void kHook_CTRLKey();
    void kHook_UpArrow();
    void kHook_DownArrow();
    void kHook_LeftArrow();
    void kHook_RightArrow();

    // The mouse hook's events.
    void mHook_Mouse_Wheel(Point location, Wheel_Direction direction);
    void mHook_Mouse_Middle_Up(Point location);
    void mHook_Mouse_Move(Point location);
    void mHook_Mouse_Left_Down(Point location);
    void mHook_Mouse_Left_Up(Point location);
    void mHook_Mouse_Left_DoubleClick(Point location);
    void mHook_Mouse_Back_Down(Point location);
    void mHook_Mouse_Forward_Down(Point location);

    // The link's events.
    void SocketRXConnected();
    void SocketRXreceivedCmd(const std::vector<Reply>& replies);

    void SendAppReadyToLrC();
    void UpdateDragSensitivity(int value);
    void UpdateUpdateLrRate(int rate);  // sends per second, at least 1
    void ScreenZones_ActiveScreenChanged();
    void PerformLocalLrFunction(const QString& command);

    // One step, reset or value request for the binding of a key; see the step sender.
    void SendLrCommand(KeyCode key, const QString& word);
    QString GetMaskingLrCommand(const QString& param) const;
    void UpdateHSLSelectorbyScreenZone(int zone);

    bool ActionDravikKeyDown() const;
    int SensitivitySliderValue() const;
    int Sensitivity() const;  // the drag threshold in points
    int lrUpdateRate() const;
    bool readyToSend() const;
    const std::optional<TrovelKey>& currentTrovelKey() const;

    struct State;
    class Holds;
    class Steps;
    class Gestures;
    class Answers;
    class Actions;

  private:
    std::unique_ptr<State> state_;
    std::unique_ptr<Steps> steps_;
    std::unique_ptr<Holds> holds_;
    std::unique_ptr<Gestures> gestures_;
    std::unique_ptr<Answers> answers_;
    std::unique_ptr<Actions> actions_;
};

}  // namespace pellimor::engine
