#pragma once
// The desktop on macOS, the product's own: keyboard and mouse event taps on the main run loop, posting
// at the point where hardware events enter, processes by their full name, the frontmost application, the
// HID and accessibility grants, other applications' accessibility trees, the current keyboard layout and
// the overlays' place on every space. Plain C++ over the C frameworks; AppKitBridge holds what only AppKit
// offers. Everything runs on the main thread but the accessibility calls, which wait for the other
// application and are made on a worker thread, and the watch on the access that the taps need, which has a
// thread of its own.

#include <functional>
#include <memory>

#include "platform/Desktop.h"
#include "platform/macos/AccessWatch.h"
#include "platform/macos/EventConversion.h"
#include "platform/macos/Overlays.h"
#include "platform/macos/Timebase.h"

namespace pellimor::platform::macos {

class MacDesktop final : public Input,
                         public Screens,
                         public Processes,
                         public Access,
                         public Accessibility,
                         public KeyLayout {
  public:
    explicit MacDesktop(std::chrono::milliseconds accessWatchPeriod = AccessWatch::kPeriod);
    ~MacDesktop() override;
    MacDesktop(const MacDesktop&) = delete;
    MacDesktop& operator=(const MacDesktop&) = delete;

    Desktop AsDesktop() { return {*this, *this, *this, *this, *this, *this}; }

    // Input: none of the taps exists without the user's grant of input access.
    std::unique_ptr<Tap> CreateKeyboardTap(KeyTapCallback callback) override;
    std::unique_ptr<Tap> CreateMouseTap(TapMode mode, MouseTapCallback callback) override;
    void PostKeyEvent(const KeyEvent& event) override;
    std::uint64_t CurrentModifierFlags() const override;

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
    void SetActivationPolicy(ActivationPolicy policy) override;
    void OnReopen(std::function<void()> reopened) override;
    std::unique_ptr<Subscription> WatchActivations(std::function<void(ProcessId)> activated) override;
    bool OpenUrl(const QString& url) override;

    // Access
    bool HasPostEventAccess() const override;
    void RequestPostEventAccess() override;
    bool IsTrustedForAccessibility(bool prompt) override;
    void OnAccessWithdrawn(std::function<void()> withdrawn) override;

    // Accessibility
    AxElementRef ApplicationElement(ProcessId pid) override;
    std::optional<std::vector<AxElementRef>> Children(const AxElementRef& element) override;
    std::optional<QString> Role(const AxElementRef& element) override;
    std::optional<QString> Title(const AxElementRef& element) override;
    bool Press(const AxElementRef& element) override;

    // KeyLayout: a window's key event carries the virtual key code as its native virtual key.
    Text TextForKey(KeyCode key) override;
    std::optional<KeyCode> KeyOfWindowEvent(std::uint32_t nativeScanCode,
                                            std::uint32_t nativeVirtualKey) const override;

  private:
    Timebase timebase_;
    OverlayWatch overlays_;
    PostedMark postedMark_;  // the keyboard tap's, on the main thread
    AccessWatch accessWatch_;
};

}  // namespace pellimor::platform::macos
