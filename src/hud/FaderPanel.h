#pragma once
// Fades one floating overlay window in and out, a step every 4 ms, and keeps it above other windows without
// ever taking the keyboard focus. A faded-out window is hidden, so that it neither shows nor takes a click,
// whether or not the desktop composites translucent windows. It tells when the user presses on the window.
// A window that hides, by a fade or otherwise, ends what the pointer was doing in it: a button held down
// there is let go as a release would, and the pointer leaves it, so that no drag or hover outlasts it.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <QWindow>

#include <memory>

#include "engine/UserSettings.h"
#include "platform/Clock.h"

class QMouseEvent;

namespace pellimor::hud {

class FaderPanel : public QObject {
    Q_OBJECT

  public:
    // Translucent: the window draws its own see-through look; AsIs: it keeps the background it has.
    enum class Background { Translucent, AsIs };

    static constexpr double DefaultMaxOpacity = 0.85;

    FaderPanel(QWidget& window, platform::Clock& clock, Background background);

    // Hides the window at once, then fades it in after a short delay.
    void FadeIn();
    // Fades the window out once the delay since the last fade-in or display has passed.
    void FadeOut();
    // Shows the window at once at full strength, holds it, then fades it out.
    void DisplayAndFadeOut();

    double MaxOpacity = DefaultMaxOpacity;  // where a fade-in stops
    double Opacity() const { return alpha_; }
    bool IsFading() const { return timer_->IsActive(); }

    QWidget& Window() const { return window_; }
    // The window's frame in screen coordinates, bottom-left origin.
    QRectF ScreenFrame() const;
    // The window's origin in screen coordinates, cut to whole points, as a stored position keeps it.
    engine::IntPoint WholeOrigin() const;
    void SetScreenOrigin(QPointF origin);
    // Keeps the bottom-left corner where it is on the screen.
    void SetSizeKeepingOrigin(QSize size);

  signals:
    void Pressed();  // the left mouse button went down on the window itself

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Direction { In, Out };
    void DoFade();
    void SetAlpha(double alpha);
    void FollowButtons();
    void NoteButtons(const QMouseEvent& event);
    void EndPointerStay();

    QWidget& window_;
    QPointer<QWindow> native_;      // the window as the desktop has it, which sees every press in it first
    Qt::MouseButtons buttonsDown_;  // pressed in the window and not let go there yet
    bool pressedOnWindow_ = false;  // the first of them went down on the window itself
    std::unique_ptr<platform::Timer> timer_;
    platform::Stopwatch stopwatch_;
    Direction direction_ = Direction::In;
    double alpha_ = 0;
};

}  // namespace pellimor::hud
