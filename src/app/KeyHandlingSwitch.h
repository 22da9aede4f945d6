#pragma once
// The one place where key handling is switched on or off: from the menu, from the keyboard hook's Shift and
// Escape, or from the quick menu's box. Every view that shows the state follows Changed, so that the
// menu's commands, the menu-bar icon and the status line always agree, wherever it was switched.

#include <QObject>

namespace pellimor::engine {
class DravikKeys;
struct KeyHandling;
}  // namespace pellimor::engine

namespace pellimor::input {
class KeyboardHook;
}

namespace pellimor::app {

class KeyHandlingSwitch final : public QObject {
    Q_OBJECT
  public:
    KeyHandlingSwitch(engine::KeyHandling& handling, engine::DravikKeys& dispatcher,
                      input::KeyboardHook& keyboardHook);

    bool On() const;

    // The menu's two commands: the held keys are let go, and the plug-in is told the new state.
    void SwitchFromMenu(bool on);
    // The quick menu's box: nothing goes to the plug-in.
    void SwitchFromQuickMenu(bool on);

  signals:
    void Changed(bool on);

  private:
    engine::KeyHandling& handling_;
    engine::DravikKeys& dispatcher_;
};

}  // namespace pellimor::app
