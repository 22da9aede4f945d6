#pragma once
// Presses Lr's Auto button through the accessibility interface: it finds the button in Lr's window by its
// role and title, keeps it for the next press, and falls back to the button's shortcut when there is none.
// Every call to Lr waits for Lr's answer, so none is made inside a tap's callback, where the whole desktop's
// input would wait too, and the search looks at a bounded part of Lr's tree.

#include <QString>

#include <functional>
#include <list>
#include <memory>

#include "platform/Clock.h"
#include "platform/Desktop.h"

namespace pellimor::engine {
class Globals;
}

namespace pellimor::input {

class MacOSAccessibilityHelper {
  public:
    using Diagnostics = std::function<void(const QString&)>;

    // The shortcut is the keys of the Auto button's row of the shortcut catalogue.
    MacOSAccessibilityHelper(platform::Processes& processes, platform::Accessibility& accessibility,
                             platform::Clock& clock, engine::Globals& globals, QString autoButtonShortcut,
                             Diagnostics diagnostics);
    ~MacOSAccessibilityHelper();

    // Presses the button once the event loop has its next turn. Without one it brings Lr to the front and
    // sends the shortcut, searches once more a moment later and then sends the shortcut again; a shortcut
    // goes only to Lr in front. Returns at once; the rest runs on timers.
    void ClickAutoButton(const QString& processName);
    // Presses the kept button, or finds, keeps and presses one; false when none could be pressed.
    bool SearchStoreAndClickAutoButton(const QString& processName);
    // The first accepted button below the element, each child before its own descendants, within the
    // first elements of the first levels.
    platform::AxElementRef GetAutoButton(const platform::AxElementRef& element);
    static constexpr int MaxDepth = 16;
    static constexpr int MaxElements = 500;
    static bool IsAutoButton(const QString& title);

  private:
    struct Retry {
        std::unique_ptr<platform::Timer> firstSearch;
        std::unique_ptr<platform::Timer> search;
        std::unique_ptr<platform::Timer> secondShortcut;
        bool lrActivated = false;
        bool finished = false;
    };
    void FirstAttempt(Retry& retry, const QString& processName);
    void SendShortcutIfLrInFront(bool lrActivated);
    platform::AxElementRef SearchBelow(const platform::AxElementRef& element, int depth, int& budget);
    bool PressStoredButton();
    platform::AxElementRef FindButton(const QString& processName);
    QString GetElementTitle(const platform::AxElementRef& element);
    void Diagnose(const QString& line) const;

    platform::Processes& processes_;
    platform::Accessibility& accessibility_;
    platform::Clock& clock_;
    engine::Globals& globals_;
    QString shortcut_;
    Diagnostics diagnostics_;
    platform::AxElementRef storedAutoButton_;
    std::list<Retry> retries_;  // a press may begin while an earlier one still waits
};

}  // namespace pellimor::input
