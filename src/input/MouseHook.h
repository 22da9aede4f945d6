#pragma once
// The program's global mouse listener: while a key is held it turns presses, moves, drags, wheel and
// trackpad scrolls, side swipes and the extra buttons into events for the dispatcher, and swallows the left
// presses and scrolls that the held key claims.

#include <QObject>

#include <memory>

#include "engine/WheelDirection.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Events.h"

namespace pellimor::engine {
struct KeyHandling;
}

namespace pellimor::input {

class KeyboardHook;

class MouseHook : public QObject {
    Q_OBJECT
  public:
    // Creates both taps at once when the input access allows it, and keeps trying until both exist.
    MouseHook(platform::Input& input, platform::Clock& clock, engine::KeyHandling& handling,
              const KeyboardHook& keyboard);
    ~MouseHook() override;

    // The callback of both taps; the listen-only tap's answer is not asked for.
    platform::Verdict EventTapHandler(const platform::MouseEvent& event);

    bool TapsExist() const { return activeTap_ && listenTap_; }
    // The user took away the access that the taps need: they go, and the retry makes them again once it is
    // back.
    void RemoveTaps();

    // Key handling is on and a key or the quick menu is held.
    bool Enabled() const;

  signals:
    // Scroll-raised events carry the screen location (bottom-left origin); the others the global location.
    void Mouse_Wheel(platform::Point screenLocation, engine::Wheel_Direction direction);
    void Mouse_Middle_Up(platform::Point location);
    void Mouse_Move(platform::Point location);
    void Mouse_Left_Down(platform::Point location);
    void Mouse_Left_Up(platform::Point location);
    void Mouse_Left_DoubleClick(platform::Point location);
    void Mouse_Back_Down(platform::Point location);
    void Mouse_Forward_Down(platform::Point location);
    // Every move and drag of the pointer, held key or not, for the overlays to follow the pointer where the
    // window system does not tell them: on a Mac, while Lr is in front.
    void PointerMoved(platform::Point location);

  private:
    void CreateTaps();
    void RaiseEvents(const platform::MouseEvent& event);
    void OnLeftDown(const platform::MouseEvent& event);
    void OnOtherUp(const platform::MouseEvent& event);
    void CheckForUserSideSwipe(const platform::MouseEvent& event);
    void PerformScrollEvents(const platform::MouseEvent& event);
    bool PassesThrottle(double deltaY);
    void WheelByDecidingAxis(const platform::MouseEvent& event);

    platform::Input& input_;
    engine::KeyHandling& handling_;
    const KeyboardHook& keyboard_;
    bool sideSwipeActive_ = false;
    double sideSwipeAccumX_ = 0;
    platform::Stopwatch scrollStopwatch_;  // since the last trackpad change that passed the throttle
    std::unique_ptr<platform::Timer> retryTimer_;
    // Last, so that they go before what their callback uses.
    std::unique_ptr<platform::Tap> activeTap_;
    std::unique_ptr<platform::Tap> listenTap_;
};

}  // namespace pellimor::input
