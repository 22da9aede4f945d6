#pragma once
// A home folder of its own for each test, so that tests never touch the user's files or each other's.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "engine/Globals.h"

namespace pellimor::testing {

class TempHome {
  public:
    TempHome() : paths(engine::AppPaths::ForHome(dir_.path())) {}
    QString Path() const { return dir_.path(); }

    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Write(const QString& path, const QByteArray& bytes);

  private:
    QTemporaryDir dir_;

  public:
    const engine::AppPaths paths;
};

}  // namespace pellimor::testing
