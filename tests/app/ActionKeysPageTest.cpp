/*
 * Tests the action-key page inside the running program: making a key and using it after a restart,
 * the time the page takes to appear, its layout, and where the focus goes. The fixture adds
 * helpers to AppWorld that write action keys to the data files, open the page and work its box by
 * simulated clicks and key presses. The order matters: files are written while no program runs,
 * Start then reads them, and the box must be open before a key is typed or an action chosen. The
 * widgets are found by object name, so renaming one in the page breaks these tests.
 */
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <iostream>

#include "app/AppWorld.h"
#include "controls/FlippedScrollView.h"
#include "controls/QKTextView.h"
#include "editors/ActionKeysUI.h"
#include "engine/ActionCatalogue.h"
#include "engine/ActionClass.h"
#include "engine/KeyNames.h"
#include "engine/LrCommands.h"
#include "support/FakeShell.h"
#include "support/KeyClicks.h"

namespace pellimor::app::testing {
namespace {

using ::testing::Contains;

// Used both for typing in the field and for the later press on the desktop, so that the two are
// the same key.
constexpr platform::KeyCode kF = 3;
constexpr platform::KeyCode kG = 5;

class ActionKeysInTheProgram : public AppWorld, public ::testing::Test {
  protected:
    // Action keys in the file, besides the starters, as an earlier run would have left them.
    void WriteActionKeys(int count) {
        pellimor::testing::FakeShell shell;
        engine::DataFolder folder(home.paths.DataFolder, shell);
        engine::LrCommands commands(engine::TableFile(home.paths.CommandsFile, folder), shell);
        engine::ActionClass store(engine::TableFile(home.paths.ActionKeysFile, folder), commands, shell);
        engine::Action action;
        action.Kind = engine::ActionTypes::LrFunction;
        for (int i = 0; i < count; ++i) {
            // Key and modifier together must differ from entry to entry. The key repeats after 50,
            // and the modifier then moves on: 7 gives key 7 with modifier 2, 57 gives key 7 with
            // modifier 3. The function for 57 is at index 57 % 40 + 2 = 19.
            action.Key = engine::keynames::NameOf(static_cast<platform::KeyCode>(i % 50));
            action.Modifier = static_cast<engine::ModifierKeyTypes>(2 + i / 50);
            action.Function = engine::catalogue::LrFunctions()[static_cast<std::size_t>(i % 40) + 2];
            store.Add(action);
        }
    }
    editors::ActionKeysUI& Page() {
        // The cast to a reference throws if the window holds another type of widget there, so a
        // test cannot go on with the wrong page.
        return dynamic_cast<editors::ActionKeysUI&>(Window().PageWidget(app::Page::ActionKeys));
    }
    void OpenPage() {
        Window().ShowFromMenu();
        QTest::mouseClick(&Window().btnShortcuts(), Qt::LeftButton, {}, QPoint(20, 20));
        RunEventsFor(10ms);
    }
    void Click(const char* name) {
        // The search covers the page and what lies inside it, so buttons of the window's sidebar
        // are not reached this way.
        QTest::mouseClick(Page().findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    void PressInField(platform::KeyCode key, Qt::Key qtKey, const QString& text) {
        // The key only counts if the field has the focus, so the box must be open. A failed ASSERT
        // leaves this helper alone; the test that called it goes on.
        ASSERT_EQ(QApplication::focusWidget(), &Page().KeyField().InnerView());
        pellimor::testing::KeyClick(key, qtKey, text);
    }
    // Opens the picker from the box and triggers one item of one submenu, both found by their
    // visible text.
    void Choose(const QString& entry, const QString& item) {
        Click("btnCreateAction");
        Advance(2500ms);  // the stand-in plug-in sends no presets
        ASSERT_TRUE(Eventually([&] { return Page().PickerMenu().isVisible(); }));
        for (QAction* top : Page().PickerMenu().actions()) {
            if (top->text() != entry) continue;
            for (QAction* chosen : top->menu()->actions()) {
                if (chosen->text() == item) chosen->trigger();
            }
        }
        // Triggering an action from code does not close its menu, so the menu is hidden here
        // before the next click.
        Page().PickerMenu().hide();
    }
};

TEST_F(ActionKeysInTheProgram, AnActionKeyMadeOnThePageFiresAtTheNextPressAndIsThereAfterARestart) {
    StartAndLaunch();
    WaitForLink();
    LaunchLrInFront();
    OpenPage();
    Click("btnAddInBox");
    PressInField(kF, Qt::Key_F, QStringLiteral("f"));
    const engine::LrFunction& next = engine::catalogue::LrFunctions()[engine::catalogue::kForwardFunctionRow];
    Choose(QStringLiteral("Lr functions"), next.Name);
    Click("btnSaveShortCut");
    Lines();

    desktop.KeyDown(kF);
    desktop.KeyUp(kF);
    EXPECT_THAT(Lines(), Contains(next.Command));

    // The first program is destroyed before the second starts, so what the page shows afterwards
    // must come from the files.
    app.reset();
    Start();
    EXPECT_TRUE(app->Handling().enabled);
    OpenPage();
    const auto rows = Page().findChildren<QLabel*>(QStringLiteral("lblActionName"));
    // The starters have rows too, so the new name may be on any of them.
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](QLabel* row) { return row->text() == next.Name; }));
}

// From the click on the sidebar to the page drawn, with many more action keys than a photographer keeps.
TEST_F(ActionKeysInTheProgram, ThePageAppearsWithin100msWithAHundredActionKeys) {
    WriteActionKeys(100);
    Start();
    Window().ShowFromMenu();
    RunEventsFor(20ms);
    std::vector<qint64> times;
    for (int run = 0; run < 5; ++run) {
        // Each run first leaves for another page and lets its events finish outside the timing, so
        // that the measured click really has to bring the page up.
        QTest::mouseClick(&Window().btnDravikKeys(), Qt::LeftButton, {}, QPoint(20, 20));
        QApplication::processEvents();
        QElapsedTimer shown;
        shown.start();
        QTest::mouseClick(&Window().btnShortcuts(), Qt::LeftButton, {}, QPoint(20, 20));
        // A repaint draws at once instead of queuing the work, so the drawing falls within the
        // measured time.
        Window().repaint();
        QApplication::processEvents();
        times.push_back(shown.elapsed());
    }
    std::sort(times.begin(), times.end());
    RecordProperty("median_ms", static_cast<int>(times[times.size() / 2]));
    std::cout << "action-key page shown in " << times.front() << " to " << times.back() << " ms\n";
    // The median of five, at index 5 / 2 = 2 after sorting, lets up to two slow runs pass: 40, 45,
    // 50, 300 and 400 ms count as 50. The factor stretches the limit for slower builds or
    // machines.
    EXPECT_LT(times[times.size() / 2], 100 * PELLIMOR_TIME_FACTOR);
    // The hundred written keys and the three starters.
    EXPECT_EQ(Page().findChildren<QLabel*>(QStringLiteral("lblActionName")).size(), 103);
}

// Where a widget lies in the window.
QRect InWindow(const QWidget& widget) {
    return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
}

// What the page shows at the window's first size, with a few action keys and with a list that scrolls.
TEST_F(ActionKeysInTheProgram, At1020By830TheColumnsHaveHeadingsAndNothingIsCutOff) {
    // The first pass shows the three starters without a scroll bar. The second adds 30 to the same
    // files, which makes 33 rows and a list that scrolls.
    for (const int added : {0, 30}) {
        SCOPED_TRACE(added);
        app.reset();
        WriteActionKeys(added);
        Start();
        OpenPage();
        Click("btnAddInBox");
        Advance(10ms);
        // The checks below are meant for the smallest window, where space is tightest, so another
        // size ends the test here.
        ASSERT_EQ(Window().size(), QSize(MainWindow::kMinimumWidth, MainWindow::kMinimumHeight));
        const QRect page = InWindow(Page());
        EXPECT_TRUE(QRect(QPoint(0, 0), Window().size()).contains(page));
        const QWidget& viewport = *Page().List().viewport();
        const QRect visible = InWindow(viewport);
        EXPECT_EQ(Page().List().verticalScrollBar()->isVisible(), added > 0);

        QStringList titles;
        std::map<QString, QRect> heading;
        for (QLabel* label : Page().findChildren<QLabel*>(QStringLiteral("heading"))) {
            ASSERT_TRUE(label->isVisible());
            titles << label->text();
            heading[label->text()] = InWindow(*label);
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                << label->text().toStdString();
            EXPECT_LE(heading[label->text()].bottom(), visible.top());
            EXPECT_TRUE(InWindow(*label->parentWidget()).contains(heading[label->text()]));
            EXPECT_GE(heading[label->text()].left(), visible.left());
            EXPECT_LE(heading[label->text()].right(), visible.right());
        }
        // Also guards the lookups below: operator[] on the map would quietly insert an empty
        // rectangle for a missing heading.
        ASSERT_EQ(titles, QStringList({"Key", "Action", "Edit"}));

        const auto rows = Page().findChildren<QWidget*>(QStringLiteral("ActionRow"));
        ASSERT_EQ(rows.size(), added + 3);
        for (const QWidget* row : rows) {
            const QRect shown = InWindow(*row);
            // Rows are compared with the viewport only sideways, since in the long list some lie
            // above or below what is visible.
            EXPECT_GE(shown.left(), visible.left());
            EXPECT_LE(shown.right(), visible.right());
            for (const QWidget* part : row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // A hidden part may not have been laid out, so its place says nothing.
                if (!part->isVisible()) continue;
                EXPECT_TRUE(shown.contains(InWindow(*part))) << part->objectName().toStdString();
            }
            const QRect key = InWindow(*row->findChild<QWidget*>(QStringLiteral("txtTrigger")));
            // One pixel of play for whole-number centres: a 100 wide heading at 0 has its centre
            // at 49, and a 41 wide field can only sit at 29 or 30, with its centre at 49 or 50.
            EXPECT_NEAR(key.center().x(), heading["Key"].center().x(), 1);
            EXPECT_GE(InWindow(*row->findChild<QWidget*>(QStringLiteral("imgKind"))).left(),
                      heading["Action"].left());
            EXPECT_GE(InWindow(*row->findChild<QWidget*>(QStringLiteral("btnEdit"))).left(),
                      heading["Edit"].left());
            EXPECT_LE(InWindow(*row->findChild<QWidget*>(QStringLiteral("btnRemove"))).right(),
                      heading["Edit"].right());
        }

        // The box at the end of the list, scrolled into view, with its controls inside it and their titles
        // whole.
        const QWidget& box = *Page().findChild<QWidget*>(QStringLiteral("AddNewShortcutView"));
        EXPECT_TRUE(visible.contains(InWindow(box)));
        for (const QWidget* part : box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!part->isVisible()) continue;
            EXPECT_TRUE(InWindow(box).contains(InWindow(*part))) << part->objectName().toStdString();
        }
        for (const QPushButton* button : box.findChildren<QPushButton*>()) {
            if (!button->isVisible()) continue;
            // Leaves room beside the title: in a button 80 wide a title of 71 passes and one of 72
            // fails.
            EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8)
                << button->objectName().toStdString();
        }
    }
}

