#pragma once
// The key-binding and step-values pages over the real engine, a fake desktop and a fake clock, in a window
// of the main window's page size: a test clicks into fields, presses keys as the window system delivers them
// and reads what the fields show, what the alerts said and what the command-table file holds.

#include <gmock/gmock.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include <cstdint>
#include <map>

#include "controls/HoverButton.h"
#include "controls/QKTextView.h"
#include "editors/DravikKeysUI.h"
#include "editors/DravikKeysValuesUI.h"
#include "engine/KeyNames.h"
#include "input/KeyboardHook.h"
#include "support/EngineRig.h"
#include "support/KeyClicks.h"
#include "support/QtMatchers.h"

namespace pellimor::editors::testing {

using controls::QKTextView;
using Field = DravikKeyPanel::Field;
using Step = DravikKeyValuePanel::Step;

// The Qt key and text that a window receives for a key, by its stored name.
inline std::pair<int, QString> QtKeyOf(const QString& name) {
    static const std::map<QString, int> kSpecial{
        {QStringLiteral("Tab"), Qt::Key_Tab},        {QStringLiteral("Space"), Qt::Key_Space},
        {QStringLiteral("LeftArrow"), Qt::Key_Left}, {QStringLiteral("RightArrow"), Qt::Key_Right},
        {QStringLiteral("UpArrow"), Qt::Key_Up},     {QStringLiteral("DownArrow"), Qt::Key_Down},
        {QStringLiteral("Return"), Qt::Key_Return},  {QStringLiteral("Delete"), Qt::Key_Backspace},
        {QStringLiteral("Escape"), Qt::Key_Escape},  {QStringLiteral("ForwardDelete"), Qt::Key_Delete},
        {QStringLiteral("Period"), Qt::Key_Period},  {QStringLiteral("Comma"), Qt::Key_Comma}};
    if (const auto special = kSpecial.find(name); special != kSpecial.end()) {
        const QString text = name == QStringLiteral("Space")    ? QStringLiteral(" ")
                             : name == QStringLiteral("Tab")    ? QStringLiteral("\t")
                             : name == QStringLiteral("Period") ? QStringLiteral(".")
                             : name == QStringLiteral("Comma")  ? QStringLiteral(",")
                                                                : QString();
        return {special->second, text};
    }
    if (name.size() == 2 && name[0] == u'D' && name[1].isDigit())
        return {Qt::Key_0 + name[1].digitValue(), name.mid(1)};
    if (name.size() == 1 && name[0].isLetter())
        return {Qt::Key_A + (name[0].unicode() - u'A'), name.toLower()};
    return {Qt::Key_unknown, QString()};
}

class EditorWorld {
  public:
    static constexpr QSize kPageSize{688, 700};  // the main window's page container at its smallest

    EditorWorld() {
        pages.addWidget(keys);
        pages.addWidget(values);
        pages.resize(kPageSize);
        pages.show();
        pages.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&pages));
    }

    // The page on show, with the rows it built shown too.
    void ShowKeys() {
        pages.setCurrentWidget(keys);
        QApplication::processEvents();
    }
    void ShowValues() {
        pages.setCurrentWidget(values);
        QApplication::processEvents();
    }

    QKTextView& KeyField(const QString& lrParam, Field field = Field::Main) {
        QKTextView* view = keys->Panel().KeyField(lrParam, field);
        EXPECT_NE(view, nullptr) << lrParam.toStdString();
        return *view;
    }
    QKTextView& StepField(const QString& lrParam, Step step = Step::Normal) {
        QKTextView* view = values->Panel().StepField(lrParam, step);
        EXPECT_NE(view, nullptr) << lrParam.toStdString();
        return *view;
    }

    // A click into the field, as the user gives it the focus.
    void Focus(QKTextView& field) {
        QTest::mouseClick(&field.InnerView(), Qt::LeftButton);
        EXPECT_TRUE(field.InnerView().hasFocus());
    }
    // One key, pressed and let go in the focused widget, inside the modifier keys pressed as a user does.
    void Key(const QString& name, std::uint64_t modifierFlags = 0) {
        KeyTyping(name, QtKeyOf(name).second, modifierFlags);
    }
    // The same key as a keyboard of another script has it, where it types another text.
    void KeyTyping(const QString& name, const QString& text, std::uint64_t modifierFlags = 0) {
        const auto code = engine::keynames::CodeOf(name);
        ASSERT_TRUE(code) << name.toStdString();
        const int qtKey = QtKeyOf(name).first;
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        pellimor::testing::WithModifierKeys(
            modifierFlags, [this](std::uint64_t held) { rig.desktop.modifiers = held; },
            [&] {
                QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, 0, *code, 0, text);
                QApplication::sendEvent(target, &press);
                QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, 0, *code, 0, text);
                QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target,
                                        &release);
            });
    }
    void Press(QKTextView& field, const QString& name, std::uint64_t modifierFlags = 0) {
        Focus(field);
        Key(name, modifierFlags);
    }
    // Types a number: each character's key, as a US keyboard has it. A digit of another script comes from
    // the key of its digit, any other character from the full stop's key, as the keyboards of the scripts
    // whose decimal separator it is type it.
    void Type(const QString& characters) {
        for (const QChar character : characters) {
            if (character.isDigit()) {
                KeyTyping(QStringLiteral("D%1").arg(character.digitValue()), character);
            } else if (character == u',') {
                Key(QStringLiteral("Comma"));
            } else {
                KeyTyping(QStringLiteral("Period"), character);
            }
        }
    }
    void ClickClear(QKTextView& field) { QTest::mouseClick(&field.ClearButton(), Qt::LeftButton); }

    engine::TrovelKey Record(const QString& lrParam) { return rig.commands.GetKeyByLrParam(lrParam).value(); }
    QByteArray CommandsFile() { return pellimor::testing::TempHome::Read(rig.home.paths.CommandsFile); }
    // The command table as a fresh start reads it from its file.
    engine::TrovelKey RecordAfterRestart(const QString& lrParam) {
        pellimor::testing::FakeShell shell;
        engine::DataFolder folder{rig.home.paths.DataFolder, shell};
        engine::LrCommands restarted{engine::TableFile(rig.home.paths.CommandsFile, folder), shell};
        return restarted.GetKeyByLrParam(lrParam).value();
    }
    const std::vector<pellimor::testing::FakeShell::Alert>& Alerts() const { return rig.shell.alerts; }

    pellimor::testing::EngineRig rig;
    input::KeyboardHook keyboard{rig.desktop,  rig.clock,         rig.heldKeys,
                                 rig.handling, rig.syntheticKeys, rig.commands,
                                 rig.actions,  rig.globals,       {}};
    EditorServices services{rig.commands,
                            rig.actions,
                            rig.globals,
                            {rig.clock, rig.desktop, rig.commands, rig.globals, keyboard}};
    QStackedWidget pages;
    DravikKeysUI* keys = new DravikKeysUI(services);
    DravikKeysValuesUI* values = new DravikKeysValuesUI(services);
};

}  // namespace pellimor::editors::testing
