#include "engine/Decimal.h"

#include <cmath>
#include <limits>

namespace pellimor::engine {
namespace {

__extension__ typedef __int128 Wide;  // wide enough for any sum or rescale of two int64 units

constexpr std::int64_t kPowersOfTen[] = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000,
};

std::int64_t Saturate(Wide value) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = -kMax;  // symmetric, so that negation never overflows
    if (value > kMax) return kMax;
    if (value < kMin) return kMin;
    return static_cast<std::int64_t>(value);
}

Wide Rescaled(std::int64_t units, int fromScale, int toScale) {
    return static_cast<Wide>(units) * kPowersOfTen[toScale - fromScale];
}

}  // namespace

std::optional<Decimal> Decimal::ParseNormalised(QStringView text, QChar point, QChar minus, QChar plus) {
    const QStringView body = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < body.size() && (body[i] == minus || body[i] == u'-')) {
        negative = true;
        ++i;
    } else if (i < body.size() && (body[i] == plus || body[i] == u'+')) {
        ++i;
    }
    Wide units = 0;
    int scale = 0;
    int digits = 0;
    bool afterPoint = false;
    for (; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == point && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (c < u'0' || c > u'9') return std::nullopt;
        if (afterPoint && ++scale > kMaxScale) return std::nullopt;
        units = units * 10 + (c.unicode() - u'0');
        if (units > std::numeric_limits<std::int64_t>::max()) return std::nullopt;
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return Decimal(static_cast<std::int64_t>(negative ? -units : units), scale);
}

std::optional<Decimal> Decimal::Parse(QStringView text) {
    return ParseNormalised(text, u'.', u'-', u'+');
}

std::optional<Decimal> Decimal::Parse(QStringView text, const QLocale& locale) {
    const QString point = locale.decimalPoint();
    const QString minus = locale.negativeSign();
    const QString plus = locale.positiveSign();
    return ParseNormalised(text, point.size() == 1 ? point[0] : QChar(u'.'),
                           minus.size() == 1 ? minus[0] : QChar(u'-'),
                           plus.size() == 1 ? plus[0] : QChar(u'+'));
}

QString Decimal::ToString() const {
    const Wide magnitude = units_ < 0 ? -static_cast<Wide>(units_) : static_cast<Wide>(units_);
    QString digits = QString::number(static_cast<qulonglong>(magnitude));
    if (scale_ > 0) {
        if (digits.size() <= scale_) digits.prepend(QString(scale_ - digits.size() + 1, u'0'));
        digits.insert(digits.size() - scale_, u'.');
    }
    if (units_ < 0) digits.prepend(u'-');
    return digits;
}

QString Decimal::ToString(const QLocale& locale) const {
    QString text = ToString();
    text.replace(u'.', locale.decimalPoint());
    if (units_ < 0) text.replace(0, 1, locale.negativeSign());
    return text;
}

double Decimal::ToDouble() const {
    return static_cast<double>(units_) / static_cast<double>(kPowersOfTen[scale_]);
}

Decimal Decimal::operator+(const Decimal& other) const {
    const int scale = std::max(scale_, other.scale_);
    return Decimal(Saturate(Rescaled(units_, scale_, scale) + Rescaled(other.units_, other.scale_, scale)),
                   scale);
}

Decimal Decimal::operator-(const Decimal& other) const {
    return *this + -other;
}

Decimal Decimal::operator-() const {
    return Decimal(Saturate(-static_cast<Wide>(units_)), scale_);
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
    const int scale = std::max(scale_, other.scale_);
    return Rescaled(units_, scale_, scale) <=> Rescaled(other.units_, other.scale_, scale);
}

}  // namespace pellimor::engine
