#pragma once
// Spots the program's overlays (the value display, the colour wheel, the quick menu) as they are shown and
// makes their native windows float on every space and beside full-screen windows, where Lr often is. Qt has
// no word for that; an overlay is a frameless tool window that stays on top. Qt moves a floating window of
// an inactive application down among the ordinary ones whenever the application's activity changes, and
// Lr is in front whenever an overlay shows: each change puts the overlays that show back afloat.

#include <QObject>
#include <QWindow>

namespace pellimor::platform::macos {

bool IsOverlay(Qt::WindowFlags flags);

class OverlayWatch final : public QObject {
  public:
    // Watches every window of the application that runs now.
    OverlayWatch();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Once the event loop has handled the change, so that Qt's own rearranging is over.
    void FloatShownOverlaysLater();
};

}  // namespace pellimor::platform::macos
