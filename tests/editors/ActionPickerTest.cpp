/*
 * Exercises the menu from which the user picks what a shortcut does: what it lists, how it waits
 * for the plug-in's presets, and what a choice leaves on the page and in the saved file. Each test
 * starts with the add box open; tests about presets also connect as the plug-in, click the create
 * button and answer its two requests. With a plug-in connected the menu opens after the lists have
 * come or 2500 ms have passed on the test's clock, so a test must reply or advance that clock
 * before it reads the menu. Choices are read back through page.CurrentAction(), and through InFile
 * once saved.
 */
#include "editors/ActionKeysWorld.h"
#include "engine/ActionCatalogue.h"

namespace pellimor::editors::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
namespace catalogue = engine::catalogue;

// The titles of a menu's items as the menu shows them; a separator is "-".
QStringList Titles(const QMenu& menu) {
    QStringList titles;
    // A label doubles "&" because a single one would mark a mnemonic. Undoing that lets tests
    // compare plain names: "Dodge && Burn" comes back as "Dodge & Burn".
    for (const QAction* action : menu.actions())
        titles << (action->isSeparator() ? QStringLiteral("-") : QString(action->text()).replace("&&", "&"));
    return titles;
}

// Throws instead of returning null when the title is missing or belongs to an item without a
// submenu, so callers can chain on the result and a failure names the title.
QMenu& Submenu(QMenu& menu, const QString& title) {
    QAction* entry = ActionKeysWorld::Item(menu, {title});
    if (!entry || !entry->menu()) throw std::runtime_error("no submenu " + title.toStdString());
    return *entry->menu();
}

class ActionPicker : public ActionKeysWorld, public ::testing::Test {
  protected:
    void SetUp() override {
        Show();
        Click("btnAddInBox");
    }
    // Not part of SetUp, so a test that leaves it out sees the picker without a plug-in, where a
    // note stands in place of the presets.
    void ConnectPlugin() {
        StartDispatcher();
        Connect();
    }
    // Sends two messages, each a line with the list's name, the rows, and ENDLIST. Callers must
    // end each row with a newline, or ENDLIST would run into the last one. An empty argument still
    // counts as an answer, with no rows. A masking row is a bare name; a develop row is group,
    // name and id parted by TABs.
    void ReplyWithPresets(const QByteArray& masking, const QByteArray& develop) {
        Reply("localpresets\n" + masking + "ENDLIST\n");
        Reply("developpresets\n" + develop + "ENDLIST\n");
    }
};

TEST_F(ActionPicker, OffersBothCataloguesWholeWithTheirSeparatorsAndOneLevelOfSubmenus) {
    QMenu& menu = OpenMenu();
    EXPECT_THAT(Titles(menu),
                ElementsAre("Develop presets", "Keyboard shortcuts", "Lr functions", "Masking presets"));

    // Every shortcut row is an item tagged with its place in the catalogue, or a separator.
    const QList<QAction*> shortcuts = Submenu(menu, "Keyboard shortcuts").actions();
    // Must hold before the loop, which uses the menu's row to index the catalogue.
    ASSERT_EQ(shortcuts.size(), static_cast<qsizetype>(catalogue::KeyboardShortCuts().size()));
    for (qsizetype row = 0; row < shortcuts.size(); ++row) {
        const auto& shortcut = catalogue::KeyboardShortCuts()[static_cast<std::size_t>(row)];
        if (shortcut.Name.startsWith(catalogue::SeparatorMark)) {
            EXPECT_TRUE(shortcuts[row]->isSeparator()) << row;
        } else {
            // The tag counts separators too: an item, a separator and an item give the tags 0 and
            // 2, not 0 and 1.
            EXPECT_EQ(shortcuts[row]->data().toString(), QString::number(row));
            EXPECT_EQ(QString(shortcuts[row]->text()).replace("&&", "&"), shortcut.Name);
        }
    }

    // The functions between a submenu's marks sit in that submenu, where it closes, tagged with their row.
    QMenu& functions = Submenu(menu, "Lr functions");
    QAction* crop = Item(functions, {"Crop & rotate"});
    ASSERT_NE(crop, nullptr);
    ASSERT_NE(crop->menu(), nullptr);
    const auto& rows = catalogue::LrFunctions();
    // Finds the mark that opens the submenu. Its first function is on the next row, hence the + 1
    // below: a mark on row 10 would give that item the tag "11".
    const auto opening = std::find_if(rows.begin(), rows.end(), [](const engine::LrFunction& function) {
        return function.Name == catalogue::SubmenuPrefix + "Crop & rotate";
    });
    ASSERT_NE(opening, rows.end());
    const auto inside = crop->menu()->actions();
    ASSERT_FALSE(inside.isEmpty());
    EXPECT_EQ(inside[0]->data().toString(), QString::number(opening - rows.begin() + 1));
    EXPECT_EQ(inside[0]->text(), (opening + 1)->Name);
    // The marks only steer how the menu is built, so none may be left over as a visible entry.
    for (const QString& title : Titles(functions)) {
        EXPECT_FALSE(title.startsWith(catalogue::SubmenuPrefix) || title.startsWith(catalogue::SubmenuEnd))
            << title.toStdString();
    }

    // With nothing from the plug-in, the preset entries say so.
    EXPECT_THAT(Titles(Submenu(menu, "Develop presets")),
                ElementsAre("No develop presets have come from Lr"));
    EXPECT_THAT(Titles(Submenu(menu, "Masking presets")),
                ElementsAre("No masking presets have come from Lr"));
    menu.hide();

    // Each opening builds the menu afresh, not on top of the last one.
    QMenu& again = OpenMenu();
    EXPECT_THAT(Titles(again), SizeIs(4));
    // Counts the child menus as well as the entries: submenus left from the first opening would
    // make more than four here, even if they were no longer listed.
    EXPECT_THAT(again.findChildren<QMenu*>(Qt::FindDirectChildrenOnly), SizeIs(4));
}

