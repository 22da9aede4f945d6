/*
 * Hook, link and settings events enter here and are passed on to five parts that share one State.
 * Steps builds the lines for steps, Holds uses Steps, and Gestures uses both, while Answers and
 * Actions need only the state. The parts hold references to one another, so their order of
 * construction and the detaching of the held-key callback at the end both matter.
 */
#include "engine/DravikKeys.h"

#include "engine/CommandLines.h"
#include "engine/DispatchActions.h"
#include "engine/DispatchAnswers.h"
#include "engine/DispatchGestures.h"
#include "engine/DispatchHolds.h"
#include "engine/DispatchSteps.h"

namespace pellimor::engine {
namespace {

// Each key serves both for loading at start and for saving from the slider, so the two sides stay
// on the same entry.
const QString kRateKey = QStringLiteral("LrUpdateRate");
const QString kSensitivityKey = QStringLiteral("DragSensitivity");
constexpr int kDefaultSensitivity = 25;

}  // namespace

// Members are initialised in the order in which the class declares them, not the order written
// here. The declaration must keep state_ first, then steps_, holds_ and gestures_, because each
// dereferences the ones before it. The services have been moved into the state, so the body reads
// them from there.
DravikKeys::DravikKeys(Services services)
    : state_(std::make_unique<State>(std::move(services))),
      steps_(std::make_unique<Steps>(*state_)),
      holds_(std::make_unique<Holds>(*state_, *steps_)),
      gestures_(std::make_unique<Gestures>(*state_, *steps_, *holds_)),
      answers_(std::make_unique<Answers>(*state_)),
      actions_(std::make_unique<Actions>(*state_)) {
    auto& settings = state_->services.settings;
    state_->lrUpdateRate = settings.Get(kRateKey, Globals::DefaultLrUpdateRate);
    state_->sensitivitySlider = settings.Get(kSensitivityKey, kDefaultSensitivity);
    state_->services.globals.LrHasFocusWatch().Start();
}

DravikKeys::~DravikKeys() {
    // The callback points into holds_. This body runs before the members are destroyed, so the
    // table can no longer call a part that is gone.
    state_->services.heldKeys.OnEmptied({});
}

void DravikKeys::KeyboardHook_TogglePLMEnabled() {
    actions_->Toggled();
}
void DravikKeys::kHook_DravikKeyDown(KeyCode key, Point location) {
    holds_->KeyDown(key, location);
}
void DravikKeys::kHook_DravikKeyUp(KeyCode key) {
    holds_->KeyUp(key);
}
void DravikKeys::KeyboardHook_IncreaseKey(KeyCode key) {
    steps_->IncreaseKey(key);
}
void DravikKeys::KeyboardHook_DecreaseKey(KeyCode key) {
    steps_->DecreaseKey(key);
}
void DravikKeys::KeyboardHook_ActionActivated(KeyCode key, ModifierKeyTypes modifier) {
    actions_->Activated(key, modifier);
}
void DravikKeys::kHook_CTRLKey() {
    // Control resets the held key's parameter by the same path as the arrows, so it does nothing
    // when no key is down.
    holds_->Arrow(words::ResetWord);
}
void DravikKeys::kHook_UpArrow() {
    // Up and down use the step size that left and right are not using at the moment, the shifted
    // one by default.
    holds_->Arrow(words::UpStepWord);
}
void DravikKeys::kHook_DownArrow() {
    holds_->Arrow(words::DownStepWord);
}
void DravikKeys::kHook_LeftArrow() {
    holds_->Arrow(words::DecreaseWord);
}
void DravikKeys::kHook_RightArrow() {
    holds_->Arrow(words::IncreaseWord);
}

void DravikKeys::mHook_Mouse_Wheel(Point, Wheel_Direction direction) {
    gestures_->Wheel(direction);
}
void DravikKeys::mHook_Mouse_Middle_Up(Point) {
    gestures_->MiddleUp();
}
void DravikKeys::mHook_Mouse_Move(Point location) {
    gestures_->Move(location);
}
void DravikKeys::mHook_Mouse_Left_Down(Point location) {
    gestures_->LeftDown(location);
}
void DravikKeys::mHook_Mouse_Left_Up(Point location) {
    gestures_->LeftUp(location);
}
void DravikKeys::mHook_Mouse_Left_DoubleClick(Point) {
    gestures_->DoubleClick();
}
void DravikKeys::mHook_Mouse_Back_Down(Point) {
    // Back and forward differ only in the catalogue row whose command is sent.
    gestures_->BackOrForward(catalogue::kBackFunctionRow);
}
void DravikKeys::mHook_Mouse_Forward_Down(Point) {
    gestures_->BackOrForward(catalogue::kForwardFunctionRow);
}

void DravikKeys::SocketRXConnected() {
    holds_->ReceiveLinkConnected();
}

void DravikKeys::SocketRXreceivedCmd(const std::vector<Reply>& replies) {
    // Replies are handled in the order received: a range in one is already stored when the next
    // one for that parameter redraws the HUD.
    for (const Reply& reply : replies)
        answers_->Handle(reply);
}

void DravikKeys::SendAppReadyToLrC() {
    // Sent only over a connected link; nothing is queued for a later connection.
    if (state_->services.tx.Connected() && state_->Setting("chkShowPlmReady", true))
        state_->Send(lines::AppReady());
}

// Both come from a slider, step by step as its knob moves: the file takes the value once it has settled.
void DravikKeys::UpdateDragSensitivity(int value) {
    // Takes effect with the next mouse move, since the drag threshold is worked out afresh from
    // this value each time.
    state_->sensitivitySlider = value;
    state_->services.settings.SetWhileChanging(kSensitivityKey, value);
}

void DravikKeys::UpdateUpdateLrRate(int rate) {
    // If steps are waiting, their timer restarts at the new interval; otherwise the interval is
    // used from the next step on.
    steps_->SetRate(rate);
    state_->services.settings.SetWhileChanging(kRateKey, rate);
}

void DravikKeys::ScreenZones_ActiveScreenChanged() {
    holds_->PlaceHUD();
}
void DravikKeys::PerformLocalLrFunction(const QString& command) {
    actions_->PerformLocalLrFunction(command);
}
void DravikKeys::SendLrCommand(KeyCode key, const QString& word) {
    // Whether the word was taken is not passed on, so a caller here cannot tell a refused word
    // from a sent one.
    steps_->SendLrCommand(key, word);
}
QString DravikKeys::GetMaskingLrCommand(const QString& param) const {
    // Gives the parameter back unchanged unless a local masking tool is active and the parameter
    // has a local form.
    return state_->MaskingForm(param);
}
void DravikKeys::UpdateHSLSelectorbyScreenZone(int zone) {
    holds_->UpdateHSLSelectorbyScreenZone(zone);
}

bool DravikKeys::ActionDravikKeyDown() const {
    return state_->ActionKeyHeld();
}
int DravikKeys::SensitivitySliderValue() const {
    return state_->sensitivitySlider;
}
int DravikKeys::Sensitivity() const {
    // The same formula as the drag threshold in Gestures, and the two must change together. It
    // runs against the slider: a higher slider value gives a lower result, down to 1 at
    // maxSensitivity.
    return maxSensitivity - state_->sensitivitySlider + 1;
}
int DravikKeys::lrUpdateRate() const {
    return state_->lrUpdateRate;
}
bool DravikKeys::readyToSend() const {
    return state_->readyToSend;
}
const std::optional<TrovelKey>& DravikKeys::currentTrovelKey() const {
    // A reference into the shared state: the next key press can change what it shows, and it is
    // valid only as long as this object. It keeps its record after the key is released.
    return state_->currentTrovelKey;
}

}  // namespace pellimor::engine
