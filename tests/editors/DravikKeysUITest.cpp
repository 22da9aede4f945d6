/*
 * Presses keys into the fields of the key page and checks each edit in three places: the live
 * table, the commands file as a restart would read it, and the text in the field. A test queues an
 * answer in rig.shell.answers before the press or click that raises a question; with none queued
 * the answer is No. Going to the value page and back makes the key page load its table again,
 * which tells a stored edit from one that is merely shown. Some tests limit the size of files so
 * that writes fail, and check that the edits then hold for the run and the user is told.
 */
#include <gmock/gmock.h>

#include <QScrollBar>

#include "EditorWorld.h"
#include "controls/FlippedScrollView.h"
#include "engine/Action.h"
#include "support/FileSizeLimit.h"

namespace pellimor::editors::testing {
namespace {

using pellimor::testing::FileSizeLimit;
using pellimor::testing::HasText;
using ::testing::AllOf;
using ::testing::IsEmpty;
using ::testing::SizeIs;

const QString kExposure = QStringLiteral("Exposure");  // holds E from the start
const QString kContrast = QStringLiteral("Contrast");  // holds C
const QString kVibrance = QStringLiteral("Vibrance");
const QString kQuickMenu = QStringLiteral("QuickMenu");
const QString kCannotSaveKeys = QStringLiteral("Your key bindings and step values could not be saved.");

class KeyBindings : public EditorWorld, public ::testing::Test {
  protected:
    // gtest builds a new fixture for each test, so each one starts with the key page on show and
    // the default bindings.
    KeyBindings() { ShowKeys(); }

