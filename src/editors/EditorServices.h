#pragma once
// What the key-binding and step-values pages need of the running program: the command table that they
// edit, the action keys that a hot key must not take, alerts and key titles, and what their fields need.

#include "controls/QKTextView.h"

namespace pellimor::engine {
class ActionClass;
class Globals;
class LrCommands;
}  // namespace pellimor::engine

namespace pellimor::editors {

struct EditorServices {
    engine::LrCommands& commands;
    const engine::ActionClass& actions;
    engine::Globals& globals;
    controls::FieldServices fields;
};

}  // namespace pellimor::editors
