/*
 * Checks how the table of action keys behaves in memory, in its XML file and in the alerts it
 * raises. A test starts from a temporary home, either with no file, so that the store makes its
 * starters, or with rows written by hand. It then changes the store through its methods and often
 * opens a second store on the same path, because that one can know only what reached the disk.
 * Alerts collect in a fake shell, where their number and wording can be compared.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QFileInfo>

#include "engine/ActionClass.h"
#include "engine/LrCommands.h"
#include "support/FakeShell.h"
#include "support/FileSizeLimit.h"
#include "support/QtMatchers.h"
#include "support/TempHome.h"

namespace pellimor::engine {
namespace {

using ::testing::ElementsAre;
using testing::FileSizeLimit;
using testing::HasText;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using testing::TempHome;

// In the rows written below, the ModifierKey cell holds these as numbers: 0 is read as None and 1
// as the action key.
constexpr auto kNone = ModifierKeyTypes::None;
constexpr auto kActionKey = ModifierKeyTypes::ActionKey;
constexpr auto kShift = ModifierKeyTypes::Shift;

// Builds an action of the function kind. Where one is passed to Remove or as the old action of
// Replace, its command is just "anything", since the row is found by key and modifier.
Action FunctionAction(const char* key, ModifierKeyTypes modifier, const char* command) {
    Action action;
    action.Key = QString::fromLatin1(key);
    action.Modifier = modifier;
    action.Kind = ActionTypes::LrFunction;
    action.Function = {QStringLiteral("Run ") + command, QString::fromLatin1(command), false};
    return action;
}

// Gives a test its own home folder, shell and command table, and the helpers that write the file
// and open stores on it.
class ActionStore : public ::testing::Test {
  protected:
    // Builds a new store from the file at each call. A change seen through a second Open() was
    // therefore saved, while one seen through the first store may exist in memory alone.
    ActionClass Open() { return ActionClass(TableFile(home.paths.ActionKeysFile, folder), commands, shell); }
    // Has to run before Open(), or be followed by LoadShortcuts(), for a store to see the rows. A
    // test that skips it gets a first start, as there is then no file.
    void WriteFile(const QString& rows) {
        TempHome::Write(home.paths.ActionKeysFile,
                        ("<?xml version=\"1.0\"?><Pellimor>" + rows + "</Pellimor>").toUtf8());
    }
    static QString Row(const QString& cells) { return "<ActionKey>" + cells + "</ActionKey>"; }
    // The extra cells go before the key, so a test can vary the modifier cells while the rest of
    // the row stays equal. Kind 30 is the function kind, and reset-all is the command the lookups
    // expect back.
    static QString FunctionRow(const QString& key, const QString& extra) {
        return Row(extra + "<BoundKey>" + key +
                   "</BoundKey><Kind>30</Kind><LrFunction><Name>Reset</Name><Command>reset-all</Command>"
                   "<Local>false</Local></LrFunction>");
    }
    // Collects what is left of the enumeration, not necessarily the whole table: it does not call
    // Reset() first, so a second call straight after gives an empty list.
    std::vector<Action> Pass(ActionClass& store) {
        std::vector<Action> seen;
        // Taken by reference because the position belongs to the store; a copy would move on its
        // own and leave the store's position behind.
        auto& actions = store.GetEnumerator();
        while (actions.MoveNext())
            seen.push_back(*actions.Current());
        return seen;
    }

    // The order of these members matters, as they are built from top to bottom: the folder needs
    // the paths and the shell, and the commands need the folder.
    TempHome home;
    testing::FakeShell shell;
    DataFolder folder{home.paths.DataFolder, shell};
    LrCommands commands{TableFile(home.paths.CommandsFile, folder), shell};
};

TEST_F(ActionStore, AFirstStartGetsThreeStarterActionsHeldWithTheActionKey) {
    auto store = Open();
    const auto shortcut = store.GetAction(ActionClass::StarterShortcutKey, kActionKey);
    ASSERT_TRUE(shortcut);
    EXPECT_EQ(shortcut->Kind, ActionTypes::KeyboardShortcut);
    // Compared with the catalogue's own row, so a change of the catalogue does not need a second
    // change here.
    EXPECT_EQ(shortcut->Shortcut, catalogue::KeyboardShortCuts()[catalogue::kStarterShortcutRow]);
    const auto gradient = store.GetAction(ActionClass::StarterMaskingKeyA, kActionKey);
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->Masking,
              (MaskingPreset{MaskingToolTypes::LinearGradient, ActionClass::StarterMaskingPresetA}));
    const auto brush = Open().GetAction(ActionClass::StarterMaskingKeyB, kActionKey);  // also in the file
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->Masking, (MaskingPreset{MaskingToolTypes::Brush, ActionClass::StarterMaskingPresetB}));
    // By now the file has been opened again twice, so a count of 3 also shows that starters are
    // not added to a table that already has rows.
    EXPECT_EQ(Open().RowCount(), 3);
    EXPECT_THAT(shell.alerts, IsEmpty());
}

// The rows have no ModifierKey cell. A flag of true gives None, false gives the action key, and a
// row with neither cell gets the action key too, so C does not start to fire on a bare key press.
TEST_F(ActionStore, FillsAMissingModifierFromTheLegacyFlag) {
    WriteFile(FunctionRow("A", "<FiresWithoutHoldKey>true</FiresWithoutHoldKey>") +
              FunctionRow("B", "<FiresWithoutHoldKey>false</FiresWithoutHoldKey>") + FunctionRow("C", ""));
    auto store = Open();
    EXPECT_TRUE(store.IsAction("A", kNone));
    EXPECT_TRUE(store.IsAction("B", kActionKey));
    EXPECT_TRUE(store.IsAction("C", kActionKey));
    EXPECT_FALSE(store.IsAction("C", kNone));
    EXPECT_EQ(store.RowCount(), 3);
}

// The first two rows are the same in each cell and become one. The third has the same key,
// modifier and command but one cell more, so it stays: three rows written, two kept.
TEST_F(ActionStore, CollapsesRowsEqualInEveryCellAndKeepsThoseThatDiffer) {
    WriteFile(
        FunctionRow("A", "<ModifierKey>0</ModifierKey>") + FunctionRow("A", "<ModifierKey>0</ModifierKey>") +
        FunctionRow("A", "<FiresWithoutHoldKey>false</FiresWithoutHoldKey><ModifierKey>0</ModifierKey>"));
    EXPECT_EQ(Open().RowCount(), 2);
}

// Written as Z, M, A and enumerated as M, A, Z: the masking row of kind 5 comes out first, and the
// two functions follow one another, with A before Z. Tool 30 reads back as the radial gradient.
TEST_F(ActionStore, KeepsEachKindTogetherInItsList) {
    WriteFile(FunctionRow("Z", "<ModifierKey>1</ModifierKey>") +
              Row("<BoundKey>M</BoundKey><ModifierKey>1</ModifierKey><Kind>5</Kind>"
                  "<MaskingPreset><Tool>30</Tool><Preset>Soft light</Preset></MaskingPreset>") +
              FunctionRow("A", "<ModifierKey>1</ModifierKey>"));
    auto store = Open();
    const auto seen = Pass(store);
    ASSERT_THAT(seen, SizeIs(3));
    EXPECT_EQ(seen[0].Kind, ActionTypes::MaskingTool);
    EXPECT_EQ(seen[0].Masking,
              (MaskingPreset{MaskingToolTypes::RadialGradient, QStringLiteral("Soft light")}));
    EXPECT_EQ(seen[1].Key, "A");
    EXPECT_EQ(seen[2].Key, "Z");
}

// Three of the damaged rows share the key K with the good one and stand before it. A lookup that
// settled for the first row with the right key would miss the good row.
TEST_F(ActionStore, RowsDamagedByHandAreNoActionAndDisturbNoOther) {
    WriteFile(Row("<BoundKey>K</BoundKey><ModifierKey>1</ModifierKey>") +                 // no kind
              Row("<BoundKey>K</BoundKey><ModifierKey>1</ModifierKey><Kind>20</Kind>") +  // no shortcut
              Row("<BoundKey>K</BoundKey><ModifierKey>x</ModifierKey><Kind>30</Kind>") +  // no modifier
              Row("<BoundKey>M</BoundKey><ModifierKey>1</ModifierKey><Kind>5</Kind>"
                  "<MaskingPreset><Tool>55</Tool><Preset>p</Preset></MaskingPreset>") +  // no tool
              Row("<BoundKey>Q</BoundKey><ModifierKey>1</ModifierKey><Kind>0</Kind>") +
              FunctionRow("K", "<ModifierKey>1</ModifierKey>"));
    auto store = Open();
    // A row that makes no sense is passed over in silence; the alert is for a file that cannot be
    // parsed.
    EXPECT_THAT(shell.alerts, IsEmpty());
    const auto action = store.GetAction("K", kActionKey);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->Function.Command, "reset-all");
    EXPECT_FALSE(store.IsAction("M", kActionKey));
    EXPECT_FALSE(store.GetAction("Q", kActionKey));
    // Six rows were written and one is an action: the enumeration must leave out the same rows as
    // the lookups do.
    EXPECT_THAT(Pass(store), SizeIs(1));
}

TEST_F(ActionStore, AddsAndRemovesByKeyAndModifier) {
    auto store = Open();
    // Two actions may share a key and modifier; Add does not refuse the second, and the lookup
    // answers with the one added first.
    store.Add(FunctionAction("F", kShift, "flag-pick"));
    store.Add(FunctionAction("F", kShift, "flag-reject"));
    store.Add(FunctionAction("F", kNone, "flag-none"));
    EXPECT_EQ(store.GetAction("F", kShift)->Function.Command, "flag-pick");  // the first of two
    EXPECT_TRUE(store.IsNoModifierActionKey("F"));
    // Takes out both F rows held with Shift, whatever their commands. The F without a modifier has
    // to survive, which shows that the modifier counts in the match.
    store.Remove(FunctionAction("F", kShift, "anything"));
    auto reopened = Open();
    EXPECT_FALSE(reopened.IsAction("F", kShift));
    EXPECT_TRUE(reopened.IsAction("F", kNone));
    EXPECT_FALSE(
        reopened.IsNoModifierActionKey(ActionClass::StarterShortcutKey));  // held with the action key
}

TEST_F(ActionStore, ReplacesAnActionInItsPlaceAndOnlyIt) {
    auto store = Open();
    store.Add(FunctionAction("F", kShift, "flag-pick"));
    store.Add(FunctionAction("G", kNone, "flag-reject"));
    // The old action is named by key and modifier, while the new one may differ in both. G stands
    // by to show that an unrelated row is not touched.
    store.Replace(FunctionAction("F", kShift, "anything"), FunctionAction("H", kNone, "flag-unflag"));
    auto reopened = Open();
    EXPECT_FALSE(reopened.IsAction("F", kShift));
    EXPECT_EQ(reopened.GetAction("H", kNone)->Function.Command, "flag-unflag");
    EXPECT_TRUE(reopened.IsAction("G", kNone));
    // Three starters, F and G made five rows; putting H in for F leaves five. A replacement that
    // added without removing would give six.
    EXPECT_EQ(reopened.RowCount(), 5);  // the three starters, G and H
    EXPECT_THAT(shell.alerts, IsEmpty());
}

// Replacing must be a single save. Were it a removal saved first and an addition saved second, the
// shorter file would fit under the limit, the longer one would not, and the old action would be
// gone from the disk.
TEST_F(ActionStore, AReplacementThatCannotBeWrittenLeavesTheOldActionInTheFile) {
    auto store = Open();
    store.Add(FunctionAction("F", kShift, "flag-pick"));
    const QByteArray before = TempHome::Read(home.paths.ActionKeysFile);
    {
        // The file may not grow: the longer replacement cannot be written, the file without the old
        // action could.
        FileSizeLimit limit(before.size());
        store.Replace(FunctionAction("F", kShift, "anything"),
                      FunctionAction("F", kShift, "flag-pick-and-move-to-the-next-photo"));
    }
    EXPECT_EQ(TempHome::Read(home.paths.ActionKeysFile), before);
    EXPECT_EQ(Open().GetAction("F", kShift)->Function.Command, "flag-pick");
    // One failed replacement gives one alert, not one for the removal and one for the addition.
    ASSERT_THAT(shell.alerts, SizeIs(1));
    EXPECT_THAT(shell.alerts[0].message, HasText("could not be saved"));
}

TEST_F(ActionStore, CountsTheActionKeyItselfAsTakenButNeverAsAnAction) {
    auto store = Open();
    const QString actionKey = *commands.ActionDravikKey();
    // With an empty key the loop below would prove nothing about the action key, so the test stops
    // here.
    ASSERT_FALSE(actionKey.isEmpty());
    for (auto modifier : {kNone, kActionKey, kShift, ModifierKeyTypes::Command}) {
        // No row binds this key, yet it counts as taken under each of the four modifiers, which
        // keeps it from being offered for an action. IsAction looks at the rows and so says no.
        EXPECT_TRUE(store.Exists(actionKey, modifier));
        EXPECT_FALSE(store.IsAction(actionKey, modifier));
    }
    // J is bound to nothing, which shows that Exists does not simply say yes.
    EXPECT_FALSE(store.Exists("J", kNone));
}

// The first pass leaves the position at the end, so the second finds nothing. Add puts it back to
// the start, as Reset does, and the next pass sees four rows instead of just the new one.
TEST_F(ActionStore, AnEnumerationRunsOnceUntilTheStoreIsResetOrChanged) {
    auto store = Open();
    EXPECT_THAT(Pass(store), SizeIs(3));
    EXPECT_THAT(Pass(store), IsEmpty());
    store.Add(FunctionAction("G", kNone, "go"));
    const auto seen = Pass(store);
    ASSERT_THAT(seen, SizeIs(4));
    EXPECT_EQ(seen.back().Key, "G");
    store.Reset();
    EXPECT_THAT(Pass(store), SizeIs(4));
}

TEST_F(ActionStore, AskingForAPositionOutsideTheTableIsAnAlertAndNoAction) {
    auto store = Open();
    // The number is a position in the table, not a key. The starters fill positions 0 to 2, so 7
    // lies beyond them; the caller gets an empty result and the user one alert.
    EXPECT_FALSE(store.GetAction(7));
    ASSERT_THAT(shell.alerts, SizeIs(1));
    EXPECT_EQ(shell.alerts[0].informative, "Invalid entry");
}

TEST_F(ActionStore, RenamesAKeyInEveryRow) {
    auto store = Open();
    // Changes the key and leaves the modifier: R must answer under the action key, as the old key
    // did. Both checks open the file anew, so the new name has been saved.
    store.Update(ActionClass::StarterMaskingKeyA, "R");
    EXPECT_TRUE(Open().IsAction("R", kActionKey));
    EXPECT_FALSE(Open().IsAction(ActionClass::StarterMaskingKeyA, kActionKey));
}

// The same store is asked before and after each change, so an answer remembered from before the
// change would come out wrong here.
TEST_F(ActionStore, AnswersForTheKeysAsTheyAreAfterEveryChange) {
    auto store = Open();
    EXPECT_FALSE(store.IsAction("G", kNone));
    store.Add(FunctionAction("G", kNone, "go"));
    EXPECT_TRUE(store.IsAction("G", kNone));
    store.Update("G", "H");
    EXPECT_FALSE(store.IsAction("G", kNone));
    EXPECT_TRUE(store.IsAction("H", kNone));
    store.Remove(FunctionAction("H", kNone, "anything"));
    EXPECT_FALSE(store.IsAction("H", kNone));
    // The file changes behind the store's back. LoadShortcuts has to drop the rows in memory as
    // well as read the new one, which is why the starter is gone afterwards.
    WriteFile(FunctionRow("K", "<ModifierKey>0</ModifierKey>"));
    store.LoadShortcuts();
    EXPECT_TRUE(store.IsAction("K", kNone));
    EXPECT_FALSE(store.IsAction(ActionClass::StarterMaskingKeyA, kActionKey));
}

TEST_F(ActionStore, AnUnreadableFileIsKeptAsideNamedInTheAlertAndReplacedByTheStarters) {
    // The XML breaks off inside a cell, so the file as a whole cannot be parsed, unlike one with
    // odd cells in sound rows.
    TempHome::Write(home.paths.ActionKeysFile, "<Pellimor><ActionKey><BoundKey>A");
    auto store = Open();
    ASSERT_THAT(shell.alerts, SizeIs(1));
    EXPECT_EQ(shell.alerts[0].informative, "Corrupted");
    EXPECT_THAT(shell.alerts[0].message, HasText("ActionKey.xml.unreadable"));
    // The bytes are kept unchanged under the new name, so that the user can still recover rows by
    // hand.
    EXPECT_EQ(TempHome::Read(home.paths.ActionKeysFile + ".unreadable"), "<Pellimor><ActionKey><BoundKey>A");
    EXPECT_EQ(Open().RowCount(), 3);
}

TEST_F(ActionStore, AFailedWriteIsAnAlertAndTheProgramGoesOn) {
    auto store = Open();
    QFile::remove(home.paths.ActionKeysFile);
    // A folder with something in it now has the file's name, so the path can neither be opened for
    // writing nor be replaced by a renamed file. The file has to go first, or the folder could not
    // be made.
    QDir().mkpath(home.paths.ActionKeysFile + "/content");
    store.Add(FunctionAction("W", kNone, "write"));
    // The action works for this run even though it could not be saved.
    EXPECT_TRUE(store.IsAction("W", kNone));
    ASSERT_THAT(shell.alerts, SizeIs(1));
    // The bold line is the program's own sentence; the system's reason stands below it.
    EXPECT_EQ(shell.alerts[0].message, "Your action keys could not be saved.");
    EXPECT_FALSE(shell.alerts[0].informative.isEmpty());
    EXPECT_THAT(shell.alerts[0].informative, Not(HasText("could not be saved")));
}

TEST_F(ActionStore, AnActionWhoseTextCannotBeWrittenLeavesTheFileReadableAndAsItWas) {
    auto store = Open();
    const QByteArray before = TempHome::Read(home.paths.ActionKeysFile);
    Action broken = FunctionAction("W", kNone, "write");
    broken.Function.Name = QStringLiteral("Write ") + QChar(0xDC00);  // half of a surrogate pair
    store.Add(broken);
    // Text that fails halfway must not leave half a file, so the bytes are compared, and the
    // reopened store must still find its three rows.
    EXPECT_EQ(TempHome::Read(home.paths.ActionKeysFile), before);
    EXPECT_EQ(Open().RowCount(), 3);
    ASSERT_THAT(shell.alerts, SizeIs(1));
    EXPECT_EQ(shell.alerts[0].message, "Your action keys could not be saved.");
}

TEST_F(ActionStore, AFirstStartThatCannotWriteItsFileSaysSoOnceAndKeepsTheStarters) {
    // A folder that exists and takes no new file, for any user.
    DataFolder readOnly(QStringLiteral("/proc"), shell);
    // Built by hand instead of with Open(), because the path has to lie in the folder that takes
    // no file.
    ActionClass store(TableFile(QStringLiteral("/proc/pellimor-ActionKey.xml"), readOnly), commands, shell);
    EXPECT_EQ(store.RowCount(), 3);
    ASSERT_THAT(shell.alerts, SizeIs(1));
    EXPECT_EQ(shell.alerts[0].message, "Your action keys could not be saved.");
    EXPECT_THAT(shell.alerts[0].informative, HasText("hold until Pellimor quits"));
    store.Add(FunctionAction("W", kNone, "write"));
    EXPECT_TRUE(store.IsAction("W", kNone));
    // The second failed save stays silent: the first alert has already said that changes hold
    // until the program quits. After a start that could write, a failed save does raise an alert.
    EXPECT_THAT(shell.alerts, SizeIs(1));
}

// The shortcut's name is still set when the kind becomes DevelopPreset, so the text must follow
// Kind and not whichever member happens to be filled. A kind of None has no name to add.
TEST(ActionText, NamesTheActionByItsKind) {
    Action action;
    action.Kind = ActionTypes::KeyboardShortcut;
    action.Shortcut.Name = QStringLiteral("Undo");
    EXPECT_EQ(action.ToString(), "Keyboard shortcut - Undo");
    action.Kind = ActionTypes::DevelopPreset;
    action.Preset.Name = QStringLiteral("Warm");
    EXPECT_EQ(action.ToString(), "Develop preset - Warm");
    action.Kind = ActionTypes::None;
    EXPECT_EQ(action.ToString(), "Action");
}

TEST(ModifierLabels, OneCharacterForEachModifierAndNoneOtherwise) {
    EXPECT_EQ(ModKeyDescriptions::GetLabel(ModifierKeyTypes::None), "");
    // 6 is one past the last modifier; a value outside the enum gives an empty label, as None
    // does.
    EXPECT_EQ(ModKeyDescriptions::GetLabel(static_cast<ModifierKeyTypes>(6)), "");
    for (int value = 1; value <= 5; ++value) {
        EXPECT_EQ(ModKeyDescriptions::GetLabel(static_cast<ModifierKeyTypes>(value)).size(), 1) << value;
    }
    EXPECT_EQ(ModKeyDescriptions::GetLabel(kShift), ModKeyDescriptions::SHIFT);
}

}  // namespace
}  // namespace pellimor::engine
