#pragma once
// Spots the program's overlays (the value display, the colour wheel, the quick menu) as they are shown and
// makes their native windows float on every space and beside full-screen windows, where Lr often is. Qt has
// no word for that; an overlay is a frameless tool window that stays on top. Whenever the application
// becomes active or ceases to be, Qt sets its tool windows' level again and lowers the floating ones among
// the ordinary windows, behind Lr, which is in front whenever an overlay shows: within the same
// notification, after Qt, the overlays that show are put back afloat, so that no moment passes with them
// lowered.

#include <QObject>
#include <QWindow>

#include <memory>

#include "platform/Desktop.h"

namespace pellimor::platform::macos {

bool IsOverlay(Qt::WindowFlags flags);

class OverlayWatch final : public QObject {
  public:
    // Watches every window of the application that runs now.
    OverlayWatch();
    ~OverlayWatch() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FloatShownOverlays();

    std::unique_ptr<Subscription> activation_;
};

}  // namespace pellimor::platform::macos
