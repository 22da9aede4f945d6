/*
 * Names a key event in Qt's portable text, which does not change with the system's language, after
 * removing the modifier that the key itself sets.
 */
#include "KeyText.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace pellimor::standin {
namespace {

// The modifier that a modifier key sets itself: a press of Shift is "Shift", not "Shift+Shift".
Qt::KeyboardModifiers OwnModifier(int key) {
    switch (key) {
        case Qt::Key_Shift:
            return Qt::ShiftModifier;
        case Qt::Key_Control:
            return Qt::ControlModifier;
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            return Qt::AltModifier;
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return Qt::MetaModifier;
        default:
            return Qt::NoModifier;
    }
}

}  // namespace

QString KeyText(const QKeyEvent& event) {
    const int key = event.key();
    // Qt has no key code for such a key, so its native code is shown in hexadecimal: 255 becomes
    // "native-0xff".
    if (key == 0 || key == Qt::Key_unknown) {
        return QStringLiteral("native-0x%1").arg(event.nativeVirtualKey(), 0, 16);
    }
    // Other held modifiers stay: Shift pressed while Control is down keeps Control.
    const Qt::KeyboardModifiers held = event.modifiers() & ~OwnModifier(key);
    const QKeyCombination combination(held, static_cast<Qt::Key>(key));
    return QKeySequence(combination).toString(QKeySequence::PortableText);
}

}  // namespace pellimor::standin
