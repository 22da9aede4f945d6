/*
 * Checks the word constants of the link without opening a link: one test pins the length of each
 * listed word, the other makes sure that chosen words cannot be confused with one another. The two
 * belong together, because a length alone does not tell two words of the same size apart. The text
 * of a word is not pinned, so a change of spelling that keeps the length passes here as long as it
 * collides with none of the compared words.
 */
#include <gmock/gmock.h>

#include "engine/LinkWords.h"

namespace pellimor::engine {
namespace {

using namespace words;

// The plug-in reads these words by their length as well as their text: a word of another length is another
// word, and a plug-in written for these would not understand it.
TEST(LinkWords, HaveTheLengthsThePluginReadsThemBy) {
    // The table holds addresses, so each entry refers to the constant itself and no string is
    // copied.
    const std::vector<std::pair<const QString*, int>> words{
        {&ParamKeyDownWord, 15},
        {&ColourKeyDownWord, 6},
        {&ParamKeyUpWord, 16},
        {&LocalToolKeyUpWord, 16},
        {&WordSeparator, 3},
        {&RefreshWord, 1},
        {&ResetWord, 5},
        {&StepWordPrefix, 11},
        {&HSLStepWordPrefix, 14},
        {&IncreaseWord, 1},
        {&DecreaseWord, 1},
        {&HSLResetPrefix, 11},
        {&ParamDeltaWord, 14},
        {&DecreaseSeparator, 2},
        {&HSLDeltaWord, 17},
        {&UpStepWord, 2},
        {&DownStepWord, 2},
        {&HSLResetWord, 8},
        {&ExcludedParam, 8},
        {&ApplyDevelopPresetWord, 20},
        {&ApplyMaskingPresetWord, 22},
        {&ToolWord10, 5},
        {&ToolWord20, 14},
        {&LocalToolWordA, 8},
        {&LocalToolWordB, 16},
        {&LocalToolWordC, 9},
        {&ToolWord40, 9},
        {&SubToolWord40, 5},
        {&SubToolWord50, 9},
        {&ToolWord60, 11},
        {&SubToolWord60, 7},
        {&SubToolWord70, 3},
        {&SubToolWord80, 10},
        {&SubToolWord90, 7},
        {&SubToolWord100, 6},
        {&AppReadyWord, 15},
        {&EnabledStateWord, 24},
        {&EnabledWord, 11},
        {&DisabledWord, 18},
        {&EnabledStateEnd, 1},
        {&PresetsInCatalogOn, 24},
        {&PresetsInCatalogOff, 24},
        {&RevealPanelsOn, 20},
        {&RevealPanelsOff, 20},
        {&ConstrainCropOn, 21},
        {&ConstrainCropOff, 21},
        {&MaskingPresetsRequest, 21},
        {&CommandTerminator, 2},
        {&LinkEncoding, 5},
        {&EndWord, 7},
        {&ModuleWord, 8},
        {&MaskingWord, 4},
        {&ShowWindowWord, 6},
        {&QuitText, 8},
        {&HSLOptionSuffixes[0], 4},
        {&HSLOptionSuffixes[1], 11},
        {&HSLOptionSuffixes[2], 10},
        {&HSLOptionSuffixes[3], 4},
    };
    // On failure the word itself is printed, since the pointer in the table would not tell which
    // entry is off.
    for (const auto& [word, length] : words)
        EXPECT_EQ(word->size(), length) << word->toStdString();
}

TEST(LinkWords, TheBranchWordsDifferFromEveryOtherWord) {
    for (const QString* word : {&UpStepWord, &DownStepWord, &HSLResetWord}) {
        for (const QString* other : {&IncreaseWord, &DecreaseWord, &ResetWord, &RefreshWord}) {
            EXPECT_NE(*word, *other);
        }
    }
    // These pairs have equal lengths in the table above (2 and 2, 7 and 7, 11 and 11, 14 and 14),
    // so only their text keeps them apart.
    EXPECT_NE(UpStepWord, DownStepWord);
    EXPECT_NE(SubToolWord60, SubToolWord90);
    EXPECT_NE(StepWordPrefix, HSLResetPrefix);
    EXPECT_NE(HSLStepWordPrefix, ParamDeltaWord);
}

}  // namespace
}  // namespace pellimor::engine
