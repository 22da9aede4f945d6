#include "input/InputServices.h"

#include "engine/ActionCatalogue.h"
#include "engine/Globals.h"

namespace pellimor::input {

QString AutoButtonShortcut() {
    return engine::catalogue::KeyboardShortCuts().at(engine::catalogue::kAutoButtonShortcutRow).Keys;
}

InputServices::InputServices(platform::Desktop desktop, platform::Clock& clock, engine::Globals& globals,
                             Diagnostics diagnostics, QString autoButtonShortcut)
    : zones_(desktop.screens),
      cursor_(desktop.screens),
      autoButton_(desktop.processes, desktop.accessibility, clock, globals, std::move(autoButtonShortcut),
                  std::move(diagnostics)) {}

platform::Rect InputServices::ScreenBounds() const {
    return {static_cast<double>(zones_.ScreenX()), static_cast<double>(zones_.ScreenY()),
            static_cast<double>(zones_.ScreenWidth()), static_cast<double>(zones_.ScreenHeight())};
}

void InputServices::ClickAutoButton() {
    autoButton_.ClickAutoButton(engine::Globals::LrProcessName);
}

}  // namespace pellimor::input
