#include <gmock/gmock.h>

#include <QImage>

#include "app/LinkStatus.h"
#include "controls/AppColors.h"
#include "controls/Icons.h"

namespace pellimor::app {
namespace {

TEST(StatusLine, ShowsKeyHandlingOffBeforeTheLinkButADropBeforeEither) {
    struct Case {
        LinkState link;
        bool keysOn;
        StatusLook look;
    };
    const std::vector<Case> cases{
        {LinkState::Connecting, true, {status::NotConnectedText, status::NotConnectedColour}},
        {LinkState::Connected, true, {status::ConnectedText, status::ConnectedColour}},
        {LinkState::Disconnected, true, {status::DisconnectedText, status::NotConnectedColour}},
        {LinkState::Connecting, false, {status::OffText, status::OffColour}},
        {LinkState::Connected, false, {status::OffText, status::OffColour}},
        {LinkState::Disconnected, false, {status::DisconnectedText, status::NotConnectedColour}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.link) << (c.keysOn ? " on" : " off"));
        EXPECT_EQ(LookFor(c.link, c.keysOn), c.look);
    }
}

TEST(StatusLine, TextsFitTheirPlaceAndColoursAreThoseOfTheirState) {
    EXPECT_LE(status::StartText.size(), 19);
    EXPECT_LE(status::NotConnectedText.size(), 19);
    EXPECT_LE(status::ConnectedText.size(), 21);
    EXPECT_LE(status::DisconnectedText.size(), 13);
    EXPECT_LE(status::OffText.size(), 22);
    EXPECT_EQ(status::ConnectedColour, QColor(0, 80, 0, 200));
    EXPECT_EQ(status::NotConnectedColour, QColor(60, 0, 0, 100));
    EXPECT_EQ(status::OffColour.blueF(), 1.0f);
    EXPECT_NEAR(status::OffColour.alphaF(), 0.9, 0.01);
}

// The share of a picture's pixels that are not fully transparent.
double Coverage(const QImage& image) {
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            covered += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return static_cast<double>(covered) / (image.width() * image.height());
}

TEST(Icons, EachDrawingRendersInItsColourAndAtTwiceThePixelsOnASharpScreen) {
    for (const QString& icon :
         {controls::icons::TrayOn, controls::icons::TrayOff, controls::icons::KeyBindings,
          controls::icons::ActionKeys, controls::icons::Preferences}) {
        SCOPED_TRACE(icon.toStdString());
        const QPixmap single =
            controls::icons::Render(icon, QSize(25, 25), controls::AppColors::AccentYellow, 1.0);
        const QPixmap doubled =
            controls::icons::Render(icon, QSize(25, 25), controls::AppColors::AccentYellow, 2.0);
        ASSERT_FALSE(single.isNull());
        EXPECT_EQ(single.size(), QSize(25, 25));
        EXPECT_EQ(doubled.size(), QSize(50, 50));
        EXPECT_EQ(doubled.deviceIndependentSize(), QSizeF(25, 25));
        const QImage image = doubled.toImage();
        EXPECT_GT(Coverage(image), 0.1);
        EXPECT_LT(Coverage(image), 0.9);
        // Every drawn pixel has the tint's colour, whatever its coverage.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() < 128) continue;
                ASSERT_NEAR(pixel.red(), 206, 2);
                ASSERT_NEAR(pixel.green(), 195, 2);
                ASSERT_NEAR(pixel.blue(), 97, 2);
            }
        }
    }
}

TEST(Icons, AMissingDrawingGivesAnEmptyPicture) {
    EXPECT_TRUE(
        controls::icons::Render(QStringLiteral(":/icons/none.svg"), QSize(25, 25), Qt::white, 1.0).isNull());
}

TEST(Icons, TheTrayIconComesInTheSizesThatTraysAskFor) {
    const QIcon icon = controls::icons::TrayIcon(true);
    for (const int size : {16, 22, 32, 44}) {
        const QPixmap pixmap = icon.pixmap(QSize(size, size));
        EXPECT_EQ(pixmap.size(), QSize(size, size)) << size;
    }
}

}  // namespace
}  // namespace pellimor::app
