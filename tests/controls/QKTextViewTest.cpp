#include <gmock/gmock.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "controls/HoverButton.h"
#include "controls/QKTextView.h"
#include "controls/UserNumber.h"
#include "input/InputWorld.h"
#include "input/KeyboardHook.h"
#include "support/KeyClicks.h"

namespace pellimor::controls::testing {
namespace {

using namespace std::chrono_literals;
using engine::ModifierKeyTypes;
using input::testing::Code;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr platform::KeyCode kReturn = 36;
constexpr platform::KeyCode kEscape = 53;

// A page with two fields and a line edit to move the focus to, over the engine and the keyboard hook. Space
// is the action key, as it is bound by default.
class Field : public ::testing::Test, protected input::testing::InputWorld {
  protected:
    Field() {
        page.resize(400, 120);
        other.move(0, 80);
        second.move(200, 0);
        QObject::connect(&field, &QKTextView::Key_Down,
                         [this](QKTextView* sender, platform::KeyCode key, ModifierKeyTypes modifier) {
                             EXPECT_EQ(sender, &field);
                             events.push_back(Name(key) + " " + std::to_string(static_cast<int>(modifier)));
                         });
        QObject::connect(&field, &QKTextView::OnClear, [this](QKTextView* sender) {
            EXPECT_EQ(sender, &field);
            events.push_back("cleared " + field.Value().toStdString());
        });
        QObject::connect(&field, &QKTextView::NumberValidated, [this](QKTextView* sender) {
            EXPECT_EQ(sender, &field);
            events.push_back("validated " + field.Value().toStdString());
        });
        page.show();
        QApplication::setActiveWindow(&page);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
        FocusElsewhere();
    }

    static std::string Name(platform::KeyCode key) { return engine::keynames::NameOf(key).toStdString(); }

    // A key as the window system delivers it: the native virtual key is the Mac key code.
    void Key(QEvent::Type type, platform::KeyCode code, const QString& text = {}, bool autoRepeat = false) {
        QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, 0, code, 0, text, autoRepeat);
        QApplication::sendEvent(
            QApplication::focusWidget() ? QApplication::focusWidget() : &field.InnerView(), &event);
    }
    void Press(const char* key, const QString& text = {}) { Key(QEvent::KeyPress, Code(key), text); }
    void Release(const char* key) { Key(QEvent::KeyRelease, Code(key)); }
    void Click(const char* key) {
        Press(key);
        Release(key);
    }
    // Types text into the focused field, each character on its own key.
    void Type(const QString& text) {
        for (const QChar ch : text) {
            const platform::KeyCode code = engine::keynames::KeyForCharacter(ch).value_or(0);
            Key(QEvent::KeyPress, code, QString(ch));
            Key(QEvent::KeyRelease, code, QString(ch));
        }
    }
    void PressCode(platform::KeyCode code) {
        Key(QEvent::KeyPress, code);
        Key(QEvent::KeyRelease, code);
    }
    // Tab or Shift and Tab as the window system delivers them, which the widgets take as moves of the focus.
    void TabKey(Qt::Key qtKey, Qt::KeyboardModifiers modifiers = {}) {
        pellimor::testing::KeyClick(Code("Tab"), qtKey, QStringLiteral("\t"), modifiers);
    }
    // The colour of the ring round the field, on its top edge, and whether it is the accent's yellow rather
    // than the grey of a field without the focus.
    QColor RingColour() { return field.grab().toImage().pixelColor(field.width() / 2, 1); }
    static bool Yellow(const QColor& colour) { return colour.red() - colour.blue() > 60; }
    void FocusField() { QTest::mouseClick(&field.InnerView(), Qt::LeftButton); }
    void FocusElsewhere() { other.setFocus(Qt::TabFocusReason); }
    bool FieldHasFocus() const { return QApplication::focusWidget() == &field.InnerView(); }
    std::vector<std::string> Events() { return std::exchange(events, {}); }

