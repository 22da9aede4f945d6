/*
 * Plays the operating system's side for the engine: it carries key and mouse events through
 * registered taps to lists of what reached the application, and answers questions about processes,
 * access, accessibility trees and key texts. Taps and watches enter the desktop's lists when built
 * and leave them when destroyed, and their callers own them. Key events run through the keyboard
 * taps first, and events posted meanwhile wait in a queue that is drained afterwards. Much of the
 * state is public, so a test sets an answer or reads a record directly.
 */
#include "support/FakeDesktop.h"

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "support/FakeClock.h"

namespace pellimor::testing {

using platform::KeyEvent;
using platform::KeyEventType;
using platform::Verdict;

// Holds a reference to the desktop's list and removes itself from it on destruction, so a tap must
// go before the desktop does. Only the callback that fits its kind, onKey or onMouse, is set.
class FakeDesktop::FakeTap final : public platform::Tap {
  public:
    FakeTap(FakeDesktop& desktop, std::vector<FakeTap*>& list, platform::TapMode mode)
        : desktop_(desktop), list_(list), mode_(mode) {
        list_.push_back(this);
    }
    ~FakeTap() override { std::erase(list_, this); }
    void Enable() override {
        // The desktop's total keeps counting after a tap is destroyed, while the tap's own count
        // goes with it.
        ++desktop_.tapEnables;
        ++enables;
    }

    platform::KeyTapCallback onKey;
    platform::MouseTapCallback onMouse;
    platform::TapMode Mode() const { return mode_; }
    int enables = 0;

