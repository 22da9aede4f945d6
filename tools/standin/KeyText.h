#pragma once
// How the stand-in names a key that reached its window: the modifiers held and the key, e.g. "Shift+E".

#include <QString>

class QKeyEvent;

namespace pellimor::standin {

QString KeyText(const QKeyEvent& event);

}  // namespace pellimor::standin
