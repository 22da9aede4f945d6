/*
 * Each test runs the whole program over a fake desktop, plays the user on the quick menu, and
 * checks the lines sent to Lr, the stored settings and what the menu shows. The fixture's
 * constructor has already started the program with Lr in front and the link up, so a test begins
 * from a ready menu. A test that needs stored presets or a second run calls StartWith or Restart,
 * which replace the program but keep its home directory, and so its settings. References into the
 * menu do not outlive such a restart and are fetched again after it. Time moves only as far as a
 * test advances the fake clock, while Qt's own events run for real in between.
 */
#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTest>

#include <set>

#include "AppWorld.h"
#include "app/DravikMenu.h"
#include "app/DravikMenuAutoHide.h"
#include "app/PreferencesUI.h"
#include "controls/HoverButton.h"
#include "controls/Icons.h"
#include "hud/FaderPanel.h"
#include "hud/ScreenFrames.h"
#include "support/FileReplacements.h"

namespace pellimor::app::testing {
namespace {

using controls::HoverButton;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr platform::KeyCode kMenuKey = 46;  // M, the quick menu's key by default
// The settings key of the preset list. Its value is one text in which a tab ends each name, so
// rows A and B are stored as "A\tB\t".
const QString kLocalPresets = QStringLiteral("LocalPresets");

// The program with Lr in front and the link up, and its quick menu.
class QuickMenu : public ::testing::Test {
  protected:
    // The braces give an empty optional, not an empty text, so nothing is stored and the program
    // comes up with its defaults.
    QuickMenu() { StartWith({}); }

    // Starts the program anew over the settings so far, with these presets stored.
    void StartWith(const std::optional<QString>& storedPresets) {
        // The old program has to go first: Start builds the new one before it assigns it, and two
        // programs would otherwise be alive over the same desktop, ports and settings file.
        world.app.reset();
        if (storedPresets) {
            // This program is made but not launched, and only stores the presets. It is gone again
            // before the real start, which then reads them from the settings as a later run would.
            world.Start();
            world.app->Settings().Set(kLocalPresets, *storedPresets);
            world.app.reset();
        }
        // Lr is in front before the program launches, as the quick menu's key needs it. The field
        // keeps the process started last.
        lr = world.LaunchLrInFront();
        world.StartAndLaunch();
        // This also throws away the lines sent while connecting, so the first call of Lines in a
        // test returns just what the test caused.
        world.WaitForLink();
    }
    void Restart() { StartWith(std::nullopt); }

    DravikMenu& Menu() { return world.app->QuickMenu(); }
    hud::FaderPanel& Fader() { return world.app->Overlays().DravikMenuPanel(); }
    // The fallback text tells a key that was never stored from one stored as an empty text.
    QString Stored(const QString& key) { return world.app->Settings().Get(key, QStringLiteral("(none)")); }

    // The tool buttons of one masking panel, left to right.
    QList<HoverButton*> PanelTools(int panel) {
        // Only direct children are panels; the buttons inside them are widgets too and would upset
        // the index. Panel 0 starts a new mask, 1 adds to it and 2 subtracts from it.
        const auto panels = Menu().pnlMasking().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        return panels.at(panel)->findChildren<HoverButton*>();
    }
    QList<PresetRow*> Rows() {
        QList<PresetRow*> rows;
        for (QWidget* view : Menu().LocalPresetsStackView().Rows())
            rows.push_back(qobject_cast<PresetRow*>(view));
        return rows;
    }
    QStringList RowPresets() {
        QStringList presets;
        for (const PresetRow* row : Rows())
            presets.push_back(row->Preset());
        return presets;
    }
    HoverButton& RowButton(int row, const char* name) {
        return *Rows().at(row)->findChild<HoverButton*>(QString::fromLatin1(name));
    }
    // The position counts from 0 among the buttons inside toolStack, so 0 is the brush and 6 the
    // sky.
    HoverButton& RowTool(int row, int position) {
        return *Rows()
                    .at(row)
                    ->findChild<QWidget*>(QStringLiteral("toolStack"))
                    ->findChildren<HoverButton*>()
                    .at(position);
    }
    // This is the length of the desktop's whole log of activations, which is why tests compare it
    // before and after a step and not with a fixed number.
    std::size_t LrActivations() const { return world.desktop.activations.size(); }

