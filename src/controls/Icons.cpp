#include "controls/Icons.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <array>
#include <cmath>

namespace pellimor::controls::icons {
namespace {

// The sizes a tray asks for, at 1x and 2x.
constexpr std::array kTraySizes{16, 20, 22, 24, 32, 40, 44, 48, 64};

const QColor kTrayGlyph{242, 242, 242};
const QColor kTrayRim{0, 0, 0, 150};

QImage Mask(const QString& resource, QSize pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer svg(resource);
    if (!svg.isValid()) return {};
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    return image;
}

QImage Tinted(const QImage& mask, const QColor& colour) {
    QImage image = mask;
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    return image;
}

QPixmap RimmedTrayPixmap(const QString& resource, int size) {
    const QImage mask = Mask(resource, QSize(size, size));
    if (mask.isNull()) return {};
    QImage image(mask.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QImage rim = Tinted(mask, kTrayRim);
    const int reach = std::max(1, size / 22);
    for (int dx = -reach; dx <= reach; dx += reach) {
        for (int dy = -reach; dy <= reach; dy += reach) {
            if (dx != 0 || dy != 0) painter.drawImage(dx, dy, rim);
        }
    }
    painter.drawImage(0, 0, Tinted(mask, kTrayGlyph));
    painter.end();
    return QPixmap::fromImage(image);
}

}  // namespace

QPixmap Render(const QString& resource, QSize logicalSize, const QColor& colour, qreal devicePixelRatio) {
    const QSize pixels(static_cast<int>(std::ceil(logicalSize.width() * devicePixelRatio)),
                       static_cast<int>(std::ceil(logicalSize.height() * devicePixelRatio)));
    const QImage mask = Mask(resource, pixels);
    if (mask.isNull()) return {};
    QPixmap pixmap = QPixmap::fromImage(Tinted(mask, colour));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon TrayIcon(bool keysOn) {
    const QString& resource = keysOn ? TrayOn : TrayOff;
    QIcon icon;
    for (const int size : kTraySizes) {
#if defined(Q_OS_MACOS)
        icon.addPixmap(Render(resource, QSize(size, size), Qt::black, 1.0));
#else
        icon.addPixmap(RimmedTrayPixmap(resource, size));
#endif
    }
#if defined(Q_OS_MACOS)
    icon.setIsMask(true);
#endif
    return icon;
}

}  // namespace pellimor::controls::icons