    // A step field of Exposure: two decimals from 0.01 to 5, the default step 0.05, the step now 0.10.
    void MakeExposureStepField() {
        field.SetValueType(ValueType::NumberEntry);
        const engine::TrovelKey exposure = commands.GetKeyByLrParam(QStringLiteral("Exposure")).value();
        field.SetNumberInfo(new UserNumber(exposure.NumberInfo, exposure.DefaultDeltaChange));
        field.SetValue(QStringLiteral("0.10"));
    }

    input::KeyboardHook hook{desktop,  clock,   heldKeys, handling, syntheticKeys,
                             commands, actions, globals,  nullptr};
    FieldServices services{clock, desktop, commands, globals, hook};
    QWidget page;
    QKTextView field{120, 29, false, services, &page};
    QKTextView second{120, 29, true, services, &page};
    QLineEdit other{&page};
    std::vector<std::string> events;
};

TEST_F(Field, CapturesAKeyWithTheModifierOfTheMoment) {
    FocusField();
    Click("K");
    desktop.modifiers = platform::kShiftFlag;
    Click("K");
    desktop.modifiers = platform::kCommandFlag | platform::kOptionFlag;
    Click("F5");
    EXPECT_THAT(Events(), ElementsAre("K 0", "K 5", "F5 2"));
    EXPECT_TRUE(field.Value().isEmpty());
}

TEST_F(Field, TheActionKeyAloneIsNeverCapturedButMarksTheNextKey) {
    FocusField();
    Press("Space", QStringLiteral(" "));
    EXPECT_TRUE(field.ActionKeyDown());
    Key(QEvent::KeyRelease, Code("Space"), QStringLiteral(" "), true);  // held: the key repeats
    Key(QEvent::KeyPress, Code("Space"), QStringLiteral(" "), true);
    Click("A");
    Click("B");
    Release("Space");
    desktop.modifiers = platform::kControlFlag;
    Click("A");
    EXPECT_THAT(Events(), ElementsAre("A 1", "B 0", "A 3"));
    EXPECT_FALSE(field.ActionKeyDown());
}

TEST_F(Field, WithNoActionKeyBoundSpaceIsAnOrdinaryKey) {
    commands.UpdateDravikKey(engine::LrCommands::ActionDravikKeyParam(), QString());
    commands.LoadTrovelKeys();
    FocusField();
    Click("Space");
    Click("A");
    EXPECT_THAT(Events(), ElementsAre("Space 0", "A 0"));
}

TEST_F(Field, AModifierKeyAloneIsNoKeyButChangesWhatTheNextKeyMeans) {
    using pellimor::testing::ModifierKeyEvent;
    FocusField();
    for (const pellimor::testing::ModifierKey& held : pellimor::testing::kModifierKeys) {
        SCOPED_TRACE(held.name);
        desktop.modifiers = held.flag;
        ModifierKeyEvent(QEvent::KeyPress, held);
        Click("K");
        desktop.modifiers = 0;
        ModifierKeyEvent(QEvent::KeyRelease, held);
        Click("K");
        const auto modifier = held.flag == platform::kShiftFlag     ? ModifierKeyTypes::Shift
                              : held.flag == platform::kControlFlag ? ModifierKeyTypes::Control
                              : held.flag == platform::kOptionFlag  ? ModifierKeyTypes::Option
                                                                    : ModifierKeyTypes::Command;
        EXPECT_THAT(Events(), ElementsAre("K " + std::to_string(static_cast<int>(modifier)), "K 0"));
        EXPECT_TRUE(FieldHasFocus());
    }
    EXPECT_THAT(shell.alerts, IsEmpty());
}

TEST_F(Field, ReservedKeysAreRefusedWithAnAlertThatNamesThemInWordsAndRaiseNothing) {
    FocusField();
    for (const platform::KeyCode key : input::KeyboardHook::ReservedKeys()) {
        if (!input::KeyboardHook::IsModifierKey(key)) PressCode(key);
    }
    second.InnerView().setFocus();
    PressCode(Code("Delete"));
    EXPECT_THAT(Events(), IsEmpty());
    std::vector<std::string> alerts;
    for (const auto& alert : shell.alerts) {
        EXPECT_EQ(alert.informative, QStringLiteral("Reserved key"));
        alerts.push_back(alert.message.toStdString());
    }
    EXPECT_THAT(alerts, ElementsAre("Escape is kept for Pellimor's own use: choose another key.",
                                    "Caps Lock is kept for Pellimor's own use: choose another key.",
                                    "Return is kept for Pellimor's own use: choose another key.",
                                    "Forward Delete is kept for Pellimor's own use: the clear button beside "
                                    "the field clears it.",
                                    "Delete is kept for Pellimor's own use: the clear button beside the "
                                    "field clears it.",
                                    // The field without a clear button
                                    "Delete is kept for Pellimor's own use: the next key you press takes "
                                    "the place of the one shown."));
}

TEST_F(Field, OnceClickedItCapturesTabAndKeepsTheFocus) {
    FocusField();
    TabKey(Qt::Key_Tab);
    TabKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(FieldHasFocus());
    EXPECT_THAT(Events(), ElementsAre("Tab 0", "Tab 0"));
}

// Tabbing through a page binds nothing: a field reached by Tab shows its focus and waits to be asked.
TEST_F(Field, ReachedByTabItShowsItsFocusTakesNoKeyAndTabMovesOn) {
    ASSERT_FALSE(Yellow(RingColour()));
    TabKey(Qt::Key_Tab);  // from the line edit, round to the first field
    ASSERT_TRUE(FieldHasFocus());
    EXPECT_TRUE(field.WaitsToCapture());
    EXPECT_TRUE(Yellow(RingColour()));
    Click("K");
    Press("Escape");  // no alert either
    TabKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &second.InnerView());
    TabKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(FieldHasFocus());
    EXPECT_THAT(Events(), IsEmpty());
    EXPECT_THAT(shell.alerts, IsEmpty());
}

