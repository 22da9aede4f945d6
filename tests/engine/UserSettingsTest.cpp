#include <gmock/gmock.h>

#include <QDir>
#include <QFileInfo>

#include "engine/UserSettings.h"
#include "support/FakeClock.h"
#include "support/FakeShell.h"
#include "support/FileReplacements.h"
#include "support/QtMatchers.h"
#include "support/SystemLocale.h"
#include "support/TempHome.h"

namespace pellimor::engine {
namespace {

using testing::FakeShell;
using testing::HasText;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using testing::TempHome;

class Settings : public ::testing::Test {
  protected:
    UserSettings Open() { return UserSettings(TableFile(home.paths.SettingsFile, folder), shell, clock); }
    QString File() const { return QString::fromUtf8(TempHome::Read(home.paths.SettingsFile)); }
    void WriteFile(const QString& rows) {
        TempHome::Write(home.paths.SettingsFile,
                        ("<?xml version=\"1.0\"?><Pellimor>" + rows + "</Pellimor>").toUtf8());
    }

    TempHome home;
    testing::FakeClock clock;
    FakeShell shell;
    DataFolder folder{home.paths.DataFolder, shell};
};

TEST_F(Settings, AFirstRunWritesAnEmptyFileAndEachFirstReadStoresItsDefault) {
    auto settings = Open();
    EXPECT_TRUE(QFileInfo::exists(home.paths.SettingsFile));
    EXPECT_THAT(File(), Not(HasText("SettingEntry")));

    EXPECT_EQ(settings.Get("HUDNudge", 5), 5);
    EXPECT_THAT(File(), HasText("<Key>HUDNudge</Key>"));
    EXPECT_THAT(File(), HasText("<Value>5</Value>"));

    // The first reader decides: a later reader with another default gets what is stored.
    EXPECT_FALSE(settings.Get("chkRevealPanels", false));
    EXPECT_FALSE(settings.Get("chkRevealPanels", true));
    EXPECT_EQ(Open().Get("HUDNudge", 9), 5);
    EXPECT_THAT(shell.alerts, IsEmpty());
}

TEST_F(Settings, StoresEachKindAsTextThatReadsBack) {
    auto settings = Open();
    settings.Set("Name", "Exposure");
    settings.Set("Count", -12);
    settings.Set("Flag", true);
    settings.Set("Where", IntPoint{10, -20});
    settings.Set("Size", IntSize{300, 200});
    auto reopened = Open();
    EXPECT_EQ(reopened.Get("Name", QString()), "Exposure");
    EXPECT_EQ(reopened.Get("Count", 0), -12);
    EXPECT_TRUE(reopened.Get("Flag", false));
    EXPECT_EQ(reopened.Get("Where", QString()), "{X=10,Y=-20}");
    EXPECT_EQ(reopened.Get("Size", QString()), "{Width=300,Height=200}");
}

TEST_F(Settings, ReadsBooleansWholeNumbersAndEmptyCellsAsTheyAreStored) {
    WriteFile(
        "<SettingEntry><Key>a</Key><Value>tRuE</Value></SettingEntry>"
        "<SettingEntry><Key>b</Key><Value>yes</Value></SettingEntry>"
        "<SettingEntry><Key>c</Key></SettingEntry>"
        "<SettingEntry><Key>n</Key><Value> 42 </Value></SettingEntry>"
        "<SettingEntry><Key>bad</Key><Value>4x</Value></SettingEntry>");
    auto settings = Open();
    EXPECT_TRUE(settings.Get("a", false));
    EXPECT_FALSE(settings.Get("b", true));
    EXPECT_FALSE(settings.Get("c", true));
    EXPECT_EQ(settings.Get("c", "default"), "");
    EXPECT_EQ(settings.Get("c", std::optional<QString>("x")), std::nullopt);
    EXPECT_EQ(settings.Get("n", 0), 42);
    EXPECT_EQ(settings.Get("bad", 7), 7);
}

TEST_F(Settings, WholeNumbersThatALocaleWroteInItsOwnFormReadBack) {
    const std::vector<std::pair<QString, int>> cases{
        {QString::fromUtf16(u"\u061C-\u0661\u0665\u0660"), -150},       // Arabic digits, a letter mark
        {QString::fromUtf16(u"\u200E\u2212\u06F1\u06F5\u06F0"), -150},  // Persian digits, a minus sign
        {QString::fromUtf16(u"\u200E-150"), -150},                      // a left-to-right mark
        {QString::fromUtf16(u"\u0662\u0665"), 25},
        {QStringLiteral("-150"), -150}};
    QString rows;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        rows += QStringLiteral("<SettingEntry><Key>n%1</Key><Value>%2</Value></SettingEntry>")
                    .arg(i)
                    .arg(cases[i].first);
    }
    WriteFile(rows);
    auto settings = Open();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(settings.Get(QStringLiteral("n%1").arg(i), 0), cases[i].second)
            << cases[i].first.toStdString();
}

class SettingsUnderSystemLocale : public Settings, public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingsUnderSystemLocale, ANegativeWholeNumberIsWrittenInTheInvariantFormAndReadsBack) {
    if (!testing::RunsUnderSystemLocale(QString::fromLatin1(GetParam()))) return;
    Open().Set("HUDNudge", -150);
    EXPECT_THAT(File(), HasText("<Value>-150</Value>"));
    EXPECT_EQ(Open().Get("HUDNudge", 0), -150);
}

