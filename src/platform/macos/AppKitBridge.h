#pragma once
// What only AppKit offers, behind plain C++ calls, so that the rest of the layer stays C++ over the C
// frameworks. Text travels as UTF-8. Everything here runs on the main thread.

#include <CoreGraphics/CoreGraphics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Desktop.h"

namespace pellimor::platform::macos::appkit {

// The workspace and the running applications.
std::optional<std::string> FrontmostApplicationName();
// Asks for the application to come to the front; false when the system would not take the request. True
// says only that the request went out: the application is in front once its activation is told.
bool Activate(ProcessId pid);
// Each application that has become the active one, as the workspace tells it, until the watch ends.
std::unique_ptr<Subscription> WatchApplicationActivations(std::function<void(ProcessId)> activated);
// This program becoming the active application or ceasing to be, told within the system's notification and
// after the handlers that were there before, such as Qt's.
std::unique_ptr<Subscription> WatchOwnActivation(std::function<void()> changed);
void SetActivationPolicy(ActivationPolicy policy);
bool OpenUrl(const std::string& url);
// The program opened again while it runs, from the Finder or the Dock: the system's reopen event.
void OnReopen(std::function<void()> reopened);

// The screen that holds the key window, in AppKit's coordinates: bottom-left origin, y upward.
struct MainScreen {
    Rect frame;
    std::uint64_t id = 0;  // the display's number
};
std::optional<MainScreen> CurrentMainScreen();

// A scroll event as AppKit reads it: precise deltas, the gesture's phases and natural scrolling, at the
// pointer's place in screen coordinates, since the event belongs to no window.
struct Scroll {
    ScrollInfo info;
    Point screenLocation;
};
Scroll ScrollOf(CGEventRef event);

// The native window behind a Qt window (its view's handle) floats on every space, beside full-screen
// windows too, and stays while the program is not active. Its level is the floating one.
void FloatOnEverySpace(std::uintptr_t nativeView);

}  // namespace pellimor::platform::macos::appkit
