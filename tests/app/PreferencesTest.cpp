/*
 * Runs the settings page inside a whole application and checks a choice wherever it must arrive:
 * the page's control, the settings file, the engine or overlay that acts on it, and the lines sent
 * to the plug-in. A test stores rows first if it needs them, then calls Start(), which builds the
 * page over the application's own services; the control finders search that page, so they come
 * after it. Fades, delayed writes and send intervals run on the world's clock, which a test moves
 * by hand, while the link to the plug-in has to be waited for. The settings file outlives the
 * application, so resetting world.app and starting again shows what the last run left.
 */
#include <gmock/gmock.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOption>
#include <QTest>

#include <cstdlib>

#include "AppWorld.h"
#include "app/PreferencesUI.h"
#include "app/UpdateChecks.h"
#include "hud/ScreenFrames.h"
#include "support/FileReplacements.h"

namespace pellimor::app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;

// Notes each request in the order it came, so a test can check both which checks ran and which
// came first. The text tells a check the user asked for from the one made at start.
class FakeUpdateChecks final : public UpdateChecks {
  public:
    void CheckForUpdate(bool manual) override {
        calls.push_back(manual ? "update, asked" : "update, at start");
    }
    void CheckForNews() override { calls.push_back("news"); }
    std::vector<std::string> calls;
};

constexpr platform::KeyCode kE = 14;  // Exposure
const QString kSensitivityLabelPrefix = QStringLiteral("Drag sensitivity: ");

// Holds one world, and one application at a time within it. A test that starts more than once
// resets world.app in between, and must then look its controls up again.
class Preferences : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order, so updates would go before world. Ending the
    // application here lets it go while the checks given to its page still exist.
    ~Preferences() override { world.app.reset(); }

    // Belongs before Start(), because the page takes up the stored rows when it starts.
    void Stored(std::initializer_list<std::pair<const char*, const char*>> rows) {
        world.StoreSettings(rows);
    }

    // The program with its settings page in place, started, and the fades it began run to their end.
    void Start(bool withLink = false) {
        // Lr is launched before the application, so the link can come up during the start. A test
        // that wants it to come up later calls Start() without the link and launches Lr itself.
        if (withLink) world.LaunchLrInFront();
        world.StartAndLaunch();
        Application& app = *world.app;
        page = new PreferencesUI({app.Settings(), app.Dispatcher(), app.PluginSettings(), app.Overlays(),
                                  app.QuickMenuAutoHide(), updates});
        // The page gets its place in the window before StartUp() applies the stored settings, and
        // the wait for the link comes last.
        app.Window().InstallPage(Page::Preferences, page);
        page->StartUp();
        if (withLink) world.WaitForLink();
        world.Advance(1s);
    }

    // The type and the object name must both match, at whatever depth the control sits in the
    // page. The name is not always the settings key: the slider UpdateLrRate stores under
    // LrUpdateRate.
    template <typename Control>
    Control& Find(const char* name) {
        auto* control = page->findChild<Control*>(QString::fromUtf8(name));
        if (!control) ADD_FAILURE() << "no control " << name;
        return *control;
    }
    // The boxes carry their settings key as object name, so one string serves for the box and for
    // InFile().
    QCheckBox& Box(const char* key) { return Find<QCheckBox>(key); }
    // Sends a real mouse press and release, so a greyed control would not react. The second that
    // follows lets a fade begun by the click end, and visibility can be checked straight away.
    void Click(QAbstractButton& button) {
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
        world.Advance(1s);
    }

    // The value in the settings file itself.
    std::optional<QString> InFile(const QString& key) const {
        // Reads the file afresh on each call, so a value still waiting to be written does not
        // show. A key without a row gives nullopt, a row with an empty value an empty string. For
        // example, HUDNudge in a Key element followed by 0 in a Value element gives "0".
        const QString xml =
            QString::fromUtf8(pellimor::testing::TempHome::Read(world.home.paths.SettingsFile));
        const QRegularExpression row("<Key>" + QRegularExpression::escape(key) +
                                     "</Key>\\s*<Value>([^<]*)</Value>");
        const QRegularExpressionMatch match = row.match(xml);
        if (!match.hasMatch()) return std::nullopt;
        return match.captured(1);
    }

    // The panels are fetched from the current application on each call, so these stay right after
    // a restart.
    hud::FaderPanel& HUD() { return world.app->Overlays().HUD().Fader(); }
    hud::FaderPanel& Wheel() { return world.app->Overlays().HSLHUD().Fader(); }
    hud::FaderPanel& QuickMenu() { return world.app->Overlays().DravikMenuPanel(); }
    // Halves each width on its own in whole numbers: a screen of 1440 and a panel of 250 give 720
    // - 125 = 595. The screen's own x is left out, as the result counts from the main screen's
    // corner.
    static int CentreX(const hud::FaderPanel& panel) {
        return hud::MainScreenGeometry().width() / 2 - panel.Window().width() / 2;
    }

    AppWorld world;
    FakeUpdateChecks updates;
    // Null until Start(), which sets it anew each time.
    PreferencesUI* page = nullptr;
};

