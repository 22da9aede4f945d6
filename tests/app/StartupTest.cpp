#include <gmock/gmock.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>

#include "AppWorld.h"
#include "ServiceStandIn.h"
#include "controls/AppColors.h"

namespace pellimor::app::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> Items(QMenu& menu) {
    std::vector<std::string> items;
    for (const QAction* action : menu.actions())
        items.push_back(action->isSeparator() ? "--" : action->objectName().toStdString());
    return items;
}

std::vector<QWidget*> VisibleWindows() {
    std::vector<QWidget*> visible;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) visible.push_back(widget);
    }
    return visible;
}

TEST(StartUp, ShowsOnlyTheWelcomeMessageAndATrayMenuThatOffersToSwitchKeysOff) {
    AppWorld world;
    world.StartAndLaunch();

    const auto visible = VisibleWindows();
    ASSERT_EQ(visible.size(), 1u);
    auto* welcome = qobject_cast<MessagePanel*>(visible.front());
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->MsgID(), engine::Globals::WelcomeMessageId);
    EXPECT_EQ(world.desktop.activationPolicy, platform::ActivationPolicy::Accessory);
    EXPECT_THAT(Items(world.Tray().Menu()), ElementsAre("showWindowItem", "--", "disableItem", "enableItem",
                                                        "--", "accessItem", "--", "quitItem"));
    EXPECT_TRUE(world.Tray().disableItem().isEnabled());
    EXPECT_FALSE(world.Tray().enableItem().isEnabled());
    EXPECT_TRUE(world.Tray().showWindowItem().isEnabled());
    EXPECT_TRUE(world.Tray().accessItem().isEnabled());
    EXPECT_TRUE(world.Tray().quitItem().isEnabled());
    EXPECT_EQ(Picture(world.Tray().StatusItem().icon()), Picture(controls::icons::TrayIcon(true)));
    EXPECT_NE(Picture(controls::icons::TrayIcon(true)), Picture(controls::icons::TrayIcon(false)));
}

TEST(StartUp, TheTrayMenuAndItsCommandsHaveShortTitles) {
    AppWorld world;
    world.StartAndLaunch();
    TrayMenu& tray = world.Tray();
    struct Case {
        QString title;
        qsizetype atMost;
    };
    for (const Case& c : {Case{tray.Menu().title(), 4}, Case{tray.showWindowItem().text(), 20},
                          Case{tray.disableItem().text(), 12}, Case{tray.enableItem().text(), 11},
                          Case{tray.accessItem().text(), 33}, Case{tray.quitItem().text(), 9}}) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_FALSE(c.title.isEmpty());
        EXPECT_LE(c.title.size(), c.atMost);
    }
}

TEST(StartUp, OpensOnTheKeyBindingsPageWithItsButtonActiveAndTheVersionBelow) {
    AppWorld world;
    world.StartAndLaunch();
    MainWindow& window = world.Window();
    window.ShowFromMenu();

    EXPECT_EQ(window.CurrentPage(), Page::KeyBindings);
    EXPECT_EQ(window.ActiveMenuButton(), &window.btnDravikKeys());
    EXPECT_TRUE(window.btnDravikKeys().Active());
    EXPECT_FALSE(window.btnShortcuts().Active());
    EXPECT_FALSE(window.btnPreferences().Active());
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblPage"))->text(), window.btnDravikKeys().Value());
    auto* pageView = window.findChild<QWidget*>(QStringLiteral("PageView"));
    const QWidget& page = window.PageWidget(Page::KeyBindings);
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(page.geometry(), pageView->rect());
    EXPECT_EQ(world.app->Globals().PageWidth, pageView->width());
    EXPECT_GT(world.app->Globals().PageWidth, 0);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
              QStringLiteral("Version " PELLIMOR_VERSION));
}

TEST(StartUp, TheWindowIsNeverSmallerThanItsMinimum) {
    AppWorld world;
    world.Start();
    MainWindow& window = world.Window();
    window.ShowFromMenu();
    window.resize(800, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.minimumSize(), QSize(1020, 830));
    EXPECT_GE(window.width(), 1020);
    EXPECT_GE(window.height(), 830);
}

