#pragma once
// The built-in command-table definitions: one comma-separated line per record, in the keys page's order.

#include <QString>

#include <vector>

namespace pellimor::engine::definitions {

inline const QString SectionMarker = QStringLiteral("-");  // an LrParam that begins with it heads a section
inline const QString IntegerWord = QStringLiteral("INTEGER");
inline const QString DravikMenuKeyParam = QStringLiteral("QuickMenu");
inline const QString ActionDravikKeyParam = QStringLiteral("DoAction");

// The shared tails: fields 6 to 8 of a line, the lowest and highest step the step-values page accepts and
// the steps' number format (the integer word, or "DEC." and the count of decimals).
inline const QString CommonTail = QStringLiteral(",1,50,") + IntegerWord;   // sliders stepped in whole units
inline const QString AngleTail = QStringLiteral(",0.1,45,DEC.1");           // straightening, in degrees
inline const QString KelvinTail = QStringLiteral(",1,500,") + IntegerWord;  // white balance, in kelvin
inline const QString ExposureTail = QStringLiteral(",0.01,5,DEC.2");        // exposure, in stops
inline const QString RadiusTail = QStringLiteral(",0.1,2.5,DEC.1");         // sharpening radius, in pixels
inline const QString RotateTail = QStringLiteral(",0.1,5,DEC.1");           // transform rotation, in degrees
inline const QString OffsetTail = QStringLiteral(",0.1,10,DEC.1");          // transform offsets
inline const QString DefringeTail = QStringLiteral(",1,5,") + IntegerWord;  // defringe amounts (0 to 20)

// The 108 lines, with the shared tails and the kind names composed in.
const std::vector<QString>& DefinitionLines();

}  // namespace pellimor::engine::definitions
