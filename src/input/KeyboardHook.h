#pragma once
// The program's global keyboard listener: it owns the keyboard tap, decides for every key event whether it
// goes on to the frontmost application, keeps the table of held keys, and tells the dispatcher what happened.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>

#include "engine/ModifierKeys.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Events.h"

namespace pellimor::engine {
class ActionClass;
class Globals;
class HeldKeys;
class LrCommands;
class SyntheticKeys;
struct KeyHandling;
}  // namespace pellimor::engine

namespace pellimor::input {

using platform::KeyCode;
using platform::KeyEvent;
using platform::Verdict;

class KeyboardHook : public QObject {
    Q_OBJECT
  public:
    using Diagnostics = std::function<void(const QString&)>;

    // Creates the tap at once when the input access allows it, and keeps trying until it does.
    KeyboardHook(platform::Input& input, platform::Clock& clock, engine::HeldKeys& heldKeys,
                 engine::KeyHandling& handling, engine::SyntheticKeys& syntheticKeys,
                 const engine::LrCommands& commands, const engine::ActionClass& actions,
                 engine::Globals& globals, Diagnostics diagnostics);
    ~KeyboardHook() override;

    // The tap's callback: every key-down, key-up and flags-changed event of the desktop.
    Verdict EventTapHandler(const KeyEvent& event);

    bool TapExists() const { return tap_ != nullptr; }
    // The user took away the access that the tap needs: the tap goes, and every hold with it, since no
    // release can be seen any more; the retry makes the tap again once the access is back.
    void RemoveTap();

    // The gate: the link to the plug-in is up, and the quick menu is held or Lr has the focus in its
    // working module.
    bool Enabled();
    void SetEnabled(bool linkUp) { linkUp_ = linkUp; }

    bool IsKeyDown() const;
    // Any write empties the table of held keys, and so ends every hold.
    void SetIsKeyDown(bool);

    bool ActionKeyDown() const;
    // Shift was held at the last key event that reached the key handling.
    bool ShiftDown() const;
    // The modifier held at the moment of the call; the held action key comes before any modifier key.
    engine::ModifierKeyTypes GetModifierKey() const;

    // Keys that cannot be bound: their key-down ends every hold.
    static std::span<const KeyCode> ReservedKeys();
    // Shift, Control, Option, Command, on either side, and Fn: keys that only change what the next key means.
    static bool IsModifierKey(KeyCode key);

  signals:
    void TogglePLMEnabled();
    void DravikKeyDown(platform::KeyCode key, platform::Point location);
    void DravikKeyUp(platform::KeyCode key);
    void IncreaseKey(platform::KeyCode key);
    void DecreaseKey(platform::KeyCode key);
    void ActionActivated(platform::KeyCode key, engine::ModifierKeyTypes modifier);
    void CTRLKey();
    void UpArrow();
    void DownArrow();
    void LeftArrow();
    void RightArrow();

  private:
    void CreateTap();
    Verdict Decide(const KeyEvent& event);
    Verdict WithItsPress(const KeyEvent& event, Verdict verdict);
    bool IsToggleKeyPress(const KeyEvent& event) const;
    Verdict WhileDisabled(const KeyEvent& event);
    Verdict OnKeyDown(const KeyEvent& down);
    Verdict OnKeyUp(const KeyEvent& up);
    Verdict OnFlagsChanged(const KeyEvent& event);
    // For key-downs while no parameter, menu or colour key is held: none when the caller goes on.
    std::optional<Verdict> StepOrActionBeforeCapture(const KeyEvent& down);
    Verdict ArrowStep(KeyCode key);
    void ReleaseHeldKeysAt(const KeyEvent& interruptingDown);
    void FireTap(const KeyEvent& down, const KeyEvent& up);
    void FireHotKey(KeyCode key);
    void Replay(const KeyEvent& down, const KeyEvent& up);

    bool HoldsAParameterMenuOrColourKey() const;
    bool IsCapturedKind(KeyCode key) const;
    bool IsDravikKey(KeyCode key) const;
    bool IsArrowStep(KeyCode key) const;
    bool IsAction(KeyCode key) const;
    bool IsHotKey(KeyCode key) const;

    platform::Input& input_;
    engine::HeldKeys& heldKeys_;
    engine::KeyHandling& handling_;
    engine::SyntheticKeys& syntheticKeys_;
    const engine::LrCommands& commands_;
    const engine::ActionClass& actions_;
    engine::Globals& globals_;
    Diagnostics diagnostics_;
    bool linkUp_ = false;
    std::set<KeyCode> swallowedPresses_;  // keys down whose press went nowhere
    std::unique_ptr<platform::Timer> retryTimer_;
    std::unique_ptr<platform::Tap> tap_;  // last, so that it goes before what its callback uses
};

}  // namespace pellimor::input