INSTANTIATE_TEST_SUITE_P(Locales, SettingsUnderSystemLocale,
                         ::testing::ValuesIn(testing::kLocalesWithOtherNumbers), testing::LocaleName);

TEST_F(Settings, FindsKeysWholeAndWithoutRegardToLetterCase) {
    WriteFile(
        "<SettingEntry><Key>Say \"hi\"</Key><Value>1</Value></SettingEntry>"
        "<SettingEntry><Key>dup</Key><Value>first</Value></SettingEntry>"
        "<SettingEntry><Key>DUP</Key><Value>second</Value></SettingEntry>");
    auto settings = Open();
    EXPECT_EQ(settings.Get("say \"HI\"", 0), 1);
    EXPECT_EQ(settings.Get("Say", -1), -1);  // a part of a key is another key
    EXPECT_EQ(settings.Get("Dup", QString()), "first");
    settings.Set("dup", "both");
    EXPECT_EQ(Open().Table().rows.size(), 4u);
    EXPECT_THAT(File(), Not(HasText("second")));
}

TEST_F(Settings, AppendingBuildsATabSeparatedList) {
    auto settings = Open();
    settings.AppendSetting("HiddenMessageIds", -1);
    EXPECT_EQ(settings.Get("HiddenMessageIds", QString()), "-1");
    settings.AppendSetting("HiddenMessageIds", 17);
    EXPECT_EQ(Open().Get("HiddenMessageIds", QString()), "-1\t17");
}

TEST_F(Settings, AnUnreadableFileIsKeptAsideAndANewOneStarted) {
    TempHome::Write(home.paths.SettingsFile, "<Pellimor><SettingEntry><Key>cut off");
    auto settings = Open();
    EXPECT_EQ(TempHome::Read(home.paths.SettingsFile + ".unreadable"),
              "<Pellimor><SettingEntry><Key>cut off");
    EXPECT_TRUE(settings.Get("chkEnableHUD", true));
    EXPECT_THAT(File(), HasText("chkEnableHUD"));
    EXPECT_THAT(shell.alerts, IsEmpty());
}

TEST_F(Settings, AFileThatCanBeNeitherReadNorKeptIsLeftAloneAndSaidSoOnce) {
    QDir().mkpath(home.paths.SettingsFile + "/content");
    auto settings = Open();
    settings.Set("HUDStyle", 2);
    EXPECT_EQ(settings.Get("HUDStyle", 0), 2);  // the change lives on in memory
    EXPECT_TRUE(QFileInfo(home.paths.SettingsFile + "/content").isDir());
    ASSERT_THAT(shell.alerts, SizeIs(1));
    EXPECT_THAT(shell.alerts[0].message, HasText("could not be read"));
}

