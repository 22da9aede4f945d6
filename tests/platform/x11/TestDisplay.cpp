/*
 * Runs a private X server, with a window manager if asked for, and drives it as a user would.
 * Startup goes in order: the server reports its display number, that name is given to the window
 * manager, and a Driver then opens its own connection to it. The Driver sends fake input through
 * XTest and records what its windows receive in one list, which Pump fills and TakeWindowEvents
 * empties. Input calls only send their request, so a test waits for the effect with SpinUntil,
 * which runs the Qt event loop and pumps the Driver meanwhile.
 */
#include "TestDisplay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <sys/prctl.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/x11/Xlib.h"

namespace pellimor::platform::x11::testing {
namespace {

constexpr int kServerStartSeconds = 10;
constexpr auto kWindowManagerStart = 10s;

// A copy of the test's own environment with only DISPLAY replaced, so that a child process talks
// to the test server and not to the desktop the tests were started from.
QProcessEnvironment EnvironmentFor(const QString& display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    return environment;
}

// A window manager has taken its shortcuts once a grab of every key on the root is refused.
bool HoldsItsShortcuts(Display* display) {
    xcb_connection_t* xcb = XGetXCBConnection(display);
    const auto root = static_cast<xcb_window_t>(XDefaultRootWindow(display));
    // The checked request waits for the server's answer and hands the error back here, so a
    // refusal, which is an expected result, does not reach Xlib's error handler.
    xcb_generic_error_t* error =
        xcb_request_check(xcb, xcb_grab_key_checked(xcb, 0, root, XCB_MOD_MASK_ANY, XCB_GRAB_ANY,
                                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    if (error) {
        std::free(error);
        return true;
    }
    // The grab succeeded, so it has to be given back: while this probe holds all keys, the window
    // manager could not take its own.
    xcb_request_check(xcb, xcb_ungrab_key_checked(xcb, XCB_GRAB_ANY, root, XCB_MOD_MASK_ANY));
    return false;
}

// The server and the window manager end with the test even when it crashes or is stopped for taking too long.
void EndWithTheTest(QProcess& process) {
    // The modifier runs in the child between fork and exec, and the setting survives the exec. It
    // must therefore be installed before the process is started.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Asks with SIGTERM first and kills after three seconds. A process that was never started counts
// as not running, so this also serves a display without a window manager.
void Stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

XKeycode KeycodeOf(KeyCode key) {
    const auto keycode = XKeycodeOf(key);
    if (!keycode) throw std::invalid_argument("no X key for this Mac key");
    return *keycode;
}

}  // namespace

// A missing Xvfb gives null and a reason in whyNot, which lets the caller skip. Once Xvfb is
// there, a failed start throws instead, and the destructor of the half-built display stops
// whatever is already running.
std::unique_ptr<TestDisplay> TestDisplay::Start(WindowManager manager, QString& whyNot, ScreenSize screen) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        whyNot = QStringLiteral("Xvfb is not installed (Debian package xvfb)");
        return nullptr;
    }
    std::unique_ptr<TestDisplay> display(new TestDisplay);
    if (!display->StartServer(whyNot, screen)) throw std::runtime_error(whyNot.toStdString());
    if (manager == WindowManager::Openbox && !display->StartWindowManager(whyNot))
        throw std::runtime_error(whyNot.toStdString());
    return display;
}

bool TestDisplay::StartServer(QString& whyNot, ScreenSize screen) {
    // Xvfb picks a free display number itself and writes it out once it accepts clients.
    server_.setStandardErrorFile(QProcess::nullDevice());
    EndWithTheTest(server_);
    // Descriptor 1 is the child's standard output, so the display number arrives through the pipe
    // that is read below.
    server_.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width).arg(screen.height),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QElapsedTimer elapsed;
    elapsed.start();
    QByteArray output;
    // The number counts only once its newline is there, since a read may bring just a part of it:
    // "1" of "12\n" would name another display. The loop also ends early when the server exits.
    while (!output.contains('\n') && elapsed.elapsed() < kServerStartSeconds * 1000) {
        if (server_.state() == QProcess::NotRunning) break;
        server_.waitForReadyRead(100);
        output += server_.readAllStandardOutput();
    }
    bool numeric = false;
    const int number = output.trimmed().toInt(&numeric);
    if (!output.contains('\n') || !numeric) {
        whyNot = QStringLiteral("Xvfb did not start");
        return false;
    }
    name_ = QStringLiteral(":%1").arg(number);
    return true;
}

bool TestDisplay::StartWindowManager(QString& whyNot) {
    windowManager_.setProcessEnvironment(EnvironmentFor(name_));
    windowManager_.setStandardOutputFile(QProcess::nullDevice());
    windowManager_.setStandardErrorFile(QProcess::nullDevice());
    EndWithTheTest(windowManager_);
    windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!windowManager_.waitForStarted(3000)) {
        whyNot = QStringLiteral("openbox did not start (Debian package openbox)");
        return false;
    }
    // A connection of its own, used just for probing and closed again whether or not the window
    // manager got ready.
    Display* display = XOpenDisplay(name_.toLocal8Bit().constData());
    if (!display) {
        whyNot = QStringLiteral("cannot reach the test display");
        return false;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    bool ready = false;
    while (!ready && elapsed.elapsed() < std::chrono::milliseconds(kWindowManagerStart).count()) {
        ready = HoldsItsShortcuts(display);
        if (!ready) QThread::msleep(20);
    }
    XCloseDisplay(display);
    if (!ready) whyNot = QStringLiteral("openbox took no shortcuts");
    return ready;
}

// The window manager is a client of the server, so it is stopped first, while its connection still
// works.
TestDisplay::~TestDisplay() {
    Stop(windowManager_);
    Stop(server_);
}

Driver::Driver(const QString& displayName) : name_(displayName) {
    display_ = XOpenDisplay(displayName.toLocal8Bit().constData());
    if (!display_) throw std::runtime_error("cannot reach the test display");
}

Driver::~Driver() {
    for (const unsigned long window : windows_)
        XDestroyWindow(display_, window);
    XCloseDisplay(display_);
}

// Returns with the window mapped, focused and under the pointer, and with the event list empty, so
// that a test sees only the input it makes itself. Events recorded earlier and not yet taken are
// dropped too.
unsigned long Driver::OpenWindow(const char* className, std::int64_t pid) {
    const Window root = XDefaultRootWindow(display_);
    const Window window =
        XCreateSimpleWindow(display_, root, 40, 40, kScreenWidth - 200, kScreenHeight - 200, 0, 0, 0);
    windows_.push_back(window);
    XSelectInput(display_, window,
                 KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
    // XClassHint wants writable strings, hence the copy. The same text serves as both instance and
    // class name.
    std::string name(className);
    XClassHint hint{name.data(), name.data()};
    XSetClassHint(display_, window, &hint);
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", kXFalse);
    // Xlib takes property data of format 32 as an array of long, even where a long has 64 bits, so
    // the pid must not be passed as a 32-bit integer.
    const long pidValue = static_cast<long>(pid);
    XChangeProperty(display_, window, pidAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pidValue), 1);
    XMapWindow(display_, window);
    XFlush(display_);
    // Viewable once mapped; a window manager maps it inside its frame a little later.
    QElapsedTimer elapsed;
    elapsed.start();
    XWindowAttributes attributes{};
    do {
        XGetWindowAttributes(display_, window, &attributes);
        if (attributes.map_state != IsViewable) QThread::msleep(10);
    } while (attributes.map_state != IsViewable && elapsed.elapsed() < 3000);
    // Comes after the wait because the server refuses the focus to a window that is not viewable.
    Focus(window);
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // A window manager may have put the window inside a frame and moved it, so the position asked
    // for at creation says little. The server translates the window's centre to root coordinates
    // for the pointer.
    XTranslateCoordinates(display_, window, root, attributes.width / 2, attributes.height / 2, &rootX, &rootY,
                          &child);
    MoveTo(rootX, rootY);
    // The round trip brings in the events that opening the window caused; Pump then reads them so
    // that they can be thrown away.
    XSync(display_, kXFalse);
    Pump();
    events_.clear();
    return window;
}

void Driver::Focus(unsigned long window) {
    XRaiseWindow(display_, window);
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, kXFalse);
}

