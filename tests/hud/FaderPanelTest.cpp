/*
 * Drives a FaderPanel through its fades with a clock that the tests move by hand, so that delays
 * and steps can be checked to the tick. The tests start a fade, advance the clock and compare the
 * panel's opacity and the window's visibility; they pin 176 ms before a fade-in shows and 400 ms
 * before a fade-out begins. Others check what a window is told when it hides under a pressed
 * button, and how frames convert between an origin at the screen's bottom left and Qt's at the top
 * left.
 */
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "OverlayFixture.h"
#include "hud/FaderPanel.h"
#include "hud/ScreenFrames.h"

namespace pellimor::hud {
namespace {

using namespace std::chrono_literals;
using ::testing::DoubleNear;
using ::testing::ElementsAreArray;
using ::testing::Matcher;

constexpr auto kTick = 4ms;

class FaderPanelTest : public OverlayTest {
  protected:
    // The strengths that the window shows tick by tick, until the fade stops or the time is up.
    std::vector<double> Steps(std::chrono::milliseconds within) {
        // Ticks that leave the opacity alone are not recorded, so a fade's delay and its last
        // tick, which only ends it at zero, add nothing to the list. A fade that is already over
        // gives an empty list.
        std::vector<double> steps;
        for (auto passed = 0ms; passed < within && panel.IsFading(); passed += kTick) {
            const double before = panel.Opacity();
            clock.Advance(kTick);
            if (panel.Opacity() != before) steps.push_back(panel.Opacity());
        }
        return steps;
    }
    static std::vector<Matcher<double>> Near(const std::vector<double>& values) {
        // Decimal fractions such as 0.46 have no exact binary form, so the steps are compared
        // within 1e-9 instead of for equality.
        std::vector<Matcher<double>> near;
        for (double value : values)
            near.push_back(DoubleNear(value, 1e-9));
        return near;
    }
    bool Shown() const { return window.isVisible(); }

