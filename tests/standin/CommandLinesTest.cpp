/*
 * Hands single lines of command text to ReadCommand and checks what comes back, with no
 * application, socket or window involved. The first test reduces each result to the name of its
 * kind through KindOf, so that good and malformed lines share one table. The second takes the
 * expected alternative out of the returned variant and checks its fields. A line that cannot be
 * read is an ordinary result here, the kind "unknown", and not an exception.
 */
#include <gmock/gmock.h>

#include "CommandLines.h"

namespace pellimor::standin {
namespace {

TEST(CommandLine, EveryLineOfTheProgramIsKnownByItsWords) {
    struct Case {
        const char* line;
        const char* kind;
    };
    // Fields after the first are parted by tabs, and an empty last field still needs its tab:
    // "apply-masking-preset: brush\tBurn (Darken)\t" is a masking preset, while the same text
    // without the final tab is unknown. Lines stand here without a terminator.
    const std::vector<Case> cases{
        {"Exposure = ?", "value request"},
        {"HueAdjustmentRed = ?", "value request"},
        {"Exposure = reset", "reset"},
        {"nudge-param = Exposure\t+", "nudge"},
        {"nudge-hsl-band = HueAdjustmentRed\t-", "nudge"},
        {"adjust-param: Exposure\t0.05", "adjust"},
        {"adjust-param: Exposure\t-0.05", "adjust"},
        {"adjust-hsl-band: WheelHue\tHueAdjustmentRed\t5", "band adjust"},
        {"reset-hsl: WheelLuminance\tLuminanceAdjustmentBlue", "band reset"},
        {"begin-editing: local_Exposure", "key down"},
        {"show: WheelSaturation", "colour key down"},
        {"end-editing-main", "key up"},
        {"end-editing-mask", "key up"},
        {"fetch-masking-presets", "presets request"},
        {"fetch-develop-presets", "presets request"},
        {"set presets-catalogue: 0", "setting"},
        {"set reveal-panels: 1", "setting"},
        {"set constrain-crop: 0", "setting"},
        {"companion-ready", "ready"},
        {"show-message: Pellimor (keys are suspended)", "enabled state"},
        {"use-develop-preset: Faded Film\tC7D1E5A3-9F2B-4A6C-8E0D-5B3F1A7C9D33", "develop preset"},
        {"apply-masking-preset: rangemask\tDodge (Lighten)\tluminance", "masking preset"},
        {"apply-masking-preset: brush\tBurn (Darken)\t", "masking preset"},
        {"apply-masking-preset: mask\tSoften Skin\t", "masking preset"},
        {"start-masking: new\tbrush\t", "masking tool"},
        {"next-in-strip", "function"},
        {"crop-aspect-ratio: 4x5", "function"},
        // Malformed or foreign lines.
        {"", "unknown"},
        {"Exposure = maybe", "unknown"},
        {" = ?", "unknown"},
        {"adjust-param: Exposure", "unknown"},
        {"adjust-param: Exposure\tlots", "unknown"},
        {"adjust-param: Exposure\t0,05", "unknown"},
        {"adjust-hsl-band: Parameter\tHueAdjustmentRed\t5", "unknown"},
        {"adjust-hsl-band: WheelHue\tHueAdjustmentRed", "unknown"},
        {"reset-hsl: WheelHue", "unknown"},
        {"show: Orange", "unknown"},
        {"nudge-param = Exposure\t*", "unknown"},
        {"show-message: Pellimor (keys are off)", "unknown"},
        {"set presets-catalogue: 2", "unknown"},
        {"use-develop-preset: Faded Film", "unknown"},
        {"apply-masking-preset: brush\tBurn (Darken)", "unknown"},
        {"next-in-strip please", "unknown"},
    };
    for (const Case& c : cases) {
        // The line is added to the message because the rows share this one check. A mismatch does
        // not end the loop, so the later rows are still tried.
        EXPECT_EQ(KindOf(ReadCommand(QString::fromUtf8(c.line))), QString::fromLatin1(c.kind)) << c.line;
    }
}

TEST(CommandLine, CarriesItsFields) {
    // std::get throws when the line was read as another kind, so a wrong kind fails the test
    // before a field is compared.
    const auto decrease = std::get<AdjustParam>(ReadCommand("adjust-param: Exposure\t-0.05"));
    EXPECT_EQ(decrease.param, "Exposure");
    // The expected value is written in whole units and decimal places: -5 at 2 places is -0.05,
    // and 15 at 1 place, below, is 1.5.
    EXPECT_TRUE(decrease.delta.IsIdenticalTo(Decimal::FromUnits(-5, 2)));

    const auto band = std::get<AdjustBand>(ReadCommand("adjust-hsl-band: WheelGray\tGrayMixerAqua\t1.5"));
    EXPECT_EQ(band.kind, DravikKeyTypes::WheelGray);
    EXPECT_EQ(band.param, "GrayMixerAqua");
    EXPECT_TRUE(band.delta.IsIdenticalTo(Decimal::FromUnits(15, 1)));

    // Both nudge commands give a NudgeParam; band tells them apart, and the sign after the tab
    // becomes up.
    const auto nudge = std::get<NudgeParam>(ReadCommand("nudge-hsl-band = HueAdjustmentRed\t-"));
    EXPECT_EQ(nudge.param, "HueAdjustmentRed");
    EXPECT_FALSE(nudge.up);
    EXPECT_TRUE(nudge.band);

    const auto masking =
        std::get<ApplyMaskingPreset>(ReadCommand("apply-masking-preset: brush\tBurn (Darken)\t"));
    EXPECT_EQ(masking.tool, "brush");
    EXPECT_EQ(masking.preset, "Burn (Darken)");
    EXPECT_EQ(masking.subTool, "");

    const auto tool = std::get<StartMaskingTool>(ReadCommand("start-masking: add\tauto-select\tsky"));
    EXPECT_EQ(tool.option, "add");
    EXPECT_EQ(tool.tool, "auto-select");
    EXPECT_EQ(tool.subTool, "sky");
    // With two fields and no second tab the sub-tool is absent, not empty, and the line is
    // refused.
    EXPECT_TRUE(std::holds_alternative<UnknownLine>(ReadCommand("start-masking: add\tbrush")));

    const auto preset = std::get<ApplyDevelopPreset>(ReadCommand("use-develop-preset: Soft Grey\tID-1"));
    EXPECT_EQ(preset.name, "Soft Grey");
    EXPECT_EQ(preset.id, "ID-1");
}

}  // namespace
}  // namespace pellimor::standin
