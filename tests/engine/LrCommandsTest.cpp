/*
 * Covers the command table from its text definitions to the file that keeps the user's keys and
 * steps. ParseDefinitionLine turns a comma-separated line into a record, RecordsFrom does so for
 * the built-in lines, and LrCommands merges the saved rows over those records and writes the
 * result back. Key updates go into the table and reach the records at the next LoadTrovelKeys,
 * while step updates through UpdateField are visible at once. Opening a second LrCommands on the
 * same file stands for a restart and shows what was really saved. Failures to read or write show
 * up as alerts in the fake shell.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "engine/DefinitionLines.h"
#include "engine/LrCommands.h"
#include "support/FakeShell.h"
#include "support/QtMatchers.h"
#include "support/TempHome.h"

namespace pellimor::engine {
namespace {

using ::testing::Contains;
using testing::HasText;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using testing::TempHome;

// Dereferences the parsed optional without a test, so pass only text that is a number.
Decimal D(const char* text) {
    return *Decimal::Parse(QString::fromLatin1(text));
}

TEST(DefinitionLine, FillsEveryFieldOfARecord) {
    // The fields in order are parameter, caption, key, colour name, step, shift step, then two
    // numbers and a format word that together make NumberInfo; a tenth, the kind of key, is absent
    // here and becomes Parameter. DEC.2 gives two decimals and not a whole number, and 5.00
    // compares equal to 5.
    const auto record = LrCommands::ParseDefinitionLine("Exposure,Exposure,E,Gold,0.10,0.01,0.01,5.00,DEC.2");
    EXPECT_EQ(record.LrParam, "Exposure");
    EXPECT_EQ(record.Caption, "Exposure");
    EXPECT_EQ(record.DravikKey, "E");
    EXPECT_EQ(record.DisplayColor, (Rgba{255, 215, 0, 255}));
    EXPECT_TRUE(record.DeltaChange.IsIdenticalTo(D("0.10")));
    EXPECT_TRUE(record.DefaultDeltaChangeShift.IsIdenticalTo(D("0.01")));
    EXPECT_EQ(record.NumberInfo, (GetNumberInfoStruct{D("0.01"), D("5"), false, 2}));
    EXPECT_EQ(record.KeyType, DravikKeyTypes::Parameter);
    EXPECT_EQ(record.IncreaseKey, "");
    EXPECT_EQ(record.DecreaseKey, "");
}

TEST(DefinitionLine, FallsBackFieldByField) {
    // The colour for a record whose colour field is missing or blank. A name that is not known,
    // which includes gold in small letters, gives no colour at all.
    constexpr Rgba kAmber{200, 135, 0, 240};
    struct Case {
        const char* line;
        std::optional<Rgba> colour;
        const char* step;
        const char* shiftStep;
        const char* defaultStep;
        GetNumberInfoStruct format;
        DravikKeyTypes kind;
    };
    // What a record holds when its number format cannot be read: one bad part, such as the x in
    // place of 150 in the last case, empties all of it, the good 1 included.
    const GetNumberInfoStruct none{};
    // In the fourth case the shift step is x: both steps become 0, but the default step keeps the
    // 2 that was read before it. The fifth shows that a step may be negative and have blanks
    // around it. The sixth shows that the kind of key is matched by exact letters, so wheelgray
    // falls back to Parameter, and the last that the kind is still read after a bad number.
    const std::vector<Case> cases{
        {"Tint,Tint", kAmber, "0", "0", "0", none, DravikKeyTypes::Parameter},
        {"Tint,Tint,, ,2,1,1,150,INTEGER",
         kAmber,
         "2",
         "1",
         "2",
         {D("1"), D("150"), true, 0},
         DravikKeyTypes::Parameter},
        {"Tint,Tint,,gold,2,1,1,150,integer",
         std::nullopt,
         "2",
         "1",
         "2",
         {D("1"), D("150"), true, 0},
         DravikKeyTypes::Parameter},
        {"Tint,Tint,,NoSuchColour,2,x,1,150,DEC2", std::nullopt, "0", "0", "2", none,
         DravikKeyTypes::Parameter},
        {"Tint,Tint,,Transparent, -2 ,1,1,150,INTEGER,WheelGray",
         Rgba{255, 255, 255, 255},
         "-2",
         "1",
         "-2",
         {D("1"), D("150"), true, 0},
         DravikKeyTypes::WheelGray},
        {"Tint,Tint,,,2,1,1,150,INTEGER,wheelgray",
         kAmber,
         "2",
         "1",
         "2",
         {D("1"), D("150"), true, 0},
         DravikKeyTypes::Parameter},
        {"Tint,Tint,,,2,1,1,x,INTEGER,MenuKey", kAmber, "2", "1", "2", none, DravikKeyTypes::MenuKey},
    };
    for (const Case& c : cases) {
        const auto record = LrCommands::ParseDefinitionLine(QString::fromLatin1(c.line));
        EXPECT_EQ(record.DisplayColor, c.colour) << c.line;
        EXPECT_EQ(record.DeltaChange, D(c.step)) << c.line;
        EXPECT_EQ(record.DeltaChangeShift, D(c.shiftStep)) << c.line;
        EXPECT_EQ(record.DefaultDeltaChange, D(c.defaultStep)) << c.line;
        EXPECT_EQ(record.NumberInfo, c.format) << c.line;
        EXPECT_EQ(record.KeyType, c.kind) << c.line;
    }
    // A step that is no number ends the reading of both: the shift step's default is not read either.
    const auto unread = LrCommands::ParseDefinitionLine(QStringLiteral("Tint,Tint,,,x,1,1,150,INTEGER"));
    EXPECT_EQ(unread.DeltaChangeShift, D("0"));
    EXPECT_EQ(unread.DefaultDeltaChange, D("0"));
    EXPECT_EQ(unread.DefaultDeltaChangeShift, D("0"));
}

TEST(BuiltInTable, HoldsTheSpecialRecordsAndTheMapsTargets) {
    const auto records = LrCommands::RecordsFrom(definitions::DefinitionLines());
    // No line is dropped on the way, not even a section marker, so a line's index is also its
    // record's index and the checks below may use fixed positions.
    ASSERT_EQ(records.size(), definitions::DefinitionLines().size());
    EXPECT_TRUE(records[0].LrParam.startsWith(definitions::SectionMarker));
    EXPECT_EQ(records[1].LrParam, LrCommands::DravikMenuKeyParam());
    EXPECT_EQ(records[1].KeyType, DravikKeyTypes::MenuKey);
    EXPECT_EQ(records[2].LrParam, LrCommands::ActionDravikKeyParam());
    EXPECT_EQ(records[2].KeyType, DravikKeyTypes::ActionKey);
    std::vector<QString> params;
    for (const TrovelKey& record : records)
        params.push_back(record.LrParam);
    testing::FakeShell shell;
    const QTemporaryDir dir;
    DataFolder folder(dir.path(), shell);
    const LrCommands commands(TableFile(dir.filePath("keys.xml"), folder), shell);
    for (const HSLmap& band : commands.HSLRows()) {
        EXPECT_THAT(params, Contains(band.BandParam));
        EXPECT_EQ(band.BandName.size(), band.BandParam.size() + 3);
    }
    for (const localBrushMap& local : commands.BrushRows()) {
        EXPECT_THAT(params, Contains(local.Param));
    }
    EXPECT_EQ(commands.CurrentParam, "Exposure");
    EXPECT_THAT(params, Contains(commands.CurrentParam));
    for (const TrovelKey& record : records) {
        EXPECT_EQ(record.IncreaseKey, "");
        EXPECT_EQ(record.DecreaseKey, "");
    }
}

class CommandTable : public ::testing::Test {
  protected:
    // Each call builds a new table from the file on disk, as a restart would, and may also write
    // that file.
    LrCommands Open() { return LrCommands(TableFile(home.paths.CommandsFile, folder), shell); }
    QString File() const { return QString::fromUtf8(TempHome::Read(home.paths.CommandsFile)); }
    std::size_t Lines() const { return definitions::DefinitionLines().size(); }
    static QString Row(const QString& cells) { return "<TrovelKey>" + cells + "</TrovelKey>"; }
    void WriteFile(const QString& rows) {
        TempHome::Write(home.paths.CommandsFile,
                        ("<?xml version=\"1.0\"?><Pellimor>" + rows + "</Pellimor>").toUtf8());
    }
    static QString Steps(const char* step, const char* shift) {
        return QStringLiteral("<DeltaChange>%1</DeltaChange><DeltaChangeShift>%2</DeltaChangeShift>")
            .arg(QString::fromLatin1(step), QString::fromLatin1(shift));
    }

    TempHome home;
    testing::FakeShell shell;
    DataFolder folder{home.paths.DataFolder, shell};
};

TEST_F(CommandTable, AFirstStartWritesOneRowPerDefinition) {
    const auto commands = Open();
    EXPECT_EQ(commands.TrovelKeys().size(), Lines());
    // A second object is needed here: the first holds its rows in memory and would pass without a
    // file.
    const auto reread = Open();
    EXPECT_EQ(reread.Table().rows.size(), Lines());
    EXPECT_EQ(File().count("<TrovelKey>"), static_cast<qsizetype>(Lines()));
    EXPECT_THAT(File(), HasText("<LrParam>Exposure</LrParam>"));
    EXPECT_THAT(shell.alerts, IsEmpty());
}

TEST_F(CommandTable, MergesTheUsersKeysAndStepsOverTheDefinitions) {
    // Three rules meet in these four rows: a caption in the file is ignored, of two Contrast rows
    // the later is used, and a row whose parameter has no definition is left out and also vanishes
    // from the rewritten file.
    WriteFile(
        Row("<LrParam>Exposure</LrParam><BoundKey>X</BoundKey>" + Steps("0.25", "0.05") +
            "<IncreaseKey>F5</IncreaseKey><DecreaseKey>F6</DecreaseKey><CaptionText>Ignored</CaptionText>") +
        Row("<LrParam>Contrast</LrParam>" + Steps("3", "1")) +
        Row("<LrParam>Contrast</LrParam><BoundKey>Y</BoundKey>" + Steps("4", "2")) +
        Row("<LrParam>NoLongerThere</LrParam><BoundKey>Z</BoundKey>" + Steps("1", "1")));
    const auto commands = Open();
    const auto exposure = commands.GetKeyByLrParam("Exposure");
    ASSERT_TRUE(exposure);
    EXPECT_EQ(exposure->DravikKey, "X");
    EXPECT_EQ(exposure->Caption, "Exposure");
    EXPECT_TRUE(exposure->DeltaChange.IsIdenticalTo(D("0.25")));
    // F6 is the decrease key, so the lookup covers both hot keys of a record.
    EXPECT_EQ(commands.HotKeyExists("F6")->LrParam, "Exposure");
    EXPECT_EQ(commands.GetKeyByLrParam("Contrast")->DravikKey, "Y");  // the later row wins
    EXPECT_EQ(commands.GetKeyByLrParam("Contrast")->DeltaChange, D("4"));
    EXPECT_THAT(File(), Not(HasText("NoLongerThere")));
    EXPECT_EQ(File().count("<TrovelKey>"), static_cast<qsizetype>(Lines()));
    EXPECT_THAT(File(), HasText("<DeltaChange>0.25</DeltaChange>"));
    EXPECT_THAT(shell.alerts, IsEmpty());
}

TEST_F(CommandTable, AFileWithAStepMissingIsKeptAsideAndTheDefaultsTakeItsPlace) {
    // DeltaChangeShift is missing. One such row discards the whole file, so the binding X is not
    // taken over either.
    WriteFile(Row("<LrParam>Exposure</LrParam><BoundKey>X</BoundKey><DeltaChange>1</DeltaChange>"));
    const QByteArray damaged = TempHome::Read(home.paths.CommandsFile);
    const auto commands = Open();
    ASSERT_THAT(shell.alerts, SizeIs(1));
    EXPECT_EQ(shell.alerts[0].informative, "Load error");
    EXPECT_THAT(shell.alerts[0].message, HasText("Key bindings could not be read, defaults are set: "));
    EXPECT_THAT(shell.alerts[0].message, HasText("DravikKey.xml.unreadable"));
    EXPECT_EQ(TempHome::Read(home.paths.CommandsFile + ".unreadable"), damaged);
    EXPECT_NE(commands.GetKeyByLrParam("Exposure")->DravikKey, "X");
    EXPECT_EQ(File().count("<TrovelKey>"), static_cast<qsizetype>(Lines()));
}

TEST_F(CommandTable, ARowWithoutABindingLeavesTheRecordUnbound) {
    // An absent BoundKey counts as no binding; the default E from the definitions is not filled
    // in.
    WriteFile(Row("<LrParam>Exposure</LrParam>" + Steps("1", "0.5")));
    EXPECT_EQ(Open().GetKeyByLrParam("Exposure")->DravikKey, "");
}

TEST_F(CommandTable, RestoringDefaultsReturnsTheBindingsAndKeepsHotKeysAndSteps) {
    auto commands = Open();
    const QString actionDefault = *commands.ActionDravikKey();
    commands.UpdateDravikKey(LrCommands::ActionDravikKeyParam(), "F9");
    commands.UpdateIncreaseKey("exposure", "F5");  // rows are found without regard to letter case
    commands.UpdateField("Exposure", LrCommands::StepColumn, "0.3");
    // Needed before the restore: key updates are only in the table until a load brings them into
    // the records, as the check on the next line confirms.
    commands.LoadTrovelKeys();
    ASSERT_EQ(commands.ActionDravikKey(), "F9");

    EXPECT_TRUE(commands.LoadDefaultTrovelKeys());
    EXPECT_EQ(commands.ActionDravikKey(), actionDefault);
    EXPECT_EQ(commands.GetKeyByLrParam("Exposure")->IncreaseKey, "F5");
    EXPECT_EQ(commands.GetKeyByLrParam("Exposure")->DeltaChange, D("0.3"));
    const auto reopened = Open();
    EXPECT_EQ(reopened.ActionDravikKey(), actionDefault);
    EXPECT_EQ(reopened.GetKeyByLrParam("Exposure")->IncreaseKey, "F5");
}

TEST_F(CommandTable, RestoringWithoutAFileSetsTheDefaultsAndWritesThem) {
    auto commands = Open();
    commands.UpdateDravikKey("Exposure", "F9");
    commands.UpdateIncreaseKey("Exposure", "F5");
    commands.LoadTrovelKeys();
    // With the file gone, F5 can come only from what this object holds in memory, and the restore
    // has to carry it into the new file.
    QFile::remove(home.paths.CommandsFile);
    EXPECT_TRUE(commands.LoadDefaultTrovelKeys());
    EXPECT_EQ(commands.GetKeyByLrParam("Exposure")->DravikKey, "E");
    EXPECT_EQ(Open().GetKeyByLrParam("Exposure")->DravikKey, "E");
    EXPECT_EQ(Open().GetKeyByLrParam("Exposure")->IncreaseKey, "F5");
    EXPECT_THAT(shell.alerts, IsEmpty());
}

TEST_F(CommandTable, ARestoreThatCannotBeWrittenHoldsForTheRunLeavesTheFileAndSaysSo) {
    auto commands = Open();
    commands.UpdateDravikKey("Exposure", "F9");
    commands.LoadTrovelKeys();
    const QString path = home.paths.CommandsFile;
    // The real file is moved off first to free its name for a folder. The subfolder inside makes
    // it a folder that is not empty.
    QFile::rename(path, path + ".moved");
    QDir().mkpath(path + "/content");  // stands where the file should be: the write fails
    EXPECT_TRUE(commands.LoadDefaultTrovelKeys());
    EXPECT_EQ(commands.GetKeyByLrParam("Exposure")->DravikKey, "E");
    // The load must not bring F9 back: after a failed write the defaults held in memory count, and
    // the folder standing in the file's place is not reported as unreadable.
    commands.LoadTrovelKeys();
    EXPECT_EQ(commands.GetKeyByLrParam("Exposure")->DravikKey, "E");
    EXPECT_TRUE(QFileInfo(path + "/content").isDir());
    ASSERT_THAT(shell.alerts, SizeIs(1));
    EXPECT_THAT(shell.alerts[0].message, HasText("default keys"));
    EXPECT_THAT(shell.alerts[0].message + shell.alerts[0].informative, Not(HasText("could not be read")));
}

TEST_F(CommandTable, WhereNoFileCanBeWrittenEveryChangeHoldsForTheRun) {
    struct Case {
        const char* story;
        QString folder;
        QString file;
        const char* told;
    };
    // A file where the folder should be: the folder cannot be made. /proc takes no new file, for any user.
    TempHome::Write(home.Path() + "/Library", "a file");
    const std::vector<Case> cases{
        {"a folder that cannot be made", home.paths.DataFolder, home.paths.CommandsFile, "could not be made"},
        {"a folder that takes no file", QStringLiteral("/proc"),
         QStringLiteral("/proc/pellimor-DravikKey.xml"), "could not be saved"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        testing::FakeShell told;
        DataFolder unwritable(c.folder, told);
        LrCommands commands(TableFile(c.file, unwritable), told);
        ASSERT_THAT(told.alerts, SizeIs(1));
        EXPECT_THAT(told.alerts[0].message, HasText(c.told));

        commands.UpdateDravikKey("Exposure", "F7");
        commands.UpdateIncreaseKey("Exposure", "F5");
        commands.UpdateField("Exposure", LrCommands::StepColumn, "0.3");
        commands.LoadTrovelKeys();
        EXPECT_EQ(commands.DravikKeyExists("F7")->LrParam, "Exposure");
        EXPECT_EQ(commands.HotKeyExists("F5")->LrParam, "Exposure");
        EXPECT_EQ(commands.GetKeyByLrParam("Exposure")->DeltaChange, D("0.3"));
        // Still one: the three updates could not be saved either, yet the user is not told again
        // for each of them.
        EXPECT_THAT(told.alerts, SizeIs(1));

        EXPECT_TRUE(commands.LoadDefaultTrovelKeys());
        commands.LoadTrovelKeys();
        EXPECT_EQ(commands.GetKeyByLrParam("Exposure")->DravikKey, "E");
        EXPECT_EQ(commands.GetKeyByLrParam("Exposure")->IncreaseKey, "F5");
        EXPECT_EQ(commands.GetKeyByLrParam("Exposure")->DeltaChange, D("0.3"));
        // A failed restore does get its own alert, the second and last; hot keys and steps survive
        // it as they do when the file can be written.
        ASSERT_THAT(told.alerts, SizeIs(2));
        EXPECT_THAT(told.alerts[1].message, HasText("default keys"));
        EXPECT_FALSE(QFileInfo::exists(c.file));
    }
}

TEST_F(CommandTable, BindingUpdatesReachTheRecordsAtTheNextLoad) {
    auto commands = Open();
    commands.UpdateDravikKey("Exposure", "F7");
    EXPECT_NE(commands.GetKeyByLrParam("Exposure")->DravikKey, "F7");
    commands.LoadTrovelKeys();
    EXPECT_EQ(commands.DravikKeyExists("F7")->LrParam, "Exposure");
    commands.UpdateDecreaseKey("Exposure", "F8");
    commands.LoadTrovelKeys();
    const auto hot = commands.HotKeyExists("F8");
    ASSERT_TRUE(hot);
    EXPECT_NE(hot->IncreaseKey, "F8");  // the keyboard tap reads this as a decrease key
}

TEST_F(CommandTable, StepsAreStoredAtOnceInTheUsersNumberFormat) {
    auto commands = Open();
    commands.UpdateField("Exposure", LrCommands::ShiftStepColumn, "0.02");
    // No load in between: unlike keys, a step goes to the record and to the file in the same call.
    EXPECT_TRUE(commands.GetKeyByLrParam("Exposure")->DeltaChangeShift.IsIdenticalTo(D("0.02")));
    EXPECT_THAT(File(), HasText("<DeltaChangeShift>0.02</DeltaChangeShift>"));

    // Both bad updates, a text that is no number and an unknown column, must leave the file byte
    // for byte as it is, each with one alert that names the column.
    const QByteArray before = TempHome::Read(home.paths.CommandsFile);
    commands.UpdateField("Exposure", LrCommands::StepColumn, "a lot");
    commands.UpdateField("Exposure", "NoSuchColumn", "1");
    ASSERT_THAT(shell.alerts, SizeIs(2));
    EXPECT_EQ(shell.alerts[0].informative, "Error");
    EXPECT_EQ(shell.alerts[0].message, "This step could not be stored: DeltaChange");
    EXPECT_EQ(shell.alerts[1].message, "This step could not be stored: NoSuchColumn");
    EXPECT_EQ(TempHome::Read(home.paths.CommandsFile), before);
}

TEST_F(CommandTable, HotKeysCountOnlyAloneOrWithShift) {
    auto commands = Open();
    commands.UpdateIncreaseKey("Exposure", "F5");
    commands.LoadTrovelKeys();
    EXPECT_TRUE(commands.IsHotKey("F5", ModifierKeyTypes::None));
    EXPECT_TRUE(commands.IsHotKey("F5", ModifierKeyTypes::Shift));
    EXPECT_FALSE(commands.IsHotKey("F5", ModifierKeyTypes::Command));
    EXPECT_FALSE(commands.IsHotKey("F5", ModifierKeyTypes::ActionKey));
    // The key must match as well as the modifier: F6 is bound to nothing here, so it is no hot key
    // even alone.
    EXPECT_FALSE(commands.IsHotKey("F6", ModifierKeyTypes::None));
}

TEST_F(CommandTable, TranslatesBandAndLocalParameters) {
    const auto commands = Open();
    EXPECT_EQ(commands.GetKeyByLrParam("NoSuchParam"), std::nullopt);
    const HSLmap& fifth = commands.HSLRows()[4];
    // A parameter of a band's option is traced back to its band: the row gives BandParam and that
    // gives the record. Exposure belongs to no band and yields nothing.
    EXPECT_EQ(commands.GetHSLKey(fifth.Option2Param)->LrParam, fifth.BandParam);
    EXPECT_EQ(commands.GetHSLKey("Exposure"), std::nullopt);
    EXPECT_EQ(commands.GetHSLbyParam("HSLRed")->Option3Param, "GrayMixerRed");
    EXPECT_EQ(commands.GetLocalBrushbyParam("Exposure"), "local_Exposure");
    EXPECT_EQ(commands.GetLocalBrushbyParam("Vignette"), std::nullopt);
    // Blanks around the name do not hinder the lookup. The result is a pointer, so it is checked
    // before the next line reads through it.
    ASSERT_NE(commands.GetLocalBrushMapping("  local_Exposure "), nullptr);
    EXPECT_EQ(commands.GetLocalBrushMapping("  local_Exposure ")->Caption, "Local Exposure");
}

}  // namespace
}  // namespace pellimor::engine
