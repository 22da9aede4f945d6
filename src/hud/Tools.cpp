#include "hud/Tools.h"

#include <QFontDatabase>

namespace pellimor::hud::Tools {

QFont Font(int size, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

}  // namespace pellimor::hud::Tools