TEST_F(ActionPicker, AsksThePluginForItsPresetsAndShowsThemAsListedOnceTheyCome) {
    ConnectPlugin();
    Click("btnCreateAction");
    EXPECT_THAT(WaitForLines(2), ElementsAre("fetch-masking-presets", "fetch-develop-presets"));
    // Gives a menu that opens too early the time to do so; without running events the next check
    // would prove little.
    RunEventsFor(20ms);
    EXPECT_FALSE(page.PickerMenu().isVisible());  // the wait does not hold up the page
    EXPECT_EQ(Button("btnCreateAction").cursor().shape(), Qt::BusyCursor);
    ReplyWithPresets("Dodge & Burn\nPortraits/Soft edge\n",
                     "A\tWarm\tid-1\nB\tCool\tid-2\nA\tWarmer\tid-3\n");
    ASSERT_TRUE(Eventually([&] { return page.PickerMenu().isVisible(); }));
    EXPECT_EQ(Button("btnCreateAction").cursor().shape(), Qt::ArrowCursor);
    QMenu& menu = page.PickerMenu();

    // Groups as they came: A, B and A again.
    QMenu& develop = Submenu(menu, "Develop presets");
    // The second A is not merged into the first. It is reached by index below because a lookup by
    // title could not tell the two apart.
    EXPECT_THAT(Titles(develop), ElementsAre("A", "B", "A"));
    EXPECT_THAT(Titles(*develop.actions()[2]->menu()), ElementsAre("Warmer"));
    EXPECT_EQ(develop.actions()[2]->menu()->actions()[0]->data().toString(), "id-3");

    // Every masking preset offers every tool, in the order of their codes.
    QMenu& masking = Submenu(menu, "Masking presets");
    EXPECT_THAT(Titles(masking), ElementsAre("Dodge & Burn", "Portraits/Soft edge"));
    QMenu& tools = *masking.actions()[1]->menu();
    EXPECT_THAT(Titles(tools),
                ElementsAre("Brush", "Linear gradient", "Radial gradient", "Colour range", "Luminance range",
                            "Subject", "Sky", "Background", "Objects", "People"));
    // The tag joins the tool's code and the preset's whole name with a TAB. The code is not the
    // entry's index, which is 6 here.
    EXPECT_EQ(tools.actions()[6]->data().toString(), "70\tPortraits/Soft edge");
    menu.hide();
}

