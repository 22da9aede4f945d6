#pragma once
// The action-key page over the whole engine, a fake desktop and the plug-in's two ports on loopback: a test
// clicks and types as the user, chooses from the action menu through its items, and reads the rows, the
// alerts and the action-key file.

#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "controls/FlippedScrollView.h"
#include "controls/HoverButton.h"
#include "controls/QKTextView.h"
#include "editors/ActionKeysUI.h"
#include "input/KeyboardHook.h"
#include "support/EngineRig.h"
#include "support/KeyClicks.h"
#include "support/QtMatchers.h"

namespace pellimor::editors::testing {

using namespace std::chrono_literals;
using engine::Action;
using engine::ActionTypes;
using engine::ModifierKeyTypes;
using pellimor::testing::Eventually;
using pellimor::testing::RunEventsFor;

// The macOS key codes of the keys the tests press.
namespace key {
constexpr platform::KeyCode A = 0, F = 3, E = 14, X = 7, G = 5, Tab = 48, Space = 49, Left = 123, Right = 124,
                            Down = 125, Up = 126;
}

// One row of the list as the user reads it: the trigger and what it does.
struct ShownRow {
    QString trigger;
    QString action;
    friend bool operator==(const ShownRow&, const ShownRow&) = default;
    friend void PrintTo(const ShownRow& row, std::ostream* out) {
        *out << '{' << row.trigger.toStdString() << ", " << row.action.toStdString() << '}';
    }
};

class ActionKeysWorld : public pellimor::testing::EngineRig {
  public:
    ActionKeysWorld() { page.resize(760, 790); }

    void Show() {
        page.show();
        RunEventsFor(10ms);
    }

    template <typename T = QWidget>
    T& Find(const char* name) {
        auto* found = page.findChild<T*>(QString::fromLatin1(name));
        if (!found) throw std::runtime_error(std::string("no widget ") + name);
        return *found;
    }
    QPushButton& Button(const char* name) { return Find<QPushButton>(name); }
    void Click(QPushButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    void Click(const char* name) { Click(Button(name)); }
    bool Shown(const char* name) { return Find(name).isVisible(); }
    QString PathLine() { return Find<QLabel>("lblShortCutPathInfo").text(); }
    controls::QKTextView& Field() { return page.KeyField(); }

    // A key pressed and released in the focused widget, with its modifiers held on the desktop as well.
    void Press(platform::KeyCode code, Qt::Key qtKey, const QString& text = {},
               std::uint64_t modifierFlags = 0) {
        // A closed menu gives the window back its activation, and with it the focus, as a desktop does; the
        // offscreen platform may leave no window active.
        if (!QApplication::focusWidget()) QApplication::setActiveWindow(page.window());
        pellimor::testing::WithModifierKeys(
            modifierFlags, [this](std::uint64_t held) { desktop.modifiers = held; },
            [&] { pellimor::testing::KeyClick(code, qtKey, text, QtModifiers(modifierFlags)); });
    }

    std::vector<QWidget*> Rows() {
        auto rows = page.findChildren<QWidget*>(QStringLiteral("ActionRow"));
        std::vector<QWidget*> inOrder(rows.begin(), rows.end());
        std::sort(inOrder.begin(), inOrder.end(), [](QWidget* a, QWidget* b) {
            return a->mapTo(a->window(), QPoint()).y() < b->mapTo(b->window(), QPoint()).y();
        });
        return inOrder;
    }
    std::vector<ShownRow> ShownRows() {
        std::vector<ShownRow> shown;
        for (QWidget* row : Rows())
            shown.push_back({row->findChild<controls::QKTextView*>(QStringLiteral("txtTrigger"))->Value(),
                             row->findChild<QLabel*>(QStringLiteral("lblActionName"))->text()});
        return shown;
    }
    QStringList GroupTitles() {
        auto groups = page.findChildren<QWidget*>(QStringLiteral("ActionGroup"));
        std::vector<QWidget*> inOrder(groups.begin(), groups.end());
        std::sort(inOrder.begin(), inOrder.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        QStringList titles;
        for (QWidget* group : inOrder)
            titles << group->findChild<QLabel*>(QStringLiteral("lblGroupTitle"))->text();
        return titles;
    }
    controls::HoverButton& RowButton(int row, const char* name) {
        return *Rows()
                    .at(static_cast<std::size_t>(row))
                    ->findChild<controls::HoverButton*>(QString::fromLatin1(name));
    }

    // Opens the action menu as the button does, and waits until it is up: at once without the link, after
    // the wait for an answer that does not come with it.
    QMenu& OpenMenu() {
        Click("btnCreateAction");
        const auto open = [&] { return page.PickerMenu().isVisible(); };
        if (!Eventually(open, 200ms)) clock.Advance(2500ms);
        EXPECT_TRUE(Eventually(open));
        return page.PickerMenu();
    }
    // The item at the end of a path of titles through the open menu, as the menu shows them ("&&" as "&").
    static QAction* Item(QMenu& menu, const QStringList& path) {
        QMenu* level = &menu;
        for (qsizetype i = 0; i < path.size(); ++i) {
            QAction* found = nullptr;
            for (QAction* action : level->actions()) {
                if (QString(action->text()).replace("&&", "&") == path[i]) found = action;
            }
            if (!found) return nullptr;
            if (i + 1 == path.size()) return found;
            if (!found->menu()) return nullptr;
            level = found->menu();
        }
        return nullptr;
    }
    // Chooses an item of the action menu, as a click on it would.
    void Pick(const QStringList& path) {
        QMenu& menu = OpenMenu();
        QAction* item = Item(menu, path);
        ASSERT_NE(item, nullptr) << path.join(" > ").toStdString();
        item->trigger();
        menu.hide();
    }

    // The actions in the file, as the next start reads them.
    std::vector<Action> ActionsInFile() {
        pellimor::testing::FakeShell quiet;
        engine::ActionClass reread(engine::TableFile(home.paths.ActionKeysFile, folder), commands, quiet);
        std::vector<Action> inFile;
        auto& all = reread.GetEnumerator();
        while (all.MoveNext())
            inFile.push_back(*all.Current());
        return inFile;
    }
    std::optional<Action> InFile(const QString& key, ModifierKeyTypes modifier) {
        for (const Action& action : ActionsInFile()) {
            if (action.Key == key && action.Modifier == modifier) return action;
        }
        return std::nullopt;
    }
    QStringList AlertTexts() {
        QStringList texts;
        for (const auto& alert : shell.alerts)
            texts << alert.message + " | " + alert.informative;
        return texts;
    }

    input::KeyboardHook keyboard{desktop.AsDesktop().input,
                                 clock,
                                 heldKeys,
                                 handling,
                                 syntheticKeys,
                                 commands,
                                 actions,
                                 globals,
                                 [this](const QString& line) { diagnostics.push_back(line); }};
    ActionKeysUI page{{actions, presets, {clock, desktop, commands, globals, keyboard}}};

  private:
    static Qt::KeyboardModifiers QtModifiers(std::uint64_t flags) {
        Qt::KeyboardModifiers modifiers;
        if (flags & platform::kShiftFlag) modifiers |= Qt::ShiftModifier;
        if (flags & platform::kControlFlag) modifiers |= Qt::MetaModifier;
        if (flags & platform::kOptionFlag) modifiers |= Qt::AltModifier;
        if (flags & platform::kCommandFlag) modifiers |= Qt::ControlModifier;
        return modifiers;
    }
};

}  // namespace pellimor::editors::testing
