#include <gmock/gmock.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// The windows draw our own SVG icons offscreen as well as on a display; this proves the stack can.
TEST(QtStack, DrawsAnSvgIconWithoutADisplay) {
    int argc = 1;
    char name[] = "platform_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QSvgRenderer svg(QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                                R"(<rect width="8" height="8" fill="#ff8800"/></svg>)"));
    ASSERT_TRUE(svg.isValid());
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    EXPECT_EQ(image.pixelColor(4, 4), QColor(0xff, 0x88, 0x00));
}

}  // namespace
