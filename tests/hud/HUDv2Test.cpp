/*
 * Checks the HUD from the value it is sent to the pixels it draws. RefreshView turns a parameter's
 * text into a shown text, a bar length and a colour, which the tests read through Values, and
 * Paint draws them in one of three styles. The two are tied together: a bar is placed on the track
 * of the style drawn last, so the fixture's Style draws once before the next value comes. Further
 * tests follow the pointer over the HUD, with the flags in keyHandling, and the drags that store
 * its place.
 */
#include <QLocale>

#include "OverlayFixture.h"
#include "hud/DrawText.h"
#include "hud/HUDv2.h"
#include "hud/ScreenFrames.h"
#include "support/FileReplacements.h"
#include "support/QtMatchers.h"

namespace pellimor::hud {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const engine::Rgba kYellow{255, 255, 0, 255};
const engine::Rgba kBlue{0, 0, 255, 255};

class HUDv2Test : public OverlayTest {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Drawing(1);  // values are placed on the track of the style drawn last
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // The order matters: first the setting, then the redraw request that picks it up, then a
    // drawing. A value shown before that drawing could still be placed on the old track.
    void Style(int style) {
        settings.Set(HUDv2::StyleKey, style);
        hud.RedrawViewArea();
        Drawing(1);  // the redraw that places the next value on the style's track
    }
    void Show(const char* param, const char* value, double min = -100, int max = 100,
              engine::Rgba colour = kYellow) {
        hud.RefreshView(QString::fromLatin1(param), QStringLiteral("Caption"), QString::fromUtf8(value),
                        colour, min, max);
    }
    QString Text() const { return hud.Values().ValueText; }
    int Bar() const { return hud.Values().BarLength; }
    QImage Drawing(double ratio) {
        return Render(HUDv2::Size, ratio, [this](QPainter& painter) { hud.Paint(painter); });
    }

    HUDv2 hud{services};
};

// The plug-in's dot is read whatever the user's locale is; the German one shapes only the output.
// Numbers with a decimal point get two places, so 2.0 becomes 2,00, while whole ones stay as they
// came.
TEST_F(HUDv2Test, ReadsTheValuesAsThePluginWritesThemAndShowsThemAsTheUserReads) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {
        {"0.5", "0,50"}, {"-1.25", "-1,25"}, {"12", "12"},          {"-35", "-35"},
        {"100", "100"},  {"2.0", "2,00"},    {"1500.5", "1500,50"},  // no thousands separator on a HUD
    };
    for (const auto& [value, shown] : cases) {
        Show("Exposure", value, -5, 5);
        EXPECT_EQ(Text(), QString::fromUtf8(shown)) << value;
    }
    Show("Exposure", "1.5", -5, 5);
    // On a range of -5 to 5 the value 1.5 is 0.65 of the way. Of a track of 230 that is 149.5, cut
    // to 149: half the track, 115, and 34 more.
    EXPECT_EQ(Bar(), 115 + 34) << "the bar places the number read, not its shown text";
    EXPECT_THAT(diagnostics, IsEmpty());

    Show("Temperature", "5500");
    EXPECT_EQ(Text(), QStringLiteral("5500")) << "a temperature is shown as it came";
}

TEST_F(HUDv2Test, TheFirstValueIsPlacedOnATrackOf220AndLaterOnesOnTheTrackOfTheStyleDrawn) {
    const struct {
        int style;
        int track;
    } cases[] = {{0, 230}, {1, 190}, {2, 210}};
    for (const auto& [style, track] : cases) {
        // A new HUD has drawn nothing yet, unlike the fixture's, which SetUp draws once. The value
        // 100 is the top of its range, so the bar's length is the track itself.
        HUDv2 fresh{services};
        settings.Set(HUDv2::StyleKey, style);
        fresh.RefreshView(QStringLiteral("Contrast"), QStringLiteral("Contrast"), QStringLiteral("100"),
                          kYellow, -100, 100);
        EXPECT_EQ(fresh.Values().BarLength, 220) << "style " << style;
        Render(HUDv2::Size, 1, [&fresh](QPainter& painter) { fresh.Paint(painter); });
        fresh.RefreshView(QStringLiteral("Contrast"), QStringLiteral("Contrast"), QStringLiteral("100"),
                          kYellow, -100, 100);
        EXPECT_EQ(fresh.Values().BarLength, track) << "style " << style;
    }
}

