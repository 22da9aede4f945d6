/*
 * Drives the dispatcher through a test rig, with the tests standing in for the keyboard and mouse
 * hook on one side and for the plug-in on the other. A gesture goes in as a hook call, and what
 * comes out is read as text lines sent to the plug-in, overlay states and handling flags. Steps
 * made with the arrows, the wheel or a drag are added up and leave on a 33 ms tick, and after one
 * has gone the next waits for the plug-in's answer. Many tests therefore follow the same order:
 * hold a key, discard its opening lines, make a gesture, advance the clock, take the lines, then
 * reply before stepping again. The clock moves only through Advance, so intervals can be checked
 * to the millisecond.
 */
#include <gmock/gmock.h>

#include <functional>

#include "engine/LinkWords.h"
#include "support/EngineRig.h"
#include "support/QtMatchers.h"

namespace pellimor::engine {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using testing::EngineRig;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The numbers are macOS virtual key codes. They follow the position of keys, not their characters,
// so they are in no useful order: 4 is 21 while 6 is 22.
constexpr KeyCode kE = 14;      // Exposure: steps 0.05 and 0.01
constexpr KeyCode kR = 15;      // bound by some tests to the red band of the colour wheel
constexpr KeyCode kC = 8;       // Contrast: steps 5 and 1
constexpr KeyCode kM = 46;      // the quick menu
constexpr KeyCode kSpace = 49;  // the action key
constexpr KeyCode kD4 = 21;     // the hue wheel
constexpr KeyCode kD6 = 22;     // the luminance wheel
constexpr KeyCode kF5 = 96;
constexpr KeyCode kF6 = 97;
// For a key bound to a colour band this point lies in the saturation zone, so a hold of such a key
// that gives no point of its own starts with the saturation adjustment.
constexpr Point kMiddle{720, 450};

// The dispatcher between the keyboard hook and the plug-in: tests play the hook's part.
class Dispatcher : public ::testing::Test {
  protected:
    // The dispatcher has to exist before any helper runs, because dispatcher() dereferences the
    // rig's pointer. A test that needs the time before the link is up cannot use this fixture,
    // since Connect is called here.
    void SetUp() override {
        rig.StartDispatcher();
        rig.Connect();
    }

    // Repeats the hook's order: the key enters the held-key table and becomes the current key
    // before the dispatcher hears of it. A second Hold overwrites the current key, and Release
    // does not put the earlier one back.
    void Hold(KeyCode key, Point at = kMiddle) {
        rig.heldKeys.Press(key, platform::KeyEvent{platform::KeyEventType::KeyDown, key, 0, 0, at, false});
        rig.heldKeys.CurrentTrovelKey = key;
        dispatcher().kHook_DravikKeyDown(key, at);
    }
    void Release(KeyCode key) {
        rig.heldKeys.Release(key);
        // The dispatcher is told of a release only when the last held key goes up. With two keys
        // down, letting go of the first changes the table but makes no call here.
        if (!rig.heldKeys.IsKeyDown()) dispatcher().kHook_DravikKeyUp(key);
    }
    void Wheel(Wheel_Direction direction) { dispatcher().mHook_Mouse_Wheel(kMiddle, direction); }
    void Advance(platform::Duration time) { rig.clock.Advance(time); }
    // Runs the event loop so that lines in flight can arrive, then returns what has come in since
    // the last call. These 30 ms are not clock time: a step due at 33 ms does not go out because
    // of them. Tests also call this just to discard lines they do not check.
    QStringList TakeLines() {
        testing::RunEventsFor(30ms);
        return rig.TakeLines();
    }
    void Reply(const char* text) { rig.Reply(QByteArray(text)); }
    DravikKeys& dispatcher() { return *rig.dispatcher; }