    // Plays Lr's answer to the add button's question: a heading, one name per line and an end
    // mark. The name A alone goes out as "localpresets\nA\nENDLIST\n".
    void AnswerPresets(const QStringList& names) {
        world.replyPort.Write((QStringList{QStringLiteral("localpresets")} + names + QStringList{"ENDLIST"})
                                  .join(u'\n')
                                  .toUtf8() +
                              '\n');
        // The click that asks disables the button, and the answer enables it again, which shows
        // that the list has arrived. Without a click before it, this wait would end at once and
        // prove nothing.
        ASSERT_TRUE(Eventually([&] { return Menu().btnAddLocalPreset().isEnabled(); }));
    }
    QStringList Offered() {
        QStringList items;
        for (int i = 0; i < Menu().cboLocalPresets().count(); ++i)
            items.push_back(Menu().cboLocalPresets().itemText(i));
        return items;
    }
    // Setting the box's index from code does not emit activated, which Qt keeps for a choice by
    // the user, so the signal is emitted here. A failed assertion leaves only this helper, not the
    // test that called it.
    void Choose(const QString& preset) {
        const int index = Menu().cboLocalPresets().findText(preset);
        ASSERT_GE(index, 0) << preset.toStdString();
        emit Menu().cboLocalPresets().activated(index);
    }

    AppWorld world;
    platform::ProcessId lr{};
};

TEST_F(QuickMenu, EachMaskingToolStartsItsToolWithItsPanelsOptionAndLrKeepsItsFocus) {
    struct Case {
        int panel;
        int position;
        const char* line;
    };
    // After the mode come the tool and its option, parted by tabs. A tool without an option keeps
    // the last tab, so the number of fields stays the same.
    const Case cases[] = {
        {0, 0, "start-masking: new\tbrush\t"},
        {0, 1, "start-masking: new\tcircular\t"},
        {1, 2, "start-masking: add\tgraduated-mask\t"},
        {1, 3, "start-masking: add\trangemask\tcolor"},
        {2, 4, "start-masking: subtract\trangemask\tluminance"},
        {2, 8, "start-masking: subtract\tauto-select\tpeople"},
        {2, 9, "start-masking: subtract\tauto-select\tobjects"},
    };
    // These buttons must not activate Lr, so the count has to be the same after all the clicks.
    // The select buttons and the preset rows, in contrast, add one activation for each click.
    const std::size_t activations = LrActivations();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        PanelTools(c.panel).at(c.position)->click();
        EXPECT_THAT(world.Lines(), ElementsAre(QString::fromUtf8(c.line)));
    }
    EXPECT_EQ(LrActivations(), activations);
}

TEST_F(QuickMenu, ThePanelsShareTheWidthAndShowTenToolsThatCanBeToldApart) {
    const auto panels = Menu().pnlMasking().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 3);
    // Two gaps of 5 pixels lie between the three panels. With a width of 400 each panel gets (400
    // - 10) / 3 = 130, and the second starts at 135.
    const int width = (Menu().pnlMasking().width() - 10) / 3;
    EXPECT_EQ(panels[0]->geometry(), QRect(0, 0, width, 70));
    EXPECT_EQ(panels[1]->x(), static_cast<int>((Menu().pnlMasking().width() - 10) / 3.0) + 5);
    // The division may leave a pixel or two over at the right, so the last panel may end early but
    // not past the edge. The right side of a QRect is its last pixel, hence the - 1.
    EXPECT_LE(panels[2]->geometry().right(), Menu().pnlMasking().width() - 1);

    std::set<QString> tips;
    for (const HoverButton* tool : PanelTools(0))
        tips.insert(tool->toolTip());
    // Equal tips fall together in a set, so ten entries mean ten different tips.
    EXPECT_EQ(tips.size(), 10u);
    // Size, colour and scale are the same for every tool, so two pictures can differ only through
    // their icons.
    const auto picture = [](const MaskingToolLook& tool) {
        return controls::icons::Render(tool.icon, QSize(24, 24), Qt::white, 1.0).toImage();
    };
    for (const MaskingToolLook* tool : MaskingTools()) {
        SCOPED_TRACE(tool->icon.toStdString());
        EXPECT_FALSE(picture(*tool).isNull());
        for (const MaskingToolLook* other : MaskingTools()) {
            if (other == tool) continue;
            EXPECT_NE(picture(*tool), picture(*other)) << other->icon.toStdString();
        }
    }
}

TEST_F(QuickMenu, TheMaskingPanelsSpanThePresetAreaBelowThemAtAnyWidthOfTheWindow) {
    QWidget& window = world.app->QuickMenuWindow();
    window.show();
    for (const int wider : {0, 60}) {
        SCOPED_TRACE(wider);
        window.resize(window.minimumWidth() + wider, window.height());
        RunEventsFor(10ms);
        const auto panels = Menu().pnlMasking().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(panels.size(), 3);
        // The panels and the list have different parents, so their edges can be compared only
        // after both are mapped to the window.
        const auto inWindow = [&](const QWidget& widget) {
            return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
        };
        const QRect list = inWindow(Menu().LocalPresetsScrollView());
        EXPECT_EQ(inWindow(*panels[0]).left(), list.left());
        EXPECT_EQ(inWindow(*panels[2]).right(), list.right());
    }
    window.hide();
}

