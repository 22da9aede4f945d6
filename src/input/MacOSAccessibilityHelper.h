#pragma once
// Presses Lr's Auto button through the accessibility interface: it finds the button in Lr's window by its
// role and title, keeps it for the next press, and falls back to the button's shortcut when there is none.
// Every call to Lr waits for Lr's answer, and the main thread serves the taps, whose events would wait with
// it: so the search and the press run on a worker thread, within one deadline for the whole search, and
// hand their answer back to the main thread, where the rest of a press happens.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <chrono>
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
    // The time that the search's deadline is read on, on the worker thread: steady time, unless a test
    // gives its own.
    using SearchClock = std::function<platform::TimePoint()>;

    // The shortcut is the keys of the Auto button's row of the shortcut catalogue.
    MacOSAccessibilityHelper(platform::Processes& processes, platform::Accessibility& accessibility,
                             platform::Clock& clock, engine::Globals& globals, QString autoButtonShortcut,
                             Diagnostics diagnostics, SearchClock searchClock = {});
    // A search under way stops at its next call to Lr; only that call is waited for.
    ~MacOSAccessibilityHelper();
    MacOSAccessibilityHelper(const MacOSAccessibilityHelper&) = delete;
    MacOSAccessibilityHelper& operator=(const MacOSAccessibilityHelper&) = delete;

    // Starts the search and returns at once. Without a button to press it brings Lr to the front and, once Lr
    // is there, sends the shortcut, searches once more a moment later and then sends the shortcut again; a
    // shortcut goes only to Lr in front.
    void ClickAutoButton(const QString& processName);
    // A search is under way, or its answer has yet to reach the main thread.
    bool Searching() const { return searchesUnderWay_ > 0; }

    static constexpr int MaxDepth = 16;
    static constexpr int MaxElements = 500;
    // Long enough for Lr's whole window when Lr answers at its usual pace.
    static constexpr platform::Duration SearchDeadline = std::chrono::seconds(1);
    // How long Lr may take to become the active application once it was asked to.
    static constexpr platform::Duration ActivationBound = std::chrono::milliseconds(500);
    static bool IsAutoButton(const QString& title);

  private:
    struct Press;
    struct Answer;
    class Walk;
    using Then = std::function<void(bool pressed)>;

    void SearchStoreAndClickAutoButton(const QString& processName, Then then);
    // On the worker thread: presses the kept button, or finds one below Lr's application and presses it.
    static Answer SearchAndPress(platform::Accessibility& accessibility, platform::AxElementRef kept,
                                 platform::ProcessId lr, const SearchClock& now,
                                 const std::atomic<bool>& stop);
    void Receive(const Answer& answer, const platform::AxElementRef& kept, const Then& then);

    void BringLrToTheFront(Press& press, const QString& processName);
    void LrActivated(platform::ProcessId pid);
    void LrIsInFront(Press& press, bool inFront);
    void SendShortcutIfLrInFront(bool lrInFront);
    void Diagnose(const QString& line) const;

    platform::Processes& processes_;
    platform::Accessibility& accessibility_;
    platform::Clock& clock_;
    engine::Globals& globals_;
    QString shortcut_;
    Diagnostics diagnostics_;
    SearchClock searchClock_;
    platform::AxElementRef storedAutoButton_;
    std::list<Press> presses_;  // a press may begin while an earlier one still waits
    std::unique_ptr<platform::Subscription> activations_;
    int searchesUnderWay_ = 0;
    QObject answers_;  // where the worker's answers arrive, on the main thread
    std::atomic<bool> stopping_ = false;
    QThreadPool worker_;  // last, so that it ends first
};

}  // namespace pellimor::input