// The box gives the focus back to what opened it: a Space meant for the box never reaches "Quit Pellimor".
TEST_F(ActionKeysInTheProgram, WhenTheBoxClosesTheFocusGoesBackToWhatOpenedItAndSpaceDoesNotQuit) {
    StartAndLaunch();
    OpenPage();
    QWidget& add = *Page().findChild<QPushButton*>(QStringLiteral("btnAddInBox"));
    // Searches anew at each call, because saving rebuilds a row and an old pointer would be stale.
    // Sorting by height on the screen makes index 1 the second row from the top, whatever order
    // the widgets were created in.
    const auto editButtons = [&] {
        auto found = Page().findChildren<QWidget*>(QStringLiteral("btnEdit"));
        std::sort(found.begin(), found.end(), [](QWidget* a, QWidget* b) {
            return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
        });
        return found;
    };
    const auto pressSpace = [] { pellimor::testing::KeyClick(49, Qt::Key_Space, QStringLiteral(" ")); };

    Click("btnAddInBox");
    Click("btnCancel");
    EXPECT_EQ(QApplication::focusWidget(), &add);
    pressSpace();  // presses the Add button again
    // The box is open again only if the Space reached the Add button, which proves the focus by
    // its effect as well.
    EXPECT_TRUE(Page().findChild<QWidget*>(QStringLiteral("AddNewShortcutView"))->isVisible());

    PressInField(kF, Qt::Key_F, QStringLiteral("f"));
    Choose(QStringLiteral("Lr functions"), engine::catalogue::LrFunctions()[0].Name);
    Click("btnSaveShortCut");
    EXPECT_EQ(QApplication::focusWidget(), &add);

    QTest::mouseClick(editButtons()[1], Qt::LeftButton);
    Click("btnCancel");
    EXPECT_EQ(QApplication::focusWidget(), editButtons()[1]);

    // Saved, the row is built anew; the focus is on the new row's edit button.
    QTest::mouseClick(editButtons()[1], Qt::LeftButton);
    PressInField(kG, Qt::Key_G, QStringLiteral("g"));
    Click("btnSaveShortCut");
    EXPECT_EQ(QApplication::focusWidget(), editButtons()[1]);
    // With the focus on the edit button the Space acts there; the events then get time to run, so
    // that a quit it had caused would show in the counters.
    pressSpace();
    RunEventsFor(20ms);
    EXPECT_EQ(terminations, 0);
    EXPECT_EQ(quitsNow, 0);
}

TEST_F(ActionKeysInTheProgram, QuitPellimorNeverTakesTheFocus) {
    StartAndLaunch();
    Window().ShowFromMenu();
    // Without an active window there may be no focus widget at all, and the checks below would
    // pass without proving anything.
    QApplication::setActiveWindow(&Window());
    RunEventsFor(10ms);
    QWidget& quit = *Window().findChild<QPushButton*>(QStringLiteral("btnExit"));
    EXPECT_NE(QApplication::focusWidget(), &quit) << "as the window opens";
    QTest::mouseClick(&Window().btnShortcuts(), Qt::LeftButton, {}, QPoint(20, 20));
    // Checked after each step, because the focus could rest on the button in passing and be gone
    // by the last Tab.
    for (int press = 0; press < 20; ++press) {
        pellimor::testing::KeyClick(48, Qt::Key_Tab, QStringLiteral("\t"));
        EXPECT_NE(QApplication::focusWidget(), &quit) << "after Tab " << press + 1;
    }
}

}  // namespace
}  // namespace pellimor::app::testing
