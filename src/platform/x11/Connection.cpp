#include "platform/x11/Connection.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QtDebug>

#include "platform/x11/Xlib.h"

namespace pellimor::platform::x11 {
namespace {

constexpr std::uint64_t kNanosecondsPerMillisecond = 1'000'000;
constexpr std::uint64_t kServerTimeSpan = std::uint64_t{1} << 32;
constexpr std::uint32_t kHalfServerTimeSpan = std::uint32_t{1} << 31;

// Xlib's default handler ends the process, and a window that closes between two requests is an ordinary
// event here; each caller checks what it got back instead.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

bool HasXInput22(Display* display, int& opcode) {
    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError)) return false;
    // 2.2 rather than 2.0: raw events then arrive while another client grabs the device.
    int major = 2;
    int minor = 2;
    return XIQueryVersion(display, &major, &minor) == 0 && (major > 2 || (major == 2 && minor >= 2));
}

bool HasXTest(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    return XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) != 0;
}

}  // namespace

Nanoseconds ServerClock::ToNanoseconds(XTime serverTime) {
    const auto time = static_cast<std::uint32_t>(serverTime);
    if (!last_) last_ = time;
    const std::uint32_t last = *last_;
    const bool farBelow = time < last && last - time > kHalfServerTimeSpan;
    const bool farAbove = time > last && time - last > kHalfServerTimeSpan;
    std::uint64_t epoch = wraps_;
    if (farBelow) {
        // The clock has wrapped.
        epoch = ++wraps_;
        last_ = time;
    } else if (farAbove) {
        // An event from just before the wrap, reported late.
        if (epoch > 0) --epoch;
    } else if (time > last) {
        last_ = time;
    }
    return (epoch * kServerTimeSpan + time) * kNanosecondsPerMillisecond;
}

Nanoseconds ServerClock::Latest() const {
    return (wraps_ * kServerTimeSpan + last_.value_or(0)) * kNanosecondsPerMillisecond;
}

void Connection::DisplayCloser::operator()(Display* display) const {
    XCloseDisplay(display);
}

std::unique_ptr<Connection> Connection::Open(const QString& displayName) {
    if (!QAbstractEventDispatcher::instance()) {
        qWarning("The X11 desktop needs a Qt event loop on its thread");
        return nullptr;
    }
    XSetErrorHandler(&IgnoreError);
    const QByteArray name = displayName.toLocal8Bit();
    Display* display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!display) return nullptr;
    auto connection = std::unique_ptr<Connection>(new Connection(display));
    if (!HasXInput22(display, connection->xinputOpcode_)) {
        qWarning("The X server lacks XInput 2.2");
        return nullptr;
    }
    if (!HasXTest(display)) {
        qWarning("The X server lacks the XTest extension");
        return nullptr;
    }
    int xkbOpcode = 0;
    int xkbError = 0;
    int xkbMajor = XkbMajorVersion;
    int xkbMinor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &xkbOpcode, &connection->xkbEventBase_, &xkbError, &xkbMajor,
                           &xkbMinor)) {
        qWarning("The X server lacks the XKB extension");
        return nullptr;
    }
    int randrEvent = 0;
    int randrError = 0;
    if (XRRQueryExtension(display, &randrEvent, &randrError)) connection->randrEventBase_ = randrEvent;
    return connection;
}

Connection::Connection(Display* display)
    : display_(display), xcb_(XGetXCBConnection(display)), root_(XDefaultRootWindow(display)) {
    notifier_ = std::make_unique<QSocketNotifier>(XConnectionNumber(display), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });
    // A round trip reads whatever events came before its reply into Xlib's queue, where the socket no
    // longer announces them: look there before the loop sleeps, and send what is buffered.
    aboutToBlock_ = QObject::connect(QAbstractEventDispatcher::instance(),
                                     &QAbstractEventDispatcher::aboutToBlock, [this] { DrainIfQueued(); });
}

Connection::~Connection() {
    QObject::disconnect(aboutToBlock_);
    notifier_.reset();
}

void Connection::SetHandlers(EventHandler onEvent, std::function<void()> afterIdle) {
    onEvent_ = std::move(onEvent);
    afterIdle_ = std::move(afterIdle);
}

void Connection::Drain() {
    Display* display = display_.get();
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (onEvent_) onEvent_(event);
    }
    if (afterIdle_) afterIdle_();
    XFlush(display);
}

void Connection::DrainIfQueued() {
    // Not only Xlib's queue: a request checked through XCB leaves the events it read in XCB's, which
    // XPending takes over (and it flushes).
    if (XPending(display_.get()) > 0) Drain();
}

void Connection::Flush() {
    XFlush(display_.get());
}

PointerState Connection::QueryPointer() const {
    XWindow rootReturn = 0;
    XWindow child = 0;
    PointerState state;
    int windowX = 0;
    int windowY = 0;
    XQueryPointer(display_.get(), root_, &rootReturn, &child, &state.rootX, &state.rootY, &windowX, &windowY,
                  &state.mask);
    return state;
}

}  // namespace pellimor::platform::x11
