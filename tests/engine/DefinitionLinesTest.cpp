/*
 * Checks the built-in table of 108 comma-separated lines that define sections, parameters and
 * special keys. The sets of line numbers below sort the lines into groups, and small helpers split
 * a line into fields or collect the numbers that pass a condition. The tests then compare what a
 * line looks like with the group its number puts it in, so a line added, removed or moved means
 * changing those numbers too. Further tests look at the contents: unique names, ordered steps,
 * known colours and default keys.
 */
#include <gmock/gmock.h>

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/Decimal.h"
#include "engine/DefinitionLines.h"
#include "engine/TrovelKey.h"

namespace pellimor::engine::definitions {
namespace {

using ::testing::ElementsAreArray;

// The groups do not overlap: 15 whole lines, 4 wheel lines and 3 composed ones leave 86 plain
// parameter lines out of 108.
constexpr int kLineCount = 108;
const std::set<int> kWholeLines{4, 8, 10, 24, 30, 45, 50, 59, 64, 71, 79, 83, 90, 97, 101};
const std::set<int> kWheelLines{46, 47, 48, 49};
const std::set<int> kComposedLines{1, 2, 3};

// Lines are numbered from 1, as the keys page counts its rows.
const QString& Line(int number) {
    // Turns the number into an index from 0. at() throws for a number outside the table, so a
    // short table gives a failed test and not a stray read.
    return DefinitionLines().at(static_cast<std::size_t>(number - 1));
}
QStringList Fields(int number) {
    // Empty fields are kept by the split, so a field's index stays the same when the ones before
    // it are empty.
    return Line(number).split(u',');
}
bool IsHeader(int number) {
    return Fields(number).at(0).startsWith(SectionMarker);
}
// The wheel lines count as parameter records here, since they have steps and a range as well; that
// makes 90 lines in all.
bool IsParameterRecord(int number) {
    return !IsHeader(number) && !kComposedLines.contains(number);
}

std::vector<int> AllLines() {
    // Counts to the expected total, not to the table's size, so a missing line fails at Line().
    std::vector<int> numbers;
    for (int number = 1; number <= kLineCount; ++number)
        numbers.push_back(number);
    return numbers;
}

// Returns the numbers in rising order, which lets the tests compare them element by element with a
// sorted set.
std::vector<int> LinesWhere(const std::function<bool(int)>& test) {
    std::vector<int> numbers;
    for (int number : AllLines()) {
        if (test(number)) numbers.push_back(number);
    }
    return numbers;
}

// The seven tails besides the common one, kept apart because the common tail also ends the wheel
// lines.
const std::vector<QString>& OtherTails() {
    static const std::vector<QString> tails{AngleTail,  KelvinTail, ExposureTail, RadiusTail,
                                            RotateTail, OffsetTail, DefringeTail};
    return tails;
}

// The tail that fields 6 to 8 of the line are, if they are one of the eight.
std::optional<QString> TailOf(int number) {
    const QStringList fields = Fields(number);
    // A header has two fields and so no tail; without this it would be compared as if it had empty
    // fields.
    if (fields.size() < 9) return std::nullopt;
    // The tails begin with a comma, so one is put in front before comparing. Field 9 is left out,
    // and a wheel line therefore has the common tail here although its text ends with its kind.
    const QString trailing = u',' + QStringList(fields.mid(6, 3)).join(u',');
    if (trailing == CommonTail) return CommonTail;
    for (const QString& tail : OtherTails()) {
        if (trailing == tail) return tail;
    }
    return std::nullopt;
}

DravikKeyTypes WheelKindOf(int number) {
    return static_cast<DravikKeyTypes>(number - 46 + 4);
}

// The named colours: those of the web without the seven variants spelt with grey, capitalised as one word.
const std::set<QString>& NamedColours() {
    // Built on the first call and kept, as the colour test asks for it once or twice per record.
    static const std::set<QString> names = [] {
        const QString all = QStringLiteral(
            "AliceBlue AntiqueWhite Aqua Aquamarine Azure Beige Bisque Black BlanchedAlmond Blue BlueViolet "
            "Brown BurlyWood CadetBlue Chartreuse Chocolate Coral CornflowerBlue Cornsilk Crimson Cyan "
            "DarkBlue DarkCyan DarkGoldenrod DarkGray DarkGreen DarkKhaki DarkMagenta DarkOliveGreen "
            "DarkOrange DarkOrchid DarkRed DarkSalmon DarkSeaGreen DarkSlateBlue DarkSlateGray DarkTurquoise "
            "DarkViolet DeepPink DeepSkyBlue DimGray DodgerBlue Firebrick FloralWhite ForestGreen Fuchsia "
            "Gainsboro GhostWhite Gold Goldenrod Gray Green GreenYellow Honeydew HotPink IndianRed Indigo "
            "Ivory Khaki Lavender LavenderBlush LawnGreen LemonChiffon LightBlue LightCoral LightCyan "
            "LightGoldenrodYellow LightGray LightGreen LightPink LightSalmon LightSeaGreen LightSkyBlue "
            "LightSlateGray LightSteelBlue LightYellow Lime LimeGreen Linen Magenta Maroon MediumAquamarine "
            "MediumBlue MediumOrchid MediumPurple MediumSeaGreen MediumSlateBlue MediumSpringGreen "
            "MediumTurquoise MediumVioletRed MidnightBlue MintCream MistyRose Moccasin NavajoWhite Navy "
            "OldLace Olive OliveDrab Orange OrangeRed Orchid PaleGoldenrod PaleGreen PaleTurquoise "
            "PaleVioletRed PapayaWhip PeachPuff Peru Pink Plum PowderBlue Purple Red RosyBrown RoyalBlue "
            "SaddleBrown Salmon SandyBrown SeaGreen SeaShell Sienna Silver SkyBlue SlateBlue SlateGray Snow "
            "SpringGreen SteelBlue Tan Teal Thistle Tomato Turquoise Violet Wheat White WhiteSmoke Yellow "
            "YellowGreen");
        const QStringList list = all.split(u' ');
        // A name listed twice would vanish in the set, which the count of 140 in the colour test
        // would reveal.
        return std::set<QString>(list.begin(), list.end());
    }();
    return names;
}

TEST(DefinitionLines, HoldsOneHundredAndEightLinesBuiltOnce) {
    EXPECT_EQ(DefinitionLines().size(), static_cast<std::size_t>(kLineCount));
    // Equal addresses show that both calls give the same list, so references into it, such as
    // those Line() returns, do not point into a temporary.
    EXPECT_EQ(&DefinitionLines(), &DefinitionLines());
}

TEST(DefinitionLines, TheEightTailsAreDistinctRangesAndFormats) {
    EXPECT_EQ(CommonTail.size(), 13);
    // The set drops duplicates, so two tails with the same text would leave fewer than eight.
    std::set<QString> distinct{CommonTail};
    for (const QString& tail : OtherTails()) {
        EXPECT_GE(tail.size(), 12) << tail.toStdString();
        EXPECT_LE(tail.size(), 14) << tail.toStdString();
        distinct.insert(tail);
    }
    EXPECT_EQ(distinct.size(), 8u);
    for (const QString& tail : distinct) {
        const QStringList pieces = tail.split(u',');
        ASSERT_EQ(pieces.size(), 4) << tail.toStdString();  // a leading comma, then fields 6, 7 and 8
        EXPECT_TRUE(pieces[0].isEmpty());
        // Pieces 1 and 2 are the lower and upper bound and must parse as numbers; piece 3 is the
        // format.
        EXPECT_TRUE(Decimal::Parse(pieces[1]) && Decimal::Parse(pieces[2])) << tail.toStdString();
    }
}

// The 108 lines less 3 composed, 15 whole, 4 wheel lines and the 9 with another tail leave 77.
// Comparing the numbers as well as the count catches two lines that have swapped their tails.
TEST(DefinitionLines, SeventySevenLinesEndWithTheCommonTail) {
    const auto endingWithIt = LinesWhere([](int n) { return Line(n).endsWith(CommonTail); });
    const auto expected = LinesWhere([](int n) {
        return !kComposedLines.contains(n) && !kWholeLines.contains(n) && !kWheelLines.contains(n) &&
               !std::set<int>{9, 11, 13, 61, 74, 77, 78, 84, 87}.contains(n);
    });
    EXPECT_EQ(endingWithIt.size(), 77u);
    EXPECT_THAT(endingWithIt, ElementsAreArray(expected));
}

TEST(DefinitionLines, TheWheelLinesFollowTheCommonTailWithTheirKind) {
    for (int number : kWheelLines) {
        // The kind follows the tail as field 9, which is why these four lines are missing from the
        // 77 that end with the tail itself.
        EXPECT_TRUE(Line(number).endsWith(CommonTail + u',' + KindName(WheelKindOf(number)))) << number;
    }
    const auto usingIt = LinesWhere([](int n) { return TailOf(n) == CommonTail; });
    // 77 plain lines and the 4 wheel lines: TailOf looks at fields 6 to 8 and is not put off by
    // the kind behind them.
    EXPECT_EQ(usingIt.size(), 81u);
}

TEST(DefinitionLines, NineLinesEndWithTheSevenOtherTails) {
    // Seven tails serve nine lines because the offset and defringe tails are used twice. The
    // length stands beside the tail so that a changed constant is noticed, as endsWith alone would
    // follow the change.
    const std::map<int, std::pair<QString, int>> expected{
        {9, {AngleTail, 13}},   {11, {KelvinTail, 14}},   {13, {ExposureTail, 13}},
        {61, {RadiusTail, 14}}, {74, {RotateTail, 12}},   {77, {OffsetTail, 13}},
        {78, {OffsetTail, 13}}, {84, {DefringeTail, 12}}, {87, {DefringeTail, 12}},
    };
    for (const auto& [number, tailAndLength] : expected) {
        EXPECT_TRUE(Line(number).endsWith(tailAndLength.first)) << number;
        EXPECT_EQ(tailAndLength.first.size(), tailAndLength.second) << number;
    }
    const auto usingOne = LinesWhere([](int n) { return TailOf(n) && *TailOf(n) != CommonTail; });
    std::vector<int> numbers;
    // The map is sorted by line number, the same order in which LinesWhere reports.
    for (const auto& entry : expected)
        numbers.push_back(entry.first);
    EXPECT_THAT(usingOne, ElementsAreArray(numbers));
}

// Works from both sides: the lines without a tail must be exactly those of the set, and each line
// in the set must be a header of two fields.
TEST(DefinitionLines, FifteenLinesAreWrittenOutWholeAsSectionHeaders) {
    const auto withoutTail = LinesWhere([](int n) { return !TailOf(n) && !kComposedLines.contains(n); });
    EXPECT_THAT(withoutTail, ElementsAreArray(kWholeLines.begin(), kWholeLines.end()));
    for (int number : kWholeLines) {
        EXPECT_TRUE(IsHeader(number)) << number;
        EXPECT_EQ(Fields(number).size(), 2) << number;
    }
}

// The first header is the exception among the headers: it has ten fields and a kind, where the
// others stop after the second field.
TEST(DefinitionLines, LineOneHeadsTheFirstSection) {
    const QStringList fields = Fields(1);
    ASSERT_EQ(fields.size(), 10);
    EXPECT_TRUE(fields[0].startsWith(SectionMarker));
    EXPECT_FALSE(fields[1].isEmpty());
    EXPECT_EQ(fields[9], KindName(DravikKeyTypes::MenuKey));
}

// These two rows bind a key and adjust nothing, so colour, steps, range and format are empty. The
// fields must still be there, or the kind would not land in field 9.
TEST(DefinitionLines, LineTwoIsTheMenuKeyAndLineThreeTheActionKey) {
    const QStringList menu = Fields(2);
    ASSERT_EQ(menu.size(), 10);
    EXPECT_EQ(menu[0], DravikMenuKeyParam);
    EXPECT_EQ(menu[9], KindName(DravikKeyTypes::MenuKey));
    const QStringList action = Fields(3);
    ASSERT_EQ(action.size(), 10);
    EXPECT_EQ(action[0], ActionDravikKeyParam);
    EXPECT_EQ(action[9], KindName(DravikKeyTypes::ActionKey));
    for (const QStringList& fields : {menu, action}) {
        for (int field = 3; field <= 8; ++field)
            EXPECT_TRUE(fields[field].isEmpty()) << field;
    }
}

TEST(DefinitionLines, LinesFortySixToFortyNineAreTheFourColourKeys) {
    // Order matters: the position in this list is the line number less 46.
    const std::vector<DravikKeyTypes> kinds{DravikKeyTypes::WheelHue, DravikKeyTypes::WheelSaturation,
                                            DravikKeyTypes::WheelLuminance, DravikKeyTypes::WheelGray};
    for (int number : kWheelLines) {
        const QStringList fields = Fields(number);
        ASSERT_EQ(fields.size(), 10) << number;
        const QString name = KindName(kinds.at(static_cast<std::size_t>(number - 46)));
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(fields[0], name) << number;
        EXPECT_EQ(fields[9], name) << number;
        // The kind is read back from its name, so that writing and parsing agree on the spelling.
        EXPECT_EQ(ParseKind(fields[9]), kinds.at(static_cast<std::size_t>(number - 46)));
    }
}

TEST(DefinitionLines, OnlyTheSpecialLinesHaveAKindField) {
    for (int number : AllLines()) {
        const auto count = Fields(number).size();
        if (kComposedLines.contains(number) || kWheelLines.contains(number)) {
            EXPECT_EQ(count, 10) << number;
        } else if (IsHeader(number)) {
            EXPECT_EQ(count, 2) << number;
        } else {
            EXPECT_EQ(count, 9) << number;  // no field 9: a parameter record, kind 3
        }
    }
}

TEST(DefinitionLines, EveryLrParamIsUniqueAndOnlyHeadersBeginWithTheMarker) {
    std::set<QString> seen;
    for (int number : AllLines()) {
        const QString param = Fields(number).at(0);
        EXPECT_FALSE(param.isEmpty()) << number;
        // A space around the name would make it a different name to any exact comparison, such as
        // the one for duplicates below.
        EXPECT_EQ(param, param.trimmed()) << number;
        EXPECT_TRUE(seen.insert(param).second) << "twice: " << param.toStdString();
        EXPECT_FALSE(Fields(number).at(1).isEmpty()) << number;
        if (IsHeader(number)) {
            // The marker by itself would be a header without a name.
            EXPECT_GT(param.size(), SectionMarker.size()) << number;
        }
    }
    std::set<int> headers(kWholeLines);
    headers.insert(1);
    EXPECT_THAT(LinesWhere(IsHeader), ElementsAreArray(headers.begin(), headers.end()));
}

// The lines are split at commas with no quoting, so a comma inside one of these texts would push
// the fields after it one place along.
TEST(DefinitionLines, NoComposedTextHoldsAComma) {
    std::vector<QString> texts{SectionMarker, IntegerWord, DravikMenuKeyParam, ActionDravikKeyParam};
    for (int kind = 1; kind <= 7; ++kind)
        texts.push_back(KindName(static_cast<DravikKeyTypes>(kind)));
    for (const QString& text : texts) {
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains(u',')) << text.toStdString();
    }
    EXPECT_EQ(SectionMarker.size(), 1);
    EXPECT_EQ(DravikMenuKeyParam.size(), 9);
    EXPECT_EQ(ActionDravikKeyParam.size(), 8);
    EXPECT_EQ(IntegerWord, IntegerWord.toUpper());
    EXPECT_EQ(IntegerWord.size(), 7);
}

// For a record the numbers must satisfy 0 < min <= Shift step <= step <= max. The range thus
// bounds the sizes a step can have, and both default steps lie within it.
TEST(DefinitionLines, StepsAndRangesAreInvariantDecimalsInTheirFormat) {
    const QRegularExpression decimalsFormat(QStringLiteral("^DEC\\.(\\d)$"));
    for (int number : LinesWhere(IsParameterRecord)) {
        const QStringList fields = Fields(number);
        ASSERT_GE(fields.size(), 9) << number;
        const auto step = Decimal::Parse(fields[4]);
        const auto shiftStep = Decimal::Parse(fields[5]);
        const auto min = Decimal::Parse(fields[6]);
        const auto max = Decimal::Parse(fields[7]);
        ASSERT_TRUE(step && shiftStep && min && max) << number;
        EXPECT_GT(*min, Decimal()) << number;
        EXPECT_LE(*min, *shiftStep) << number;
        EXPECT_LE(*shiftStep, *step) << number;  // Shift gives the finer step
        EXPECT_LE(*step, *max) << number;
        if (fields[8] == IntegerWord) {
            // The integer format allows no decimals in any of the four numbers.
            for (const auto& value : {*step, *shiftStep, *min, *max})
                EXPECT_EQ(value.Scale(), 0) << number;
        } else {
            const auto match = decimalsFormat.match(fields[8]);
            ASSERT_TRUE(match.hasMatch()) << number << ": " << fields[8].toStdString();
            const int decimals = match.captured(1).toInt();
            EXPECT_GT(decimals, 0) << number;
            // The steps are written with exactly as many decimals as the format says: under DEC.2
            // a step of 0.10 passes and 0.1 does not, because the scale counts and not just the
            // value. The minimum may have fewer.
            EXPECT_EQ(step->Scale(), decimals) << number;
            EXPECT_EQ(shiftStep->Scale(), decimals) << number;
            EXPECT_LE(min->Scale(), decimals) << number;
        }
    }
}

// A misspelt colour would still be an ordinary text in its field, so it is looked up in the list
// of names.
TEST(DefinitionLines, ColoursAreEmptyOrNamedColours) {
    for (int number : LinesWhere(IsParameterRecord)) {
        const QString colour = Fields(number).at(3);
        if (colour.isEmpty()) continue;  // the amber default
        EXPECT_TRUE(NamedColours().contains(colour)) << number << ": " << colour.toStdString();
    }
    EXPECT_EQ(NamedColours().size(), 140u);
}

TEST(DefinitionLines, DefaultKeysAreUniqueKeyNamesAndNoneIsReserved) {
    // Digits are written with a D in front, so D4 is the key 4, while a D alone is the letter.
    const QRegularExpression keyName(QStringLiteral("^([A-Z]|D[0-9]|Tab|Space|Grave|Section)$"));
    std::set<QString> keys;
    for (int number : AllLines()) {
        const QStringList fields = Fields(number);
        // Most headers end after two fields and have no key field to read.
        const QString key = fields.size() > 2 ? fields[2] : QString();
        if (IsHeader(number)) {
            EXPECT_TRUE(key.isEmpty()) << number;
        }
        if (key.isEmpty()) continue;
        EXPECT_TRUE(keyName.match(key).hasMatch()) << number << ": " << key.toStdString();
        EXPECT_FALSE(key == u"D1" || key == u"D2" || key == u"D3") << number;  // other defaults hold them
        // Two parameters with the same default key could not both be reached by it, so a repeated
        // key fails with its name.
        EXPECT_TRUE(keys.insert(key).second) << "twice: " << key.toStdString();
    }
}

TEST(DefinitionLines, EverydayParametersAndPellimorsKeysHaveDefaultKeys) {
    // Compared as a whole with the table, so giving another parameter a default key, or taking one
    // away, means changing this list as well.
    const std::map<QString, QString> expected{
        {DravikMenuKeyParam, "M"},
        {ActionDravikKeyParam, "Space"},
        {"Temperature", "T"},
        {"Tint", "I"},
        {"Exposure", "E"},
        {"Contrast", "C"},
        {"Highlights", "H"},
        {"Shadows", "S"},
        {"Whites", "W"},
        {"Blacks", "B"},
        {"Texture", "X"},
        {"Clarity", "L"},
        {"Dehaze", "D"},
        {"Vibrance", "V"},
        {"Saturation", "A"},
        {KindName(DravikKeyTypes::WheelHue), "D4"},
        {KindName(DravikKeyTypes::WheelSaturation), "D5"},
        {KindName(DravikKeyTypes::WheelLuminance), "D6"},
        {KindName(DravikKeyTypes::WheelGray), "D7"},
    };
    std::map<QString, QString> bound;
    // Gathers what is really bound; lines without a key are left out, as the list above names
    // bound ones alone.
    for (int number : AllLines()) {
        const QStringList fields = Fields(number);
        if (fields.size() > 2 && !fields[2].isEmpty()) bound[fields[0]] = fields[2];
    }
    EXPECT_EQ(bound, expected);
}

// The bands are found by the start of their name and compared in order, so moving one of them in
// the table fails even when the eight names are unchanged.
TEST(DefinitionLines, TheEightBandRecordsAreParameterRecordsInWheelOrder) {
    std::vector<QString> bands;
    for (int number : AllLines()) {
        const QStringList fields = Fields(number);
        if (!fields[0].startsWith(u"HSL")) continue;
        bands.push_back(fields[0]);
        EXPECT_EQ(fields.size(), 9) << number;  // kind 3
        EXPECT_TRUE(fields[1].endsWith(u" band")) << number;
    }
    EXPECT_THAT(bands,
                ElementsAreArray(std::vector<QString>{"HSLRed", "HSLOrange", "HSLYellow", "HSLGreen",
                                                      "HSLAqua", "HSLBlue", "HSLPurple", "HSLMagenta"}));
}

TEST(DefinitionLines, TheParametersThatTheMapsAndTheHudNameAreParameterRecords) {
    std::vector<QString> params;
    for (int number : LinesWhere(IsParameterRecord))
        params.push_back(Fields(number).at(0));
    // These names are written again elsewhere as plain text, so a renamed parameter would compile
    // and just stop matching there.
    const std::vector<QString> named{
        // with a local counterpart
        "Temperature", "Tint", "Exposure", "Contrast", "Highlights", "Shadows", "Texture", "Saturation",
        "Whites", "Blacks", "Dehaze", "Clarity", "RemoveChromaticFringe", "Sharpness", "LuminanceSmoothing",
        // the value HUD's hue parameters
        "SplitToningShadowHue", "ColorGradeMidtoneHue", "SplitToningHighlightHue", "ColorGradeGlobalHue"};
    for (const QString& param : named) {
        // Headers and the three composed lines were left out of the search, so a name found there
        // would not count.
        EXPECT_NE(std::find(params.begin(), params.end(), param), params.end()) << param.toStdString();
    }
}

}  // namespace
}  // namespace pellimor::engine::definitions