TEST_F(Preferences, AFirstStartStoresEveryDefaultPlacesThePanelsAndStartsBothChecks) {
    Start();
    struct Row {
        const char* key;
        const char* value;
    };
    for (const Row& row : {Row{"chkAutoHideTrovelMenu", "True"},
                           Row{"chkAutoHideHUD", "True"},
                           Row{"chkCheckForUpdates", "True"},
                           Row{"chkLeftDoubleClickReset", "True"},
                           Row{"chkMiddleMouseClickReset", "True"},
                           Row{"chkMouseBackForwardNav", "True"},
                           Row{"chkMouseDownForDrag", "True"},
                           Row{"chkContrainCrop", "True"},
                           Row{"chkRevealPanels", "False"},
                           Row{"chkEnableHUD", "True"},
                           Row{"chkFlipShiftHotkeys", "False"},
                           Row{"chkPresetsInCatalog", "False"},
                           Row{"chkHUDFollowActiveScreen", "True"},
                           Row{"chkShowPlmReady", "True"},
                           Row{"chkInvertMouseWheel", "False"},
                           Row{"chkResetCursorPosition", "True"},
                           Row{"DragSensitivity", "25"},
                           Row{"LrUpdateRate", "30"},
                           Row{"HUDNudge", "0"},
                           Row{"HUDStyle", "0"},
                           Row{"HSLHUDSize", "1"}}) {
        SCOPED_TRACE(row.key);
        EXPECT_THAT(InFile(row.key), Optional(QString::fromUtf8(row.value)));
        // Only the keys that begin with chk are also names of boxes; the other rows are checked on
        // their own controls further down.
        if (QString(row.key).startsWith("chk")) {
            EXPECT_EQ(Box(row.key).isChecked(), QString(row.value) == "True");
        }
    }
    EXPECT_EQ(InFile("HUDPosition"), std::nullopt) << "the HUD follows the active screen";
    // Written with plain numbers, 720 - 125 = 595, so a change in the width of the panel or of the
    // screen shows up here, where CentreX() would follow it.
    EXPECT_EQ(HUD().ScreenFrame().topLeft(), QPointF(1440 / 2 - 250 / 2, 155));
    EXPECT_EQ(Wheel().ScreenFrame().topLeft(), QPointF(CentreX(Wheel()), 100));
    // The quick menu keeps its first size, which leaves its list room for six rows.
    const QSize first = QuickMenu().Window().size();
    // A first size equal to the minimum would mean that the layout had squeezed the menu.
    EXPECT_GT(first.height(), QuickMenu().Window().minimumHeight());
    EXPECT_EQ(QuickMenu().ScreenFrame(), QRectF(QPointF(CentreX(QuickMenu()), 200), first));
    EXPECT_THAT(InFile("DravikMenuSize"),
                Optional(QStringLiteral("{Width=%1,Height=%2}").arg(first.width()).arg(first.height())));
    // The buttons count from 1 and the file from 0: the stored style 0 is button 1, and the stored
    // size 1 is button 2.
    EXPECT_TRUE(Find<QRadioButton>("radioHudStyle1").isChecked());
    EXPECT_TRUE(Find<QRadioButton>("radioHSLHUDSize2").isChecked());
    EXPECT_EQ(Find<QLabel>("DragSensitivityLabel").text(), kSensitivityLabelPrefix + "25");
    EXPECT_EQ(Find<QLabel>("UpdateLrRateLabel").text(), "30 per second");
    // The order counts too: the update check goes out before the news.
    EXPECT_THAT(updates.calls, ElementsAre("update, at start", "news"));
    EXPECT_FALSE(HUD().Window().isVisible());
    EXPECT_FALSE(QuickMenu().Window().isVisible());
}

