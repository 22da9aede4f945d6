#include "controls/QKTextView.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "controls/AppColors.h"
#include "controls/HoverButton.h"
#include "controls/Icons.h"
#include "controls/Tools.h"
#include "controls/UserNumber.h"
#include "engine/Globals.h"
#include "engine/KeyNames.h"
#include "engine/LrCommands.h"
#include "input/KeyboardHook.h"

namespace pellimor::controls {
namespace {

constexpr int kClearButtonSide = 20;
constexpr int kClearButtonRoom = 28;  // the inner view leaves this much on its right for the clear button
constexpr int kClearButtonInset = 27;
constexpr int kTextSize = 16;
constexpr int kInnerBorder = 1;
constexpr int kFieldBorder = 2;
const QColor kFieldBorderColour{120, 120, 120, 40};

const QString kReservedKeyTitle = QStringLiteral("Reserved key");
const QString kReservedKeySentence = QStringLiteral(" is kept for Pellimor's own use: choose another key.");
// A user presses these to empty a field, which is the clear button's job.
const QString kUseTheClearButton =
    QStringLiteral(" is kept for Pellimor's own use: the clear button beside the field clears it.");
const QString kPressAnotherKey = QStringLiteral(
    " is kept for Pellimor's own use: the next key you press takes the place of the one shown.");
constexpr platform::KeyCode kDelete = 51;
constexpr platform::KeyCode kForwardDelete = 117;
// The keys that press a key field reached by Tab, as they press a button.
constexpr platform::KeyCode kReturn = 36;
constexpr platform::KeyCode kSpace = 49;
constexpr platform::KeyCode kKeypadEnter = 76;

QColor Dimmed(QColor colour) {
    colour.setAlpha(colour.alpha() / 2);
    return colour;
}

// A rounded rectangle whose stroke of this width lies wholly inside the rectangle.
void DrawRoundedFrame(QPainter& painter, const QRect& area, int strokeWidth, const QColor& stroke,
                      const QColor& fill) {
    const qreal inset = strokeWidth / 2.0;
    const QRectF frame = QRectF(area).adjusted(inset, inset, -inset, -inset);
    const qreal radius = std::max<qreal>(0, area.height() / 2 - inset);
    painter.setPen(QPen(stroke, strokeWidth));
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, radius, radius);
}

}  // namespace

// Takes the focus and the keys, shows the text centred, and leaves all editing to the field. A key field
// reached by Tab only shows its focus, and Tab moves on; a click, or Space or Return, starts its capture,
// in which every key is the field's, Tab included.
class QKTextView::InnerTextView final : public QWidget {
  public:
    enum class Capture { None, OneKey, UntilFocusLeaves };

    explicit InnerTextView(QKTextView& field) : QWidget(&field), field_(&field) {
        setFocusPolicy(Qt::StrongFocus);
    }

    const QString& Text() const { return text_; }
    void SetText(const QString& text) {
        text_ = text;
        update();
    }
    bool Focused() const { return focused_; }
    // Focused and taking keys: a number field always is, a key field once asked.
    bool Editing() const {
        return focused_ && (capture_ != Capture::None || !field_ || !field_->IsKeyField());
    }
    // Focused but waiting to be asked: what a key field reached by Tab shows.
    bool Waiting() const { return focused_ && !Editing(); }
    void SetCapture(Capture capture) {
        capture_ = capture;
        Redraw();
    }
    // Once the one key asked for from the keyboard is taken, the field waits again, and Tab moves on.
    void KeyTaken() {
        if (capture_ == Capture::OneKey) SetCapture(Capture::None);
    }

    // While disabled, the view neither takes nor gives up the focus as far as the field is concerned; once
    // enabled again it catches up with where the focus went meanwhile.
    void SetEnabled(bool enabled) {
        enabled_ = enabled;
        setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
        if (enabled) FollowFocus(window()->focusWidget() == this);
        update();
    }

    // The field goes before its children: from then on focus changes no longer reach it.
    void Detach() { field_ = nullptr; }

  protected:
    bool event(QEvent* event) override {
        // Every key is the field's, including those that the window would take as a shortcut.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        return QWidget::event(event);
    }
    // While a key field captures, Tab is a key to bind, not a move to the next field.
    bool focusNextPrevChild(bool next) override {
        if (field_ && field_->IsKeyField() && Editing()) return false;
        return QWidget::focusNextPrevChild(next);
    }