TEST_F(QuickMenu, TheSelectButtonsSendTheFunctionsLinesAndHandTheFocusToLr) {
    struct Case {
        QPushButton& button;
        const char* line;
    };
    const Case cases[] = {
        {Menu().btnSelectSky(), "create-new-mask-with-selection-of: sky"},
        {Menu().btnSelectSubject(), "create-new-mask-with-selection-of: subject"},
        {Menu().btnSelectBackground(), "create-new-mask-with-selection-of: background"},
        {Menu().btnSelectObjects(), "create-new-mask-with-selection-of: objects"},
        {Menu().btnSelectPeople(), "create-new-mask-with-selection-of: people"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The count is taken anew for each button, so the check below shows that this very click
        // activated Lr once.
        const std::size_t activations = LrActivations();
        c.button.click();
        EXPECT_THAT(world.Lines(), ElementsAre(QString::fromUtf8(c.line)));
        EXPECT_EQ(LrActivations(), activations + 1);
    }
}

TEST_F(QuickMenu, StoredPresetsComeBackInOrderAndTheirButtonsApplyThem) {
    // The doubled tab leaves an empty name between the two presets, and no row may come of it.
    StartWith(QStringLiteral("Portraits/Soften Skin\t\tIris Enhance\t"));
    ASSERT_THAT(RowPresets(), ElementsAre("Portraits/Soften Skin", "Iris Enhance"));
    // The button shows only what follows the last slash, while the lines to Lr carry the full name
    // with its folder.
    EXPECT_EQ(RowButton(0, "presetButton").text(), "Soften Skin");

    const std::size_t activations = LrActivations();
    RowTool(0, 6).click();  // the sky
    EXPECT_THAT(world.Lines(), ElementsAre("apply-masking-preset: auto-select\tPortraits/Soften Skin\tsky"));
    RowTool(1, 0).click();
    EXPECT_THAT(world.Lines(), ElementsAre("apply-masking-preset: brush\tIris Enhance\t"));
    // The row's own button names no tool: it sends "mask" in the tool's place and leaves the
    // option empty.
    RowButton(1, "presetButton").click();
    EXPECT_THAT(world.Lines(), ElementsAre("apply-masking-preset: mask\tIris Enhance\t"));
    EXPECT_EQ(LrActivations(), activations + 3);
}

TEST_F(QuickMenu, ARowGoesOnlyWhenTheUserSaysYes) {
    StartWith(QStringLiteral("A\tB\tC\t"));
    // The answer is arranged before the click, because the alert is modal and the click does not
    // return until it is closed. The helper's timer keeps running in the alert's own event loop.
    AnswerNextAlert(QStringLiteral("No"));
    RowButton(1, "removeButton").click();
    EXPECT_THAT(RowPresets(), ElementsAre("A", "B", "C"));
    EXPECT_EQ(Stored(kLocalPresets), "A\tB\tC\t");

    AnswerNextAlert(QStringLiteral("Yes"));
    RowButton(1, "removeButton").click();
    EXPECT_THAT(RowPresets(), ElementsAre("A", "C"));
    EXPECT_EQ(Stored(kLocalPresets), "A\tC\t");
    Restart();
    EXPECT_THAT(RowPresets(), ElementsAre("A", "C"));
}

TEST_F(QuickMenu, ARowDraggedToTheTopIsStoredThere) {
    StartWith(QStringLiteral("A\tB\tC\t"));
    world.app->QuickMenuWindow().show();
    controls::DragStackView& stack = Menu().LocalPresetsStackView();
    // Lays the rows out at once, so that the geometry read next is the real one and not that of
    // rows still waiting for their layout.
    stack.Column().activate();
    const auto on = [&](int row) { return Rows().at(row)->geometry().topLeft() + QPoint(370, 20); };
    const QPoint fromC = on(2);
    const QPoint overA = on(0);
    QTest::mousePress(&stack, Qt::LeftButton, {}, fromC);
    // A move changes no button, so the first button argument is none, while the second says that
    // the left one is held. Without that the move would not count as part of a drag.
    QMouseEvent move(QEvent::MouseMove, overA, stack.mapToGlobal(overA), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&stack, &move);
    QTest::mouseRelease(&stack, Qt::LeftButton, {}, overA);
    EXPECT_THAT(RowPresets(), ElementsAre("C", "A", "B"));
    EXPECT_EQ(Stored(kLocalPresets), "C\tA\tB\t");
    world.app->QuickMenuWindow().hide();
}

TEST_F(QuickMenu, ARowBeingDraggedWhenTheMenuKeyGoesUpIsPutDownAndTheNewOrderStored) {
    StartWith(QStringLiteral("A\tB\tC\t"));
    world.Advance(700ms);  // the program looks again at who has the focus
    world.desktop.KeyDown(kMenuKey);
    world.Advance(500ms);
    QWidget& window = world.app->QuickMenuWindow();
    ASSERT_TRUE(window.isVisible());
    Menu().LocalPresetsStackView().Column().activate();
    const auto on = [&](int row) {  // right of the row's buttons, where the row leaves the mouse to the list
        const PresetRow* view = Rows().at(row);
        return view->mapTo(&window, QPoint(view->width() - 20, 20));
    };
    const QPoint fromA = on(0);
    const QPoint overC = on(2);
    // The events go to the window and not to the list, so Qt itself picks the widget under the
    // mouse. This also shows that a row lets a press beside its buttons through to the list.
    QTest::mouseMove(window.windowHandle(), fromA);
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, fromA);
    QTest::mouseMove(window.windowHandle(), overC);
    // The rows change places during the drag already, before the button is let go. What is still
    // open is putting the row down and storing the order.
    ASSERT_THAT(RowPresets(), ElementsAre("B", "C", "A"));
    PresetRow* picked = Rows().at(2);
    ASSERT_EQ(Menu().LocalPresetsStackView().DraggedRow(), picked);

    // The mouse button is still held when the menu goes away, so no release reaches the list.
    // Hiding the menu has to end the drag and store the order by itself.
    world.desktop.KeyUp(kMenuKey);  // before the button
    world.Advance(1s);
    ASSERT_FALSE(window.isVisible());
    EXPECT_EQ(Stored(kLocalPresets), "B\tC\tA\t");
    EXPECT_EQ(Menu().LocalPresetsStackView().DraggedRow(), nullptr);
    EXPECT_EQ(picked->palette().color(QPalette::Window), controls::DragStackView::PutDownColour);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {},
                        {-100, -100});  // out of the program's sight
}

