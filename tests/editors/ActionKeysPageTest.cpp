/*
 * Drives the action-key page with clicks, key presses and menu choices, then checks what the page
 * shows, what the live action table holds and what a fresh read of the action-key file gives. The
 * fixture begins with three stored actions, so counts and row numbers build on those: rows 0 and 1
 * are masking tools, row 2 a keyboard shortcut, and a Lr function added by a test lands at row 3.
 * Extra actions are added before Show(). A typical flow opens the box, presses a trigger, picks an
 * action and saves, with key and action possible in either order. Alerts pile up in the shared
 * shell, which also supplies the answers to questions.
 */
#include <QScrollBar>
#include <QWheelEvent>

#include "editors/ActionKeysWorld.h"
#include "engine/ActionCatalogue.h"
#include "support/FileSizeLimit.h"

namespace pellimor::editors::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
namespace catalogue = engine::catalogue;

// Press() takes these platform flag bits, while a stored action holds a ModifierKeyTypes value, so
// a test that presses with kOption looks the result up under ModifierKeyTypes::Option.
constexpr auto kOption = platform::kOptionFlag;
constexpr auto kShift = platform::kShiftFlag;

// The row is an index into catalogue::LrFunctions(): 0 gives the function whose name is kPrevious,
// 1 the one whose name is kNext.
Action FunctionAction(const QString& key, ModifierKeyTypes modifier, std::size_t row) {
    Action action;
    action.Key = key;
    action.Modifier = modifier;
    action.Kind = ActionTypes::LrFunction;
    action.Function = catalogue::LrFunctions().at(row);
    return action;
}

// The third preset string is derived from the name, so "Soft skin" gets "id-Soft skin" and
// different names give different ids within the one group.
Action DevelopAction(const QString& key, ModifierKeyTypes modifier, const QString& name) {
    Action action;
    action.Key = key;
    action.Modifier = modifier;
    action.Kind = ActionTypes::DevelopPreset;
    action.Preset = {QStringLiteral("Portraits"), name, QStringLiteral("id-") + name};
    return action;
}

// Both names are read before main() runs, so LrFunctions() must be callable during static
// initialisation, when globals of other source files may not be constructed yet.
const QString kPrevious = catalogue::LrFunctions()[0].Name;  // "Previous photo"
const QString kNext = catalogue::LrFunctions()[1].Name;

// Google Test constructs a new fixture for each test, so the page, the keyboard hook and the
// action table start afresh and no test depends on the order in which the tests run.
class ActionKeysPage : public ActionKeysWorld, public ::testing::Test {};

TEST_F(ActionKeysPage, ListsTheActionsGroupedByKindUnderTheirHeadingsEachOnce) {
    actions.Add(FunctionAction("F", ModifierKeyTypes::Option, 0));
    actions.Add(DevelopAction("G", ModifierKeyTypes::None, "Soft skin"));
    Show();
    EXPECT_THAT(GroupTitles(), ElementsAre("Masking tools with a preset", "Develop presets",
                                           "Keyboard shortcuts", "Lr functions"));
    // The ★ rows come with the fixture. F is added before G yet is listed last, because rows
    // follow the order of their groups rather than the order of adding.
    const std::vector<ShownRow> expected{{"★ 2", "Darken top edge"},
                                         {"★ 3", "Burn (Darken)"},
                                         {"G", "Soft skin"},
                                         {"★ 1", "Copy settings"},
                                         {"⌥ F", kPrevious}};
    EXPECT_EQ(ShownRows(), expected);
    // Showing the page a second time must not append the rows again; the same five are expected.
    page.hide();
    Show();
    EXPECT_EQ(ShownRows(), expected);
    // The masking rows show their tool, named in a tool tip.
    EXPECT_EQ(Rows()[0]->findChild<QWidget*>(QStringLiteral("imgKind"))->toolTip(), "Linear gradient");
    EXPECT_EQ(Find<QLabel>("lblGroupTitle").text().isEmpty(), false);
}

