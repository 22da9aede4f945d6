#include <gmock/gmock.h>

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "engine/ActionClass.h"
#include "engine/LrCommands.h"
#include "engine/TableFile.h"
#include "engine/UserSettings.h"
#include "support/FakeClock.h"
#include "support/FakeShell.h"
#include "support/FileSizeLimit.h"
#include "support/QtMatchers.h"
#include "support/TempHome.h"

namespace pellimor::engine {
namespace {

using testing::FakeShell;
using testing::HasText;
using ::testing::SizeIs;
using testing::TempHome;

class TableFileTest : public ::testing::Test {
  protected:
    DataTable Table() const {
        DataTable table(QStringLiteral("Entry"), {{QStringLiteral("Name")}, {QStringLiteral("Part"), true}});
        Row row = table.NewRow();
        row[0] = QStringLiteral("a <b> & \"c\"");
        row[1] = RecordFields{{QStringLiteral("X"), QStringLiteral("1")}, {QStringLiteral("Y"), QString()}};
        table.rows.push_back(row);
        table.rows.push_back(table.NewRow());
        return table;
    }
    QString Path() const { return home.paths.DataFolder + QStringLiteral("/Table.xml"); }

    TempHome home;
    FakeShell shell;
    DataFolder folder{home.paths.DataFolder, shell};
};

TEST_F(TableFileTest, WritesRowsThatReadBackTheSame) {
    TableFile file(Path(), folder);
    const DataTable table = Table();
    ASSERT_EQ(file.Save(table).status, TableFile::SaveStatus::Written);
    const auto loaded = file.Load(table);
    ASSERT_EQ(loaded.status, TableFile::LoadStatus::Loaded);
    EXPECT_EQ(loaded.rows, table.rows);
    EXPECT_THAT(QString::fromUtf8(TempHome::Read(Path())), HasText("<Pellimor>"));
}

TEST_F(TableFileTest, ReadsByElementNameAndPassesOverTheRest) {
    TempHome::Write(Path(),
                    "<?xml version=\"1.0\"?><Root><Other/><Entry><Unknown>x</Unknown><Name>n</Name>"
                    "</Entry></Root>");
    const auto loaded = TableFile(Path(), folder).Load(Table());
    ASSERT_EQ(loaded.status, TableFile::LoadStatus::Loaded);
    ASSERT_THAT(loaded.rows, SizeIs(1));
    EXPECT_EQ(TextOf(loaded.rows[0][0]), "n");
    EXPECT_FALSE(loaded.rows[0][1]);
}

TEST_F(TableFileTest, CutOffEmptyAndBinaryFilesAreUnreadable) {
    for (const QByteArray& bytes :
         {QByteArray("<Root><Entry><Name>n</Na"), QByteArray(), QByteArray("\x00\x01\xff\xfe garbage", 13),
          QByteArray("<Root><Entry><Name>n<b/></Name></Entry></Root>")}) {
        TempHome::Write(Path(), bytes);
        EXPECT_EQ(TableFile(Path(), folder).Load(Table()).status, TableFile::LoadStatus::Unreadable)
            << bytes.toStdString();
    }
}

TEST_F(TableFileTest, KeepsAnUnreadableFileAsideUnderAFreeName) {
    TableFile file(Path(), folder);
    TempHome::Write(Path(), "first damaged file");
    TempHome::Write(Path() + ".unreadable", "kept before");
    const auto keptAs = file.KeepAside();
    ASSERT_TRUE(keptAs);
    EXPECT_EQ(*keptAs, Path() + ".unreadable2");
    EXPECT_EQ(TempHome::Read(*keptAs), "first damaged file");
    EXPECT_EQ(TempHome::Read(Path() + ".unreadable"), "kept before");
    EXPECT_EQ(file.Save(Table()).status, TableFile::SaveStatus::Written);
}

TEST_F(TableFileTest, AFileThatCannotBeKeptAsideIsNeverOverwritten) {
    QDir().mkpath(Path());  // a folder where the file should be: it can neither be read nor copied
    TableFile file(Path(), folder);
    EXPECT_EQ(file.Load(Table()).status, TableFile::LoadStatus::Unreadable);
    EXPECT_FALSE(file.KeepAside());
    EXPECT_EQ(file.Save(Table()).status, TableFile::SaveStatus::MemoryOnly);
    EXPECT_TRUE(QFileInfo(Path()).isDir());
}

TEST_F(TableFileTest, AFailedWriteIsReportedAndLeavesWhatStoodThereWhole) {
    // A folder with content where the file should be: the finished write cannot take its place.
    TempHome::Write(Path() + "/inside", "untouched");
    const auto saved = TableFile(Path(), folder).Save(Table());
    EXPECT_EQ(saved.status, TableFile::SaveStatus::Failed);
    EXPECT_EQ(saved.error, qt_error_string(EISDIR));
    EXPECT_EQ(TempHome::Read(Path() + "/inside"), "untouched");
    EXPECT_THAT(QDir(home.paths.DataFolder).entryList(QDir::Files),
                ::testing::IsEmpty());  // no temporary left
}

TEST_F(TableFileTest, AWriteCutShortByAFullDiskIsReportedAndLeavesTheOldFileWhole) {
    TableFile file(Path(), folder);
    DataTable table = Table();
    ASSERT_EQ(file.Save(table).status, TableFile::SaveStatus::Written);
    const QByteArray before = TempHome::Read(Path());
    table.rows.push_back(table.rows.front());
    TableFile::Saved saved;
    {
        testing::FileSizeLimit full(before.size());
        saved = file.Save(table);
    }
    EXPECT_EQ(saved.status, TableFile::SaveStatus::Failed);
    EXPECT_EQ(saved.error, qt_error_string(EFBIG)) << "the system's reason";
    EXPECT_EQ(TempHome::Read(Path()), before);
    EXPECT_THAT(QDir(home.paths.DataFolder).entryList(QDir::Files), ::testing::SizeIs(1));
}

// Whether a file can be changed at all, for any user: an immutable file, which even root cannot replace.
bool SetImmutable(const QString& path, bool immutable) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    int flags = 0;
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return done;
}

TEST_F(TableFileTest, AFileThatMayNotBeChangedIsReportedInTheSystemsWords) {
    TableFile file(Path(), folder);
    ASSERT_EQ(file.Save(Table()).status, TableFile::SaveStatus::Written);
    if (!SetImmutable(Path(), true)) GTEST_SKIP() << "this file system or user cannot make a file immutable";
    const auto saved = file.Save(Table());
    SetImmutable(Path(), false);
    EXPECT_EQ(saved.status, TableFile::SaveStatus::Failed);
    EXPECT_EQ(saved.error, qt_error_string(EPERM));
}

TEST_F(TableFileTest, TextThatTheWriterCannotWriteIsAFailedWriteAndLeavesTheOldFileWhole) {
    TableFile file(Path(), folder);
    ASSERT_EQ(file.Save(Table()).status, TableFile::SaveStatus::Written);
    const QByteArray before = TempHome::Read(Path());
    // A lone half of a surrogate pair has no UTF-8 form, and a control character none in XML.
    for (const QChar character : {QChar(0xD800), QChar(0x01)}) {
        DataTable table = Table();
        table.rows[1][0] = QStringLiteral("name ") + character;
        const auto saved = file.Save(table);
        EXPECT_EQ(saved.status, TableFile::SaveStatus::Failed) << int{character.unicode()};
        EXPECT_FALSE(saved.error.isEmpty());
        EXPECT_EQ(TempHome::Read(Path()), before);
    }
    EXPECT_THAT(QDir(home.paths.DataFolder).entryList(QDir::Files), SizeIs(1));
}

TEST_F(TableFileTest, AFolderThatCannotBeMadeIsReportedOnceAndTheTableStaysInMemory) {
    TempHome::Write(home.Path() + "/Library", "a file where a folder should be");
    TableFile first(Path(), folder);
    TableFile second(home.paths.DataFolder + "/Other.xml", folder);
    EXPECT_EQ(first.Save(Table()).status, TableFile::SaveStatus::MemoryOnly);
    EXPECT_EQ(second.Save(Table()).status, TableFile::SaveStatus::MemoryOnly);
    EXPECT_EQ(first.Save(Table()).status, TableFile::SaveStatus::MemoryOnly);
    ASSERT_THAT(shell.alerts, SizeIs(1));
    EXPECT_THAT(shell.alerts[0].message, HasText("could not be made"));
}

// Each of the three stores on its first start in a folder that exists and takes no new file, for any user.
TEST(SaveFailure, TheThreeStoresSayItInOneWordingWithTheFolderTheReasonAndHowLongChangesHold) {
    TempHome home;
    testing::FakeClock clock;
    FakeShell quiet;
    DataFolder homeFolder(home.paths.DataFolder, quiet);
    LrCommands commands(TableFile(home.paths.CommandsFile, homeFolder), quiet);
    struct Case {
        const char* what;
        std::function<void(TableFile, FakeShell&)> open;  // a first start writes the store's file
    };
    const std::vector<Case> cases{
        {"settings", [&](TableFile file, FakeShell& shell) { UserSettings(std::move(file), shell, clock); }},
        {"key bindings and step values",
         [](TableFile file, FakeShell& shell) { LrCommands(std::move(file), shell); }},
        {"action keys",
         [&](TableFile file, FakeShell& shell) { ActionClass(std::move(file), commands, shell); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeShell shell;
        DataFolder unwritable(QStringLiteral("/proc"), shell);
        c.open(TableFile(QStringLiteral("/proc/pellimor-store.xml"), unwritable), shell);
        ASSERT_THAT(shell.alerts, SizeIs(1));
        EXPECT_EQ(shell.alerts[0].message, QStringLiteral("Your %1 could not be saved.").arg(c.what));
        EXPECT_EQ(shell.alerts[0].informative,
                  QStringLiteral("Pellimor could not write its file in /proc: %1. Your changes hold until "
                                 "Pellimor quits.")
                      .arg(qt_error_string(ENOENT)));
    }
}

}  // namespace
}  // namespace pellimor::engine
