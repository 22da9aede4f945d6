#pragma once
// The program's icons: our own one-colour SVG drawings, compiled in, tinted when they are drawn and drawn at
// the screen's own pixel density, so that they stay sharp at 2x.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace pellimor::controls::icons {

inline const QString TrayOn = QStringLiteral(":/icons/tray-on.svg");
inline const QString TrayOff = QStringLiteral(":/icons/tray-off.svg");
inline const QString KeyBindings = QStringLiteral(":/icons/key-bindings.svg");
inline const QString ActionKeys = QStringLiteral(":/icons/action-keys.svg");
inline const QString Preferences = QStringLiteral(":/icons/preferences.svg");
// The clear button of an entry field, and the remove button of a list's row.
inline const QString Clear = QStringLiteral(":/icons/clear.svg");

// The drawing in one colour, at a size in logical pixels and a device pixel ratio; an empty pixmap when the
// drawing cannot be read.
QPixmap Render(const QString& resource, QSize logicalSize, const QColor& colour, qreal devicePixelRatio);

// The menu-bar icon of key handling on or off. On macOS a template image, which the system colours for the
// menu bar; elsewhere a light drawing with a dark rim, which reads on light and dark panels alike.
QIcon TrayIcon(bool keysOn);

}  // namespace pellimor::controls::icons