TEST_F(ActionKeysPage, AnActionAddedInTheBoxFiresAtTheNextPressAndIsInTheFile) {
    Show();
    EXPECT_FALSE(Shown("AddNewShortcutView"));
    Click("btnAddInBox");
    EXPECT_TRUE(Shown("AddNewShortcutView"));
    EXPECT_FALSE(Shown("btnAdd"));
    // Press() sends keys to the focused widget, so this focus is what lets the test type a trigger
    // without first clicking the field.
    EXPECT_EQ(QApplication::focusWidget(), &Field().InnerView());
    EXPECT_EQ(Button("btnCreateAction").text(), "Choose an action…");

    Pick({"Lr functions", kNext});
    EXPECT_EQ(Button("btnCreateAction").text(), kNext);
    EXPECT_FALSE(Shown("btnSaveShortCut"));  // no key yet
    EXPECT_EQ(PathLine(), "Press the key that runs: Lr functions › " + kNext);

    Press(key::F, Qt::Key_F, "f", kOption);
    // The field shows the formatted trigger; the table and the file keep the key "F" and its
    // modifier apart, as the lookups after the save show.
    EXPECT_EQ(Field().Value(), "⌥ F");
    EXPECT_EQ(PathLine(), "⌥ F runs: Lr functions › " + kNext);
    ASSERT_TRUE(Shown("btnSaveShortCut"));
    EXPECT_EQ(Button("btnSaveShortCut").text(), "Add");
    Click("btnSaveShortCut");

    EXPECT_FALSE(Shown("AddNewShortcutView"));
    EXPECT_TRUE(Shown("btnAdd"));
    // The live table and the file are checked separately, since InFile() builds a second table
    // from disk: a save that reached one but not the other would fail here.
    EXPECT_EQ(actions.GetAction("F", ModifierKeyTypes::Option)->Function, catalogue::LrFunctions()[1]);
    EXPECT_EQ(InFile("F", ModifierKeyTypes::Option)->Function, catalogue::LrFunctions()[1]);
    EXPECT_EQ(ShownRows().back(), (ShownRow{"⌥ F", kNext}));
    EXPECT_THAT(shell.alerts, IsEmpty());
}

// Takes the steps of the test above in reverse order, key before action, so Save must depend on
// both being present and not on which came last.
TEST_F(ActionKeysPage, SaveWaitsForBothAKeyAndAnAction) {
    Show();
    Click("btnAddInBox");
    Press(key::F, Qt::Key_F, "f", kOption);
    EXPECT_FALSE(Shown("btnSaveShortCut"));
    EXPECT_EQ(PathLine(), "⌥ F: now choose what it does.");
    Pick({"Keyboard shortcuts", "Copy settings"});
    EXPECT_TRUE(Shown("btnSaveShortCut"));
    // The menu calls this group "Keyboard shortcuts" but the path line says "Lr keyboard
    // shortcut", so the two texts have to be kept apart in expectations.
    EXPECT_EQ(PathLine(), "⌥ F runs: Lr keyboard shortcut › Copy settings");
}

