#pragma once
// A key pressed and released in the focused widget as the window system delivers it: the window's
// shortcuts see the press first, and the events carry the Mac virtual key code as a real key's would.

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "platform/Events.h"

namespace pellimor::testing {

inline void KeyClick(platform::KeyCode code, Qt::Key key, const QString& text = {},
                     Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, 0, code, 0, text);
        QSpontaneKeyEvent::setSpontaneous(&event);
        if (type == QEvent::KeyPress &&
            qt_sendShortcutOverrideEvent(target, event.timestamp(), key, modifiers, text))
            continue;  // a shortcut of the window took it
        QApplication::instance()->notify(target, &event);
    }
}

}  // namespace pellimor::testing
