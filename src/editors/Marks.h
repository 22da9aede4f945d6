#pragma once
// The one-character texts that the editor pages share with the engine: its decrease and increase words mark
// an open and a closed section and a decrease and an increase key in messages, and one separator stands
// between a modifier's label and what follows it.

#include <QString>

#include "engine/LinkWords.h"

namespace pellimor::editors {

inline const QString& DecreaseMark = engine::words::DecreaseWord;
inline const QString& IncreaseMark = engine::words::IncreaseWord;
inline const QString LabelSeparator = QStringLiteral(" ");

}  // namespace pellimor::editors
