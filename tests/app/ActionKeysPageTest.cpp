#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <iostream>

#include "app/AppWorld.h"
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

constexpr platform::KeyCode kF = 3;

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
            action.Key = engine::keynames::NameOf(static_cast<platform::KeyCode>(i % 50));
            action.Modifier = static_cast<engine::ModifierKeyTypes>(2 + i / 50);
            action.Function = engine::catalogue::LrFunctions()[static_cast<std::size_t>(i % 40) + 2];
            store.Add(action);
        }
    }
    editors::ActionKeysUI& Page() {
        return dynamic_cast<editors::ActionKeysUI&>(Window().PageWidget(app::Page::ActionKeys));
    }
    void OpenPage() {
        Window().ShowFromMenu();
        QTest::mouseClick(&Window().btnShortcuts(), Qt::LeftButton, {}, QPoint(20, 20));
        RunEventsFor(10ms);
    }
    void Click(const char* name) {
        QTest::mouseClick(Page().findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    void PressInField(platform::KeyCode key, Qt::Key qtKey, const QString& text) {
        ASSERT_EQ(QApplication::focusWidget(), &Page().KeyField().InnerView());
        pellimor::testing::KeyClick(key, qtKey, text);
    }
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

    app.reset();
    Start();
    EXPECT_TRUE(app->Handling().enabled);
    OpenPage();
    const auto rows = Page().findChildren<QLabel*>(QStringLiteral("lblActionName"));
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
        QTest::mouseClick(&Window().btnDravikKeys(), Qt::LeftButton, {}, QPoint(20, 20));
        QApplication::processEvents();
        QElapsedTimer shown;
        shown.start();
        QTest::mouseClick(&Window().btnShortcuts(), Qt::LeftButton, {}, QPoint(20, 20));
        Window().repaint();
        QApplication::processEvents();
        times.push_back(shown.elapsed());
    }
    std::sort(times.begin(), times.end());
    RecordProperty("median_ms", static_cast<int>(times[times.size() / 2]));
    std::cout << "action-key page shown in " << times.front() << " to " << times.back() << " ms\n";
    EXPECT_LT(times[times.size() / 2], 100);
    EXPECT_EQ(Page().findChildren<QLabel*>(QStringLiteral("lblActionName")).size(), 103);
}

}  // namespace
}  // namespace pellimor::app::testing
