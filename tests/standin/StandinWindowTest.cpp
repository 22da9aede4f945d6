/*
 * Checks how keys are named and what StandinWindow shows, reports and sends. The window is built
 * on the core of a FakeProgram, so commands reach it by way of the sockets and its buttons answer
 * by the same way. Widgets are found by their object names, which must stay as they are for these
 * tests to find them. Key events are sent straight to a widget and handled before the call
 * returns, so neither keyboard focus nor a display is needed.
 */
#include <gmock/gmock.h>

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "AppFixture.h"
#include "FakeProgram.h"
#include "KeyText.h"
#include "StandinWindow.h"
#include "support/QtMatchers.h"

namespace pellimor::standin {
namespace {

using pellimor::testing::HasText;
using testing::FakeProgram;
using testing::WithApp;

using KeyNames = WithApp;

TEST_F(KeyNames, NameTheModifiersHeldAndTheKey) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    // Held modifiers come first and the key last, joined by plus signs. A modifier key is left out
    // of its own prefix but the others stay: Control pressed with Control and Shift held reads
    // "Shift+Control".
    const std::vector<Case> cases{
        {Qt::Key_E, Qt::NoModifier, "E"},
        {Qt::Key_E, Qt::ShiftModifier, "Shift+E"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier, "Ctrl+Alt+Z"},
        {Qt::Key_Space, Qt::NoModifier, "Space"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},
        {Qt::Key_F5, Qt::NoModifier, "F5"},
        // A modifier key alone is named once, whether or not it counts itself as held.
        {Qt::Key_Shift, Qt::ShiftModifier, "Shift"},
        {Qt::Key_Shift, Qt::NoModifier, "Shift"},
        {Qt::Key_Control, Qt::ControlModifier | Qt::ShiftModifier, "Shift+Control"},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(KeyText(event), QString::fromLatin1(c.name)) << c.name;
    }
    // A key without a Qt code is named by its native virtual key, the second of the last three
    // numbers, written in hexadecimal.
    const QKeyEvent unknown(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 0, 0x1008ff13, 0);
    EXPECT_EQ(KeyText(unknown), "native-0x1008ff13");
}

using Window = WithApp;

TEST_F(Window, ShowsTheValuesAndCommandsAsTheyCome) {
    FakeProgram program;
    StandinWindow window(program.Core());
    window.show();
    // Exchange returns after its own value request is answered, so these three commands have been
    // through the core by the time the window is read.
    program.Exchange({"begin-editing: Clarity", "adjust-param: Clarity\t12", "Sharpness = ?"});

    const auto* table = window.findChild<QTableWidget*>("parameterTable");
    ASSERT_NE(table, nullptr);
    // Rows are looked up by name, so the test does not depend on their order; the value is in
    // column 1.
    const auto rows = table->findItems(QStringLiteral("Clarity"), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(table->item(rows[0]->row(), 1)->text(), "12");
    EXPECT_EQ(table->findItems(QStringLiteral("Sharpness"), Qt::MatchExactly).size(), 1);
    EXPECT_EQ(window.findChild<QLabel*>("editingLabel")->text(), "Clarity");

    const auto* commands = window.findChild<QListWidget*>("commandList");
    // Three commands and the one that Exchange adds. The newest is at the top, so the adjustment,
    // sent second, is item 2, and its tab is shown as a visible arrow.
    ASSERT_EQ(commands->count(), 4);
    EXPECT_THAT(commands->item(0)->text(), HasText("SentinelParam = ?"));
    EXPECT_THAT(commands->item(2)->text(), HasText("adjust-param: Clarity ⇥ 12"));
}

TEST_F(Window, KeepsTheLastTwentyCommands) {
    FakeProgram program;
    StandinWindow window(program.Core());
    QStringList lines;
    // Thirty lines and the request from Exchange make 31 commands, more than the list may hold.
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("rate-as: %1").arg(i % 6);
    program.Exchange(lines);
    const auto* commands = window.findChild<QListWidget*>("commandList");
    EXPECT_EQ(commands->count(), StandinWindow::kListLength);
}

TEST_F(Window, TellsOfEveryKeyThatReachesIt) {
    FakeProgram program;
    StandinWindow window(program.Core());
    window.show();
    // The spy must exist before the first key is sent, since it records only later signals.
    QSignalSpy keys(&window, &StandinWindow::KeyReceived);
    const auto send = [](QWidget* to, QEvent::Type type, int key, bool repeat) {
        QKeyEvent event(type, key, Qt::ShiftModifier, QString(), repeat);
        QApplication::sendEvent(to, &event);
    };
    send(&window, QEvent::KeyPress, Qt::Key_E, false);
    // Holding the key repeats it as a release and a press.
    send(&window, QEvent::KeyRelease, Qt::Key_E, true);
    // Of the repeated pair only the press is told, as "key-repeat"; the release is dropped. Four
    // events thus give three signals, and the two of the space key make five.
    send(&window, QEvent::KeyPress, Qt::Key_E, true);
    send(&window, QEvent::KeyRelease, Qt::Key_E, false);
    // Space reaches Lr and does not press the button that it went to.
    auto* quit = window.findChild<QPushButton*>("quitButton");
    // Sent to the button and not to the window, which must report it all the same. Qt would
    // normally take a press and release of Space as a click.
    send(quit, QEvent::KeyPress, Qt::Key_Space, false);
    send(quit, QEvent::KeyRelease, Qt::Key_Space, false);

    ASSERT_EQ(keys.size(), 5);
    // The signal carries two texts, the event and the name of the key, joined here for comparison.
    const auto event = [&](int i) { return keys[i][0].toString() + u' ' + keys[i][1].toString(); };
    EXPECT_EQ(event(0), "key-down Shift+E");
    EXPECT_EQ(event(1), "key-repeat Shift+E");
    EXPECT_EQ(event(2), "key-up Shift+E");
    EXPECT_EQ(event(3), "key-down Shift+Space");
    EXPECT_EQ(event(4), "key-up Shift+Space");
    EXPECT_TRUE(program.Received().isEmpty());
    // The key list also has its newest entry on top.
    EXPECT_THAT(window.findChild<QListWidget*>("keyList")->item(0)->text(), HasText("Space"));
}

TEST_F(Window, ItsButtonsSpeakForLr) {
    FakeProgram program;
    StandinWindow window(program.Core());
    // click() works on a window that was never shown, so show() is not called here.
    window.findChild<QPushButton*>("moduleButton")->click();
    window.findChild<QPushButton*>("toolButton")->click();
    window.findChild<QPushButton*>("exitButton")->click();
    // The replies cross a socket and have to be awaited, and their order shows that each click
    // sent one line.
    EXPECT_THAT(program.TakeReplies(3),
                ::testing::ElementsAre("inmodule\tlibrary", "tool\tbrushmask", "EXIT"));
    // After the switch to library the button offers the way back.
    EXPECT_EQ(window.findChild<QPushButton*>("moduleButton")->text(), "Switch to develop");
    EXPECT_EQ(window.findChild<QLabel*>("toolLabel")->text(), "brushmask");
}

}  // namespace
}  // namespace pellimor::standin
