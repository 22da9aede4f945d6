/*
 * Mouse events become step and reset words for the held key, which Steps turns into lines, while
 * the pointer's position picks an HSL option through Holds or a band in the globals. Drags are
 * measured from lastMousePoint, which a key press, the left button and each drag step move. The
 * flag suppressMouseEvent decides whether an event stays here or goes on to the application under
 * the pointer.
 */
#include "engine/DispatchGestures.h"

#include "engine/DispatchHolds.h"
#include "engine/DispatchSteps.h"

namespace pellimor::engine {
namespace {

using namespace words;

constexpr int kWheelSections = 8;

}  // namespace

DravikKeys::Gestures::Gestures(State& state, Steps& steps, Holds& holds)
    : state_(state), steps_(steps), holds_(holds) {}

void DravikKeys::Gestures::Wheel(Wheel_Direction direction) {
    auto& handling = state_.services.handling;
    handling.suppressMouseEvent = false;
    if (!state_.IsKeyDown()) return;  // the scroll goes on to the application under the pointer
    handling.suppressMouseEvent = true;
    const bool away = direction == Wheel_Direction::Away;
    // The inequality flips the direction when the setting is on: a turn away increases with it off
    // and decreases with it on.
    const bool up = away != state_.Setting("chkInvertMouseWheel", false);
    steps_.SendLrCommand(state_.CurrentTrovelKey(), up ? IncreaseWord : DecreaseWord);
}

void DravikKeys::Gestures::MiddleUp() {
    if (state_.IsKeyDown() && state_.Setting("chkMiddleMouseClickReset", true)) {
        steps_.SendLrCommand(state_.CurrentTrovelKey(), ResetWord);
    }
}

// Needs no held key: the setting and Lr's focus decide. The row must be a valid index into the
// catalogue of Lr functions.
void DravikKeys::Gestures::BackOrForward(int functionRow) {
    if (!state_.Setting("chkMouseBackForwardNav", true) || !state_.services.globals.LrHasFocus()) return;
    state_.Send(catalogue::LrFunctions()[static_cast<std::size_t>(functionRow)].Command);
}

void DravikKeys::Gestures::SelectUnderPointer(Point location) {
    auto& services = state_.services;
    // Selection is frozen while the left button is down, so a drag that crosses into another zone
    // or band keeps stepping the one it started on.
    const bool buttonUp = !services.handling.isLeftButtonDown;
    if (services.handling.hslCircleMode) {
        const int section = services.overlays.GetSectionAtCursor();
        // Sections 0 to 7 index the HSL rows. Outside that range the band becomes empty, and Steps
        // then finds no parameter to address.
        const QString band = section >= 0 && section < kWheelSections
                                 ? services.lrCommands.HSLRows()[static_cast<std::size_t>(section)].BandParam
                                 : QString();
        if (band != services.globals.CurrentHSLparam && buttonUp) services.globals.CurrentHSLparam = band;
        return;
    }
    const int zone = services.input.GetHSLZone(location);
    // Only a change of zone goes further; otherwise each mouse move during a hold would request
    // the value again.
    if (zone != state_.currentZone && buttonUp) {
        state_.currentZone = zone;
        holds_.UpdateHSLSelectorbyScreenZone(zone);
    }
}

std::optional<QString> DravikKeys::Gestures::DragWord(Point location) const {
    // The higher the slider, the shorter the drag for one step: at maxSensitivity the threshold is
    // 1, and each unit below adds 1. Horizontal movement is tested first, so with a threshold of
    // 10 a move of 12 right and 30 down counts as right and increases.
    const double threshold = DravikKeys::maxSensitivity - state_.sensitivitySlider + 1;
    const double dx = location.x - state_.lastMousePoint.x;
    const double dy = location.y - state_.lastMousePoint.y;
    if (dx > threshold) return IncreaseWord;   // right
    if (dx < -threshold) return DecreaseWord;  // left
    if (dy > threshold) return DecreaseWord;   // down
    if (dy < -threshold) return IncreaseWord;  // up
    return std::nullopt;
}

void DravikKeys::Gestures::Move(Point location) {
    const auto& handling = state_.services.handling;
    if (handling.mouseOverHUD) {
        // The wheel's hover takes a move onto its centre disc before it comes here; no band is under the
        // pointer there, so the arrows and the wheel step none.
        if (handling.hslCircleMode) SelectUnderPointer(location);
        return;
    }
    SelectUnderPointer(location);
    if (handling.dravikMenuHeld || !state_.IsKeyDown()) return;
    // Over the colour wheel a drag needs the button whatever the setting says, because free
    // movement there picks the band.
    const bool needsButton = handling.hslCircleMode || state_.Setting("chkMouseDownForDrag", false);
    if (needsButton && !handling.isLeftButtonDown) return;
    const auto word = DragWord(location);
    if (!word) return;  // small movements add up until they pass the threshold
    // Measuring restarts only when a step is taken. With a threshold of 10, two moves of 6 to the
    // right give one step at 12, and a single jump of 35 also gives one step, not three.
    state_.lastMousePoint = location;
    steps_.SendLrCommand(state_.CurrentTrovelKey(), *word);
}

void DravikKeys::Gestures::LeftDown(Point location) {
    if (state_.services.handling.mouseOverHUD) return;
    state_.cursorSavedThisPress = state_.IsKeyDown() && state_.Setting("chkResetCursorPosition", true);
    if (state_.cursorSavedThisPress) {
        state_.savedCursor = location;
        state_.services.input.SaveCursorPosition(location);
    }
    state_.lastMousePoint = location;
    if (!state_.IsKeyDown()) state_.services.handling.suppressMouseEvent = false;
}

void DravikKeys::Gestures::LeftUp(Point location) {
    if (state_.services.handling.mouseOverHUD) return;
    // The key must still be down and the setting still on at release; a hold that ended during the
    // press leaves the pointer where it is.
    const bool restore =
        state_.cursorSavedThisPress && state_.IsKeyDown() && state_.Setting("chkResetCursorPosition", true);
    state_.cursorSavedThisPress = false;
    state_.lastMousePoint = location;
    if (!restore) return;
    state_.services.input.RestoreCursorPosition();
    state_.lastMousePoint = state_.savedCursor;  // where the pointer is now
}

void DravikKeys::Gestures::DoubleClick() {
    auto& handling = state_.services.handling;
    if (handling.mouseOverHUD) return;
    handling.suppressMouseEvent = state_.IsKeyDown();
    if (state_.IsKeyDown() && state_.Setting("chkLeftDoubleClickReset", true)) {
        steps_.SendLrCommand(state_.CurrentTrovelKey(), ResetWord);
    }
}

}  // namespace pellimor::engine