// A key that steps a setting, or that an action holds, is refused with the reason; the field is empty again.
TEST_F(ActionKeysPage, RefusesATakenTriggerAndSaysWhatHoldsIt) {
    commands.UpdateIncreaseKey(QStringLiteral("Exposure"), QStringLiteral("X"));
    commands.UpdateDecreaseKey(QStringLiteral("Exposure"), QStringLiteral("G"));
    // The tests that change command keys call this after the updates and before the next step on
    // the page; keep that order when adding keys here.
    commands.LoadTrovelKeys();
    actions.Add(FunctionAction("F", ModifierKeyTypes::Option, 0));
    actions.Add(FunctionAction("VolumeUp", ModifierKeyTypes::Option, 0));  // a key of no character
    Action sky;
    sky.Key = "A";
    sky.Modifier = ModifierKeyTypes::Option;
    sky.Kind = ActionTypes::MaskingTool;
    // The preset is given as a path, and its last part is what the row and the alert show:
    // "Skies/Soft sky" appears as "Soft sky".
    sky.Masking = {engine::MaskingToolTypes::RadialGradient, "Skies/Soft sky"};
    actions.Add(sky);
    Show();
    // The alert names what the row shows.
    EXPECT_THAT(ShownRows(), Contains(ShownRow{"⌥ A", "Soft sky"}));
    Click("btnAddInBox");
    // One key press and its outcome. A filled refusal is the whole alert as AlertTexts() joins it,
    // message and explanation with " | " between; an empty one means the field accepts the key
    // without an alert.
    struct Case {
        platform::KeyCode code;
        Qt::Key qtKey;
        std::uint64_t modifiers;
        QString refusal;  // empty when the trigger is taken
    };
    // Shift does not free a stepping key, so ⇧ X is refused like X, but ⌥ X is accepted. An action
    // holds just its own combination: ⌥ F is refused while plain F passes.
    const std::vector<Case> cases{
        {key::X, Qt::Key_X, 0,
         "X is taken | X is the key that steps Exposure up (+). Hold Option, Control, Command or the action "
         "key "
         "with it, or choose another key."},
        {key::X, Qt::Key_X, kShift,
         "⇧ X is taken | ⇧ X is the key that steps Exposure up (+). Hold Option, "
         "Control, Command or the action key with it, or choose another key."},
        {key::G, Qt::Key_G, 0,
         "G is taken | G is the key that steps Exposure down (-). Hold Option, Control, "
         "Command or the action key with it, or choose another key."},
        {key::F, Qt::Key_F, kOption,
         "⌥ F is taken | ⌥ F already runs Lr functions › " + kPrevious +
             ". Change or remove that action key first, or choose another key."},
        {72, Qt::Key_VolumeUp, kOption,
         "⌥ Volume Up is taken | ⌥ Volume Up already runs Lr functions › " + kPrevious +
             ". Change or remove that action key first, or choose another key."},
        {key::A, Qt::Key_A, kOption,
         "⌥ A is taken | ⌥ A already runs Masking presets › Soft sky. Change or remove that action key "
         "first, "
         "or choose another key."},
        {key::X, Qt::Key_X, kOption, {}},
        {key::F, Qt::Key_F, 0, {}},
    };
    for (const Case& c : cases) {
        // Alerts accumulate in the shell, and the check below expects exactly one, so those of the
        // previous case must go first.
        shell.alerts.clear();
        Press(c.code, c.qtKey, {}, c.modifiers);
        if (c.refusal.isEmpty()) {
            EXPECT_THAT(shell.alerts, IsEmpty()) << c.code;
            EXPECT_FALSE(Field().Value().isEmpty()) << c.code;
        } else {
            EXPECT_THAT(AlertTexts(), ElementsAre(c.refusal)) << c.code;
            EXPECT_EQ(Field().Value(), "") << c.code;
            EXPECT_EQ(page.CurrentAction().Key, "") << c.code;
            EXPECT_FALSE(Shown("btnSaveShortCut")) << c.code;
        }
    }
}

TEST_F(ActionKeysPage, EditingReplacesTheActionAndAcceptsItsOwnTriggerAgain) {
    actions.Add(FunctionAction("F", ModifierKeyTypes::Option, 0));
    Show();
    // Row 3 is the added function, after two masking rows and one shortcut.
    Click(RowButton(3, "btnEdit"));
    EXPECT_TRUE(Shown("AddNewShortcutView"));
    EXPECT_EQ(Field().Value(), "⌥ F");
    EXPECT_EQ(Button("btnCreateAction").text(), kPrevious);
    EXPECT_EQ(Button("btnSaveShortCut").text(), "Update");
    EXPECT_EQ(QApplication::focusWidget(), &Field().InnerView());

    Press(key::F, Qt::Key_F, "f", kOption);  // its own trigger is no clash
    EXPECT_THAT(shell.alerts, IsEmpty());
    Pick({"Lr functions", kNext});
    Click("btnSaveShortCut");
    EXPECT_EQ(InFile("F", ModifierKeyTypes::Option)->Function, catalogue::LrFunctions()[1]);
    // Still the three starting actions plus the edited one: saving under the same trigger replaces
    // the entry instead of adding a second.
    EXPECT_THAT(ActionsInFile(), SizeIs(4));

    // The second edit keeps the function and changes the trigger, so the entry under the old
    // trigger has to disappear. RowButton() searches the page again, which keeps the index usable
    // after the save.
    Click(RowButton(3, "btnEdit"));
    Press(key::G, Qt::Key_G, "g", kOption);
    Click("btnSaveShortCut");
    EXPECT_FALSE(InFile("F", ModifierKeyTypes::Option));
    EXPECT_EQ(InFile("G", ModifierKeyTypes::Option)->Function, catalogue::LrFunctions()[1]);
    EXPECT_EQ(ShownRows().back(), (ShownRow{"⌥ G", kNext}));
    EXPECT_FALSE(actions.IsAction("F", ModifierKeyTypes::Option));  // at the very next key press
}

