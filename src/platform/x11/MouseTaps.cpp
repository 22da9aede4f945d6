#include "platform/x11/MouseTaps.h"

#include "platform/x11/TapHandle.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "platform/x11/Xlib.h"

namespace pellimor::platform::x11 {
namespace {

constexpr XTime kDoubleClickMilliseconds = 500;
constexpr auto kPointerWatchInterval = std::chrono::milliseconds(8);
constexpr int kDoubleClickDistance = 4;  // pixels either way

constexpr int kLeftButton = 1;
constexpr int kLastButtonInState = 5;
constexpr unsigned int kButtonsInState = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;
constexpr int kWheelUp = 4;
constexpr int kWheelDown = 5;
constexpr int kWheelLeft = 6;
constexpr int kWheelRight = 7;

bool IsWheel(int button) {
    return button >= kWheelUp && button <= kWheelRight;
}

unsigned int StateMaskOf(int button) {
    return button <= kLastButtonInState ? Button1Mask << (button - 1) : 0U;
}

// X numbers buttons 1 left, 2 middle, 3 right, 8 back, 9 forward; the Mac 0 left, 1 right, 2 middle, 3 back,
// 4 forward, and further buttons on from there.
int MacButton(int button) {
    switch (button) {
        case 1:
            return 0;
        case 2:
            return 2;
        case 3:
            return 1;
        case 8:
            return 3;
        case 9:
            return 4;
        default:
            return button - 5;
    }
}

// A notch of the wheel scrolls one line: up and left are positive, as with a Mac's wheel. With Shift held
// a Mac turns a vertical notch sideways, up to the left.
ScrollInfo WheelNotch(int button, unsigned int state) {
    ScrollInfo scroll;
    if (button == kWheelUp) scroll.deltaY = 1;
    if (button == kWheelDown) scroll.deltaY = -1;
    if (button == kWheelLeft) scroll.deltaX = 1;
    if (button == kWheelRight) scroll.deltaX = -1;
    if ((state & ShiftMask) && scroll.deltaY != 0) std::swap(scroll.deltaX, scroll.deltaY);
    return scroll;
}

}  // namespace

int ClickCounter::Press(int button, XTime time, int rootX, int rootY) {
    const bool again =
        count_ > 0 && button == button_ && time >= time_ && time - time_ <= kDoubleClickMilliseconds &&
        std::abs(rootX - x_) <= kDoubleClickDistance && std::abs(rootY - y_) <= kDoubleClickDistance;
    count_ = again ? count_ + 1 : 1;
    button_ = button;
    time_ = time;
    x_ = rootX;
    y_ = rootY;
    return count_;
}

MouseTaps::MouseTaps(Connection& connection, TapRunner& runner, ScreenGeometry& screens)
    : connection_(connection), runner_(runner), screens_(screens) {
    QObject::connect(&pointerWatch_, &QTimer::timeout, [this] { WatchPointer(); });
}

MouseTaps::~MouseTaps() = default;

std::unique_ptr<Tap> MouseTaps::Create(TapMode mode, MouseTapCallback callback) {
    auto entry = std::make_shared<Entry>(Entry{mode, std::move(callback)});
    taps_.push_back(entry);
    UpdateGrab();
    return std::make_unique<TapHandle<MouseTaps, Entry>>(weak_from_this(), std::move(entry));
}

void MouseTaps::Remove(const Entry* entry) {
    std::erase_if(taps_, [entry](const auto& tap) { return tap.get() == entry; });
    UpdateGrab();
}

void MouseTaps::SetKeyHeld(bool held) {
    keyHeld_ = held;
    UpdateGrab();
    if (held) {
        pointerWatch_.start(kPointerWatchInterval);
    } else {
        pointerWatch_.stop();
    }
}

void MouseTaps::WatchPointer() {
    if (EnabledTaps(TapMode::ListenOnly).empty()) return;
    const PointerState pointer = connection_.QueryPointer();
    TellMotion(pointer.rootX, pointer.rootY, (pointer.mask & Button1Mask) != 0);
}

void MouseTaps::UpdateGrab() {
    const bool wanted = keyHeld_ && std::any_of(taps_.begin(), taps_.end(),
                                                [](const auto& tap) { return tap->mode == TapMode::Active; });
    // Ending the passive grab leaves a press that is held back now in the active grab until its release.
    if (wanted && !grab_) grab_ = std::make_unique<PassiveGrab>(connection_, PassiveGrab::Device::Pointer);
    if (!wanted) grab_.reset();
}

std::vector<std::shared_ptr<MouseTaps::Entry>> MouseTaps::EnabledTaps(TapMode mode) const {
    std::vector<std::shared_ptr<Entry>> enabled;
    std::copy_if(taps_.begin(), taps_.end(), std::back_inserter(enabled),
                 [mode](const auto& tap) { return tap->enabled && tap->mode == mode; });
    return enabled;
}

Verdict MouseTaps::AskTaps(const MouseEvent& event) {
    Verdict verdict = Verdict::Pass;
    for (const auto& tap : EnabledTaps(TapMode::Active)) {
        if (tap->callback(event) == Verdict::Swallow) verdict = Verdict::Swallow;
    }
    return verdict;
}

void MouseTaps::TellTaps(const MouseEvent& event) {
    // Left-button releases and motion are for the listening taps, everything else for the active ones.
    const bool forListeners = event.type == MouseEventType::LeftUp || event.type == MouseEventType::Moved ||
                              event.type == MouseEventType::LeftDragged;
    const TapMode mode = forListeners ? TapMode::ListenOnly : TapMode::Active;
    runner_.WhenIdle([weak = weak_from_this(), event, mode] {
        const auto self = weak.lock();
        if (!self) return;
        for (const auto& tap : self->EnabledTaps(mode))
            self->runner_.Tell([&] { tap->callback(event); });
    });
}

void MouseTaps::DisableAfterTimeout() {
    MouseEvent notice;
    notice.type = MouseEventType::TapDisabledByTimeout;
    SwitchOffAfterTimeout(runner_, weak_from_this(), EnabledTaps(TapMode::Active), notice);
}

void MouseTaps::Answer(Verdict verdict) {
    // Replaying hands the press to the window under the pointer and ends the grab; keeping it lets the
    // pointer go on inside the grab, whose events then come here until every button is up.
    XAllowEvents(connection_.display(), verdict == Verdict::Pass ? ReplayPointer : AsyncPointer, CurrentTime);
    if (verdict == Verdict::Pass) grabActive_ = false;
    connection_.Flush();
}

void MouseTaps::OnCoreButton(const CoreButton& x) {
    TellPendingMotion();
    const int button = x.button;
    if (!x.press) {
        // Releases reach this client only inside its active grab, which ends with the last button.
        NoteButton(button, false);
        const bool othersDown =
            (x.state & kButtonsInState & ~StateMaskOf(button)) != 0 || highButtonsDown_.any();
        if (!othersDown) grabActive_ = false;
        if (const auto event = ReleaseEvent(button, x.rootX, x.rootY)) TellTaps(*event);
        return;
    }
    const bool frozen = !grabActive_;
    grabActive_ = true;
    NoteButton(button, true);
    const MouseEvent event = PressEvent(button, x.time, x.rootX, x.rootY, x.state);
    if (!frozen) {
        // A press inside the grab of a press held back goes nowhere else either.
        TellTaps(event);
        return;
    }
    Decide(event);
    runner_.RunWaiting();
}

void MouseTaps::Decide(const MouseEvent& event) {
    // While a callback runs (in a nested loop) no other can be asked, and the pointer cannot wait.
    if (runner_.Busy() || EnabledTaps(TapMode::Active).empty()) {
        Answer(Verdict::Pass);
        return;
    }
    bool answeredLate = false;
    const Verdict verdict = runner_.Ask([&] { return AskTaps(event); },
                                        [&] {
                                            answeredLate = true;
                                            Answer(Verdict::Pass);
                                            DisableAfterTimeout();
                                        });
    if (!answeredLate) Answer(verdict);
}

void MouseTaps::OnRawButton(int button, XTime time, bool press) {
    TellPendingMotion();
    NoteButton(button, press);
    // While the buttons are grabbed the grab itself reports presses; raw events tell what it cannot see.
    if (press && grab_) return;
    // A raw event has no place or modifiers of its own; the pointer's now are the nearest there are.
    const PointerState pointer = connection_.QueryPointer();
    const auto event =
        press ? std::optional(PressEvent(button, time, pointer.rootX, pointer.rootY, pointer.mask))
              : ReleaseEvent(button, pointer.rootX, pointer.rootY);
    if (event) TellTaps(*event);
}

void MouseTaps::TellPendingMotion() {
    if (!std::exchange(motionPending_, false)) return;
    if (EnabledTaps(TapMode::ListenOnly).empty()) return;
    // Raw motion counts device units, so the pointer's place is asked once for all that arrived together.
    const PointerState pointer = connection_.QueryPointer();
    TellMotion(pointer.rootX, pointer.rootY, (pointer.mask & Button1Mask) != 0);
}

void MouseTaps::TellMotion(int rootX, int rootY, bool leftDown) {
    if (lastMotion_ == std::pair{rootX, rootY}) return;
    lastMotion_ = std::pair{rootX, rootY};
    TellTaps(At(leftDown ? MouseEventType::LeftDragged : MouseEventType::Moved, rootX, rootY));
}

void MouseTaps::NoteButton(int button, bool down) {
    if (button > kLastButtonInState) highButtonsDown_.set(static_cast<std::size_t>(button), down);
}

MouseEvent MouseTaps::At(MouseEventType type, int rootX, int rootY) {
    MouseEvent event;
    event.type = type;
    event.location = screens_.ToGlobal(rootX, rootY);
    event.screenLocation = Point{event.location.x, screens_.MainFrame().height - event.location.y};
    return event;
}

MouseEvent MouseTaps::PressEvent(int button, XTime time, int rootX, int rootY, unsigned int state) {
    if (IsWheel(button)) {
        MouseEvent event = At(MouseEventType::Scroll, rootX, rootY);
        event.scroll = WheelNotch(button, state);
        return event;
    }
    const int count = clicks_.Press(button, time, rootX, rootY);
    MouseEvent event =
        At(button == kLeftButton ? MouseEventType::LeftDown : MouseEventType::OtherDown, rootX, rootY);
    event.button = MacButton(button);
    event.clickState = count;
    return event;
}

std::optional<MouseEvent> MouseTaps::ReleaseEvent(int button, int rootX, int rootY) {
    if (IsWheel(button)) return std::nullopt;  // a notch is its press alone
    MouseEvent event =
        At(button == kLeftButton ? MouseEventType::LeftUp : MouseEventType::OtherUp, rootX, rootY);
    event.button = MacButton(button);
    event.clickState = clicks_.CountOf(button);
    return event;
}

}  // namespace pellimor::platform::x11
