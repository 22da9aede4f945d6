#include "input/MacOSAccessibilityHelper.h"

#include <algorithm>
#include <array>
#include <chrono>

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

}  // namespace

MacOSAccessibilityHelper::MacOSAccessibilityHelper(platform::Processes& processes,
                                                   platform::Accessibility& accessibility,
                                                   platform::Clock& clock, engine::Globals& globals,
                                                   QString autoButtonShortcut, Diagnostics diagnostics)
    : processes_(processes),
      accessibility_(accessibility),
      clock_(clock),
      globals_(globals),
      shortcut_(std::move(autoButtonShortcut)),
      diagnostics_(std::move(diagnostics)) {}

MacOSAccessibilityHelper::~MacOSAccessibilityHelper() = default;

bool MacOSAccessibilityHelper::IsAutoButton(const QString& title) {
    if (title.isEmpty()) return false;
    return std::find(kAutoButtonTitles.begin(), kAutoButtonTitles.end(), title) != kAutoButtonTitles.end();
}

void MacOSAccessibilityHelper::ClickAutoButton(const QString& processName) {
    retries_.remove_if([](const Retry& retry) { return retry.finished; });
    Retry& retry = retries_.emplace_back();
    retry.firstSearch =
        clock_.CreateTimer([this, &retry, processName] { FirstAttempt(retry, processName); }, true);
    retry.firstSearch->Start(platform::Duration::zero());
}

void MacOSAccessibilityHelper::FirstAttempt(Retry& retry, const QString& processName) {
    if (SearchStoreAndClickAutoButton(processName)) {
        retry.finished = true;
        return;
    }
    retry.lrActivated = globals_.SetFocusToLr();
    SendShortcutIfLrInFront(retry.lrActivated);
    retry.secondShortcut = clock_.CreateTimer(
        [this, &retry] {
            SendShortcutIfLrInFront(retry.lrActivated);
            retry.finished = true;
        },
        true);
    retry.search = clock_.CreateTimer(
        [this, &retry, processName] {
            SearchStoreAndClickAutoButton(processName);
            retry.secondShortcut->Start(kWaitBeforeSecondShortcut);
        },
        true);
    retry.search->Start(kWaitBeforeSecondSearch);
}

// Whichever application has the keyboard gets a posted key: a shortcut meant for Lr must not reach another.
void MacOSAccessibilityHelper::SendShortcutIfLrInFront(bool lrActivated) {
    if (lrActivated && globals_.LrIsFrontmost()) {
        globals_.SendShortcutToLr(shortcut_);
    } else {
        Diagnose(QStringLiteral("Lr is not in front; its Auto shortcut is not sent."));
    }
}

bool MacOSAccessibilityHelper::SearchStoreAndClickAutoButton(const QString& processName) {
    if (PressStoredButton()) return true;
    storedAutoButton_ = FindButton(processName);
    return PressStoredButton();
}

// A kept button that no longer answers (Lr quit or rebuilt its window) is forgotten.
bool MacOSAccessibilityHelper::PressStoredButton() {
    if (!storedAutoButton_) return false;
    if (accessibility_.Press(storedAutoButton_)) {
        Diagnose(QStringLiteral("Pressed the Auto button."));
        return true;
    }
    storedAutoButton_.reset();
    Diagnose(QStringLiteral("Lr's Auto button no longer answers; searching again."));
    return false;
}

AxElementRef MacOSAccessibilityHelper::FindButton(const QString& processName) {
    const auto processes = processes_.ProcessesNamed(processName);
    if (processes.empty()) {
        Diagnose(processName + QStringLiteral(" is not running."));
        return nullptr;
    }
    const AxElementRef application = accessibility_.ApplicationElement(processes.front());
    if (!application) {
        Diagnose(QStringLiteral("Lr's window cannot be read through accessibility."));
        return nullptr;
    }
    AxElementRef button = GetAutoButton(application);
    Diagnose(button ? QStringLiteral("Found Lr's Auto button; kept.")
                    : QStringLiteral("Lr's Auto button was not found."));
    return button;
}

AxElementRef MacOSAccessibilityHelper::GetAutoButton(const AxElementRef& element) {
    int budget = MaxElements;
    return SearchBelow(element, 1, budget);
}

AxElementRef MacOSAccessibilityHelper::SearchBelow(const AxElementRef& element, int depth, int& budget) {
    if (depth > MaxDepth) return nullptr;
    const auto children = accessibility_.Children(element);
    if (!children) return nullptr;
    for (const AxElementRef& child : *children) {
        if (budget-- <= 0) return nullptr;
        if (accessibility_.Role(child) == kButtonRole && IsAutoButton(GetElementTitle(child))) return child;
        if (AxElementRef below = SearchBelow(child, depth + 1, budget)) return below;
    }
    return nullptr;
}

void MacOSAccessibilityHelper::Diagnose(const QString& line) const {
    if (diagnostics_) diagnostics_(line);
}

QString MacOSAccessibilityHelper::GetElementTitle(const AxElementRef& element) {
    return accessibility_.Title(element).value_or(QString());
}

}  // namespace pellimor::input