TEST_F(ActionKeysPage, EditingAMaskingActionNamesItsPresetOnTheButton) {
    Show();
    Click(RowButton(0, "btnEdit"));
    EXPECT_EQ(Button("btnCreateAction").text(), "Darken top edge");
    // The tool ends the path here, while the button carries the preset name alone.
    EXPECT_EQ(PathLine(), "★ 2 runs: Masking presets › Darken top edge › Linear gradient");
}

// The edit is one write: when it cannot be made, the file still holds the old action, never neither.
TEST_F(ActionKeysPage, AnEditThatCannotBeWrittenLeavesTheOldActionInTheFile) {
    actions.Add(FunctionAction("F", ModifierKeyTypes::Option, 0));
    Show();
    const QByteArray before = pellimor::testing::TempHome::Read(home.paths.ActionKeysFile);
    const auto& functions = catalogue::LrFunctions();
    Click(RowButton(3, "btnEdit"));
    // A longer function makes the file grow, which the limit refuses.
    Pick({"Lr functions", "Sync settings with selected photos"});
    // Guards the premise of the test: with a name no longer than the old one the file might not
    // grow, the write could succeed, and nothing would be proved.
    ASSERT_GT(page.CurrentAction().Function.Name.size(), functions[0].Name.size());
    {
        // The limit equals the present file size, so a longer rewrite fails. The inner block
        // confines it to the Save click, before the file is read again.
        pellimor::testing::FileSizeLimit limit(before.size());
        Click("btnSaveShortCut");
    }
    EXPECT_EQ(pellimor::testing::TempHome::Read(home.paths.ActionKeysFile), before);
    // Stops the test here if the entry is gone, since the next line dereferences the optional.
    ASSERT_TRUE(InFile("F", ModifierKeyTypes::Option));
    EXPECT_EQ(InFile("F", ModifierKeyTypes::Option)->Function, functions[0]);
    EXPECT_THAT(ActionsInFile(), SizeIs(4));
    ASSERT_THAT(shell.alerts, SizeIs(1));
    EXPECT_THAT(shell.alerts[0].message.toStdString(), ::testing::HasSubstr("could not be saved"));
}

// A key made the action key on another page after it was captured here is refused at Save, and says so.
TEST_F(ActionKeysPage, SaveRefusesATriggerThatBecameTheActionKeyMeanwhile) {
    Show();
    Click("btnAddInBox");
    Press(key::E, Qt::Key_E, "e");
    Pick({"Lr functions", kNext});
    commands.UpdateDravikKey(engine::LrCommands::ActionDravikKeyParam(), QStringLiteral("E"));
    commands.LoadTrovelKeys();
    // E was free when it was pressed, so the refusal has to come from a check made again at Save.
    Click("btnSaveShortCut");
    EXPECT_THAT(AlertTexts(),
                ElementsAre("The action key was not saved | E is the action key: held, it fires "
                            "the other action keys. Choose another key."));
    EXPECT_FALSE(InFile("E", ModifierKeyTypes::None));
    // With a new action there is no stored trigger to go back to, so the field empties; the edit
    // case in the next test restores one instead.
    EXPECT_EQ(Field().Value(), "");
    EXPECT_FALSE(Shown("btnSaveShortCut"));
    EXPECT_TRUE(Shown("AddNewShortcutView"));  // the action stays chosen for another key
    EXPECT_EQ(page.CurrentAction().Function, catalogue::LrFunctions()[1]);
}

// Refusing ⌥ G must not cost the user the trigger the action already has: ⌥ F returns, and with
// key and action both present Save stays available.
TEST_F(ActionKeysPage, ARefusedTriggerWhileEditingPutsTheStoredOneBack) {
    actions.Add(FunctionAction("F", ModifierKeyTypes::Option, 0));
    actions.Add(FunctionAction("G", ModifierKeyTypes::Option, 1));
    Show();
    Click(RowButton(3, "btnEdit"));
    Press(key::G, Qt::Key_G, "g", kOption);
    ASSERT_THAT(shell.alerts, SizeIs(1));
    EXPECT_EQ(Field().Value(), "⌥ F");
    EXPECT_EQ(page.CurrentAction().Key, "F");
    EXPECT_TRUE(Shown("btnSaveShortCut"));
}

