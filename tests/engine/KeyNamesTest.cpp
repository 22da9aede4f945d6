#include <gmock/gmock.h>

#include <QLocale>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/KeyNames.h"

namespace pellimor::engine {
namespace {

using ::testing::EndsWith;
using ::testing::IsEmpty;
using ::testing::SizeIs;

QString Name(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString Text(std::u16string_view units) {
    return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

// Names that files, the built-in definitions and the shortcut texts depend on.
TEST(KeyNameTable, NamesTheKeysThatStoredBindingsUse) {
    const std::vector<std::pair<KeyCode, const char*>> fixed{
        {0, "A"},
        {11, "B"},
        {8, "C"},
        {2, "D"},
        {14, "E"},
        {3, "F"},
        {5, "G"},
        {4, "H"},
        {34, "I"},
        {38, "J"},
        {40, "K"},
        {37, "L"},
        {46, "M"},
        {45, "N"},
        {31, "O"},
        {35, "P"},
        {12, "Q"},
        {15, "R"},
        {1, "S"},
        {17, "T"},
        {32, "U"},
        {9, "V"},
        {13, "W"},
        {7, "X"},
        {16, "Y"},
        {6, "Z"},
        {29, "D0"},
        {18, "D1"},
        {19, "D2"},
        {20, "D3"},
        {21, "D4"},
        {23, "D5"},
        {22, "D6"},
        {26, "D7"},
        {28, "D8"},
        {25, "D9"},
        {39, "Quote"},
        {42, "Backslash"},
        {27, "Minus"},
        {24, "Equal"},
        {33, "LeftBracket"},
        {30, "RightBracket"},
        {41, "Semicolon"},
        {43, "Comma"},
        {47, "Period"},
        {44, "Slash"},
        {50, "Grave"},
        {10, "Section"},
        {36, "Return"},
        {48, "Tab"},
        {49, "Space"},
        {51, "Delete"},
        {53, "Escape"},
        {55, "Command"},
        {56, "Shift"},
        {57, "CapsLock"},
        {58, "Option"},
        {59, "Control"},
        {54, "RightCommand"},
        {60, "RightShift"},
        {61, "RightOption"},
        {62, "RightControl"},
        {63, "Function"},
        {82, "Keypad0"},
        {92, "Keypad9"},
        {65, "KeypadDecimal"},
        {76, "KeypadEnter"},
        {117, "ForwardDelete"},
        {115, "Home"},
        {119, "End"},
        {116, "PageUp"},
        {121, "PageDown"},
        {114, "Help"},
        {123, "LeftArrow"},
        {124, "RightArrow"},
        {125, "DownArrow"},
        {126, "UpArrow"},
        {122, "F1"},
        {109, "F10"},
        {90, "F20"},
        {72, "VolumeUp"},
    };
    for (const auto& [code, name] : fixed) {
        EXPECT_EQ(keynames::NameOf(code), name) << code;
        EXPECT_EQ(keynames::CodeOf(QString::fromLatin1(name)), code) << name;
    }
}

TEST(KeyNameTable, NamesAKeyInWords) {
    const std::vector<std::pair<KeyCode, const char*>> words{
        {57, "Caps Lock"}, {56, "Shift"},     {60, "Right Shift"}, {117, "Forward Delete"},
        {53, "Escape"},    {72, "Volume Up"}, {109, "F10"},        {300, "300"},
    };
    for (const auto& [code, inWords] : words)
        EXPECT_EQ(keynames::InWords(code), QString::fromUtf8(inWords)) << code;
}

TEST(KeyNameTable, EveryCodeReadsBackOrIsWrittenAsItsNumber) {
    for (const auto& entry : keynames::All()) {
        EXPECT_EQ(keynames::NameOf(entry.code), Name(entry.name));
        EXPECT_EQ(keynames::CodeOf(Name(entry.name)), entry.code) << entry.name;
    }
    std::size_t named = 0;
    for (int code = 0; code <= 0xFFFF; ++code) {
        const auto key = static_cast<KeyCode>(code);
        const QString name = keynames::NameOf(key);
        if (const auto back = keynames::CodeOf(name)) {
            EXPECT_EQ(*back, key) << code;
            ++named;
        } else {
            EXPECT_EQ(name, QString::number(code));
        }
    }
    EXPECT_EQ(named, keynames::All().size());
}

TEST(KeyNameTable, HasOneNameForEachKeyOfAMacKeyboard) {
    std::set<std::string_view> names;
    int previous = -1;
    for (const auto& entry : keynames::All()) {
        EXPECT_GT(int{entry.code}, previous) << entry.name;
        previous = entry.code;
        EXPECT_TRUE(names.insert(entry.name).second) << "twice: " << entry.name;
        ASSERT_FALSE(entry.name.empty());
        EXPECT_TRUE(entry.name[0] >= 'A' && entry.name[0] <= 'Z') << entry.name;
    }
    // 26 letters, 10 digits, 12 punctuation keys, 5 of Return, Tab, Space, Delete and Escape, 9 modifiers
    // with Caps Lock, Function, 20 function keys, 18 keypad keys, 3 volume keys, 5 JIS keys, the context-menu
    // key, 6 of Help, Home, End, Page Up, Page Down and Forward Delete, 4 arrows and 8 keys of newer
    // keyboards.
    EXPECT_THAT(keynames::All(), SizeIs(128));
}

TEST(KeyNameTable, FindsOnlyExactNames) {
    const std::vector<std::pair<const char*, int>> cases{
        {"A", 0},   {"Quote", 39}, {"Backslash", 42}, {"D1", 18},  {"UpArrow", 126},
        {"a", -1},  {"12", -1},    {"0", -1},         {"", -1},    {" A", -1},
        {"A ", -1}, {"quote", -1}, {"Keypad", -1},    {"F21", -1},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(TranslateKey::GetKeyCodeByName(QString::fromLatin1(name)), code) << '"' << name << '"';
    }
    EXPECT_EQ(TranslateKey::GetKeyCodeByName(QString()), -1);
    EXPECT_EQ(TranslateKey::GetKeyCodeByName(QStringLiteral(u"Ä")), -1);
}

TEST(KeyForCharacter, GivesTheUsKeyOfEachUnshiftedCharacter) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const auto key = keynames::CodeOf(QString(QLatin1Char(letter)));
        EXPECT_EQ(keynames::KeyForCharacter(QLatin1Char(letter)), key) << letter;
        EXPECT_EQ(keynames::KeyForCharacter(QLatin1Char(static_cast<char>(letter - 'A' + 'a'))), key)
            << letter;
    }
    const std::vector<std::pair<char, const char*>> others{
        {'0', "D0"},    {'1', "D1"},          {'5', "D5"},           {'9', "D9"},        {'-', "Minus"},
        {'=', "Equal"}, {'[', "LeftBracket"}, {']', "RightBracket"}, {';', "Semicolon"}, {'\'', "Quote"},
        {',', "Comma"}, {'.', "Period"},      {'/', "Slash"},        {'`', "Grave"},     {'\\', "Backslash"},
    };
    for (const auto& [character, name] : others) {
        const auto key = keynames::KeyForCharacter(QLatin1Char(character));
        ASSERT_TRUE(key) << character;
        EXPECT_EQ(keynames::NameOf(*key), name) << character;
    }
}

TEST(KeyForCharacter, HasNoKeyForShiftedOrForeignCharacters) {
    for (const char16_t character : std::u16string_view(u" !\"#$%&()*+:<>?@^_{|}~\t\nßé€Ａ\0")) {
        EXPECT_FALSE(keynames::KeyForCharacter(QChar(character))) << int{character};
    }
}

// The display-name table: code and length of each entry, in the table's order.
struct SpecialRow {
    int code;
    qsizetype length;  // in UTF-16 units, as QString counts
};
const std::vector<SpecialRow> kSpecialRows{
    {123, 1}, {126, 1}, {124, 1}, {125, 1}, {48, 3},  {53, 1},  {51, 1},  {117, 1}, {114, 2},
    {115, 1}, {119, 1}, {116, 1}, {121, 1}, {36, 1},  {145, 2}, {144, 2}, {160, 2}, {131, 2},
    {177, 2}, {176, 2}, {178, 1}, {49, 1},  {179, 3}, {122, 3}, {120, 3}, {99, 3},  {118, 3},
    {96, 3},  {97, 3},  {98, 3},  {100, 3}, {101, 3}, {109, 4}, {103, 4}, {111, 4}, {105, 4},
    {107, 4}, {113, 4}, {106, 4}, {64, 4},  {79, 4},  {80, 4},  {90, 4},  {102, 2}, {104, 2},
    {71, 3},  {65, 5},  {75, 5},  {76, 5},  {81, 5},  {78, 5},  {67, 5},  {69, 5},  {82, 5},
    {83, 5},  {84, 5},  {85, 5},  {86, 5},  {87, 5},  {88, 5},  {89, 5},  {91, 5},  {92, 5},
};

TEST(SpecialKeyTable, HoldsItsSixtyThreeKeysInOrderWithTheirLengths) {
    const auto table = SpecialCharacters::InOrder();
    ASSERT_EQ(table.size(), kSpecialRows.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const QString name = Text(table[i].name);
        EXPECT_EQ(table[i].code, kSpecialRows[i].code) << "row " << i + 1;
        EXPECT_EQ(name.size(), kSpecialRows[i].length) << "row " << i + 1 << ": " << name.toStdString();
        EXPECT_EQ(name, name.trimmed()) << "row " << i + 1;
        EXPECT_EQ(SpecialCharacters::KeyNames().at(table[i].code), name);
    }
    EXPECT_THAT(SpecialCharacters::KeyNames(), SizeIs(63));
}

TEST(SpecialKeyTable, ShowsKeysAsTheirKeyCapsDo) {
    const std::vector<std::pair<int, std::u16string_view>> names{
        {123, u"←"},   {126, u"↑"},  {124, u"→"},    {125, u"↓"},    {48, u"Tab"},
        {53, u"⎋"},    {51, u"⌫"},   {117, u"⌦"},    {115, u"↖"},    {119, u"↘"},
        {116, u"⇞"},   {121, u"⇟"},  {36, u"↩"},     {49, u"␣"},     {122, u"Fn1"},
        {90, u"Fn20"}, {71, u"Clr"}, {83, u"Num 1"}, {65, u"Num ."}, {75, u"Num ÷"},
    };
    for (const auto& [code, name] : names) {
        EXPECT_EQ(SpecialCharacters::KeyNames().at(code), Text(name)) << code;
    }
}

// A keyboard layout whose texts the test sets key by key; a key it has not been told about types nothing.
class FakeLayout final : public platform::KeyLayout {
  public:
    using Status = Text::Status;

