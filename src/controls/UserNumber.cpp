#include "controls/UserNumber.h"

#include <QLocale>

#include <algorithm>

namespace pellimor::controls {
namespace {

constexpr platform::KeyCode kReturn = 36;
constexpr platform::KeyCode kDelete = 51;
constexpr platform::KeyCode kEscape = 53;
constexpr platform::KeyCode kForwardDelete = 117;

const QString kWholeNumberCharacters = QStringLiteral("0123456789");
// No minus sign: every step is positive, and both separators must be typeable in every locale.
const QString kDecimalCharacters = QStringLiteral("0123456789.,");
// Either one is the decimal separator, whatever the locale groups digits with: a field holds no groups.
const QString kSeparators = QStringLiteral(".,");
// A text that ends in one of these, or in the locale's own separator, is still being typed and is not
// re-formatted yet.
const QString kUnfinishedEndings = QStringLiteral(".,-");

constexpr qsizetype kLengthBeforeCut = 6;
constexpr int kCutLengthBeyondDecimals = 4;

// The locale's own separator is one too: the only one that some keyboards type, and the one the field shows.
bool IsSeparator(QChar ch) {
    return kSeparators.contains(ch) || QLocale().decimalPoint() == ch;
}

// A digit of any script as the digit it is; the separators as the full stop.
QChar Plain(QChar ch) {
    if (ch.isDigit()) return QChar(u'0' + ch.digitValue());
    return IsSeparator(ch) ? QChar(u'.') : ch;
}

bool HoldsSeparator(const QString& text) {
    return std::any_of(text.begin(), text.end(), IsSeparator);
}

// The text's number, with either separator read as the decimal one; none when it holds no number.
std::optional<engine::Decimal> ParseTyped(QString text) {
    for (QChar& ch : text)
        ch = Plain(ch);
    const QLocale locale;
    if (const QString minus = locale.negativeSign(); minus != QStringLiteral("-")) {
        text.replace(minus, QStringLiteral("-"));
    }
    return engine::Decimal::Parse(text);
}

std::int64_t PowerOfTen(int exponent) {
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// The value at a scale of its own: cut towards zero (whole numbers) or rounded half away from zero.
engine::Decimal AtScale(engine::Decimal value, int scale, bool roundHalfAway) {
    if (value.Scale() <= scale) {
        return engine::Decimal::FromUnits(value.Units() * PowerOfTen(scale - value.Scale()), scale);
    }
    const std::int64_t divisor = PowerOfTen(value.Scale() - scale);
    std::int64_t units = value.Units() / divisor;
    const std::int64_t rest = value.Units() % divisor;
    if (roundHalfAway && 2 * (rest < 0 ? -rest : rest) >= divisor) units += value.Units() < 0 ? -1 : 1;
    return engine::Decimal::FromUnits(units, scale);
}

}  // namespace

UserNumber::UserNumber(engine::GetNumberInfoStruct info, engine::Decimal defaultValue, QObject* parent)
    : QObject(parent), DefaultValue(defaultValue), info_(info) {
    info_.Decimals = std::clamp(info_.Decimals, 0, engine::Decimal::kMaxScale);
}

void UserNumber::SetOriginalValue(const QString& value) {
    originalValue_ = value;
    Text = value;
}

void UserNumber::ResetToDefault() {
    SetOriginalValue(Accepted(DefaultValue));
}

QString UserNumber::GetNumber(platform::KeyCode keyCode, std::optional<QChar> ch) {
    switch (keyCode) {
        case kReturn:
            ValidateNumber();
            break;
        case kDelete:
            Text.clear();
            break;
        case kEscape:
            Text = originalValue_;
            break;
        case kForwardDelete:
            Text.chop(1);
            break;
        default:
            if (ch) Type(*ch);
            break;
    }
    Reformat();
    CutToLength();
    return Text;
}

bool UserNumber::ValidateNumber() {
    const engine::Decimal value = ParseTyped(Text).value_or(engine::Decimal());
    if (value < info_.Min || value > info_.Max) {
        Text = originalValue_;
        return false;
    }
    Text = Accepted(value);
    const bool changed = Text != originalValue_;
    originalValue_ = Text;
    if (changed) emit NumberValidated(this, Text);
    return true;
}

void UserNumber::Type(QChar typed) {
    const QChar ch = Plain(typed);
    const QString& accepted = info_.IsInteger ? kWholeNumberCharacters : kDecimalCharacters;
    if (!accepted.contains(ch)) return;
    if (IsSeparator(ch)) {
        // The locale's own separator is what the field shows, whichever was typed.
        if (info_.Decimals > 0 && !HoldsSeparator(Text)) Text += QLocale().decimalPoint();
        return;
    }
    const qsizetype separatorAtFullDecimals = Text.size() - info_.Decimals - 1;
    if (Text.size() > info_.Decimals + 1 && IsSeparator(Text[separatorAtFullDecimals])) {
        Text[Text.size() - 1] = ch;
    } else {
        Text += ch;
    }
}

void UserNumber::Reformat() {
    if (Text.isEmpty() || kUnfinishedEndings.contains(Text.back()) || IsSeparator(Text.back())) return;
    // The number keeps every decimal as typed, trailing zeros too, so that 0.05 and 10.50 can be typed.
    Text = ParseTyped(Text).value_or(engine::Decimal()).ToString(QLocale());
}

void UserNumber::CutToLength() {
    if (Text.size() > kLengthBeforeCut) Text.truncate(info_.Decimals + kCutLengthBeyondDecimals);
}

QString UserNumber::Accepted(engine::Decimal value) const {
    const engine::Decimal formatted =
        info_.IsInteger ? AtScale(value, 0, false) : AtScale(value, info_.Decimals, true);
    return formatted.ToString(QLocale());
}

}  // namespace pellimor::controls
