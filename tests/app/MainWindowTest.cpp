#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>

#include "AppWorld.h"
#include "controls/AppColors.h"

namespace pellimor::app::testing {
namespace {

class TheWindow : public AppWorld, public ::testing::Test {
  protected:
    TheWindow() {
        StartAndLaunch();
        Window().ShowFromMenu();
    }
    QString PageTitle() { return Window().findChild<QLabel*>(QStringLiteral("lblPage"))->text(); }
    void Click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(20, 20)); }
    // The key-binding page's button to the step values, or the step-values page's way back.
    void ClickPageLink(Page page) {
        const QString name = page == Page::KeyBindings ? QStringLiteral("btnEditChangeValues")
                                                       : QStringLiteral("btnBackToDravikKeys");
        auto* link = Window().PageWidget(page).findChild<QPushButton*>(name);
        ASSERT_NE(link, nullptr);
        link->click();
    }
};

TEST_F(TheWindow, EachSidebarButtonShowsItsPageAndIsTheOnlyActiveOne) {
    struct Case {
        MenuButton& button;
        Page page;
    };
    const std::vector<Case> cases{{Window().btnShortcuts(), Page::ActionKeys},
                                  {Window().btnPreferences(), Page::Preferences},
                                  {Window().btnDravikKeys(), Page::KeyBindings}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button.Value().toStdString());
        Click(c.button);
        EXPECT_EQ(Window().CurrentPage(), c.page);
        EXPECT_TRUE(Window().PageWidget(c.page).isVisible());
        EXPECT_EQ(PageTitle(), c.button.Value());
        for (MenuButton* other :
             {&Window().btnDravikKeys(), &Window().btnShortcuts(), &Window().btnPreferences()})
            EXPECT_EQ(other->Active(), other == &c.button) << other->Value().toStdString();
    }
}

TEST_F(TheWindow, ClickingTheActiveButtonKeepsItsPageAndLeavesItYellowOnTheNormalGrey) {
    Click(Window().btnDravikKeys());
    EXPECT_EQ(Window().CurrentPage(), Page::KeyBindings);
    EXPECT_TRUE(Window().btnDravikKeys().Active());
    EXPECT_EQ(Window().btnDravikKeys().Background(), controls::AppColors::Gray40);
    EXPECT_EQ(Window().btnDravikKeys().TitleColour(), controls::AppColors::AccentYellow);
    EXPECT_EQ(Window().btnDravikKeys().IndicatorColour(), controls::AppColors::AccentYellow);
    EXPECT_FALSE(Window().btnShortcuts().Active());
}

TEST_F(TheWindow, TheStepValuesPageIsReachedFromTheKeyBindingsPageWhoseButtonStaysActive) {
    const QString title = Window().btnDravikKeys().Value();
    ClickPageLink(Page::KeyBindings);
    EXPECT_EQ(Window().CurrentPage(), Page::StepValues);
    EXPECT_TRUE(Window().btnDravikKeys().Active());
    EXPECT_EQ(PageTitle(), title);
    ClickPageLink(Page::StepValues);
    EXPECT_EQ(Window().CurrentPage(), Page::KeyBindings);
    EXPECT_EQ(PageTitle(), title);
}

TEST_F(TheWindow, AFinishedPageTakesThePlaceOfItsPlaceholder) {
    auto* page = new QLabel(QStringLiteral("the real page"));
    Window().InstallPage(Page::KeyBindings, page);
    EXPECT_EQ(&Window().PageWidget(Page::KeyBindings), page);
    EXPECT_TRUE(page->isVisible());
    Click(Window().btnShortcuts());
    Click(Window().btnDravikKeys());
    EXPECT_TRUE(page->isVisible());
}

TEST_F(TheWindow, ClosingOrMinimisingHidesTheWindowAndTheMenuBringsItBack) {
    for (const bool minimise : {false, true}) {
        SCOPED_TRACE(minimise ? "minimise" : "close");
        ASSERT_TRUE(Window().isVisible());
        EXPECT_EQ(desktop.activationPolicy, platform::ActivationPolicy::Regular);
        if (minimise) {
            Window().setWindowState(Qt::WindowMinimized);
        } else {
            Window().close();
        }
        ASSERT_TRUE(Eventually([&] { return !Window().isVisible(); }));
        EXPECT_EQ(desktop.activationPolicy, platform::ActivationPolicy::Accessory);
        EXPECT_EQ(terminations, 0);

        Tray().showWindowItem().trigger();
        EXPECT_TRUE(Window().isVisible());
        EXPECT_FALSE(Window().isMinimized());
    }
}

TEST_F(TheWindow, OpeningTheProgramAgainBringsTheWindowBackWithoutADockIcon) {
    Window().setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(Eventually([&] { return !Window().isVisible(); }));
    ASSERT_TRUE(desktop.reopen);
    desktop.reopen();
    EXPECT_TRUE(Window().isVisible());
    EXPECT_FALSE(Window().isMinimized());
    EXPECT_EQ(desktop.activationPolicy, platform::ActivationPolicy::Accessory);
}

TEST_F(TheWindow, TheExitButtonAndTheMenusQuitEndTheProgram) {
    Window().findChild<QPushButton*>(QStringLiteral("btnExit"))->click();
    EXPECT_EQ(terminations, 1);
    Tray().quitItem().trigger();
    EXPECT_EQ(terminations, 2);
}

TEST(WithoutASystemTray, TheWindowShowsAtStartWithTheWelcomeStaysReachableAndClosingItQuits) {
    AppWorld world;
    world.systemTray = false;
    world.StartAndLaunch();
    MainWindow& window = world.Window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(world.desktop.activationPolicy, platform::ActivationPolicy::Regular);
    MessagePanel* welcome = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* panel = qobject_cast<MessagePanel*>(widget); panel && panel->isVisible()) welcome = panel;
    }
    ASSERT_NE(welcome, nullptr);
    EXPECT_THAT(welcome->findChild<QTextBrowser*>(QStringLiteral("webView"))->toPlainText(),
                pellimor::testing::HasText("closing it quits Pellimor"));

    // Nothing but the taskbar could bring it back: it is minimised, never hidden.
    window.setWindowState(Qt::WindowMinimized);
    RunEventsFor(20ms);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    window.showNormal();
    // A press on an overlay puts the window out of its way as it does with the menu-bar item.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      {});
    QApplication::sendEvent(&world.app->QuickMenuWindow(), &press);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    EXPECT_EQ(world.terminations, 0);

    window.showNormal();
    window.close();
    EXPECT_EQ(world.terminations, 1);
}

TEST(PlugInRequests, ShowTheWindowEndTheProgramOrEndTheProcess) {
    struct Case {
        QByteArray reply;
        bool shown;
        int terminations;
        int quitsNow;
    };
    const std::vector<Case> cases{
        {"reveal\n", true, 0, 0}, {"EXIT\n", false, 1, 0}, {"QUITNOW\n", false, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        AppWorld world;
        world.StartAndLaunch();
        world.WaitForLink();
        world.replyPort.Write(c.reply);
        Eventually([&] { return world.Window().isVisible() || world.terminations || world.quitsNow; });
        EXPECT_EQ(world.Window().isVisible(), c.shown);
        EXPECT_EQ(world.terminations, c.terminations);
        EXPECT_EQ(world.quitsNow, c.quitsNow);
        if (c.shown) {
            EXPECT_EQ(world.desktop.activationPolicy, platform::ActivationPolicy::Regular);
        }
    }
}

}  // namespace
}  // namespace pellimor::app::testing