TEST(StartUp, TheStatusLineSaysThatLrIsBeingLookedForWhileNothingListens) {
    AppWorld world;
    world.StartAndLaunch(LinkPorts{pellimor::testing::ClosedPort(), pellimor::testing::ClosedPort()});
    RunEventsFor(30ms);
    EXPECT_EQ(world.StatusText(), status::NotConnectedText);
    EXPECT_EQ(world.StatusColour(), controls::AppColors::Gray50);  // no colour of a state until one is known
    world.Advance(LinkWatch::kFirstTick);
    EXPECT_EQ(world.StatusColour(), controls::AppColors::Gray50);
    world.app->KeySwitch().SwitchFromMenu(false);
    world.app->KeySwitch().SwitchFromMenu(true);
    EXPECT_EQ(world.StatusText(), status::NotConnectedText);
    EXPECT_EQ(world.StatusColour(), status::NotConnectedColour);
    EXPECT_EQ(world.terminations, 0);
}

TEST(StartUp, WithThePlugInListeningTheReadyLineGoesOutOnceTheFirstConnectHasHadItsTurn) {
    AppWorld world;
    world.StartAndLaunch();
    EXPECT_THAT(world.commandPort.WaitForLines(1), Contains("companion-ready"));
    EXPECT_EQ(world.StatusText(), status::ConnectedText);
    EXPECT_EQ(world.StatusColour(), status::ConnectedColour);
}

TEST(StartUp, WithoutTheReadyPreferenceNoReadyLineGoesOut) {
    AppWorld world;
    world.StoreSettings({{"chkShowPlmReady", "False"}});
    world.StartAndLaunch();
    world.WaitForLinkUp();
    EXPECT_THAT(world.Lines(), ::testing::Not(Contains("companion-ready")));
}

TEST(StartUp, ASlowStartStillGreetsThePlugInThatWasListening) {
    AppWorld world;
    world.Start();
    world.app->Launch();
    world.Advance(5s);  // a start under load: long before the connect is reported
    EXPECT_THAT(world.commandPort.WaitForLines(1), Contains("companion-ready"));
}

TEST(StartUp, APlugInThatListensOnlyAfterTheFirstConnectGetsNoReadyLine) {
    AppWorld world;
    world.commandPort.StopListening();
    world.StartAndLaunch();
    RunEventsFor(50ms);  // the first connect is refused
    ASSERT_TRUE(world.commandPort.ListenAgain());
    world.Advance(LinkWatch::kFirstTick);
    world.WaitForLinkUp();
    EXPECT_THAT(world.Lines(), ::testing::Not(Contains("companion-ready")));
}

TEST(StartUp, WithoutThePostEventAccessLaunchExplainsAndAsksForIt) {
    AppWorld world;
    world.desktop.postEventAccess = false;
    world.Start();
    AnswerNextAlert();
    world.app->Launch();
    EXPECT_EQ(world.desktop.postEventRequests, 1);
    EXPECT_THAT(world.desktop.openedUrls, ::testing::SizeIs(1));
}

TEST(StartUp, WithTheAccessGrantedLaunchAsksNothing) {
    AppWorld world;
    world.StartAndLaunch();
    EXPECT_EQ(world.desktop.postEventRequests, 0);
    EXPECT_THAT(world.desktop.openedUrls, IsEmpty());
}

