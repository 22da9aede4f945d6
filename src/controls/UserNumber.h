#pragma once
// The model behind one number field: it turns each key typed into the field into the field's text, keeping
// it within the command's number format, and decides when a typed number is accepted.

#include <QObject>
#include <QString>

#include <optional>

#include "engine/Decimal.h"
#include "engine/TrovelKey.h"
#include "platform/Events.h"

namespace pellimor::controls {

class UserNumber : public QObject {
    Q_OBJECT
  public:
    UserNumber(engine::GetNumberInfoStruct info, engine::Decimal defaultValue, QObject* parent = nullptr);

    // Applies one key to the text and returns the new text; ch is the first character that the key typed.
    QString GetNumber(platform::KeyCode keyCode, std::optional<QChar> ch);
    // Tests the text against the range: an accepted number is formatted and becomes the original value.
    bool ValidateNumber();

    QString Text;  // what is being typed
    const QString& OriginalValue() const { return originalValue_; }
    // The last accepted text; setting it sets the text too.
    void SetOriginalValue(const QString& value);
    // Puts back the default step, in the field's format, as the accepted text.
    void ResetToDefault();
    engine::Decimal DefaultValue;
    const engine::GetNumberInfoStruct& Format() const { return info_; }

  signals:
    // A changed number was accepted; text is the accepted text.
    void NumberValidated(UserNumber* sender, const QString& text);

  private:
    void Type(QChar ch);
    void Reformat();
    void CutToLength();
    // An accepted value in the field's format: whole, or with exactly the format's decimals.
    QString Accepted(engine::Decimal value) const;

    engine::GetNumberInfoStruct info_;
    QString originalValue_;
};

}  // namespace pellimor::controls