TEST_F(QuickMenu, APresetIsAddedFromLrsListWithoutTheOnesItHasOrThatWouldBreakTheList) {
    StartWith(QStringLiteral("Soften Skin\t"));
    QPushButton& add = Menu().btnAddLocalPreset();
    add.click();
    EXPECT_THAT(world.Lines(), ElementsAre("fetch-masking-presets"));
    EXPECT_FALSE(add.isEnabled());  // one question at a time

    // Of these four, "Soften Skin" is in the list already, and the tab in "Burn\tEXIT" would split
    // it into two names once stored. The other two are offered in alphabetical order, not in the
    // order sent.
    AnswerPresets({"Teeth Whitening", "Soften Skin", "Burn\tEXIT", "Dodge (Lighten)"});
    EXPECT_TRUE(add.isEnabled());
    EXPECT_THAT(Offered(), ElementsAre("Dodge (Lighten)", "Teeth Whitening"));
    // The quick menu's window is not shown here, so isVisible would be false for everything in it.
    // isHidden tells whether the widget itself was hidden, which is what the swap of button and
    // box changes.
    EXPECT_FALSE(Menu().cboLocalPresets().isHidden());
    EXPECT_TRUE(add.isHidden());

    Choose(QStringLiteral("Teeth Whitening"));
    EXPECT_THAT(RowPresets(), ElementsAre("Soften Skin", "Teeth Whitening"));
    EXPECT_EQ(Stored(kLocalPresets), "Soften Skin\tTeeth Whitening\t");
    EXPECT_TRUE(Menu().cboLocalPresets().isHidden());
    EXPECT_FALSE(add.isHidden());
}

TEST_F(QuickMenu, EveryAppearanceStartsWithTheAddButtonThoughAListCameWhileTheMenuWasAway) {
    Menu().btnAddLocalPreset().click();
    AnswerPresets({"Teeth Whitening"});
    ASSERT_FALSE(world.app->QuickMenuWindow().isVisible());
    world.Advance(700ms);  // the program looks again at who has the focus
    world.desktop.KeyDown(kMenuKey);
    world.Advance(500ms);
    ASSERT_TRUE(world.app->QuickMenuWindow().isVisible());
    EXPECT_FALSE(Menu().btnAddLocalPreset().isHidden());
    EXPECT_TRUE(Menu().cboLocalPresets().isHidden()) << "no choice without its pop-up";
    world.desktop.KeyUp(kMenuKey);
    world.Advance(1s);
}

