#pragma once
// The built-in command-table definitions: one comma-separated line per record, in the keys page's order.

#include <QString>

#include <vector>

namespace pellimor::engine::definitions {

inline const QString SectionMarker = QStringLiteral("-");  // an LrParam that begins with it heads a section
inline const QString IntegerWord = QStringLiteral("INTEGER");
inline const QString DravikMenuKeyParam = QStringLiteral("QuickMenu");
inline const QString ActionDravikKeyParam = QStringLiteral("DoAction");

// The 108 lines, with the shared tails and the kind names composed in.
const std::vector<QString>& DefinitionLines();

}  // namespace pellimor::engine::definitions
