#include "input/Accessibility.h"

#include <QScopedValueRollback>

#include "engine/Globals.h"

namespace pellimor::input {

const QString Accessibility::kTitle = QStringLiteral("Accessibility permission.");
const QString Accessibility::kAskMessage = QStringLiteral(
    "Pellimor needs your permission to follow the keys and the mouse you use with Lr. Turn Pellimor on in "
    "the "
    "list that opens next.");
const QString Accessibility::kGrantedMessage =
    QStringLiteral("Pellimor has the permission it needs, so your keys and mouse can adjust Lr.");
const QString Accessibility::kSettingsPage =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility");

Accessibility::Accessibility(platform::Access& access, platform::Processes& processes,
                             engine::Globals& globals)
    : access_(access), processes_(processes), globals_(globals) {}

void Accessibility::Check() {
    if (checking_ || access_.HasPostEventAccess()) return;
    const QScopedValueRollback explaining(checking_, true);
    globals_.ShowMsg(kTitle, kAskMessage);  // returns once the user has dismissed it
    access_.RequestPostEventAccess();
    processes_.OpenUrl(kSettingsPage);
}

void Accessibility::Request() {
    if (!access_.HasPostEventAccess()) {
        access_.IsTrustedForAccessibility(true);
        return;
    }
    globals_.ShowMsg(kTitle, kGrantedMessage);
}

}  // namespace pellimor::input