TEST_F(QuickMenu, WhenLrSendsNothingTheUserIsToldSoAndCanAskAgain) {
    Menu().btnAddLocalPreset().click();
    world.Lines();
    // With no button text given, the alert's first button is pressed. This has to be arranged
    // before the clock moves, since the alert opens while the time passes.
    AnswerNextAlert();
    world.Advance(2500ms);
    EXPECT_TRUE(Eventually([&] { return Menu().btnAddLocalPreset().isEnabled(); }));
    EXPECT_FALSE(Menu().btnAddLocalPreset().isHidden());
    EXPECT_TRUE(Menu().cboLocalPresets().isHidden());
    EXPECT_THAT(Rows(), IsEmpty());
}

TEST_F(QuickMenu, TheCompactListLowersEveryRowAndNewRowsFollowIt) {
    StartWith(QStringLiteral("A\tB\t"));
    QVBoxLayout& column = Menu().LocalPresetsStackView().Column();
    EXPECT_EQ(Rows().at(0)->height(), 45);
    EXPECT_EQ(column.spacing(), 2);

    Menu().chkCompactList().click();
    EXPECT_EQ(Stored(QStringLiteral("CompactList")), "True");
    EXPECT_EQ(column.spacing(), 1);
    // The row is made while the list is compact, so it must come out 30 high at once, without
    // another click on the box.
    Menu().Panels().CreateLocalPresetPanel(QStringLiteral("C"));
    for (const PresetRow* row : Rows()) {
        EXPECT_EQ(row->height(), 30);
        for (const HoverButton* button : row->findChildren<HoverButton*>())
            EXPECT_LE(button->height(), row->height()) << "nothing is cut off";
    }

    Restart();
    EXPECT_TRUE(Menu().chkCompactList().isChecked());
    EXPECT_EQ(Rows().at(0)->height(), 30);
    Menu().chkCompactList().click();
    EXPECT_EQ(Rows().at(0)->height(), 45);
    EXPECT_EQ(Menu().LocalPresetsStackView().Column().spacing(), 2);
}

// The rows are see-through: what shows between and behind them must be the list's own dark grey, and the
// way to add a preset follows the last row in either list, whatever the list was before.
TEST_F(QuickMenu, TheListIsDarkBehindItsRowsAndTheWayToAddFollowsTheLastRow) {
    StartWith(QStringLiteral("Portraits/Brighten eyes\t"));
    QWidget& window = world.app->QuickMenuWindow();
    window.setWindowOpacity(1.0);
    window.show();
    const QWidget& adding = *Menu().btnAddLocalPreset().parentWidget();
    // The second "normal" checks the way back from the compact list, where heights or gaps left
    // over from it would show.
    for (const bool compact : {false, true, false}) {
        SCOPED_TRACE(compact ? "compact" : "normal");
        if (Menu().chkCompactList().isChecked() != compact) Menu().chkCompactList().click();
        RunEventsFor(20ms);
        const QVBoxLayout& column = Menu().LocalPresetsStackView().Column();
        // The bottom of a QRect is its last pixel, hence the + 1. A row at y = 2 with a height of
        // 45 ends at 46, and with a gap of 2 the next widget starts at 49.
        EXPECT_EQ(adding.y(), Rows().last()->geometry().bottom() + 1 + column.spacing());

        QScrollArea& list = Menu().LocalPresetsScrollView();
        const QImage picture = list.grab().toImage();
        const QPoint above(20, Rows().at(0)->y() - 2);
        const QPoint beside(list.viewport()->width() - 2, Rows().at(0)->y() + 5);
        const QPoint below(20, adding.geometry().bottom() + 4);
        for (const QPoint point : {above, beside, below}) {
            SCOPED_TRACE(::testing::Message() << point.x() << "," << point.y());
            ASSERT_TRUE(picture.rect().contains(point));
            // Grey runs from 0 for black to 255 for white. The list itself must stay under 80,
            // while a row may be somewhat lighter, up to 110.
            EXPECT_LT(qGray(picture.pixel(point)), 80);
        }
        EXPECT_LT(qGray(picture.pixel(Rows().at(0)->geometry().center())), 110) << "a row's own grey";
    }
    window.hide();
}

