#include "platform/x11/Screen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/x11/Xlib.h"

namespace pellimor::platform::x11 {
namespace {

struct FreeResources {
    void operator()(XRRScreenResources* resources) const { XRRFreeScreenResources(resources); }
};
struct FreeOutput {
    void operator()(XRROutputInfo* output) const { XRRFreeOutputInfo(output); }
};
struct FreeCrtc {
    void operator()(XRRCrtcInfo* crtc) const { XRRFreeCrtcInfo(crtc); }
};
struct FreeMonitors {
    void operator()(XRRMonitorInfo* monitors) const { XRRFreeMonitors(monitors); }
};

constexpr std::uint64_t kWholeRootId = 1;

std::optional<MonitorFrame> FrameOfOutput(Display* display, XRRScreenResources* resources, RROutput output) {
    const std::unique_ptr<XRROutputInfo, FreeOutput> info(XRRGetOutputInfo(display, resources, output));
    if (!info || info->crtc == 0) return std::nullopt;
    const std::unique_ptr<XRRCrtcInfo, FreeCrtc> crtc(XRRGetCrtcInfo(display, resources, info->crtc));
    if (!crtc || crtc->width == 0 || crtc->height == 0) return std::nullopt;
    return MonitorFrame{crtc->x, crtc->y, static_cast<int>(crtc->width), static_cast<int>(crtc->height),
                        output};
}

// The displays as the desktop divides the screen among them, which is what the window toolkit takes for its
// screens; none before version 1.5 of the extension, which knows only outputs.
std::optional<MonitorFrame> MainMonitor(Display* display, Window root) {
    int major = 0;
    int minor = 0;
    if (!XRRQueryVersion(display, &major, &minor) || (major == 1 && minor < 5)) return std::nullopt;
    int count = 0;
    const std::unique_ptr<XRRMonitorInfo, FreeMonitors> monitors(
        XRRGetMonitors(display, root, kXTrue, &count));
    if (!monitors || count <= 0) return std::nullopt;
    const XRRMonitorInfo* const first = monitors.get();
    const XRRMonitorInfo* const end = first + count;
    const XRRMonitorInfo* main =
        std::find_if(first, end, [](const XRRMonitorInfo& monitor) { return monitor.primary; });
    if (main == end) main = first;
    if (main->width <= 0 || main->height <= 0) return std::nullopt;
    return MonitorFrame{main->x, main->y, main->width, main->height, main->name};
}

}  // namespace

ScreenGeometry::ScreenGeometry(Connection& connection, PixelsPerPoint pixelsPerPoint)
    : connection_(connection), pixelsPerPoint_(std::move(pixelsPerPoint)) {
    if (connection.randrEventBase()) {
        XRRSelectInput(connection.display(), connection.root(),
                       RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    }
}

const MonitorFrame& ScreenGeometry::Main() {
    if (!valid_) {
        main_ = Read();
        valid_ = true;
    }
    return main_;
}

bool ScreenGeometry::Handle(const XEvent& event) {
    const auto base = connection_.randrEventBase();
    if (!base) return false;
    if (event.type == *base + RRScreenChangeNotify) {
        XEvent copy = event;
        XRRUpdateConfiguration(&copy);  // keeps Xlib's idea of the root size current
    } else if (event.type != *base + RRNotify) {
        return false;
    }
    valid_ = false;
    return true;
}

MonitorFrame ScreenGeometry::Read() {
    Display* display = connection_.display();
    const MonitorFrame wholeRoot{0, 0, XDisplayWidth(display, XDefaultScreen(display)),
                                 XDisplayHeight(display, XDefaultScreen(display)), kWholeRootId};
    if (!connection_.randrEventBase()) return wholeRoot;
    if (auto monitor = MainMonitor(display, connection_.root())) return *monitor;
    const std::unique_ptr<XRRScreenResources, FreeResources> resources(
        XRRGetScreenResourcesCurrent(display, connection_.root()));
    if (!resources) return wholeRoot;
    if (const RROutput primary = XRRGetOutputPrimary(display, connection_.root()); primary != 0) {
        if (auto frame = FrameOfOutput(display, resources.get(), primary)) return *frame;
    }
    for (int index = 0; index < resources->noutput; ++index) {
        if (auto frame = FrameOfOutput(display, resources.get(), resources->outputs[index])) return *frame;
    }
    return wholeRoot;
}

double ScreenGeometry::Scale() const {
    const double scale = pixelsPerPoint_ ? pixelsPerPoint_() : 1;
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

Rect ScreenGeometry::MainFrame() {
    const MonitorFrame& main = Main();
    const double scale = Scale();
    return Rect{0, 0, main.width / scale, main.height / scale};
}

Point ScreenGeometry::ToGlobal(int rootX, int rootY) {
    const MonitorFrame& main = Main();
    const double scale = Scale();
    return Point{(rootX - main.x) / scale, (rootY - main.y) / scale};
}

void ScreenGeometry::GlobalToRoot(Point global, int& rootX, int& rootY) {
    const MonitorFrame& main = Main();
    const double scale = Scale();
    rootX = static_cast<int>(std::lround(global.x * scale)) + main.x;
    rootY = static_cast<int>(std::lround(global.y * scale)) + main.y;
}

}  // namespace pellimor::platform::x11
