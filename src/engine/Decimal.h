#pragma once
// An exact decimal number that keeps its scale: 1.50 stays 1.50, and 0.1 + 0.2 is 0.3.
// Steps and their limits are decimals, so that what the user typed is what goes to Lr.

#include <QLocale>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace pellimor::engine {

class Decimal {
  public:
    static constexpr int kMaxScale = 9;

    constexpr Decimal() = default;
    // units x 10^-scale; the scale is clamped to 0..kMaxScale by the callers' contract.
    static constexpr Decimal FromUnits(std::int64_t units, int scale) { return Decimal(units, scale); }
    static constexpr Decimal FromInt(std::int64_t value) { return Decimal(value, 0); }

    // The invariant form: optional white space, an optional sign, digits with an optional full stop and
    // more digits, optional white space. No grouping, no exponent.
    static std::optional<Decimal> Parse(QStringView text);
    // The same in a locale's form: its decimal point and minus sign; no digit grouping.
    static std::optional<Decimal> Parse(QStringView text, const QLocale& locale);

    // Full stop, no grouping, a leading minus, as many decimals as the scale.
    QString ToString() const;
    QString ToString(const QLocale& locale) const;

    std::int64_t Units() const { return units_; }
    int Scale() const { return scale_; }
    double ToDouble() const;
    bool IsZero() const { return units_ == 0; }

    // Arithmetic keeps the larger scale of the two. Results beyond the range saturate.
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    // Compares values: 1.5 equals 1.50.
    std::strong_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }
    // The same value written the same way.
    bool IsIdenticalTo(const Decimal& other) const {
        return units_ == other.units_ && scale_ == other.scale_;
    }

  private:
    constexpr Decimal(std::int64_t units, int scale) : units_(units), scale_(scale) {}
    static std::optional<Decimal> ParseNormalised(QStringView text, QChar point, QChar minus, QChar plus);

    std::int64_t units_ = 0;
    int scale_ = 0;
};

}  // namespace pellimor::engine
