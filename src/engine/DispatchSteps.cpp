/*
 * A key and a word are resolved to one Lr parameter, and the word is then either sent at once or
 * added to a pending delta. The timer starts with the first step, sends the sum when readyToSend
 * allows it and stops once nothing is pending. Answers sets that flag again when a reply arrives.
 * Hot keys skip all of this and send one line per press.
 */
#include "engine/DispatchSteps.h"

#include <chrono>

#include "engine/CommandLines.h"
#include "engine/KeyNames.h"
#include "engine/LinkWords.h"

namespace pellimor::engine {
namespace {

using namespace std::chrono_literals;
using namespace words;

constexpr auto kFirstSendInterval = 33ms;
const QString kBandPrefix = QStringLiteral("HSL");

}  // namespace

DravikKeys::Steps::Steps(State& state)
    : state_(state),
      sendTimer_(state.services.clock.CreateTimer([this] { OnTimer(); }, false)),
      sendInterval_(kFirstSendInterval) {}

void DravikKeys::Steps::SetRate(int sendsPerSecond) {
    // Whole milliseconds: 30 sends a second give 33 ms. A rate of 0 or less counts as 1, which
    // avoids a division by zero and gives 1000 ms.
    sendInterval_ = std::chrono::milliseconds(1000 / std::max(sendsPerSecond, 1));
    if (sendTimer_->IsActive()) sendTimer_->Start(sendInterval_);
}

void DravikKeys::Steps::Add(const Decimal& step) {
    pending_.delta += step;
    // A running timer is left alone; restarting it at each step would keep postponing the send
    // during a quick series of steps.
    if (!sendTimer_->IsActive()) sendTimer_->Start(sendInterval_);
}

bool DravikKeys::Steps::ShiftChosen() const {
    // The setting swaps the meaning of Shift: with it on, the shifted step applies while Shift is
    // up.
    return state_.services.heldKeys.ShiftDown != state_.Setting("chkFlipShiftHotkeys", false);
}

std::optional<QString> DravikKeys::Steps::ParameterOf(const std::optional<TrovelKey>& record,
                                                      bool hslMode) const {
    const auto& services = state_.services;
    QString param;
    if (hslMode) {
        param = services.globals.CurrentHSLparam;
    } else if (record) {
        param = record->LrParam;
    }
    if (param.isEmpty()) return std::nullopt;
    param = state_.MaskingForm(param);
    if (param.startsWith(kBandPrefix)) {
        const HSLmap* band = services.lrCommands.GetHSLbyParam(param);
        if (!band) return std::nullopt;
        param = band->OptionParam(static_cast<int>(services.globals.CurrentHSLoption));
        if (param.isEmpty()) return std::nullopt;
    }
    // Only the parameter is lowered, so ExcludedParam itself must be in lower case to match.
    if (param.toLower() == ExcludedParam) return std::nullopt;
    return param;
}

bool DravikKeys::Steps::SendLrCommand(KeyCode key, const QString& word) {
    const auto& services = state_.services;
    const auto record = services.lrCommands.DravikKeyExists(keynames::NameOf(key).trimmed());
    // Steps, resets and value requests mean nothing while the menu key or the action key is held.
    if (services.handling.dravikMenuHeld || state_.ActionKeyHeld()) return false;
    const bool hslMode = services.handling.hslCircleMode;
    const auto param = ParameterOf(record, hslMode);
    if (!param) return false;
    const auto wheelKind =
        hslMode && state_.currentTrovelKey ? std::optional(state_.currentTrovelKey->KeyType) : std::nullopt;
    // Must come before any word is handled: it sends what is pending for the old parameter, and it
    // sets the wheel kind that the HSL reset below reads without a check. In wheel mode that kind
    // always has a value, with hue as the fallback.
    MakeCurrent(*param,
                hslMode ? wheelKind.value_or(DravikKeyTypes::WheelHue) : std::optional<DravikKeyTypes>());

    const Decimal normal = record ? record->DeltaChange : Decimal();
    const Decimal second = record ? record->DeltaChangeShift : Decimal();
    // With steps of 1 and 5 and no Shift, increase and decrease move by 1 while the up and down
    // steps move by 5; Shift swaps the two.
    const Decimal chosen = ShiftChosen() ? second : normal;
    const Decimal other = ShiftChosen() ? normal : second;
    if (word == IncreaseWord || word == DecreaseWord) {
        // Without a step size of its own, the key sends the bare word at once, outside the pending
        // delta and its wait for an answer.
        if (chosen.IsZero()) {
            state_.Send(lines::StepWord(hslMode, *param, word));
        } else {
            Add(word == IncreaseWord ? chosen : -chosen);
        }
    } else if (word == UpStepWord) {
        Add(other);
    } else if (word == DownStepWord) {
        Add(-other);
    } else if (hslMode && word == ResetWord) {
        state_.Send(lines::HSLReset(*pending_.wheelKind, *param));
    } else {
        state_.Send(lines::ParamWord(*param, word));
    }
    return true;
}

void DravikKeys::Steps::MakeCurrent(const QString& param, std::optional<DravikKeyTypes> wheelKind) {
    if (pending_.param == param && pending_.wheelKind == wheelKind) return;
    // Goes out even if the plug-in has not answered yet, since the next assignment would discard
    // it.
    if (!pending_.delta.IsZero()) SendPending();  // it belongs to the parameter it was stepped for
    pending_ = {param, wheelKind, Decimal()};
}

void DravikKeys::Steps::OnTimer() {
    // Steps can cancel out: +5 and -5 before a tick leave zero, and nothing is sent.
    if (pending_.delta.IsZero()) return sendTimer_->Stop();
    // The delta and the timer are both kept, so steps made during the wait join the same line.
    if (!state_.readyToSend) return;
    SendPending();
}

void DravikKeys::Steps::SendPending() {
    const Decimal delta = pending_.delta;
    pending_.delta -= delta;
    // Cleared before the send, so that an answer handled during it is not overwritten.
    state_.readyToSend = false;
    state_.Send(pending_.wheelKind ? lines::HSLDelta(*pending_.wheelKind, pending_.param, delta)
                                   : lines::ParamDelta(pending_.param, delta));
}

void DravikKeys::Steps::IncreaseKey(KeyCode key) {
    const auto record = state_.services.lrCommands.HotKeyExists(keynames::NameOf(key));
    if (!record) return;
    const QString param = state_.MaskingForm(record->LrParam);
    state_.Send(lines::ParamDelta(param, ShiftChosen() ? record->DeltaChangeShift : record->DeltaChange));
}

void DravikKeys::Steps::DecreaseKey(KeyCode key) {
    const auto record = state_.services.lrCommands.HotKeyExists(keynames::NameOf(key));
    if (!record) return;
    const QString param = state_.MaskingForm(record->LrParam);
    // The amount is passed without a minus sign; the line itself carries the direction, unlike the
    // signed delta of an increase.
    state_.Send(lines::HotKeyDecrease(param, ShiftChosen() ? record->DeltaChangeShift : record->DeltaChange));
}

}  // namespace pellimor::engine
