/*
 * Checks where the text helpers put their ink and in what colour. Each test renders into an image
 * through the fixture's Render and reads the pixels back: Inked reduces them to a box that can be
 * held against the anchor point, and a lambda in the colour test picks the most solid pixel. What
 * is compared is the drawn result, so the tests need no measurements of the font.
 */
#include "OverlayFixture.h"
#include "hud/DrawText.h"

namespace pellimor::hud {
namespace {

// The box of the drawn pixels, in points.
QRectF Inked(const QImage& image) {
    // A default QRect is null, and uniting it with a pixel gives just that pixel, so the first one
    // needs no case of its own; an image without ink gives an empty rectangle. Alpha up to 100
    // counts as blank, which keeps faint smoothed edges from widening the box.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 100) box |= QRect(x, y, 1, 1);
        }
    }
    const double ratio = image.devicePixelRatio();
    return {box.x() / ratio, box.y() / ratio, box.width() / ratio, box.height() / ratio};
}

using DrawTextTest = OverlayTest;

TEST_F(DrawTextTest, PlacesTextCentredOnThePointOrStartingOrEndingThere) {
    const QPointF at(100, 30);
    using Helper = void (*)(QPainter&, const QString&, QPointF, int, std::optional<QColor>);
    const struct {
        const char* name;
        Helper draw;
        double (*anchor)(const QRectF& ink);  // the x of the ink that must lie on the point
    } cases[] = {
        {"centre", DrawText::CenterText, [](const QRectF& ink) { return ink.center().x(); }},
        {"start", DrawText::LeftCenterText, [](const QRectF& ink) { return ink.left(); }},
        {"end", DrawText::RightCenterText, [](const QRectF& ink) { return ink.right(); }},
    };
    for (double ratio : {1.0, 2.0}) {
        for (const auto& c : cases) {
            const QImage image = Render(QSize(200, 60), ratio, [&](QPainter& painter) {
                c.draw(painter, QStringLiteral("HOLD"), at, 22, std::nullopt);
            });
            const QRectF ink = Inked(image);
            ASSERT_FALSE(ink.isEmpty()) << c.name;
            EXPECT_NEAR(c.anchor(ink), at.x(), 3)
                << c.name << " at " << ratio;  // glyphs keep a little side room
            // Capitals sit on the line's middle, give or take what the font leaves above and below them.
            EXPECT_NEAR(ink.center().y(), at.y(), 3) << c.name << " at " << ratio;
            // Were the 22 taken as device pixels, the image at ratio 2 would show the letters less
            // than 11 points high.
            EXPECT_GT(ink.height(), 12) << "a size in points, not in device pixels";
        }
    }
}

TEST_F(DrawTextTest, WritesInNearWhiteUnlessAColourIsGiven) {
    const auto brightest = [](const QImage& image) {
        QColor best(Qt::transparent);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Smoothed edges have less alpha than the inside of a stroke, so the most solid
                // pixel carries the pen's own colour.
                if (image.pixelColor(x, y).alpha() > best.alpha()) best = image.pixelColor(x, y);
            }
        }
        return best;
    };
    const QImage plain = Render(QSize(100, 40), 2, [](QPainter& painter) {
        DrawText::CenterText(painter, QStringLiteral("I"), {50, 20}, 30);
    });
    EXPECT_EQ(brightest(plain), QColor(255, 255, 255, 240));
    const QImage red = Render(QSize(100, 40), 2, [](QPainter& painter) {
        DrawText::LeftCenterText(painter, QStringLiteral("I"), {50, 20}, 30, QColor(255, 0, 0));
    });
    EXPECT_EQ(brightest(red), QColor(255, 0, 0));
}

}  // namespace
}  // namespace pellimor::hud