    void keyPressEvent(QKeyEvent* event) override {
        update();
        if (field_) field_->InnerKeyDown(KeyOf(*event), CharacterOf(*event));
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        // A held key repeats as releases and presses; only the real release lets the key go.
        if (event->isAutoRepeat() || !field_) return;
        field_->InnerKeyUp(KeyOf(*event));
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (!enabled_ || event->button() != Qt::LeftButton) return;
        setFocus(Qt::MouseFocusReason);
        if (capture_ != Capture::UntilFocusLeaves) SetCapture(Capture::UntilFocusLeaves);
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void focusInEvent(QFocusEvent* event) override {
        if (!enabled_) return;
        // Coming back from a menu or another application, the field is as it was.
        if (!focused_) capture_ = AsksToCapture(event->reason()) ? Capture::UntilFocusLeaves : Capture::None;
        FollowFocus(true);
    }
    void focusOutEvent(QFocusEvent* event) override {
        // A menu or another application in front does not end the editing, as on a Mac.
        const bool away =
            event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
        if (!enabled_ || !away) return;
        capture_ = Capture::None;
        FollowFocus(false);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawRoundedFrame(painter, rect(), kInnerBorder, AppColors::Gray100,
                         Editing() ? AppColors::AccentYellow : AppColors::Clear);
        const QColor ink = Editing() ? AppColors::Gray40 : AppColors::TextWhite;
        const bool prompting = text_.isEmpty() && field_;
        painter.setPen(enabled_ && !prompting ? ink : Dimmed(ink));
        painter.setFont(Tools::Font(kTextSize, false));
        const QRect line = rect().adjusted(height() / 2, 0, -height() / 2, 0);
        const QString& shown = prompting ? field_->Prompt() : text_;
        painter.drawText(line, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(shown, Qt::ElideRight, line.width()));
    }

  private:
    std::optional<platform::KeyCode> KeyOf(const QKeyEvent& event) const {
        return field_->services_.layout.KeyOfWindowEvent(event.nativeScanCode(), event.nativeVirtualKey());
    }
    static std::optional<QChar> CharacterOf(const QKeyEvent& event) {
        if (event.text().isEmpty()) return std::nullopt;
        return event.text().front();
    }
    // A click or the program asks; Tab and a window coming forward only bring the focus.
    static bool AsksToCapture(Qt::FocusReason reason) {
        return reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason;
    }
    void Redraw() {
        update();
        if (field_) field_->update();  // the field draws the ring of a waiting key field
    }
    void FollowFocus(bool focused) {
        if (focused == focused_) return;
        focused_ = focused;
        Redraw();
        if (!field_) return;
        if (focused) {
            field_->InnerGotFocus();
        } else {
            field_->InnerLostFocus();
        }
    }

    QKTextView* field_;
    QString text_;
    bool enabled_ = true;
    bool focused_ = false;
    Capture capture_ = Capture::None;
};

QKTextView::QKTextView(int width, int height, bool hideClearButton, FieldServices services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      hideClearButton_(hideClearButton),
      inner_(new InnerTextView(*this)),
      clearButton_(
          new HoverButton(kClearButtonSide, kClearButtonSide, services.clock, {}, {}, icons::Clear, this)) {
    setFixedSize(width, height);
    inner_->setGeometry(0, 0, hideClearButton ? width : width - kClearButtonRoom, height);
    clearButton_->move(width - kClearButtonInset, (height - kClearButtonSide) / 2);
    clearButton_->setHidden(hideClearButton);
    connect(clearButton_, &QPushButton::clicked, this, &QKTextView::Clear);
}

QKTextView::~QKTextView() {
    inner_->Detach();
}

QWidget& QKTextView::InnerView() const {
    return *inner_;
}

void QKTextView::SetEnabled(bool enabled) {
    enabled_ = enabled;
    inner_->SetEnabled(enabled);
}

void QKTextView::SetNumberInfo(UserNumber* model) {
    if (model == numberInfo_) return;
    if (numberInfo_ && numberInfo_->parent() == this) delete numberInfo_;
    numberInfo_ = model;
    if (!model) return;
    model->setParent(this);
    connect(model, &UserNumber::NumberValidated, this, [this](UserNumber*, const QString& text) {
        // The page reads the accepted number in the field's format.
        SetValue(text);
        emit NumberValidated(this);
    });
}

QString QKTextView::Value() const {
    return inner_->Text();
}

void QKTextView::SetValue(const QString& text) {
    inner_->SetText(text);
}

void QKTextView::SetPrompt(const QString& prompt) {
    prompt_ = prompt;
    inner_->update();
}

void QKTextView::CaptureOneKey() {
    if (!enabled_ || !IsKeyField()) return;
    inner_->setFocus(Qt::OtherFocusReason);
    inner_->SetCapture(InnerTextView::Capture::OneKey);
}

bool QKTextView::WaitsToCapture() const {
    return inner_->Waiting();
}

void QKTextView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawRoundedFrame(painter, rect(), kFieldBorder,
                     WaitsToCapture() ? AppColors::AccentYellow : kFieldBorderColour, Qt::transparent);
}

void QKTextView::InnerKeyDown(std::optional<platform::KeyCode> key, std::optional<QChar> ch) {
    if (!enabled_ || !key) return;
    switch (valueType_) {
        case ValueType::KeyCapture:
            if (!inner_->Waiting()) return CaptureKey(*key);
            if (*key == kSpace || *key == kReturn || *key == kKeypadEnter)
                inner_->SetCapture(InnerTextView::Capture::OneKey);
            break;
        case ValueType::NumberEntry:
            if (numberInfo_) SetValue(numberInfo_->GetNumber(*key, ch));
            break;
    }
}

void QKTextView::CaptureKey(platform::KeyCode key) {
    if (IsActionKey(key)) {
        // The action key alone is never bound: it marks the next key.
        actionKeyDown_ = true;
        return;
    }
    // A modifier key alone is no key: it only changes what the next key means.
    if (input::KeyboardHook::IsModifierKey(key)) return;
    const auto reserved = input::KeyboardHook::ReservedKeys();
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) {
        services_.globals.ShowMsg(kReservedKeyTitle,
                                  engine::keynames::InWords(key) + ReservedKeySentence(key));
        return;
    }
    const engine::ModifierKeyTypes modifier = std::exchange(actionKeyDown_, false)
                                                  ? engine::ModifierKeyTypes::ActionKey
                                                  : services_.keyboard.GetModifierKey();
    inner_->KeyTaken();
    emit Key_Down(this, key, modifier);
}

