#pragma once
// Ready-made pieces that the program's windows and overlays build from: for now, their fonts.

#include <QFont>

namespace pellimor::hud::Tools {

// The system font at a size in points (logical pixels, as the windows and overlays measure), bold or
// regular.
QFont Font(int size, bool bold);

}  // namespace pellimor::hud::Tools
