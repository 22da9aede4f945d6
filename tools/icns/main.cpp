// pellimor-icns DRAWING.svg OUT.icns: the Mac bundle's icon file, drawn from its SVG.

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

#include "IconFile.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pellimor-icns DRAWING.svg OUT.icns\n");
        return 2;
    }
    // Qt's fonts need the application object, so it must exist before a drawing that may hold text
    // is rendered.
    const QGuiApplication application(argc, argv);
    const auto icon = pellimor::icns::IconFileOf(QFile::decodeName(argv[1]));
    if (!icon) {
        std::fprintf(stderr, "pellimor-icns: cannot read the drawing %s\n", argv[1]);
        return 1;
    }
    QSaveFile out(QFile::decodeName(argv[2]));
    // QSaveFile replaces the target only in commit(), so a failed open or a short write leaves an
    // earlier icon file untouched.
    if (!out.open(QIODevice::WriteOnly) || out.write(*icon) != icon->size() || !out.commit()) {
        std::fprintf(stderr, "pellimor-icns: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