TEST_F(ActionKeysPage, CancelForgetsTheTriggerAndTheAction) {
    Show();
    Click("btnAddInBox");
    Press(key::F, Qt::Key_F, "f", kOption);
    Pick({"Lr functions", kNext});
    Click("btnCancel");
    EXPECT_FALSE(Shown("AddNewShortcutView"));
    EXPECT_THAT(ActionsInFile(), SizeIs(3));
    Click("btnAddInBox");
    EXPECT_EQ(Field().Value(), "");
    EXPECT_EQ(PathLine(), "") << "nothing is said before the first key or choice";
    EXPECT_FALSE(Shown("btnSaveShortCut"));
    // Choosing an action without a key exposes leftovers: had Cancel kept the Option modifier, the
    // prompt would not be the plain one.
    Pick({"Keyboard shortcuts", "Copy settings"});
    EXPECT_EQ(PathLine(),
              "Press the key that runs: Lr keyboard shortcut › Copy settings");  // no modifier left over
}

TEST_F(ActionKeysPage, RemovesAnActionOnlyWhenTheUserSaysYesAndAnEmptyGroupGoes) {
    Show();
    // Answers are used up in order, one per question: the first removal is declined, the next two
    // are confirmed.
    shell.answers = {false, true, true};
    Click(RowButton(0, "btnRemove"));
    ASSERT_THAT(shell.alerts, SizeIs(1));
    EXPECT_EQ(shell.alerts[0].message, "Remove the action key ★ 2?");
    EXPECT_EQ(shell.alerts[0].informative, "It runs Masking presets › Darken top edge.");
    EXPECT_THAT(ActionsInFile(), SizeIs(3));
    EXPECT_THAT(Rows(), SizeIs(3));

    // Row 0 is still ★ 2 after the refusal. Once it is gone ★ 3 moves up, so the third click on
    // row 0 removes that one and leaves its group empty.
    Click(RowButton(0, "btnRemove"));
    EXPECT_THAT(ActionsInFile(), SizeIs(2));
    EXPECT_FALSE(actions.IsAction(engine::ActionClass::StarterMaskingKeyA, ModifierKeyTypes::ActionKey));
    EXPECT_EQ(ShownRows().front().trigger, "★ 3");
    EXPECT_THAT(GroupTitles(), ElementsAre("Masking tools with a preset", "Keyboard shortcuts"));

    Click(RowButton(0, "btnRemove"));
    EXPECT_THAT(GroupTitles(), ElementsAre("Keyboard shortcuts"));
}

// An open edit must not outlive its action, or Update would be offered for something already
// removed. Row 2 is the "Copy settings" shortcut.
TEST_F(ActionKeysPage, RemovingTheActionBeingEditedClosesTheBox) {
    Show();
    Click(RowButton(2, "btnEdit"));
    shell.answers = {true};
    Click(RowButton(2, "btnRemove"));
    EXPECT_FALSE(Shown("AddNewShortcutView"));
    EXPECT_THAT(ActionsInFile(), SizeIs(2));
}

