#include "input/MacOSAccessibilityHelper.h"

#include <QMetaObject>

#include <algorithm>
#include <array>

#include "engine/Globals.h"

namespace pellimor::input {
namespace {

using namespace std::chrono_literals;
using platform::AxElementRef;

// Lr needs a moment after coming to the front before its window can be searched.
constexpr auto kWaitBeforeSecondSearch = 350ms;
constexpr auto kWaitBeforeSecondShortcut = 20ms;

const QString kButtonRole = QStringLiteral("AXButton");

// The button's title in the languages of Lr's interface, compared exactly.
const std::array<QString, 12> kAutoButtonTitles{
    QStringLiteral("Auto"),
    QStringLiteral("Automático"),    // Spanish, Portuguese
    QStringLiteral("Automatico"),    // Italian
    QStringLiteral("Automatisk"),    // Swedish, Danish, Norwegian
    QStringLiteral("อัตโนมัติ"),        // Thai
    QStringLiteral("自動"),          // Japanese, traditional Chinese
    QStringLiteral("自动"),          // simplified Chinese
    QStringLiteral("Авто"),          // Russian, Ukrainian
    QStringLiteral("자동"),          // Korean
    QStringLiteral("Automatyczny"),  // Polish
    QStringLiteral("Automatisch"),   // German, Dutch
    QStringLiteral("Automatika"),    // Czech
};

platform::TimePoint SteadyNow() {
    return std::chrono::time_point_cast<platform::Duration>(std::chrono::steady_clock::now());
}

}  // namespace

// One press of the Auto button's action, from its first search to its second shortcut.
struct MacOSAccessibilityHelper::Press {
    std::unique_ptr<platform::Timer> activationBound;
    std::unique_ptr<platform::Timer> secondSearch;
    std::unique_ptr<platform::Timer> secondShortcut;
    std::vector<platform::ProcessId> lr;  // the processes whose activation is awaited
    bool waitingForLr = false;
    bool lrInFront = false;
    bool finished = false;
};

// What a search on the worker thread found and did.
struct MacOSAccessibilityHelper::Answer {
    AxElementRef button;  // the one to keep; none when there is none to press
    bool pressed = false;
    QStringList diagnostics;
};

// A pre-order depth-first walk, the first accepted button in document order winning, within its bounds:
// the levels, the elements and one deadline for the whole walk, each checked before the next call to Lr.
class MacOSAccessibilityHelper::Walk {
  public:
    Walk(platform::Accessibility& accessibility, const SearchClock& now, const std::atomic<bool>& stop)
        : accessibility_(accessibility), now_(now), stop_(stop), deadline_(now() + SearchDeadline) {}

    AxElementRef GetAutoButton(const AxElementRef& element, int depth = 1) {
        if (depth > MaxDepth || !MayAsk()) return nullptr;
        const auto children = accessibility_.Children(element);
        if (!children) return nullptr;
        for (const AxElementRef& child : *children) {
            if (budget_-- <= 0 || !MayAsk()) return nullptr;
            if (accessibility_.Role(child) == kButtonRole && MayAsk() &&
                IsAutoButton(accessibility_.Title(child).value_or(QString())))
                return child;
            if (AxElementRef below = GetAutoButton(child, depth + 1)) return below;
        }
        return nullptr;
    }
    bool OutOfTime() const { return outOfTime_; }

  private:
    bool MayAsk() {
        if (stop_) return false;
        if (now_() >= deadline_) outOfTime_ = true;
        return !outOfTime_;
    }