// The switch, the stored value and the preferences' box agree whichever of them the user changed last.
TEST_F(QuickMenu, TheAutoHideSwitchShowsWhatIsStoredWhereverItWasChanged) {
    DravikMenuAutoHide& autoHide = world.app->QuickMenuAutoHide();
    QCheckBox& sw = Menu().AutoHideDravikMenuSwitch();
    const auto expectEverywhere = [&](bool on) {
        EXPECT_EQ(sw.isChecked(), on);
        EXPECT_EQ(autoHide.On(), on);
        EXPECT_EQ(Stored(DravikMenuAutoHide::Key), on ? "True" : "False");
    };
    expectEverywhere(true);
    sw.click();
    expectEverywhere(false);
    autoHide.Set(true);  // the preferences' box
    expectEverywhere(true);
    autoHide.Set(false);
    expectEverywhere(false);
    sw.click();
    expectEverywhere(true);
    // The value changes behind the switch's back just before a click. Had the switch still shown
    // on, the click would turn it off; ending with on everywhere proves that it had followed.
    autoHide.Set(false);
    sw.click();
    expectEverywhere(true);
}

TEST_F(QuickMenu, WithAutoHideOffTheMenuStaysAfterItsKeyAndTurningItOnWhileHeldWaitsForTheRelease) {
    world.Advance(700ms);  // the program looks again at who has the focus
    world.desktop.KeyDown(kMenuKey);
    world.Advance(500ms);
    EXPECT_DOUBLE_EQ(Fader().Opacity(), 0.95);
    Menu().AutoHideDravikMenuSwitch().click();  // off
    world.Advance(500ms);
    EXPECT_DOUBLE_EQ(Fader().Opacity(), 0.95) << "no blink";
    world.desktop.KeyUp(kMenuKey);
    world.Advance(1s);
    EXPECT_DOUBLE_EQ(Fader().Opacity(), 0.95);

    // The menu is still showing from the first press. Turning auto-hide on now must not hide it
    // under the user's hand, so only the release that follows takes it away.
    world.desktop.KeyDown(kMenuKey);
    Menu().AutoHideDravikMenuSwitch().click();  // on, while held
    world.Advance(1s);
    EXPECT_DOUBLE_EQ(Fader().Opacity(), 0.95);
    world.desktop.KeyUp(kMenuKey);
    world.Advance(1s);
    EXPECT_EQ(Fader().Opacity(), 0);
}

TEST_F(QuickMenu, TheKeysOffBoxFollowsKeyHandlingWhereverItIsSwitched) {
    QCheckBox& box = Menu().chkDisablePlugin();
    EXPECT_FALSE(box.isChecked());
    world.Tray().disableItem().trigger();
    EXPECT_TRUE(box.isChecked());
    world.PressShiftEscape();
    EXPECT_FALSE(box.isChecked());
    // Drops whatever was sent so far, so the empty result at the end speaks only for the two
    // clicks on the box: switching key handling sends Lr nothing.
    world.Lines();

    box.click();
    EXPECT_FALSE(world.app->Handling().enabled);
    EXPECT_TRUE(world.Tray().enableItem().isEnabled());
    EXPECT_EQ(world.StatusText(), status::OffText);
    box.click();
    EXPECT_TRUE(world.app->Handling().enabled);
    EXPECT_THAT(world.Lines(), IsEmpty());
}

TEST_F(QuickMenu, ItsPlaceAndSizeAreStoredAndComeBackAtTheNextStart) {
    QWidget& window = world.app->QuickMenuWindow();
    window.show();
    RunEventsFor(10ms);
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    const QSize minimum = window.minimumSize();

    window.setGeometry(QRect(QPoint(30, 40), minimum + QSize(20, 60)));
    RunEventsFor(10ms);
    const QString size =
        QStringLiteral("{Width=%1,Height=%2}").arg(minimum.width() + 20).arg(minimum.height() + 60);
    // The stored place is the window's bottom-left corner counted up from the bottom of the
    // screen, while Qt counts down from the top. On a screen 1000 high, a window at y = 40 with a
    // height of 560 is stored with Y = 400.
    const int bottom = screenHeight - 40 - (minimum.height() + 60);
    EXPECT_EQ(Stored(DravikMenu::SizeKey), size);
    EXPECT_EQ(Stored(DravikMenu::PositionKey), QStringLiteral("{X=30,Y=%1}").arg(bottom));

    window.hide();
    Restart();
    EXPECT_EQ(world.app->QuickMenuWindow().size(), minimum + QSize(20, 60));
    EXPECT_EQ(world.app->Overlays().DravikMenuPanel().WholeOrigin(), (engine::IntPoint{30, bottom}));
}

