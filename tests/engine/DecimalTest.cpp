/*
 * Checks a decimal number that keeps the scale it was written with: parsing, exact sums,
 * comparison, the locale's form and behaviour at the limits.
 */
#include <gmock/gmock.h>

#include "engine/Decimal.h"

namespace pellimor::engine {
namespace {

// Reads and writes back, so the input must be a valid number; the result is not checked first.
QString Invariant(const char* text) {
    return Decimal::Parse(QString::fromUtf8(text))->ToString();
}

TEST(Decimal, KeepsTheScaleItWasWrittenWith) {
    EXPECT_EQ(Invariant("1.50"), "1.50");
    EXPECT_EQ(Invariant(" -0.05 "), "-0.05");
    EXPECT_EQ(Invariant("+7"), "7");
    EXPECT_EQ(Invariant(".5"), "0.5");
    EXPECT_EQ(Invariant("10."), "10");
}

TEST(Decimal, RefusesWhatIsNoInvariantNumber) {
    // The last two look like plain numbers but have too many decimals or exceed 64 bits.
    for (const char* text : {"", " ", "-", "1,5", "1.2.3", "1e3", "0x10", "12a", "1 000", "0.0000000001",
                             "99999999999999999999"}) {
        EXPECT_FALSE(Decimal::Parse(QString::fromUtf8(text))) << text;
    }
}

TEST(Decimal, AddsExactlyAndKeepsTheLargerScale) {
    auto sum = *Decimal::Parse(u"0.1") + *Decimal::Parse(u"0.20");
    EXPECT_EQ(sum.ToString(), "0.30");
    EXPECT_EQ((Decimal() - *Decimal::Parse(u"1.5")).ToString(), "-1.5");
    EXPECT_TRUE((*Decimal::Parse(u"0.05") - *Decimal::Parse(u"0.05")).IsZero());
}

TEST(Decimal, ComparesValuesNotSpelling) {
    EXPECT_EQ(*Decimal::Parse(u"1.5"), *Decimal::Parse(u"1.50"));
    // Equality goes by value, identity by scale as well: 1.5 and 1.50 are equal but not identical.
    EXPECT_FALSE(Decimal::Parse(u"1.5")->IsIdenticalTo(*Decimal::Parse(u"1.50")));
    EXPECT_LT(*Decimal::Parse(u"-2"), *Decimal::Parse(u"0.001"));
}

TEST(Decimal, ReadsAndWritesTheLocalesForm) {
    const QLocale german(QLocale::German);
    EXPECT_EQ(Decimal::Parse(u"-1,5", german)->ToString(), "-1.5");
    // Grouping marks are refused even in the locale's own form.
    EXPECT_FALSE(Decimal::Parse(u"1.000,5", german));
    EXPECT_EQ(Decimal::Parse(u"-1.5")->ToString(german), "-1,5");
}

TEST(Decimal, SaturatesInsteadOfOverflowing) {
    const auto big = Decimal::FromInt(std::numeric_limits<std::int64_t>::max());
    // A sum that wrapped round would turn negative and fail this.
    EXPECT_GT(big + Decimal::FromInt(1), Decimal());
    EXPECT_LT(-big - Decimal::FromInt(1), Decimal());
}

}  // namespace
}  // namespace pellimor::engine