// A user who edits the settings file by its description changes what the program reads.
TEST_F(Preferences, TheDescriptionOfTheFilesNamesEveryKeyThatAFirstStartStores) {
    Start();
    QSet<QString> described;
    const QString formats = QString::fromUtf8(
        pellimor::testing::TempHome::Read(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../docs/file-formats.md")));
    for (const QString& line : formats.split(u'\n')) {
        // Takes the rows of the tables whose first cell is in backquotes and keeps what stands
        // between the first two, so a row that begins with `HUDNudge` gives HUDNudge.
        if (line.startsWith(QLatin1String("| `"))) described.insert(line.section(u'`', 1, 1));
    }
    const QString stored =
        QString::fromUtf8(pellimor::testing::TempHome::Read(world.home.paths.SettingsFile));
    const QRegularExpression key("<Key>([^<]*)</Key>");
    // The comparison goes one way: a stored key must be described, but a described key need not be
    // stored. The count guards the loop, which would pass without checking anything if the pattern
    // matched no row.
    int keys = 0;
    for (const QRegularExpressionMatch& match : key.globalMatch(stored)) {
        ++keys;
        EXPECT_TRUE(described.contains(match.captured(1))) << match.captured(1).toStdString();
    }
    EXPECT_GT(keys, 20);
}

// The box governs the check at start alone. The button still works with it off, and its request is
// marked as the user's.
TEST_F(Preferences, WithUpdateChecksOffOnlyTheNewsIsAskedForAndCheckNowAsksAsTheUser) {
    Stored({{"chkCheckForUpdates", "False"}});
    Start();
    EXPECT_THAT(updates.calls, ElementsAre("news"));
    Click(Find<QPushButton>("btnUpdatesCheckNow"));
    EXPECT_THAT(updates.calls, ElementsAre("news", "update, asked"));
}

TEST_F(Preferences, EachBoxStoresItsValueAtOnceAndShowsItAgainOnTheNextStart) {
    Start();
    // The order matters near the end: chkAutoHideHUD comes before chkEnableHUD, because turning
    // the display off greys the auto-hide box and a greyed box takes no click.
    const std::vector<QString> keys = {
        "chkCheckForUpdates",       "chkLeftDoubleClickReset", "chkMiddleMouseClickReset",
        "chkMouseBackForwardNav",   "chkMouseDownForDrag",     "chkFlipShiftHotkeys",
        "chkHUDFollowActiveScreen", "chkShowPlmReady",         "chkInvertMouseWheel",
        "chkResetCursorPosition",   "chkContrainCrop",         "chkRevealPanels",
        "chkPresetsInCatalog",      "chkAutoHideHUD",          "chkEnableHUD",
        "chkAutoHideTrovelMenu"};
    std::map<QString, bool> flipped;
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        QCheckBox& box = Box(key.toUtf8().constData());
        // Each box is turned from whatever it shows, so boxes that start on and boxes that start
        // off are both covered.
        const bool before = box.isChecked();
        Click(box);
        flipped[key] = !before;
        EXPECT_EQ(box.isChecked(), !before);
        EXPECT_THAT(InFile(key), Optional(!before ? QString("True") : QString("False")));
    }
    // Turning the value display off ticks its auto-hide.
    flipped["chkAutoHideHUD"] = true;

    // The new application has nothing but the file to go by, so the boxes can match only if each
    // value was stored and is read back.
    world.app.reset();
    updates.calls.clear();
    Start();
    for (const auto& [key, on] : flipped) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(Box(key.toUtf8().constData()).isChecked(), on);
    }
}

TEST_F(Preferences, TheThreeLrFlagsGoToThePlugInAtOnceWhileItIsConnected) {
    Start(true);
    // Takes away the lines sent while the link came up, so that the next call returns just those
    // of the three clicks.
    world.Lines();
    Click(Box("chkContrainCrop"));
    Click(Box("chkRevealPanels"));
    Click(Box("chkPresetsInCatalog"));
    // The values follow from the defaults: constrain-crop starts on and goes to 0, the other two
    // start off and go to 1.
    EXPECT_THAT(world.Lines(),
                ElementsAre("set constrain-crop: 0", "set reveal-panels: 1", "set presets-catalogue: 1"));
}

TEST_F(Preferences, AFlagTickedWhileLrIsAwayIsStoredAndReachesThePlugInWhenTheLinkComesUp) {
    Start();
    Click(Box("chkRevealPanels"));
    EXPECT_THAT(InFile("chkRevealPanels"), Optional(QStringLiteral("True")));
    // The click came before there was a link, so the plug-in can learn of the flag only from what
    // is sent on connecting. The line may stand anywhere among those received.
    world.LaunchLrInFront();
    EXPECT_TRUE(Eventually([&] { return world.replyPort.Accepted() > 0; }));
    EXPECT_THAT(world.commandPort.WaitForLines(3), ::testing::Contains("set reveal-panels: 1"));
}

