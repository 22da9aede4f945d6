#pragma once
// Placeholder desktop that does nothing: no taps, no processes, no posted keys, the screen and pointer
// as Qt sees them. It lets the program start, show its windows and try the link before the X11 layer is
// part of the build. Delete it once CreateDesktop opens the real desktop.

#include "platform/Desktop.h"

namespace pellimor::app {

class InertDesktop final : public platform::Input,
                           public platform::Screens,
                           public platform::Processes,
                           public platform::Access,
                           public platform::Accessibility,
                           public platform::KeyLayout {
  public:
    platform::Desktop AsDesktop() { return {*this, *this, *this, *this, *this, *this}; }

    // Input: taps that never see an event.
    std::unique_ptr<platform::Tap> CreateKeyboardTap(platform::KeyTapCallback) override;
    std::unique_ptr<platform::Tap> CreateMouseTap(platform::TapMode, platform::MouseTapCallback) override;
    void PostKeyEvent(const platform::KeyEvent&) override {}
    std::uint64_t CurrentModifierFlags() const override { return 0; }

    // Screens
    std::optional<platform::Rect> MainScreenFrame() const override;
    std::uint64_t MainScreenId() const override { return 1; }
    double MainDisplayHeight() const override;
    platform::Point PointerLocation() const override;
    void MoveCursorTo(platform::Point) override {}

    // Processes: none are found, so the link watch keeps searching and never ends the program.
    std::vector<platform::ProcessId> ProcessesNamed(const QString&) const override { return {}; }
    bool IsRunning(platform::ProcessId) const override { return false; }
    std::optional<QString> FrontmostApplicationName() const override { return std::nullopt; }
    bool Activate(platform::ProcessId) override { return false; }
    void SetActivationPolicy(platform::ActivationPolicy) override {}
    void OnReopen(std::function<void()>) override {}
    std::unique_ptr<platform::Subscription> WatchActivations(
        std::function<void(platform::ProcessId)>) override {
        return nullptr;
    }
    bool OpenUrl(const QString&) override { return false; }

    // Access: nothing to grant.
    bool HasPostEventAccess() const override { return true; }
    void RequestPostEventAccess() override {}
    bool IsTrustedForAccessibility(bool) override { return true; }

    // Accessibility: no tree.
    platform::AxElementRef ApplicationElement(platform::ProcessId) override { return nullptr; }
    std::optional<std::vector<platform::AxElementRef>> Children(const platform::AxElementRef&) override {
        return std::nullopt;
    }
    std::optional<QString> Role(const platform::AxElementRef&) override { return std::nullopt; }
    std::optional<QString> Title(const platform::AxElementRef&) override { return std::nullopt; }
    bool Press(const platform::AxElementRef&) override { return false; }

    // KeyLayout: no layout data.
    Text TextForKey(platform::KeyCode) override { return {}; }
    std::optional<platform::KeyCode> KeyOfWindowEvent(std::uint32_t, std::uint32_t) const override {
        return std::nullopt;
    }
};

}  // namespace pellimor::app
