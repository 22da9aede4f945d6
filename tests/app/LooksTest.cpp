/*
 * Checks what the user sees: the status line for each link state, the rendering of icons, and the
 * contrast of ticks, dots and popup text. Grabbed pictures are judged by their pixels: ColoursIn
 * picks a ground and a mark colour, and Contrast turns the two into a ratio that is held against a
 * lower limit. The tests of the status line and the icons call their functions directly, while the
 * last two start a whole app and let events run before they grab a widget.
 */
#include <gmock/gmock.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QImage>
#include <QMenu>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <cmath>
#include <map>

#include "AppWorld.h"
#include "app/LinkStatus.h"
#include "controls/AppColors.h"
#include "controls/Icons.h"
#include "editors/ActionKeysUI.h"
#include "editors/ActionPicker.h"

namespace pellimor::app {
namespace {

using namespace std::chrono_literals;
using pellimor::testing::RunEventsFor;
using testing::AppWorld;

TEST(StatusLine, ShowsKeyHandlingOffBeforeTheLinkButADropBeforeEither) {
    struct Case {
        LinkState link;
        bool keysOn;
        StatusLook look;
    };
    // Covers the three link states with keys on and off. With keys off, Connecting and Connected
    // both give the off look, but Disconnected keeps its own, so only a drop beats the off text.
    const std::vector<Case> cases{
        {LinkState::Connecting, true, {status::NotConnectedText, status::NotConnectedColour}},
        {LinkState::Connected, true, {status::ConnectedText, status::ConnectedColour}},
        {LinkState::Disconnected, true, {status::DisconnectedText, status::NotConnectedColour}},
        {LinkState::Connecting, false, {status::OffText, status::OffColour}},
        {LinkState::Connected, false, {status::OffText, status::OffColour}},
        {LinkState::Disconnected, false, {status::DisconnectedText, status::NotConnectedColour}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.link) << (c.keysOn ? " on" : " off"));
        EXPECT_EQ(LookFor(c.link, c.keysOn), c.look);
    }
}

TEST(StatusLine, TextsFitTheirPlaceAndColoursAreThoseOfTheirState) {
    // These limits count characters, not points, so they do not depend on the font.
    EXPECT_LE(status::StartText.size(), 19);
    EXPECT_LE(status::NotConnectedText.size(), 19);
    EXPECT_LE(status::ConnectedText.size(), 21);
    EXPECT_LE(status::DisconnectedText.size(), 13);
    EXPECT_LE(status::OffText.size(), 22);
    EXPECT_EQ(status::ConnectedColour, QColor(0, 80, 0, 200));
    EXPECT_EQ(status::NotConnectedColour, QColor(60, 0, 0, 100));
    EXPECT_EQ(status::OffColour.blueF(), 1.0f);
    // Colour channels are held as integers, so 0.9 may come back slightly changed: 230 of 255 is
    // 0.902.
    EXPECT_NEAR(status::OffColour.alphaF(), 0.9, 0.01);
}

// The share of a picture's pixels that are not fully transparent.
double Coverage(const QImage& image) {
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            covered += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    // The cast keeps the fraction: 625 covered pixels in a 50 by 50 picture give 0.25, where
    // whole-number division would give 0. The image must have at least one pixel.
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
        // size counts device pixels, and this divides them by the ratio: 50 / 2.0 = 25. The icon
        // takes the same room on both screens and is only sharper on one.
        EXPECT_EQ(doubled.deviceIndependentSize(), QSizeF(25, 25));
        const QImage image = doubled.toImage();
        // The two limits rule out a blank picture and a filled block.
        EXPECT_GT(Coverage(image), 0.1);
        EXPECT_LT(Coverage(image), 0.9);
        // Every drawn pixel has the tint's colour, whatever its coverage.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Faint edge pixels are left out because colour stored multiplied by alpha loses
                // precision there. At alpha 3 a red of 206 is held as 2 and comes back as 170;
                // from 128 up the error stays within the tolerance of 2.
                if (pixel.alpha() < 128) continue;
                ASSERT_NEAR(pixel.red(), 206, 2);
                ASSERT_NEAR(pixel.green(), 195, 2);
                ASSERT_NEAR(pixel.blue(), 97, 2);
            }
        }
    }
}

TEST(Icons, AMissingDrawingGivesAnEmptyPicture) {
    // A drawing that cannot be found yields a null pixmap, which callers can test for.
    EXPECT_TRUE(
        controls::icons::Render(QStringLiteral(":/icons/none.svg"), QSize(25, 25), Qt::white, 1.0).isNull());
}

TEST(Icons, TheTrayIconComesInTheSizesThatTraysAskFor) {
    const QIcon icon = controls::icons::TrayIcon(true);
    for (const int size : {16, 22, 32, 44}) {
        // QIcon may hand back a smaller picture than asked for, but does not enlarge one, so an
        // equal size shows that the icon really covers it.
        const QPixmap pixmap = icon.pixmap(QSize(size, size));
        EXPECT_EQ(pixmap.size(), QSize(size, size)) << size;
    }
}