TEST_F(Preferences, WithoutTheValueDisplayItsAutoHideIsTickedGreyedAndApplied) {
    Stored({{"chkAutoHideHUD", "False"}});
    Start();
    EXPECT_TRUE(HUD().Window().isVisible()) << "without auto-hide the display stays shown";

    // Turning the display off overrides the stored False of its auto-hide, in the box and in the
    // file, and the display fades within the second that Click() allows.
    Click(Box("chkEnableHUD"));
    EXPECT_FALSE(Box("chkAutoHideHUD").isEnabled());
    EXPECT_TRUE(Box("chkAutoHideHUD").isChecked());
    EXPECT_THAT(InFile("chkAutoHideHUD"), Optional(QStringLiteral("True")));
    EXPECT_FALSE(HUD().Window().isVisible());

    // Turning the display on again frees the auto-hide box but leaves it ticked. It takes a second
    // click, on that box, to bring the display back for good.
    Click(Box("chkEnableHUD"));
    EXPECT_TRUE(Box("chkAutoHideHUD").isEnabled());
    Click(Box("chkAutoHideHUD"));
    EXPECT_TRUE(HUD().Window().isVisible());
    EXPECT_EQ(HUD().Opacity(), hud::OverlayPanels::MaxOpacity);
}

TEST_F(Preferences, AStoredDisabledDisplayStartsWithItsAutoHideTickedAndTheDisplayHidden) {
    // These two rows contradict each other, as a file edited by hand may. The start settles it in
    // favour of the disabled display and writes the corrected auto-hide back.
    Stored({{"chkEnableHUD", "False"}, {"chkAutoHideHUD", "False"}});
    Start();
    EXPECT_FALSE(Box("chkAutoHideHUD").isEnabled());
    EXPECT_TRUE(Box("chkAutoHideHUD").isChecked());
    EXPECT_THAT(InFile("chkAutoHideHUD"), Optional(QStringLiteral("True")));
    EXPECT_FALSE(HUD().Window().isVisible());
}

TEST_F(Preferences, TheQuickMenusAutoHideShowsTheSameOnThePageInItsSwitchAndInTheFile) {
    Start();
    DravikMenuAutoHide& autoHide = world.app->QuickMenuAutoHide();
    // Attached after the start, so it counts none of the changes made while the settings were
    // being applied.
    QSignalSpy changes(&autoHide, &DravikMenuAutoHide::Changed);
    QCheckBox& box = Box("chkAutoHideTrovelMenu");

    Click(box);
    EXPECT_FALSE(autoHide.On());
    EXPECT_THAT(InFile("chkAutoHideTrovelMenu"), Optional(QStringLiteral("False")));
    // Exactly one: the page following the shared state must not report the same change a second
    // time.
    ASSERT_EQ(changes.count(), 1) << "the quick menu's switch hears of the page's change";
    EXPECT_TRUE(QuickMenu().Window().isVisible()) << "without auto-hide the menu stays shown";

    // The quick menu's switch, then the page, then the switch again: each side ends where the other left it.
    for (const bool on : {true, false, true}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        autoHide.Set(on);
        EXPECT_EQ(box.isChecked(), on);
        Click(box);
        EXPECT_EQ(box.isChecked(), !on);
        EXPECT_EQ(autoHide.On(), !on);
        EXPECT_THAT(InFile("chkAutoHideTrovelMenu"), Optional(!on ? QString("True") : QString("False")));
        // Leaves the state opposite to the next round's first Set(), so that call is a real
        // change. Without it the click of round one would leave auto-hide off, and Set(false) in
        // round two would change nothing.
        autoHide.Set(on);
    }
}

TEST_F(Preferences, TheQuickMenusOwnSwitchLeavesTheFadeToTheMenu) {
    Stored({{"chkAutoHideTrovelMenu", "False"}});
    Start();
    ASSERT_TRUE(QuickMenu().Window().isVisible());
    // Stands for the menu's own switch, which sets the shared state without a click on the page. A
    // fade begun by the page would be over after the following second, and the menu would be
    // hidden.
    world.app->QuickMenuAutoHide().Set(true);
    world.Advance(1s);
    EXPECT_TRUE(Box("chkAutoHideTrovelMenu").isChecked());
    EXPECT_TRUE(QuickMenu().Window().isVisible()) << "the page's box followed; it did not fade the menu";
}