TEST_F(HUDv2Test, AChangeOfStyleMovesTheBarWithTheNextValue) {
    Show("Contrast", "50");
    // 50 lies three quarters along the range from -100 to 100, and 172.5 of 230 is cut to 172. In
    // style 2 a margin of 20 on both sides leaves a track of 210, and 157.5 is cut to 157.
    EXPECT_EQ(Bar(), 172);  // style 0: a track of 230
    Style(2);
    EXPECT_EQ(hud.Values().Margin, 20);
    EXPECT_EQ(Bar(), 172) << "the value came for the track of the style before";
    Show("Contrast", "50");
    EXPECT_EQ(Bar(), 157);  // a track of 210
}

TEST_F(HUDv2Test, AStyleChosenWhileTheHUDIsHiddenPlacesTheNextHoldOnItsTrack) {
    using namespace std::chrono_literals;
    hud.Fader().FadeIn();  // a hold: the HUD comes on screen, then goes when the key is let go
    clock.Advance(1s);
    ASSERT_TRUE(hud.isVisible());
    hud.Fader().FadeOut();
    clock.Advance(1s);
    ASSERT_FALSE(hud.isVisible());

    // Unlike Style, this test does not call Drawing afterwards. Qt sends a hidden window no paint
    // event, so the redraw request itself has to see to it that the next value finds the new
    // track.
    settings.Set(HUDv2::StyleKey, 1);  // the preferences page, while no key is held
    hud.RedrawViewArea();
    Show("Contrast", "100");
    EXPECT_EQ(Bar(), 190) << "the value of the next hold belongs on the slim style's track";
}

// A plug-in may send the same value again and again; each time would cost a drawing.
TEST_F(HUDv2Test, AValueThatOnlyRepeatsWhatIsShownIsNotDrawnAgain) {
    const auto drawsAfter = [this](const char* value, double min = -100, engine::Rgba colour = kYellow) {
        return DrawsAgainAfter(hud, [&] { Show("Contrast", value, min, 100, colour); });
    };
    // Value, range and colour all count as a change: the same 51 is drawn again when its minimum
    // goes to -50, and once more when its colour turns blue.
    EXPECT_TRUE(drawsAfter("50"));
    EXPECT_FALSE(drawsAfter("50"));
    EXPECT_FALSE(drawsAfter("50"));
    EXPECT_TRUE(drawsAfter("51"));
    EXPECT_TRUE(drawsAfter("51", -50));
    EXPECT_TRUE(drawsAfter("51", -50, kBlue));
    EXPECT_FALSE(drawsAfter("51", -50, kBlue));
    hud.hide();
}

TEST_F(HUDv2Test, AHueColoursTheBarWithThatHue) {
    Show("SplitToningShadowHue", "0", 0, 360, kBlue);
    // This is the colour that the HSLColor tests expect for hue 0 at saturation 0.8 and lightness
    // 0.4, and the next one is theirs for hue 120. The blue passed in is not used.
    EXPECT_EQ(hud.Values().BarColour, QColor(183, 20, 20));
    EXPECT_EQ(Bar(), 0);
    Show("ColorGradeGlobalHue", "120", 0, 360, kBlue);
    EXPECT_EQ(hud.Values().BarColour, QColor(20, 183, 20));
    Show("Contrast", "0", -100, 100, kBlue);
    EXPECT_EQ(hud.Values().BarColour, QColor(0, 0, 255)) << "any other parameter keeps its binding's colour";
}