// The flush sends the request but does not wait for its effect. A press stays down until the
// matching release is sent, and a key without an X keycode throws.
void Driver::Key(KeyCode key, bool press) {
    XTestFakeKeyEvent(display_, KeycodeOf(key), press ? kXTrue : kXFalse, 0);
    XFlush(display_);
}

void Driver::TypeKey(KeyCode key) {
    Key(key, true);
    Key(key, false);
}

void Driver::Button(int button, bool press) {
    XTestFakeButtonEvent(display_, static_cast<unsigned int>(button), press ? kXTrue : kXFalse, 0);
    XFlush(display_);
}

void Driver::Click(int button) {
    Button(button, true);
    Button(button, false);
}

void Driver::MoveTo(int rootX, int rootY) {
    XTestFakeMotionEvent(display_, -1, rootX, rootY, 0);
    XFlush(display_);
}

void Driver::MoveBy(int dx, int dy) {
    XTestFakeRelativeMotionEvent(display_, dx, dy, 0);
    XFlush(display_);
}

void Driver::SetAutoRepeat(unsigned int delayMs, unsigned int intervalMs) {
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, delayMs, intervalMs);
    XSync(display_, kXFalse);
}

bool Driver::IsKeyDown(KeyCode key) {
    std::array<char, 32> keys{};
    XQueryKeymap(display_, keys.data());
    const XKeycode keycode = KeycodeOf(key);
    // The server reports one bit for each of 256 keycodes, eight to a byte: keycode 38 is bit 6 of
    // byte 4.
    return ((static_cast<unsigned char>(keys[keycode / 8]) >> (keycode % 8)) & 1U) != 0;
}