// A masking preset whose name holds a TAB could never be sent, so it is not offered; "&" is no mnemonic.
TEST_F(ActionPicker, AMaskingChoiceKeepsThePresetsNameWholeInTheFileAndNamesThatCannotBeSentAreLeftOut) {
    ConnectPlugin();
    Click("btnCreateAction");
    // The second and third rows differ only in the TAB, so the list expected below shows that the
    // TAB alone decides which one is dropped.
    ReplyWithPresets("Dodge & Burn\nPortraits/Soft\tedge\nPortraits/Soft edge\n", "");
    ASSERT_TRUE(Eventually([&] { return page.PickerMenu().isVisible(); }));
    page.PickerMenu().hide();
    EXPECT_THAT(Titles(Submenu(page.PickerMenu(), "Masking presets")),
                ElementsAre("Dodge & Burn", "Portraits/Soft edge"));

    Pick({"Masking presets", "Portraits/Soft edge", "Sky"});
    EXPECT_EQ(page.CurrentAction().Kind, ActionTypes::MaskingTool);
    EXPECT_EQ(page.CurrentAction().Masking,
              (engine::MaskingPreset{engine::MaskingToolTypes::Sky, "Portraits/Soft edge"}));
    // The button and the path line show the part after the slash, while the action and the file
    // keep "Portraits/Soft edge" whole.
    EXPECT_EQ(QString(Button("btnCreateAction").text()), "Soft edge (Sky)");
    EXPECT_EQ(PathLine(), "Press the key that runs: Masking presets › Soft edge › Sky");
    Press(key::F, Qt::Key_F, "f", platform::kOptionFlag);
    Click("btnSaveShortCut");
    EXPECT_EQ(InFile("F", ModifierKeyTypes::Option)->Masking.Preset, "Portraits/Soft edge");

    Click("btnAddInBox");
    Pick({"Masking presets", "Dodge & Burn", "Brush"});
    EXPECT_EQ(page.CurrentAction().Masking.Preset, "Dodge & Burn");
    EXPECT_EQ(Button("btnCreateAction").text(), "Dodge && Burn (Brush)");  // shows one "&"
}

TEST_F(ActionPicker, ADevelopChoiceKeepsItsGroup) {
    ConnectPlugin();
    Click("btnCreateAction");
    ReplyWithPresets("", "Portraits\tSoft skin\tid-7\n");
    ASSERT_TRUE(Eventually([&] { return page.PickerMenu().isVisible(); }));
    page.PickerMenu().hide();
    Pick({"Develop presets", "Portraits", "Soft skin"});
    EXPECT_EQ(page.CurrentAction().Preset, (engine::DevelopPreset{"Portraits", "Soft skin", "id-7"}));
    EXPECT_EQ(PathLine(), "Press the key that runs: Develop presets › Portraits › Soft skin");
}

TEST_F(ActionPicker, WithoutAnAnswerTheMenuOpensAfter2500msWithTheListsItHad) {
    ConnectPlugin();
    Click("btnCreateAction");
    // Returns once both requests are out, so that the clock is moved while the wait is already
    // running.
    WaitForLines(2);
    // The clock moves by hand in two steps around the limit: at 2499 ms the menu must still be
    // shut, at 2500 ms it must open.
    clock.Advance(std::chrono::milliseconds(2499));
    RunEventsFor(20ms);
    EXPECT_FALSE(page.PickerMenu().isVisible());
    clock.Advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(Eventually([&] { return page.PickerMenu().isVisible(); }));
    EXPECT_THAT(Titles(Submenu(page.PickerMenu(), "Develop presets")),
                ElementsAre("No develop presets have come from Lr"));
    page.PickerMenu().hide();
}

TEST_F(ActionPicker, AWaitThatEndsAfterTheBoxClosedOpensNothing) {
    ConnectPlugin();
    Click("btnCreateAction");
    // Closes the box while both requests are unanswered. The reply then ends a wait whose box is
    // gone, and the 50 ms of events give a late menu its chance to appear.
    Click("btnCancel");
    ReplyWithPresets("", "A\tWarm\tid-1\n");
    RunEventsFor(50ms);
    EXPECT_FALSE(page.PickerMenu().isVisible());
}

TEST_F(ActionPicker, ALaterChoiceOfAnotherKindTakesOver) {
    Pick({"Keyboard shortcuts", "Copy settings"});
    // Takes the title from row 0 of the catalogue, which must therefore be a plain function and
    // not a separator or a submenu's mark.
    Pick({"Lr functions", catalogue::LrFunctions()[0].Name});
    Press(key::F, Qt::Key_F, "f", platform::kOptionFlag);
    Click("btnSaveShortCut");
    const auto saved = InFile("F", ModifierKeyTypes::Option);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Kind, ActionTypes::LrFunction);
    EXPECT_EQ(saved->Shortcut, engine::KeyboardShortCut{});  // the store keeps the part of its kind only
    EXPECT_THAT(shell.alerts, IsEmpty());
}

}  // namespace
}  // namespace pellimor::editors::testing
