#pragma once
// The X headers, tamed. They define macros such as None, Status, Bool and CursorShape that break the
// program's and Qt's own names, so a source file includes this after every other header, and the few
// values the layer needs of those macros are constants here.

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <xcb/xcb.h>

namespace pellimor::platform::x11 {
inline constexpr unsigned long kNoWindow = 0L;  // None
inline constexpr int kXTrue = 1;
inline constexpr int kXFalse = 0;
}  // namespace pellimor::platform::x11

#undef None
#undef Status
#undef Bool
#undef True
#undef False
#undef CursorShape
#undef Always
#undef Success
// Xutil's keysym tests, whose names the layer uses for its own functions of key codes.
#undef IsModifierKey
#undef IsKeypadKey
#undef IsCursorKey
#undef IsFunctionKey
#undef IsMiscFunctionKey
#undef IsPFKey
#undef IsPrivateKeypadKey
