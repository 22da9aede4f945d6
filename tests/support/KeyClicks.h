#pragma once
// A key pressed and released in the focused widget as the window system delivers it: the window's
// shortcuts see the press first, and the events carry the Mac virtual key code as a real key's would.

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <functional>
#include <vector>

#include "platform/Events.h"

namespace pellimor::testing {

// A modifier key as a keyboard sends it: a key event of its own, whose native numbers are those of the X11
// path (the X key code as the scan code) and of a Mac (the virtual key code).
struct ModifierKey {
    const char* name;
    Qt::Key qtKey;
    Qt::KeyboardModifier qtModifier;
    std::uint32_t xKeycode;
    platform::KeyCode code;
    std::uint64_t flag;
};
// The left key of each modifier first.
inline constexpr ModifierKey kModifierKeys[] = {
    {"Shift", Qt::Key_Shift, Qt::ShiftModifier, 50, 56, platform::kShiftFlag},
    {"Control", Qt::Key_Control, Qt::ControlModifier, 37, 59, platform::kControlFlag},
    {"Option", Qt::Key_Alt, Qt::AltModifier, 64, 58, platform::kOptionFlag},
    {"Command", Qt::Key_Super_L, Qt::MetaModifier, 133, 55, platform::kCommandFlag},
    {"RightShift", Qt::Key_Shift, Qt::ShiftModifier, 62, 60, platform::kShiftFlag},
    {"RightControl", Qt::Key_Control, Qt::ControlModifier, 105, 62, platform::kControlFlag},
    {"RightOption", Qt::Key_AltGr, Qt::GroupSwitchModifier, 108, 61, platform::kOptionFlag},
    {"RightCommand", Qt::Key_Super_R, Qt::MetaModifier, 134, 54, platform::kCommandFlag},
};

inline void ModifierKeyEvent(QEvent::Type type, const ModifierKey& key) {
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    QKeyEvent event(type, key.qtKey, type == QEvent::KeyPress ? key.qtModifier : Qt::NoModifier, key.xKeycode,
                    key.code, 0);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(target, &event);
}

// Holds the left modifier keys of the flags down around the key, as a user does: each goes down, and the
// desktop reports it held, before the key; each goes up after it.
inline void WithModifierKeys(std::uint64_t flags, const std::function<void(std::uint64_t held)>& reportHeld,
                             const std::function<void()>& key) {
    std::vector<const ModifierKey*> pressed;
    std::uint64_t held = 0;
    for (const ModifierKey& modifier : kModifierKeys) {
        if (!(flags & modifier.flag) || (held & modifier.flag)) continue;
        held |= modifier.flag;
        reportHeld(held);
        ModifierKeyEvent(QEvent::KeyPress, modifier);
        pressed.push_back(&modifier);
    }
    key();
    for (auto it = pressed.rbegin(); it != pressed.rend(); ++it) {
        held &= ~(*it)->flag;
        reportHeld(held);
        ModifierKeyEvent(QEvent::KeyRelease, **it);
    }
}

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
