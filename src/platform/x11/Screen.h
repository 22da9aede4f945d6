#pragma once
// Where the main screen lies among the X server's monitors. The program counts global positions from the
// top-left corner of the main screen, as the Mac does; X counts them from the top-left of the root window.

#include <cstdint>

#include "platform/x11/Connection.h"

namespace pellimor::platform::x11 {

struct MonitorFrame {
    int x = 0;  // in root-window pixels
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint64_t id = 0;
};

class ScreenGeometry {
  public:
    explicit ScreenGeometry(Connection& connection);

    // The primary monitor, or the first one that shows anything, or the whole root window.
    const MonitorFrame& Main();
    void Invalidate() { valid_ = false; }
    // Handles the monitor-change events of the connection; true for one of them.
    bool Handle(const union _XEvent& event);

    Point ToGlobal(int rootX, int rootY);
    void GlobalToRoot(Point global, int& rootX, int& rootY);

  private:
    MonitorFrame Read();

    Connection& connection_;
    MonitorFrame main_;
    bool valid_ = false;
};

}  // namespace pellimor::platform::x11
