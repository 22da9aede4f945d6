#include "input/KeyboardHook.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "engine/ActionClass.h"
#include "engine/Globals.h"
#include "engine/HeldKeys.h"
#include "engine/KeyNames.h"
#include "engine/LrCommands.h"
#include "engine/SyntheticKeys.h"

namespace pellimor::input {
namespace {

using namespace std::chrono_literals;
using engine::ModifierKeyTypes;
using platform::KeyEventType;

constexpr auto kTapRetryInterval = 1750ms;
// A release sooner than this after its press is a tap; measured by the events' own timestamps.
constexpr platform::Nanoseconds kTapThresholdNs = 225'000'000;

namespace keys {
constexpr KeyCode kReturn = 36;
constexpr KeyCode kDelete = 51;
constexpr KeyCode kEscape = 53;
constexpr KeyCode kRightCommand = 54;
constexpr KeyCode kCommand = 55;
constexpr KeyCode kShift = 56;
constexpr KeyCode kCapsLock = 57;
constexpr KeyCode kOption = 58;
constexpr KeyCode kControl = 59;
constexpr KeyCode kRightShift = 60;
constexpr KeyCode kRightOption = 61;
constexpr KeyCode kRightControl = 62;
constexpr KeyCode kFunction = 63;
constexpr KeyCode kForwardDelete = 117;
constexpr KeyCode kLeftArrow = 123;
constexpr KeyCode kRightArrow = 124;
constexpr KeyCode kDownArrow = 125;
constexpr KeyCode kUpArrow = 126;
}  // namespace keys

constexpr std::array<KeyCode, 11> kReservedKeys{
    keys::kEscape,       keys::kShift,         keys::kRightShift, keys::kControl,
    keys::kRightControl, keys::kCapsLock,      keys::kOption,     keys::kReturn,
    keys::kRightOption,  keys::kForwardDelete, keys::kDelete,
};

// Not Caps Lock: it carries no modifier that a binding could hold.
constexpr std::array<KeyCode, 9> kModifierKeys{
    keys::kShift,       keys::kRightShift, keys::kControl,      keys::kRightControl, keys::kOption,
    keys::kRightOption, keys::kCommand,    keys::kRightCommand, keys::kFunction,
};

bool IsArrow(KeyCode key) {
    return key >= keys::kLeftArrow && key <= keys::kUpArrow;
}

bool IsReserved(KeyCode key) {
    return std::find(kReservedKeys.begin(), kReservedKeys.end(), key) != kReservedKeys.end();
}

bool IsTap(const KeyEvent& down, const KeyEvent& up) {
    // Unsigned, so that a release stamped before its press is never a tap.
    return up.timestamp - down.timestamp < kTapThresholdNs;
}

QString NameOf(KeyCode key) {
    return engine::keynames::NameOf(key);
}

}  // namespace

KeyboardHook::KeyboardHook(platform::Input& input, platform::Clock& clock, engine::HeldKeys& heldKeys,
                           engine::KeyHandling& handling, engine::SyntheticKeys& syntheticKeys,
                           const engine::LrCommands& commands, const engine::ActionClass& actions,
                           engine::Globals& globals, Diagnostics diagnostics)
    : input_(input),
      heldKeys_(heldKeys),
      handling_(handling),
      syntheticKeys_(syntheticKeys),
      commands_(commands),
      actions_(actions),
      globals_(globals),
      diagnostics_(std::move(diagnostics)),
      retryTimer_(clock.CreateTimer([this] { CreateTap(); })) {
    CreateTap();
    if (!tap_) retryTimer_->Start(kTapRetryInterval);
}

KeyboardHook::~KeyboardHook() = default;

void KeyboardHook::CreateTap() {
    if (tap_) return;
    tap_ = input_.CreateKeyboardTap([this](const KeyEvent& event) { return EventTapHandler(event); });
    if (tap_) retryTimer_->Stop();
}

void KeyboardHook::RemoveTap() {
    tap_.reset();
    heldKeys_.Clear();
    retryTimer_->Start(kTapRetryInterval);
}

std::span<const KeyCode> KeyboardHook::ReservedKeys() {
    return kReservedKeys;
}

bool KeyboardHook::IsModifierKey(KeyCode key) {
    return std::find(kModifierKeys.begin(), kModifierKeys.end(), key) != kModifierKeys.end();
}

bool KeyboardHook::Enabled() {
    if (!linkUp_) return false;
    if (handling_.dravikMenuHeld) return true;
    return globals_.LrHasFocus() && globals_.CurrentModule == engine::Globals::ActiveModule;
}

bool KeyboardHook::IsKeyDown() const {
    return heldKeys_.IsKeyDown();
}

void KeyboardHook::SetIsKeyDown(bool) {
    heldKeys_.Clear();
}

bool KeyboardHook::ActionKeyDown() const {
    const auto name = commands_.ActionDravikKey();
    return name && heldKeys_.HoldsKeyNamed(*name, diagnostics_);
}

bool KeyboardHook::ShiftDown() const {
    return heldKeys_.ShiftDown;
}

ModifierKeyTypes KeyboardHook::GetModifierKey() const {
    const std::uint64_t flags = input_.CurrentModifierFlags();
    if (ActionKeyDown()) return ModifierKeyTypes::ActionKey;
    if (flags & platform::kShiftFlag) return ModifierKeyTypes::Shift;
    if (flags & platform::kControlFlag) return ModifierKeyTypes::Control;
    if (flags & platform::kOptionFlag) return ModifierKeyTypes::Option;
    if (flags & platform::kCommandFlag) return ModifierKeyTypes::Command;
    return ModifierKeyTypes::None;
}

Verdict KeyboardHook::EventTapHandler(const KeyEvent& event) {
    return WithItsPress(event, Decide(event));
}

// A key whose press the application never got gets no release there either, however the press was kept and
// whatever happened between.
Verdict KeyboardHook::WithItsPress(const KeyEvent& event, Verdict verdict) {
    if (event.type == KeyEventType::KeyDown) {
        if (verdict == Verdict::Swallow) {
            swallowedPresses_.insert(event.key);
        } else if (!event.autoRepeat) {
            swallowedPresses_.erase(event.key);
        }
        return verdict;
    }
    if (event.type == KeyEventType::KeyUp && swallowedPresses_.erase(event.key) > 0) return Verdict::Swallow;
    return verdict;
}

Verdict KeyboardHook::Decide(const KeyEvent& event) {
    switch (event.type) {
        case KeyEventType::Null:
            return Verdict::Pass;
        case KeyEventType::TapDisabledByTimeout:
        case KeyEventType::TapDisabledByUserInput:
            if (tap_) tap_->Enable();
            return Verdict::Pass;
        default:
            break;
    }
    if (IsToggleKeyPress(event)) {
        handling_.enabled = !handling_.enabled;
        emit TogglePLMEnabled();
        return Verdict::Pass;
    }
    if (!handling_.enabled) return WhileDisabled(event);
    if (syntheticKeys_.PassIfExpected(event)) return Verdict::Pass;
    if (!Enabled() && !heldKeys_.IsKeyDown()) return Verdict::Pass;

    heldKeys_.ShiftDown = (input_.CurrentModifierFlags() & platform::kShiftFlag) != 0;
    switch (event.type) {
        case KeyEventType::KeyDown:
            return OnKeyDown(event);
        case KeyEventType::KeyUp:
            return OnKeyUp(event);
        case KeyEventType::FlagsChanged:
            return OnFlagsChanged(event);
        default:
            return Verdict::Pass;
    }
}

bool KeyboardHook::IsToggleKeyPress(const KeyEvent& event) const {
    return event.type == KeyEventType::KeyUp && event.key == keys::kEscape &&
           (input_.CurrentModifierFlags() & platform::kShiftFlag);
}

Verdict KeyboardHook::WhileDisabled(const KeyEvent& event) {
    heldKeys_.Clear();  // first, so that the dispatcher still sees which hold it ends
    handling_.dravikMenuHeld = false;
    handling_.dravikKeyHeld = false;
    syntheticKeys_.PassIfExpected(event);  // it passes like every other event; it is no longer awaited
    return Verdict::Pass;
}

Verdict KeyboardHook::OnKeyDown(const KeyEvent& down) {
    if (!HoldsAParameterMenuOrColourKey()) {
        if (const auto handled = StepOrActionBeforeCapture(down)) return *handled;
    }
    if (IsReserved(down.key)) {
        heldKeys_.Clear();
        return Verdict::Pass;
    }
    if (IsArrowStep(down.key)) return ArrowStep(down.key);
    if (IsCapturedKind(down.key)) {
        heldKeys_.CurrentTrovelKey = down.key;
        if (heldKeys_.Press(down.key, down)) emit DravikKeyDown(down.key, down.location);
        return Verdict::Swallow;
    }
    ReleaseHeldKeysAt(down);
    return Verdict::Pass;
}

std::optional<Verdict> KeyboardHook::StepOrActionBeforeCapture(const KeyEvent& down) {
    if (ActionKeyDown()) {
        if (!down.autoRepeat) emit ActionActivated(down.key, ModifierKeyTypes::ActionKey);
        return Verdict::Swallow;
    }
    if (IsAction(down.key) || !IsHotKey(down.key) || IsDravikKey(down.key)) return std::nullopt;
    // A hot key alone steps at once, and again with every repeat.
    FireHotKey(down.key);
    return Verdict::Swallow;
}

Verdict KeyboardHook::ArrowStep(KeyCode key) {
    if (!heldKeys_.IsKeyDown()) return Verdict::Pass;
    switch (key) {
        case keys::kLeftArrow:
            emit LeftArrow();
            break;
        case keys::kRightArrow:
            emit RightArrow();
            break;
        case keys::kDownArrow:
            emit DownArrow();
            break;
        case keys::kUpArrow:
            emit UpArrow();
            break;
        default:
            break;
    }
    return Verdict::Swallow;
}

// Another key goes to the application while keys are held: each held key is let go as if released at this
// moment. The key-ups come back through the tap after this callback and end the holds there.
void KeyboardHook::ReleaseHeldKeysAt(const KeyEvent& interruptingDown) {
    std::vector<KeyEvent> releases;
    for (const auto& [key, storedDown] : heldKeys_.Pressed()) {
        KeyEvent up = storedDown;
        up.type = KeyEventType::KeyUp;
        up.timestamp = interruptingDown.timestamp;
        releases.push_back(up);
    }
    for (const KeyEvent& up : releases)
        input_.PostKeyEvent(up);
}

Verdict KeyboardHook::OnKeyUp(const KeyEvent& up) {
    switch (up.key) {
        case keys::kCommand:
        case keys::kOption:
        case keys::kRightOption:
            return Verdict::Pass;
        case keys::kShift:
        case keys::kRightShift:
            heldKeys_.ShiftDown = false;
            return Verdict::Pass;
        default:
            break;
    }
    if (IsArrowStep(up.key) && heldKeys_.IsKeyDown()) return Verdict::Swallow;

    const bool captured = IsCapturedKind(up.key);
    const auto down = heldKeys_.Release(up.key);
    if (!down) return captured ? Verdict::Swallow : Verdict::Pass;
    if (!heldKeys_.IsKeyDown()) emit DravikKeyUp(up.key);
    // Released under other modifiers than it was captured with: the hold ends, but it is no tap.
    if (!captured) return Verdict::Pass;
    if (IsTap(*down, up)) FireTap(*down, up);
    return Verdict::Swallow;
}

void KeyboardHook::FireTap(const KeyEvent& down, const KeyEvent& up) {
    const ModifierKeyTypes modifier = GetModifierKey();
    const QString name = NameOf(up.key);
    if (actions_.IsAction(name, modifier)) {
        emit ActionActivated(up.key, modifier);
    } else if (commands_.IsHotKey(name, modifier)) {
        FireHotKey(up.key);
    } else {
        Replay(down, up);
    }
}

void KeyboardHook::FireHotKey(KeyCode key) {
    const QString name = NameOf(key);
    const auto record = commands_.HotKeyExists(name);
    if (record && record->IncreaseKey == name) {
        emit IncreaseKey(key);
    } else {
        emit DecreaseKey(key);
    }
}

// A plain key tapped alone reaches the application after all, as the pair it was.
void KeyboardHook::Replay(const KeyEvent& down, const KeyEvent& up) {
    for (const KeyEvent& event : {down, up}) {
        syntheticKeys_.Expect(event);
        input_.PostKeyEvent(event);
    }
}

Verdict KeyboardHook::OnFlagsChanged(const KeyEvent& event) {
    if (event.key != keys::kRightControl || !heldKeys_.IsKeyDown()) return Verdict::Pass;
    if (event.flags & platform::kControlFlag) emit CTRLKey();
    return Verdict::Swallow;
}

// The dispatcher's flag ends with the last held key; a parameter key let go while the action key stays
// held leaves it set, and the action key is then held alone.
bool KeyboardHook::HoldsAParameterMenuOrColourKey() const {
    if (!handling_.dravikKeyHeld) return false;
    return std::any_of(heldKeys_.Pressed().begin(), heldKeys_.Pressed().end(), [this](const auto& entry) {
        const auto record = commands_.DravikKeyExists(NameOf(entry.first));
        return record && !record->DravikKey.isEmpty() && record->KeyType != engine::DravikKeyTypes::ActionKey;
    });
}

bool KeyboardHook::IsCapturedKind(KeyCode key) const {
    return (IsDravikKey(key) && GetModifierKey() != ModifierKeyTypes::Command) || IsHotKey(key) ||
           IsAction(key);
}

bool KeyboardHook::IsDravikKey(KeyCode key) const {
    const auto record = commands_.DravikKeyExists(NameOf(key));
    return record && !record->DravikKey.isEmpty();
}

// An arrow steps the held parameter, unless it is an action key of its own.
bool KeyboardHook::IsArrowStep(KeyCode key) const {
    return IsArrow(key) && !actions_.IsNoModifierActionKey(NameOf(key));
}

bool KeyboardHook::IsAction(KeyCode key) const {
    return actions_.IsAction(NameOf(key), GetModifierKey());
}

bool KeyboardHook::IsHotKey(KeyCode key) const {
    return commands_.IsHotKey(NameOf(key), GetModifierKey());
}

}  // namespace pellimor::input
