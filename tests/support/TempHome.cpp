#include "support/TempHome.h"

#include <QDir>
#include <QFileInfo>

namespace pellimor::testing {

void TempHome::Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

}  // namespace pellimor::testing
