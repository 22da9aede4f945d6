#include "input/MouseHook.h"

#include <chrono>
#include <cmath>

#include "engine/HeldKeys.h"
#include "input/KeyboardHook.h"

namespace pellimor::input {
namespace {

using namespace std::chrono_literals;
using engine::Wheel_Direction;
using platform::MouseEvent;
using platform::MouseEventType;
using platform::ScrollPhase;
using platform::Verdict;

constexpr auto kTapRetryInterval = 2500ms;

// Trackpad changes reach the engine at most this often, sooner the faster the fingers move.
constexpr double kThrottleMs = 95.0;
constexpr double kThrottleMsPerPoint = 0.5;

// A horizontal swipe this far, in points, goes back or forward.
constexpr double kSideSwipeDistance = 370.0;

constexpr int kSingleClick = 1;
constexpr int kDoubleClick = 2;
constexpr int kMiddleButton = 2;
constexpr int kBackButton = 3;
constexpr int kForwardButton = 4;

bool IsTapDisabledNotice(MouseEventType type) {
    return type == MouseEventType::TapDisabledByTimeout || type == MouseEventType::TapDisabledByUserInput;
}

bool IsMostlyHorizontal(const platform::ScrollInfo& scroll) {
    return std::abs(scroll.deltaY) < std::abs(scroll.deltaX);
}

// The physical motion of a scroll delta: natural scrolling turns the sign that the system delivers.
Wheel_Direction DirectionOf(double delta, const platform::ScrollInfo& scroll) {
    const bool away = scroll.invertedFromDevice ? delta < 0 : delta > 0;
    return away ? Wheel_Direction::Away : Wheel_Direction::Toward;
}

}  // namespace

MouseHook::MouseHook(platform::Input& input, platform::Clock& clock, engine::KeyHandling& handling,
                     const KeyboardHook& keyboard)
    : input_(input),
      handling_(handling),
      keyboard_(keyboard),
      scrollStopwatch_(clock),
      retryTimer_(clock.CreateTimer([this] { CreateTaps(); })) {
    CreateTaps();
    if (!TapsExist()) retryTimer_->Start(kTapRetryInterval);
    scrollStopwatch_.Start();
}

MouseHook::~MouseHook() = default;

// The active tap first: the listen-only one is only worth having beside it.
void MouseHook::CreateTaps() {
    const auto callback = [this](const MouseEvent& event) { return EventTapHandler(event); };
    if (!activeTap_) activeTap_ = input_.CreateMouseTap(platform::TapMode::Active, callback);
    if (activeTap_ && !listenTap_)
        listenTap_ = input_.CreateMouseTap(platform::TapMode::ListenOnly, callback);
    if (TapsExist()) retryTimer_->Stop();
}

void MouseHook::RemoveTaps() {
    listenTap_.reset();
    activeTap_.reset();
    sideSwipeActive_ = false;  // its end will not be seen
    retryTimer_->Start(kTapRetryInterval);
}

bool MouseHook::Enabled() const {
    if (!handling_.enabled) return false;
    return handling_.dravikMenuHeld || keyboard_.IsKeyDown();
}

Verdict MouseHook::EventTapHandler(const MouseEvent& event) {
    if (IsTapDisabledNotice(event.type)) {
        if (activeTap_) activeTap_->Enable();
        if (listenTap_) listenTap_->Enable();
        return Verdict::Swallow;
    }
    // First, so that the dispatcher finds the overlays' hold on the pointer as this move leaves it.
    if (event.type == MouseEventType::Moved || event.type == MouseEventType::LeftDragged)
        emit PointerMoved(event.location);
    if (!Enabled()) return Verdict::Pass;
    RaiseEvents(event);
    // The quick menu and the action key work with clicks and scrolls, so these go on to the application.
    if (handling_.dravikMenuHeld || keyboard_.ActionKeyDown()) return Verdict::Pass;
    const bool claimable = event.type == MouseEventType::LeftDown || event.type == MouseEventType::Scroll;
    return claimable && handling_.suppressMouseEvent ? Verdict::Swallow : Verdict::Pass;
}

void MouseHook::RaiseEvents(const MouseEvent& event) {
    switch (event.type) {
        case MouseEventType::LeftDown:
            OnLeftDown(event);
            break;
        case MouseEventType::LeftUp:
            handling_.isLeftButtonDown = false;
            emit Mouse_Left_Up(event.location);
            break;
        case MouseEventType::Moved:
            handling_.isLeftButtonDown = false;
            emit Mouse_Move(event.location);
            break;
        case MouseEventType::LeftDragged:
            handling_.isLeftButtonDown = true;
            emit Mouse_Move(event.location);
            break;
        case MouseEventType::Scroll:
            CheckForUserSideSwipe(event);
            PerformScrollEvents(event);
            break;
        case MouseEventType::OtherUp:
            OnOtherUp(event);
            break;
        default:
            break;
    }
}

void MouseHook::OnLeftDown(const MouseEvent& event) {
    if (event.clickState == kSingleClick) {
        handling_.isLeftButtonDown = true;
        emit Mouse_Left_Down(event.location);
    } else if (event.clickState == kDoubleClick) {
        handling_.isLeftButtonDown = true;
        emit Mouse_Left_DoubleClick(event.location);
    }
}

// The extra buttons act on their release, which still reaches the application.
void MouseHook::OnOtherUp(const MouseEvent& event) {
    switch (event.button) {
        case kMiddleButton:
            emit Mouse_Middle_Up(event.location);
            break;
        case kBackButton:
            emit Mouse_Back_Down(event.location);
            break;
        case kForwardButton:
            emit Mouse_Forward_Down(event.location);
            break;
        default:
            break;
    }
}

// Two fingers swept sideways on a trackpad go back or forward, like the side buttons.
void MouseHook::CheckForUserSideSwipe(const MouseEvent& event) {
    const auto& scroll = event.scroll;
    if (!scroll.precise) return;
    switch (scroll.phase) {
        case ScrollPhase::Began:
            if (!sideSwipeActive_ && IsMostlyHorizontal(scroll)) {
                sideSwipeActive_ = true;
                sideSwipeAccumX_ = 0;
            }
            break;
        case ScrollPhase::Changed:
            sideSwipeAccumX_ += scroll.deltaX;
            break;
        case ScrollPhase::Ended:
            if (!sideSwipeActive_) break;
            sideSwipeActive_ = false;
            if (sideSwipeAccumX_ > kSideSwipeDistance) emit Mouse_Back_Down(event.screenLocation);
            if (sideSwipeAccumX_ < -kSideSwipeDistance) emit Mouse_Forward_Down(event.screenLocation);
            break;
        case ScrollPhase::Cancelled:
            sideSwipeActive_ = false;
            break;
        default:
            break;
    }
}

void MouseHook::PerformScrollEvents(const MouseEvent& event) {
    const auto& scroll = event.scroll;
    if (!scroll.precise) {
        WheelByDecidingAxis(event);
        return;
    }
    if (scroll.phase == ScrollPhase::Changed || scroll.momentumPhase == ScrollPhase::Changed) {
        if (!PassesThrottle(scroll.deltaY)) return;
        if (scroll.deltaX != 0 && IsMostlyHorizontal(scroll)) return;
        if (scroll.deltaY == 0 || sideSwipeActive_) return;
        // By the motion, as at the gesture's edges, so that one gesture never steps both ways.
        emit Mouse_Wheel(event.screenLocation, DirectionOf(scroll.deltaY, scroll));
        return;
    }
    // The edges of a gesture and of its momentum.
    if (scroll.phase == ScrollPhase::None || scroll.momentumPhase == ScrollPhase::None)
        WheelByDecidingAxis(event);
}

bool MouseHook::PassesThrottle(double deltaY) {
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(scrollStopwatch_.Elapsed());
    if (static_cast<double>(elapsedMs.count()) <= kThrottleMs - kThrottleMsPerPoint * std::abs(deltaY))
        return false;
    scrollStopwatch_.Start();
    return true;
}

// Shift turns the wheel sideways. A scroll that did not move along the deciding axis is no notch at all.
void MouseHook::WheelByDecidingAxis(const MouseEvent& event) {
    const auto& scroll = event.scroll;
    const double delta = keyboard_.ShiftDown() ? scroll.deltaX : scroll.deltaY;
    if (delta == 0) return;
    emit Mouse_Wheel(event.screenLocation, DirectionOf(delta, scroll));
}

}  // namespace pellimor::input