    // The panel is built on this window, so the window must be declared first: members are built
    // in this order and destroyed in reverse.
    QWidget window;
    FaderPanel panel{window, clock, FaderPanel::Background::Translucent};
};

TEST_F(FaderPanelTest, IsAFramelessToolWindowThatStaysOnTopAndTakesNoFocus) {
    const Qt::WindowFlags flags = window.windowFlags();
    // Qt::Tool is made of several bits that other window types share, so the type is masked out
    // and compared whole instead of being tested as a flag.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    for (Qt::WindowType flag :
         {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus})
        EXPECT_TRUE(flags.testFlag(flag)) << flag;
    EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(window.focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(window.isVisible()) << "nothing shows before the first fade-in";
}

TEST_F(FaderPanelTest, FadesInAfterItsDelayInStepsUpToTheTop) {
    panel.MaxOpacity = 0.95;
    panel.FadeIn();
    clock.Advance(172ms);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(panel.Opacity(), 0);
    // The steps are 0.08 apart. After 0.94 the next would be 1.02, so the top of 0.95 is taken
    // instead; with the default top, 0.86 is cut to 0.85 in the same way.
    EXPECT_THAT(Steps(1s), ElementsAreArray(Near({0.38, 0.46, 0.54, 0.62, 0.70, 0.78, 0.86, 0.94, 0.95})));
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(panel.IsFading());
    // QWidget keeps its opacity in whole 255ths: 0.95 becomes 242 of 255, about 0.949, so the
    // check allows one such unit.
    EXPECT_NEAR(window.windowOpacity(), 0.95, 1.0 / 255);

    panel.MaxOpacity = FaderPanel::DefaultMaxOpacity;
    panel.FadeIn();
    EXPECT_FALSE(Shown()) << "a fade-in starts from nothing, at once";
    EXPECT_THAT(Steps(1s), ElementsAreArray(Near({0.38, 0.46, 0.54, 0.62, 0.70, 0.78, 0.85})));
}

TEST_F(FaderPanelTest, FadesOutInStepsAndIsThenHiddenSoThatItTakesNoInput) {
    panel.MaxOpacity = 0.95;
    panel.FadeIn();
    clock.Advance(1s);
    panel.FadeOut();  // long after the fade-in: the steps begin at once
    EXPECT_THAT(Steps(1s),
                ElementsAreArray(Near({0.86, 0.77, 0.68, 0.59, 0.50, 0.41, 0.32, 0.23, 0.14, 0.05, 0})));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(panel.IsFading());
    EXPECT_EQ(clock.ActiveTimers(), 0);
}

TEST_F(FaderPanelTest, AFadeOutStopsOnTheTickAfterThePanelIsTransparent) {
    panel.DisplayAndFadeOut();
    for (int tick = 0; tick < 1000 && panel.Opacity() > 0; ++tick)
        clock.Advance(kTick);
    ASSERT_EQ(panel.Opacity(), 0);
    EXPECT_TRUE(panel.IsFading());
    clock.Advance(kTick);
    EXPECT_FALSE(panel.IsFading());
    EXPECT_EQ(panel.Opacity(), 0);
}

TEST_F(FaderPanelTest, ABriefTapNeverShowsThePanel) {
    panel.FadeIn();
    clock.Advance(100ms);
    panel.FadeOut();
    // The fade-out at 100 ms must cancel the fade-in that still waits for 176 ms. Checking after
    // each tick also catches a window that shows for a single step.
    for (auto passed = 0ms; passed < 1s; passed += kTick) {
        clock.Advance(kTick);
        ASSERT_FALSE(Shown()) << passed.count() << " ms after the fade-out";
    }
    EXPECT_FALSE(panel.IsFading());
}

TEST_F(FaderPanelTest, AFadeOutWaitsItsDelayAfterTheLastFadeIn) {
    panel.FadeIn();
    clock.Advance(300ms);
    const double shown = panel.Opacity();
    ASSERT_GT(shown, 0);
    panel.FadeOut();
    clock.Advance(96ms);  // 396 ms after the fade-in
    EXPECT_EQ(panel.Opacity(), shown);
    clock.Advance(kTick);
    EXPECT_LT(panel.Opacity(), shown);
}

TEST_F(FaderPanelTest, AFadeInTurnsAFadeOutBackFromNothing) {
    panel.FadeIn();
    clock.Advance(1s);
    panel.FadeOut();
    clock.Advance(20ms);
    ASSERT_TRUE(Shown());
    // Turning back does not carry on from the present strength: the window vanishes and the whole
    // delay runs again, so 172 ms later it is still hidden, and one tick after that it shows at
    // the first step.
    panel.FadeIn();
    EXPECT_FALSE(Shown());
    clock.Advance(172ms);
    EXPECT_FALSE(Shown());
    clock.Advance(kTick);
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(panel.Opacity(), 0.38, 1e-9);
}

TEST_F(FaderPanelTest, DisplayAndFadeOutShowsAtOnceHoldsThenFades) {
    panel.MaxOpacity = 0.95;
    panel.DisplayAndFadeOut();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(panel.Opacity(), 0.95);
    clock.Advance(396ms);
    EXPECT_EQ(panel.Opacity(), 0.95);
    clock.Advance(kTick);
    EXPECT_NEAR(panel.Opacity(), 0.86, 1e-9);
    clock.Advance(1s);
    EXPECT_FALSE(Shown());

    panel.DisplayAndFadeOut();
    clock.Advance(200ms);
    panel.FadeIn();  // during the hold: from nothing again
    EXPECT_FALSE(Shown());
}

TEST_F(FaderPanelTest, TellsOfAPressOnTheWindow) {
    int presses = 0;
    QObject::connect(&panel, &FaderPanel::Pressed, [&presses] { ++presses; });
    panel.DisplayAndFadeOut();
    Press(window, {5, 5});
    Release(window, {5, 5});
    EXPECT_EQ(presses, 1);
    for (const Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), window.mapToGlobal(QPointF(5, 5)), other,
                          other, Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
    }
    EXPECT_EQ(presses, 1) << "the left button presses; the others do not ask the main window aside";
    clock.Advance(450ms);
    EXPECT_LT(panel.Opacity(), panel.MaxOpacity) << "the fade goes on";
}

// A window, or a widget in one, that writes down what the pointer does to it.
class PointerLog : public QWidget {
  public:
    using QWidget::QWidget;
    std::vector<QEvent::Type> seen;

  protected:
    // The event is noted and then still handed to QWidget, so the widget behaves as it would
    // without the log. QWidget ignores a press, which Qt then offers to the parent, so a press on
    // the inner widget can turn up in the overlay's list too.
    bool event(QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
            case QEvent::Enter:
            case QEvent::Leave:
                seen.push_back(event->type());
                break;
            default:
                break;
        }
        return QWidget::event(event);
    }
};

