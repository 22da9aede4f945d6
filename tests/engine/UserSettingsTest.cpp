#include <gmock/gmock.h>

#include <QDir>
#include <QFileInfo>

#include "engine/UserSettings.h"
#include "support/FakeShell.h"
#include "support/QtMatchers.h"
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
    UserSettings Open() { return UserSettings(TableFile(home.paths.SettingsFile, folder), shell); }
    QString File() const { return QString::fromUtf8(TempHome::Read(home.paths.SettingsFile)); }
    void WriteFile(const QString& rows) {
        TempHome::Write(home.paths.SettingsFile,
                        ("<?xml version=\"1.0\"?><Pellimor>" + rows + "</Pellimor>").toUtf8());
    }

    TempHome home;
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
    EXPECT_EQ(shell.alerts[0].informative, "Cannot save settings.");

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