TEST_F(HUDv2Test, AValueThatCannotBeReadLeavesTheBarAndSaysSo) {
    Show("Contrast", "40");
    const int bar = Bar();
    for (const char* unreadable : {"abc", "4,5", "", "1e5x"}) {
        // Cleared in each round, so that one message per value can be checked. The last round's
        // message stays, which is why the count after the hue is 1 + 1.
        diagnostics.clear();
        hud.RefreshView(QStringLiteral("Clarity"), QStringLiteral("Clarity"), QString::fromLatin1(unreadable),
                        kYellow, -100, 100);
        EXPECT_EQ(Bar(), bar) << unreadable;
        EXPECT_EQ(Text(), QString::fromLatin1(unreadable));
        EXPECT_EQ(hud.Values().Caption, QStringLiteral("Clarity"));
        EXPECT_THAT(diagnostics, ElementsAre(testing::HasText("HUD value unread: "))) << unreadable;
    }
    Show("SplitToningHighlightHue", "12.5", 0, 360, kBlue);  // a hue is a whole number of degrees
    EXPECT_EQ(hud.Values().BarColour, QColor(0, 0, 255));
    EXPECT_EQ(diagnostics.size(), 1u + 1u);
}

TEST_F(HUDv2Test, AMissingValueShowsADashKeepsTheBarAndSaysSo) {
    Show("Contrast", "40");
    const int bar = Bar();
    // The bar and the message are as for the unreadable texts above, but nil is not shown as it
    // came: an en dash takes its place.
    Show("Contrast", "nil");
    EXPECT_EQ(Text(), QStringLiteral("\u2013"));
    EXPECT_EQ(Bar(), bar);
    EXPECT_THAT(diagnostics, ElementsAre(testing::HasText("HUD value unread: ")));
}

TEST_F(HUDv2Test, ARangeThatEndsAtZeroIsEmptyAndGivesNoBar) {
    // Both ends of the range become 1, as the checks below show. Such a range has no width to
    // divide by, so the bar is 0 and not a share of the track; the text is shown as usual.
    Show("Contrast", "40", 0, 0);
    EXPECT_EQ(Bar(), 0);
    EXPECT_EQ(hud.Values().Max, 1);
    EXPECT_EQ(hud.Values().Min, 1.0);
    EXPECT_EQ(Text(), QStringLiteral("40"));
}

// The pointer over the HUD: clicks go through to it, and the dispatcher leaves the pointer alone.
TEST_F(HUDv2Test, ThePointerOverTheHUDLetsClicksThroughAndLeavingRestoresTheTap) {
    for (bool keyHeld : {false, true}) {
        heldKeys.Clear();
        if (keyHeld) heldKeys.Press(2, {});
        // True in both rounds, so the result after leaving shows that the flag follows the held
        // keys and is not merely put back.
        keyHandling.suppressMouseEvent = true;
        Enter(hud, {50, 30});
        EXPECT_FALSE(keyHandling.suppressMouseEvent);
        EXPECT_TRUE(keyHandling.mouseOverHUD);
        Leave(hud);
        EXPECT_EQ(keyHandling.suppressMouseEvent, keyHeld);
        EXPECT_FALSE(keyHandling.mouseOverHUD);
    }
}

TEST_F(HUDv2Test, ADragMovesTheHUDAndStoresItsPlaceWhenTheButtonGoesUp) {
    const auto lr = LaunchLr();
    hud.Fader().SetScreenOrigin({300, 200});
    keyHandling.suppressMouseEvent = true;
    Enter(hud, {50, 30});
    Press(hud, {50, 30});
    testing::FileReplacements writes(home.paths.SettingsFile);
    // The HUD moves along, so the same local point is a further 3 right and 2 up each time: ten
    // moves take its place from (300, 200) to (330, 220), with y counted upwards. Nothing is
    // written until the release.
    for (int step = 0; step < 10; ++step)
        Move(hud, {53, 28}, true);  // 30 right and 20 up, the HUD following the pointer
    EXPECT_EQ(hud.Fader().ScreenFrame().topLeft(), QPointF(330, 220));
    EXPECT_EQ(writes.Count(), 0);
    Release(hud, {50, 30});
    EXPECT_EQ(writes.Count(), 1);
    EXPECT_EQ(Setting(HUDv2::PositionKey), QStringLiteral("{X=330,Y=220}"));
    EXPECT_THAT(desktop.activations, ElementsAre(lr));
    EXPECT_TRUE(keyHandling.suppressMouseEvent) << "the tap swallows again as before the stay";
    EXPECT_TRUE(keyHandling.mouseOverHUD) << "the pointer is still over the HUD";

    Release(hud, {50, 30});  // a click without a drag stores the place all the same
    EXPECT_THAT(desktop.activations, ElementsAre(lr, lr));
}

