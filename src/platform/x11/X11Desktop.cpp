/*
 * Joins the X11 parts into one desktop object and passes X events to them. Open connects and
 * builds Parts, whose constructor selects raw events and then hands its event and idle handlers to
 * the connection. From there OnEvent sends core key and button events to the taps, raw ones by way
 * of OnXInput, and the remaining ones to the layout and the screens. The public methods are thin
 * calls into the same parts, so they share one connection and one screen geometry.
 */
#include "platform/x11/X11Desktop.h"

#include <QProcess>

#include <array>

#include "platform/x11/Connection.h"
#include "platform/x11/KeyboardTaps.h"
#include "platform/x11/Layout.h"
#include "platform/x11/MouseTaps.h"
#include "platform/x11/ProcessTable.h"
#include "platform/x11/Screen.h"
#include "platform/x11/TapRunner.h"
#include "platform/x11/Windows.h"
#include "platform/x11/Xlib.h"

namespace pellimor::platform::x11 {
namespace {

// Holds the payload of a generic event for one scope. XGetEventData and XFreeEventData must come
// in pairs, so the destructor frees only what was loaded, and copying is ruled out because two
// copies would free the same data twice.
struct EventData {
    EventData(Display* display, XGenericEventCookie& cookie) : display_(display), cookie_(cookie) {
        loaded_ = XGetEventData(display, &cookie) != 0;
    }
    ~EventData() {
        if (loaded_) XFreeEventData(display_, &cookie_);
    }
    EventData(const EventData&) = delete;
    EventData& operator=(const EventData&) = delete;
    // The pointer is good only while this object lives; it is null when no payload could be
    // fetched.
    const XIRawEvent* raw() const { return loaded_ ? static_cast<const XIRawEvent*>(cookie_.data) : nullptr; }

  private:
    Display* display_;
    XGenericEventCookie& cookie_;
    bool loaded_ = false;
};

// Raw events are delivered to root windows only, hence the selection on the root, for all master
// devices.
void SelectRawEvents(Connection& connection) {
    std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> mask{};
    // Each event type is one bit in an array of bytes. XI_RawKeyPress is 13: 13 >> 3 gives byte 1
    // and 13 & 7 gives bit 5, so mask[1] gains 0x20.
    for (const int type :
         {XI_RawKeyPress, XI_RawKeyRelease, XI_RawButtonPress, XI_RawButtonRelease, XI_RawMotion})
        mask[static_cast<std::size_t>(type >> 3)] |= static_cast<unsigned char>(1U << (type & 7));
    XIEventMask selection{XIAllMasterDevices, static_cast<int>(mask.size()), mask.data()};
    XISelectEvents(connection.display(), connection.root(), &selection, 1);
}

}  // namespace

// The handlers and the keyboard's callback capture this, so a Parts object must keep its address;
// X11Desktop holds it by unique_ptr, and moving that pointer does not move the object.
struct X11Desktop::Parts {
    Parts(std::unique_ptr<Connection> opened, PixelsPerPoint pixelsPerPoint)
        : connection(std::move(opened)),
          screens(*connection, std::move(pixelsPerPoint)),
          mouse(std::make_shared<MouseTaps>(*connection, runner, screens)),
          keyboard(std::make_shared<KeyboardTaps>(*connection, runner, screens,
                                                  [this](bool held) { mouse->SetKeyHeld(held); })),
          windows(*connection),
          layout(*connection) {
        // This runs in the body, when all members exist, because an event handler may reach any of
        // them.
        SelectRawEvents(*connection);
        connection->SetHandlers([this](XEvent& event) { OnEvent(event); }, [this] { mouse->AfterIdle(); });
        connection->Flush();
    }

    void OnEvent(XEvent& event) {
        switch (event.type) {
            case KeyPress:
            case KeyRelease: {
                const XKeyEvent& key = event.xkey;
                keyboard->OnCoreKey(CoreKey{static_cast<XKeycode>(key.keycode), key.type == KeyPress,
                                            key.state, key.time, key.x_root, key.y_root});
                return;
            }
            case ButtonPress:
            case ButtonRelease: {
                const XButtonEvent& button = event.xbutton;
                mouse->OnCoreButton(CoreButton{static_cast<int>(button.button), button.type == ButtonPress,
                                               button.state, button.time, button.x_root, button.y_root});
                return;
            }
            case MotionNotify:
                mouse->OnCoreMotion(event.xmotion.x_root, event.xmotion.y_root,
                                    (event.xmotion.state & Button1Mask) != 0);
                return;
            case MappingNotify:
                // Xlib caches the key mapping, so the cache is renewed before the layout and the
                // taps look at keys again. The keyboard is told whatever the layout's Handle
                // returns.
                XRefreshKeyboardMapping(&event.xmapping);
                layout.Handle(event);
                keyboard->OnMappingChanged();
                return;
            case GenericEvent:
                OnXInput(event.xcookie);
                return;
            default:
                break;
        }
        // Extensions get their event numbers from the server at run time, so such events cannot be
        // case labels. The layout is asked first, and what it does not take goes to the screens.
        if (layout.Handle(event)) {
            keyboard->OnMappingChanged();
            return;
        }
        screens.Handle(event);
    }