// As a button is pressed from the keyboard: the field then takes one key and waits again, so that Tab
// goes on to the next field.
TEST_F(Field, SpaceOrReturnOnAFieldReachedByTabCapturesTheNextKey) {
    for (const char* press : {"Space", "Return"}) {
        SCOPED_TRACE(press);
        FocusElsewhere();
        TabKey(Qt::Key_Tab);
        Click(press);
        EXPECT_FALSE(field.WaitsToCapture());
        TabKey(Qt::Key_Tab);
        EXPECT_THAT(Events(), ElementsAre("Tab 0"));
        EXPECT_TRUE(field.WaitsToCapture());
        TabKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &second.InnerView());
    }
    EXPECT_THAT(shell.alerts, IsEmpty());
}

TEST_F(Field, AClickOnAFieldReachedByTabStartsItsCapture) {
    TabKey(Qt::Key_Tab);
    FocusField();
    Click("K");
    Click("J");
    EXPECT_THAT(Events(), ElementsAre("K 0", "J 0"));
    EXPECT_FALSE(field.WaitsToCapture());
}

TEST_F(Field, AKeyWithoutAKeyCodeIsIgnored) {
    FocusField();
    // The fake layer takes the native virtual key as the code; the real ones answer none for such a key.
    struct NoCodes final : platform::KeyLayout {
        Text TextForKey(platform::KeyCode) override { return {}; }
        std::optional<platform::KeyCode> KeyOfWindowEvent(std::uint32_t, std::uint32_t) const override {
            return std::nullopt;
        }
    } noCodes;
    QKTextView blind{120, 29, false, FieldServices{clock, noCodes, commands, globals, hook}, &page};
    int captured = 0;
    QObject::connect(&blind, &QKTextView::Key_Down, [&] { ++captured; });
    blind.show();
    blind.InnerView().setFocus();
    Click("A");
    EXPECT_EQ(captured, 0);
}