// Blocks until setxkbmap has ended, so the server has the new layout on return. A timeout or a
// nonzero exit code throws.
void Driver::SetLayout(const QString& layouts) {
    QProcess setLayout;
    setLayout.setProcessEnvironment(EnvironmentFor(name_));
    setLayout.start(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layouts});
    if (!setLayout.waitForFinished(10000) || setLayout.exitCode() != 0)
        throw std::runtime_error("setxkbmap failed (Debian package x11-xkb-utils)");
}

void Driver::LockGroup(unsigned int group) {
    XkbLockGroup(display_, XkbUseCoreKbd, group);
    XSync(display_, kXFalse);
}

void Driver::AddToModifier(int modifierIndex, unsigned int keycode) {
    XModifierKeymap* map = XGetModifierMapping(display_);
    // The entry may need a larger map, in which case the old one is replaced, so only the returned
    // pointer may be used from here on.
    map = XInsertModifiermapEntry(map, static_cast<unsigned char>(keycode), modifierIndex);
    // The server refuses while a key of the new map is down, and the tests hold none then.
    if (XSetModifierMapping(display_, map) != MappingSuccess) throw std::runtime_error("modifier map busy");
    XFreeModifiermap(map);
    XSync(display_, kXFalse);
}

void Driver::DivideScreen(const std::vector<Monitor>& monitors) {
    const Window root = XDefaultRootWindow(display_);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display_, root);
    if (!resources || resources->noutput < 1) throw std::runtime_error("the test display has no output");
    for (std::size_t index = 0; index < monitors.size(); ++index) {
        const Monitor& wanted = monitors[index];
        // Only the first monitor gets the screen's output. This replaces the monitor the server
        // makes by itself for an output that no defined monitor claims; the others are plain areas
        // without an output.
        const bool withOutput = index == 0;
        XRRMonitorInfo* monitor = XRRAllocateMonitor(display_, withOutput ? 1 : 0);
        if (withOutput) monitor->outputs[0] = resources->outputs[0];
        const std::string name = "PELLIMOR-TEST-" + std::to_string(index);
        monitor->name = XInternAtom(display_, name.c_str(), kXFalse);
        monitor->primary = wanted.primary ? kXTrue : kXFalse;
        monitor->x = wanted.x;
        monitor->y = wanted.y;
        monitor->width = wanted.width;
        monitor->height = wanted.height;
        // A size in millimetres at 96 pixels an inch, as a display reports it.
        monitor->mwidth = wanted.width * 254 / 960;
        // Multiplying first keeps the precision of the integer division: 1080 pixels give 274320 /
        // 960 = 285, while 1080 / 960 first would leave 254.
        monitor->mheight = wanted.height * 254 / 960;
        XRRSetMonitor(display_, root, monitor);
        XRRFreeMonitors(monitor);
    }
    XRRFreeScreenResources(resources);
    XSync(display_, kXFalse);
}

void Driver::LockModifiers(unsigned int mask, bool locked) {
    // The first mask names the modifiers to change and the second their new state, so locks
    // outside the mask stay as they are.
    XkbLockModifiers(display_, XkbUseCoreKbd, mask, locked ? mask : 0);
    XSync(display_, kXFalse);
}

void Driver::Pump() {
    // XNextEvent blocks on an empty queue, so it is called only while XPending reports something.
    // Events other than keys and buttons, such as the structure changes OpenWindow selects, are
    // read and dropped.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        switch (event.type) {
            case KeyPress:
                events_.push_back({WindowEvent::Kind::KeyDown, event.xkey.keycode, event.xkey.state});
                break;
            case KeyRelease:
                events_.push_back({WindowEvent::Kind::KeyUp, event.xkey.keycode, event.xkey.state});
                break;
            case ButtonPress:
                events_.push_back({WindowEvent::Kind::ButtonDown, event.xbutton.button, event.xbutton.state});
                break;
            case ButtonRelease:
                events_.push_back({WindowEvent::Kind::ButtonUp, event.xbutton.button, event.xbutton.state});
                break;
            default:
                break;
        }
    }
}

std::vector<WindowEvent> Driver::TakeWindowEvents() {
    // After this round trip, all events the server had already sent to this connection are in the
    // queue, so Pump misses none of them.
    XSync(display_, kXFalse);
    Pump();
    return std::exchange(events_, {});
}

// The condition never holds, so this runs for the full duration. Tests use it to give unwanted
// events time to show up.
void Spin(Driver& driver, std::chrono::milliseconds duration) {
    SpinUntil(
        driver, [] { return false; }, duration);
}

// Waits in a Qt event loop rather than sleeping, so that Qt objects living in this thread keep
// working meanwhile. The condition is tried every 5 ms, each time after pumping the driver, and
// may therefore look at its window events.
bool SpinUntil(Driver& driver, const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    bool held = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        driver.Pump();
        if (condition()) {
            held = true;
            loop.quit();
        }
    });
    // A condition that holds already returns at once, without pumping the driver.
    if (condition()) return true;
    deadline.start(limit);
    poll.start(5);
    loop.exec();
    // The deadline may fire before the poll has seen the last change, so the condition gets one
    // more try. A success seen by the poll is kept and not asked for again.
    return held || condition();
}

}  // namespace pellimor::platform::x11::testing
