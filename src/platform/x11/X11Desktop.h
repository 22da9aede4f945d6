#pragma once
// The desktop on X11, so that the whole program runs and is tested on Linux: keyboard and mouse taps over
// passive grabs and XInput raw events, posting through XTest, the main monitor, the pointer, processes from
// /proc, the active window's application and the XKB layout. It needs no grant and offers no
// accessibility tree. Everything runs on the Qt event loop of the thread that opens it. Screens, the pointer
// and the places of events are in points, as the program places its windows, at whatever scale it draws.

#include <QString>

#include <memory>

#include "platform/Desktop.h"
#include "platform/x11/Screen.h"

namespace pellimor::platform::x11 {

class X11Desktop final : public Input,
                         public Screens,
                         public Processes,
                         public Access,
                         public Accessibility,
                         public KeyLayout {
  public:
    // Connects to the named display, or to the one that DISPLAY names; none without a usable display. The
    // program tells the scale at which it draws on the main screen; without it a point is a pixel.
    static std::unique_ptr<X11Desktop> Open(const QString& displayName = {},
                                            PixelsPerPoint pixelsPerPoint = {});
    ~X11Desktop() override;
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    Desktop AsDesktop();

    // Input. Clicks and wheel turns can be held back only while the keyboard taps keep a key pressed: the
    // buttons are grabbed for that time alone, so that no click waits for this program otherwise.
    std::unique_ptr<Tap> CreateKeyboardTap(KeyTapCallback callback) override;
    std::unique_ptr<Tap> CreateMouseTap(TapMode mode, MouseTapCallback callback) override;
    void PostKeyEvent(const KeyEvent& event) override;
    std::uint64_t CurrentModifierFlags() const override;
    bool ButtonsGrabbed() const;

    // Screens
    std::optional<Rect> MainScreenFrame() const override;
    std::uint64_t MainScreenId() const override;
    double MainDisplayHeight() const override;
    Point PointerLocation() const override;
    void MoveCursorTo(Point globalLocation) override;

    // Processes
    std::vector<ProcessId> ProcessesNamed(const QString& name) const override;
    bool IsRunning(ProcessId pid) const override;
    std::optional<QString> FrontmostApplicationName() const override;
    bool Activate(ProcessId pid) override;
    void SetActivationPolicy(ActivationPolicy) override {}  // X has no such thing as a Dock
    void OnReopen(std::function<void()>) override {}        // nor a second opening of a running program
    // The window manager tells of a new active window by a property of the root window, which this layer does
    // not watch: whoever waits for an activation looks at the active window when its wait ends.
    std::unique_ptr<Subscription> WatchActivations(std::function<void(ProcessId)>) override {
        return nullptr;
    }
    bool OpenUrl(const QString& url) override;

    // Access: X asks for no grant.
    bool HasPostEventAccess() const override { return true; }
    void RequestPostEventAccess() override {}
    bool IsTrustedForAccessibility(bool) override { return true; }

    // Accessibility: X has no tree of other applications' controls.
    AxElementRef ApplicationElement(ProcessId) override { return nullptr; }
    std::optional<std::vector<AxElementRef>> Children(const AxElementRef&) override { return std::nullopt; }
    std::optional<QString> Role(const AxElementRef&) override { return std::nullopt; }
    std::optional<QString> Title(const AxElementRef&) override { return std::nullopt; }
    bool Press(const AxElementRef&) override { return false; }

    // KeyLayout
    Text TextForKey(KeyCode key) override;
    std::optional<KeyCode> KeyOfWindowEvent(std::uint32_t nativeScanCode,
                                            std::uint32_t nativeVirtualKey) const override;

  private:
    struct Parts;
    explicit X11Desktop(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

}  // namespace pellimor::platform::x11
