/*
 * Translates between key codes, stored names, typed characters and displayed titles. One table of
 * codes and names is the source from which the lookups by code, by name and by letter are derived
 * at compile time, while digits, punctuation and special titles have tables of their own. Lookups
 * by name are binary searches and rely on the sorted copy. A displayed title comes from the
 * special table first and from the keyboard layout otherwise, where a failure ends as an empty
 * text.
 */
#include "engine/KeyNames.h"

#include <QLocale>
#include <QStringView>

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

namespace pellimor::engine {
namespace {

using KeyEntry = keynames::Entry;
using SpecialKey = SpecialCharacters::Entry;

// Files and built-in definitions store these names: never rename one.
constexpr std::array kKeyNames{
    KeyEntry{0, "A"},
    KeyEntry{1, "S"},
    KeyEntry{2, "D"},
    KeyEntry{3, "F"},
    KeyEntry{4, "H"},
    KeyEntry{5, "G"},
    KeyEntry{6, "Z"},
    KeyEntry{7, "X"},
    KeyEntry{8, "C"},
    KeyEntry{9, "V"},
    KeyEntry{10, "Section"},  // ISO keyboards only
    KeyEntry{11, "B"},
    KeyEntry{12, "Q"},
    KeyEntry{13, "W"},
    KeyEntry{14, "E"},
    KeyEntry{15, "R"},
    KeyEntry{16, "Y"},
    KeyEntry{17, "T"},
    KeyEntry{18, "D1"},
    KeyEntry{19, "D2"},
    KeyEntry{20, "D3"},
    KeyEntry{21, "D4"},
    KeyEntry{22, "D6"},
    KeyEntry{23, "D5"},
    KeyEntry{24, "Equal"},
    KeyEntry{25, "D9"},
    KeyEntry{26, "D7"},
    KeyEntry{27, "Minus"},
    KeyEntry{28, "D8"},
    KeyEntry{29, "D0"},
    KeyEntry{30, "RightBracket"},
    KeyEntry{31, "O"},
    KeyEntry{32, "U"},
    KeyEntry{33, "LeftBracket"},
    KeyEntry{34, "I"},
    KeyEntry{35, "P"},
    KeyEntry{36, "Return"},
    KeyEntry{37, "L"},
    KeyEntry{38, "J"},
    KeyEntry{39, "Quote"},
    KeyEntry{40, "K"},
    KeyEntry{41, "Semicolon"},
    KeyEntry{42, "Backslash"},
    KeyEntry{43, "Comma"},
    KeyEntry{44, "Slash"},
    KeyEntry{45, "N"},
    KeyEntry{46, "M"},
    KeyEntry{47, "Period"},
    KeyEntry{48, "Tab"},
    KeyEntry{49, "Space"},
    KeyEntry{50, "Grave"},
    KeyEntry{51, "Delete"},
    KeyEntry{53, "Escape"},
    KeyEntry{54, "RightCommand"},
    KeyEntry{55, "Command"},
    KeyEntry{56, "Shift"},
    KeyEntry{57, "CapsLock"},
    KeyEntry{58, "Option"},
    KeyEntry{59, "Control"},
    KeyEntry{60, "RightShift"},
    KeyEntry{61, "RightOption"},
    KeyEntry{62, "RightControl"},
    KeyEntry{63, "Function"},
    KeyEntry{64, "F17"},
    KeyEntry{65, "KeypadDecimal"},
    KeyEntry{67, "KeypadMultiply"},
    KeyEntry{69, "KeypadPlus"},
    KeyEntry{71, "KeypadClear"},
    KeyEntry{72, "VolumeUp"},
    KeyEntry{73, "VolumeDown"},
    KeyEntry{74, "Mute"},
    KeyEntry{75, "KeypadDivide"},
    KeyEntry{76, "KeypadEnter"},
    KeyEntry{78, "KeypadMinus"},
    KeyEntry{79, "F18"},
    KeyEntry{80, "F19"},
    KeyEntry{81, "KeypadEquals"},
    KeyEntry{82, "Keypad0"},
    KeyEntry{83, "Keypad1"},
    KeyEntry{84, "Keypad2"},
    KeyEntry{85, "Keypad3"},
    KeyEntry{86, "Keypad4"},
    KeyEntry{87, "Keypad5"},
    KeyEntry{88, "Keypad6"},
    KeyEntry{89, "Keypad7"},
    KeyEntry{90, "F20"},
    KeyEntry{91, "Keypad8"},
    KeyEntry{92, "Keypad9"},
    KeyEntry{93, "Yen"},          // JIS
    KeyEntry{94, "Underscore"},   // JIS
    KeyEntry{95, "KeypadComma"},  // JIS
    KeyEntry{96, "F5"},
    KeyEntry{97, "F6"},
    KeyEntry{98, "F7"},
    KeyEntry{99, "F3"},
    KeyEntry{100, "F8"},
    KeyEntry{101, "F9"},
    KeyEntry{102, "Eisu"},  // JIS
    KeyEntry{103, "F11"},
    KeyEntry{104, "Kana"},  // JIS
    KeyEntry{105, "F13"},
    KeyEntry{106, "F16"},
    KeyEntry{107, "F14"},
    KeyEntry{109, "F10"},
    KeyEntry{110, "ContextMenu"},
    KeyEntry{111, "F12"},
    KeyEntry{113, "F15"},
    KeyEntry{114, "Help"},
    KeyEntry{115, "Home"},
    KeyEntry{116, "PageUp"},
    KeyEntry{117, "ForwardDelete"},
    KeyEntry{118, "F4"},
    KeyEntry{119, "End"},
    KeyEntry{120, "F2"},
    KeyEntry{121, "PageDown"},
    KeyEntry{122, "F1"},
    KeyEntry{123, "LeftArrow"},
    KeyEntry{124, "RightArrow"},
    KeyEntry{125, "DownArrow"},
    KeyEntry{126, "UpArrow"},
    // Keys of newer keyboards that have no published code; named so that a binding to one reads back.
    KeyEntry{131, "Launchpad"},
    KeyEntry{144, "BrightnessUp"},
    KeyEntry{145, "BrightnessDown"},
    KeyEntry{160, "MissionControl"},
    KeyEntry{176, "Dictation"},
    KeyEntry{177, "Spotlight"},
    KeyEntry{178, "DoNotDisturb"},
    KeyEntry{179, "Globe"},
};

// The last entry has the highest code because the table ascends, which CodesAscend checks. It sets
// the size of the index below, so a new entry with a higher code enlarges that index by itself.
constexpr KeyCode kHighestNamedCode = kKeyNames.back().code;

// The keyboard tap names every key event, so a code finds its name by index.
constexpr auto kNameByCode = [] {
    // Codes without an entry, such as 52, keep an empty name, which NameOf takes as unnamed.
    std::array<std::string_view, kHighestNamedCode + 1> byCode{};
    for (const auto& entry : kKeyNames)
        byCode[entry.code] = entry.name;
    return byCode;
}();

// A copy ordered by name, for the binary search in CodeOf and for the check on duplicates. The
// original has to stay in code order.
constexpr auto kEntriesByName = [] {
    auto sorted = kKeyNames;
    std::sort(sorted.begin(), sorted.end(),
              [](const KeyEntry& a, const KeyEntry& b) { return a.name < b.name; });
    return sorted;
}();

// Looks for a neighbour that does not increase. Using >= instead of > also catches the same code
// entered twice.
constexpr bool CodesAscend() {
    return std::adjacent_find(kKeyNames.begin(), kKeyNames.end(), [](const KeyEntry& a, const KeyEntry& b) {
               return a.code >= b.code;
           }) == kKeyNames.end();
}
// Equal names stand next to each other once sorted, so comparing neighbours finds every duplicate.
constexpr bool NamesAreUnique() {
    return std::adjacent_find(kEntriesByName.begin(), kEntriesByName.end(),
                              [](const KeyEntry& a, const KeyEntry& b) { return a.name == b.name; }) ==
           kEntriesByName.end();
}
// A wrong entry in the table stops the build here, before a lookup can return the wrong key at run
// time.
static_assert(CodesAscend(), "one entry per code, in ascending order");
static_assert(NamesAreUnique(), "files store the names, so each must name one key");

// Below zero when the entry sorts before the text; ASCII names sort alike as bytes and as UTF-16.
int CompareName(std::string_view entryName, QStringView name) {
    // The comparison runs from the text to the entry, so the sign is turned round: for entry "A"
    // and text "B" compare gives a positive number and the result is negative.
    return -name.compare(QLatin1String(entryName.data(), static_cast<qsizetype>(entryName.size())));
}

// Indexed by letter, A being 0, and filled from the names of one character. Names such as "D1" or
// "F5" are longer and are passed over. A letter missing from the table would silently keep code 0,
// which is the code of A.
constexpr auto kLetterKeys = [] {
    std::array<KeyCode, 26> byLetter{};
    for (const auto& entry : kKeyNames) {
        if (entry.name.size() == 1 && entry.name[0] >= 'A' && entry.name[0] <= 'Z') {
            byLetter[static_cast<std::size_t>(entry.name[0] - 'A')] = entry.code;
        }
    }
    return byLetter;
}();

// The US keys of unshifted punctuation, as the shortcut texts write them.
constexpr std::array<std::pair<char16_t, KeyCode>, 11> kPunctuationKeys{{
    {u'-', 27},
    {u'=', 24},
    {u'[', 33},
    {u']', 30},
    {u';', 41},
    {u'\'', 39},
    {u',', 43},
    {u'.', 47},
    {u'/', 44},
    {u'`', 50},
    {u'\\', 42},
}};

// The index is the digit itself, so the list starts with the key for 0. The codes do not follow
// the digits: 5 has code 23 and 6 has code 22.
constexpr std::array<KeyCode, 10> kDigitKeys{29, 18, 19, 20, 21, 23, 22, 26, 28, 25};

// Titles for keys whose layout text would be missing or of no use as a label. The order matters to
// callers of InOrder, while KeyNames sorts the same entries by code. The array size is fixed, so
// adding an entry means raising it too.
constexpr std::array<SpecialKey, 63> kSpecialKeys{{
    {123, u"←"},
    {126, u"↑"},
    {124, u"→"},
    {125, u"↓"},
    {48, u"Tab"},
    {53, u"⎋"},
    {51, u"⌫"},
    {117, u"⌦"},
    {114, u"?\u20DD"},  // a question mark in an enclosing circle
    {115, u"↖"},
    {119, u"↘"},
    {116, u"⇞"},
    {121, u"⇟"},
    {36, u"↩"},
    {145, u"🔅"},     // brightness down
    {144, u"🔆"},     // brightness up
    {160, u"🪟"},  // Mission Control, all windows at a glance
    {131, u"🚀"},     // Launchpad
    {177, u"🔍"},     // Spotlight
    {176, u"🎤"},     // dictation
    {178, u"☾"},     // Do Not Disturb
    {49, u"␣"},
    {179, u"\U0001F310\uFE0E"},  // the globe key that opens the emoji picker, drawn as text like the arrows
    {122, u"Fn1"},
    {120, u"Fn2"},
    {99, u"Fn3"},
    {118, u"Fn4"},
    {96, u"Fn5"},
    {97, u"Fn6"},
    {98, u"Fn7"},
    {100, u"Fn8"},
    {101, u"Fn9"},
    {109, u"Fn10"},
    {103, u"Fn11"},
    {111, u"Fn12"},
    {105, u"Fn13"},
    {107, u"Fn14"},
    {113, u"Fn15"},
    {106, u"Fn16"},
    {64, u"Fn17"},
    {79, u"Fn18"},
    {80, u"Fn19"},
    {90, u"Fn20"},
    {102, u"英数"},
    {104, u"かな"},
    {71, u"Clr"},
    {65, u"Num ."},
    {75, u"Num ÷"},
    {76, u"Num ⌤"},
    {81, u"Num ="},
    {78, u"Num −"},
    {67, u"Num ×"},
    {69, u"Num +"},
    {82, u"Num 0"},
    {83, u"Num 1"},
    {84, u"Num 2"},
    {85, u"Num 3"},
    {86, u"Num 4"},
    {87, u"Num 5"},
    {88, u"Num 6"},
    {89, u"Num 7"},
    {91, u"Num 8"},
    {92, u"Num 9"},
}};

// Upper limit, in UTF-16 units, on the layout text taken over for a key; longer text is cut to
// this length.
constexpr std::size_t kMaxLayoutUnits = 4;

// Both lines have a fixed length, so that whoever reads the output can match them.
constexpr char kTranslationFailedLine[] = "Could not translate the key";
constexpr char kLayoutFailurePrefix[] = "Cannot read the keyboard layout: ";  // then the failure's message

}  // namespace

namespace keynames {

// The view points at a table with static storage, so it stays valid for as long as the program
// runs.
std::span<const KeyEntry> All() {
    return kKeyNames;
}

QString NameOf(KeyCode key) {
    // The size test has to precede the index, because a code may lie beyond the last named one. A
    // gap inside the table and a code beyond it end alike, as the number in text: 52 gives "52".
    // CodeOf does not read such a number back.
    if (key < kNameByCode.size() && !kNameByCode[key].empty()) {
        const auto name = kNameByCode[key];
        return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    }
    return QString::number(key);
}

QString InWords(KeyCode key) {
    const QString name = NameOf(key);
    QString words;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A space goes in just where a capital follows a small letter: "DoNotDisturb" becomes "Do
        // Not Disturb". Digits are no capitals, so "F12" and "Keypad0" stay whole. Testing i first
        // keeps the look back at i - 1 within the text.
        if (i > 0 && name[i].isUpper() && name[i - 1].isLower()) words += u' ';
        words += name[i];
    }
    return words;
}

std::optional<KeyCode> CodeOf(const QString& name) {
    // Finds the first name that does not sort before the wanted one. The comparison must order
    // names as kEntriesByName was sorted, or the search would miss entries that exist.
    const auto found = std::lower_bound(
        kEntriesByName.begin(), kEntriesByName.end(), name,
        [](const KeyEntry& entry, const QString& wanted) { return CompareName(entry.name, wanted) < 0; });
    // The search may stop at the end or at the next larger name, so the hit is confirmed for
    // equality. Case counts: "a" and the empty text name no key.
    if (found == kEntriesByName.end() || CompareName(found->name, name) != 0) return std::nullopt;
    return found->code;
}

// Works from the fixed US positions and does not ask the current layout. Both cases of a letter
// give the same key, and Shift is not reported. A character outside the tables, such as "!" or an
// accented letter, gives none.
std::optional<KeyCode> KeyForCharacter(QChar character) {
    const char16_t unit = character.unicode();
    if (unit >= u'A' && unit <= u'Z') return kLetterKeys[unit - u'A'];
    if (unit >= u'a' && unit <= u'z') return kLetterKeys[unit - u'a'];
    if (unit >= u'0' && unit <= u'9') return kDigitKeys[unit - u'0'];
    for (const auto& [punctuation, key] : kPunctuationKeys) {
        if (punctuation == unit) return key;
    }
    return std::nullopt;
}

}  // namespace keynames

