#pragma once
// The mouse taps. Presses can be held back only through a synchronous passive grab of the buttons, and a
// grab like that makes every click wait for this program, so the buttons are grabbed only while the
// keyboard taps keep a key pressed, the one time the program holds clicks and wheel turns back. Otherwise
// buttons and motion come from XInput's raw events, which the taps hear but cannot stop.

#include <QTimer>

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Desktop.h"
#include "platform/x11/Connection.h"
#include "platform/x11/Grabs.h"
#include "platform/x11/Screen.h"
#include "platform/x11/TapRunner.h"

namespace pellimor::platform::x11 {

// A button event that passed the grab, as the core protocol reports it.
struct CoreButton {
    int button = 0;
    bool press = false;
    unsigned int state = 0;  // modifiers and buttons 1 to 5 before the event
    XTime time = 0;
    int rootX = 0;
    int rootY = 0;
};

// Counts clicks of one button that follow each other closely in time and place, as double clicks go.
class ClickCounter {
  public:
    int Press(int button, XTime time, int rootX, int rootY);
    int CountOf(int button) const { return button == button_ ? count_ : 1; }

  private:
    int button_ = 0;
    XTime time_ = 0;
    int x_ = 0;
    int y_ = 0;
    int count_ = 0;
};

class MouseTaps : public std::enable_shared_from_this<MouseTaps> {
  public:
    MouseTaps(Connection& connection, TapRunner& runner, ScreenGeometry& screens);
    ~MouseTaps();

    std::unique_ptr<Tap> Create(TapMode mode, MouseTapCallback callback);
    // The keyboard taps keep a key pressed, or no longer.
    void SetKeyHeld(bool held);
    bool ButtonsGrabbed() const { return grab_ != nullptr; }

    void OnCoreButton(const CoreButton& event);
    void OnCoreMotion(int rootX, int rootY, bool leftDown) {
        TellPendingMotion();
        TellMotion(rootX, rootY, leftDown);
    }
    void OnRawButton(int button, XTime time, bool press);
    void OnRawMotion() { motionPending_ = true; }
    // Raw motion that arrived together is told as one move, before the next button event and at the end.
    void AfterIdle() { TellPendingMotion(); }

  private:
    struct Entry {
        TapMode mode;
        MouseTapCallback callback;
        bool enabled = true;
    };
    template <typename, typename>
    friend class TapHandle;

    void Remove(const Entry* entry);
    void UpdateGrab();
    void WatchPointer();
    std::vector<std::shared_ptr<Entry>> EnabledTaps(TapMode mode) const;
    Verdict AskTaps(const MouseEvent& event);
    void TellTaps(const MouseEvent& event);
    void DisableAfterTimeout();
    void Decide(const MouseEvent& event);  // asks the active taps and answers the frozen pointer
    void Answer(Verdict verdict);

    MouseEvent PressEvent(int button, XTime time, int rootX, int rootY, unsigned int state);
    std::optional<MouseEvent> ReleaseEvent(int button, int rootX, int rootY);  // none for a wheel notch
    MouseEvent At(MouseEventType type, int rootX, int rootY);
    void TellMotion(int rootX, int rootY, bool leftDown);
    void TellPendingMotion();
    void NoteButton(int button, bool down);

    Connection& connection_;
    TapRunner& runner_;
    ScreenGeometry& screens_;
    std::vector<std::shared_ptr<Entry>> taps_;
    std::unique_ptr<PassiveGrab> grab_;
    // While the keyboard is held back, the server sends this client no raw motion: the pointer is watched.
    QTimer pointerWatch_;
    bool keyHeld_ = false;

    // The passive grab as the server holds it: active from the press that set it off until every button
    // is up, or until a replay.
    bool grabActive_ = false;
    std::bitset<256> highButtonsDown_;  // beyond 5, which the core state does not show
    ClickCounter clicks_;
    bool motionPending_ = false;
    std::optional<std::pair<int, int>> lastMotion_;
};

}  // namespace pellimor::platform::x11