TEST_F(QuickMenu, AtItsFirstSizeTheWayToAddShowsUnderSixRowsAndALargerWindowShowsMoreRows) {
    QWidget& window = world.app->QuickMenuWindow();
    window.show();
    RunEventsFor(10ms);
    QScrollArea& list = Menu().LocalPresetsScrollView();
    // Whether the whole of the view shows in the list without scrolling it.
    const auto shown = [&](QWidget& view) {
        const QRect inList(view.mapTo(list.viewport(), QPoint(0, 0)), view.size());
        return list.viewport()->rect().contains(inList);
    };
    for (int i = 1; i <= 6; ++i)
        Menu().Panels().CreateLocalPresetPanel(QStringLiteral("Preset %1").arg(i));
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "normal");
        // Each pass begins and ends these two clicks in the normal list; the third click, in the
        // second pass only, makes it compact.
        Menu().chkCompactList().click();
        Menu().chkCompactList().click();  // back as it was, the rows laid out anew
        if (compact) Menu().chkCompactList().click();
        RunEventsFor(10ms);
        list.verticalScrollBar()->setValue(0);
        EXPECT_TRUE(shown(*Rows().front()));
        EXPECT_TRUE(shown(Menu().btnAddLocalPreset())) << "the way to add is cut off";
    }

    for (int i = 7; i <= 12; ++i)
        Menu().Panels().CreateLocalPresetPanel(QStringLiteral("Preset %1").arg(i));
    RunEventsFor(10ms);
    const int before = list.viewport()->height();
    window.resize(window.width(), window.height() + 150);
    RunEventsFor(10ms);
    // All of the added 150 pixels must go to the list, none to the header, the panels or the gaps.
    EXPECT_EQ(list.viewport()->height(), before + 150) << "the room went elsewhere";
    window.hide();
}

TEST_F(QuickMenu, AfterAResizeByACornerItComesBackWhereTheUserLeftIt) {
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    // As the window system reports a drag of each corner: step by step, the size and with it the bottom-left
    // corner change; dragging a left or top corner moves the window's top-left corner too.
    struct Corner {
        const char* name;
        QPoint movesBy;  // the top-left corner's change for each step of the size
    };
    for (const Corner& corner : {Corner{"bottom right", {0, 0}}, Corner{"top left", {-1, -1}}}) {
        SCOPED_TRACE(corner.name);
        // Fetched in each round, because the restart at the end of a round destroys the window
        // along with its program.
        QWidget& window = world.app->QuickMenuWindow();
        window.show();
        window.setGeometry(QRect(QPoint(200, 150), window.minimumSize()));
        RunEventsFor(10ms);
        QRect frame = window.geometry();
        for (int step = 0; step < 5; ++step) {
            frame.setSize(frame.size() + QSize(8, 12));
            if (corner.movesBy.isNull()) {
                window.resize(frame.size());  // no move: the top-left corner stays
            } else {
                // The top-left corner goes back by as much as the size grows, 8 and 12 pixels a
                // step, so the bottom-right corner stays in place. After five steps the window is
                // 40 wider and 60 higher.
                frame.moveTopLeft(frame.topLeft() + QPoint(8 * corner.movesBy.x(), 12 * corner.movesBy.y()));
                window.setGeometry(frame);
            }
            RunEventsFor(2ms);
        }
        const int bottom = screenHeight - frame.bottom() - 1;
        EXPECT_EQ(Stored(DravikMenu::SizeKey),
                  QStringLiteral("{Width=%1,Height=%2}").arg(frame.width()).arg(frame.height()));
        EXPECT_EQ(Stored(DravikMenu::PositionKey), QStringLiteral("{X=%1,Y=%2}").arg(frame.x()).arg(bottom));

        window.hide();
        Restart();
        EXPECT_EQ(world.app->QuickMenuWindow().size(), frame.size());
        EXPECT_EQ(world.app->Overlays().DravikMenuPanel().WholeOrigin(),
                  (engine::IntPoint{frame.x(), bottom}));
    }
}

