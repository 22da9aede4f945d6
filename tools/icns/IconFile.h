#pragma once
// A Mac icon file: the icon drawn at the sizes that the Finder and the Dock ask for, each as a PNG under
// its four-letter type, after the file's own eight-byte header.

#include <QByteArray>
#include <QString>

#include <optional>

namespace pellimor::icns {

// None when the drawing cannot be read.
std::optional<QByteArray> IconFileOf(const QString& svgPath);

}  // namespace pellimor::icns
