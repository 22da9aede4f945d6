#pragma once
// The rounded one-line field with which the editor pages capture keys and edit numbers. In key capture,
// each key pressed in it is reported with its modifier, so that the page can bind it; in number entry,
// each key goes to the field's number model and an accepted change is reported. A round clear button on
// its right empties the field or puts back the default step.

#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

#include "engine/ModifierKeys.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Events.h"

namespace pellimor::engine {
class Globals;
class LrCommands;
}  // namespace pellimor::engine
namespace pellimor::input {
class KeyboardHook;
}

namespace pellimor::controls {

class HoverButton;
class UserNumber;

enum class ValueType { KeyCapture = 0, NumberEntry = 1 };

// What a field needs of the running program.
struct FieldServices {
    platform::Clock& clock;
    platform::KeyLayout& layout;          // a window's key event to its virtual key code
    const engine::LrCommands& commands;   // the action key's name
    engine::Globals& globals;             // alerts
    const input::KeyboardHook& keyboard;  // the modifier of the moment, the reserved keys
};

class QKTextView : public QWidget {
    Q_OBJECT
  public:
    QKTextView(int width, int height, bool hideClearButton, FieldServices services,
               QWidget* parent = nullptr);
    ~QKTextView() override;

    ValueType Mode() const { return valueType_; }
    bool IsKeyField() const { return valueType_ == ValueType::KeyCapture; }
    void SetValueType(ValueType type) { valueType_ = type; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // The number model (number entry); the field keeps it and passes on its accepted changes.
    UserNumber* NumberInfo() const { return numberInfo_; }
    void SetNumberInfo(UserNumber* model);

    QString Value() const;
    void SetValue(const QString& text);
    bool HideClearButton() const { return hideClearButton_; }
    bool ActionKeyDown() const { return actionKeyDown_; }
    // The record that the field edits, as the page finds it again in the field's handlers.
    QString Identifier;
    // Shown, dimmed, while the field is empty.
    const QString& Prompt() const { return prompt_; }
    void SetPrompt(const QString& prompt);
    // A key field that has the focus but takes no key until it is clicked or pressed with Space or Return.
    bool WaitsToCapture() const;
    // Gives a key field the focus for one key, as Space does to one reached by Tab: for a field that the
    // user opened from the keyboard, who goes on with Tab once the key is taken.
    void CaptureOneKey();

    QWidget& InnerView() const;
    HoverButton& ClearButton() const { return *clearButton_; }

  signals:
    void Key_Down(QKTextView* sender, platform::KeyCode key, engine::ModifierKeyTypes modifier);
    void OnClear(QKTextView* sender);
    void NumberValidated(QKTextView* sender);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    class InnerTextView;
    void InnerKeyDown(std::optional<platform::KeyCode> key, std::optional<QChar> ch);
    void CaptureKey(platform::KeyCode key);
    const QString& ReservedKeySentence(platform::KeyCode key) const;
    void InnerKeyUp(std::optional<platform::KeyCode> key);
    bool IsActionKey(platform::KeyCode key) const;
    void InnerGotFocus();
    void InnerLostFocus();
    void Clear();

    FieldServices services_;
    ValueType valueType_ = ValueType::KeyCapture;
    bool enabled_ = true;
    bool hideClearButton_;
    bool actionKeyDown_ = false;
    UserNumber* numberInfo_ = nullptr;
    QString prompt_;
    InnerTextView* inner_;
    HoverButton* clearButton_;
};

}  // namespace pellimor::controls
