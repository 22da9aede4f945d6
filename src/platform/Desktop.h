#pragma once
// The few things the program needs of the desktop beyond its own windows, as narrow interfaces.
// One implementation per operating system lives below this folder; tests use a fake desktop.

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Events.h"

namespace pellimor::platform {

// An event tap that exists; destroying it removes it from the desktop.
class Tap {
  public:
    virtual ~Tap() = default;
    virtual void Enable() = 0;  // switch it on again after the system switched it off
};

using KeyTapCallback = std::function<Verdict(const KeyEvent&)>;
using MouseTapCallback = std::function<Verdict(const MouseEvent&)>;

enum class TapMode {
    Active,      // the callback decides whether each event goes on
    ListenOnly,  // the events always go on; the system does not wait for the callback
};

// Global keyboard and mouse taps, posting keys, and the modifier keys held now.
class Input {
  public:
    virtual ~Input() = default;
    // Taps on key-down, key-up and flags-changed events; none without the user's grant of input access.
    virtual std::unique_ptr<Tap> CreateKeyboardTap(KeyTapCallback callback) = 0;
    // Active: left-button presses, scrolls and other-button presses and releases.
    // Listen-only: left-button releases, moves and drags.
    virtual std::unique_ptr<Tap> CreateMouseTap(TapMode mode, MouseTapCallback callback) = 0;
    // Posts at the point where hardware events enter, so the keyboard tap sees it after its callback returns;
    // where the platform can, it marks the event so that the tap knows it again (KeyEvent::postedByProgram).
    virtual void PostKeyEvent(const KeyEvent& event) = 0;
    virtual std::uint64_t CurrentModifierFlags() const = 0;
};

// The main screen, the pointer and the cursor, in points: the unit in which windows are placed, whatever the
// scale of the screen.
class Screens {
  public:
    virtual ~Screens() = default;
    // Frame of the screen that holds the key window, bottom-left origin; none without a display.
    virtual std::optional<Rect> MainScreenFrame() const = 0;
    // Tells one screen from another, so that a change of main screen can be noticed.
    virtual std::uint64_t MainScreenId() const = 0;
    virtual double MainDisplayHeight() const = 0;
    virtual Point PointerLocation() const = 0;  // global display coordinates
    virtual void MoveCursorTo(Point globalLocation) = 0;
};

using ProcessId = std::int64_t;

// A watch on something the desktop tells of; destroying it ends the watch.
class Subscription {
  public:
    virtual ~Subscription() = default;
};

enum class ActivationPolicy { Regular, Accessory };

// Running programs, the frontmost application and what the workspace opens.
class Processes {
  public:
    virtual ~Processes() = default;
    virtual std::vector<ProcessId> ProcessesNamed(const QString& name) const = 0;
    virtual bool IsRunning(ProcessId pid) const = 0;
    // Localized name of the application that has the keyboard focus; none when there is none.
    virtual std::optional<QString> FrontmostApplicationName() const = 0;
    // Asks for the application to come to the front; false when the system refused. The answer may
    // come later: until then another application can still have the keyboard.
    virtual bool Activate(ProcessId pid) = 0;
    virtual void SetActivationPolicy(ActivationPolicy policy) = 0;
    // Called on the main thread each time the user opens the program again while it runs.
    virtual void OnReopen(std::function<void()> reopened) = 0;
    virtual bool OpenUrl(const QString& url) = 0;
    // Called on the main thread each time an application has become the active one, with its process,
    // until the watch is destroyed; none on a desktop that does not tell of it.
    virtual std::unique_ptr<Subscription> WatchActivations(std::function<void(ProcessId)> activated) = 0;
};

// The grants that taps and posted events need.
class Access {
  public:
    virtual ~Access() = default;
    virtual bool HasPostEventAccess() const = 0;
    virtual void RequestPostEventAccess() = 0;  // the system asks the user; the answer shows later
    // With prompt, the system asks the user when the program is not trusted yet.
    virtual bool IsTrustedForAccessibility(bool prompt) = 0;
    // Runs on the main thread when the user takes away, while taps exist, an access that they were made
    // with. They are switched off already and are to be removed; new ones can be made once it is back.
    // A desktop whose access cannot be taken away never calls it.
    virtual void OnAccessWithdrawn(std::function<void()> /*withdrawn*/) {}
};

// An element of another application's accessibility tree; shared, since a found element is kept.
class AxElement {
  public:
    virtual ~AxElement() = default;
};
using AxElementRef = std::shared_ptr<const AxElement>;

// Each call waits for the other application's answer, so the program makes them on a worker thread, one at
// a time, never on the main one.
class Accessibility {
  public:
    virtual ~Accessibility() = default;
    virtual AxElementRef ApplicationElement(ProcessId pid) = 0;  // null when there is none
    virtual std::optional<std::vector<AxElementRef>> Children(const AxElementRef& element) = 0;
    virtual std::optional<QString> Role(const AxElementRef& element) = 0;
    virtual std::optional<QString> Title(const AxElementRef& element) = 0;
    // True once the element took the press, also when its application was too busy to answer in time.
    virtual bool Press(const AxElementRef& element) = 0;
};

// What the user's current keyboard layout types for a key with no modifier, dead keys not processed.
class KeyLayout {
  public:
    virtual ~KeyLayout() = default;
    struct Text {
        enum class Status {
            Ok,                 // units holds at most four UTF-16 code units, possibly none
            NoLayout,           // no current input source, or one without layout data
            TranslationFailed,  // the layout refused the key
        };
        Status status = Status::NoLayout;
        std::u16string units;
    };
    virtual Text TextForKey(KeyCode key) = 0;
    // The key of a key event that a window of the program received, from the two native numbers that the
    // window system gives such an event; none for a key that has no virtual key code.
    virtual std::optional<KeyCode> KeyOfWindowEvent(std::uint32_t nativeScanCode,
                                                    std::uint32_t nativeVirtualKey) const = 0;
};

// The whole desktop, as the program's owners hand it on.
struct Desktop {
    Input& input;
    Screens& screens;
    Processes& processes;
    Access& access;
    Accessibility& accessibility;
    KeyLayout& layout;
};

}  // namespace pellimor::platform