    EngineRig rig;
};

// On the press the value request goes out before the editing bracket opens. The receive side then
// expects a packet, and mouse events are withheld from the application under the pointer.
TEST_F(Dispatcher, AParameterKeyAsksForItsValueAndShowsTheHud) {
    Hold(kE);
    EXPECT_THAT(TakeLines(), ElementsAre("Exposure = ?", "begin-editing: Exposure"));
    EXPECT_TRUE(rig.overlays.Shown(Overlay::HUD));
    EXPECT_TRUE(rig.handling.suppressMouseEvent);
    EXPECT_TRUE(rig.rx.ExpectingPacket());
    Release(kE);
    EXPECT_THAT(TakeLines(), ElementsAre("end-editing-main"));
    EXPECT_FALSE(rig.overlays.Shown(Overlay::HUD));
}

// The tick runs on demand: no timer exists before the first step, and none is left once the step
// has been answered and another interval has passed.
TEST_F(Dispatcher, NothingTicksWhileNoStepWaits) {
    EXPECT_EQ(rig.clock.ActiveTimers(), 0);
    Hold(kE);
    Wheel(Wheel_Direction::Away);
    Advance(33ms);
    EXPECT_THAT(TakeLines(), Contains("adjust-param: Exposure\t0.05"));
    Reply("param\tExposure\t0.05\n");
    Release(kE);
    Advance(33ms);
    EXPECT_EQ(rig.clock.ActiveTimers(), 0);
    // The next step still waits its interval, as every step does.
    Hold(kE);
    TakeLines();
    Wheel(Wheel_Direction::Away);
    // One millisecond short of the interval, which shows that a first step after an idle time is
    // not sent at once.
    Advance(32ms);
    EXPECT_THAT(TakeLines(), IsEmpty());
    Advance(1ms);
    EXPECT_THAT(TakeLines(), ElementsAre("adjust-param: Exposure\t0.05"));
}

// The request for the value does not hold back the first step: it goes out after 33 ms though
// nothing has answered yet. Only a step that has been sent makes later ones wait.
TEST_F(Dispatcher, StepsWaitForTheReplyAndGoOutAsOneLine) {
    Hold(kE);
    Wheel(Wheel_Direction::Away);
    Advance(33ms);
    EXPECT_THAT(TakeLines(),
                ElementsAre("Exposure = ?", "begin-editing: Exposure", "adjust-param: Exposure\t0.05"));
    Wheel(Wheel_Direction::Away);
    Wheel(Wheel_Direction::Away);
    // Three full intervals pass without a line, so it is the missing answer that holds the steps
    // back and not the time.
    Advance(99ms);
    EXPECT_THAT(TakeLines(), IsEmpty());
    Reply("param\tExposure\t0.05\n");
    Advance(33ms);
    // The two waiting notches leave as a single sum, 0.05 + 0.05, written with two decimals as
    // 0.10.
    EXPECT_THAT(TakeLines(), ElementsAre("adjust-param: Exposure\t0.10"));
}

TEST_F(Dispatcher, UpAndDownWithinOneTickSendNothing) {
    Hold(kC);
    TakeLines();
    Wheel(Wheel_Direction::Away);
    Wheel(Wheel_Direction::Toward);
    // The notches add up to 5 - 5 = 0, and a zero sum is dropped instead of being sent as a step
    // of 0. Two intervals are allowed, so a late line would show as well.
    Advance(66ms);
    EXPECT_THAT(TakeLines(), IsEmpty());
}

// The waiting sum belongs to the parameter it was made for. If the change of key did not send it
// first, the 0.05 meant for Exposure would be lost or would be added to Contrast.
TEST_F(Dispatcher, APendingDeltaGoesOutForItsOwnParameterBeforeAnotherBecomesCurrent) {
    Hold(kE);
    Wheel(Wheel_Direction::Away);
    Advance(33ms);
    TakeLines();
    Wheel(Wheel_Direction::Away);  // waits for the plug-in's answer
    Release(kE);
    Hold(kC);
    // The end of editing comes first because the release happens before the next press. The
    // waiting step is pushed out by that press, without an answer and without a tick.
    EXPECT_THAT(TakeLines(), ElementsAre("end-editing-main", "adjust-param: Exposure\t0.05", "Contrast = ?",
                                         "begin-editing: Contrast"));
}

// Shift and the setting cancel each other: the right arrow takes the small step when exactly one
// of them is on. For Contrast, Shift alone gives 1, and Shift with the setting gives 5 again. The
// up arrow takes whichever step the right arrow does not.
TEST_F(Dispatcher, ShiftAndTheFlipSettingChooseTheStep) {
    struct Case {
        bool shift;
        bool flip;
        const char* arrowLine;  // the right arrow: the chosen step
        const char* upLine;     // the up arrow: the other step
    };
    for (const Case& c : {Case{false, false, "adjust-param: Contrast\t5", "adjust-param: Contrast\t1"},
                          Case{true, false, "adjust-param: Contrast\t1", "adjust-param: Contrast\t5"},
                          Case{true, true, "adjust-param: Contrast\t5", "adjust-param: Contrast\t1"}}) {
        rig.settings.Set("chkFlipShiftHotkeys", c.flip);
        Hold(kC);
        rig.heldKeys.ShiftDown = c.shift;
        // From the second round on this also answers the up-arrow step that the round before left
        // open. Without it the right arrow's step would stay waiting.
        Reply("param\tContrast\t0\n");
        TakeLines();
        dispatcher().kHook_RightArrow();
        Advance(33ms);
        Reply("param\tContrast\t0\n");
        dispatcher().kHook_UpArrow();
        Advance(33ms);
        EXPECT_THAT(TakeLines(), ElementsAre(c.arrowLine, c.upLine)) << c.shift << c.flip;
        Release(kC);
        TakeLines();
    }
}

// With a step of 0 there is no number to add up, so only the direction is sent, as + or -. These
// lines need neither a tick nor an answer: two leave in a row with the clock standing still.
TEST_F(Dispatcher, AZeroStepSendsTheStepWordAtOnce) {
    rig.commands.UpdateField("Contrast", LrCommands::StepColumn, "0");
    Hold(kC);
    TakeLines();
    dispatcher().kHook_RightArrow();
    Wheel(Wheel_Direction::Toward);
    EXPECT_THAT(TakeLines(), ElementsAre("nudge-param = Contrast\t+", "nudge-param = Contrast\t-"));
}

// The parameter's name is put together from the key's option and the band in use: Luminance and
// HSLBlue give LuminanceAdjustmentBlue. The wheel's lines carry the wheel's name as well, so the
// plug-in receives both.
TEST_F(Dispatcher, ColourKeysPickTheirOptionAndStepTheBandUnderThePointer) {
    rig.globals.CurrentHSLparam = QStringLiteral("HSLBlue");
    Hold(kD6);
    EXPECT_EQ(rig.globals.CurrentHSLoption, HSLoptions::Luminance);
    EXPECT_THAT(TakeLines(), ElementsAre("LuminanceAdjustmentBlue = ?", "show: WheelLuminance"));
    EXPECT_TRUE(rig.overlays.Shown(Overlay::HSLHUD));
    Wheel(Wheel_Direction::Away);
    Advance(33ms);
    // The reset leaves at once although the step just sent has not been answered.
    dispatcher().kHook_CTRLKey();
    EXPECT_THAT(TakeLines(), ElementsAre("adjust-hsl-band: WheelLuminance\tLuminanceAdjustmentBlue\t5",
                                         "reset-hsl: WheelLuminance\tLuminanceAdjustmentBlue"));
    Release(kD6);
    EXPECT_FALSE(rig.overlays.Shown(Overlay::HSLHUD));
    EXPECT_FALSE(rig.handling.hslCircleMode);
}

// Section numbers select bands: 2 is yellow here, and 1 and 5 are used below for orange and blue.
// The centre reports 100 and means no band.
TEST_F(Dispatcher, TheWheelsSectionUnderThePointerPicksTheBandUntilTheButtonGoesDown) {
    Hold(kD4);
    rig.overlays.sectionAtCursor = 2;
    dispatcher().mHook_Mouse_Move({10, 10});
    EXPECT_EQ(rig.globals.CurrentHSLparam, "HSLYellow");
    // A pressed button freezes the band, so a drag that wanders over other sections or the centre
    // keeps adjusting the one it began on.
    rig.handling.isLeftButtonDown = true;
    rig.overlays.sectionAtCursor = 100;  // the centre disc
    dispatcher().mHook_Mouse_Move({11, 10});
    EXPECT_EQ(rig.globals.CurrentHSLparam, "HSLYellow");
    rig.handling.isLeftButtonDown = false;
    dispatcher().mHook_Mouse_Move({12, 10});
    // The band is looked up again on a move, not on the release of the button, which is why
    // another move is needed before it is cleared.
    EXPECT_EQ(rig.globals.CurrentHSLparam, "");
}

// The wheel's hover claims a move onto its centre disc before the dispatcher sees the move.
TEST_F(Dispatcher, OverTheWheelsCentreTheArrowsAndTheWheelStepNoBand) {
    Hold(kD4);
    rig.overlays.sectionAtCursor = 1;
    dispatcher().mHook_Mouse_Move({10, 10});
    TakeLines();
    rig.overlays.sectionAtCursor = 100;
    rig.handling.mouseOverHUD = true;
    dispatcher().mHook_Mouse_Move({11, 10});
    dispatcher().kHook_RightArrow();
    dispatcher().kHook_UpArrow();
    Wheel(Wheel_Direction::Away);
    Advance(33ms);
    EXPECT_THAT(TakeLines(), IsEmpty());

    rig.handling.mouseOverHUD = false;
    rig.overlays.sectionAtCursor = 1;
    dispatcher().mHook_Mouse_Move({12, 10});
    Wheel(Wheel_Direction::Away);
    Advance(33ms);
    // A single step of 5 also shows that the arrows and the notch made over the centre were
    // dropped and not kept: a stored sum would have been added to this one.
    EXPECT_THAT(TakeLines(), ElementsAre("adjust-hsl-band: WheelHue\tHueAdjustmentOrange\t5"));
}

// A key bound to a colour band adjusts what the screen zone under the pointer picks: the hue on the left, the
// saturation in the middle, the luminance on the right, black and white along the top.
TEST_F(Dispatcher, TheZoneUnderThePointerAtTheKeyPicksTheBandsAdjustment) {
    rig.commands.UpdateDravikKey("HSLRed", "R");
    // The bindings are loaded again after the change so that the key table knows R.
    rig.commands.LoadTrovelKeys();
    struct Case {
        Point at;
        const char* request;
    };
    // The pointer's place at the key press decides. At the same height of 450, x = 100, 720 and
    // 1300 give the three side-by-side zones, while y = 100 gives the top one.
    for (const Case& c :
         {Case{{100, 450}, "HueAdjustmentRed = ?"}, Case{{720, 450}, "SaturationAdjustmentRed = ?"},
          Case{{1300, 450}, "LuminanceAdjustmentRed = ?"}, Case{{720, 100}, "GrayMixerRed = ?"}}) {
        Hold(kR, c.at);
        EXPECT_THAT(TakeLines(), ElementsAre(c.request, "begin-editing: HSLRed")) << c.request;
        Release(kR);
        TakeLines();
    }
}

// A change of zone asks for the new adjustment's value but does not open the editing bracket
// again, because the key is still the same one.
TEST_F(Dispatcher, MovingIntoAnotherZoneWithTheButtonUpPicksItsAdjustment) {
    rig.commands.UpdateDravikKey("HSLRed", "R");
    rig.commands.LoadTrovelKeys();
    rig.settings.Set("chkMouseDownForDrag", true);  // no drag steps while the button is up
    Hold(kR, {100, 450});
    TakeLines();
    dispatcher().mHook_Mouse_Move({720, 450});
    EXPECT_THAT(TakeLines(), ElementsAre("SaturationAdjustmentRed = ?"));
    dispatcher().mHook_Mouse_Move({730, 450});  // the same zone: nothing new
    rig.handling.isLeftButtonDown = true;
    dispatcher().mHook_Mouse_Move({730, 100});  // a drag steps the adjustment it began with
    Advance(33ms);
    // The pointer went up 350 points and entered the top zone, yet the line is one step of 5 for
    // the saturation: the zone is not looked at while the button is down.
    EXPECT_THAT(TakeLines(), ElementsAre("adjust-param: SaturationAdjustmentRed\t5"));
    Reply("param\tSaturationAdjustmentRed\t5\n");
    rig.handling.isLeftButtonDown = false;
    // The move by one point is enough: with the button up the zone is read again, and the request
    // that the drag held back goes out now.
    dispatcher().mHook_Mouse_Move({730, 101});
    EXPECT_THAT(TakeLines(), ElementsAre("GrayMixerRed = ?"));
}

TEST_F(Dispatcher, WhileTheMenuKeyIsHeldStepsMeanNothing) {
    Hold(kM);
    EXPECT_TRUE(rig.overlays.Shown(Overlay::DravikMenu));
    Hold(kC);
    TakeLines();
    rig.heldKeys.CurrentTrovelKey = kC;
    dispatcher().kHook_RightArrow();
    Wheel(Wheel_Direction::Away);
    // At this x the right-hand zone would apply further down, but at y = 100 the top zone takes
    // precedence, so the option becomes Gray and not Luminance.
    dispatcher().mHook_Mouse_Move({1300, 100});  // a drag far past the threshold, into the top zone
    Advance(100ms);
    EXPECT_THAT(TakeLines(), IsEmpty());
    EXPECT_EQ(rig.globals.CurrentHSLoption, HSLoptions::Gray) << "the zone still follows the pointer";
}

// While the menu key or the action key is held a parameter key asks for no value, so no reply is awaited:
// the receive connection stays as it is and the plug-in's settings are not pushed again.
TEST_F(Dispatcher, AParameterKeyThatAsksForNothingAwaitsNoReply) {
    for (const KeyCode first : {kM, kSpace}) {
        Hold(kE);
        // Settles the request made by the first hold. Otherwise the receive side would still be
        // expecting that packet, and the check after the Contrast key would fail for the wrong
        // reason.
        Reply("param\tExposure\t0\n");
        Hold(first);
        TakeLines();
        Hold(kC);
        EXPECT_FALSE(rig.rx.ExpectingPacket()) << first;
        Advance(200ms);
        EXPECT_THAT(TakeLines(), ElementsAre("begin-editing: Contrast")) << first;
        // Still the one connection made at the start: 200 ms without a reply has not led to a new
        // one.
        EXPECT_EQ(rig.replyPort.Accepted(), 1) << first;
        Release(kC);
        Release(first);
        Release(kE);
        TakeLines();
    }
}

// Keys that only fire, pressed during a colour hold, leave the hold on the wheel that is shown.
TEST_F(Dispatcher, InAColourHoldHotKeysAndActionKeysLeaveTheWheelsBinding) {
    rig.commands.UpdateIncreaseKey("Exposure", "F5");
    rig.commands.LoadTrovelKeys();
    Action shortcut;
    shortcut.Key = QStringLiteral("F6");
    shortcut.Kind = ActionTypes::KeyboardShortcut;
    rig.actions.Add(shortcut);
    rig.globals.CurrentHSLparam = QStringLiteral("HSLBlue");
    // Covers three ways a key can fire in the middle of a hold: a hot key, a stored action and the
    // action key itself. Each must leave the luminance wheel and its blue band in charge.
    for (const KeyCode firing : {kF5, kF6, kSpace}) {
        Hold(kD6);
        Hold(firing);
        Release(firing);
        rig.heldKeys.CurrentTrovelKey = kD6;  // as the colour key's auto-repeat sets it
        TakeLines();
        dispatcher().kHook_CTRLKey();
        Wheel(Wheel_Direction::Away);
        Advance(33ms);
        EXPECT_THAT(TakeLines(), ElementsAre("reset-hsl: WheelLuminance\tLuminanceAdjustmentBlue",
                                             "adjust-hsl-band: WheelLuminance\tLuminanceAdjustmentBlue\t5"))
            << firing;
        Release(kD6);
        // A colour reply answers the step of this round, so the next round's step is free to go
        // out.
        Reply("HSL\tWheelLuminance\t0,0,0,0,0,0,0,0\n");
    }
}

// The action key's own binding is no parameter: once it has been let go during a hold, the gestures that act
// on the key captured last send nothing for it.
TEST_F(Dispatcher, TheActionKeysOwnBindingNeverTakesSteps) {
    Hold(kC);
    Hold(kSpace);
    // Contrast is still held, so the dispatcher gets no key-up call. The current key stays the
    // action key, because nothing here sets it back as the colour key's auto-repeat does in the
    // test before.
    Release(kSpace);
    TakeLines();
    Wheel(Wheel_Direction::Away);
    dispatcher().kHook_RightArrow();
    dispatcher().kHook_CTRLKey();
    Advance(33ms);
    EXPECT_THAT(TakeLines(), IsEmpty());
}

// A step waits for the plug-in's answer to the last one; these answers, and no others, let it go.
TEST_F(Dispatcher, AWaitingStepGoesOutAfterAColourReplyOrANewReceiveLink) {
    struct Case {
        const char* answer;
        std::function<void()> give;
        bool sent;
    };
    const std::vector<Case> cases{
        {"a colour reply", [&] { Reply("HSL\tWheelHue\t0,0,0,0,0,0,0,0\n"); }, true},
        {"the receive link coming up", [&] { dispatcher().SocketRXConnected(); }, true},
        {"a module reply", [&] { Reply("inmodule\tdevelop\n"); }, false},
    };
    for (const Case& c : cases) {
        Hold(kC);
        Wheel(Wheel_Direction::Away);
        Advance(33ms);
        Wheel(Wheel_Direction::Away);
        Advance(99ms);
        // Removes the first step's line. It has the same text as the second one, so leaving it
        // would make the check below succeed in every case.
        TakeLines();
        c.give();
        Advance(33ms);
        // Looks for the line among others because the receive link coming up also pushes the
        // settings and asks for the held value.
        EXPECT_EQ(TakeLines().contains("adjust-param: Contrast\t5"), c.sent) << c.answer;
        Release(kC);
        // Answers whatever is still open, and the tick that follows lets a step that was held back
        // leave within its own round.
        Reply("param\tContrast\t0\n");
        Advance(33ms);
        TakeLines();
    }
}

// Drags step with the left button down on the colour wheel, and elsewhere as the mouse-button preference
// says.
TEST_F(Dispatcher, DragsNeedTheLeftButtonOnTheWheelAndWhereThePreferenceAsks) {
    rig.overlays.sectionAtCursor = 5;  // the blue band
    struct Case {
        KeyCode key;
        bool buttonPreference;
        bool buttonDown;
        bool steps;
    };
    // For Contrast the button matters only when the preference is on. For the hue wheel the button
    // is needed in all four combinations, so there the preference changes nothing.
    for (const Case& c :
         {Case{kC, false, false, true}, Case{kC, false, true, true}, Case{kC, true, false, false},
          Case{kC, true, true, true}, Case{kD4, false, false, false}, Case{kD4, false, true, true},
          Case{kD4, true, false, false}, Case{kD4, true, true, true}}) {
        rig.settings.Set("chkMouseDownForDrag", c.buttonPreference);
        Hold(c.key, {300, 300});
        // One point is too short to step, but on the wheel this move picks the blue band. It has
        // to come before the button goes down, since the band is frozen after that.
        dispatcher().mHook_Mouse_Move({301, 300});  // over the band, before the button goes down
        rig.handling.isLeftButtonDown = c.buttonDown;
        TakeLines();
        dispatcher().mHook_Mouse_Move({350, 300});
        Advance(33ms);
        EXPECT_THAT(TakeLines(), SizeIs(c.steps ? 1 : 0))
            << "key " << c.key << ", preference " << c.buttonPreference << ", button " << c.buttonDown;
        rig.handling.isLeftButtonDown = false;
        Release(c.key);
        // One reply serves both keys: a colour reply also frees a step that was sent for Contrast.
        Reply("HSL\tWheelHue\t0,0,0,0,0,0,0,0\n");
        TakeLines();
    }
}

// The pointer over an overlay: presses, releases, double clicks and moves there are the overlay's own.
TEST_F(Dispatcher, GesturesOverAnOverlayLeaveTheHoldAlone) {
    // Set before the hold begins, because the press itself checks it: over an overlay the mouse
    // events are left alone, where a normal hold would suppress them.
    rig.handling.mouseOverHUD = true;  // the HUD, still fading out after the last hold, is under the pointer
    Hold(kC, {300, 300});
    EXPECT_FALSE(rig.handling.suppressMouseEvent) << "a press there is the overlay's";
    TakeLines();
    dispatcher().mHook_Mouse_Left_Down({600, 600});
    dispatcher().mHook_Mouse_Left_DoubleClick({600, 600});
    dispatcher().mHook_Mouse_Move({700, 600});
    dispatcher().mHook_Mouse_Left_Up({700, 600});
    Advance(33ms);
    EXPECT_THAT(TakeLines(), IsEmpty());
    EXPECT_THAT(rig.input.saved, IsEmpty());
    EXPECT_EQ(rig.input.restores, 0);
    EXPECT_FALSE(rig.handling.suppressMouseEvent);
    rig.handling.mouseOverHUD = false;
    // Three points from (300, 300) stay below the threshold. Had the move to (700, 600) been
    // recorded as the new origin, the distance would be 397 and a step would go out.
    dispatcher().mHook_Mouse_Move({303, 300});  // still measured from where the hold began
    Advance(33ms);
    EXPECT_THAT(TakeLines(), IsEmpty());
}

TEST_F(Dispatcher, TheHudShowsOnlyWhereThePreferenceWantsIt) {
    for (const bool wanted : {true, false}) {
        rig.settings.Set("chkEnableHUD", wanted);
        Hold(kC);
        EXPECT_EQ(rig.overlays.Shown(Overlay::HUD), wanted);
        Release(kC);
        Hold(kD4);
        EXPECT_TRUE(rig.overlays.Shown(Overlay::HSLHUD)) << "the wheel shows either way";
        Release(kD4);
    }
}

// With the flip preference Shift picks the normal step for hot keys, as it does for the arrows.
TEST_F(Dispatcher, ShiftAndTheFlipPreferenceChooseTheHotKeysStep) {
    rig.commands.UpdateIncreaseKey("Exposure", "F5");
    rig.commands.UpdateDecreaseKey("Exposure", "F6");
    rig.commands.LoadTrovelKeys();
    struct Case {
        bool shift;
        bool flip;
        const char* step;
    };
    // All four combinations are covered: the small step of 0.01 comes when exactly one of Shift
    // and the preference is on. The two lines leave one after the other without a tick or an
    // answer between them.
    for (const Case& c : {Case{false, false, "0.05"}, Case{true, false, "0.01"}, Case{false, true, "0.01"},
                          Case{true, true, "0.05"}}) {
        rig.settings.Set("chkFlipShiftHotkeys", c.flip);
        rig.heldKeys.ShiftDown = c.shift;
        dispatcher().KeyboardHook_IncreaseKey(kF5);
        dispatcher().KeyboardHook_DecreaseKey(kF6);
        EXPECT_THAT(TakeLines(), ElementsAre(QStringLiteral("adjust-param: Exposure\t%1").arg(c.step),
                                             QStringLiteral("adjust-param: Exposure\t-%1").arg(c.step)))
            << "shift " << c.shift << ", flip " << c.flip;
    }
}

TEST_F(Dispatcher, HowEverTheHeldKeysAreEmptiedNoHoldStateRemains) {
    // The menu key released first, the parameter key last: neither the menu nor its flag stays.
    Hold(kM);
    Hold(kC);
    Release(kM);
    Release(kC);
    EXPECT_FALSE(rig.handling.dravikMenuHeld);
    EXPECT_FALSE(rig.overlays.Shown(Overlay::DravikMenu));

    // A reserved key empties the table: the parameter's release line goes out once, the HUD fades.
    TakeLines();
    Hold(kE);
    TakeLines();
    // No call to the dispatcher follows, so it has to learn from the table itself that nothing is
    // held. The second Clear finds the table empty already and must not send another end line.
    rig.heldKeys.Clear();
    rig.heldKeys.Clear();
    EXPECT_THAT(TakeLines(), ElementsAre("end-editing-main"));
    EXPECT_FALSE(rig.overlays.Shown(Overlay::HUD));
    EXPECT_FALSE(rig.handling.dravikKeyHeld);

    // Switching key handling off in the middle of a colour hold leaves no wheel behind.
    Hold(kD4);
    // The flag is set first because the toggle handler reports the state it finds and does not
    // change it itself. It also empties the held-key table, which ends the colour hold.
    rig.handling.enabled = false;
    dispatcher().KeyboardHook_TogglePLMEnabled();
    EXPECT_FALSE(rig.handling.hslCircleMode);
    EXPECT_FALSE(rig.overlays.Shown(Overlay::HSLHUD));
    EXPECT_FALSE(rig.heldKeys.IsKeyDown());
    EXPECT_THAT(TakeLines(), ElementsAre("show: WheelHue", "show-message: Pellimor (keys are suspended)"));
}

// The press starts no hold and asks for nothing, but the release is passed on as usual, so the
// plug-in sees an end without a beginning.
TEST_F(Dispatcher, OutsideTheWorkingModuleAParameterKeyDoesNothingButItsRelease) {
    rig.globals.CurrentModule = QStringLiteral("library");
    Hold(kE);
    EXPECT_FALSE(rig.overlays.Shown(Overlay::HUD));
    EXPECT_FALSE(rig.handling.dravikKeyHeld);
    Release(kE);
    EXPECT_THAT(TakeLines(), ElementsAre("end-editing-main"));
}

TEST_F(Dispatcher, DragsStepOncePerEventPastTheThresholdMeasuredFromWhereTheHoldBegan) {
    Hold(kC, {300, 300});
    TakeLines();
    const std::vector<std::pair<Point, const char*>> moves{
        {{306, 300}, nullptr},  // 6 points is not past the threshold of 6
        {{307, 300}, "+"},      // 7 is
        {{357, 280}, "+"},      // one step however far, and right before up
        {{357, 288}, "-"},      // down, from the point of the last step
        {{300, 288}, "-"},
    };
    // The origin moves to the point of each step. From (307, 300) the pointer goes 50 right and 20
    // up for one plus step, and from (357, 280) eight points down are enough for a minus. The
    // reply in each round frees the next step.
    for (const auto& [to, word] : moves) {
        dispatcher().mHook_Mouse_Move(to);
        Advance(33ms);
        Reply("param\tContrast\t0\n");
        const auto lines = TakeLines();
        if (!word) {
            EXPECT_THAT(lines, IsEmpty()) << to.x << "," << to.y;
            continue;
        }
        // Stops the test when the count is wrong, since the next check reads the first line.
        ASSERT_THAT(lines, SizeIs(1)) << to.x << "," << to.y;
        EXPECT_TRUE(lines[0].endsWith(*word == '+' ? "\t5" : "\t-5")) << lines[0].toStdString();
    }
}

TEST_F(Dispatcher, TheCursorGoesBackOnlyToAPointThisPressSaved) {
    // A press outside a hold saves no point, so the release that follows during the hold has
    // nothing to go back to and must leave the cursor where it is.
    dispatcher().mHook_Mouse_Left_Down({100, 100});  // before any key: nothing saved
    Hold(kC, {200, 200});
    dispatcher().mHook_Mouse_Left_Up({150, 150});
    EXPECT_EQ(rig.input.restores, 0);
    dispatcher().mHook_Mouse_Left_Down({200, 200});
    dispatcher().mHook_Mouse_Left_Up({260, 200});
    EXPECT_EQ(rig.input.restores, 1);
    EXPECT_THAT(rig.input.saved, ElementsAre(Point{200, 200}));
    TakeLines();
    // The restored point (200, 200) is 3 points away, below the threshold. Measured from the
    // release at (260, 200) the distance would be 57 and a step would follow.
    dispatcher().mHook_Mouse_Move({203, 200});  // measured from the restored point, not from (0, 0)
    Advance(33ms);
    EXPECT_THAT(TakeLines(), IsEmpty());
}

TEST_F(Dispatcher, TheWheelStepsOnlyWhileAKeyIsHeldAndCanBeInverted) {
    Wheel(Wheel_Direction::Away);
    // With no key held the wheel event is left for the application under the pointer.
    EXPECT_FALSE(rig.handling.suppressMouseEvent);
    Hold(kC);
    TakeLines();
    rig.settings.Set("chkInvertMouseWheel", true);
    Wheel(Wheel_Direction::Away);
    Advance(33ms);
    EXPECT_TRUE(rig.handling.suppressMouseEvent);
    EXPECT_THAT(TakeLines(), ElementsAre("adjust-param: Contrast\t-5"));
}

TEST_F(Dispatcher, ResetsComeFromTheRightControlKeyAMiddleClickAndADoubleClick) {
    Hold(kC);
    TakeLines();
    dispatcher().kHook_CTRLKey();
    dispatcher().mHook_Mouse_Middle_Up(kMiddle);
    dispatcher().mHook_Mouse_Left_DoubleClick(kMiddle);
    // With the setting off the fourth gesture sends no reset, yet the mouse event stays
    // suppressed, so the double click does not reach the application either.
    rig.settings.Set("chkLeftDoubleClickReset", false);
    dispatcher().mHook_Mouse_Left_DoubleClick(kMiddle);
    EXPECT_TRUE(rig.handling.suppressMouseEvent);
    EXPECT_THAT(TakeLines(), ElementsAre("Contrast = reset", "Contrast = reset", "Contrast = reset"));
}

// No key is held and the clock does not move: a hot key carries its own parameter and bypasses the
// waiting sum.
TEST_F(Dispatcher, HotKeysSendTheirStepAtOnceAndTheDecreaseKeyItsOwnSeparator) {
    rig.commands.UpdateIncreaseKey("Exposure", "F5");
    rig.commands.UpdateDecreaseKey("Exposure", "F6");
    rig.commands.LoadTrovelKeys();
    dispatcher().KeyboardHook_IncreaseKey(kF5);
    dispatcher().KeyboardHook_DecreaseKey(kF6);
    EXPECT_THAT(TakeLines(), ElementsAre("adjust-param: Exposure\t0.05", "adjust-param: Exposure\t-0.05"));
}

// The active tool changes both the name and the end line: the parameter gets the prefix local_ and
// editing ends with the mask form instead of the main one.
TEST_F(Dispatcher, UnderALocalMaskingToolParametersTakeTheirLocalForm) {
    Reply("tool\tbrushmask\n");
    Hold(kE);
    Release(kE);
    EXPECT_THAT(TakeLines(),
                ElementsAre("local_Exposure = ?", "begin-editing: local_Exposure", "end-editing-mask"));
}

// The number of fields decides. A reply with a range, five fields, makes its parameter current and
// shows it. A shorter one only refreshes the value, and only if that parameter is current already,
// so the very first reply shows nothing.
TEST_F(Dispatcher, ValueRepliesRefreshTheHudOnlyForTheCurrentParameter) {
    Reply("param\tContrast\t12\n");
    EXPECT_THAT(rig.overlays.views, IsEmpty());
    Reply("param\tContrast\t12\t-100\t100\n");
    Reply("param\tContrast\t13\n");
    Reply("param\tContrast\t14\t-50\n");  // four fields: no new range
    ASSERT_THAT(rig.overlays.views, SizeIs(3));
    EXPECT_EQ(rig.overlays.views[2].value, "14");
    EXPECT_EQ(rig.overlays.views[2].caption, "Contrast");
    // The -50 in the four-field reply is ignored and the range from the five-field reply stays.
    EXPECT_EQ(rig.overlays.views[2].min, -100);
    EXPECT_EQ(rig.commands.CurrentParam, "Contrast");
}

// The name is found in steps: a local parameter borrows the caption and colour of its plain form,
// and a band adjustment is shown as its band. An unknown name ends up with an empty caption before
// the suffix and no colour, and is still shown.
TEST_F(Dispatcher, CaptionsComeFromTheLocalFormOrTheBandWithItsOptionsSuffix) {
    Reply("param\tlocal_Exposure\t0.5\t-5\t5\n");
    Reply("param\tSaturationAdjustmentRed\t10\t-100\t100\n");
    Reply("param\tNoSuchThing\t1\t0\t1\n");
    ASSERT_THAT(rig.overlays.views, SizeIs(3));
    EXPECT_EQ(rig.overlays.views[0].caption, "Local Exposure");
    EXPECT_EQ(rig.overlays.views[0].colour, rig.commands.GetKeyByLrParam("Exposure")->DisplayColor);
    EXPECT_EQ(rig.overlays.views[1].caption, "Red band Hue");  // the option in use, not the parameter's
    EXPECT_EQ(rig.overlays.views[2].caption, " Hue");
    EXPECT_EQ(rig.overlays.views[2].colour, std::nullopt);
}

TEST_F(Dispatcher, RepliesChangeTheModuleTheWheelAndAskForTheWindowOrTheEnd) {
    // Five replies arrive in one piece and are taken apart at the line ends. The spaces around the
    // module name are trimmed, and the lines after EXIT are still handled.
    Reply("inmodule\t library \nHSL\tWheelSaturation\t1,2,3,4,5,6,7,8\nreveal\nEXIT\nQUITNOW\n");
    EXPECT_EQ(rig.globals.CurrentModule, "library");
    ASSERT_THAT(rig.overlays.charts, SizeIs(1));
    EXPECT_EQ(rig.overlays.charts[0].first, DravikKeyTypes::WheelSaturation);
    EXPECT_THAT(rig.overlays.charts[0].second, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_EQ(rig.shell.mainWindowShown, 1);
    EXPECT_EQ(rig.shell.terminations, 1);
    EXPECT_EQ(rig.shell.quitsNow, 1);
}

TEST_F(Dispatcher, ActionKeysRunTheirKind) {
    rig.LaunchLrInFront();
    Action function;
    function.Key = QStringLiteral("F5");
    function.Modifier = ModifierKeyTypes::Shift;
    function.Kind = ActionTypes::LrFunction;
    function.Function = {QStringLiteral("Reset all"), QStringLiteral("reset-all-settings"), false};
    rig.actions.Add(function);
    Action local = function;
    local.Modifier = ModifierKeyTypes::Option;
    local.Function = {QStringLiteral("Press Auto tone"), catalogue::LocalFunctionWord, true};
    rig.actions.Add(local);
    // The copy still carries the reset function. The kind alone decides which part of an action is
    // used, so only the preset line is sent.
    Action preset = function;
    preset.Modifier = ModifierKeyTypes::None;
    preset.Kind = ActionTypes::DevelopPreset;
    preset.Preset = {QStringLiteral("Film"), QStringLiteral("Warm"), QStringLiteral("id-7")};
    rig.actions.Add(preset);

    dispatcher().KeyboardHook_ActionActivated(kF5, ModifierKeyTypes::Shift);
    dispatcher().KeyboardHook_ActionActivated(kF5, ModifierKeyTypes::Option);
    dispatcher().KeyboardHook_ActionActivated(kF5, ModifierKeyTypes::None);
    dispatcher().KeyboardHook_ActionActivated(kF5, ModifierKeyTypes::Command);  // none stored
    const KeyCode d3 = 20;  // a starter: a masking tool with its preset
    dispatcher().KeyboardHook_ActionActivated(d3, ModifierKeyTypes::ActionKey);
    EXPECT_THAT(TakeLines(), ElementsAre("reset-all-settings", "use-develop-preset: Warm\tid-7",
                                         "apply-masking-preset: brush\tBurn (Darken)\t"));
    // The function marked as local produces no line for the plug-in: it presses a button on this
    // machine instead.
    EXPECT_EQ(rig.input.autoButtonPresses, 1);

    const KeyCode d1 = 18;  // a starter: a keyboard shortcut, posted to Lr
    dispatcher().KeyboardHook_ActionActivated(d1, ModifierKeyTypes::ActionKey);
    EXPECT_THAT(rig.desktop.posted, SizeIs(2));
}

// A tab separates fields and a line end separates commands, so the second name would arrive as two
// lines, the last of them EXIT. Such a command is dropped whole and reported in the diagnostics,
// not sent with the characters removed.
TEST_F(Dispatcher, APresetNameThatWouldBreakTheLineApartIsNotSent) {
    Action preset;
    preset.Key = QStringLiteral("F5");
    preset.Kind = ActionTypes::DevelopPreset;
    preset.Preset = {QString(), QStringLiteral("Warm\tset-something"), QStringLiteral("id")};
    rig.actions.Add(preset);
    Action masking = preset;
    masking.Modifier = ModifierKeyTypes::Shift;
    masking.Kind = ActionTypes::MaskingTool;
    masking.Masking = {MaskingToolTypes::Sky, QStringLiteral("Blue\r\nEXIT")};
    rig.actions.Add(masking);
    dispatcher().KeyboardHook_ActionActivated(kF5, ModifierKeyTypes::None);
    dispatcher().KeyboardHook_ActionActivated(kF5, ModifierKeyTypes::Shift);
    EXPECT_THAT(TakeLines(), IsEmpty());
    EXPECT_THAT(rig.diagnostics, ::testing::Contains(testing::HasText("Not sent")));
}

TEST_F(Dispatcher, TheToggleTellsThePluginAndForgetsPostedKeys) {
    // A key event that is still expected must not outlive the toggle, or a later real press of the
    // same key could be taken for it.
    rig.syntheticKeys.Expect({platform::KeyEventType::KeyDown, kE, 0, 0, {}, false});
    rig.handling.enabled = true;
    dispatcher().KeyboardHook_TogglePLMEnabled();
    EXPECT_FALSE(rig.syntheticKeys.IsExpecting());
    EXPECT_THAT(TakeLines(), ElementsAre("show-message: Pellimor (keys are on)"));
}

TEST_F(Dispatcher, BackAndForwardBrowseOnlyWhileLrHasTheFocus) {
    dispatcher().mHook_Mouse_Back_Down(kMiddle);
    EXPECT_THAT(TakeLines(), IsEmpty());
    rig.LaunchLrInFront();
    rig.globals.LrHasFocus();
    Advance(700ms);
    dispatcher().mHook_Mouse_Back_Down(kMiddle);
    dispatcher().mHook_Mouse_Forward_Down(kMiddle);
    EXPECT_THAT(TakeLines(),
                ElementsAre(catalogue::LrFunctions()[0].Command, catalogue::LrFunctions()[1].Command));
}

// A new receive link may have missed earlier answers, so the held parameter's value is asked for
// again after the settings. Editing is already open, so its opening line is not repeated.
TEST_F(Dispatcher, TheReceiveLinkConnectingPushesTheSettingsAndAsksForTheHeldValue) {
    Hold(kC);
    TakeLines();
    dispatcher().SocketRXConnected();
    EXPECT_THAT(TakeLines(), ElementsAre("set reveal-panels: 1", "set constrain-crop: 1",
                                         "set presets-catalogue: 0", "Contrast = ?"));
}

TEST_F(Dispatcher, PlacesTheHudOnTheActiveScreenAndSetsItsRates) {
    dispatcher().ScreenZones_ActiveScreenChanged();
    EXPECT_EQ(rig.overlays.hudOrigin, (Point{595, 155}));
    EXPECT_EQ(dispatcher().Sensitivity(), 6);
    dispatcher().UpdateDragSensitivity(30);
    EXPECT_EQ(dispatcher().Sensitivity(), 1);
    // The preference keeps the 30 that was passed in, while the dispatcher works with the
    // threshold of 1 derived from it.
    EXPECT_EQ(rig.settings.Get("DragSensitivity", 0), 30);
    dispatcher().UpdateUpdateLrRate(7);
    EXPECT_EQ(rig.settings.Get("LrUpdateRate", 0), 7);
    Hold(kC);
    Wheel(Wheel_Direction::Away);
    TakeLines();
    // At 7 updates a second the interval is 1000 / 7, about 142.9 ms: nothing may leave at 141 ms,
    // and the step has to be out by 143 ms.
    Advance(141ms);
    EXPECT_THAT(TakeLines(), IsEmpty());
    Advance(2ms);
    EXPECT_THAT(TakeLines(), SizeIs(1));
}

// The first call sends the line and the second, with the setting off, sends nothing, so exactly
// one line arrives.
TEST_F(Dispatcher, TheReadyLineGoesOutOnlyWhenConnectedAndWanted) {
    dispatcher().SendAppReadyToLrC();
    rig.settings.Set("chkShowPlmReady", false);
    dispatcher().SendAppReadyToLrC();
    EXPECT_THAT(TakeLines(), ElementsAre("companion-ready"));
}

// At launch before the link is up the ready line is not even tried: a send without a link would count as
// the link dropping.
TEST(DispatcherBeforeTheLink, SendsNoReadyLine) {
    EngineRig rig;
    rig.StartDispatcher();
    int drops = 0;
    QObject::connect(&rig.tx, &lrSocketTX::Disconnected, [&] { ++drops; });
    rig.dispatcher->SendAppReadyToLrC();
    // Counts the signal instead of looking for a line, because an attempt to send would leave no
    // line behind but would be announced as a lost link.
    EXPECT_EQ(drops, 0);
    rig.Connect();
    // The request is not kept for later either: once the link is up, no late ready line follows.
    EXPECT_THAT(rig.TakeLines(), IsEmpty());
}

}  // namespace
}  // namespace pellimor::engine