const QString& QKTextView::ReservedKeySentence(platform::KeyCode key) const {
    if (key != kDelete && key != kForwardDelete) return kReservedKeySentence;
    return hideClearButton_ ? kPressAnotherKey : kUseTheClearButton;
}

void QKTextView::InnerKeyUp(std::optional<platform::KeyCode> key) {
    if (key && IsActionKey(*key)) actionKeyDown_ = false;
}

bool QKTextView::IsActionKey(platform::KeyCode key) const {
    const std::optional<QString> actionKey = services_.commands.ActionDravikKey();
    return actionKey && !actionKey->isEmpty() && *actionKey == engine::keynames::NameOf(key);
}

void QKTextView::InnerGotFocus() {
    if (valueType_ == ValueType::NumberEntry && numberInfo_) numberInfo_->SetOriginalValue(Value());
}

void QKTextView::InnerLostFocus() {
    if (valueType_ != ValueType::NumberEntry || !numberInfo_) return;
    SetValue(numberInfo_->ValidateNumber() ? numberInfo_->Text : numberInfo_->OriginalValue());
}

void QKTextView::Clear() {
    if (valueType_ == ValueType::KeyCapture) {
        SetValue({});
        emit OnClear(this);
    } else if (numberInfo_) {
        // The default is then what the field holds: Escape and retyping compare with it, not the old step.
        numberInfo_->ResetToDefault();
        SetValue(numberInfo_->Text);
        emit OnClear(this);
    }
    if (!enabled_) return;
    inner_->setFocus(Qt::OtherFocusReason);
    // A click beside the text, as on it: the next key is the field's.
    if (IsKeyField()) inner_->SetCapture(InnerTextView::Capture::UntilFocusLeaves);
}

}  // namespace pellimor::controls