TEST_F(Preferences, TheSlidersSetTheEngineStoreTheirValueAndShowIt) {
    Start();
    QSlider& sensitivity = Find<QSlider>("DragSensitivity");
    // The engine's number runs against the slider's, as 31 less its value. The range of 1 to 30
    // therefore keeps the engine between 30 and 1 and never lets it reach 0.
    EXPECT_EQ(sensitivity.minimum(), 1);
    EXPECT_EQ(sensitivity.maximum(), 30);
    QTest::keyClick(&sensitivity, Qt::Key_End);
    EXPECT_EQ(world.app->Dispatcher().Sensitivity(), 1) << "a drag of one point takes a step";
    // A key press has no end that the page could see, so the value is written once SettlesAfter
    // has gone by. The engine took it at once, as the line before shows.
    world.Advance(engine::UserSettings::SettlesAfter);
    EXPECT_THAT(InFile("DragSensitivity"), Optional(QStringLiteral("30")));
    EXPECT_EQ(Find<QLabel>("DragSensitivityLabel").text(), kSensitivityLabelPrefix + "30");
    // One step left of 30 is 29, and 31 - 29 = 2.
    QTest::keyClick(&sensitivity, Qt::Key_Left);
    EXPECT_EQ(world.app->Dispatcher().Sensitivity(), 2);

    QSlider& rate = Find<QSlider>("UpdateLrRate");
    // The wait between two sends is 1000 ms divided by the rate, so a rate of 0 must not be within
    // reach.
    EXPECT_GE(rate.minimum(), 1);
    rate.setValue(7);
    world.Advance(engine::UserSettings::SettlesAfter);
    EXPECT_THAT(InFile("LrUpdateRate"), Optional(QStringLiteral("7")));
    EXPECT_EQ(Find<QLabel>("UpdateLrRateLabel").text(), "7 per second");
}

TEST_F(Preferences, ADragOfAKnobOrARunOfStepsIsOneWriteOnceItHasEnded) {
    Start();
    QSlider& sensitivity = Find<QSlider>("DragSensitivity");
    QSlider& rate = Find<QSlider>("UpdateLrRate");
    QSpinBox& nudge = Find<QSpinBox>("upDownHUDNudge");
    // Created after the start, so the writes of the defaults are not in its count.
    pellimor::testing::FileReplacements writes(world.home.paths.SettingsFile);

    // The knob held and dragged: the engine takes each step at once, the file the value it is let go at.
    sensitivity.setSliderDown(true);
    // Ten positions over a full second of the clock. Held down, the slider must not write even if
    // it rests between steps.
    for (int value = 20; value >= 11; --value) {
        sensitivity.setSliderPosition(value);
        world.Advance(100ms);
    }
    EXPECT_EQ(world.app->Dispatcher().Sensitivity(), 31 - 11);
    EXPECT_EQ(writes.Count(), 0);
    // The clock does not move between the release and the count, so the write comes from letting
    // go and not from a delay.
    sensitivity.setSliderDown(false);
    EXPECT_EQ(writes.Count(), 1);
    EXPECT_THAT(InFile("DragSensitivity"), Optional(QStringLiteral("11")));

    // Keys on the slider and a held arrow of the stepper tell no end: a quiet moment ends them.
    for (int step = 0; step < 10; ++step) {
        QTest::keyClick(&rate, Qt::Key_Left);
        nudge.stepUp();
        world.Advance(100ms);
    }
    EXPECT_EQ(writes.Count(), 1);
    world.Advance(engine::UserSettings::SettlesAfter);
    // Two settings changed, yet the file is replaced once: both wait for the same quiet moment.
    // The rate went from 30 to 20 and the nudge up by ten steps.
    EXPECT_EQ(writes.Count(), 2);
    EXPECT_THAT(InFile("LrUpdateRate"), Optional(QStringLiteral("20")));
    EXPECT_THAT(InFile("HUDNudge"), Optional(QString::number(10 * PreferencesUI::HUDNudgeStep)));

    // The page going away takes along what was still to be written.
    MainWindow& window = world.app->Window();
    // The page has to be on show before it can go away, so the window is opened on Preferences and
    // events are run first.
    window.ShowFromMenu();
    emit window.btnPreferences().Clicked(&window.btnPreferences());
    RunEventsFor(10ms);
    QTest::keyClick(&rate, Qt::Key_Left);
    // The clock has not moved since the key, so it is the hiding that writes the step from 20 to
    // 19.
    window.HideToMenuBar();
    EXPECT_EQ(writes.Count(), 3);
    EXPECT_THAT(InFile("LrUpdateRate"), Optional(QStringLiteral("19")));
}