    void OnXInput(XGenericEventCookie& cookie) {
        // Generic events are shared by all extensions; the opcode tells whether this one belongs
        // to XInput.
        if (cookie.extension != connection->xinputOpcode()) return;
        // A local object, so each return below releases the payload.
        const EventData data(connection->display(), cookie);
        const XIRawEvent* raw = data.raw();
        if (!raw) return;
        switch (raw->evtype) {
            case XI_RawKeyPress:
            case XI_RawKeyRelease:
                // The detail of a raw event is the key code for keys and the button number for
                // buttons.
                keyboard->OnRawKey(static_cast<XKeycode>(raw->detail), raw->time,
                                   raw->evtype == XI_RawKeyPress);
                return;
            case XI_RawButtonPress:
            case XI_RawButtonRelease:
                mouse->OnRawButton(raw->detail, raw->time, raw->evtype == XI_RawButtonPress);
                return;
            case XI_RawMotion:
                mouse->OnRawMotion();
                return;
            default:
                return;
        }
    }

    // Declared in the order of their use: the taps need the connection and the runner to go last.
    std::unique_ptr<Connection> connection;
    TapRunner runner;
    ScreenGeometry screens;
    std::shared_ptr<MouseTaps> mouse;
    std::shared_ptr<KeyboardTaps> keyboard;
    Windows windows;
    Layout layout;
};

// Returns null when no connection can be made, and no Parts is built then.
std::unique_ptr<X11Desktop> X11Desktop::Open(const QString& displayName, PixelsPerPoint pixelsPerPoint) {
    auto connection = Connection::Open(displayName);
    if (!connection) return nullptr;
    return std::unique_ptr<X11Desktop>(
        new X11Desktop(std::make_unique<Parts>(std::move(connection), std::move(pixelsPerPoint))));
}

X11Desktop::X11Desktop(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

// Defined here because deleting Parts needs its complete type, which the header only declares.
X11Desktop::~X11Desktop() = default;

Desktop X11Desktop::AsDesktop() {
    // The same object is given for all six interfaces that the class implements.
    return {*this, *this, *this, *this, *this, *this};
}

std::unique_ptr<Tap> X11Desktop::CreateKeyboardTap(KeyTapCallback callback) {
    auto tap = parts_->keyboard->Create(std::move(callback));
    // Sends the requests still in Xlib's buffer, so that they do not wait for the next event or
    // call.
    parts_->connection->Flush();
    return tap;
}

std::unique_ptr<Tap> X11Desktop::CreateMouseTap(TapMode mode, MouseTapCallback callback) {
    auto tap = parts_->mouse->Create(mode, std::move(callback));
    parts_->connection->Flush();
    return tap;
}

void X11Desktop::PostKeyEvent(const KeyEvent& event) {
    parts_->keyboard->Post(event);
}

std::uint64_t X11Desktop::CurrentModifierFlags() const {
    return parts_->keyboard->CurrentFlags();
}

bool X11Desktop::ButtonsGrabbed() const {
    return parts_->mouse->ButtonsGrabbed();
}

std::optional<Rect> X11Desktop::MainScreenFrame() const {
    // The main screen's own corner is the origin, whichever way up: its frame starts at zero.
    return parts_->screens.MainFrame();
}

std::uint64_t X11Desktop::MainScreenId() const {
    return parts_->screens.Main().id;
}

double X11Desktop::MainDisplayHeight() const {
    return parts_->screens.MainFrame().height;
}

Point X11Desktop::PointerLocation() const {
    const PointerState pointer = parts_->connection->QueryPointer();
    return parts_->screens.ToGlobal(pointer.rootX, pointer.rootY);
}

void X11Desktop::MoveCursorTo(Point globalLocation) {
    int rootX = 0;
    int rootY = 0;
    parts_->screens.GlobalToRoot(globalLocation, rootX, rootY);
    Display* display = parts_->connection->display();
    // Without a source window the pointer moves wherever it is now and the four zeros have no
    // effect; with the root as destination, rootX and rootY are absolute.
    XWarpPointer(display, kNoWindow, parts_->connection->root(), 0, 0, 0, 0, rootX, rootY);
    parts_->connection->Flush();
}

std::vector<ProcessId> X11Desktop::ProcessesNamed(const QString& name) const {
    // The qualifier is needed: the bare name would find this method first and call it without end.
    return x11::ProcessesNamed(name);
}

bool X11Desktop::IsRunning(ProcessId pid) const {
    return IsProcessRunning(pid);
}

std::optional<QString> X11Desktop::FrontmostApplicationName() const {
    return parts_->windows.ActiveApplicationClass();
}

bool X11Desktop::Activate(ProcessId pid) {
    return parts_->windows.Activate(pid);
}

bool X11Desktop::OpenUrl(const QString& url) {
    // True means that xdg-open was started, not that the address was opened. The address is passed
    // as an argument of its own, so no shell splits or expands it.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url});
}

KeyLayout::Text X11Desktop::TextForKey(KeyCode key) {
    return parts_->layout.TextForKey(key);
}

// On X11 the scan code of a window's key event is the X key code.
std::optional<KeyCode> X11Desktop::KeyOfWindowEvent(std::uint32_t nativeScanCode, std::uint32_t) const {
    // X key codes end at 255, so a larger number stands for no key and is refused before the cast.
    if (nativeScanCode > 255) return std::nullopt;
    return MacKeyOf(static_cast<XKeycode>(nativeScanCode));
}

}  // namespace pellimor::platform::x11
