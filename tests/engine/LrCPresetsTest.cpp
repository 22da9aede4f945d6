/*
 * Drives the preset requests and the pushed settings through local ports, while a fake clock
 * stands in for time. A request goes out on the send side; its caller is called back by the
 * arriving list, by a 2500 ms timeout or, when the receive side is down, from the event loop. The
 * tests hand the lists to LrCPresets directly instead of sending them through the reply port, so
 * order and timing are exact. Settings behave differently: they are sent only while the receive
 * side is connected.
 */
#include <gmock/gmock.h>

#include <QLocale>

#include <chrono>
#include <memory>

#include "engine/Link.h"
#include "engine/LrCPresets.h"
#include "engine/UserSettings.h"
#include "support/FakeClock.h"
#include "support/FakeShell.h"
#include "support/Loopback.h"
#include "support/QtMatchers.h"
#include "support/TempHome.h"

namespace pellimor::engine {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::Eventually;
using testing::FakeClock;
using ::testing::IsEmpty;
using testing::PluginPort;
using testing::RunEventsFor;

// The plug-in's two ports, with the send side always connected and the receive side as the test says.
class PluginLink : public ::testing::Test {
  protected:
    PluginLink() {
        tx.ConnectTXSocket(commands.Port());
        EXPECT_TRUE(Eventually([&] { return tx.Connected(); }));
    }
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    void ConnectReceiveSide() {
        rx.ConnectRXSocket(replies.Port());
        ASSERT_TRUE(Eventually([&] { return rx.Connected(); }));
    }

    PluginPort commands;
    PluginPort replies;
    FakeClock clock;
    lrSocketTX tx;
    lrSocketRX rx{clock};
};

class Presets : public PluginLink {
  protected:
    // The callback holds a reference to the counter, so the counter must live until no callback
    // can still come.
    std::function<void()> Counting(int& calls) {
        return [&calls] { ++calls; };
    }

