/*
 * Joins the signals of the keyboard hook, the mouse hook and the screen zones to the dispatcher's
 * handlers through small lambdas. The connections name no receiver object, so Qt calls a handler
 * directly on the emitting thread, and the emitter goes on once the handler has returned. They
 * last as long as the emitting object.
 */
#include "input/Wiring.h"

#include "engine/DravikKeys.h"
#include "input/KeyboardHook.h"
#include "input/MouseHook.h"
#include "input/ScreenZones.h"

namespace pellimor::input {

using engine::DravikKeys;

void ConnectToDispatcher(KeyboardHook& keyboard, MouseHook& mouse, ScreenZones& zones,
                         DravikKeys& dispatcher) {
    // The lambdas copy this bare pointer, and Qt does not cut the connections when the dispatcher
    // goes, so it must outlive the last signal. A second call with the same objects would run the
    // handlers twice per event.
    DravikKeys* d = &dispatcher;
    QObject::connect(&keyboard, &KeyboardHook::TogglePLMEnabled, [d] { d->KeyboardHook_TogglePLMEnabled(); });
    QObject::connect(&keyboard, &KeyboardHook::DravikKeyDown,
                     [d](auto key, auto at) { d->kHook_DravikKeyDown(key, at); });
    QObject::connect(&keyboard, &KeyboardHook::DravikKeyUp, [d](auto key) { d->kHook_DravikKeyUp(key); });
    QObject::connect(&keyboard, &KeyboardHook::IncreaseKey,
                     [d](auto key) { d->KeyboardHook_IncreaseKey(key); });
    QObject::connect(&keyboard, &KeyboardHook::DecreaseKey,
                     [d](auto key) { d->KeyboardHook_DecreaseKey(key); });
    QObject::connect(&keyboard, &KeyboardHook::ActionActivated,
                     [d](auto key, auto modifier) { d->KeyboardHook_ActionActivated(key, modifier); });
    QObject::connect(&keyboard, &KeyboardHook::CTRLKey, [d] { d->kHook_CTRLKey(); });
    QObject::connect(&keyboard, &KeyboardHook::UpArrow, [d] { d->kHook_UpArrow(); });
    QObject::connect(&keyboard, &KeyboardHook::DownArrow, [d] { d->kHook_DownArrow(); });
    QObject::connect(&keyboard, &KeyboardHook::LeftArrow, [d] { d->kHook_LeftArrow(); });
    QObject::connect(&keyboard, &KeyboardHook::RightArrow, [d] { d->kHook_RightArrow(); });

    // The wheel's point counts y up from the bottom left, the other points here count down from
    // the top left.
    QObject::connect(&mouse, &MouseHook::Mouse_Wheel,
                     [d](auto at, auto direction) { d->mHook_Mouse_Wheel(at, direction); });
    QObject::connect(&mouse, &MouseHook::Mouse_Middle_Up, [d](auto at) { d->mHook_Mouse_Middle_Up(at); });
    QObject::connect(&mouse, &MouseHook::Mouse_Move, [d](auto at) { d->mHook_Mouse_Move(at); });
    QObject::connect(&mouse, &MouseHook::Mouse_Left_Down, [d](auto at) { d->mHook_Mouse_Left_Down(at); });
    QObject::connect(&mouse, &MouseHook::Mouse_Left_Up, [d](auto at) { d->mHook_Mouse_Left_Up(at); });
    QObject::connect(&mouse, &MouseHook::Mouse_Left_DoubleClick,
                     [d](auto at) { d->mHook_Mouse_Left_DoubleClick(at); });
    QObject::connect(&mouse, &MouseHook::Mouse_Back_Down, [d](auto at) { d->mHook_Mouse_Back_Down(at); });
    QObject::connect(&mouse, &MouseHook::Mouse_Forward_Down,
                     [d](auto at) { d->mHook_Mouse_Forward_Down(at); });

    // Raised inside GetScreenBounds once the new bounds and screen id are stored, so the handler
    // reads fresh values and a nested refresh on the same screen raises nothing.
    QObject::connect(&zones, &ScreenZones::ActiveScreenChanged,
                     [d] { d->ScreenZones_ActiveScreenChanged(); });
}

}  // namespace pellimor::input
