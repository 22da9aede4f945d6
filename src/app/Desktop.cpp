#include "app/Desktop.h"

#include "app/InertDesktop.h"

namespace pellimor::app {

// For now the placeholder desktop, which does nothing. Once the X11 layer is part of the build, open it
// here (and the macOS layer on macOS), keeping it alive in owner.
OwnedDesktop CreateDesktop() {
    auto desktop = std::make_shared<InertDesktop>();
    const platform::Desktop view = desktop->AsDesktop();
    return {std::move(desktop), view};
}

}  // namespace pellimor::app
