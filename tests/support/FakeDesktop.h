#pragma once
// A desktop for tests: taps that a test feeds with events, an application in front that records what
// reaches it, processes, screens, grants, an accessibility tree and a US keyboard layout.
// As on a real desktop, an event posted during a tap callback reaches the taps after that callback returns.

#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "platform/Desktop.h"

namespace pellimor::testing {

class FakeClock;

// One element of a fake accessibility tree. Its application answers on the thread that asks, as a real one
// does, so a test changes a tree only while no search is under way.
struct FakeAxNode final : platform::AxElement {
    QString role;
    std::optional<QString> title;
    std::vector<std::shared_ptr<FakeAxNode>> children;
    bool childrenReadable = true;
    bool pressable = true;  // false once its window has gone: a press then fails
    mutable int presses = 0;
    // How long its application takes to tell its children, on the desktop's accessibility time.
    platform::Duration answerTime{0};
    // When set, a read of its children waits until this is called off, as a busy application keeps the asker.
    std::function<void()> whileAsked;
};

class FakeDesktop final : public platform::Input,
                          public platform::Screens,
                          public platform::Processes,
                          public platform::Access,
                          public platform::Accessibility,
                          public platform::KeyLayout {
  public:
    explicit FakeDesktop(const FakeClock& clock);
    ~FakeDesktop() override;

    platform::Desktop AsDesktop();

    // Input
    std::unique_ptr<platform::Tap> CreateKeyboardTap(platform::KeyTapCallback callback) override;
    std::unique_ptr<platform::Tap> CreateMouseTap(platform::TapMode mode,
                                                  platform::MouseTapCallback callback) override;
    void PostKeyEvent(const platform::KeyEvent& event) override;
    std::uint64_t CurrentModifierFlags() const override { return modifiers; }

    // Sends a key event as the hardware would: through the keyboard tap, then what was posted meanwhile.
    void Key(platform::KeyEvent event);
    void KeyDown(platform::KeyCode key, bool autoRepeat = false);
    void KeyUp(platform::KeyCode key);
    // To the tap whose events these are, as the interface documents; a tap-disabled notice goes to every tap.
    void Mouse(const platform::MouseEvent& event);
    // The system switches one mouse tap off: its callback hears a tap-disabled notice.
    void SwitchOffMouseTap(platform::TapMode mode);

    bool grantsInput = true;                          // taps are refused without it
    std::uint64_t modifiers = 0;                      // the modifier keys held now
    std::vector<platform::KeyEvent> keysReachingApp;  // what passed the tap
    std::vector<platform::MouseEvent> mouseReachingApp;
    std::vector<platform::KeyEvent> posted;  // every key event the program posted
    int keyboardTaps() const { return static_cast<int>(keyboardTaps_.size()); }
    int mouseTaps(platform::TapMode mode) const;
    int tapEnables = 0;                                 // of any tap
    int mouseTapEnables(platform::TapMode mode) const;  // of the mouse taps of that mode

    // Screens
    std::optional<platform::Rect> MainScreenFrame() const override { return mainScreen; }
    std::uint64_t MainScreenId() const override { return mainScreenId; }
    double MainDisplayHeight() const override { return mainDisplayHeight; }
    platform::Point PointerLocation() const override { return pointer; }
    void MoveCursorTo(platform::Point location) override {
        pointer = location;
        cursorMoves.push_back(location);
    }
    std::optional<platform::Rect> mainScreen = platform::Rect{0, 0, 1440, 900};
    std::uint64_t mainScreenId = 1;
    double mainDisplayHeight = 900;
    platform::Point pointer{720, 450};
    std::vector<platform::Point> cursorMoves;

    // Processes
    std::vector<platform::ProcessId> ProcessesNamed(const QString& name) const override;
    bool IsRunning(platform::ProcessId pid) const override;
    std::optional<QString> FrontmostApplicationName() const override;
    bool Activate(platform::ProcessId pid) override;
    void SetActivationPolicy(platform::ActivationPolicy policy) override { activationPolicy = policy; }
    void OnReopen(std::function<void()> reopened) override { reopen = std::move(reopened); }
    bool OpenUrl(const QString& url) override {
        openedUrls.push_back(url);
        return true;
    }
    std::unique_ptr<platform::Subscription> WatchActivations(
        std::function<void(platform::ProcessId)> activated) override;
    platform::ProcessId Launch(const QString& name, const QString& appName);  // returns its id
    void Quit(platform::ProcessId pid);
    // The application becomes the active one, and the watches hear of it.
    void BringToFront(platform::ProcessId pid);
    std::optional<platform::ProcessId> frontmost;
    std::vector<platform::ProcessId> activations;
    bool refusesActivation = false;       // the system turns the request down
    bool activationBringsToFront = true;  // else the application stays behind for now
    std::optional<platform::ActivationPolicy> activationPolicy;
    std::function<void()> reopen;  // what the program does when the user opens it again
    std::vector<QString> openedUrls;
    mutable int frontmostQueries = 0;

    // Access
    bool HasPostEventAccess() const override { return postEventAccess; }
    void RequestPostEventAccess() override { ++postEventRequests; }
    bool IsTrustedForAccessibility(bool prompt) override {
        if (prompt) ++trustPrompts;
        return trusted;
    }
    void OnAccessWithdrawn(std::function<void()> withdrawn) override {
        accessWithdrawn_ = std::move(withdrawn);
    }
    // The user takes every access away in the system's settings while the program runs; the desktop tells
    // the program, as a Mac's does once it has switched the taps off.
    void WithdrawAccess();
    bool postEventAccess = true;
    bool trusted = true;
    int postEventRequests = 0;
    int trustPrompts = 0;

    // Accessibility
    platform::AxElementRef ApplicationElement(platform::ProcessId pid) override;
    std::optional<std::vector<platform::AxElementRef>> Children(
        const platform::AxElementRef& element) override;
    std::optional<QString> Role(const platform::AxElementRef& element) override;
    std::optional<QString> Title(const platform::AxElementRef& element) override;
    bool Press(const platform::AxElementRef& element) override;
    std::map<platform::ProcessId, std::shared_ptr<FakeAxNode>> accessibilityTrees;
    // The time that the applications' answers have taken so far, which a search can read as its clock.
    std::atomic<platform::Duration::rep> accessibilityTime = 0;

    // KeyLayout: a US layout, unless a test sets another answer for a key.
    Text TextForKey(platform::KeyCode key) override;
    // A window's key event carries the virtual key code itself, as on a Mac.
    std::optional<platform::KeyCode> KeyOfWindowEvent(std::uint32_t,
                                                      std::uint32_t nativeVirtualKey) const override {
        return static_cast<platform::KeyCode>(nativeVirtualKey);
    }
    std::map<platform::KeyCode, Text> layoutOverrides;
    bool hasLayout = true;

  private:
    class FakeTap;
    class FakeWatch;
    struct Process {
        QString name;
        QString appName;
        bool running = true;
    };
    platform::Verdict ThroughKeyboardTaps(const platform::KeyEvent& event);
    std::vector<FakeTap*> MouseTapsOf(platform::TapMode mode) const;
    void DeliverPosted();

    const FakeClock& clock_;
    std::vector<FakeTap*> keyboardTaps_;
    std::vector<FakeTap*> mouseTaps_;
    std::deque<platform::KeyEvent> pending_;
    std::function<void()> accessWithdrawn_;
    bool inCallback_ = false;
    std::map<platform::ProcessId, Process> processes_;
    std::vector<FakeWatch*> activationWatches_;
    platform::ProcessId nextPid_ = 500;
};

}  // namespace pellimor::testing