    LrCPresets presets{tx, rx, clock};
};

TEST_F(Presets, WithTheReceiveLinkDownTheRequestsGoOutAndTheCallerGoesOnAtOnce) {
    int all = 0;
    int masking = 0;
    presets.GetAll(Counting(all));
    presets.GetMaskingPresets(Counting(masking));
    EXPECT_EQ(all + masking, 0);  // not from inside the request: from the event loop
    EXPECT_FALSE(presets.WaitingForAll());
    EXPECT_FALSE(presets.WaitingForMasking());

    // GetAll sends two lines, masking first, and GetMaskingPresets sends its own third line even
    // though the same list has just been asked for.
    EXPECT_THAT(commands.WaitForLines(3),
                ElementsAre("fetch-masking-presets", "fetch-develop-presets", "fetch-masking-presets"));
    ASSERT_TRUE(Eventually([&] { return all == 1 && masking == 1; }));
    clock.Advance(3s);
    RunEventsFor(20ms);
    EXPECT_EQ(all, 1);
    EXPECT_EQ(masking, 1);
}

TEST_F(Presets, TheDevelopListEndsTheWaitForAll) {
    ConnectReceiveSide();
    int all = 0;
    presets.GetAll(Counting(all));
    clock.Advance(1s);
    presets.CompletedMaskingPresets(MaskingPresetsReply{{"Soft skin"}});
    EXPECT_EQ(all, 0);
    EXPECT_TRUE(presets.WaitingForAll());

    const std::vector<DevelopPreset> list{{"Colour", "Vivid", "uuid-1"}, {"B&W", "Antique", "uuid-2"}};
    presets.CompletedAll(DevelopPresetsReply{list});
    EXPECT_EQ(all, 1);
    EXPECT_FALSE(presets.WaitingForAll());
    EXPECT_EQ(presets.DevelopPresets(), list);  // in the order of arrival
    EXPECT_THAT(presets.MaskingPresets(), ElementsAre("Soft skin"));

    clock.Advance(3s);
    EXPECT_EQ(all, 1);
    EXPECT_THAT(commands.WaitForLines(2), ElementsAre("fetch-masking-presets", "fetch-develop-presets"));
}

TEST_F(Presets, WithoutAReplyEachCallerGoesOn2500msAfterItsOwnRequest) {
    ConnectReceiveSide();
    // A list may arrive with nobody waiting; it is stored, and the end of the test checks that the
    // later timeouts left it alone.
    presets.CompletedAll(DevelopPresetsReply{{{"Colour", "Vivid", "uuid-1"}}});
    int first = 0;
    int second = 0;
    presets.GetAll(Counting(first));
    clock.Advance(1000ms);
    presets.GetAll(Counting(second));

    // The first request was made at 0 ms and ends at 2500, the second at 1000 and ends at 3500:
    // the clock goes 1000, 2499, 2500, 3500.
    clock.Advance(1499ms);
    EXPECT_EQ(first, 0);
    clock.Advance(1ms);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    clock.Advance(1000ms);
    EXPECT_EQ(second, 1);

    clock.Advance(5s);
    EXPECT_EQ(first + second, 2);
    EXPECT_TRUE(presets.WaitingForAll());  // the lists hold what they held
    EXPECT_EQ(presets.DevelopPresets(), (std::vector<DevelopPreset>{{"Colour", "Vivid", "uuid-1"}}));
}

TEST_F(Presets, OneListAnswersEveryCallerThatWaitsForIt) {
    ConnectReceiveSide();
    int first = 0;
    int second = 0;
    int again = 0;
    presets.GetMaskingPresets(Counting(first));
    clock.Advance(1s);
    presets.GetMaskingPresets([&] {
        ++second;
        presets.GetMaskingPresets(Counting(again));  // asking again from the answer starts a new wait
    });

    presets.CompletedMaskingPresets(MaskingPresetsReply{{"Soft skin"}});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(again, 0);
    EXPECT_TRUE(presets.WaitingForMasking());

    // The renewed wait began when the list came in, so its own 2500 ms are counted from there, not
    // from the first request.
    clock.Advance(2500ms);
    EXPECT_EQ(again, 1);
    EXPECT_EQ(first + second, 2);
}

TEST_F(Presets, MaskingNamesAreSortedAsTheUsersLanguageSortsThem) {
    // The default locale belongs to the whole process; the destructor puts it back even when an
    // assertion ends the test early.
    struct LocaleGuard {
        QLocale previous;
        ~LocaleGuard() { QLocale::setDefault(previous); }
    } guard;
    const MaskingPresetsReply reply{{"Zebra", QString::fromUtf8("\u00D6l"), "apple", "Banana"}};

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    presets.CompletedMaskingPresets(reply);
    EXPECT_THAT(presets.MaskingPresets(),
                ElementsAre("apple", "Banana", QString::fromUtf8("\u00D6l"), "Zebra"));

    // Swedish places Ö after Z, English next to O. The same reply gives four names again, not
    // eight, so a new list replaces the old one.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    presets.CompletedMaskingPresets(reply);
    EXPECT_THAT(presets.MaskingPresets(),
                ElementsAre("apple", "Banana", "Zebra", QString::fromUtf8("\u00D6l")));
}

TEST_F(PluginLink, ARequestThatOutlivesItsPresetsCallsNobody) {
    int calls = 0;
    auto presets = std::make_unique<LrCPresets>(tx, rx, clock);
    presets->GetAll([&] { ++calls; });  // posted, since no reply can come
    presets.reset();
    RunEventsFor(20ms);

    ConnectReceiveSide();
    presets = std::make_unique<LrCPresets>(tx, rx, clock);
    presets->GetMaskingPresets([&] { ++calls; });  // waiting for the list
    presets.reset();
    clock.Advance(3s);
    EXPECT_EQ(calls, 0);
}

class PluginSettings : public PluginLink {
  protected:
    testing::TempHome home;
    testing::FakeShell shell;
    // Members are built in the order of declaration: the folder needs home and shell, the settings
    // need the folder, the plug-in needs the settings.
    DataFolder folder{home.paths.DataFolder, shell};
    UserSettings settings{TableFile(home.paths.SettingsFile, folder), shell, clock};
    LrCSettings plugin{tx, rx, settings};

    void PushAll() {
        plugin.UpdatePluginRevealPanels();
        plugin.UpdatePluginConstrainCrop();
        plugin.SetPresetsInCatalogFlagInPlugin();
    }
};

TEST_F(PluginSettings, EachIsPushedWithItsDefaultOnlyWhileTheReceiveLinkIsUp) {
    // The send side is connected here, so it is the missing receive side alone that holds the
    // pushes back.
    PushAll();
    RunEventsFor(30ms);
    EXPECT_THAT(commands.TakeLines(), IsEmpty());

    ConnectReceiveSide();
    PushAll();
    EXPECT_THAT(commands.WaitForLines(3),
                ElementsAre("set reveal-panels: 1", "set constrain-crop: 1", "set presets-catalogue: 0"));

    settings.Set("chkRevealPanels", false);
    settings.Set("chkContrainCrop", false);
    settings.Set("chkPresetsInCatalog", true);
    PushAll();
    EXPECT_THAT(commands.WaitForLines(3),
                ElementsAre("set reveal-panels: 0", "set constrain-crop: 0", "set presets-catalogue: 1"));
    EXPECT_THAT(shell.alerts, IsEmpty());
}

}  // namespace
}  // namespace pellimor::engine
