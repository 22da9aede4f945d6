#pragma once
// The applications' top-level windows, as a window manager that follows the desktop conventions (EWMH)
// lists them, or as the root window's children when no window manager runs.

#include <QString>

#include <optional>
#include <vector>

#include "platform/Desktop.h"
#include "platform/x11/Connection.h"

namespace pellimor::platform::x11 {

class Windows {
  public:
    explicit Windows(Connection& connection);

    // The class part of the window class of the active window, or of the window with the focus.
    std::optional<QString> ActiveApplicationClass();
    // Activates the window of the process, with the window manager's help where there is one.
    bool Activate(ProcessId pid);

  private:
    std::optional<XWindow> ActiveWindow();
    std::optional<XWindow> FocusedTopLevel();
    std::vector<XWindow> TopLevels();
    std::vector<unsigned long> CardinalsOf(XWindow window, unsigned long property, unsigned long type);
    std::optional<QString> ClassOf(XWindow window);
    bool Viewable(XWindow window);
    bool WindowManagerActivates();

    Connection& connection_;
    unsigned long activeWindow_ = 0;
    unsigned long clientList_ = 0;
    unsigned long wmPid_ = 0;
    unsigned long supported_ = 0;
    unsigned long supportingCheck_ = 0;
};

}  // namespace pellimor::platform::x11
