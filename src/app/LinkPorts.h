#pragma once
// Where the plug-in inside Lr listens: the ports that the program sends to and reads from.

#include "engine/DravikKeys.h"

namespace pellimor::app {

struct LinkPorts {
    int send = engine::DravikKeys::txPort;
    int receive = engine::DravikKeys::rxPort;
};

}  // namespace pellimor::app
