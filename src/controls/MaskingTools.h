#pragma once
// The ten masking tools as the windows show them: the name that menus and lines read, the tool tip over a
// tool's button and the icon, one table for the quick menu and the action keys alike.

#include <QString>

#include <span>

#include "engine/Action.h"

namespace pellimor::controls {

struct MaskingToolLook {
    engine::MaskingToolTypes tool;
    QString name;     // as the action keys' menu and path line name it
    QString toolTip;  // what the photographer reads over the quick menu's button
    QString icon;     // an icon resource
};

// Every masking tool, in the order of its code.
std::span<const MaskingToolLook> MaskingTools();
// None for a code that names no tool.
const MaskingToolLook* LookOf(engine::MaskingToolTypes tool);

}  // namespace pellimor::controls
