#include <gmock/gmock.h>

#include "engine/Globals.h"
#include "support/FakeClock.h"
#include "support/FakeDesktop.h"
#include "support/FakeShell.h"
#include "support/QtMatchers.h"
#include "support/TempHome.h"

namespace pellimor::engine {
namespace {

using namespace std::chrono_literals;
using platform::KeyEvent;
using platform::KeyEventType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class GlobalsTest : public ::testing::Test {
  protected:
    platform::ProcessId LaunchLr() { return desktop.Launch(Globals::LrProcessName, Globals::LrAppName); }
    // What was posted, as (key, flags, type) for short comparisons.
    std::vector<std::tuple<KeyCode, std::uint64_t, KeyEventType>> Posted() const {
        std::vector<std::tuple<KeyCode, std::uint64_t, KeyEventType>> posted;
        for (const KeyEvent& event : desktop.posted)
            posted.emplace_back(event.key, event.flags, event.type);
        return posted;
    }

    testing::TempHome home;
    testing::FakeClock clock;
    testing::FakeDesktop desktop{clock};
    testing::FakeShell shell;
    DataFolder folder{home.paths.DataFolder, shell};
    UserSettings settings{TableFile(home.paths.SettingsFile, folder), shell, clock};
    SyntheticKeys syntheticKeys{clock};
    std::vector<QString> diagnostics;
    Globals globals{home.paths,
                    QStringLiteral(" 1.2.3\n"),
                    {desktop.AsDesktop(), clock, shell, settings, syntheticKeys,
                     [this](const QString& line) { diagnostics.push_back(line); }}};
};

constexpr std::uint64_t kCommand = platform::kCommandFlag;
constexpr std::uint64_t kShift = platform::kShiftFlag;
constexpr std::uint64_t kOption = platform::kOptionFlag;

TEST_F(GlobalsTest, PostsAShortcutAsAKeyDownWithItsModifiersAndAKeyUpWithout) {
    const KeyCode z = 6;
    for (const char* keys : {"^+z", "^+Z", "z^+"}) {
        desktop.posted.clear();
        ASSERT_TRUE(globals.MacSendShortCut(QString::fromLatin1(keys))) << keys;
        EXPECT_THAT(Posted(), ElementsAre(std::tuple(z, kCommand | kShift, KeyEventType::KeyDown),
                                          std::tuple(z, 0u, KeyEventType::KeyUp)))
            << keys;
        EXPECT_TRUE(syntheticKeys.PassIfExpected(desktop.posted[0]));
        EXPECT_TRUE(syntheticKeys.PassIfExpected(desktop.posted[1]));
        EXPECT_FALSE(syntheticKeys.IsExpecting());
    }
}

TEST_F(GlobalsTest, NamesTheKeyOfEachShortcutCharacter) {
    const std::vector<std::tuple<const char*, KeyCode, std::uint64_t>> cases{
        {"%'", 39, kOption},  // the apostrophe and the backslash by their names
        {"\\", 42, 0},
        {"^1", 18, kCommand},  // a digit posts its own key, not the letter key with that
                               // code
        {"0", 29, 0},
        {"^,", 43, kCommand},
        {"+]", 30, kShift},
        {"ab", 11, 0},  // the last key character wins
    };
    for (const auto& [keys, key, flags] : cases) {
        desktop.posted.clear();
        ASSERT_TRUE(globals.MacSendShortCut(QString::fromUtf8(keys))) << keys;
        EXPECT_THAT(Posted(), ElementsAre(std::tuple(key, flags, KeyEventType::KeyDown),
                                          std::tuple(key, 0u, KeyEventType::KeyUp)))
            << keys;
    }
}

TEST_F(GlobalsTest, AShortcutWithACharacterThatNamesNoKeyPostsNothing) {
    EXPECT_FALSE(globals.MacSendShortCut(QStringLiteral("^é")));
    EXPECT_FALSE(globals.MacSendShortCut(QStringLiteral("a ")));
    EXPECT_THAT(desktop.posted, IsEmpty());
    EXPECT_FALSE(syntheticKeys.IsExpecting());
}

TEST_F(GlobalsTest, SendsShortcutsOnlyWhileLrRunsAndTheTextHasKeys) {
    EXPECT_FALSE(globals.SendShortcutToLr(QStringLiteral("^z")));
    EXPECT_THAT(desktop.posted, IsEmpty());
    LaunchLr();
    EXPECT_FALSE(globals.SendShortcutToLr(QString()));
    EXPECT_FALSE(globals.SendShortcutToLr(QStringLiteral("^é")));
    EXPECT_THAT(desktop.posted, IsEmpty());
    EXPECT_TRUE(globals.SendShortcutToLr(QStringLiteral("^z")));
    EXPECT_THAT(desktop.posted, SizeIs(2));
}

TEST_F(GlobalsTest, BringsTheLastLrProcessToTheFront) {
    globals.SetFocusToLr();
    EXPECT_THAT(desktop.activations, IsEmpty());
    LaunchLr();
    const auto second = LaunchLr();
    globals.SetFocusToLr();
    EXPECT_THAT(desktop.activations, ElementsAre(second));
}

TEST_F(GlobalsTest, AsksWhoHasTheFocusAtMostEvery650Milliseconds) {
    desktop.BringToFront(LaunchLr());
    EXPECT_FALSE(globals.LrHasFocus());  // the cache starts false and fresh
    clock.Advance(650ms);
    EXPECT_FALSE(globals.LrHasFocus());
    EXPECT_EQ(desktop.frontmostQueries, 0);
    clock.Advance(1ms);
    EXPECT_TRUE(globals.LrHasFocus());
    EXPECT_EQ(desktop.frontmostQueries, 1);

    const auto other = desktop.Launch(QStringLiteral("Mail"), QStringLiteral("Mail"));
    desktop.BringToFront(other);
    clock.Advance(300ms);
    EXPECT_TRUE(globals.LrHasFocus());
    clock.Advance(400ms);
    EXPECT_FALSE(globals.LrHasFocus());
    EXPECT_EQ(desktop.frontmostQueries, 2);
}

TEST_F(GlobalsTest, WithNoFrontmostApplicationItSaysNoAndAsksAgainNextTime) {
    desktop.BringToFront(LaunchLr());
    globals.LrHasFocus();
    clock.Advance(700ms);
    ASSERT_TRUE(globals.LrHasFocus());
    desktop.frontmost.reset();
    clock.Advance(700ms);
    EXPECT_FALSE(globals.LrHasFocus());
    EXPECT_FALSE(globals.LrHasFocus());
    EXPECT_EQ(desktop.frontmostQueries, 3);
}

TEST_F(GlobalsTest, ReadsStoredPointsAndSizes) {
    const std::vector<std::tuple<const char*, int, int>> cases{
        {"{X=10,Y=20}", 10, 20}, {"{X=10, Y=20}", 10, 20},     {"X=10,Y=20", 10, 20},
        {"{X=5}", 5, 0},         {"{X=1.5,Y=2}", 0, 0},        {"", 0, 0},
        {"{X=-3,Y=x}", -3, 0},   {"{X=9999999999,Y=1}", 0, 0}, {"{Width=300,Height=200}", 300, 200},
    };
    for (const auto& [text, first, second] : cases) {
        EXPECT_EQ(Globals::ConvertStringToPoint(QString::fromLatin1(text)), (IntPoint{first, second}))
            << text;
        EXPECT_EQ(Globals::ConvertStringToSize(QString::fromLatin1(text)), (IntSize{first, second})) << text;
    }
}

TEST_F(GlobalsTest, AsksYesOrNoAndTakesOnlyTheSecondButtonAsConsent) {
    shell.answers = {false, true};
    EXPECT_FALSE(globals.ShowMsg("Title", "Take the key?", true));
    EXPECT_TRUE(globals.ShowMsg("Title", "Take the key?", true));
    EXPECT_FALSE(globals.ShowMsg("Title", "Just saying", false));
    ASSERT_THAT(shell.alerts, SizeIs(3));
    EXPECT_FALSE(shell.alerts[2].question);
    EXPECT_EQ(shell.alerts[2].informative, "Title");
    EXPECT_EQ(shell.alerts[2].message, "Just saying");
}

TEST_F(GlobalsTest, ShowsNoMessageThatTheUserHid) {
    globals.ShowHTMLMsg(Globals::WelcomeMessageId, "Welcome", "<p>Hi</p>", true);
    settings.AppendSetting(QStringLiteral("HiddenMessageIds"), 7);
    settings.AppendSetting(QStringLiteral("HiddenMessageIds"), Globals::WelcomeMessageId);
    globals.ShowHTMLMsg(Globals::WelcomeMessageId, "Welcome", "<p>Hi</p>", true);
    globals.ShowHTMLMsg(7, "News", "<p>New</p>", false);
    globals.ShowHTMLMsg(17, "More news", "<p>Newer</p>", false);
    ASSERT_THAT(shell.messages, SizeIs(2));
    EXPECT_EQ(shell.messages[0].id, -1);
    EXPECT_TRUE(shell.messages[0].showCheckBox);
    EXPECT_EQ(shell.messages[1].id, 17);
}

TEST_F(GlobalsTest, TitlesKeysAsTheKeyboardShowsThem) {
    EXPECT_EQ(globals.ProperKeyTitle("A"), "A");
    EXPECT_EQ(globals.ProperKeyTitle("Tab"), "Tab");
    EXPECT_EQ(globals.ProperKeyTitle("NoSuchKey"), "NoSuchKey");
    desktop.layoutOverrides[0] = {platform::KeyLayout::Text::Status::Ok, u"q"};  // another layout
    EXPECT_EQ(globals.ProperKeyTitle("A"), "Q");
    desktop.layoutOverrides[0] = {platform::KeyLayout::Text::Status::Ok, u""};
    EXPECT_EQ(globals.ProperKeyTitle("A"), "Key0");
}

TEST_F(GlobalsTest, AlertsNameAKeyThatHasNoTitleInWords) {
    EXPECT_EQ(globals.ProperKeyTitle("VolumeUp"), "Key72");  // what its field shows
    EXPECT_EQ(globals.KeyInWords("VolumeUp"), "Volume Up");
    EXPECT_EQ(globals.KeyInWords("A"), "A");
    EXPECT_EQ(globals.KeyInWords("Tab"), "Tab");
    EXPECT_EQ(globals.KeyInWords("NoSuchKey"), "NoSuchKey");
}

TEST_F(GlobalsTest, NamesAPresetByTheLastPieceOfItsPath) {
    EXPECT_EQ(Globals::GetPresetName(std::nullopt), std::nullopt);
    EXPECT_EQ(Globals::GetPresetName(QStringLiteral("Warm")), "Warm");
    EXPECT_EQ(Globals::GetPresetName(QStringLiteral("Colour/Film/Warm")), "Warm");
    EXPECT_EQ(Globals::GetPresetName(QStringLiteral("Colour/")), "");
}

TEST_F(GlobalsTest, KnowsWhereItsFilesAreAndWhatItIs) {
    EXPECT_TRUE(
        globals.Paths().SettingsFile.endsWith("/Library/Application Support/PellimorApp/UserSettings.xml"));
    EXPECT_TRUE(globals.Paths().CommandsFile.endsWith("/PellimorApp/DravikKey.xml"));
    EXPECT_TRUE(globals.Paths().ActionKeysFile.endsWith("/PellimorApp/ActionKey.xml"));
    EXPECT_EQ(globals.info().AppVersion, "1.2.3");
    EXPECT_EQ(globals.info().OS.size(), 3);
    EXPECT_EQ(globals.CurrentModule, Globals::ActiveModule);
}

}  // namespace
}  // namespace pellimor::engine
