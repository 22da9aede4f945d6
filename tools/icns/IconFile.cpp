/*
 * Renders one SVG at each listed pixel size, encodes each image as PNG and puts a type-and-length
 * header before it. These entries are gathered first, because the file's own header, which
 * precedes them, must state their total length.
 */
#include "IconFile.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <array>
#include <utility>

namespace pellimor::icns {
namespace {

// Each size once and at twice its pixels, as Retina displays ask for.
constexpr std::array<std::pair<const char*, int>, 6> kEntries{{
    {"ic07", 128},
    {"ic08", 256},
    {"ic09", 512},
    {"ic10", 1024},
    {"ic13", 256},
    {"ic14", 512},
}};
constexpr int kHeaderBytes = 8;  // a four-letter type, then the length with the header, big-endian

// The length counts these eight bytes too, so callers add kHeaderBytes themselves: a PNG of 1000
// bytes is announced as 1008.
void AppendHeader(QByteArray& out, const char* type, quint32 length) {
    out.append(type, 4);
    const quint32 bigEndian = qToBigEndian(length);
    out.append(reinterpret_cast<const char*>(&bigEndian), 4);
}

QByteArray Png(QSvgRenderer& drawing, int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; without this fill, whatever the drawing leaves
    // uncovered would come out as garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.render(&painter);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

}  // namespace

std::optional<QByteArray> IconFileOf(const QString& svgPath) {
    QSvgRenderer drawing(svgPath);
    if (!drawing.isValid()) return std::nullopt;
    QByteArray entries;
    for (const auto& [type, pixels] : kEntries) {
        const QByteArray png = Png(drawing, pixels);
        AppendHeader(entries, type, static_cast<quint32>(png.size() + kHeaderBytes));
        entries.append(png);
    }
    QByteArray file;
    AppendHeader(file, "icns", static_cast<quint32>(entries.size() + kHeaderBytes));
    file.append(entries);
    return file;
}

}  // namespace pellimor::icns
