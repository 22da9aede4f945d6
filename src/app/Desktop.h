#pragma once
// The desktop that this build of the program runs on, chosen in one place.

#include <memory>

#include "platform/Desktop.h"

namespace pellimor::app {

// The desktop's interfaces, and whatever keeps them alive for as long as this value lives.
struct OwnedDesktop {
    std::shared_ptr<void> owner;
    platform::Desktop desktop;
};

OwnedDesktop CreateDesktop();

}  // namespace pellimor::app