    void Type(KeyCode key, std::u16string units) { texts_[key] = Text{Status::Ok, std::move(units)}; }
    void Refuse(KeyCode key) { texts_[key] = Text{Status::TranslationFailed, {}}; }
    void RemoveInputSource() { present_ = false; }
    void BreakWith(std::string message) { failure_ = std::move(message); }
    int timesAsked = 0;

    Text TextForKey(KeyCode key) override {
        ++timesAsked;
        if (!failure_.empty()) throw std::runtime_error(failure_);
        if (!present_) return Text{Status::NoLayout, {}};
        const auto found = texts_.find(key);
        return found != texts_.end() ? found->second : Text{Status::Ok, {}};
    }
    std::optional<KeyCode> KeyOfWindowEvent(std::uint32_t, std::uint32_t) const override { return {}; }

  private:
    std::map<KeyCode, Text> texts_;
    bool present_ = true;
    std::string failure_;
};

class Translation : public ::testing::Test {
  protected:
    Translation() {
        layout.Type(0, u"a");
        layout.Type(1, u"s");
        layout.Type(18, u"1");
        layout.Type(48, u"\t");
    }

    FakeLayout layout;
    std::vector<QString> diagnostics;
    TranslateKey translate{layout, [this](const QString& line) { diagnostics.push_back(line); }};
};

TEST_F(Translation, SpecialKeysShowTheirOwnNameWhateverTheLayout) {
    EXPECT_EQ(translate.Translate(48), "Tab");
    layout.Refuse(48);
    EXPECT_EQ(translate.Translate(48), "Tab");
    layout.RemoveInputSource();
    EXPECT_EQ(translate.Translate(48), "Tab");
    EXPECT_EQ(translate.Translate(123), Text(u"←"));
    EXPECT_EQ(layout.timesAsked, 0);
    EXPECT_THAT(diagnostics, IsEmpty());
}

TEST_F(Translation, OtherKeysShowTheLayoutsTextUpperCased) {
    struct Case {
        std::u16string units;
        std::u16string_view shown;
        const char* what;
    };
    const std::vector<Case> cases{
        {u"a", u"A", "a letter"},
        {u"´", u"´", "a dead accent, not processed"},
        {u"^", u"^", "another dead key"},
        {u"é", u"É", "a letter with its accent"},
        {u"ch", u"CH", "two units"},
        {u"😀", u"😀", "one character in two units"},
        {u"abcd", u"ABCD", "the most a layout gives"},
        {u"ß", u"ß", "a letter whose capital is two letters stays one"},
        {u"ßßßß", u"ßßßß", "so the most a layout gives stays within four"},
        {u"ŉa", u"ŉA", "one character gives one"},
    };
    for (const auto& [units, shown, what] : cases) {
        layout.Type(0, units);
        EXPECT_EQ(translate.Translate(0), Text(shown)) << what;
    }
    EXPECT_THAT(diagnostics, IsEmpty());
}

TEST_F(Translation, CapitalisesByTheUsersLanguage) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    layout.Type(34, u"i");
    layout.Type(0, u"ı");
    const QString dotted = translate.Translate(34);
    const QString dotless = translate.Translate(0);
    QLocale::setDefault(before);
    EXPECT_EQ(dotted, Text(u"İ"));
    EXPECT_EQ(dotless, Text(u"I"));
}

TEST_F(Translation, TakesTheLayoutsUnitsAsTheyAreAndAtMostFour) {
    EXPECT_EQ(translate.CreateStringForKey(0), "a");
    layout.Type(0, u"ch");
    EXPECT_EQ(translate.CreateStringForKey(0), "ch");
    layout.Type(0, u"abcde");
    EXPECT_EQ(translate.CreateStringForKey(0), "abcd");
}

TEST_F(Translation, ReadsTheLayoutAfreshEachTime) {
    EXPECT_EQ(translate.Translate(0), "A");
    layout.Type(0, u"q");  // the user switched to another input source
    EXPECT_EQ(translate.Translate(0), "Q");
}

TEST_F(Translation, GivesNothingQuietlyWithoutALayoutOrAText) {
    constexpr KeyCode kNotTyped = 22;  // one the fake layout was told nothing about
    EXPECT_EQ(translate.Translate(kNotTyped), "");
    layout.RemoveInputSource();
    EXPECT_EQ(translate.CreateStringForKey(0), "");
    EXPECT_EQ(translate.Translate(0), "");
    EXPECT_THAT(diagnostics, IsEmpty());
}

TEST_F(Translation, ReportsARefusedKeyInOneLineAndGivesNothing) {
    layout.Refuse(1);
    EXPECT_EQ(translate.Translate(1), "");
    ASSERT_THAT(diagnostics, SizeIs(1));
    EXPECT_EQ(diagnostics[0].size(), 27);
    EXPECT_EQ(translate.CreateStringForKey(1), "");
    EXPECT_THAT(diagnostics, SizeIs(2));
    EXPECT_EQ(translate.Translate(0), "A");
    EXPECT_THAT(diagnostics, SizeIs(2));
}

TEST_F(Translation, ReportsABrokenLayoutWithItsMessage) {
    layout.BreakWith("no keyboard type");
    EXPECT_EQ(translate.Translate(0), "");
    ASSERT_THAT(diagnostics, SizeIs(1));
    EXPECT_EQ(diagnostics[0].size(), 33 + 16);
    EXPECT_THAT(diagnostics[0].toStdString(), EndsWith("no keyboard type"));
}

TEST(TranslationWithoutSink, StillGivesNothingForARefusedKey) {
    FakeLayout layout;
    layout.Refuse(0);
    TranslateKey translate(layout, nullptr);
    EXPECT_EQ(translate.Translate(0), "");
}

}  // namespace
}  // namespace pellimor::engine
