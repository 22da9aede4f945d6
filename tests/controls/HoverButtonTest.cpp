#include <gmock/gmock.h>

#include <QTest>
#include <QWidget>

#include <vector>

#include "controls/HoverButton.h"
#include "controls/Icons.h"
#include "support/FakeClock.h"
#include "support/QtMatchers.h"

namespace pellimor::controls::testing {
namespace {

using namespace std::chrono_literals;

// What the button itself paints, on a transparent ground.
QImage Picture(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}
using ::testing::ElementsAre;

// One button in a shown panel, and a pointer that the test moves over it and away.
class Hover : public ::testing::Test {
  protected:
    Hover() {
        panel.resize(120, 80);
        button.move(40, 20);
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
        // The pointer may have been left where the button now shows: let that highlight go.
        PointerAway();
        clock.Advance(1s);
    }
    // A pointer left on the button would enter the next test's button as soon as it shows.
    ~Hover() override { PointerAway(); }

    void PointerOnButton() { MovePointer(&button, button.rect().center()); }
    void PointerAway() { MovePointer(&panel, QPoint(5, 5)); }
    static void MovePointer(QWidget* over, QPoint at) {
        QTest::mouseMove(over, at);
        QCoreApplication::processEvents();
    }

    // The highlight after each fade tick, until the fade has stopped.
    std::vector<int> FadeSteps() {
        std::vector<int> steps;
        while (button.IsFading() && steps.size() < 50) {
            clock.Advance(HoverButton::kFadeInterval);
            steps.push_back(button.HighlightAlpha());
        }
        return steps;
    }

    pellimor::testing::FakeClock clock;
    QWidget panel;
    HoverButton button{20, 20, clock, {}, {}, icons::Clear, &panel};
};

TEST(HoverButtonValues, ANeverEnteredButtonHasNoHighlightAndNoTimer) {
    pellimor::testing::FakeClock clock;
    const HoverButton button(20, 20, clock, {}, {}, icons::Clear);
    EXPECT_EQ(button.HighlightAlpha(), 0);
    EXPECT_FALSE(button.IsFading());
    EXPECT_EQ(clock.ActiveTimers(), 0);
}

TEST_F(Hover, LeavingFadesTheHighlightInElevenStepsAndStopsTheTimer) {
    PointerOnButton();
    EXPECT_EQ(button.HighlightAlpha(), HoverButton::StartAlpha);
    PointerAway();
    EXPECT_EQ(button.HighlightAlpha(), HoverButton::StartAlpha);
    EXPECT_THAT(FadeSteps(), ElementsAre(59, 53, 47, 41, 35, 29, 23, 17, 11, 5, 0));
    EXPECT_EQ(clock.ActiveTimers(), 0);
}

TEST_F(Hover, TheHighlightStaysWhileThePointerRestsThenFadesAfterFiveSeconds) {
    PointerOnButton();
    clock.Advance(4995ms);
    EXPECT_EQ(button.HighlightAlpha(), HoverButton::StartAlpha);
    clock.Advance(HoverButton::kFadeInterval);
    EXPECT_EQ(button.HighlightAlpha(), 59);
    EXPECT_EQ(FadeSteps().back(), 0);
    EXPECT_TRUE(button.underMouse());
}

TEST_F(Hover, EnteringAgainMidFadeStartsOverFromTheFullHighlight) {
    PointerOnButton();
    PointerAway();
    clock.Advance(45ms);
    EXPECT_EQ(button.HighlightAlpha(), 47);
    PointerOnButton();
    EXPECT_EQ(button.HighlightAlpha(), HoverButton::StartAlpha);
    clock.Advance(45ms);
    EXPECT_EQ(button.HighlightAlpha(), HoverButton::StartAlpha);
    EXPECT_EQ(clock.ActiveTimers(), 1);
}

TEST_F(Hover, TheHighlightIsPaintedBehindTheImage) {
    const QColor before = Picture(button).pixelColor(3, 3);
    PointerOnButton();
    const QColor lit = Picture(button).pixelColor(3, 3);
    EXPECT_EQ(before.alpha(), 0);
    EXPECT_GT(lit.alpha(), 0);
    EXPECT_NEAR(lit.red(), 150, 3);
    EXPECT_NEAR(lit.alpha(), HoverButton::StartAlpha, 1);
}

TEST(HoverButtonValues, ThePresetNameIsTheLastPieceOfThePath) {
    pellimor::testing::FakeClock clock;
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"Masks/Skies/Blue hour", "Blue hour"}, {"Masks/", ""}, {"Portrait", "Portrait"}, {"", ""}};
    for (const auto& c : cases) {
        const HoverButton button(30, 30, clock, QString::fromUtf8(c.path), {}, {});
        EXPECT_EQ(button.GetPresetName(), QString::fromUtf8(c.name)) << c.path;
    }
}

int InkedPixels(HoverButton& button) {
    const QImage picture = Picture(button);
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            inked += picture.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    }
    return inked;
}

TEST(HoverButtonValues, ABlankImageNameGivesAButtonWithoutAnImage) {
    pellimor::testing::FakeClock clock;
    HoverButton blank(30, 30, clock, {}, QStringLiteral("Apply"), QStringLiteral("   "));
    HoverButton clear(30, 30, clock, {}, {}, icons::Clear);
    EXPECT_TRUE(blank.ImageName().isEmpty());
    EXPECT_EQ(blank.toolTip(), QStringLiteral("Apply"));
    EXPECT_EQ(blank.size(), QSize(30, 30));
    EXPECT_EQ(InkedPixels(blank), 0);
    EXPECT_GT(InkedPixels(clear), 300);
}

}  // namespace
}  // namespace pellimor::controls::testing