TEST_F(Preferences, AStepStillToBeWrittenReachesTheFileBeforeThePlugInEndsTheProgramAtOnce) {
    Start(true);
    QTest::keyClick(&Find<QSlider>("UpdateLrRate"), Qt::Key_Left);
    std::optional<QString> storedAtTheEnd;
    // Reads the file at the very moment of the signal. A look afterwards could not tell a write
    // made in time from one made later. The clock stands still after the key, so the step from 30
    // to 29 is still waiting when the order arrives.
    QObject::connect(world.app.get(), &Application::QuitNowRequested,
                     [&] { storedAtTheEnd = InFile("LrUpdateRate"); });
    world.replyPort.Write("QUITNOW\n");
    ASSERT_TRUE(Eventually([&] { return world.quitsNow > 0; }));
    EXPECT_THAT(storedAtTheEnd, Optional(QStringLiteral("29"))) << "the process ends without unwinding";
}

TEST_F(Preferences, TheRateSliderSetsHowOftenStepsGoToLr) {
    Start(true);
    Find<QSlider>("UpdateLrRate").setValue(7);
    // With the key held, the wheel adjusts Exposure. The lines gathered so far are then taken
    // away, so that the step is the next one seen.
    world.desktop.KeyDown(kE);
    world.Lines();
    platform::MouseEvent scroll;
    scroll.type = platform::MouseEventType::Scroll;
    scroll.scroll.deltaY = 1;
    // The moment of the next send, which waits until the plug-in has answered the one before.
    const auto nextSend = [&] {
        world.desktop.Mouse(scroll);
        for (int waited = 1; waited <= 500; ++waited) {
            world.clock.Advance(1ms);
            if (!world.app->Dispatcher().readyToSend()) return world.clock.Now();
        }
        ADD_FAILURE() << "no step went out";
        return world.clock.Now();
    };
    const auto first = nextSend();
    EXPECT_THAT(world.Lines(), ElementsAre("adjust-param: Exposure\t0.05"));
    // The plug-in's answer makes the dispatcher ready again. Without it readyToSend() would still
    // be false, and the second nextSend() would return after 1 ms with nothing sent.
    world.replyPort.Write("param\tExposure\t0.05\n");
    ASSERT_TRUE(Eventually([&] { return world.app->Dispatcher().readyToSend(); }));
    // 1000 / 7 is 142.86, cut to whole milliseconds.
    EXPECT_EQ(nextSend() - first, 142ms) << "1000 ms / 7";
}

TEST_F(Preferences, AStoredRateOrSensitivityOutsideItsRangeIsTakenAsTheNearestEndAndNoNumberAsTheDefault) {
    struct Case {
        const char* sensitivity;
        const char* rate;
        int shownSensitivity;
        int shownRate;
    };
    // The first two cases lie past one end or the other in both settings. The last two are not
    // whole numbers: "30 per second" is not read as far as its digits go, and "2.5" gives the
    // default 30 rather than 2.
    for (const Case& c :
         {Case{"40", "0", 30, PreferencesUI::MinSendRate}, Case{"-3", "1000", 1, PreferencesUI::MaxSendRate},
          Case{"fast", "30 per second", 25, 30}, Case{"", "2.5", 25, 30}}) {
        SCOPED_TRACE(std::string(c.sensitivity) + " / " + c.rate);
        Stored({{"DragSensitivity", c.sensitivity}, {"LrUpdateRate", c.rate}});
        Start();
        EXPECT_EQ(Find<QSlider>("DragSensitivity").value(), c.shownSensitivity);
        EXPECT_EQ(world.app->Dispatcher().Sensitivity(), 31 - c.shownSensitivity);
        // The value taken is also written back, so the file no longer holds the one that was out
        // of range.
        EXPECT_THAT(InFile("DragSensitivity"), Optional(QString::number(c.shownSensitivity)));
        EXPECT_EQ(Find<QSlider>("UpdateLrRate").value(), c.shownRate);
        EXPECT_THAT(InFile("LrUpdateRate"), Optional(QString::number(c.shownRate)));
        // Ends this application before the next case stores its rows, so each start reads its own.
        world.app.reset();
    }
}

TEST_F(Preferences, TheNudgeRaisesTheDisplayOnTheActiveScreenAndFlashesIt) {
    Start();
    QSpinBox& nudge = Find<QSpinBox>("upDownHUDNudge");
    QTest::keyClick(&nudge, Qt::Key_Up);
    const int raised = PreferencesUI::HUDNudgeStep;
    // One key press is one step of the stepper, added to the height of 155 that the display has
    // without a nudge.
    EXPECT_EQ(HUD().ScreenFrame().y(), 155 + raised);
    EXPECT_TRUE(HUD().Window().isVisible()) << "the display shows its new height for a moment";
    // Long enough for both the flash to end and the waiting nudge to be written.
    world.Advance(5s);
    EXPECT_FALSE(HUD().Window().isVisible());
    EXPECT_THAT(InFile("HUDNudge"), Optional(QString::number(raised)));
}