    platform::Accessibility& accessibility_;
    const SearchClock& now_;
    const std::atomic<bool>& stop_;
    const platform::TimePoint deadline_;
    int budget_ = MaxElements;
    bool outOfTime_ = false;
};

MacOSAccessibilityHelper::MacOSAccessibilityHelper(platform::Processes& processes,
                                                   platform::Accessibility& accessibility,
                                                   platform::Clock& clock, engine::Globals& globals,
                                                   QString autoButtonShortcut, Diagnostics diagnostics,
                                                   SearchClock searchClock)
    : processes_(processes),
      accessibility_(accessibility),
      clock_(clock),
      globals_(globals),
      shortcut_(std::move(autoButtonShortcut)),
      diagnostics_(std::move(diagnostics)),
      searchClock_(searchClock ? std::move(searchClock) : SearchClock(SteadyNow)),
      activations_(processes_.WatchActivations([this](platform::ProcessId pid) { LrActivated(pid); })) {
    // One search at a time, in the order of the presses.
    worker_.setMaxThreadCount(1);
}

MacOSAccessibilityHelper::~MacOSAccessibilityHelper() {
    stopping_ = true;
    worker_.waitForDone();
}

bool MacOSAccessibilityHelper::IsAutoButton(const QString& title) {
    if (title.isEmpty()) return false;
    return std::find(kAutoButtonTitles.begin(), kAutoButtonTitles.end(), title) != kAutoButtonTitles.end();
}

void MacOSAccessibilityHelper::ClickAutoButton(const QString& processName) {
    presses_.remove_if([](const Press& press) { return press.finished; });
    Press& press = presses_.emplace_back();
    SearchStoreAndClickAutoButton(processName, [this, &press, processName](bool pressed) {
        if (pressed) {
            press.finished = true;
        } else {
            BringLrToTheFront(press, processName);
        }
    });
}

// Lr's process is found here, on the main thread; the worker gets what it needs to know.
void MacOSAccessibilityHelper::SearchStoreAndClickAutoButton(const QString& processName, Then then) {
    const auto processes = processes_.ProcessesNamed(processName);
    if (processes.empty()) {
        Diagnose(processName + QStringLiteral(" is not running."));
        then(false);
        return;
    }
    ++searchesUnderWay_;
    worker_.start([this, kept = storedAutoButton_, lr = processes.front(), then = std::move(then)] {
        const Answer answer = SearchAndPress(accessibility_, kept, lr, searchClock_, stopping_);
        QMetaObject::invokeMethod(
            &answers_, [this, answer, kept, then] { Receive(answer, kept, then); }, Qt::QueuedConnection);
    });
}

MacOSAccessibilityHelper::Answer MacOSAccessibilityHelper::SearchAndPress(
    platform::Accessibility& accessibility, AxElementRef kept, platform::ProcessId lr, const SearchClock& now,
    const std::atomic<bool>& stop) {
    Answer answer;
    if (kept) {
        if (accessibility.Press(kept)) return {kept, true, {QStringLiteral("Pressed the Auto button.")}};
        // Lr quit or rebuilt its window since.
        answer.diagnostics << QStringLiteral("Lr's Auto button no longer answers; searching again.");
    }
    const AxElementRef application = accessibility.ApplicationElement(lr);
    if (!application) {
        answer.diagnostics << QStringLiteral("Lr's window cannot be read through accessibility.");
        return answer;
    }
    Walk walk(accessibility, now, stop);
    AxElementRef button = walk.GetAutoButton(application);
    if (!button && walk.OutOfTime()) {
        answer.diagnostics << QStringLiteral(
            "Lr answered too slowly for its Auto button to be found in time.");
        return answer;
    }
    if (!button) {
        answer.diagnostics << QStringLiteral("Lr's Auto button was not found.");
        return answer;
    }
    answer.diagnostics << QStringLiteral("Found Lr's Auto button; kept.");
    if (stop || !accessibility.Press(button)) {
        answer.diagnostics << QStringLiteral("Lr's Auto button did not take the press.");
        return answer;
    }
    answer.diagnostics << QStringLiteral("Pressed the Auto button.");
    return {std::move(button), true, std::move(answer.diagnostics)};
}

void MacOSAccessibilityHelper::Receive(const Answer& answer, const AxElementRef& kept, const Then& then) {
    --searchesUnderWay_;
    if (answer.button) {
        storedAutoButton_ = answer.button;
    } else if (storedAutoButton_ == kept) {
        storedAutoButton_.reset();
    }
    for (const QString& line : answer.diagnostics)
        Diagnose(line);
    then(answer.pressed);
}

// Lr in front already gets no activation to tell of; otherwise the request's answer only says that it was
// sent, and Lr is in front once the desktop tells of its activation.
void MacOSAccessibilityHelper::BringLrToTheFront(Press& press, const QString& processName) {
    press.secondSearch = clock_.CreateTimer(
        [this, &press, processName] {
            SearchStoreAndClickAutoButton(
                processName, [&press](bool) { press.secondShortcut->Start(kWaitBeforeSecondShortcut); });
        },
        true);
    press.secondShortcut = clock_.CreateTimer(
        [this, &press] {
            SendShortcutIfLrInFront(press.lrInFront && globals_.LrIsFrontmost());
            press.finished = true;
        },
        true);
    const bool inFrontAlready = globals_.LrIsFrontmost();
    press.lr = processes_.ProcessesNamed(processName);
    press.waitingForLr = !inFrontAlready;
    // A desktop that does not tell of activations leaves a look at the front application when the wait ends.
    press.activationBound =
        clock_.CreateTimer([this, &press] { LrIsInFront(press, globals_.LrIsFrontmost()); }, true);
    if (press.waitingForLr) press.activationBound->Start(ActivationBound);
    const bool asked = globals_.SetFocusToLr();
    if (inFrontAlready || !asked) LrIsInFront(press, inFrontAlready);
}

void MacOSAccessibilityHelper::LrActivated(platform::ProcessId pid) {
    for (Press& press : presses_) {
        if (press.waitingForLr && std::find(press.lr.begin(), press.lr.end(), pid) != press.lr.end())
            LrIsInFront(press, true);
    }
}

void MacOSAccessibilityHelper::LrIsInFront(Press& press, bool inFront) {
    press.waitingForLr = false;
    if (press.activationBound) press.activationBound->Stop();
    press.lrInFront = inFront;
    SendShortcutIfLrInFront(inFront);
    press.secondSearch->Start(kWaitBeforeSecondSearch);
}

// Whichever application has the keyboard gets a posted key: a shortcut meant for Lr must not reach another.
void MacOSAccessibilityHelper::SendShortcutIfLrInFront(bool lrInFront) {
    if (lrInFront) {
        globals_.SendShortcutToLr(shortcut_);
    } else {
        Diagnose(QStringLiteral("Lr is not in front; its Auto shortcut is not sent."));
    }
}

void MacOSAccessibilityHelper::Diagnose(const QString& line) const {
    if (diagnostics_) diagnostics_(line);
}

}  // namespace pellimor::input