TEST_F(HUDv2Test, LeavingDuringADragEndsTheStayWhenTheButtonGoesUpOutside) {
    heldKeys.Press(2, {});
    // False before the stay, although a key is held: the true at the end can then come only from
    // the key and not from a saved state.
    keyHandling.suppressMouseEvent = false;
    Enter(hud, {50, 30});
    Press(hud, {50, 30});
    Leave(hud);
    EXPECT_TRUE(keyHandling.mouseOverHUD) << "a drag keeps the HUD's hold on the pointer";
    Release(hud, {400, 30});
    EXPECT_FALSE(keyHandling.mouseOverHUD) << "or the dispatcher would ignore the mouse from now on";
    EXPECT_TRUE(keyHandling.suppressMouseEvent) << "a key is held: the tap swallows clicks again";
}

TEST_F(HUDv2Test, HiddenDuringADragTheHUDStoresItsPlaceAndLetsGoOfThePointer) {
    const auto lr = LaunchLr();
    hud.Fader().SetScreenOrigin({300, 200});
    FadeInFully(hud.Fader());
    heldKeys.Press(2, {});
    keyHandling.suppressMouseEvent = true;
    PointerTo(hud, {50, 30});
    ASSERT_TRUE(keyHandling.mouseOverHUD);
    ButtonDown(hud, {50, 30});
    PointerTo(hud, {80, 10});  // 30 right and 20 up
    // With no key left, the flag must end as false although it was true before the pointer came.
    // The wheel, hidden in the same way, gives back the true it had saved.
    heldKeys.Clear();          // the key goes up before the button
    FadeOutUntilHidden(hud.Fader());
    ASSERT_FALSE(hud.isVisible());
    EXPECT_EQ(Setting(HUDv2::PositionKey), QStringLiteral("{X=330,Y=220}"));
    EXPECT_THAT(desktop.activations, ElementsAre(lr));
    EXPECT_FALSE(keyHandling.mouseOverHUD) << "or the dispatcher would ignore the mouse from now on";
    EXPECT_FALSE(keyHandling.suppressMouseEvent) << "no key is held";
    ButtonUpElsewhere(hud);

    FadeInFully(hud.Fader());
    PointerTo(hud, {50, 30});
    // Had the drag outlived the hiding, this move with the button up would pull the HUD along by
    // 10 each way.
    PointerTo(hud, {60, 40});
    EXPECT_EQ(hud.Fader().ScreenFrame().topLeft(), QPointF(330, 220)) << "the drag is over";
}

TEST_F(HUDv2Test, EnteringTwiceKeepsTheTapsStateFromBefore) {
    keyHandling.suppressMouseEvent = true;
    Enter(hud, {50, 30});
    // By now the flag is false because of the first Enter. Saving it again would lose the true
    // that the release is to bring back.
    Enter(hud, {60, 30});
    Press(hud, {60, 30});
    Release(hud, {60, 30});
    EXPECT_TRUE(keyHandling.suppressMouseEvent);
}

// Where the window system tells of the pointer as well as the mouse tap, one visit is still one.
TEST_F(HUDv2Test, TheWindowSystemAndTheMouseTapTellingOfOneVisitCountItOnce) {
    hud.show();
    keyHandling.suppressMouseEvent = true;
    Enter(hud, {50, 30});
    hud.FollowPointer(hud.mapToGlobal(QPointF(52, 30)));
    Press(hud, {52, 30});
    Release(hud, {52, 30});
    EXPECT_TRUE(keyHandling.suppressMouseEvent) << "the state from before the visit, not from within it";
    // The point is well outside the HUD, so this ends the visit, and the Leave after it must find
    // nothing more to undo.
    hud.FollowPointer(hud.mapToGlobal(QPointF(400, 30)));
    EXPECT_FALSE(keyHandling.mouseOverHUD);
    Leave(hud);
    EXPECT_FALSE(keyHandling.mouseOverHUD);
}

