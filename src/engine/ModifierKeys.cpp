#include "engine/ModifierKeys.h"

namespace pellimor::engine::ModKeyDescriptions {

QString GetLabel(ModifierKeyTypes modifier) {
    switch (modifier) {
        case ModifierKeyTypes::ActionKey:
            return ACTIONKEY;
        case ModifierKeyTypes::Option:
            return OPTION;
        case ModifierKeyTypes::Control:
            return CONTROL;
        case ModifierKeyTypes::Command:
            return CMD;
        case ModifierKeyTypes::Shift:
            return SHIFT;
        case ModifierKeyTypes::None:
            break;
    }
    return {};
}

}  // namespace pellimor::engine::ModKeyDescriptions