TEST_F(ActionKeysPage, TheRowsKeyFieldsCannotBeFocused) {
    Show();
    QWidget* trigger = Rows()[0]->findChild<controls::QKTextView*>(QStringLiteral("txtTrigger"));
    QTest::mouseClick(trigger, Qt::LeftButton);
    // The key goes to whatever has the focus, so a row field that had accepted the click would now
    // capture F and change its text.
    Press(key::F, Qt::Key_F, "f");
    EXPECT_EQ(ShownRows()[0].trigger, "★ 2");
    // A key view's focus sits in its inner view, as Field().InnerView() shows, so the check looks
    // for a focused descendant.
    EXPECT_FALSE(trigger->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(ActionKeysPage, TypingScrollingAndHoveringNeitherRebuildTheListNorMoveTheFocus) {
    // Thirty distinct triggers: the key runs F1 to F12 and the modifier value rises by one after
    // each twelve, so i = 0 gives F1 with 2, i = 12 gives F1 with 3, and i = 29 gives F6 with 4.
    for (int i = 0; i < 30; ++i)
        actions.Add(DevelopAction(QStringLiteral("F%1").arg(i % 12 + 1),
                                  static_cast<ModifierKeyTypes>(i / 12 + 2),
                                  QStringLiteral("Look %1").arg(i)));
    Show();
    Click("btnAddInBox");
    // Keeps the widget pointers themselves, because a rebuilt list could show the same texts with
    // new row objects.
    const std::vector<QWidget*> built = Rows();
    QWidget* focused = QApplication::focusWidget();

    Press(key::F, Qt::Key_F, "f", kOption);
    Press(key::Left, Qt::Key_Left);
    QWidget& viewport = *page.List().viewport();
    QWheelEvent wheel(QPointF(100, 100), viewport.mapToGlobal(QPointF(100, 100)), {}, QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&viewport, &wheel);
    QTest::mouseMove(&viewport, QPoint(300, 50));
    QTest::mouseMove(&viewport, QPoint(700, 80));
    page.repaint();
    // Gives queued work time to run, so that a rebuild or focus change put off to the event loop
    // would show up in the checks below.
    RunEventsFor(20ms);

    EXPECT_EQ(Rows(), built);
    EXPECT_EQ(QApplication::focusWidget(), focused);
}

// A keyboard user reaches the box and each of its parts with Tab, and a trigger can still be any key.
TEST_F(ActionKeysPage, FromTheKeyboardTheBoxTakesOneKeyThenTabGoesOnToItsButtons) {
    Show();
    Button("btnAddInBox").setFocus(Qt::TabFocusReason);
    // A push button clicks on Space once the key is released, and Press() sends both halves.
    Press(key::Space, Qt::Key_Space, " ");
    ASSERT_TRUE(Shown("AddNewShortcutView"));
    Press(key::F, Qt::Key_F, "f", kOption);
    Press(key::Tab, Qt::Key_Tab, "\t");
    EXPECT_EQ(page.CurrentAction().Key, "F");
    EXPECT_EQ(QApplication::focusWidget(), &Button("btnCreateAction"));
    Press(key::Tab, Qt::Key_Tab, "\t");
    // No action has been chosen, so Save is hidden and Tab passes from the action button straight
    // to Cancel.
    EXPECT_EQ(QApplication::focusWidget(), &Button("btnCancel"));

    // Back in the field by Shift and Tab, Space asks for another key, which may be Tab itself.
    for (int back = 0; back < 2; ++back) {
        // Qt reports Shift with Tab as Key_Backtab, so the event is built by hand. Two of them go
        // from Cancel over the action button to the field, with the focused widget looked up anew
        // each time.
        QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier, 0, key::Tab, 0, {});
        QApplication::sendEvent(QApplication::focusWidget(), &backtab);
    }
    ASSERT_EQ(QApplication::focusWidget(), &Field().InnerView());
    Press(key::Space, Qt::Key_Space, " ");
    Press(key::Tab, Qt::Key_Tab, "\t");
    EXPECT_EQ(page.CurrentAction().Key, "Tab");
    EXPECT_THAT(shell.alerts, IsEmpty());
}

// Keys that move the focus or scroll elsewhere are keys like any other here.
TEST_F(ActionKeysPage, TheKeyFieldTakesTabSpaceAndTheArrowsAsKeys) {
    // The action key itself is refused as a trigger, so it is moved to F13, which is not among the
    // keys tried below.
    commands.UpdateDravikKey(engine::LrCommands::ActionDravikKeyParam(), QStringLiteral("F13"));
    commands.LoadTrovelKeys();
    Show();
    // Opened by a click, the field takes six keys in a row, Tab and Space included; in the test
    // above, where Space opens the box, it takes one key and then lets Tab move on.
    Click("btnAddInBox");
    const struct {
        platform::KeyCode code;
        Qt::Key qtKey;
        QString text;
        const char* name;
    } keys[] = {{key::Tab, Qt::Key_Tab, "\t", "Tab"},       {key::Space, Qt::Key_Space, " ", "Space"},
                {key::Left, Qt::Key_Left, {}, "LeftArrow"}, {key::Right, Qt::Key_Right, {}, "RightArrow"},
                {key::Up, Qt::Key_Up, {}, "UpArrow"},       {key::Down, Qt::Key_Down, {}, "DownArrow"}};
    for (const auto& pressed : keys) {
        Press(pressed.code, pressed.qtKey, pressed.text);
        EXPECT_EQ(page.CurrentAction().Key, pressed.name);
        // The stored name and the shown title can differ, so the expected title comes from the
        // same function the engine offers instead of being spelled out here.
        EXPECT_EQ(Field().Value(), globals.ProperKeyTitle(QString::fromLatin1(pressed.name)));
        // Checked after each press because Tab and the arrows can move the focus in Qt, and the
        // next key would then go to another widget.
        EXPECT_EQ(QApplication::focusWidget(), &Field().InnerView()) << pressed.name;
    }
    EXPECT_THAT(shell.alerts, IsEmpty());
}

}  // namespace
}  // namespace pellimor::editors::testing
