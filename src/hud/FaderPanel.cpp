#include "hud/FaderPanel.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>

#include <algorithm>

#include "hud/ScreenFrames.h"

#include <cmath>

namespace pellimor::hud {
namespace {

using namespace std::chrono_literals;

constexpr auto kFadeTick = 4ms;
constexpr auto kFadeInDelay = 175ms;
constexpr auto kFadeOutDelay = 400ms;
constexpr double kFadeInStartAlpha = 0.3;
constexpr double kFadeInStepAlpha = 0.08;
constexpr double kFadeOutStepAlpha = 0.09;

constexpr Qt::WindowFlags kOverlayFlags =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;

}  // namespace

FaderPanel::FaderPanel(QWidget& window, platform::Clock& clock, Background background)
    : window_(window), timer_(clock.CreateTimer([this] { DoFade(); })), stopwatch_(clock) {
    window_.setWindowFlags((window_.windowFlags() & ~Qt::WindowType_Mask) | kOverlayFlags);
    window_.setAttribute(Qt::WA_ShowWithoutActivating);
    // A tool window would otherwise hide while another application is in front, and Lr always is.
    window_.setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    window_.setFocusPolicy(Qt::NoFocus);
    if (background == Background::Translucent) window_.setAttribute(Qt::WA_TranslucentBackground);
    window_.setWindowOpacity(0);
    window_.installEventFilter(this);
    stopwatch_.Start();
}

void FaderPanel::FadeIn() {
    SetAlpha(0);
    stopwatch_.Start();
    direction_ = Direction::In;
    timer_->Start(kFadeTick);
}

void FaderPanel::FadeOut() {
    direction_ = Direction::Out;
    timer_->Start(kFadeTick);
}

void FaderPanel::DisplayAndFadeOut() {
    stopwatch_.Start();
    SetAlpha(MaxOpacity);
    direction_ = Direction::Out;
    timer_->Start(kFadeTick);
}

void FaderPanel::DoFade() {
    if (direction_ == Direction::In) {
        if (stopwatch_.Elapsed() < kFadeInDelay) return;
        const double from = alpha_ == 0 ? kFadeInStartAlpha : alpha_;
        if (from + kFadeInStepAlpha < MaxOpacity) {
            SetAlpha(from + kFadeInStepAlpha);
        } else {
            SetAlpha(MaxOpacity);
            timer_->Stop();
        }
        return;
    }
    if (stopwatch_.Elapsed() < kFadeOutDelay) return;
    if (!window_.isVisible()) SetAlpha(0);
    if (alpha_ > 0) {
        SetAlpha(std::max(0.0, alpha_ - kFadeOutStepAlpha));
    } else {
        timer_->Stop();  // on the tick after the one that made the window transparent
    }
}

void FaderPanel::SetAlpha(double alpha) {
    alpha_ = alpha;
    window_.setWindowOpacity(alpha);
    if (alpha <= 0) {
        window_.hide();
    } else if (!window_.isVisible()) {
        window_.show();
        window_.raise();
    }
}

engine::IntPoint FaderPanel::WholeOrigin() const {
    const QRectF frame = ScreenFrame();
    return {static_cast<int>(std::trunc(frame.x())), static_cast<int>(std::trunc(frame.y()))};
}

QRectF FaderPanel::ScreenFrame() const {
    return ToScreenFrame(window_.geometry(), MainScreenGeometry());
}

void FaderPanel::SetScreenOrigin(QPointF origin) {
    const QRectF frame = ToQtFrame({origin, window_.size()}, MainScreenGeometry());
    window_.move(frame.topLeft().toPoint());
}

void FaderPanel::SetSizeKeepingOrigin(QSize size) {
    const QPointF origin = ScreenFrame().topLeft();
    window_.resize(size);
    SetScreenOrigin(origin);
}

bool FaderPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            emit Pressed();
        if (event->type() == QEvent::Show) FollowButtons();
        if (event->type() == QEvent::Hide) EndPointerStay();
    } else if (watched == native_) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
            type == QEvent::MouseButtonRelease)
            NoteButtons(*static_cast<QMouseEvent*>(event));
    }
    return false;
}

// The desktop's window is made when the window first shows, and made anew when its kind changes.
void FaderPanel::FollowButtons() {
    QWindow* native = window_.windowHandle();
    if (native == native_) return;
    if (native_) native_->removeEventFilter(this);
    native_ = native;
    buttonsDown_ = Qt::NoButton;
    if (native_) native_->installEventFilter(this);
}

// Whether the first button went down on the window itself or on a widget inside it, as the desktop's window
// picks the widget that takes a press.
void FaderPanel::NoteButtons(const QMouseEvent& event) {
    if (buttonsDown_ == Qt::NoButton && event.buttons() != Qt::NoButton)
        pressedOnWindow_ = window_.childAt(event.position().toPoint()) == nullptr;
    buttonsDown_ = event.buttons();
}

// A hidden window gets no release from the desktop, and not every desktop tells it that the pointer left.
void FaderPanel::EndPointerStay() {
    const QPointF global = QCursor::pos();
    const QPointF local = window_.mapFromGlobal(global);
    while (buttonsDown_ != Qt::NoButton && native_) {
        const auto button = static_cast<Qt::MouseButton>(buttonsDown_.toInt() & -buttonsDown_.toInt());
        const Qt::MouseButtons stillDown = buttonsDown_ & ~button;
        QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, button, stillDown,
                            QGuiApplication::keyboardModifiers());
        // Qt forgets a press on the window as the window hides. One on a widget inside it Qt keeps, and that
        // widget would take the pointer's every move, in any window, until the release reaches it there.
        QCoreApplication::sendEvent(pressedOnWindow_ ? static_cast<QObject*>(&window_) : native_.data(),
                                    &release);
        buttonsDown_ = stillDown;
    }
    buttonsDown_ = Qt::NoButton;
    if (native_ && window_.underMouse()) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(native_, &leave);
    }
}

}  // namespace pellimor::hud
