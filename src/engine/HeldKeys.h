#pragma once
// The keys that the keyboard tap captured and that are still held, each with its key-down event, and the
// state around them that the tap and the dispatcher share. Whoever empties the table, in whatever way,
// empties it here, so that the dispatcher hears of it once and can end the hold.

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Events.h"

namespace pellimor::engine {

using platform::KeyCode;
using platform::KeyEvent;

class HeldKeys {
  public:
    bool IsKeyDown() const { return !pressed_.empty(); }
    bool Holds(KeyCode key) const { return Find(key) != pressed_.end(); }
    // Whether the key of this stored name is held: false for an empty name, and for a text that names no key,
    // which is also reported to the diagnostics, once (it is asked on every key event and mouse move).
    bool HoldsKeyNamed(const QString& name, const std::function<void(const QString&)>& diagnostics) const;
    using Entry = std::pair<KeyCode, KeyEvent>;
    // In the order the keys were pressed.
    const std::vector<Entry>& Pressed() const { return pressed_; }

    // Adds a key with its key-down event; false when it was held already.
    bool Press(KeyCode key, const KeyEvent& keyDown);
    // Takes a key out with its key-down event; none when it was not held. The tap reports the release
    // that empties the table itself, so this raises nothing.
    std::optional<KeyEvent> Release(KeyCode key);
    // Empties the table in any other way: the emptied handler runs when something was held.
    void Clear();

    // Runs after Clear has emptied a table that held keys.
    void OnEmptied(std::function<void()> handler) { onEmptied_ = std::move(handler); }

    KeyCode CurrentTrovelKey = 0;  // the key of the last captured key-down, auto-repeats included
    bool ShiftDown = false;        // Shift was held at the last key event the tap handled

  private:
    std::vector<Entry>::const_iterator Find(KeyCode key) const;

    std::vector<Entry> pressed_;
    std::function<void()> onEmptied_;
    mutable QString reportedName_;  // the name that names no key, reported already
};

// The flags that the dispatcher, both taps and the overlays read and write.
struct KeyHandling {
    bool enabled = true;              // key handling on; flipped by Shift and Escape
    bool dravikKeyHeld = false;       // a parameter, menu or colour key is held
    bool dravikMenuHeld = false;      // the menu key is held and the quick menu shown
    bool hslCircleMode = false;       // a colour key is held and the wheel shown
    bool mouseOverHUD = false;        // the pointer is over an overlay: the mouse handlers leave it alone
    bool suppressMouseEvent = false;  // the mouse tap swallows left presses and scrolls
    bool isLeftButtonDown = false;
};

}  // namespace pellimor::engine