// The relative luminance of a colour as the web's guidelines on contrast define it.
double Luminance(const QColor& colour) {
    // Undoes the gamma curve of one channel in the range 0 to 1; 0.5 becomes about 0.214. Dark
    // values take the straight part of the curve.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1 and black 0. Alpha plays no part.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& one, const QColor& other) {
    const double first = Luminance(one);
    const double second = Luminance(other);
    // Taking the larger value first makes the order of the arguments irrelevant. Equal colours
    // give 1, and black with white gives 1.05 / 0.05 = 21; the added 0.05 also keeps black from
    // causing a division by zero.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The colours of a drawing: the one that most of it has, and the one that stands out most from that,
// among those that cover a few pixels (the edges of a line are a blend of the two).
struct Colours {
    QColor ground;
    QColor mark;
};

Colours ColoursIn(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        // Alpha is forced to opaque, so pixels that differ only in transparency count as one
        // colour.
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    }
    // The image must not be empty, or there would be no entry to point to. On a tie the lowest
    // colour value wins, since the map is sorted by it.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    // The mark starts out equal to the ground, so a picture of one plain colour has a contrast of
    // 1 and fails the tests that use it.
    Colours colours{QColor(most->first), QColor(most->first)};
    for (const auto& [rgb, count] : counts) {
        // With 100 white, 20 black and 2 red pixels, white is the ground and black the mark; red
        // is too rare to be considered.
        if (count >= 3 && Contrast(QColor(rgb), colours.ground) > Contrast(colours.mark, colours.ground))
            colours.mark = QColor(rgb);
    }
    return colours;
}

// The inside of a check box's or radio button's indicator as the button draws it, within its edge.
QImage IndicatorOf(QAbstractButton& button) {
    // Applies the style to the button first, so that the indicator is measured with its final look
    // even if the button was never shown.
    button.ensurePolished();
    QStyleOptionButton option;
    option.initFrom(&button);
    // Radio buttons have an indicator element of their own in the style; any other button passed
    // in is measured as a check box.
    const bool radio = qobject_cast<QRadioButton*>(&button) != nullptr;
    const QRect indicator = button.style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, &button);
    // Cuts a quarter of the width from each side: an indicator 16 wide loses 4 at either edge and
    // keeps the middle 8, so its border cannot be taken for the mark.
    const int inset = indicator.width() / 4;
    return button.grab().toImage().copy(indicator.adjusted(inset, inset, -inset, -inset));
}

TEST(Looks, TicksAndDotsStandOutFromTheirBoxesAndLookAlikeInTheQuickMenuAndTheSettings) {
    AppWorld world;
    world.Start();
    world.Window().ShowFromMenu();
    // Emits the button's signal directly to bring up the settings page, where two of the three
    // buttons live.
    emit world.Window().btnPreferences().Clicked(&world.Window().btnPreferences());
    world.app->QuickMenuWindow().show();
    RunEventsFor(20ms);
    QWidget& settings = world.Window().PageWidget(Page::Preferences);
    QCheckBox& inQuickMenu = world.app->QuickMenu().AutoHideDravikMenuSwitch();
    QCheckBox& inSettings = *settings.findChild<QCheckBox*>(QStringLiteral("chkEnableHUD"));
    QRadioButton& dot = *settings.findChild<QRadioButton*>(QStringLiteral("radioHudStyle1"));
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(&inQuickMenu), static_cast<QAbstractButton*>(&inSettings),
          static_cast<QAbstractButton*>(&dot)}) {
        // Without the check there would be no tick or dot to measure.
        button->setChecked(true);
        SCOPED_TRACE(button->objectName().toStdString());
        const Colours drawn = ColoursIn(IndicatorOf(*button));
        EXPECT_GE(Contrast(drawn.mark, drawn.ground), 3.0)
            << drawn.mark.name().toStdString() << " on " << drawn.ground.name().toStdString();
    }
    // Grabbed again after the loop, when both boxes are ticked. The radio button is left out
    // because its dot is only tested for contrast.
    const Colours quickMenu = ColoursIn(IndicatorOf(inQuickMenu));
    const Colours page = ColoursIn(IndicatorOf(inSettings));
    EXPECT_EQ(quickMenu.ground, page.ground);
    EXPECT_EQ(quickMenu.mark, page.mark);
}

TEST(Looks, TheActionMenuAndTheListOfPresetsToAddOpenDarkWithLightText) {
    AppWorld world;
    world.Start();
    auto& actions = dynamic_cast<editors::ActionKeysUI&>(world.Window().PageWidget(Page::ActionKeys));
    // Empty lists and a callback that does nothing are enough, since only the look of the menu
    // matters. It is never opened: grab can draw a widget that is not on screen.
    editors::FillActionMenu(actions.PickerMenu(), {}, {}, [](const editors::PickedAction&) {});
    QWidget& quickMenu = world.app->QuickMenuWindow();
    quickMenu.show();
    PresetChoice& presets = world.app->QuickMenu().cboLocalPresets();
    // The list needs some entries, or there would be no text to stand out from the ground.
    presets.addItems({QStringLiteral("Portrait/Brighten eyes"), QStringLiteral("Sky/Deepen blue")});
    presets.show();
    presets.showPopup();
    RunEventsFor(20ms);
    // The list of a combo box opens in a window of its own, which is reached through its view;
    // grabbing the combo box would show only the closed field.
    for (QWidget* popup : {static_cast<QWidget*>(&actions.PickerMenu()), presets.view()->window()}) {
        SCOPED_TRACE(popup->metaObject()->className());
        const Colours drawn = ColoursIn(popup->grab().toImage());
        EXPECT_LT(Luminance(drawn.ground), 0.1) << drawn.ground.name().toStdString();
        // Together with the limit above, this ratio demands light text: on a ground below 0.1, a
        // darker mark could reach at most 0.15 / 0.05 = 3.
        EXPECT_GE(Contrast(drawn.mark, drawn.ground), 4.5) << drawn.mark.name().toStdString();
    }
    // Closes the popup while its combo box and the app still exist; both go when the test ends.
    presets.hidePopup();
}

}  // namespace
}  // namespace pellimor::app
