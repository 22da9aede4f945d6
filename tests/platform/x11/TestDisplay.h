#pragma once
// An X server of the test's own on a free display, with or without a window manager, and a second client
// that types, clicks and moves through XTest and records what reaches a window of its own.

#include <QProcess>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/x11/KeyCodes.h"

struct _XDisplay;

namespace pellimor::platform::x11::testing {

using namespace std::chrono_literals;

enum class WindowManager { None, Openbox };

// The test server's one screen, unless a test asks for another size.
inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 800;

struct ScreenSize {
    int width = kScreenWidth;
    int height = kScreenHeight;
};

// One display of a desktop that divides the server's screen among several, in root-window pixels.
struct Monitor {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool primary = false;
};

class TestDisplay {
  public:
    // Empty, with the reason in whyNot, when Xvfb is not installed; a test then skips.
    static std::unique_ptr<TestDisplay> Start(WindowManager manager, QString& whyNot, ScreenSize screen = {});
    ~TestDisplay();
    const QString& name() const { return name_; }

  private:
    TestDisplay() = default;
    bool StartServer(QString& whyNot, ScreenSize screen);
    bool StartWindowManager(QString& whyNot);

    QProcess server_;
    QProcess windowManager_;
    QString name_;
};

// What reached the driver's window.
struct WindowEvent {
    enum class Kind { KeyDown, KeyUp, ButtonDown, ButtonUp };
    Kind kind;
    unsigned int detail;  // X keycode or button
    unsigned int state;   // modifiers and buttons before the event
    friend bool operator==(const WindowEvent&, const WindowEvent&) = default;
};

class Driver {
  public:
    explicit Driver(const QString& displayName);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // A top-level window of the given class that covers most of the screen, mapped and focused, with the
    // pointer over it. Its process id property names the given process.
    unsigned long OpenWindow(const char* className, std::int64_t pid);
    void Focus(unsigned long window);

    void Key(KeyCode key, bool press);
    void TypeKey(KeyCode key);  // press and release
    void Button(int button, bool press);
    void Click(int button);
    void MoveTo(int rootX, int rootY);
    void MoveBy(int dx, int dy);
    void SetAutoRepeat(unsigned int delayMs, unsigned int intervalMs);
    bool IsKeyDown(KeyCode key);
    void SetLayout(const QString& layouts);  // as setxkbmap names them, "us" or "us,de"
    void LockGroup(unsigned int group);
    // Gives one more X key to a modifier (0 is Shift, 5 is Mod3), as xmodmap does; and locks or unlocks
    // modifiers of the given mask, as an XKB client may, whether a key sets them or not.
    void AddToModifier(int modifierIndex, unsigned int keycode);
    void LockModifiers(unsigned int mask, bool locked);
    // Divides the screen among displays, as a desktop of several screens has it; the first takes the
    // server's one output. They last while any client stays connected.
    void DivideScreen(const std::vector<Monitor>& monitors);

    void Pump();  // reads what reached the window
    const std::vector<WindowEvent>& WindowEvents() const { return events_; }
    std::vector<WindowEvent> TakeWindowEvents();
    _XDisplay* display() const { return display_; }

  private:
    _XDisplay* display_ = nullptr;
    QString name_;
    std::vector<unsigned long> windows_;
    std::vector<WindowEvent> events_;
};

// Runs the event loop for a while, reading the driver's events too.
void Spin(Driver& driver, std::chrono::milliseconds duration);
// Runs the event loop until the condition holds; false when the time ran out first.
bool SpinUntil(Driver& driver, const std::function<bool()>& condition, std::chrono::milliseconds limit = 3s);

}  // namespace pellimor::platform::x11::testing
