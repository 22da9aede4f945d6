/*
 * Key presses and releases are sorted by the kind of their record, and each kind sets flags that
 * Gestures and Steps read to know which hold is running. A hold can end by KeyUp or by the
 * held-key table's callback, and both lead to EndHold, which uses the flags to find what is still
 * open. The order inside a key press matters, because the value requests sent through Steps depend
 * on the HSL option and the wheel mode set before them.
 */
#include "engine/DispatchHolds.h"

#include "engine/CommandLines.h"
#include "engine/DispatchSteps.h"
#include "engine/KeyNames.h"

namespace pellimor::engine {
namespace {

using namespace words;

constexpr int kHUDHeightAboveScreenBottom = 155;

}  // namespace

DravikKeys::Holds::Holds(State& state, Steps& steps) : state_(state), steps_(steps) {
    // The callback captures this object, so it must be taken off the table before the object goes;
    // the dispatcher's destructor does that.
    state_.services.heldKeys.OnEmptied([this] { EndHold(); });
}

void DravikKeys::Holds::KeyDown(KeyCode key, Point location) {
    auto& services = state_.services;
    const QString name = keynames::NameOf(key);
    const auto found = services.lrCommands.DravikKeyExists(name);
    // A key that only fires (a hot key, an action key, the action key) leaves a colour hold on its wheel.
    const bool firesOnly = !found || found->KeyType == DravikKeyTypes::ActionKey;
    // Steps reads the colour key's kind from this record while the wheel is shown, so replacing it
    // would change the kind that wheel steps are sent under.
    if (!(services.handling.hslCircleMode && firesOnly)) state_.currentTrovelKey = found;
    state_.lastMousePoint = location;  // a drag during this hold is measured from where it began
    // Clicks and wheel turns during a hold are the hold's, whatever earlier holds left; a press over an
    // overlay is the overlay's, which swallows again when the pointer leaves it.
    if (!services.handling.mouseOverHUD) services.handling.suppressMouseEvent = true;
    if (const auto& record = found) {
        switch (record->KeyType) {
            case DravikKeyTypes::ActionKey:
                break;  // the table of held keys is what marks it held
            case DravikKeyTypes::MenuKey:
                services.handling.dravikMenuHeld = true;
                services.handling.dravikKeyHeld = true;
                services.overlays.FadeIn(Overlay::DravikMenu);
                break;
            case DravikKeyTypes::Parameter:
                ParameterKeyDown(*record, key, location);
                break;
            case DravikKeyTypes::WheelHue:
            case DravikKeyTypes::WheelSaturation:
            case DravikKeyTypes::WheelLuminance:
            case DravikKeyTypes::WheelGray:
                ColourKeyDown(*record);
                break;
        }
    }
    state_.Diagnose(QStringLiteral("Key down: ") + name);
}

void DravikKeys::Holds::ParameterKeyDown(const TrovelKey& record, KeyCode key, Point location) {
    auto& services = state_.services;
    // While this flag is set, Steps addresses the wheel's band instead of the key's own parameter,
    // so wheel mode must end before the value request below.
    if (services.handling.hslCircleMode) {
        services.handling.hslCircleMode = false;
        services.overlays.FadeOut(Overlay::HSLHUD);
    }
    // Outside the working module no hold begins and no line is sent, though the wheel has already
    // been closed.
    if (services.globals.CurrentModule != Globals::ActiveModule) return;
    // The option is chosen before the value request because a band parameter resolves through the
    // current option.
    state_.currentZone = services.input.GetHSLZone(location);
    UpdateHSLSelectorbyScreenZone(state_.currentZone);
    if (record.LrParam.isEmpty()) return;
    services.handling.dravikKeyHeld = true;
    state_.parameterHoldBegun = true;
    // The request is refused while the menu or action key is held, or when no parameter results;
    // then no packet is announced to the receiver.
    if (steps_.SendLrCommand(key, RefreshWord)) services.rx.SetExpectingPacket(true);
    // The first step of a new hold need not wait for an answer still owed to an earlier one.
    state_.readyToSend = true;
    state_.Send(lines::ParamKeyDown(state_.MaskingForm(record.LrParam)));
    if (state_.Setting("chkEnableHUD", true)) services.overlays.FadeIn(Overlay::HUD);
}

void DravikKeys::Holds::ColourKeyDown(const TrovelKey& record) {
    auto& services = state_.services;
    if (state_.Setting("chkAutoHideHUD", true)) services.overlays.FadeOut(Overlay::HUD);
    state_.readyToSend = true;
    // Both flags are set before the option is applied: the selector sends a value request only
    // during a hold, and Steps must already address the wheel's band for it.
    services.handling.hslCircleMode = true;
    services.handling.dravikKeyHeld = true;
    // The wheel kinds must be consecutive, starting at WheelHue, in the same order as HSLoptions.
    // WheelSaturation, for example, gives option 1, goes on as zone 2 and comes out as HSLoptions
    // value 1.
    const int option = static_cast<int>(record.KeyType) - static_cast<int>(DravikKeyTypes::WheelHue);
    UpdateHSLSelectorbyScreenZone(option + 1);
    state_.Send(lines::ColourKeyDown(record.KeyType));
    services.overlays.FadeIn(Overlay::HSLHUD);
}

void DravikKeys::Holds::KeyUp(KeyCode key) {
    auto& services = state_.services;
    const QString name = keynames::NameOf(key);
    services.handling.dravikKeyHeld = false;
    if (const auto record = services.lrCommands.DravikKeyExists(name)) {
        switch (record->KeyType) {
            case DravikKeyTypes::ActionKey:
                // The table is emptied instead of waiting for the other keys' releases, so none of
                // them stays marked as held.
                services.heldKeys.Clear();
                break;
            case DravikKeyTypes::MenuKey:
                EndMenuHold();
                services.heldKeys.Clear();
                break;
            case DravikKeyTypes::Parameter:
                EndParameterHold();  // also for a key pressed outside the working module
                break;
            case DravikKeyTypes::WheelHue:
            case DravikKeyTypes::WheelSaturation:
            case DravikKeyTypes::WheelLuminance:
            case DravikKeyTypes::WheelGray:
                EndWheelHold();
                services.heldKeys.Clear();
                break;
        }
    }
    EndHold();  // keys of other kinds that were released earlier leave nothing behind either
    state_.Diagnose(QStringLiteral("Key up: ") + name);
}

// May run more than once for the same hold: each part is guarded by a flag that it clears before
// doing anything else, so a second run sends no second release line and fades nothing again.
void DravikKeys::Holds::EndHold() {
    state_.services.handling.dravikKeyHeld = false;
    state_.services.handling.suppressMouseEvent = false;
    if (state_.parameterHoldBegun) EndParameterHold();
    if (state_.services.handling.dravikMenuHeld) EndMenuHold();
    if (state_.services.handling.hslCircleMode) EndWheelHold();
}

void DravikKeys::Holds::EndParameterHold() {
    state_.parameterHoldBegun = false;
    // The line names the masking tool that is current at release, which may differ from the one at
    // the press.
    state_.Send(lines::ParamKeyUp(state_.services.globals.CurrentMaskingTool));
    if (state_.Setting("chkAutoHideHUD", true)) state_.services.overlays.FadeOut(Overlay::HUD);
}

void DravikKeys::Holds::EndMenuHold() {
    state_.services.handling.dravikMenuHeld = false;
    // With auto-hide off the menu stays open, and focus is not moved to Lr either.
    if (!state_.Setting("chkAutoHideTrovelMenu", true)) return;
    state_.services.overlays.FadeOut(Overlay::DravikMenu);
    state_.services.globals.SetFocusToLr();
}

void DravikKeys::Holds::EndWheelHold() {
    state_.services.handling.hslCircleMode = false;
    state_.services.overlays.FadeOut(Overlay::HSLHUD);
}

void DravikKeys::Holds::Arrow(const QString& word) {
    // The table supplies the key, not the record of the last press, so without a held key the word
    // is dropped.
    if (state_.IsKeyDown()) steps_.SendLrCommand(state_.CurrentTrovelKey(), word);
}

void DravikKeys::Holds::UpdateHSLSelectorbyScreenZone(int zone) {
    // Zones 1 to 4 stand for options 0 to 3. Any other zone, such as 0, keeps the current option
    // and requests nothing.
    if (zone >= 1 && zone <= 4) ToggleHSLSelector(static_cast<HSLoptions>(zone - 1));
}

void DravikKeys::Holds::ToggleHSLSelector(HSLoptions option) {
    state_.services.globals.CurrentHSLoption = option;
    if (state_.services.handling.dravikKeyHeld) steps_.SendLrCommand(state_.CurrentTrovelKey(), RefreshWord);
}

void DravikKeys::Holds::ReceiveLinkConnected() {
    // An answer owed over an earlier link may never come, and the flag would then hold back every
    // timed delta on the new one.
    state_.readyToSend = true;
    auto& plugin = state_.services.pluginSettings;
    plugin.UpdatePluginRevealPanels();
    plugin.UpdatePluginConstrainCrop();
    plugin.SetPresetsInCatalogFlagInPlugin();
    if (state_.IsKeyDown()) steps_.SendLrCommand(state_.CurrentTrovelKey(), RefreshWord);
}

void DravikKeys::Holds::PlaceHUD() {
    if (!state_.Setting("chkHUDFollowActiveScreen", true)) return;
    const int nudge = state_.services.settings.Get(QStringLiteral("HUDNudge"), 0);
    const platform::Rect screen = state_.services.input.ScreenBounds();
    // Centres the HUD on a screen that need not start at 0: with x 1920, width 1920 and a HUD 400
    // wide, the result is 960 - 200 + 1920 = 2680.
    const int x = static_cast<int>(screen.width) / 2 -
                  static_cast<int>(state_.services.overlays.HUDWidth() / 2) + static_cast<int>(screen.x);
    const int y = static_cast<int>(screen.y) + kHUDHeightAboveScreenBottom + nudge;
    state_.services.overlays.MoveHUD({static_cast<double>(x), static_cast<double>(y)});
}

}  // namespace pellimor::engine