TEST_F(Field, ADisabledFieldIgnoresKeysAndClicksButItsClearButtonStillClears) {
    field.SetValue(QStringLiteral("K"));
    field.SetEnabled(false);
    FocusField();
    EXPECT_FALSE(FieldHasFocus());
    field.InnerView().setFocus();  // as a page might, programmatically
    Click("A");
    QTest::mouseClick(&field.ClearButton(), Qt::LeftButton);
    EXPECT_THAT(Events(), ElementsAre("cleared "));
    EXPECT_TRUE(field.Value().isEmpty());
}

TEST_F(Field, TheClearButtonEmptiesAKeyFieldAndGivesItTheFocus) {
    field.SetValue(QStringLiteral("K"));
    FocusElsewhere();
    QTest::mouseClick(&field.ClearButton(), Qt::LeftButton);
    EXPECT_THAT(Events(), ElementsAre("cleared "));
    EXPECT_TRUE(FieldHasFocus());
}

TEST_F(Field, HidingTheClearButtonGivesTheTextTheWholeWidth) {
    EXPECT_EQ(field.InnerView().geometry(), QRect(0, 0, 92, 29));
    EXPECT_EQ(field.ClearButton().geometry(), QRect(93, 4, 20, 20));
    EXPECT_TRUE(field.ClearButton().isVisible());
    EXPECT_EQ(second.InnerView().geometry(), QRect(0, 0, 120, 29));
    EXPECT_FALSE(second.ClearButton().isVisible());
    EXPECT_TRUE(second.HideClearButton());
}

// A number field is a text field: Tab moves on from it, as a click elsewhere does.
TEST_F(Field, ANumberFieldTypesThroughItsModelAndValidatesWhenTheFocusLeaves) {
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    MakeExposureStepField();
    for (const bool byTab : {false, true}) {
        FocusField();
        PressCode(51);
        Type(byTab ? QStringLiteral("0.7") : QStringLiteral("0.5"));
        EXPECT_EQ(field.Value(), byTab ? QStringLiteral("0,7") : QStringLiteral("0,5"));
        if (byTab) {
            TabKey(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), &second.InnerView());
        } else {
            FocusElsewhere();
        }
        // The page reads the accepted number in the field's format.
        EXPECT_THAT(Events(), ElementsAre(byTab ? "validated 0,70" : "validated 0,50"));
    }
    EXPECT_EQ(field.Value(), QStringLiteral("0,70"));
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

TEST_F(Field, ReturnValidatesAndANumberFieldCapturesNoKey) {
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    MakeExposureStepField();
    FocusField();
    PressCode(51);
    Type(QStringLiteral("7"));
    PressCode(kReturn);
    EXPECT_EQ(field.Value(), QStringLiteral("0.10"));
    PressCode(51);
    Type(QStringLiteral("2"));
    PressCode(kReturn);
    Press("Space", QStringLiteral(" "));
    Click("F5");
    EXPECT_THAT(Events(), ElementsAre("validated 2.00"));
    EXPECT_EQ(field.Value(), QStringLiteral("2.00"));
}

TEST_F(Field, AfterTheClearButtonTheDefaultStepIsTheAcceptedOne) {
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    MakeExposureStepField();
    for (const bool focusedBefore : {true, false}) {
        field.SetValue(QStringLiteral("0.10"));
        if (focusedBefore) {
            FocusField();
        } else {
            FocusElsewhere();
        }
        QTest::mouseClick(&field.ClearButton(), Qt::LeftButton);
        EXPECT_TRUE(FieldHasFocus());
        EXPECT_THAT(Events(), ElementsAre("cleared 0.05")) << focusedBefore;
        PressCode(kEscape);
        EXPECT_EQ(field.Value(), QStringLiteral("0.05")) << focusedBefore;
        // The step stored now is the default, so typing the old one again is a change.
        PressCode(51);
        Type(QStringLiteral("0.10"));
        PressCode(kReturn);
        EXPECT_THAT(Events(), ElementsAre("validated 0.10")) << focusedBefore;
        FocusElsewhere();
        EXPECT_THAT(Events(), IsEmpty());
    }
}

}  // namespace
}  // namespace pellimor::controls::testing