TEST_F(Preferences, WithoutFollowingTheScreenTheDisplayStandsWhereItWasLeftAndTheNudgeIsOnlyStored) {
    Stored({{"chkHUDFollowActiveScreen", "False"}, {"HUDPosition", "{X=40,Y=700}"}});
    Start();
    EXPECT_EQ(HUD().ScreenFrame().topLeft(), QPointF(40, 700));
    QTest::keyClick(&Find<QSpinBox>("upDownHUDNudge"), Qt::Key_Up);
    world.Advance(engine::UserSettings::SettlesAfter);
    EXPECT_THAT(InFile("HUDNudge"), Optional(QString::number(PreferencesUI::HUDNudgeStep)));
    EXPECT_EQ(HUD().ScreenFrame().topLeft(), QPointF(40, 700));

    // The nudge stored while it had no effect counts as soon as the display follows the screen.
    // Following leaves the stored place alone, so turning it off again brings the display back to
    // 40, 700.
    Click(Box("chkHUDFollowActiveScreen"));
    EXPECT_EQ(HUD().ScreenFrame().y(), 155 + PreferencesUI::HUDNudgeStep);
    Click(Box("chkHUDFollowActiveScreen"));
    EXPECT_EQ(HUD().ScreenFrame().topLeft(), QPointF(40, 700));
}

TEST_F(Preferences, AStoredNudgeBeyondTheStepperIsTakenAsItsEnd) {
    Stored({{"HUDNudge", "5000"}});
    Start();
    // The corrected number must agree in three places: the stepper, the file and the height of the
    // display.
    EXPECT_EQ(Find<QSpinBox>("upDownHUDNudge").value(), PreferencesUI::MaxHUDNudge);
    EXPECT_THAT(InFile("HUDNudge"), Optional(QString::number(PreferencesUI::MaxHUDNudge)));
    EXPECT_EQ(HUD().ScreenFrame().y(), 155 + PreferencesUI::MaxHUDNudge);
}

TEST_F(Preferences, TheStyleAndSizeButtonsStoreTheirChoiceAndTheWheelTakesItsRadius) {
    Start();
    Click(Find<QRadioButton>("radioHudStyle3"));
    // The file counts from 0, so the third button stores 2. The size works the same way, and its
    // stored number is also the index into SizeRadii.
    EXPECT_THAT(InFile("HUDStyle"), Optional(QStringLiteral("2")));
    EXPECT_FALSE(Find<QRadioButton>("radioHudStyle1").isChecked());
    Click(Find<QRadioButton>("radioHSLHUDSize1"));
    EXPECT_THAT(InFile("HSLHUDSize"), Optional(QStringLiteral("0")));
    EXPECT_EQ(world.app->Overlays().HSLHUD().Radius(), hud::HSLCircle::SizeRadii[0]);
    Click(Find<QRadioButton>("radioHSLHUDSize3"));
    EXPECT_EQ(world.app->Overlays().HSLHUD().Radius(), hud::HSLCircle::SizeRadii[2]);
}

TEST_F(Preferences, AStoredStyleOrSizeThatDoesNotExistTicksNoButton) {
    // One past each end of the valid 0 to 2. Unlike the sliders' values, these are not moved to
    // the nearest choice.
    Stored({{"HUDStyle", "3"}, {"HSLHUDSize", "-1"}});
    Start();
    for (const char* name : {"radioHudStyle1", "radioHudStyle2", "radioHudStyle3", "radioHSLHUDSize1",
                             "radioHSLHUDSize2", "radioHSLHUDSize3"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Find<QRadioButton>(name).isChecked());
    }
}

TEST_F(Preferences, TheResetButtonsPutEachPanelBackInItsResetPlaceAndStoreIt) {
    // Following is off so that the stored HUDPosition counts. Every panel starts away from its
    // reset place, so a button that did nothing would be noticed.
    Stored({{"chkHUDFollowActiveScreen", "False"},
            {"HUDPosition", "{X=1,Y=2}"},
            {"HSLHUDPosition", "{X=3,Y=4}"},
            {"DravikMenuPosition", "{X=5,Y=6}"},
            {"DravikMenuSize", "{Width=420,Height=240}"}});
    Start();
    // The window's minimum wins in each direction on its own, so the stored 420 by 240 may come
    // out larger.
    const QSizeF size = QSize(420, 240).expandedTo(QuickMenu().Window().minimumSize());
    ASSERT_EQ(QuickMenu().ScreenFrame(), QRectF(QPointF(5, 6), size));
    struct Case {
        const char* button;
        hud::FaderPanel& panel;
        const char* key;
        int y;
    };
    // The reset places are not all those of a first start: the display goes to 170 instead of 155
    // and the wheel to 200 instead of 100, while the menu's 200 is the same.
    for (const Case& c : {Case{"btnResetHUDPosition", HUD(), "HUDPosition", 170},
                          Case{"btnResetHSLHUDPosition", Wheel(), "HSLHUDPosition", 200},
                          Case{"btnResetDravikMenuPosition", QuickMenu(), "DravikMenuPosition", 200}}) {
        SCOPED_TRACE(c.button);
        Click(Find<QPushButton>(c.button));
        const int x = CentreX(c.panel);
        EXPECT_EQ(c.panel.ScreenFrame().topLeft(), QPointF(x, c.y));
        EXPECT_THAT(InFile(c.key), Optional(QStringLiteral("{X=%1,Y=%2}").arg(x).arg(c.y)));
    }
    EXPECT_EQ(QuickMenu().ScreenFrame().size(), size) << "the menu keeps its size";
}