// The user takes the program's access away in the system's settings while a key is held, and later gives it
// back.
TEST(StartUp, AccessTakenAwayWhileRunningEndsTheHoldAndIsAStartWithoutItUntilItIsBack) {
    constexpr platform::KeyCode kE = 14;
    AppWorld world;
    world.LaunchLrInFront();
    world.StartAndLaunch();
    world.WaitForLink();
    world.Advance(700ms);  // the program looks again at who has the focus
    world.desktop.KeyDown(kE);
    ASSERT_TRUE(world.app->Held().IsKeyDown());
    world.Lines();

    AnswerNextAlert();
    world.desktop.WithdrawAccess();
    EXPECT_FALSE(world.app->Held().IsKeyDown());
    EXPECT_THAT(world.Lines(), Contains("end-editing-main"));
    EXPECT_EQ(world.desktop.keyboardTaps(), 0);
    EXPECT_EQ(world.desktop.mouseTaps(platform::TapMode::Active), 0);
    EXPECT_EQ(world.desktop.mouseTaps(platform::TapMode::ListenOnly), 0);
    EXPECT_EQ(world.desktop.postEventRequests, 1);
    EXPECT_THAT(world.desktop.openedUrls, ::testing::SizeIs(1));

    world.Advance(5s);
    EXPECT_EQ(world.desktop.keyboardTaps(), 0);
    world.desktop.grantsInput = true;
    world.desktop.postEventAccess = true;
    world.Advance(2500ms);
    EXPECT_EQ(world.desktop.keyboardTaps(), 1);
    EXPECT_EQ(world.desktop.mouseTaps(platform::TapMode::Active), 1);
    EXPECT_EQ(world.desktop.mouseTaps(platform::TapMode::ListenOnly), 1);
    world.desktop.KeyDown(kE);
    EXPECT_TRUE(world.app->Held().IsKeyDown());
}

// Start-up asks the news service, and the update service while its preference is on, without waiting for
// either: a silent service leaves the program started.
TEST(StartUp, AsksForNewsAndUpdatesWithoutWaitingForThem) {
    for (const bool updates : {true, false}) {
        SCOPED_TRACE(updates ? "update checks on" : "update checks off");
        ServiceStandIn service;
        service.KeepSilent();
        AppWorld world;
        world.StoreSettings({{"chkCheckForUpdates", updates ? "True" : "False"}});
        world.services = {service.Address(QStringLiteral("/news")),
                          service.Address(QStringLiteral("/update"))};
        QElapsedTimer elapsed;
        elapsed.start();
        world.StartAndLaunch();
        EXPECT_LT(elapsed.elapsed(), 300 * PELLIMOR_TIME_FACTOR);
        ASSERT_TRUE(Eventually([&] { return service.requestLines.size() >= (updates ? 2u : 1u); }, 3000ms));
        RunEventsFor(50ms);
        std::vector<std::string> paths;
        for (const QByteArray& line : service.requestLines)
            paths.push_back(line.split(' ').value(1).split('?').value(0).toStdString());
        if (updates)
            EXPECT_THAT(paths, ::testing::UnorderedElementsAre("/news", "/update"));
        else
            EXPECT_THAT(paths, ElementsAre("/news"));
    }
}

// The news service may be another than the built-in one; its messages' pictures and links are its own.
TEST(StartUp, ANewsMessageTakesItsPicturesFromTheNewsServiceThatWasAsked) {
    ServiceStandIn service;
    service.Answer(200, R"({"ShowMessage":true,"MessageId":12,"Title":"Presets",)"
                        R"("Html":"<p><img src=\"pictures/wheel.png\"></p>","OfferHide":false})");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    service.AnswerPath("/pictures/wheel.png", 200, png);
    AppWorld world;
    // No welcome message, which the news would wait behind.
    world.StoreSettings({{"chkCheckForUpdates", "False"}, {"HiddenMessageIds", "\t-1"}});
    world.services = {service.Address(QStringLiteral("/news")), {}};
    world.StartAndLaunch();
    ASSERT_TRUE(Eventually(
        [&] {
            const auto visible = VisibleWindows();
            return std::any_of(visible.begin(), visible.end(), [](QWidget* window) {
                const auto* panel = qobject_cast<MessagePanel*>(window);
                return panel && panel->MsgID() == 12;
            });
        },
        3000ms));
    std::vector<std::string> paths;
    for (const QByteArray& line : service.requestLines)
        paths.push_back(line.split(' ').value(1).split('?').value(0).toStdString());
    EXPECT_THAT(paths, ElementsAre("/news", "/pictures/wheel.png"));
}

}  // namespace
}  // namespace pellimor::app::testing