TEST_F(FaderPanelTest, AWindowThatHidesLetsGoOfAPressInItAndThePointerLeavesIt) {
    using Type = QEvent::Type;
    for (const bool onTheWindowItself : {false, true}) {
        SCOPED_TRACE(onTheWindowItself ? "a press on the window" : "a press on a widget inside it");
        PointerLog overlay;
        overlay.resize(300, 200);
        auto* inside = new PointerLog(&overlay);
        inside->setGeometry(100, 50, 100, 100);
        FaderPanel fader{overlay, clock, FaderPanel::Background::Translucent};
        fader.FadeIn();
        clock.Advance(1s);
        ASSERT_TRUE(overlay.isVisible());
        // The inner widget covers x 100 to 199 and y 50 to 149, so (150, 100) falls in it and (20,
        // 20) on the bare window.
        const QPoint at = onTheWindowItself ? QPoint(20, 20) : QPoint(150, 100);
        PointerTo(overlay, at);
        ButtonDown(overlay, at);
        PointerLog& pressed = onTheWindowItself ? overlay : *inside;
        ASSERT_THAT(pressed.seen, ::testing::Contains(Type::MouseButtonPress));
        ASSERT_TRUE(pressed.underMouse());
        pressed.seen.clear();

        fader.FadeOut();  // the button is still down
        clock.Advance(1s);
        ASSERT_FALSE(overlay.isVisible());
        EXPECT_THAT(pressed.seen, ::testing::ElementsAre(Type::MouseButtonRelease, Type::Leave));
        EXPECT_FALSE(pressed.underMouse());

        // The button went up elsewhere, out of the program's sight, and Qt has let go of it as well: the
        // pointer's moves over another window are that window's.
        PointerLog next;
        // Without tracking, a widget gets no moves while no button is down.
        next.setMouseTracking(true);
        next.setGeometry(400, 400, 100, 100);
        next.show();
        pressed.seen.clear();
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(420, 420), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // Sent to the window's handle and not to the widget, so that Qt itself chooses the
        // receiver. If it still held the old press, the move would go to the widget pressed
        // before.
        QApplication::sendEvent(next.windowHandle(), &move);
        EXPECT_THAT(next.seen, ::testing::Contains(Type::MouseMove));
        EXPECT_THAT(pressed.seen, ::testing::IsEmpty());
        ButtonUpElsewhere(overlay);
    }
}

TEST_F(FaderPanelTest, AWindowThatHidesAfterAClickIsToldOnlyThatThePointerLeft) {
    PointerLog overlay;
    overlay.resize(300, 200);
    FaderPanel fader{overlay, clock, FaderPanel::Background::Translucent};
    fader.FadeIn();
    clock.Advance(1s);
    PointerTo(overlay, {20, 20});
    QTest::mouseClick(overlay.windowHandle(), Qt::LeftButton, {}, {20, 20});
    // Drops the click's own press and release: the button is up already, so hiding owes the widget
    // no second release.
    overlay.seen.clear();
    fader.FadeOut();
    clock.Advance(1s);
    ASSERT_FALSE(overlay.isVisible());
    EXPECT_THAT(overlay.seen, ::testing::ElementsAre(QEvent::Leave));
}

TEST_F(FaderPanelTest, PlacesTheWindowByItsBottomLeftCornerOnTheScreen) {
    window.resize(250, 60);
    panel.SetScreenOrigin({100, 50});
    const QRect screen = MainScreenGeometry();
    // QRect::bottom() is the last row, one less than top plus height, hence the + 1. On a screen
    // at 0 and 900 high the window's top is 899 + 1 - 50 - 60 = 790 and its own bottom() is 849.
    // At 320 high the top moves up to 530 and the bottom stays.
    EXPECT_EQ(window.geometry(), QRect(100, screen.bottom() + 1 - 50 - 60, 250, 60));
    EXPECT_EQ(panel.ScreenFrame(), QRectF(100, 50, 250, 60));

    panel.SetSizeKeepingOrigin({320, 320});
    EXPECT_EQ(panel.ScreenFrame(), QRectF(100, 50, 320, 320));
    EXPECT_EQ(window.geometry().bottom(), screen.bottom() - 50);
}

// The stored frames and the tap's places count from the main screen's corner, wherever Qt has that screen.
TEST(ScreenFrames, ConvertFromTheMainScreensCornerToQtsAndBack) {
    struct Case {
        QRect mainScreen;
        QRectF screenFrame;
        QRectF qtFrame;
    };
    const std::vector<Case> cases{
        {{0, 0, 1440, 900}, {1100, 250, 250, 60}, {1100, 590, 250, 60}},
        {{0, 0, 1440, 900}, {10, -40, 100, 100}, {10, 840, 100, 100}},  // below the screen
        {{0, 20, 800, 600}, {0, 0, 10, 10}, {0, 610, 10, 10}},
        {{1280, 0, 1440, 900}, {300, 200, 250, 60}, {1580, 640, 250, 60}},  // right of another screen
        {{1280, 0, 1440, 900}, {-400, 100, 250, 60}, {880, 740, 250, 60}},  // on that other screen
    };
    for (const Case& c : cases) {
        // A frame is flipped with its height taken into account: y 250 and height 60 on a screen
        // 900 high give 900 - 250 - 60 = 590, and a main screen that starts at y 20 adds those 20.
        // The positions below are only shifted by the screen's corner, as they already count from
        // the top.
        EXPECT_EQ(ToQtFrame(c.screenFrame, c.mainScreen), c.qtFrame);
        EXPECT_EQ(ToScreenFrame(c.qtFrame, c.mainScreen), c.screenFrame);
    }
    EXPECT_EQ(ToQtPosition({10, 20}, QRect(0, 0, 1440, 900)), QPointF(10, 20));
    EXPECT_EQ(ToQtPosition({10, 20}, QRect(1280, 100, 1440, 900)), QPointF(1290, 120));
    EXPECT_EQ(ToQtPosition({-10, -20}, QRect(1280, 100, 1440, 900)), QPointF(1270, 80));
}

}  // namespace
}  // namespace pellimor::hud
