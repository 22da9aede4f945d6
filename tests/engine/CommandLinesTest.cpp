/*
 * Checks the text lines built for adjusting parameters, starting masks and applying presets, in
 * which a tab separates the fields. Numbers must not follow the locale, and stored texts with
 * control characters must give a refusal in place of a line.
 */
#include <gmock/gmock.h>

#include "engine/CommandLines.h"
#include "support/QtMatchers.h"

namespace pellimor::engine {
namespace {

// Takes the parsed value without checking it, so pass valid numbers here.
Decimal D(const char* text) {
    return *Decimal::Parse(QString::fromLatin1(text));
}

TEST(CommandLines, WriteNumbersInTheInvariantFormWhateverTheLocale) {
    // German writes a decimal comma, so a line that used the default locale would show 1,50.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(lines::ParamDelta("Exposure", -D("1.50")), "adjust-param: Exposure\t-1.50");
    // Takes the step as a positive number and puts the minus sign in itself, giving the same line
    // as a delta of -1.50.
    EXPECT_EQ(lines::HotKeyDecrease("Exposure", D("1.50")), "adjust-param: Exposure\t-1.50");
    EXPECT_EQ(lines::HSLDelta(DravikKeyTypes::WheelHue, "HueAdjustmentRed", D("5")),
              "adjust-hsl-band: WheelHue\tHueAdjustmentRed\t5");
    // The default locale holds for the whole process; left German, it would reach the tests that
    // run later.
    QLocale::setDefault(QLocale::c());
}

TEST(CommandLines, NameEachMaskingToolByItsToolAndSubToolWords) {
    // The last field is the sub-tool and stays empty, after its tab, for tools without one. 55 is
    // no tool, so its first field is empty too.
    const std::vector<std::tuple<MaskingToolTypes, const char*>> cases{
        {MaskingToolTypes::Brush, "apply-masking-preset: brush\tSoft\t"},
        {MaskingToolTypes::RadialGradient, "apply-masking-preset: circular\tSoft\t"},
        {MaskingToolTypes::LuminanceRange, "apply-masking-preset: rangemask\tSoft\tluminance"},
        {MaskingToolTypes::People, "apply-masking-preset: auto-select\tSoft\tpeople"},
        {static_cast<MaskingToolTypes>(55), "apply-masking-preset: \tSoft\t"},
    };
    for (const auto& [tool, expected] : cases) {
        EXPECT_EQ(lines::MaskingPresetLine({tool, QStringLiteral("Soft")}).line,
                  QString::fromLatin1(expected));
    }
}

TEST(CommandLines, StartAMaskingToolWithItsOptionAndApplyAPresetToTheMaskInHand) {
    EXPECT_EQ(lines::StartMaskingTool(QStringLiteral("new"), MaskingToolTypes::Brush),
              "start-masking: new\tbrush\t");
    EXPECT_EQ(lines::StartMaskingTool(QStringLiteral("subtract"), MaskingToolTypes::Objects),
              "start-masking: subtract\tauto-select\tobjects");
    EXPECT_EQ(lines::CurrentMaskPresetLine(QStringLiteral("Soften Skin")).line,
              "apply-masking-preset: mask\tSoften Skin\t");
    EXPECT_FALSE(lines::CurrentMaskPresetLine(QStringLiteral("Soft\tEXIT")).line);
}

TEST(CommandLines, RefuseStoredTextsThatWouldBreakTheLineApart) {
    // A tab would add a field and a line break would end the line early, so either one leaves no
    // line at all.
    EXPECT_FALSE(lines::DevelopPresetLine({{}, QStringLiteral("Warm\tEXIT"), QStringLiteral("1")}).line);
    EXPECT_FALSE(lines::DevelopPresetLine({{}, QStringLiteral("Warm"), QStringLiteral("1\n")}).line);
    EXPECT_FALSE(lines::MaskingPresetLine({MaskingToolTypes::Sky, QStringLiteral("a\rb")}).line);
    EXPECT_FALSE(lines::Function({QStringLiteral("Bad"), QStringLiteral("reset\r\nquit"), false}).line);
    EXPECT_FALSE(lines::Function({QStringLiteral("Bad"), QStringLiteral("rate-as: 5\tEXIT"), false}).line);
    const auto refused = lines::DevelopPresetLine({{}, QStringLiteral("Warm\tEXIT"), QStringLiteral("1")});
    // The refusal shows the tab as a backslash and a t, which makes the cause visible.
    EXPECT_THAT(refused.refusal, testing::HasText("Warm\\tEXIT"));
    EXPECT_EQ(
        lines::DevelopPresetLine({QStringLiteral("Film"), QStringLiteral("Warm"), QStringLiteral("7")}).line,
        "use-develop-preset: Warm\t7");
}

}  // namespace
}  // namespace pellimor::engine