// Drawing, at the places the styles give, sharp at both pixel ratios.
TEST_F(HUDv2Test, StyleZeroDrawsItsBarAboveTheCaptionStrip) {
    Show("Contrast", "0");  // bar 115, its end at x 125
    for (double ratio : {1.0, 2.0}) {
        const QImage image = Drawing(ratio);
        EXPECT_EQ(At(image, {50, 14}), QColor(255, 255, 0)) << ratio;   // the bar
        EXPECT_EQ(At(image, {125, 14}), QColor(Qt::white)) << ratio;    // its end marker
        EXPECT_EQ(At(image, {123, 14}), QColor(255, 255, 0)) << ratio;  // sharp beside it
        EXPECT_EQ(At(image, {127, 14}).alpha(), 175) << ratio;          // the empty track
        EXPECT_EQ(At(image, {5, 14}).alpha(), 0) << ratio;              // the margin
        EXPECT_EQ(At(image, {9.5, 14}).alpha(), 0) << ratio;            // the stroke stays inside
        EXPECT_EQ(At(image, {3, 35}).alpha(), 70) << ratio;             // the strip
        EXPECT_EQ(At(image, {0.5, 28.5}).alpha(), 0) << ratio;          // its round corner
        EXPECT_EQ(At(image, {125, 59}).alpha(), 0) << ratio;            // below the strip
    }
}

TEST_F(HUDv2Test, ABarPastTheMiddleMarksTheMiddleInAColourThatStandsOut) {
    // The mark is blended over the bar: black at 0.7 leaves 0.3 of yellow's 255, which is 77;
    // white at 0.7 lifts blue's two zero channels to 179; black at 0.5 leaves 128. The tolerance
    // of 2 takes up the rounding.
    const struct {
        int style;
        engine::Rgba bar;
        QColor middle;
    } cases[] = {
        {0, kYellow, QColor(77, 77, 0)},  // black at 0.7 over yellow
        {0, kBlue, QColor(179, 179, 255)},
        {1, kYellow, QColor(128, 128, 0)},  // black at 0.5
    };
    for (const auto& [style, bar, middle] : cases) {
        Style(style);
        Show("Contrast", "100", -100, 100, bar);
        const QImage image = Drawing(2);
        const QColor at = At(image, {125, style == 0 ? 14.0 : 56.0});
        EXPECT_NEAR(at.red(), middle.red(), 2) << style;
        EXPECT_NEAR(at.green(), middle.green(), 2) << style;
        EXPECT_NEAR(at.blue(), middle.blue(), 2) << style;
    }
    Style(0);
    Show("Contrast", "0");  // the end on the middle, not past it: the marker stays the plain one
    EXPECT_EQ(At(Drawing(1), {124, 14}), QColor(Qt::white));
}

TEST_F(HUDv2Test, StyleOneDrawsASlimBarOnTheBottomEdge) {
    Style(1);
    // A quarter of 190 is 47.5, cut to 47. The track begins at x 30, so the end marker stands at x
    // 77.
    Show("Contrast", "-50");  // bar 47 of 190
    for (double ratio : {1.0, 2.0}) {
        const QImage image = Drawing(ratio);
        EXPECT_EQ(At(image, {50, 56}), QColor(255, 255, 0)) << ratio;
        EXPECT_EQ(At(image, {77, 56}), QColor(Qt::white)) << ratio;
        EXPECT_EQ(At(image, {150, 56}).alpha(), 175) << ratio;
        EXPECT_EQ(At(image, {25, 56}).alpha(), 0) << ratio;
        EXPECT_EQ(At(image, {125, 51}).alpha(), 0) << ratio;  // nothing between the texts and the bar
    }
}