  private:
    FakeDesktop& desktop_;
    std::vector<FakeTap*>& list_;
    platform::TapMode mode_;
};

namespace {

bool IsTapDisabledNotice(platform::MouseEventType type) {
    return type == platform::MouseEventType::TapDisabledByTimeout ||
           type == platform::MouseEventType::TapDisabledByUserInput;
}

// Which mouse tap sees an event: only presses, scrolls and other buttons can be held back.
platform::TapMode TapModeFor(platform::MouseEventType type) {
    using platform::MouseEventType;
    switch (type) {
        case MouseEventType::LeftUp:
        case MouseEventType::Moved:
        case MouseEventType::LeftDragged:
            return platform::TapMode::ListenOnly;
        default:
            return platform::TapMode::Active;
    }
}

// The characters of a US layout with no modifier, by key code.
const std::map<platform::KeyCode, char16_t>& UsLayout() {
    static const std::map<platform::KeyCode, char16_t> layout{
        {0, u'a'},  {1, u's'},   {2, u'd'},  {3, u'f'},  {4, u'h'},  {5, u'g'},  {6, u'z'},   {7, u'x'},
        {8, u'c'},  {9, u'v'},   {10, u'§'}, {11, u'b'}, {12, u'q'}, {13, u'w'}, {14, u'e'},  {15, u'r'},
        {16, u'y'}, {17, u't'},  {18, u'1'}, {19, u'2'}, {20, u'3'}, {21, u'4'}, {22, u'6'},  {23, u'5'},
        {24, u'='}, {25, u'9'},  {26, u'7'}, {27, u'-'}, {28, u'8'}, {29, u'0'}, {30, u']'},  {31, u'o'},
        {32, u'u'}, {33, u'['},  {34, u'i'}, {35, u'p'}, {37, u'l'}, {38, u'j'}, {39, u'\''}, {40, u'k'},
        {41, u';'}, {42, u'\\'}, {43, u','}, {44, u'/'}, {45, u'n'}, {46, u'm'}, {47, u'.'},  {50, u'`'},
    };
    return layout;
}

}  // namespace

FakeDesktop::FakeDesktop(const FakeClock& clock) : clock_(clock) {}

FakeDesktop::~FakeDesktop() = default;

platform::Desktop FakeDesktop::AsDesktop() {
    // The desktop implements all six interfaces itself, so one change by a test shows through each
    // of them.
    return {*this, *this, *this, *this, *this, *this};
}

std::unique_ptr<platform::Tap> FakeDesktop::CreateKeyboardTap(platform::KeyTapCallback callback) {
    if (!grantsInput) return nullptr;
    auto tap = std::make_unique<FakeTap>(*this, keyboardTaps_, platform::TapMode::Active);
    tap->onKey = std::move(callback);
    return tap;
}

std::unique_ptr<platform::Tap> FakeDesktop::CreateMouseTap(platform::TapMode mode,
                                                           platform::MouseTapCallback callback) {
    if (!grantsInput) return nullptr;
    auto tap = std::make_unique<FakeTap>(*this, mouseTaps_, mode);
    tap->onMouse = std::move(callback);
    return tap;
}

void FakeDesktop::WithdrawAccess() {
    grantsInput = false;
    // All three grants are off before the program is told, so a callback that asks again finds
    // them gone. Existing taps stay registered; only new ones are refused.
    postEventAccess = false;
    trusted = false;
    if (accessWithdrawn_) accessWithdrawn_();
}

void FakeDesktop::PostKeyEvent(const KeyEvent& event) {
    posted.push_back(event);
    pending_.push_back(event);
    // During a keyboard tap callback the event stays queued, and the Key or DeliverPosted call
    // that led there delivers it later. Otherwise it goes out at once.
    if (!inCallback_) DeliverPosted();
}

Verdict FakeDesktop::ThroughKeyboardTaps(const KeyEvent& event) {
    inCallback_ = true;
    Verdict verdict = Verdict::Pass;
    // Walks a copy, because a callback that creates a tap would invalidate iterators into the live
    // list.
    for (FakeTap* tap : std::vector(keyboardTaps_)) {
        if (tap->onKey(event) == Verdict::Swallow) {
            // The first tap to swallow ends the walk: later taps do not see the event, nor does
            // the application.
            verdict = Verdict::Swallow;
            break;
        }
    }
    inCallback_ = false;
    if (verdict == Verdict::Pass) keysReachingApp.push_back(event);
    return verdict;
}

void FakeDesktop::DeliverPosted() {
    // A program that posts again for each event it gets back would never stop: fail instead of hanging.
    constexpr int kRunawayPosts = 1000;
    // Events posted during delivery join the same queue, so this loop takes them too. Exactly 1000
    // deliveries pass if the queue is then empty; one more waiting event fails the test.
    for (int delivered = 0; !pending_.empty(); ++delivered) {
        if (delivered == kRunawayPosts) {
            ADD_FAILURE() << "posted key events keep coming back and causing more";
            pending_.clear();
            return;
        }
        const KeyEvent next = pending_.front();
        pending_.pop_front();
        ThroughKeyboardTaps(next);
    }
}

void FakeDesktop::Key(KeyEvent event) {
    // Zero means not given here: KeyDown passes 0 for time and flags, so the event takes the
    // clock's time and the modifiers held now. Posted events do not pass this way and keep their
    // fields as they were.
    if (event.timestamp == 0) {
        event.timestamp = static_cast<platform::Nanoseconds>(clock_.Now().time_since_epoch().count());
    }
    if (event.location == platform::Point{}) event.location = pointer;
    if (event.flags == 0) event.flags = modifiers;
    ThroughKeyboardTaps(event);
    DeliverPosted();
}

void FakeDesktop::KeyDown(platform::KeyCode key, bool autoRepeat) {
    Key(KeyEvent{KeyEventType::KeyDown, key, 0, 0, {}, autoRepeat});
}

void FakeDesktop::KeyUp(platform::KeyCode key) {
    Key(KeyEvent{KeyEventType::KeyUp, key, 0, 0, {}, false});
}

std::vector<FakeDesktop::FakeTap*> FakeDesktop::MouseTapsOf(platform::TapMode mode) const {
    std::vector<FakeTap*> taps;
    std::copy_if(mouseTaps_.begin(), mouseTaps_.end(), std::back_inserter(taps),
                 [&](const FakeTap* tap) { return tap->Mode() == mode; });
    return taps;
}

int FakeDesktop::mouseTaps(platform::TapMode mode) const {
    return static_cast<int>(MouseTapsOf(mode).size());
}

int FakeDesktop::mouseTapEnables(platform::TapMode mode) const {
    int enables = 0;
    for (const FakeTap* tap : MouseTapsOf(mode))
        enables += tap->enables;
    return enables;
}

void FakeDesktop::SwitchOffMouseTap(platform::TapMode mode) {
    platform::MouseEvent notice;
    notice.type = platform::MouseEventType::TapDisabledByTimeout;
    // Calls the taps directly, so the notice is not recorded as reaching the application, and only
    // taps of this mode hear it.
    for (FakeTap* tap : MouseTapsOf(mode))
        tap->onMouse(notice);
    DeliverPosted();
}

void FakeDesktop::Mouse(const platform::MouseEvent& event) {
    Verdict verdict = Verdict::Pass;
    const auto taps =
        IsTapDisabledNotice(event.type) ? std::vector(mouseTaps_) : MouseTapsOf(TapModeFor(event.type));
    for (FakeTap* tap : taps) {
        const Verdict answer = tap->onMouse(event);
        // Unlike with keys, a swallow does not end the loop, so the remaining taps still hear the
        // event. A listen-only tap's answer is ignored.
        if (tap->Mode() == platform::TapMode::Active && answer == Verdict::Swallow)
            verdict = Verdict::Swallow;
    }
    if (verdict == Verdict::Pass) mouseReachingApp.push_back(event);
    DeliverPosted();
}

std::vector<platform::ProcessId> FakeDesktop::ProcessesNamed(const QString& name) const {
    std::vector<platform::ProcessId> found;
    for (const auto& [pid, process] : processes_) {
        // Quit only clears the running flag, so an ended process stays in the map but is not found
        // here. The map's order gives lower ids, launched earlier, first.
        if (process.running && process.name == name) found.push_back(pid);
    }
    return found;
}

bool FakeDesktop::IsRunning(platform::ProcessId pid) const {
    const auto found = processes_.find(pid);
    return found != processes_.end() && found->second.running;
}

std::optional<QString> FakeDesktop::FrontmostApplicationName() const {
    ++frontmostQueries;
    // If the front application has quit, there is no name until another is brought forward.
    if (!frontmost || !IsRunning(*frontmost)) return std::nullopt;
    return processes_.at(*frontmost).appName;
}

// Registers itself as a tap does; destroying the subscription ends the calls.
class FakeDesktop::FakeWatch final : public platform::Subscription {
  public:
    FakeWatch(std::vector<FakeWatch*>& list, std::function<void(platform::ProcessId)> activated)
        : list_(list), activated_(std::move(activated)) {
        list_.push_back(this);
    }
    ~FakeWatch() override { std::erase(list_, this); }
    void Tell(platform::ProcessId pid) const { activated_(pid); }

