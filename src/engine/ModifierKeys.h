#pragma once
// The modifier that accompanies a key of an action or a hot key, and its one-character labels.

#include <QString>

#include <cstdint>

namespace pellimor::engine {

enum class ModifierKeyTypes : std::int32_t {
    None = 0,
    ActionKey = 1,  // the action key is held
    Option = 2,
    Control = 3,
    Command = 4,
    Shift = 5,
};

namespace ModKeyDescriptions {
inline const QString SHIFT = QStringLiteral("⇧");
inline const QString CONTROL = QStringLiteral("⌃");
inline const QString OPTION = QStringLiteral("⌥");
inline const QString CMD = QStringLiteral("⌘");
inline const QString ACTIONKEY = QStringLiteral("★");

// The label of a modifier; empty for none and for any value that is not a modifier.
QString GetLabel(ModifierKeyTypes modifier);
}  // namespace ModKeyDescriptions

}  // namespace pellimor::engine
