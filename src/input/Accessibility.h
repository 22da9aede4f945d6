#pragma once
// Checks and asks for the access that the taps and the posted keys need: once at launch, and whenever the
// user picks the permission item of the menu.

#include <QString>

#include "platform/Desktop.h"

namespace pellimor::engine {
class Globals;
}

namespace pellimor::input {

class Accessibility {
  public:
    static const QString kTitle;
    static const QString kAskMessage;
    static const QString kGrantedMessage;
    static const QString kSettingsPage;  // the privacy page where the user grants the access

    Accessibility(platform::Access& access, platform::Processes& processes, engine::Globals& globals);

    // Without the access: explains, and once the user has read it asks the system and opens the settings
    // page. One explanation at a time: a check while one is open adds none.
    void Check();
    // Without the access the system asks the user itself; with it, the user is told that all is well.
    void Request();

  private:
    platform::Access& access_;
    platform::Processes& processes_;
    engine::Globals& globals_;
    bool checking_ = false;
};

}  // namespace pellimor::input
