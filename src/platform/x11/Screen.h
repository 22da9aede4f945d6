#pragma once
// Where the main screen lies among the X server's monitors, and how big it is. The program counts global
// positions from the top-left corner of the main screen in points, as the Mac does, and its windows are
// placed in the same points; X counts pixels from the top-left of the root window.

#include <cstdint>
#include <functional>

#include "platform/x11/Connection.h"

namespace pellimor::platform::x11 {

struct MonitorFrame {
    int x = 0;  // in root-window pixels
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint64_t id = 0;
};

// How many of the server's pixels make one point: the scale at which the window toolkit draws on the main
// screen, read each time, since it can change while the program runs.
using PixelsPerPoint = std::function<double()>;

class ScreenGeometry {
  public:
    // Without a scale, a point is a pixel.
    ScreenGeometry(Connection& connection, PixelsPerPoint pixelsPerPoint);

    // The primary monitor, or the first one that shows anything, or the whole root window. Monitors are the
    // displays as the desktop divides the screen among them, where the server knows them, else its outputs.
    const MonitorFrame& Main();
    void Invalidate() { valid_ = false; }
    // Handles the monitor-change events of the connection; true for one of them.
    bool Handle(const union _XEvent& event);

    // The main screen in points, its own top-left corner the origin.
    Rect MainFrame();
    Point ToGlobal(int rootX, int rootY);
    void GlobalToRoot(Point global, int& rootX, int& rootY);

  private:
    MonitorFrame Read();
    double Scale() const;

    Connection& connection_;
    PixelsPerPoint pixelsPerPoint_;
    MonitorFrame main_;
    bool valid_ = false;
};

}  // namespace pellimor::platform::x11