TEST_F(Settings, FailedWritesAreOneAlertUntilAWriteGoesThroughAndTheChangesReachTheFileThen) {
    auto settings = Open();
    QFile::remove(home.paths.SettingsFile);
    QDir().mkpath(home.paths.SettingsFile + "/content");  // from now on the file cannot be replaced
    settings.Set("HUDStyle", 1);
    settings.Set("HUDStyle", 2);
    EXPECT_EQ(settings.Get("HUDNudge", 3), 3);  // a first read writes as well
    EXPECT_EQ(settings.Get("HUDStyle", 0), 2);
    ASSERT_THAT(shell.alerts, SizeIs(1));
    EXPECT_EQ(shell.alerts[0].message, "Your settings could not be saved.");

    QDir(home.paths.SettingsFile).removeRecursively();
    settings.Set("CompactList", true);
    EXPECT_EQ(Open().Get("HUDStyle", 0), 2);
    EXPECT_EQ(Open().Get("HUDNudge", 0), 3);
    QFile::remove(home.paths.SettingsFile);
    QDir().mkpath(home.paths.SettingsFile + "/content");
    settings.Set("HUDStyle", 0);
    EXPECT_THAT(shell.alerts, SizeIs(2));  // a new failure after a write that went through
}

TEST_F(Settings, StoringTheTextAKeyAlreadyHasLeavesTheFileAsItIs) {
    auto settings = Open();
    settings.Set("HUDStyle", 2);
    QFile::remove(home.paths.SettingsFile);  // so that a write would show
    settings.Set("HUDStyle", 2);
    EXPECT_FALSE(QFileInfo::exists(home.paths.SettingsFile));
    settings.Set("HUDStyle", 3);
    EXPECT_THAT(File(), HasText("<Value>3</Value>"));
}

TEST_F(Settings, TheStepsOfAChangeAreReadAtOnceAndWrittenOnceWhenItSettles) {
    auto settings = Open();
    testing::FileReplacements writes(home.paths.SettingsFile);
    for (int step = 1; step <= 10; ++step) {
        settings.SetWhileChanging("DravikMenuPosition", IntPoint{100, 200 - step});
        settings.SetWhileChanging("DravikMenuSize", IntSize{300, 400 + step});
        clock.Advance(UserSettings::SettlesAfter / 2);
    }
    EXPECT_EQ(settings.Get("DravikMenuSize", QString()), "{Width=300,Height=410}");
    EXPECT_EQ(writes.Count(), 0);
    settings.Settle();
    EXPECT_EQ(writes.Count(), 1);
    EXPECT_THAT(File(), HasText("{X=100,Y=190}"));
    EXPECT_THAT(File(), HasText("{Width=300,Height=410}"));
    settings.Settle();
    clock.Advance(UserSettings::SettlesAfter);
    EXPECT_EQ(writes.Count(), 1) << "nothing was left to write";
}

TEST_F(Settings, AChangeThatNoEndIsToldForIsWrittenAfterAQuietMomentWithTheNextWriteOrAtTheEnd) {
    auto settings = Open();
    testing::FileReplacements writes(home.paths.SettingsFile);
    settings.SetWhileChanging("HUDNudge", 5);
    clock.Advance(UserSettings::SettlesAfter - std::chrono::milliseconds(1));
    EXPECT_EQ(writes.Count(), 0);
    clock.Advance(std::chrono::milliseconds(1));
    EXPECT_EQ(writes.Count(), 1);
    EXPECT_THAT(File(), HasText("<Value>5</Value>"));

    settings.SetWhileChanging("HUDNudge", 10);
    settings.Set("HUDStyle", 2);
    clock.Advance(UserSettings::SettlesAfter);
    EXPECT_EQ(writes.Count(), 2) << "the other setting's write took the change along";
    EXPECT_THAT(File(), HasText("<Value>10</Value>"));

    settings.SetWhileChanging("HUDNudge", 10);  // as it is: nothing to write
    clock.Advance(UserSettings::SettlesAfter);
    EXPECT_EQ(writes.Count(), 2);
    {
        auto ending = Open();
        ending.SetWhileChanging("HUDNudge", 15);
    }
    EXPECT_EQ(Open().Get("HUDNudge", 0), 15);
}

TEST_F(Settings, AfterAFailedWriteTheSameTextIsWrittenAgain) {
    auto settings = Open();
    QFile::remove(home.paths.SettingsFile);
    QDir().mkpath(home.paths.SettingsFile + "/content");
    settings.Set("HUDStyle", 2);
    ASSERT_THAT(shell.alerts, SizeIs(1));
    QDir(home.paths.SettingsFile).removeRecursively();
    settings.Set("HUDStyle", 2);
    EXPECT_THAT(shell.alerts, SizeIs(1));
    EXPECT_THAT(File(), HasText("<Value>2</Value>"));
}

}  // namespace
}  // namespace pellimor::engine