TEST_F(QuickMenu, EachMoveOrResizeIsOneWriteOfItsPlaceAndSizeOnceItHasEnded) {
    QWidget& window = world.app->QuickMenuWindow();
    // The left button held on a widget, as a drag moves it: the press, ten steps and the release.
    const auto drag = [&](QWidget& widget, QPoint by) {
        const QPoint from = widget.rect().center();
        QTest::mousePress(&widget, Qt::LeftButton, {}, from);
        const QPoint global = widget.mapToGlobal(from);
        for (int step = 1; step <= 10; ++step) {
            // The local point stays the same while the global one moves on by one step, as for a
            // widget that follows the mouse.
            QMouseEvent move(QEvent::MouseMove, from, global + step * by, Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(&widget, &move);
            RunEventsFor(2ms);
        }
        return [&widget, from] { QTest::mouseRelease(&widget, Qt::LeftButton, {}, from); };
    };
    // Ten steps of a resize by the window system, which tells no end.
    const auto resize = [&] {
        for (int step = 1; step <= 10; ++step) {
            window.resize(window.size() + QSize(4, 6));
            RunEventsFor(2ms);
        }
    };
    struct Case {
        const char* story;
        std::function<std::function<void()>()> steps;  // gives the end of the gesture
    };
    const std::vector<Case> cases{
        {"its grip dragged and let go",
         [&] {
             return drag(*Menu().findChild<QSizeGrip*>(), {4, 6});
         }},
        {"its background dragged and let go",
         [&] {
             return drag(Menu(), {5, 3});
         }},
        {"resized by the window system",
         [&] {
             resize();
             // No release tells the end of such a resize, so the settings are written once they
             // have been left alone for this long.
             return [&] { world.Advance(engine::UserSettings::SettlesAfter); };
         }},
        {"hidden while it is resized",
         [&] {
             resize();
             return [&] { window.hide(); };
         }},
    };
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        window.show();
        window.setGeometry(QRect(QPoint(200, 150), window.minimumSize()));
        RunEventsFor(10ms);
        // Showing and placing the window changed settings too. They are settled before the counter
        // is made, so that the count holds only what the gesture causes.
        world.app->Settings().Settle();
        pellimor::testing::FileReplacements writes(world.home.paths.SettingsFile);
        const QRect before = window.geometry();
        const auto end = c.steps();
        ASSERT_NE(window.geometry(), before) << "the steps moved nothing";
        EXPECT_EQ(writes.Count(), 0) << "written during the gesture";
        const QRect after = window.geometry();
        end();
        RunEventsFor(10ms);
        // Place and size may both have changed, in ten steps each, and still go out together in a
        // single write.
        EXPECT_EQ(writes.Count(), 1);
        // The file is read directly, since the settings in memory would show the new values even
        // if they had never been written.
        const QString file =
            QString::fromUtf8(pellimor::testing::TempHome::Read(world.home.paths.SettingsFile));
        const QString size = QStringLiteral("{Width=%1,Height=%2}").arg(after.width()).arg(after.height());
        const QString place =
            QStringLiteral("{X=%1,Y=%2}").arg(after.x()).arg(screenHeight - after.bottom() - 1);
        EXPECT_TRUE(file.contains(size)) << size.toStdString();
        EXPECT_TRUE(file.contains(place)) << place.toStdString();
        window.hide();
    }
}

TEST_F(QuickMenu, ATooNarrowSizeIsWidenedAndAPlaceOffEveryScreenGivesWayToTheFirstPlace) {
    // The width of 300 is below the window's minimum and the place lies on no screen, so each has
    // to be corrected by its own rule at the next start.
    world.app->Settings().Set(DravikMenu::SizeKey, engine::IntSize{300, 200});
    world.app->Settings().Set(DravikMenu::PositionKey, engine::IntPoint{-5000, 9000});
    Restart();
    QWidget& window = world.app->QuickMenuWindow();
    EXPECT_EQ(window.width(), window.minimumWidth());
    // The first place is centred across the main screen at a fixed Y. On a screen 1920 wide, a
    // window of 500 starts at 960 - 250 = 710.
    const engine::IntPoint first{hud::MainScreenGeometry().width() / 2 - window.width() / 2,
                                 PreferencesUI::DravikMenuY};
    EXPECT_EQ(world.app->Overlays().DravikMenuPanel().WholeOrigin(), first);
}

TEST_F(QuickMenu, ADragOnItsBackgroundMovesTheWindow) {
    QWidget& window = world.app->QuickMenuWindow();
    window.show();
    RunEventsFor(10ms);
    const QPoint before = window.pos();
    const QPoint grab(window.width() / 2, 25);  // the header, between the title and the boxes
    QTest::mousePress(&Menu(), Qt::LeftButton, {}, grab);
    // Both the local and the global point are 25 and 30 pixels from where the press was, and the
    // window has to move by exactly that.
    QMouseEvent move(QEvent::MouseMove, grab + QPoint(25, 30), Menu().mapToGlobal(grab + QPoint(25, 30)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&Menu(), &move);
    QTest::mouseRelease(&Menu(), Qt::LeftButton, {}, grab + QPoint(25, 30));
    RunEventsFor(10ms);
    EXPECT_EQ(window.pos(), before + QPoint(25, 30));
    window.hide();
}

}  // namespace
}  // namespace pellimor::app::testing