namespace SpecialCharacters {

std::span<const SpecialKey> InOrder() {
    return kSpecialKeys;
}

const std::map<int, QString>& KeyNames() {
    // Built on the first call and kept, so later calls cost nothing and the returned reference
    // stays valid. The language guarantees that two threads calling at once build it a single
    // time.
    static const std::map<int, QString> names = [] {
        std::map<int, QString> built;
        for (const auto& [code, name] : kSpecialKeys) {
            built.emplace(code, QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())));
        }
        return built;
    }();
    return names;
}

}  // namespace SpecialCharacters

TranslateKey::TranslateKey(platform::KeyLayout& layout, DiagnosticSink diagnostics)
    : layout_(layout), diagnostics_(std::move(diagnostics)) {}

int TranslateKey::GetKeyCodeByName(const QString& name) {
    const auto code = keynames::CodeOf(name);
    // The failure value is -1 because 0 is a real code, that of A; callers test for a value below
    // zero.
    return code ? *code : -1;
}

QString TranslateKey::Translate(KeyCode key) {
    const auto& special = SpecialCharacters::KeyNames();
    // The special title wins over the layout, so Return shows its arrow and the layout is not
    // asked for that key.
    if (const auto found = special.find(key); found != special.end()) return found->second;
    // By the user's language: a Turkish layout's i and dotless i show as two different capitals. Character
    // by character, one for one: a capital of two letters ("ß", "SS") keeps the title within its length.
    const QLocale language;
    QString title;
    // Walks whole code points instead of UTF-16 units, so a character stored as a surrogate pair
    // is not torn apart.
    for (const char32_t character : CreateStringForKey(key).toUcs4()) {
        const QString upper = language.toUpper(QString::fromUcs4(&character, 1));
        const char32_t simple = QChar::toUpper(character);
        // The language's capital is used when it is a single character: a Turkish "i" becomes "İ".
        // For "ß" it would be "SS", two characters, so the simple mapping steps in and leaves "ß".
        title += upper.toUcs4().size() == 1 ? upper : QString::fromUcs4(&simple, 1);
    }
    return title;
}

// Fetches the layout's text for a key and turns each kind of failure into an empty string. The
// caller therefore cannot tell a failure from a key that types nothing; the difference reaches
// just the diagnostics.
QString TranslateKey::CreateStringForKey(KeyCode key) {
    platform::KeyLayout::Text text;
    try {
        text = layout_.TextForKey(key);
    } catch (const std::exception& failure) {
        if (diagnostics_)
            diagnostics_(QLatin1String(kLayoutFailurePrefix) + QString::fromLocal8Bit(failure.what()));
        return {};
    }
    switch (text.status) {
        // A missing layout is passed over in silence, whereas a failed translation below is
        // reported.
        case platform::KeyLayout::Text::Status::NoLayout:
            return {};
        case platform::KeyLayout::Text::Status::TranslationFailed:
            if (diagnostics_) diagnostics_(QLatin1String(kTranslationFailedLine));
            return {};
        case platform::KeyLayout::Text::Status::Ok:
            break;
    }
    // Taking the smaller length keeps the read inside the units that were delivered: two units
    // give two, six give four.
    const auto length = std::min(text.units.size(), kMaxLayoutUnits);
    return QString::fromUtf16(text.units.data(), static_cast<qsizetype>(length));
}

}  // namespace pellimor::engine