  private:
    std::vector<FakeWatch*>& list_;
    std::function<void(platform::ProcessId)> activated_;
};

std::unique_ptr<platform::Subscription> FakeDesktop::WatchActivations(
    std::function<void(platform::ProcessId)> activated) {
    return std::make_unique<FakeWatch>(activationWatches_, std::move(activated));
}

void FakeDesktop::BringToFront(platform::ProcessId pid) {
    // Set before the watches are told, so one that asks for the front application gets the new
    // one.
    frontmost = pid;
    for (const FakeWatch* watch : std::vector<FakeWatch*>(activationWatches_))
        watch->Tell(pid);
}

bool FakeDesktop::Activate(platform::ProcessId pid) {
    // True means the request was accepted, not that the application came forward: with
    // activationBringsToFront off, the activation is recorded but the front stays as it was.
    if (!IsRunning(pid) || refusesActivation) return false;
    activations.push_back(pid);
    if (activationBringsToFront) BringToFront(pid);
    return true;
}

platform::ProcessId FakeDesktop::Launch(const QString& name, const QString& appName) {
    // Ids count up from 500 and are not reused after Quit. A launch does not change which
    // application is in front.
    const platform::ProcessId pid = nextPid_++;
    processes_[pid] = Process{name, appName, true};
    return pid;
}

void FakeDesktop::Quit(platform::ProcessId pid) {
    if (auto found = processes_.find(pid); found != processes_.end()) found->second.running = false;
}

platform::AxElementRef FakeDesktop::ApplicationElement(platform::ProcessId pid) {
    const auto found = accessibilityTrees.find(pid);
    return found == accessibilityTrees.end() ? nullptr : found->second;
}

std::optional<std::vector<platform::AxElementRef>> FakeDesktop::Children(
    const platform::AxElementRef& element) {
    const auto* node = dynamic_cast<const FakeAxNode*>(element.get());
    if (!node) return std::nullopt;
    // The time is charged and the wait made before readability is checked, so a failed read costs
    // as much as a good one. An empty list means no children; no value means they could not be
    // read.
    accessibilityTime += node->answerTime.count();
    if (node->whileAsked) node->whileAsked();
    if (!node->childrenReadable) return std::nullopt;
    return std::vector<platform::AxElementRef>(node->children.begin(), node->children.end());
}

std::optional<QString> FakeDesktop::Role(const platform::AxElementRef& element) {
    const auto* node = dynamic_cast<const FakeAxNode*>(element.get());
    // An empty role counts as unreadable, whereas Title passes on whatever the node holds, even an
    // empty text.
    if (!node || node->role.isEmpty()) return std::nullopt;
    return node->role;
}

std::optional<QString> FakeDesktop::Title(const platform::AxElementRef& element) {
    const auto* node = dynamic_cast<const FakeAxNode*>(element.get());
    return node ? node->title : std::nullopt;
}

bool FakeDesktop::Press(const platform::AxElementRef& element) {
    const auto* node = dynamic_cast<const FakeAxNode*>(element.get());
    if (!node || !node->pressable) return false;
    // Counts successful presses only, so a test can tell a refused press from one that landed.
    ++node->presses;
    return true;
}

platform::KeyLayout::Text FakeDesktop::TextForKey(platform::KeyCode key) {
    // A test's override wins even when hasLayout is off.
    if (const auto found = layoutOverrides.find(key); found != layoutOverrides.end()) return found->second;
    if (!hasLayout) return {};
    const auto found = UsLayout().find(key);
    // A key outside the table, such as code 36, still answers Ok, with no characters.
    if (found == UsLayout().end()) return {Text::Status::Ok, {}};
    return {Text::Status::Ok, std::u16string(1, found->second)};
}

}  // namespace pellimor::testing