TEST_F(Preferences, TheQuickMenuIsNeverPlacedSmallerThanItsWindowAllows) {
    struct Case {
        const char* stored;
        QSize placed;
    };
    // A 0 in placed leaves that direction to the minimum. The width of 10 is too small, so the
    // minimum takes its place while the height of 150 is judged by itself; text that is no size
    // leaves both to the minimum.
    for (const Case& c : {Case{"{Width=320,Height=150}", {320, 150}}, Case{"{Width=10,Height=150}", {0, 150}},
                          Case{"no size", {0, 0}}}) {
        SCOPED_TRACE(c.stored);
        Stored({{"DravikMenuSize", c.stored}});
        Start();
        const QSize minimum =
            QuickMenu().Window().minimumSize().expandedTo(QuickMenu().Window().minimumSizeHint());
        EXPECT_EQ(QuickMenu().Window().size(), c.placed.expandedTo(minimum));
        // Checked apart from the comparison, which would also hold if the minimum itself were
        // nothing.
        EXPECT_GT(QuickMenu().Window().width(), 10);
        EXPECT_GT(QuickMenu().Window().height(), 0);
        world.app.reset();
    }
}

TEST_F(Preferences, AtTheSmallestWindowEveryControlShowsItsWholeText) {
    Start();
    MainWindow& window = world.Window();
    window.resize(MainWindow::kMinimumWidth, MainWindow::kMinimumHeight);
    emit window.btnPreferences().Clicked(&window.btnPreferences());
    window.show();
    RunEventsFor(20ms);
    EXPECT_GE(page->height(), page->minimumSizeHint().height());
    EXPECT_GE(page->width(), page->minimumSizeHint().width());
    for (QWidget* control : page->findChildren<QWidget*>()) {
        // Buttons and labels are the controls whose text could be cut off; sliders and plain
        // containers are passed over.
        if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLabel*>(control)) continue;
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_GE(control->width(), control->sizeHint().width());
        // A control may sit inside another one, so its corner is first turned into the page's
        // coordinates.
        EXPECT_TRUE(page->rect().contains(QRect(control->mapTo(page, QPoint()), control->size())));
    }
}

// An option that is off still shows its box, and a choice not taken its circle, against the page.
TEST_F(Preferences, AnOptionThatIsOffStillShowsItsBox) {
    Start();
    MainWindow& window = world.Window();
    emit window.btnPreferences().Clicked(&window.btnPreferences());
    window.show();
    RunEventsFor(20ms);
    // One box and one radio button. The second radio button is taken by its order among the page's
    // children, and the check below makes sure that it is not the chosen one.
    QAbstractButton* off[] = {page->findChild<QCheckBox*>(QStringLiteral("chkInvertMouseWheel")),
                              page->findChildren<QRadioButton*>().at(1)};
    for (QAbstractButton* button : off) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->text().toStdString());
        ASSERT_FALSE(button->isChecked());
        const QImage picture = button->grab().toImage();
        // The top right corner lies away from the indicator and gives the grey of the page behind
        // the button.
        const int ground = qGray(picture.pixel(picture.width() - 1, 0));
        QStyleOptionButton option;
        option.initFrom(button);
        // The style says where it draws the indicator, so the place is not tied to one platform's
        // look.
        const QRect indicator = button->style()->subElementRect(
            qobject_cast<QCheckBox*>(button) ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
            &option, button);
        // Looks at the middle of the empty box, so its filling has to stand out and not just its
        // outline. On a ground of grey 240, the middle must be 219 or darker.
        EXPECT_GT(std::abs(qGray(picture.pixel(indicator.center())) - ground), 20);
    }
}

}  // namespace
}  // namespace pellimor::app::testing