    // The live table is what the keyboard hook reads on the next key press.
    void ExpectBinding(const QString& lrParam, const QString& key) {
        // Names the binding in a failure, as these lines are shared by many callers.
        SCOPED_TRACE(lrParam.toStdString());
        EXPECT_EQ(Record(lrParam).DravikKey, key);
        // An edit that reached only the live table would pass the line above and fail here.
        EXPECT_EQ(RecordAfterRestart(lrParam).DravikKey, key);
        // The table holds a key's name and the field shows its title, so the name goes through
        // ProperKeyTitle first. An empty key has to show as an empty field.
        EXPECT_EQ(KeyField(lrParam).Value(), rig.globals.ProperKeyTitle(key));
    }
    // Puts the action straight into the store, past the page, to set up a key and modifier for a
    // clash. The function is the same each time, since the tests vary only the key and the
    // modifier.
    void AddAction(const QString& key, engine::ModifierKeyTypes modifier) {
        engine::Action action;
        action.Key = key;
        action.Modifier = modifier;
        action.Kind = engine::ActionTypes::LrFunction;
        action.Function = {QStringLiteral("Pick"), QStringLiteral("flag-pick"), false};
        rig.actions.Add(action);
    }
    // Leaves the key page and comes back to it, which rebuilds that page: fetch key fields again
    // after this call instead of keeping references from before.
    void EnterStep(const QString& lrParam, const QString& number) {
        ShowValues();
        Focus(StepField(lrParam));
        // Empties the field first, so that the number replaces the old step instead of being added
        // to its digits.
        Key(QStringLiteral("Delete"));
        Type(number);
        Key(QStringLiteral("Return"));
        ShowKeys();
    }
    void ClickRestore() {
        QTest::mouseClick(keys->findChild<QPushButton*>(QStringLiteral("btnLoadDefaultKeys")),
                          Qt::LeftButton);
    }
    // What a key field shows, the live table and the table that the next showing of the page reads.
    void ExpectKeys(const QString& lrParam, const QString& main, const QString& increase) {
        SCOPED_TRACE(lrParam.toStdString());
        // The trip over the value page comes before any check, so that what is read has outlived a
        // reload. Unlike ExpectBinding this does not look at a restart, so it can be used while
        // the file cannot be written. It leaves the key page on show.
        ShowValues();
        ShowKeys();
        EXPECT_EQ(Record(lrParam).DravikKey, main);
        EXPECT_EQ(Record(lrParam).IncreaseKey, increase);
        EXPECT_EQ(KeyField(lrParam).Value(), rig.globals.ProperKeyTitle(main));
        EXPECT_EQ(KeyField(lrParam, Field::Increase).Value(), rig.globals.ProperKeyTitle(increase));
    }
};

TEST_F(KeyBindings, AFreeKeyIsBoundAtOnceAndStaysAfterARestart) {
    Press(KeyField(kExposure), QStringLiteral("J"));
    ExpectBinding(kExposure, QStringLiteral("J"));
    EXPECT_THAT(Alerts(), IsEmpty());
    // Binding J replaces E and does not add a second key, so E must be free again.
    EXPECT_FALSE(rig.commands.DravikKeyExists(QStringLiteral("E")));
}

TEST_F(KeyBindings, AKeyOfAnotherBindingMovesOnlyWhenTheUserSaysYes) {
    // Kept as bytes, to show that a No writes nothing at all, not merely the same keys.
    const QByteArray before = CommandsFile();
    Press(KeyField(kContrast), QStringLiteral("E"));  // "No", the default answer
    ASSERT_THAT(Alerts(), SizeIs(1));
    EXPECT_TRUE(Alerts()[0].question);
    const QString asked = Alerts()[0].message + u' ' + Alerts()[0].informative;
    EXPECT_THAT(asked, AllOf(HasText("“E”"), HasText("Exposure"), HasText("Contrast")));
    EXPECT_EQ(CommandsFile(), before);
    ExpectBinding(kExposure, QStringLiteral("E"));
    ExpectBinding(kContrast, QStringLiteral("C"));

    // Answers the next question with Yes. It has to be queued before the press, because the
    // question is asked and answered during it.
    rig.shell.answers.push_back(true);
    Press(KeyField(kContrast), QStringLiteral("E"));
    ExpectBinding(kContrast, QStringLiteral("E"));
    // A main key has one owner at a time: once Contrast takes E, Exposure is left with no key
    // rather than with its new rival's old one, C.
    ExpectBinding(kExposure, QString());
    EXPECT_EQ(KeyField(kExposure).Value(), QString());
}

TEST_F(KeyBindings, TheKeyABindingAlreadyHoldsChangesNothingAndAsksNothing) {
    const QByteArray before = CommandsFile();
    // Exposure already holds E, so this press must not count as a clash with itself.
    Press(KeyField(kExposure), QStringLiteral("E"));
    EXPECT_THAT(Alerts(), IsEmpty());
    EXPECT_EQ(CommandsFile(), before);
    ExpectBinding(kExposure, QStringLiteral("E"));
}

TEST_F(KeyBindings, AMainKeyMayBeAStepKeyOrAnActionKeyToo) {
    // The step key and the action are set up first, so that K and U are both in use when the main
    // fields take them. Step keys are stricter: they refuse the key of an action without modifier,
    // as a later test shows.
    Press(KeyField(kVibrance, Field::Increase), QStringLiteral("K"));
    AddAction(QStringLiteral("U"), engine::ModifierKeyTypes::None);
    Press(KeyField(kExposure), QStringLiteral("K"));
    Press(KeyField(kContrast), QStringLiteral("U"));
    EXPECT_THAT(Alerts(), IsEmpty());
    ExpectBinding(kExposure, QStringLiteral("K"));
    ExpectBinding(kContrast, QStringLiteral("U"));
}

TEST_F(KeyBindings, AModifierHeldWithTheKeyBindsThePlainKey) {
    using namespace platform;
    const std::vector<std::pair<const char*, std::uint64_t>> modifiers{
        {"Shift", kShiftFlag}, {"Option", kOptionFlag}, {"Control", kControlFlag}, {"Command", kCommandFlag}};
    // Indexed together with modifiers, so it needs at least as many keys. Each round has a new
    // one, because pressing a key that the field already holds would change nothing and prove
    // nothing.
    const std::vector<QString> plainKeys{QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("U"),
                                         QStringLiteral("O")};
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        SCOPED_TRACE(modifiers[i].first);
        // One plain key serves both fields in a round, as a step key and a main key may be the
        // same.
        Press(KeyField(kVibrance, Field::Decrease), plainKeys[i], modifiers[i].second);
        EXPECT_EQ(Record(kVibrance).DecreaseKey, plainKeys[i]);
        Press(KeyField(kExposure), plainKeys[i], modifiers[i].second);
        EXPECT_EQ(Record(kExposure).DravikKey, plainKeys[i]);
    }
    EXPECT_THAT(Alerts(), IsEmpty());
}

TEST_F(KeyBindings, TheActionKeyBindsNothingButTheKeyAfterItIsBoundPlain) {
    const QByteArray before = CommandsFile();
    Press(KeyField(kExposure), QStringLiteral("Space"));  // the action key from the start
    EXPECT_EQ(CommandsFile(), before);
    EXPECT_EQ(KeyField(kExposure).Value(), QStringLiteral("E"));
    // Sent with Key and not with Press, so the field must still have the focus after Space, and J
    // must arrive without the action key as its modifier.
    Key(QStringLiteral("J"));
    ExpectBinding(kExposure, QStringLiteral("J"));
    EXPECT_THAT(Alerts(), IsEmpty());
}

TEST_F(KeyBindings, TabSpaceAndTheArrowsAreKeysLikeAnyOther) {
    // While Space is the action key a press of it binds nothing, so the Contrast case below needs
    // this binding emptied first.
    rig.commands.UpdateDravikKey(engine::LrCommands::ActionDravikKeyParam(), QString());
    rig.commands.LoadTrovelKeys();  // no action key, so that Space is free
    const std::vector<std::pair<QString, QString>> cases{
        {kExposure, QStringLiteral("Tab")},
        {kContrast, QStringLiteral("Space")},
        {kVibrance, QStringLiteral("LeftArrow")},
        {QStringLiteral("Tint"), QStringLiteral("RightArrow")},
        {QStringLiteral("Dehaze"), QStringLiteral("UpArrow")},
        {QStringLiteral("Texture"), QStringLiteral("DownArrow")}};
    // Each key goes to a different binding, so no case meets a key that an earlier one has taken.
    for (const auto& [lrParam, key] : cases) {
        SCOPED_TRACE(key.toStdString());
        QKTextView& field = KeyField(lrParam);
        Press(field, key);
        // Qt by default uses Tab to move the focus to another widget, so keeping the focus shows
        // that the field took the key for itself.
        EXPECT_TRUE(field.InnerView().hasFocus()) << "the key moved the focus";
        ExpectBinding(lrParam, key);
    }
}

TEST_F(KeyBindings, StepKeysRefuseActionKeysAndEachOtherAndSayWhatClashed) {
    // The modifier decides whether an action clashes with a step key. U and VolumeUp with none and
    // O with Shift are refused below; P with the action key and Y with Command are taken.
    AddAction(QStringLiteral("U"), engine::ModifierKeyTypes::None);
    AddAction(QStringLiteral("O"), engine::ModifierKeyTypes::Shift);
    AddAction(QStringLiteral("P"), engine::ModifierKeyTypes::ActionKey);
    AddAction(QStringLiteral("Y"), engine::ModifierKeyTypes::Command);
    AddAction(QStringLiteral("VolumeUp"), engine::ModifierKeyTypes::None);
    Press(KeyField(kVibrance, Field::Decrease), QStringLiteral("K"));
    Press(KeyField(kVibrance, Field::Increase), QStringLiteral("L"));
    // Vibrance must really hold K and L, or the two cases about another binding's step keys would
    // have nothing to clash with.
    ASSERT_THAT(Alerts(), IsEmpty());

    struct Case {
        const char* story;
        Field field;
        QString key;
        std::vector<const char*> words;  // what the alert says; none when the key is taken
    };
    const std::vector<Case> cases{
        {"an action without modifier", Field::Increase, QStringLiteral("U"), {"“U”", "action"}},
        {"an action with Shift", Field::Decrease, QStringLiteral("O"), {"⇧O", "Shift", "action"}},
        {"an action on a key of no character",
         Field::Increase,
         QStringLiteral("VolumeUp"),
         {"“Volume Up”", "action"}},
        {"another binding's decrease key", Field::Increase, QStringLiteral("K"), {"“K”", "Vibrance", "(-)"}},
        {"another binding's increase key", Field::Decrease, QStringLiteral("L"), {"“L”", "Vibrance", "(+)"}},
        {"an action with the action key", Field::Increase, QStringLiteral("P"), {}},
        {"an action with Command", Field::Decrease, QStringLiteral("Y"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        // Cleared in each round, so that the count below is that of this case alone.
        rig.shell.alerts.clear();
        // Joins both step keys, so that a refused press which changed the other field is caught
        // too. With no step keys this reads "|"; with P as the increase key it would read "P|".
        const QString before = Record(kExposure).IncreaseKey + u'|' + Record(kExposure).DecreaseKey;
        Press(KeyField(kExposure, c.field), c.key);
        const QString& stored =
            c.field == Field::Increase ? Record(kExposure).IncreaseKey : Record(kExposure).DecreaseKey;
        if (c.words.empty()) {
            EXPECT_THAT(Alerts(), IsEmpty());
            EXPECT_EQ(stored, c.key);
            EXPECT_EQ(KeyField(kExposure, c.field).Value(), c.key);
            continue;
        }
        ASSERT_THAT(Alerts(), SizeIs(1));
        EXPECT_FALSE(Alerts()[0].question);
        const QString said = Alerts()[0].message + u' ' + Alerts()[0].informative;
        for (const char* word : c.words)
            EXPECT_THAT(said, HasText(word));
        EXPECT_EQ(Record(kExposure).IncreaseKey + u'|' + Record(kExposure).DecreaseKey, before);
        // The field has to drop the refused key as well, or it would show a binding that does not
        // exist.
        EXPECT_NE(KeyField(kExposure, c.field).Value(), c.key);
    }
}

TEST_F(KeyBindings, AStepKeyTakesEffectAtOnceAndStaysAfterARestart) {
    Press(KeyField(kExposure, Field::Increase), QStringLiteral("K"));
    Press(KeyField(kExposure, Field::Decrease), QStringLiteral("J"));
    EXPECT_EQ(Record(kExposure).IncreaseKey, QStringLiteral("K"));
    EXPECT_EQ(Record(kExposure).DecreaseKey, QStringLiteral("J"));
    // Asks by key and modifier instead of by binding: the lookup has to know K right after the
    // press, with no restart in between.
    EXPECT_TRUE(rig.commands.IsHotKey(QStringLiteral("K"), engine::ModifierKeyTypes::None));
    EXPECT_EQ(RecordAfterRestart(kExposure).IncreaseKey, QStringLiteral("K"));
    EXPECT_EQ(RecordAfterRestart(kExposure).DecreaseKey, QStringLiteral("J"));
    // Its own key pressed again in the same field is no clash.
    Press(KeyField(kExposure, Field::Increase), QStringLiteral("K"));
    EXPECT_THAT(Alerts(), IsEmpty());
}

TEST_F(KeyBindings, ClearingAFieldRemovesItsKeyAtOnceWithoutAQuestion) {
    Press(KeyField(kExposure, Field::Increase), QStringLiteral("K"));
    // Covers a main key and a step key. Both fields have something to clear: E is there from the
    // start and K was set above.
    for (const Field field : {Field::Main, Field::Increase}) {
        ClickClear(KeyField(kExposure, field));
        EXPECT_EQ(KeyField(kExposure, field).Value(), QString());
    }
    EXPECT_THAT(Alerts(), IsEmpty());
    // These lookups go by key, so an entry left behind for E or K would show here even if the
    // binding's own fields were empty.
    EXPECT_FALSE(rig.commands.DravikKeyExists(QStringLiteral("E")));
    EXPECT_FALSE(rig.commands.HotKeyExists(QStringLiteral("K")));
    EXPECT_EQ(RecordAfterRestart(kExposure).DravikKey, QString());
    EXPECT_EQ(RecordAfterRestart(kExposure).IncreaseKey, QString());
}

TEST_F(KeyBindings, RestoringTheDefaultKeysAsksFirstAndKeepsTheStepKeys) {
    Press(KeyField(kExposure), QStringLiteral("J"));
    Press(KeyField(kExposure, Field::Increase), QStringLiteral("K"));
    // Gives the restore a missing key to bring back, beside the changed one on Exposure.
    ClickClear(KeyField(kContrast));
    auto* restore = keys->findChild<QPushButton*>(QStringLiteral("btnLoadDefaultKeys"));
    ASSERT_NE(restore, nullptr);

    const QByteArray before = CommandsFile();
    // No answer is queued, so the first click is answered with No and must leave file and fields
    // alone. The second click gets a Yes.
    QTest::mouseClick(restore, Qt::LeftButton);
    ASSERT_THAT(Alerts(), SizeIs(1));
    EXPECT_TRUE(Alerts()[0].question);
    EXPECT_EQ(CommandsFile(), before);
    EXPECT_EQ(KeyField(kExposure).Value(), QStringLiteral("J"));

    rig.shell.answers.push_back(true);
    QTest::mouseClick(restore, Qt::LeftButton);
    ExpectBinding(kExposure, QStringLiteral("E"));
    ExpectBinding(kContrast, QStringLiteral("C"));
    EXPECT_EQ(KeyField(kExposure, Field::Increase).Value(), QStringLiteral("K"));
    EXPECT_EQ(RecordAfterRestart(kExposure).IncreaseKey, QStringLiteral("K"));
}

TEST_F(KeyBindings, ParameterRowsHaveStepKeysAndTheOtherKindsOnlyTheirKey) {
    // Checked first, so that the null results below cannot come from a lookup that finds no
    // increase field anywhere.
    EXPECT_NE(keys->Panel().KeyField(kExposure, Field::Increase), nullptr);
    for (const QString& lrParam :
         {kQuickMenu, engine::LrCommands::ActionDravikKeyParam(), QStringLiteral("WheelHue")}) {
        SCOPED_TRACE(lrParam.toStdString());
        EXPECT_NE(keys->Panel().KeyField(lrParam, Field::Main), nullptr);
        EXPECT_EQ(keys->Panel().KeyField(lrParam, Field::Increase), nullptr);
        EXPECT_EQ(keys->Panel().KeyField(lrParam, Field::Decrease), nullptr);
    }
    // The row's widget has the binding's parameter name as its object name, which is how it is
    // found here.
    const auto* actionRow = keys->findChild<QWidget*>(engine::LrCommands::ActionDravikKeyParam());
    ASSERT_NE(actionRow, nullptr);
    EXPECT_THAT(actionRow->findChild<QLabel*>(QStringLiteral("caption"))->text(), HasText("★"));
}

TEST_F(KeyBindings, EverySectionOfTheTableIsListedInOrderAndStartsOpen) {
    QStringList headers;
    // The expected titles come from the live table in its own order, so adding or moving a section
    // there needs no change here.
    for (const engine::TrovelKey& record : rig.commands.TrovelKeys()) {
        if (IsHeader(record)) headers << record.Caption;
    }
    SectionList& sections = keys->Panel().Sections();
    // The counts must agree first, because the loop indexes headers by section.
    ASSERT_EQ(sections.Count(), static_cast<std::size_t>(headers.size()));
    for (std::size_t i = 0; i < sections.Count(); ++i) {
        EXPECT_EQ(sections.HeaderLabel(i).text(), headers[static_cast<qsizetype>(i)]);
        EXPECT_TRUE(sections.IsExpanded(i));
        EXPECT_EQ(sections.ToggleButton(i).text(), DecreaseMark);
    }
}

TEST_F(KeyBindings, TypingScrollingAndHoveringNeverRebuildThePageButShowingItAgainDoes) {
    SectionList& sections = keys->Panel().Sections();
    // The closed section serves as a trace: a rebuilt page starts with its sections open, so
    // finding this one closed later means that the page was left alone.
    QTest::mouseClick(&sections.ToggleButton(1), Qt::LeftButton);
    ASSERT_FALSE(sections.IsExpanded(1));
    QKTextView& field = KeyField(kExposure);
    Press(field, QStringLiteral("J"));
    keys->List().verticalScrollBar()->setValue(200);
    QTest::mouseMove(&KeyField(kContrast).InnerView());
    QApplication::processEvents();
    // Compares addresses and not contents: the field must be the same widget as before the typing
    // and scrolling.
    EXPECT_EQ(&KeyField(kExposure), &field);
    EXPECT_TRUE(field.InnerView().hasFocus());
    EXPECT_FALSE(sections.IsExpanded(1));

    ShowValues();
    ShowKeys();
    // Coming back has rebuilt the page, so the trace is gone, while J is still there because it
    // was stored.
    EXPECT_TRUE(sections.IsExpanded(1));
    EXPECT_EQ(KeyField(kExposure).Value(), QStringLiteral("J"));
}

TEST_F(KeyBindings, ShowingThePageReadsTheFileAgain) {
    // Takes the key page off show, so that the ShowKeys below is a new showing, which is what
    // reads the file.
    ShowValues();
    // Another writer of the file, here the table itself, while the page is not on show.
    rig.commands.UpdateDravikKey(kExposure, QStringLiteral("J"));
    ShowKeys();
    EXPECT_EQ(KeyField(kExposure).Value(), QStringLiteral("J"));
    EXPECT_EQ(Record(kExposure).DravikKey, QStringLiteral("J"));
}

// No file may grow past nothing: the folder takes no file, for any user, as when it is full or locked.
TEST_F(KeyBindings, WhileTheFileCannotBeWrittenEveryEditHoldsForTheRunAndIsToldOnce) {
    const QByteArray before = CommandsFile();
    {
        // Holds until the end of the block, after which files can be written again.
        FileSizeLimit noFiles(0);
        // Four kinds of edit fail to reach the file one after another: a main key, a step key, a
        // cleared field and a step value. Together they give a single alert.
        Press(KeyField(kExposure), QStringLiteral("J"));
        Press(KeyField(kVibrance, Field::Increase), QStringLiteral("K"));
        ClickClear(KeyField(kContrast));
        EnterStep(kVibrance, QStringLiteral("7"));
        // Each of these checks reloads the key page while the file still has the old keys, so the
        // unsaved edits must win over what the file says.
        ExpectKeys(kExposure, QStringLiteral("J"), QString());
        ExpectKeys(kVibrance, QStringLiteral("V"), QStringLiteral("K"));
        ExpectKeys(kContrast, QString(), QString());
        EXPECT_EQ(Record(kVibrance).DeltaChange, engine::Decimal::FromInt(7));
        // ExpectKeys has left the key page on show, and the step can be read from its field on the
        // value page.
        ShowValues();
        EXPECT_EQ(StepField(kVibrance).Value(), QStringLiteral("7"));
        EXPECT_TRUE(rig.commands.DravikKeyExists(QStringLiteral("J")));
        EXPECT_FALSE(rig.commands.DravikKeyExists(QStringLiteral("C")));
        ASSERT_THAT(Alerts(), SizeIs(1));
        EXPECT_EQ(Alerts()[0].message, kCannotSaveKeys);
        EXPECT_THAT(Alerts()[0].informative, HasText("until Pellimor quits"));
        EXPECT_EQ(CommandsFile(), before);
    }
    // The next change that can be written takes all of them to the file.
    ShowKeys();
    Press(KeyField(kVibrance, Field::Decrease), QStringLiteral("L"));
    EXPECT_EQ(RecordAfterRestart(kExposure).DravikKey, QStringLiteral("J"));
    EXPECT_EQ(RecordAfterRestart(kContrast).DravikKey, QString());
    EXPECT_EQ(RecordAfterRestart(kVibrance).IncreaseKey, QStringLiteral("K"));
    EXPECT_EQ(RecordAfterRestart(kVibrance).DecreaseKey, QStringLiteral("L"));
    EXPECT_EQ(RecordAfterRestart(kVibrance).DeltaChange, engine::Decimal::FromInt(7));
    // Still the alert from inside the block: a write that succeeds adds none.
    EXPECT_THAT(Alerts(), SizeIs(1));
}

TEST_F(KeyBindings, AKeyMovesFromOneBindingToAnotherInOneWrite) {
    // Frees the target field, so that the move takes one letter out and puts one in. Had Vibrance
    // kept V, E would replace it and Exposure would lose its letter, and the shorter file would
    // fit under the limit.
    ClickClear(KeyField(kVibrance));
    const QByteArray before = CommandsFile();
    {
        // The file without E, as a first of two writes would leave it, fits; the file after the move
        // is as long as before, and does not.
        FileSizeLimit limit(before.size() - 1);
        rig.shell.answers.push_back(true);
        Press(KeyField(kVibrance), QStringLiteral("E"));
    }
    // A move made in two writes would have left a file without E here, and a restart would then
    // find the key on neither binding.
    EXPECT_EQ(CommandsFile(), before);
    EXPECT_EQ(RecordAfterRestart(kExposure).DravikKey, QStringLiteral("E"));
    // For the run the move is complete on both sides, although no part of it was saved.
    ExpectKeys(kVibrance, QStringLiteral("E"), QString());
    ExpectKeys(kExposure, QString(), QString());
    ASSERT_THAT(Alerts(), SizeIs(2));  // the question, and the failed write
    EXPECT_EQ(Alerts()[1].message, kCannotSaveKeys);
}

TEST_F(KeyBindings, ARestoreThatCannotBeWrittenSetsTheDefaultsForTheRunAndSaysSo) {
    Press(KeyField(kExposure), QStringLiteral("J"));
    Press(KeyField(kExposure, Field::Increase), QStringLiteral("K"));
    const QByteArray before = CommandsFile();
    {
        FileSizeLimit noFiles(0);
        // The question comes before the attempt to write, so the Yes is needed even though saving
        // will fail.
        rig.shell.answers.push_back(true);
        ClickRestore();
        // J gives way to the default E, while the step key K is kept, just as in a restore that
        // can be saved.
        ExpectKeys(kExposure, QStringLiteral("E"), QStringLiteral("K"));
    }
    EXPECT_EQ(CommandsFile(), before);
    ASSERT_THAT(Alerts(), SizeIs(2));  // the question, and what came of it
    const QString told = Alerts()[1].message + u' ' + Alerts()[1].informative;
    EXPECT_THAT(told, AllOf(HasText("default keys"), HasText("until Pellimor quits")));
    // The file can still be read here and only writing fails, so the alert must not blame the
    // reading.
    EXPECT_THAT(told, ::testing::Not(HasText("could not be read")));
}

TEST_F(KeyBindings, ARestoreWithoutAFileSetsTheDefaultsAndWritesThem) {
    Press(KeyField(kExposure), QStringLiteral("J"));
    Press(KeyField(kExposure, Field::Increase), QStringLiteral("K"));
    // Both edits were saved before this, so from here on K exists only in the live table. Finding
    // it after a restart shows that the restore wrote the whole table anew, step keys included.
    QFile::remove(rig.home.paths.CommandsFile);
    rig.shell.answers.push_back(true);
    ClickRestore();
    ExpectBinding(kExposure, QStringLiteral("E"));
    EXPECT_EQ(RecordAfterRestart(kExposure).IncreaseKey, QStringLiteral("K"));
    EXPECT_THAT(Alerts(), SizeIs(1));  // the question
}

}  // namespace
}  // namespace pellimor::editors::testing