TEST_F(HUDv2Test, StyleTwoGrowsTheBarFromTheMiddleOfAPill) {
    Style(2);
    // The track runs from x 20 to 230 with its middle at 125. For 50 the bar reaches from there to
    // about 177 and covers 150; for -50 it reaches back to about 72 and covers 100.
    for (const auto& [value, inside, outside] : {std::tuple{"50", 150.0, 100.0}, {"-50", 100.0, 150.0}}) {
        Show("Contrast", value);
        for (double ratio : {1.0, 2.0}) {
            const QImage image = Drawing(ratio);
            EXPECT_EQ(At(image, {inside, 23}), QColor(255, 255, 0)) << value << " " << ratio;
            EXPECT_NE(At(image, {outside, 23}), QColor(255, 255, 0)) << value << " " << ratio;
            EXPECT_EQ(At(image, {outside, 20}).alpha(), 95)
                << value << " " << ratio;                       // the pill, above the track
            EXPECT_EQ(At(image, {2, 12}).alpha(), 0) << ratio;  // its round end
        }
    }
    Show("Contrast", "0");
    EXPECT_EQ(At(Drawing(2), {125, 18}), QColor(Qt::white)) << "the end marker reaches past the bar";
}

TEST_F(HUDv2Test, ALongCaptionIsShortenedBeforeTheValue) {
    for (int style : {0, 1, 2}) {
        Style(style);
        hud.RefreshView(QStringLiteral("Contrast"),
                        QStringLiteral("A caption far too long to stand beside its value"),
                        QStringLiteral("-100"), kYellow, -100, 100);
        const int valueSize[] = {22, 14, 23};
        const double valueEnd[] = {240, 220, 233};
        // The value is set against its right end, so its left edge is that end less the measured
        // width. The stretch from 6 points to 1 point before that edge must hold no bright pixel,
        // which a caption that ran on would leave there.
        const double valueStart =
            valueEnd[style] - DrawText::TextWidth(QStringLiteral("-100"), valueSize[style]);
        const double textY[] = {43, 43, 43.5};
        const QImage image = Drawing(2);
        int bright = 0;
        for (double x = valueStart - 6; x < valueStart - 1; x += 0.5) {
            for (double y = textY[style] - 8; y < textY[style] + 8; y += 0.5)
                bright += At(image, {x, y}).lightness() > 128 ? 1 : 0;
        }
        EXPECT_EQ(bright, 0) << "style " << style << ": the caption runs into the value";
    }
}

TEST_F(HUDv2Test, TheTextsAreDrawnInTheTextColourAlone) {
    const double textY[] = {43, 43, 43.5};
    for (int style : {0, 1, 2}) {
        Style(style);
        Show("Contrast", "-88");
        for (double ratio : {1.0, 2.0}) {
            const QImage image = Drawing(ratio);
            int dark = 0;  // darker than every background and more solid: a shadow
            for (double x = 10; x < 240; x += 0.5) {
                for (double y = textY[style] - 14; y < textY[style] + 14; y += 0.5) {
                    const QColor at = At(image, {x, y});
                    // The alpha limit of 100 leaves out the strip of style 0 and the pill of style
                    // 2, whose alphas are 70 and 95.
                    dark += at.alpha() > 100 && at.red() < 10 ? 1 : 0;
                }
            }
            EXPECT_EQ(dark, 0) << "style " << style << " at " << ratio;
        }
    }
}

TEST_F(HUDv2Test, AStyleThatDoesNotExistDrawsNothing) {
    for (int style : {-1, 3}) {
        Style(style);
        Show("Contrast", "30");
        const QImage image = Drawing(1);
        bool blank = true;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                blank = blank && image.pixelColor(x, y).alpha() == 0;
        }
        EXPECT_TRUE(blank) << style;
    }
}

TEST_F(HUDv2Test, TheWindowIsCutToTheShapeOfItsStyle) {
    Style(0);
    // A widget's mask bounds both what is seen and where the pointer meets the window, so it has
    // to cover the style's shape and change along with the style. Points cut away belong to
    // whatever lies below the HUD.
    EXPECT_TRUE(hud.mask().contains(QPoint(125, 40)));  // the strip
    EXPECT_TRUE(hud.mask().contains(QPoint(10, 6)));    // the track
    EXPECT_FALSE(hud.mask().contains(QPoint(2, 2)));
    Style(2);
    EXPECT_FALSE(hud.mask().contains(QPoint(125, 5)));  // above the pill
    EXPECT_FALSE(hud.mask().contains(QPoint(1, 11)));   // beside its round end
    EXPECT_TRUE(hud.mask().contains(QPoint(125, 35)));
}

}  // namespace
}  // namespace pellimor::hud
