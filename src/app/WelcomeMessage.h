#pragma once
// The message that greets the user at start-up: how the held key works and which keys it starts with, with
// a picture of those keys and the program's icon where the text names it. The user can hide it for good.

#include <QString>

namespace pellimor::engine {
class Globals;
}

namespace pellimor::app {

namespace welcome {
inline const QString kKeysPicture = QStringLiteral(":/welcome/default-keys.svg");
inline const QString kIconPicture = QStringLiteral(":/icons/tray-on.svg");
}  // namespace welcome

QString WelcomeTitle();
// The message, its pictures carried in it; a picture that is missing is left out.
// Without a menu-bar item it points to the window, which is then open behind it.
QString WelcomeHtml(const QString& keysPicture = welcome::kKeysPicture,
                    const QString& iconPicture = welcome::kIconPicture, bool menuBarItem = true);
// Shows it unless the user has hidden it.
void DisplayWelcomeMessage(engine::Globals& globals, bool menuBarItem = true);

}  // namespace pellimor::app
