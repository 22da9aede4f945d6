/*
 * Finds the application window that is active and brings a process's window to the front, by
 * reading properties of X windows over one shared connection. The constructor looks up the
 * property names once, and the other methods work with the resulting atoms. CardinalsOf reads the
 * properties; an empty result sends ActiveWindow on to the input focus and TopLevels on to the
 * root window's children. Activate picks a window from TopLevels, then either asks the window
 * manager for it or raises and focuses it directly.
 */
#include "platform/x11/Windows.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/x11/Xlib.h"

namespace pellimor::platform::x11 {
namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a result that Xlib left null can be
// owned without a check.
struct FreeX {
    void operator()(void* data) const { XFree(data); }
};

// The source of an activation request: a pager, whose requests a window manager grants at once.
constexpr long kPagerSource = 2;
constexpr long kMaxItems = 4096;

Atom Intern(Display* display, const char* name) {
    return XInternAtom(display, name, kXFalse);
}

}  // namespace

Windows::Windows(Connection& connection) : connection_(connection) {
    Display* display = connection.display();
    activeWindow_ = Intern(display, "_NET_ACTIVE_WINDOW");
    clientList_ = Intern(display, "_NET_CLIENT_LIST");
    wmPid_ = Intern(display, "_NET_WM_PID");
    supported_ = Intern(display, "_NET_SUPPORTED");
    supportingCheck_ = Intern(display, "_NET_SUPPORTING_WM_CHECK");
}

// A missing property, one of another type or format and one without items all give the same empty
// vector, so callers test only for that. At most kMaxItems items are read.
std::vector<unsigned long> Windows::CardinalsOf(XWindow window, unsigned long property, unsigned long type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int result = XGetWindowProperty(connection_.display(), window, property, 0, kMaxItems, kXFalse,
                                          type, &actualType, &format, &count, &remaining, &data);
    // Owned before the checks, so that the early return frees the data too.
    const std::unique_ptr<unsigned char, FreeX> owned(data);
    if (result != 0 || actualType != type || format != 32 || !data) return {};
    // Xlib hands 32-bit items as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    return std::vector<unsigned long>(items, items + count);
}

std::optional<QString> Windows::ClassOf(XWindow window) {
    XClassHint hint{};
    if (XGetClassHint(connection_.display(), window, &hint) == 0) return std::nullopt;
    // XGetClassHint allocates both strings, so the name has to be freed although only the class is
    // used.
    const std::unique_ptr<char, FreeX> name(hint.res_name);
    const std::unique_ptr<char, FreeX> className(hint.res_class);
    if (!className) return std::nullopt;
    return QString::fromLocal8Bit(className.get());
}

bool Windows::Viewable(XWindow window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(connection_.display(), window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// Both conditions count: a window manager has announced itself on the root window, and it lists
// the activation request among what it supports.
bool Windows::WindowManagerActivates() {
    const auto check = CardinalsOf(connection_.root(), supportingCheck_, XA_WINDOW);
    if (check.empty()) return false;
    const auto supported = CardinalsOf(connection_.root(), supported_, XA_ATOM);
    return std::find(supported.begin(), supported.end(), activeWindow_) != supported.end();
}

std::optional<XWindow> Windows::ActiveWindow() {
    const auto active = CardinalsOf(connection_.root(), activeWindow_, XA_WINDOW);
    if (!active.empty() && active.front() != kNoWindow) return active.front();
    return FocusedTopLevel();
}

std::optional<XWindow> Windows::FocusedTopLevel() {
    // Without a window manager the focus is all there is: climb from it to the window that has a class.
    Display* display = connection_.display();
    XWindow focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // The focus often lies on an inner window. If 30 has the focus but no class and its parent 20
    // has one, the second turn returns 20. The climb stops at the root, which is no application's
    // window.
    while (focus != kNoWindow && focus != PointerRoot && focus != connection_.root()) {
        if (ClassOf(focus)) return focus;
        XWindow root = 0;
        XWindow parent = 0;
        XWindow* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, focus, &root, &parent, &children, &count) == 0) return std::nullopt;
        const std::unique_ptr<XWindow, FreeX> owned(children);
        focus = parent;
    }
    return std::nullopt;
}

std::vector<XWindow> Windows::TopLevels() {
    if (auto clients = CardinalsOf(connection_.root(), clientList_, XA_WINDOW); !clients.empty())
        return clients;
    Display* display = connection_.display();
    XWindow root = 0;
    XWindow parent = 0;
    XWindow* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, connection_.root(), &root, &parent, &children, &count) == 0) return {};
    const std::unique_ptr<XWindow, FreeX> owned(children);
    return std::vector<XWindow>(children, children + count);
}

std::optional<QString> Windows::ActiveApplicationClass() {
    const auto window = ActiveWindow();
    if (!window) return std::nullopt;
    return ClassOf(*window);
}

bool Windows::Activate(ProcessId pid) {
    std::optional<XWindow> target;
    for (const XWindow window : TopLevels()) {
        const auto owner = CardinalsOf(window, wmPid_, XA_CARDINAL);
        if (owner.empty() || static_cast<ProcessId>(owner.front()) != pid) continue;
        // The first window of the process is kept until a viewable one replaces it. With A hidden,
        // B viewable and C viewable, A is taken, B replaces it and the loop ends; with A and B
        // both hidden, A stays.
        if (!target || Viewable(window)) target = window;
        if (Viewable(window)) break;
    }
    if (!target) return false;
    Display* display = connection_.display();
    if (WindowManagerActivates()) {
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = *target;
        request.xclient.message_type = activeWindow_;
        request.xclient.format = 32;
        request.xclient.data.l[0] = kPagerSource;
        request.xclient.data.l[1] = CurrentTime;
        // The request goes to the root window under the substructure masks, since that is where a
        // window manager listens.
        XSendEvent(display, connection_.root(), kXFalse, SubstructureRedirectMask | SubstructureNotifyMask,
                   &request);
        XRaiseWindow(display, *target);
    } else {
        XRaiseWindow(display, *target);
        // The X server answers a focus request for a window that is not viewable with an error.
        if (Viewable(*target)) XSetInputFocus(display, *target, RevertToParent, CurrentTime);
    }
    // Xlib buffers requests; without the flush they could wait until some later call sends them.
    XFlush(display);
    return true;
}

}  // namespace pellimor::platform::x11
